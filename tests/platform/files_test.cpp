// Files with I/O results: record files, text files, DOS names, the printer, the folder list.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/console.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each test works in a fresh folder of its own.
class Files : public ::testing::Test {
protected:
    fs::path old, dir;
    void SetUp() override {
        old = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "tessmar-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        fs::current_path(dir);
        IOResult();
        unsetenv("TESSMAR_PRINTER");
    }
    void TearDown() override {
        fs::current_path(old);
        fs::remove_all(dir);
        unsetenv("TESSMAR_PRINTER");
    }
    static void Make(const std::string& name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }
};

TEST_F(Files, OpenResults) {
    fs::create_directory("SUB");
    Make("SUB/Data.Dat", "x");
    struct Case {
        const char* name;
        int code;
    };
    const Case cases[] = {
        {"missing.dat", IoNotFound},   {"NOWHERE\\x.dat", IoPathNotFound}, {"nowhere/x.dat", IoPathNotFound},
        {"SUB", IoDenied},             {"sub\\", IoDenied},                {"", IoNotFound},
        {"SUB\\DATA.DAT", IoOk},       {"c:sub\\data.dat", IoOk},          {"C:SUB/data.DAT", IoOk},
        {"Data.Dat\\x", IoPathNotFound},
    };
    for (const auto& c : cases) {
        RecordFile f;
        Assign(f, c.name);
        Reset(f, 1);
        EXPECT_EQ(IOResult(), c.code) << c.name;
        if (c.code == IoOk) {
            Close(f);
            EXPECT_EQ(IOResult(), 0);
        }
    }
    // Creating: in a missing folder fails with 3, over a folder with 5.
    RecordFile f;
    Assign(f, "nowhere\\new.dat");
    Rewrite(f, 12);
    EXPECT_EQ(IOResult(), IoPathNotFound);
    Assign(f, "sub");
    Rewrite(f, 12);
    EXPECT_EQ(IOResult(), IoDenied);
    EXPECT_TRUE(fs::is_directory("SUB"));
}

TEST_F(Files, RecordsOfTwelveBytesAndAShortLastOne) {
    Make("points.dat", std::string(40, 'p'));  // three records and 4 bytes
    RecordFile f;
    Assign(f, "POINTS.DAT");
    Reset(f, 12);
    ASSERT_EQ(IOResult(), 0);
    EXPECT_EQ(FileSize(f), 3);
    char rec[12];
    for (int i = 0; i < 3; ++i) {
        ReadRecord(f, rec);
        EXPECT_EQ(IOResult(), 0);
    }
    EXPECT_FALSE(Eof(f));  // 36 of 40 bytes read: a loop "until Eof" reads a 4th time
    ReadRecord(f, rec);
    EXPECT_EQ(IOResult(), IoReadError);
    EXPECT_TRUE(Eof(f));
    Close(f);
    EXPECT_EQ(IOResult(), 0);
}

TEST_F(Files, WriteReadBackAndErase) {
    RecordFile f;
    Assign(f, "New.Dat");
    Rewrite(f, 12);
    char rec[12] = "abcdefghijk";
    for (int i = 0; i < 5; ++i) WriteRecord(f, rec);
    EXPECT_EQ(FileSize(f), 5);
    Close(f);
    ASSERT_EQ(IOResult(), 0);
    EXPECT_EQ(fs::file_size("New.Dat"), 60u);
    // Rewrite of an existing name in another case replaces that file.
    Assign(f, "NEW.DAT");
    Rewrite(f, 1);
    WriteRecord(f, "z");
    Close(f);
    EXPECT_EQ(IOResult(), 0);
    EXPECT_EQ(Slurp("New.Dat"), "z");
    EXPECT_FALSE(fs::exists("NEW.DAT"));
    Erase(f);
    EXPECT_EQ(IOResult(), 0);
    EXPECT_FALSE(fs::exists("New.Dat"));
    Erase(f);
    EXPECT_EQ(IOResult(), IoNotFound);
}

TEST_F(Files, FirstErrorStaysAndLaterOperationsDoNothing) {
    RecordFile f;
    Assign(f, "missing");
    Reset(f, 1);
    char c = 'q';
    ReadRecord(f, &c);  // skipped: the error of Reset is still unread
    Assign(f, "other");
    Rewrite(f, 1);      // skipped as well
    EXPECT_FALSE(fs::exists("other"));
    EXPECT_EQ(IOResult(), IoNotFound);
    EXPECT_EQ(IOResult(), 0);  // read and cleared
    ReadRecord(f, &c);
    EXPECT_EQ(IOResult(), IoNotOpen);
    Close(f);
    EXPECT_EQ(IOResult(), IoNotOpen);
}

TEST_F(Files, TextFilesOnDiskAndScreen) {
    TextFile t;
    Assign(t, "report.txt");
    Rewrite(t);
    Write(t, "a");
    Writeln(t, "b");
    Writeln(t);
    Close(t);
    ASSERT_EQ(IOResult(), 0);
    EXPECT_EQ(Slurp("report.txt"), "ab\r\n\r\n");
    Assign(t, "REPORT.TXT");
    Reset(t);
    std::string line;
    ASSERT_TRUE(ReadLine(t, line));
    EXPECT_EQ(line, "ab");
    ASSERT_TRUE(ReadLine(t, line));
    EXPECT_EQ(line, "");
    EXPECT_FALSE(ReadLine(t, line));
    Close(t);
    EXPECT_EQ(IOResult(), 0);

    ResetConsole();
    Assign(t, "");
    Rewrite(t);
    Writeln(t, "on screen");
    Close(t);
    EXPECT_EQ(IOResult(), 0);
    EXPECT_EQ(VideoMemory()[0], 'o');
    EXPECT_EQ(CursorScreenY(), 2);
}

TEST_F(Files, PrinterToAFile) {
    std::string path = (dir / "printer.out").string();
    setenv("TESSMAR_PRINTER", path.c_str(), 1);
    EXPECT_TRUE(PrinterReady());
    TextFile p;
    Assign(p, "prn");
    Rewrite(p);
    Write(p, "\r");
    Writeln(p, "Result: \xE3");  // code page 437 pi, raw
    Close(p);
    EXPECT_EQ(IOResult(), 0);
    // A second report is appended.
    Rewrite(p);
    Writeln(p, "2");
    Close(p);
    EXPECT_EQ(Slurp(path), "\rResult: \xE3\r\n2\r\n");
}

TEST_F(Files, PrinterNotReadyFailsAtTheFirstWrite) {
    // No TESSMAR_PRINTER; the test machine has no default spooler printer.
    if (PrinterReady()) GTEST_SKIP() << "a default printer exists here";
    TextFile p;
    Assign(p, "PRN");
    Rewrite(p);
    EXPECT_EQ(IOResult(), 0);  // opening always works
    Write(p, "\r");
    EXPECT_NE(IOResult(), 0);
    Close(p);
    IOResult();
}

TEST_F(Files, PrinterThroughTheSpooler) {
    // Stand-ins for the spooler's tools: a default printer exists, lp keeps what it gets.
    fs::create_directory("bin");
    std::string spooled = (dir / "spooled").string();
    Make("bin/lpstat", "#!/bin/sh\necho 'system default destination: desk'\n");
    Make("bin/lp", "#!/bin/sh\ncat > '" + spooled + "'\n");
    fs::permissions("bin/lpstat", fs::perms::owner_all);
    fs::permissions("bin/lp", fs::perms::owner_all);
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", ((dir / "bin").string() + ":" + oldPath).c_str(), 1);
    EXPECT_TRUE(PrinterReady());
    TextFile p;
    Assign(p, "PRN");
    Rewrite(p);
    Writeln(p, "x = \xE3;");  // pi
    EXPECT_FALSE(fs::exists(spooled));  // the report goes out when it is complete
    Close(p);
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_EQ(IOResult(), 0);
    EXPECT_EQ(Slurp(spooled), "x = \xCF\x80;\r\n");
}

// A disk that fills up after `bytes` bytes of any file: a file-size limit, with SIGXFSZ ignored
// so that the write fails (EFBIG) instead of ending the test.
class FullDiskAfter {
public:
    explicit FullDiskAfter(rlim_t bytes) {
        oldHandler = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDiskAfter() {
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, oldHandler);
    }

private:
    rlimit saved{};
    void (*oldHandler)(int) = nullptr;
};

std::vector<std::string> FolderEntries() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A save that fails part way (full disk), or is dropped before Close, leaves the old file as it
// was and no new file beside it; a clean one replaces it and keeps its permissions.
TEST_F(Files, ASaveReplacesTheOldFileOnlyWhenItIsComplete) {
    const std::string old = "old contents, 24 bytes!!";
    const char rec[13] = "new record..";
    struct Case {
        const char* what;
        int records;
        rlim_t diskBytes;  // 0: no limit
        bool close;
        int closeResult;
        bool replaced;
    };
    const Case cases[] = {
        {"a full disk at the second record", 3, 20, true, IoWriteError, false},
        {"a full disk at the first record", 1, 5, true, IoWriteError, false},
        {"left without Close", 2, 0, false, 0, false},
        {"a clean save", 3, 0, true, 0, true},
    };
    for (const Case& c : cases) {
        Make("data.dat", old);
        fs::permissions("data.dat", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        {
            RecordFile f;
            Assign(f, "DATA.DAT");
            Rewrite(f, 12);
            ASSERT_EQ(IOResult(), 0) << c.what;
            {
                std::unique_ptr<FullDiskAfter> full;
                if (c.diskBytes) full = std::make_unique<FullDiskAfter>(c.diskBytes);
                for (int i = 0; i < c.records; ++i) WriteRecord(f, rec);
            }
            const int writeResult = IOResult();
            EXPECT_EQ(writeResult, c.diskBytes ? IoWriteError : 0) << c.what;
            EXPECT_EQ(Slurp("data.dat"), old) << c.what << ": the old file is kept while the new one is written";
            if (c.close) {
                Close(f);
                EXPECT_EQ(IOResult(), c.closeResult) << c.what;
            }
        }  // a RecordFile that goes away unclosed drops its new file
        EXPECT_EQ(Slurp("data.dat"), c.replaced ? "new record..new record..new record.." : old)
            << c.what;
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"data.dat"}) << c.what << ": no temporary file left";
        EXPECT_EQ(fs::status("data.dat").permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
            << c.what;
    }
}

// A record skipped because an earlier error is still unread makes the new file incomplete too.
TEST_F(Files, ARecordLeftOutByAnUnreadErrorKeepsTheOldFile) {
    Make("data.dat", "old");
    RecordFile f, other;
    Assign(f, "data.dat");
    Rewrite(f, 1);
    ASSERT_EQ(IOResult(), 0);
    WriteRecord(f, "a");
    Assign(other, "missing");
    Reset(other, 1);  // error 2, not read
    WriteRecord(f, "b");
    Close(f);
    EXPECT_EQ(IOResult(), IoNotFound);
    EXPECT_EQ(Slurp("data.dat"), "old");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"data.dat"});
}

// Named pipes and devices are no files of records: opening or creating them fails at once
// (a pipe would otherwise block the open or the first read for ever). A link to a file is
// followed, and stays a link.
TEST_F(Files, OnlyRegularFilesAreOpenedOrReplaced) {
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    Make("real.dat", "old");
    fs::create_symlink("real.dat", "link.dat");
    for (const char* name : {"pipe", "/dev/null", "/dev/zero", "/dev/full"}) {
        RecordFile f;
        Assign(f, name);
        Reset(f, 12);
        EXPECT_EQ(IOResult(), IoDenied) << name;
        Rewrite(f, 12);
        EXPECT_EQ(IOResult(), IoDenied) << name;
    }
    EXPECT_TRUE(fs::is_fifo("pipe"));
    RecordFile f;
    Assign(f, "link.dat");
    Rewrite(f, 1);
    WriteRecord(f, "n");
    Close(f);
    ASSERT_EQ(IOResult(), 0);
    EXPECT_TRUE(fs::is_symlink("link.dat"));
    EXPECT_EQ(Slurp("real.dat"), "n");
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"link.dat", "pipe", "real.dat"}));
}

// A file the user may not write stays protected, although the folder would take a new file.
TEST_F(Files, AReadOnlyFileIsNotReplaced) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
    Make("ro.dat", "old");
    fs::permissions("ro.dat", fs::perms::owner_read);
    RecordFile f;
    Assign(f, "ro.dat");
    Rewrite(f, 1);
    EXPECT_EQ(IOResult(), IoDenied);
    EXPECT_EQ(Slurp("ro.dat"), "old");
    Reset(f, 1);  // still readable
    EXPECT_EQ(IOResult(), 0);
    Close(f);
    IOResult();
}

TEST_F(Files, ListDirectoryHasSortedRegularFiles) {
    Make("b.dat", "");
    Make("A.DAT", "");
    Make("c.txt", "");
    fs::create_directory("folder");
    EXPECT_EQ(ListDirectory(), (std::vector<std::string>{"A.DAT", "b.dat", "c.txt"}));
}

}  // namespace
