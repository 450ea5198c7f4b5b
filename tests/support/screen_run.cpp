// Screen tests: a program run headless in a fresh folder, and its snapshots.
#include "tests/support/screen_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/cp437.h"

namespace fs = std::filesystem;

namespace {

// Runs a program in a child process with a script and a folder of its own, then answers questions
// from the files it left there. RunHeadless fills a ScreenRun, which owns the folder and removes
// it when destroyed unless the runs are to be kept. Snap copies one snapshot into memory, so a
// Snapshot stays usable after its run is gone. A file that cannot be opened reads as an empty
// string, which makes a missing snapshot an invalid one and not an error.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Creates the parent folders first, so a name with subfolders works. Binary mode keeps the line
// ends as given.
void Spill(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

// Returns 0 for a position off the screen or an invalid snapshot. Column 4, row 3 is cell 2 * 80 +
// 3 = 163, with its character at byte 326 and its attribute at 327.
unsigned char Snapshot::Char(int x, int y) const {
    if (!valid || x < 1 || x > 80 || y < 1 || y > 25) return 0;
    return cells[static_cast<size_t>((y - 1) * 80 + (x - 1)) * 2];
}

uint8_t Snapshot::Attr(int x, int y) const {
    if (!valid || x < 1 || x > 80 || y < 1 || y > 25) return 0;
    return cells[static_cast<size_t>((y - 1) * 80 + (x - 1)) * 2 + 1];
}

std::string Snapshot::Row(int y) const { return Chars(1, y, 80); }

// Stops at column 80 and does not wrap: from x = 75 a length of 10 gives 6 characters.
std::string Snapshot::Chars(int x, int y, int len) const {
    std::string s;
    for (int i = 0; i < len && x + i <= 80; ++i) s.push_back(static_cast<char>(Char(x + i, y)));
    return s;
}

std::string Snapshot::RowUtf8(int y) const {
    std::string s = Cp437ToUtf8(Row(y));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string Snapshot::Text() const {
    std::string s;
    for (int y = 1; y <= 25; ++y) s += RowUtf8(y) + "\n";
    return s;
}

// Searches row by row from the top, so text that runs over a row's end is not found. Column 0 can
// stand for "not found" because real columns start at 1.
std::pair<int, int> Snapshot::Find(const std::string& text) const {
    if (!valid || text.empty()) return {0, 0};
    for (int y = 1; y <= 25; ++y) {
        size_t at = Row(y).find(text);
        if (at != std::string::npos) return {static_cast<int>(at) + 1, y};
    }
    return {0, 0};
}

int Snapshot::Beeps() const {
    auto it = info.find("beeps");
    return it == info.end() ? 0 : std::atoi(it->second.c_str());
}

bool Snapshot::Graphics() const {
    auto it = info.find("mode");
    return it != info.end() && it->second == "graphics";
}

std::pair<int, int> Snapshot::Cursor() const {
    auto it = info.find("cursor");
    if (it == info.end()) return {0, 0};
    std::istringstream in(it->second);
    int x = 0, y = 0;
    in >> x >> y;
    return {x, y};
}

// The member initialisers run first, so base is empty and the assignment has no folder to delete.
ScreenRun::ScreenRun(ScreenRun&& other) noexcept { *this = std::move(other); }

ScreenRun& ScreenRun::operator=(ScreenRun&& other) noexcept {
    if (this != &other) {
        if (!base.empty()) {
            std::error_code ec;
            fs::remove_all(base, ec);
        }
        status = other.status;
        base = std::move(other.base);
        folder = std::move(other.folder);
        outDir = std::move(other.outDir);
        output = std::move(other.output);
        // A moved-from string has no guaranteed value; clearing it keeps the other object's
        // destructor from deleting the folder now owned here.
        other.base.clear();
    }
    return *this;
}

ScreenRun::~ScreenRun() {
    if (!base.empty() && !std::getenv("TESSMAR_KEEP_RUNS")) {
        // With an error code remove_all reports failure without throwing, which a destructor must
        // not do.
        std::error_code ec;
        fs::remove_all(base, ec);
    }
}

Snapshot ScreenRun::Snap(const std::string& name) const {
    Snapshot s;
    std::string cells = Slurp(outDir + "/" + name + ".cells");
    // 80 * 25 cells of two bytes; a file of another size leaves the snapshot invalid.
    if (cells.size() == 4000) {
        s.valid = true;
        s.cells.assign(cells.begin(), cells.end());
    }
    // Read even when the cells are invalid, so Graphics and Beeps still work for a graphics-mode
    // snapshot.
    std::istringstream info(Slurp(outDir + "/" + name + ".info"));
    for (std::string line; std::getline(info, line);) {
        // Splits at the first space only: "cursor 12 5" becomes the key "cursor" with the value
        // "12 5", which Cursor takes apart.
        size_t sp = line.find(' ');
        if (sp != std::string::npos) s.info[line.substr(0, sp)] = line.substr(sp + 1);
    }
    return s;
}

std::string ScreenRun::PngPath(const std::string& name) const { return outDir + "/" + name + ".png"; }

bool ScreenRun::HasSnap(const std::string& name) const { return fs::exists(outDir + "/" + name + ".info"); }

std::string ScreenRun::ReadFile(const std::string& relativeName) const { return Slurp(folder + "/" + relativeName); }

std::string ScreenRun::Printer() const { return Slurp(base + "/printer"); }

ScreenRun RunHeadless(const std::string& program, const std::string& script, const RunOptions& options) {
    ScreenRun run;
    std::string pattern = (fs::temp_directory_path() / "tessmar-run-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer ending in a zero byte.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return run;
    // From here on the destructor removes the folder, also on the early returns below.
    run.base = buf.data();
    run.folder = run.base + "/work";
    run.outDir = run.base + "/out";
    fs::create_directories(run.folder);
    fs::create_directories(run.outDir);
    Spill(run.base + "/script.txt", script);
    for (const auto& [name, contents] : options.files) Spill(run.folder + "/" + name, contents);
    for (const std::string& name : options.pipes) mkfifo((run.folder + "/" + name).c_str(), 0600);
    if (program.empty() || !fs::exists(program)) {
        run.output = "program not found: " + program;
        return run;
    }

    // Everything the child needs is prepared before fork.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        // Inherited values of these are dropped, so the run sees only what is set below, and no
        // printer unless asked for.
        for (const char* drop : {"TESSMAR_SCRIPT=", "TESSMAR_OUT=", "TESSMAR_PRINTER=", "TESSMAR_FRONTEND_FD=", "HOME="})
            if (v.rfind(drop, 0) == 0) v.clear();
        if (!v.empty()) env.push_back(v);
    }
    env.push_back("TESSMAR_SCRIPT=" + run.base + "/script.txt");
    env.push_back("TESSMAR_OUT=" + run.outDir);
    env.push_back("HOME=" + run.folder);
    if (options.printer) env.push_back("TESSMAR_PRINTER=" + run.base + "/printer");
    for (const auto& [k, v] : options.environment) env.push_back(k + "=" + v);
    // Runs last, so it can also take out the variables just added. The "=" in the prefix keeps a
    // longer name with the same beginning.
    for (const std::string& name : options.unset)
        std::erase_if(env, [&](const std::string& v) { return v.rfind(name + "=", 0) == 0; });
    // These pointers refer into the strings of env, which must not change from here until execve.
    std::vector<char*> envp;
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::vector<std::string> args{program};
    args.insert(args.end(), options.arguments.begin(), options.arguments.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string outputPath = run.base + "/output.txt";

    pid_t pid = fork();
    if (pid < 0) return run;
    if (pid == 0) {
        int fd = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
            close(fd);
        }
        // A program that reads standard input gets end of file at once and does not wait on the
        // terminal.
        int null = open("/dev/null", O_RDONLY);
        if (null >= 0) dup2(null, 0);
        // _exit skips the exit handlers and buffered output that the child inherited from the test
        // process.
        if (chdir(run.folder.c_str()) != 0) _exit(127);
        if (options.fileSizeLimit > 0) {
            signal(SIGXFSZ, SIG_IGN);  // kept across execve: the write fails with EFBIG instead
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            // Only the soft limit is lowered; the hard limit stays, so the process can raise its
            // own again.
            limit.rlim_cur = static_cast<rlim_t>(options.fileSizeLimit);
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
        }
        setpgid(0, 0);  // its own group, so that a child of its own is killed with it
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    // Set in parent and child alike, as either may run first and the group must exist before
    // kill(-pid).
    setpgid(pid, pid);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds);
    int wstatus = 0;
    for (;;) {
        // Polls without blocking, so that the deadline can be checked between looks.
        pid_t r = waitpid(pid, &wstatus, WNOHANG);
        if (r == pid) break;
        if (r < 0) {
            wstatus = -1;
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(-pid, SIGKILL);
            // Reaps the killed child, which would otherwise remain as a zombie.
            waitpid(pid, &wstatus, 0);
            run.output = "killed after " + std::to_string(options.timeoutSeconds) + " s\n";
            wstatus = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    kill(-pid, SIGKILL);  // a child program left behind
    // An end by signal leaves status at its initial -1.
    if (wstatus != -1 && WIFEXITED(wstatus)) run.status = WEXITSTATUS(wstatus);
    // Appends, so a "killed after" message stays in front of the program's output.
    run.output += Slurp(outputPath);
    return run;
}

std::string Cp437ToUtf8Text(const std::string& cp437) { return Cp437ToUtf8(cp437); }
std::string Utf8ToCp437Text(const std::string& utf8) { return Utf8ToCp437(utf8); }
