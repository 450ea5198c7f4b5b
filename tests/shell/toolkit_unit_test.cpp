// In-process tests of the toolkit pieces that need no keys: cell writes, frames, colour pair,
// key mapping, and the data-point file of 12-byte records.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/console.h"
#include "platform/files.h"
#include "shell/file_dialogs.h"
#include "shell/menus.h"
#include "shell/screen.h"
#include "tests/support/fresh_clock.h"

namespace {

// Tests check screen output by reading video memory back directly: two bytes per cell, character
// first and attribute second. The cell helpers take 1-based absolute screen positions, so they do
// not follow the current window. The file tests work on the shared globals DataFile and
// ProblemFile and ask IOResult after steps that may fail. ScreenFixture resets console and colours
// before each of its tests, while DataFileFixture supplies a temporary path and cleans up
// afterwards.
unsigned char CellChar(int x, int y) { return VideoMemory()[static_cast<size_t>(((y - 1) * 80 + x - 1) * 2)]; }
uint8_t CellAttr(int x, int y) { return VideoMemory()[static_cast<size_t>(((y - 1) * 80 + x - 1) * 2 + 1)]; }
// The offset is linear, so a run that passes column 80 continues in column 1 of the next row.
std::string CellText(int x, int y, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(CellChar(x + i, y)));
    return s;
}

struct ScreenFixture : ::testing::Test {
    void SetUp() override {
        ResetConsole();
        // The attributes expected below rest on this pair: 1 on 15 gives 0x71, since only three
        // background bits fit beside the blink bit, and the swapped pair gives 0x1F.
        SetScreenColors(4, 1, 15, true);
    }
};

TEST_F(ScreenFixture, FrameCaptionOnlyFromWidthTwenty) {
    DrawFrame(1, 1, 20, 10, true, false, true);
    EXPECT_EQ(CellChar(1, 1), 201);
    EXPECT_EQ(CellChar(20, 1), 187);
    EXPECT_EQ(CellChar(1, 10), 200);
    EXPECT_EQ(CellChar(20, 10), 188);
    // At 20 columns the bottom edge is an unbroken line between its corners, columns 2 to 19.
    EXPECT_EQ(CellText(2, 10, 18), std::string(18, static_cast<char>(205)));
    EXPECT_EQ(CellChar(1, 5), 186);
    ResetConsole();
    DrawFrame(1, 1, 21, 10, false, false, true);
    EXPECT_EQ(CellChar(1, 1), 218);
    EXPECT_EQ(CellChar(21, 10), 217);
    // At 21 columns the caption appears. Its 14 characters fill columns 4 to 17, so columns 3 and
    // 18 must still hold the line character.
    EXPECT_EQ(CellText(4, 10, 14), " Bitte w\x84hlen ");
    EXPECT_EQ(CellChar(3, 10), 196);
    EXPECT_EQ(CellChar(18, 10), 196);
}

TEST_F(ScreenFixture, FrameCornerInTheWindowsLastCellDoesNotScroll) {
    // The window is 28 by 23 cells and the frame fills it exactly. Frame coordinates count from
    // the window, so (1, 1) lands on absolute (2, 2). Had the last corner scrolled the window, the
    // top left corner would no longer be there.
    Window(2, 2, 29, 24);
    DrawFrame(1, 1, 28, 23, true, true, false);
    EXPECT_EQ(CellChar(2, 2), 201);
    EXPECT_EQ(CellChar(29, 24), 188);
    EXPECT_EQ(CellChar(2, 24), 200);
}

TEST_F(ScreenFixture, WriteAtCutsTo79AndInverseSwapsThePair) {
    WriteAt(1, 3, std::string(100, 'x'));
    EXPECT_EQ(CellChar(79, 3), 'x');
    // The cut at 79 leaves column 80 blank and keeps the rest from wrapping into row 4.
    EXPECT_EQ(CellChar(80, 3), ' ');
    EXPECT_EQ(CellChar(1, 4), ' ');
    WriteInverseAt(5, 6, "ab");
    EXPECT_EQ(CellAttr(5, 6), 0x1F);
    WriteAt(8, 6, "c");
    EXPECT_EQ(CellAttr(8, 6), 0x71);
    UseBlinkingText();
    // Blinking only sets the top bit: 0x71 + 0x80 = 0xF1.
    EXPECT_EQ(TextAttr(), 0xF1);
    UseSteadyText();
    EXPECT_EQ(TextAttr(), 0x71);
}

TEST_F(ScreenFixture, LinesOfZeroLengthWriteNothing) {
    DrawHorizontalLine(3, 3, 0, '-');
    DrawVerticalLine(3, 3, 0, '|');
    EXPECT_EQ(CellChar(3, 3), ' ');
    DrawVerticalLine(3, 3, 3, '|');
    EXPECT_EQ(CellText(3, 3, 1) + CellText(3, 5, 1), "||");
    EXPECT_EQ(CellChar(3, 6), ' ');
}

TEST(ScreenColors, SchemeOutsideOneToFourIsStoredAsTwo) {
    // The colours are stored as given; only the scheme number is replaced. The next call shows
    // that 4 is still accepted.
    SetScreenColors(9, 15, 1, false);
    EXPECT_EQ(ScreenColors.Scheme, 2);
    SetScreenColors(4, 15, 1, false);
    EXPECT_EQ(ScreenColors.Scheme, 4);
    EXPECT_EQ(ScreenColors.Foreground, 15);
    EXPECT_EQ(ScreenColors.Background, 1);
}

TEST(KeyCodes, ExtendedKeysAndMenuMaps) {
    // Both tables pair up by index, for example 72 with 5 and 80 with 24. The loop runs over the
    // length of scans, so a new scan code needs its entry in codes too. The last two, 45 and 15,
    // stand for keys without a command.
    const int scans[] = {59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 71, 72, 73, 75, 77, 79, 80, 81, 82, 83, 45, 15};
    const int codes[] = {17, 2, 18, 23, 21, 9, 15, 16, 11, 12, 1, 5, 10, 19, 4, 6, 24, 26, 22, 7, 0, 0};
    for (size_t i = 0; i < std::size(scans); ++i) EXPECT_EQ(MapExtendedKey(scans[i]), codes[i]) << scans[i];
    // Chapter menus: Up and Down only when vertical; Left and Right always.
    EXPECT_EQ(MenuKeyToCommand(72, false), 5);
    EXPECT_EQ(MenuKeyToCommand(72, true), 0);
    EXPECT_EQ(MenuKeyToCommand(80, true), 0);
    EXPECT_EQ(MenuKeyToCommand(75, true), 19);
    EXPECT_EQ(MenuKeyToCommand(77, false), 4);
    // In menus 73 and 81 give 1 and 6, the codes that 71 and 79 have in MapExtendedKey, instead of
    // 10 and 26.
    EXPECT_EQ(MenuKeyToCommand(73, false), 1);
    EXPECT_EQ(MenuKeyToCommand(81, true), 6);
    EXPECT_EQ(MenuKeyToCommand(59, false), 0);
}

// Every reading of the fresh clock lets one hundredth pass, so a delay of n hundredths reads it
// n + 1 times: at its start, and then until n have passed.
TEST(KeyCodes, DelayOfZeroReturnsAtOnce) {
    FreshClockFrontEnd& clock = RestartClock();
    DelayHundredths(0);
    EXPECT_EQ(clock.clock, 2);  // its start and one look
    // The start reads 2 and the looks after it read 3 to 9; 9 - 2 = 7 ends the wait after eight
    // readings.
    DelayHundredths(7);
    EXPECT_EQ(clock.clock, 2 + 8);
    // Ends the life of the front end that clock refers to, so clock must not be used after this.
    SetFrontEnd(nullptr);
}

// Data-point files: records of two 6-byte reals without header.
struct DataFileFixture : ::testing::Test {
    std::string path;
    // The test's name is part of the path, which keeps the tests of this fixture off each other's
    // files. The IOResult call discards an error left pending by an earlier test.
    void SetUp() override {
        path = (std::filesystem::temp_directory_path() /
                ("shell-data-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                   .string();
        (void)IOResult();
    }
    void TearDown() override {
        // Some tests end with DataFile still open, either by design or because an ASSERT returned
        // early.
        if (DataFile.handle) Close(DataFile);
        (void)IOResult();
        std::filesystem::remove(path);
    }
};

TEST_F(DataFileFixture, RecordsReadBackBitIdentical) {
    const long double values[][2] = {{1, 0}, {3.14159265358979L, -0.1L}, {1E30L, -1E-30L}, {123456.789L, 2E-38L}};
    Assign(DataFile, path);
    // The record size is 12 bytes, two reals of 6, and FileSize counts in these units.
    Rewrite(DataFile, 12);
    ASSERT_EQ(IOResult(), 0);
    for (const auto& v : values) {
        DataRecord r;
        r.X = v[0];
        r.Y = v[1];
        WriteDataRecord(r);
        ASSERT_EQ(IOResult(), 0);
    }
    Close(DataFile);
    ASSERT_EQ(IOResult(), 0);
    EXPECT_EQ(std::filesystem::file_size(path), 48u);
    // 1.0 as the first X, no header before it.
    std::ifstream raw(path, std::ios::binary);
    unsigned char first[6];
    raw.read(reinterpret_cast<char*>(first), 6);
    // The length 6 is given because the literal contains zero bytes, at which the string would
    // otherwise end.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(first), 6), std::string("\x81\0\0\0\0\0", 6));

    Reset(DataFile, 12);
    ASSERT_EQ(IOResult(), 0);
    EXPECT_EQ(FileSize(DataFile), 4);
    for (const auto& v : values) {
        DataRecord r;
        ReadDataRecord(r);
        ASSERT_EQ(IOResult(), 0);
        // Most decimal values lose digits in 6 bytes, so the comparison is with the same
        // conversion to Real48 and not with the long double.
        EXPECT_EQ(r.X.bytes, Real48(v[0]).bytes);
        EXPECT_EQ(r.Y.bytes, Real48(v[1]).bytes);
    }
    EXPECT_TRUE(Eof(DataFile));
}

TEST_F(DataFileFixture, FortyBytesHoldThreeWholeRecordsAndAShortOne) {
    // The temporary stream closes at the end of this statement, so all 40 bytes are on disk before
    // Reset: 3 * 12 + 4.
    std::ofstream(path, std::ios::binary) << std::string(40, '\x81');
    Assign(DataFile, path);
    Reset(DataFile, 12);
    ASSERT_EQ(IOResult(), 0);
    EXPECT_EQ(FileSize(DataFile), 3);
    int whole = 0;
    bool shortOne = false;
    while (!Eof(DataFile)) {
        DataRecord r;
        ReadDataRecord(r);
        // After three records 4 bytes remain, so Eof is still false and the fourth read reports
        // the error.
        if (IOResult() != 0) {
            shortOne = true;
            break;
        }
        ++whole;
    }
    EXPECT_EQ(whole, 3);
    EXPECT_TRUE(shortOne);
}

TEST_F(DataFileFixture, ProblemFileOfSingleBytes) {
    Assign(ProblemFile, path);
    Rewrite(ProblemFile, 1);
    // The literal is split after \xfb because the hex escape would otherwise take in the following
    // 2.
    for (unsigned char c : std::string("x^2;\xfb" "2;")) WriteProblemChar(c);
    Close(ProblemFile);
    ASSERT_EQ(IOResult(), 0);
    Reset(ProblemFile, 1);
    std::string back;
    while (!Eof(ProblemFile)) {
        unsigned char c;
        ReadProblemChar(c);
        ASSERT_EQ(IOResult(), 0);
        back.push_back(static_cast<char>(c));
    }
    Close(ProblemFile);
    EXPECT_EQ(back, "x^2;\xfb" "2;");
}

TEST_F(DataFileFixture, ProblemFileBytesWrittenAndReadWhole) {
    Assign(ProblemFile, path);
    Rewrite(ProblemFile, 1);
    ASSERT_EQ(IOResult(), 0);
    EXPECT_TRUE(WriteProblemFileBytes("x^2;\xfb" "2;"));
    // The size is checked without a Close here, so the bytes must be on disk when
    // WriteProblemFileBytes returns: 4 + 1 + 2 = 7.
    EXPECT_EQ(std::filesystem::file_size(path), 7u);
    Reset(ProblemFile, 1);
    ASSERT_EQ(IOResult(), 0);
    // Old contents show that the read replaces the string and does not append to it.
    std::string back = "left over";
    EXPECT_TRUE(ReadProblemFileBytes(back));
    EXPECT_EQ(back, "x^2;\xfb" "2;");
    EXPECT_EQ(IOResult(), 0);  // closed, nothing left behind
}

// A file of more than maxBytes bytes is refused; one of exactly maxBytes is read whole.
TEST_F(DataFileFixture, ProblemFileBytesAboveTheLimitAreRefused) {
    struct Case {
        size_t size, maxBytes;
        bool good;
    };
    // The cases sit on both sides of the limit, with the empty file as the lower end.
    for (const Case& c : {Case{0, 4, true}, Case{4, 4, true}, Case{5, 4, false}, Case{255, 255, true}, Case{256, 255, false}}) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(c.size, 'a');
        Assign(ProblemFile, path);
        Reset(ProblemFile, 1);
        ASSERT_EQ(IOResult(), 0);
        std::string bytes;
        EXPECT_EQ(ReadProblemFileBytes(bytes, c.maxBytes), c.good) << c.size << " of " << c.maxBytes;
        if (c.good) {
            EXPECT_EQ(bytes.size(), c.size);
        }
        // A refusal shows only in the return value; no I/O error may stay pending for the next
        // round.
        EXPECT_EQ(IOResult(), 0);
    }
}

TEST(FileExistsTest, NamesFoldersAndEmptyNames) {
    const std::string dir = std::filesystem::temp_directory_path().string();
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(FileExists(dir));  // a folder is not a file
    EXPECT_FALSE(FileExists(dir + "/no-such-file-of-the-shell-tests"));
    const std::string path = dir + "/shell-exists-test";
    std::ofstream(path) << "x";
    EXPECT_TRUE(FileExists(path));
    std::filesystem::remove(path);
    // The failed lookups above must not leave an error behind for the caller's next IOResult.
    EXPECT_EQ(IOResult(), 0);
}

}  // namespace
