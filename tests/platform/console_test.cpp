// The text console: windows, cursor, colours, wrapping, scrolling, video memory, bell.
#include "platform/console.h"

#include <gtest/gtest.h>

#include "platform/frontend.h"

namespace {

// Takes screen coordinates counted from 1, whatever window is set. A cell is two bytes, character
// first, and a row holds 80 cells, so (80, 25) reads byte (24 * 80 + 79) * 2 = 3998.
unsigned char Ch(int x, int y) { return VideoMemory()[((y - 1) * 80 + (x - 1)) * 2]; }
// The attribute is the odd byte of the cell: foreground in bits 0-3, background in bits 4-6,
// blinking in bit 7.
uint8_t At(int x, int y) { return VideoMemory()[((y - 1) * 80 + (x - 1)) * 2 + 1]; }
std::string Row(int y, int x1 = 1, int x2 = 80) {
    std::string s;
    for (int x = x1; x <= x2; ++x) s.push_back(static_cast<char>(Ch(x, y)));
    return s;
}

// The count lives in the test, because SetFrontEnd takes over the object; the int must outlive its
// use as front end.
struct BeepCounter : FrontEnd {
    int* beeps;
    explicit BeepCounter(int* b) : beeps(b) {}
    bool WaitEvent(const ScreenState&, InputEvent&, int) override { return false; }
    void Beep() override { ++*beeps; }
    int64_t Now() override { return 0; }
};

class Console : public ::testing::Test {
protected:
    // Window, colours and screen contents are shared by the whole process, so a test must not
    // inherit them from the one before.
    void SetUp() override { ResetConsole(); }
};

TEST_F(Console, StartsBlankLightGreyOnBlack) {
    EXPECT_EQ(Ch(1, 1), ' ');
    EXPECT_EQ(At(80, 25), 0x07);
    EXPECT_EQ(TextAttr(), 0x07);
    EXPECT_EQ(VideoMode(), 3);
    EXPECT_EQ(EquipmentWord() & 0x30, 0x20);  // colour adapter
}

TEST_F(Console, WindowIsRelativeAndInvalidOnesAreIgnored) {
    Window(10, 5, 20, 8);
    EXPECT_EQ(CursorScreenX(), 10);
    EXPECT_EQ(CursorScreenY(), 5);
    GotoXY(3, 2);
    EXPECT_EQ(WhereX(), 3);
    EXPECT_EQ(WhereY(), 2);
    // Window column 3 is screen column 10 + 3 - 1 = 12, and row 2 is 5 + 2 - 1 = 6.
    EXPECT_EQ(CursorScreenX(), 12);
    EXPECT_EQ(CursorScreenY(), 6);
    GotoXY(12, 1);  // outside the window: ignored
    GotoXY(1, 5);
    GotoXY(0, 1);
    EXPECT_EQ(WhereX(), 3);
    EXPECT_EQ(WhereY(), 2);
    // One broken rule each: left edge below 1, right edge above 80, left past right, top past
    // bottom, bottom below row 25.
    for (auto w : {TextWindow{0, 1, 10, 10}, TextWindow{1, 1, 81, 10}, TextWindow{5, 5, 4, 10},
                   TextWindow{1, 3, 10, 2}, TextWindow{1, 1, 10, 26}}) {
        Window(w.x1, w.y1, w.x2, w.y2);
        TextWindow now = CurrentWindow();
        EXPECT_EQ(now.x1, 10);
        EXPECT_EQ(now.y2, 8);
    }
    Window(5, 5, 36, 5);  // a window of one row is valid
    EXPECT_EQ(CurrentWindow().y1, 5);
}

TEST_F(Console, ColoursAndAttributes) {
    // 133 is 128 + 5: the 128 becomes the blink bit. A background keeps three bits only, so 14 is
    // stored as 6.
    TextColor(133);  // blinking magenta
    TextBackground(14);  // shows brown
    EXPECT_EQ(TextAttr(), 0x80 | 0x60 | 0x05);
    TextBackground(15);
    EXPECT_EQ(TextAttr(), 0x80 | 0x70 | 0x05);
    // A colour without the 128 also switches blinking off, while the background 7 stays.
    TextColor(1);
    EXPECT_EQ(TextAttr(), 0x71);
    // Inverse colours swap the stored numbers: 1 on 15 -> 15 on 1.
    TextBackground(1);
    TextColor(15);
    EXPECT_EQ(TextAttr(), 0x1F);
    TextColor(0);
    TextBackground(14);
    WriteText("A");
    EXPECT_EQ(At(1, 1), 0x60);
    TextBackground(0);
    TextColor(14);
    EXPECT_EQ(TextAttr(), 0x0E);
}

TEST_F(Console, ClrScrAndClrEolUseTheWindowAndAttribute) {
    // Thirty characters on row 1, above the window set next, so ClrScr must leave them.
    WriteText("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx");
    Window(5, 2, 10, 4);
    TextBackground(1);
    ClrScr();
    EXPECT_EQ(At(5, 2), 0x17);
    EXPECT_EQ(At(10, 4), 0x17);
    EXPECT_EQ(At(11, 4), 0x07);
    EXPECT_EQ(At(4, 2), 0x07);
    EXPECT_EQ(Ch(5, 1), 'x');
    EXPECT_EQ(WhereX(), 1);
    EXPECT_EQ(WhereY(), 1);
    Window(1, 1, 80, 25);
    TextBackground(2);
    // ClrEol clears from the cursor's own cell to the window's right edge and leaves the cursor:
    // columns 1 to 19 survive.
    GotoXY(20, 1);
    ClrEol();
    EXPECT_EQ(Row(1, 1, 19), "xxxxxxxxxxxxxxxxxxx");
    EXPECT_EQ(Ch(20, 1), ' ');
    EXPECT_EQ(At(80, 1), 0x27);
    EXPECT_EQ(WhereX(), 20);
}

TEST_F(Console, WrapsAtTheRightEdgeAndScrollsTheWindow) {
    Window(3, 3, 7, 5);
    TextBackground(4);
    ClrScr();
    // The window is 5 by 3. The tenth character fills row 2 and wraps immediately, so the cursor
    // already stands on row 3.
    WriteText("abcdefghij");
    EXPECT_EQ(Row(3, 3, 7), "abcde");
    EXPECT_EQ(Row(4, 3, 7), "fghij");
    EXPECT_EQ(WhereX(), 1);
    EXPECT_EQ(WhereY(), 3);
    WriteText("klmno");  // fills the last row: the wrap past it scrolls at once
    EXPECT_EQ(Row(3, 3, 7), "fghij");
    EXPECT_EQ(Row(4, 3, 7), "klmno");
    EXPECT_EQ(Row(5, 3, 7), "     ");
    EXPECT_EQ(At(3, 5), 0x47);  // the new row in the current attribute
    EXPECT_EQ(WhereY(), 3);
    EXPECT_EQ(Ch(2, 3), ' ');  // nothing outside the window moved
    EXPECT_EQ(Ch(8, 4), ' ');
}

TEST_F(Console, LineEndsScrollOnTheLastRow) {
    Window(1, 1, 10, 3);
    WriteLine("one");
    WriteLine("two");
    WriteText("three");
    EXPECT_EQ(WhereY(), 3);
    WriteLine();
    EXPECT_EQ(Row(1, 1, 5), "two  ");
    EXPECT_EQ(Row(2, 1, 5), "three");
    EXPECT_EQ(WhereX(), 1);
    EXPECT_EQ(WhereY(), 3);
    // Carriage return and backspace move inside the row only.
    WriteText("abc\b\bX\rY");
    // Backspace moves without erasing: after "abc" two steps back reach column 2, X replaces b,
    // and Y replaces a after the return.
    EXPECT_EQ(Row(3, 1, 3), "YXc");
    GotoXY(1, 2);
    WriteText("\b");
    EXPECT_EQ(WhereX(), 1);
}

TEST_F(Console, LineEndAtTheBottomRightOfTheScreenScrolls) {
    GotoXY(1, 1);
    WriteText("top");
    GotoXY(80, 25);
    WriteLine();
    EXPECT_EQ(Row(1, 1, 3), "   ");
    EXPECT_EQ(WhereY(), 25);
}

TEST_F(Console, WriteNoScrollKeepsTheBottomRightCell) {
    Window(2, 2, 29, 24);
    WriteText("top");
    // Window position (27, 23) is screen cell (28, 24), so the two characters end exactly in the
    // window's last cell. The cursor then stays on column 28 instead of wrapping.
    GotoXY(27, 23);
    WriteNoScroll("\xBC\xBC");  // 188: the frame's corner, and one more
    EXPECT_EQ(Ch(28, 24), 0xBC);
    EXPECT_EQ(Ch(29, 24), 0xBC);
    EXPECT_EQ(Row(2, 2, 4), "top");  // nothing scrolled
    EXPECT_EQ(WhereX(), 28);
    EXPECT_EQ(WhereY(), 23);
    GotoXY(28, 22);
    WriteNoScroll("ab");  // wraps to the last row without scrolling
    EXPECT_EQ(Ch(29, 23), 'a');
    EXPECT_EQ(Ch(2, 24), 'b');
}

TEST_F(Console, BellBeepsAndIsNoGlyph) {
    int beeps = 0;
    SetFrontEnd(std::make_unique<BeepCounter>(&beeps));
    // Compared as a difference, so beeps counted earlier do not matter.
    long before = BeepCount();
    WriteText("a\ab");
    EXPECT_EQ(Row(1, 1, 3), "ab ");
    EXPECT_EQ(BeepCount(), before + 1);
    EXPECT_EQ(beeps, 1);
    // Detaches the counter before `beeps` goes out of scope; a later bell would otherwise write
    // through a dangling pointer.
    SetFrontEnd(nullptr);
}

TEST_F(Console, SaveAndRestoreTheVideoMemory) {
    TextColor(14);
    WriteText("saved");
    VideoBuffer saved;
    SaveTextScreen(saved);
    ClrScr();
    EXPECT_EQ(Ch(1, 1), ' ');
    RestoreTextScreen(saved);
    EXPECT_EQ(Row(1, 1, 5), "saved");
    EXPECT_EQ(At(1, 1), 0x0E);
    // Writes into the video memory show at once.
    VideoMemory()[2 * (80 * 24 + 79)] = 'Z';
    EXPECT_EQ(Ch(80, 25), 'Z');
}

TEST_F(Console, CursorShape) {
    uint8_t s = 0, e = 0;
    GetCursorShape(s, e);
    EXPECT_EQ(s, 6);
    EXPECT_EQ(e, 7);
    // The start lies past the end here, and both values must come back as given, neither swapped
    // nor clamped.
    SetCursorShape(0x20, 0);
    GetCursorShape(s, e);
    EXPECT_EQ(s, 0x20);
    EXPECT_EQ(e, 0);
}

}  // namespace
