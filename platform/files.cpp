// Files by DOS names with an I/O result instead of a stop: records, text files, the printer.
#include "platform/files.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/console.h"
#include "platform/cp437.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

int ioError = 0;

// The first error stays until IOResult reads it; the operations in between do nothing.
bool Pending() { return ioError != 0; }
void Fail(int code) {
    if (ioError == 0) ioError = code;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool IsDirectory(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0;
}

// The entry of folder whose name equals part without regard to case; "" when there is none.
std::string MatchInFolder(const std::string& folder, const std::string& part) {
    if (Exists(folder + "/" + part)) return part;
    std::error_code ec;
    std::string want = Lower(part);
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        if (Lower(name) == want) return name;
    }
    return "";
}

struct Resolved {
    std::string path;
    int code = IoOk;
};

// A DOS name to a path here: the drive is dropped, '\' separates folders, every part is looked
// up without regard to case. A folder that does not exist gives 3, a missing file 2 (unless it
// is to be created), a folder where a file is wanted 5.
Resolved ResolveDosName(const std::string& dosName, bool create) {
    Resolved r;
    std::string n = dosName;
    if (n.size() >= 2 && std::isalpha(static_cast<unsigned char>(n[0])) && n[1] == ':') n = n.substr(2);
    std::replace(n.begin(), n.end(), '\\', '/');
    if (n.empty()) {
        r.code = IoNotFound;
        return r;
    }
    std::string folder = n[0] == '/' ? "" : ".";
    size_t start = n[0] == '/' ? 1 : 0;
    for (;;) {
        size_t slash = n.find('/', start);
        std::string part = n.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        bool last = slash == std::string::npos;
        std::string base = folder.empty() ? "/" : folder;
        if (last) {
            if (part.empty() || part == "." || part == "..") {
                r.code = IoDenied;  // names a folder
                return r;
            }
            std::string match = MatchInFolder(base, part);
            if (match.empty()) {
                if (!create) {
                    r.code = IoNotFound;
                    return r;
                }
                match = part;
            }
            r.path = folder + "/" + match;
            if (IsDirectory(r.path)) r.code = IoDenied;
            return r;
        }
        if (!part.empty() && part != ".") {
            std::string match = part == ".." ? part : MatchInFolder(base, part);
            if (match.empty() || !IsDirectory(folder + "/" + match)) {
                r.code = IoPathNotFound;
                return r;
            }
            folder += "/" + match;
        }
        start = slash + 1;
    }
}

bool IsPrinterName(const std::string& name) {
    std::string n = Lower(name);
    return n == "prn" || n == "prn:" || n == "lpt1" || n == "lpt1:";
}

// Runs a program (no shell) with text on its standard input; its standard output comes back.
// False when it cannot be started or does not end with status 0.
bool RunTool(const std::vector<std::string>& args, const std::string& input, std::string* output) {
    int in[2], out[2];
    if (pipe(in) != 0) return false;
    if (pipe(out) != 0) {
        close(in[0]);
        close(in[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0, 0);
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<char*> argv;
    std::vector<std::string> store = args;
    for (auto& a : store) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    if (rc != 0) {
        close(in[1]);
        close(out[0]);
        return false;
    }
    // Small inputs only (a report); written before the output is read.
    size_t done = 0;
    while (done < input.size()) {
        ssize_t n = write(in[1], input.data() + done, input.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    close(in[1]);
    char buf[4096];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;)
        if (output) output->append(buf, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool SpoolerHasDefaultPrinter() {
    std::string out;
    if (!RunTool({"lpstat", "-d"}, "", &out)) return false;
    return out.find("system default destination:") != std::string::npos;
}

const char* PrinterFileName() {
    const char* p = std::getenv("TESSMAR_PRINTER");
    return p && *p ? p : nullptr;
}

}  // namespace

int IOResult() {
    int code = ioError;
    ioError = 0;
    return code;
}

bool PrinterReady() { return PrinterFileName() || SpoolerHasDefaultPrinter(); }

std::vector<std::string> ListDirectory() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(".", ec))
        if (entry.is_regular_file(ec)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// ---- Record files ----

namespace {

// A temporary left by a Rewrite that is not closed (the file reassigned or reopened, the
// program ending) is removed; the file it was to replace stays as it was.
void DiscardTemporary(RecordFile& f) {
    if (f.temporary.empty()) return;
    std::remove(f.temporary.c_str());
    f.temporary.clear();
    f.target.clear();
    f.writeFailed = false;
}

void LetGo(RecordFile& f) {
    if (f.handle) std::fclose(f.handle);
    f.handle = nullptr;
    DiscardTemporary(f);
}

}  // namespace

RecordFile::~RecordFile() { LetGo(*this); }

void Assign(RecordFile& f, const std::string& name) {
    LetGo(f);
    f.name = name;
}

namespace {

// Opens an existing regular file without waiting: a named pipe would block the open or the
// first read for ever, and a device is no file of records. Read-write when allowed, else read.
std::FILE* OpenRegularFile(const std::string& path) {
    struct stat st{};
    if (stat(path.c_str(), &st) != 0) {
        Fail(errno == ENOENT ? IoNotFound : IoDenied);
        return nullptr;
    }
    if (!S_ISREG(st.st_mode)) {
        Fail(IoDenied);
        return nullptr;
    }
    bool writable = true;
    int fd = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        writable = false;
        fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    if (fd < 0) {
        Fail(errno == ENOENT ? IoNotFound : IoDenied);
        return nullptr;
    }
    // Checked again on what was opened, in case the name changed in between.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        Fail(IoDenied);
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* h = fdopen(fd, writable ? "r+b" : "rb");
    if (!h) {
        close(fd);
        Fail(IoDenied);
    }
    return h;
}

// Creates the new file beside the one it is to replace (so that a rename puts it in place) and
// keeps the old file's permissions. Only a regular file is replaced, and only one the user may
// write: a read-only file stays protected, a pipe or a device is never written.
void CreateReplacement(RecordFile& f, const std::string& path) {
    std::string target = path;
    struct stat st{};
    const bool exists = stat(path.c_str(), &st) == 0;
    if (exists) {
        if (!S_ISREG(st.st_mode) || access(path.c_str(), W_OK) != 0) return Fail(IoDenied);
        // A symbolic link stays a link: the file it points to is replaced.
        if (char* real = realpath(path.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    }
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    static unsigned serial = 0;
    int fd = -1;
    std::string temporary;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = folder + "/." + base + "." + std::to_string(getpid()) + "." + std::to_string(++serial) + ".tmp";
        fd = open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return Fail(IoDenied);
    if (exists) fchmod(fd, st.st_mode & 07777);
    f.handle = fdopen(fd, "w+b");
    if (!f.handle) {
        close(fd);
        std::remove(temporary.c_str());
        return Fail(IoDenied);
    }
    f.target = target;
    f.temporary = temporary;
    f.writeFailed = false;
}

void OpenRecordFile(RecordFile& f, int recordSize, bool create) {
    if (Pending()) return;
    LetGo(f);
    f.recordSize = recordSize > 0 ? recordSize : 128;
    Resolved r = ResolveDosName(f.name, create);
    if (r.code != IoOk) return Fail(r.code);
    if (create) return CreateReplacement(f, r.path);
    f.handle = OpenRegularFile(r.path);
}

// The new file goes to the disk and then in place of the old one; on any failure it is removed
// and the old file stays. False when the save did not happen.
bool CommitReplacement(RecordFile& f) {
    bool good = !f.writeFailed;
    if (f.handle) {
        good = std::fflush(f.handle) == 0 && fsync(fileno(f.handle)) == 0 && good;
        if (std::fclose(f.handle) != 0) good = false;
        f.handle = nullptr;
    }
    if (good && std::rename(f.temporary.c_str(), f.target.c_str()) != 0) good = false;
    if (!good) std::remove(f.temporary.c_str());
    f.temporary.clear();
    f.target.clear();
    f.writeFailed = false;
    return good;
}

long ByteSize(std::FILE* h) {
    std::fflush(h);
    struct stat st{};
    return fstat(fileno(h), &st) == 0 ? static_cast<long>(st.st_size) : 0;
}

}  // namespace

void Reset(RecordFile& f, int recordSize) { OpenRecordFile(f, recordSize, false); }
void Rewrite(RecordFile& f, int recordSize) { OpenRecordFile(f, recordSize, true); }

void ReadRecord(RecordFile& f, void* record) {
    if (Pending()) return;
    if (!f.handle) return Fail(IoNotOpen);
    std::fseek(f.handle, 0, SEEK_CUR);  // between writing and reading
    size_t n = std::fread(record, 1, static_cast<size_t>(f.recordSize), f.handle);
    if (n != static_cast<size_t>(f.recordSize)) Fail(IoReadError);
}

void WriteRecord(RecordFile& f, const void* record) {
    // A record left out (an earlier error not yet read) leaves the new file incomplete as well.
    if (Pending()) {
        f.writeFailed = true;
        return;
    }
    if (!f.handle) return Fail(IoNotOpen);
    std::fseek(f.handle, 0, SEEK_CUR);  // between reading and writing
    size_t n = std::fwrite(record, 1, static_cast<size_t>(f.recordSize), f.handle);
    if (n != static_cast<size_t>(f.recordSize) || std::fflush(f.handle) != 0) {
        f.writeFailed = true;
        Fail(IoWriteError);
    }
}

long FileSize(RecordFile& f) {
    if (Pending()) return 0;
    if (!f.handle) {
        Fail(IoNotOpen);
        return 0;
    }
    return ByteSize(f.handle) / f.recordSize;
}

bool Eof(RecordFile& f) {
    if (Pending()) return true;
    if (!f.handle) {
        Fail(IoNotOpen);
        return true;
    }
    return std::ftell(f.handle) >= ByteSize(f.handle);
}

void Close(RecordFile& f) {
    // The file is let go even after an unread error.
    bool wasOpen = f.handle != nullptr;
    if (!f.temporary.empty()) {
        if (!CommitReplacement(f)) Fail(IoWriteError);
        return;
    }
    if (f.handle && std::fclose(f.handle) != 0 && !Pending()) Fail(IoWriteError);
    f.handle = nullptr;
    if (!wasOpen && !Pending()) Fail(IoNotOpen);
}

void Erase(RecordFile& f) {
    if (Pending()) return;
    if (f.handle) return Fail(IoDenied);  // an open file is not erased
    Resolved r = ResolveDosName(f.name, false);
    if (r.code != IoOk) return Fail(r.code);
    if (std::remove(r.path.c_str()) != 0) Fail(IoDenied);
}

// ---- Text files ----

TextFile::~TextFile() {
    if (kind != Kind::Closed) Close(*this);
}

void Assign(TextFile& f, const std::string& name) {
    if (f.handle) std::fclose(f.handle);
    f.handle = nullptr;
    f.kind = TextFile::Kind::Closed;
    f.name = name;
    f.printerBuffer.clear();
}

namespace {

void OpenText(TextFile& f, bool reading) {
    if (Pending()) return;
    if (f.handle) std::fclose(f.handle);
    f.handle = nullptr;
    f.reading = reading;
    f.printerBuffer.clear();
    std::string n = Lower(f.name);
    if (n.empty() || n == "con") {
        f.kind = TextFile::Kind::Screen;
        return;
    }
    if (IsPrinterName(f.name)) {
        f.kind = TextFile::Kind::Printer;
        if (reading) {
            f.kind = TextFile::Kind::Closed;
            return Fail(IoDenied);
        }
        // Ready when TESSMAR_PRINTER names a file (output appended there at once) or the spooler
        // has a default printer (the report goes to lp at Close). Not ready: the first write
        // fails, as with a printer that is off or out of paper.
        f.toSpooler = false;
        if (const char* file = PrinterFileName()) {
            f.handle = std::fopen(file, "ab");
            f.printerReady = f.handle != nullptr;
        } else {
            f.toSpooler = f.printerReady = SpoolerHasDefaultPrinter();
        }
        return;
    }
    Resolved r = ResolveDosName(f.name, !reading);
    if (r.code != IoOk) {
        f.kind = TextFile::Kind::Closed;
        return Fail(r.code);
    }
    f.handle = std::fopen(r.path.c_str(), reading ? "rb" : "wb");
    if (!f.handle) {
        f.kind = TextFile::Kind::Closed;
        return Fail(errno == ENOENT ? IoNotFound : IoDenied);
    }
    f.kind = TextFile::Kind::Disk;
}

}  // namespace

void Rewrite(TextFile& f) { OpenText(f, false); }
void Reset(TextFile& f) { OpenText(f, true); }

void Write(TextFile& f, const std::string& text) {
    if (Pending()) return;
    switch (f.kind) {
        case TextFile::Kind::Closed: return Fail(IoNotOpen);
        case TextFile::Kind::Screen:
            if (f.reading) return Fail(IoNotOpen);
            WriteText(text);
            return;
        case TextFile::Kind::Printer:
            if (!f.printerReady) return Fail(IoDeviceFault);
            if (f.handle) {
                if (std::fwrite(text.data(), 1, text.size(), f.handle) != text.size() || std::fflush(f.handle) != 0)
                    Fail(IoDeviceFault);
            } else {
                f.printerBuffer += text;
            }
            return;
        case TextFile::Kind::Disk:
            if (f.reading) return Fail(IoNotOpen);
            if (std::fwrite(text.data(), 1, text.size(), f.handle) != text.size()) Fail(IoWriteError);
            return;
    }
}

void Writeln(TextFile& f, const std::string& text) { Write(f, text + "\r\n"); }

bool ReadLine(TextFile& f, std::string& line) {
    line.clear();
    if (Pending()) return false;
    if (f.kind != TextFile::Kind::Disk || !f.reading) {
        Fail(IoNotOpen);
        return false;
    }
    int c = std::fgetc(f.handle);
    if (c == EOF) return false;
    while (c != EOF && c != '\n') {
        line.push_back(static_cast<char>(c));
        c = std::fgetc(f.handle);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

void Close(TextFile& f) {
    bool wasOpen = f.kind != TextFile::Kind::Closed;
    if (f.kind == TextFile::Kind::Printer && f.toSpooler && !f.printerBuffer.empty()) {
        // The report goes to the default printer; lp gets it as UTF-8 text, without a shell.
        std::string text;
        for (char c : f.printerBuffer)
            text += (c == '\r' || c == '\n' || c == '\f') ? std::string(1, c) : Cp437ToUtf8(std::string(1, c));
        if (!RunTool({"lp", "-s"}, text, nullptr)) Fail(IoDeviceFault);
    }
    f.printerBuffer.clear();
    if (f.handle && std::fclose(f.handle) != 0 && f.kind == TextFile::Kind::Disk) Fail(IoWriteError);
    f.handle = nullptr;
    f.kind = TextFile::Kind::Closed;
    if (!wasOpen) Fail(IoNotOpen);
}
