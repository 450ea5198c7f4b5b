// Files with I/O results: record files, text files, DOS names, the printer, the folder list.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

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

TEST_F(Files, ListDirectoryHasSortedRegularFiles) {
    Make("b.dat", "");
    Make("A.DAT", "");
    Make("c.txt", "");
    fs::create_directory("folder");
    EXPECT_EQ(ListDirectory(), (std::vector<std::string>{"A.DAT", "b.dat", "c.txt"}));
}

}  // namespace
