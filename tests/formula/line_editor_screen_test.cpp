// The formula line editor and the help text on the text screen, with keys from a scripted front end.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "formula/line_editor.h"
#include "platform/console.h"
#include "platform/frontend.h"

namespace {

// Hands out the queued keys, then Esc.
struct KeyScript : FrontEnd {
    std::deque<InputEvent> keys;
    int64_t clock = 0;
    bool WaitEvent(const ScreenState&, InputEvent& event, int timeout) override {
        if (timeout == 0 || keys.empty()) {
            if (timeout == 0) return false;
            event = {};
            event.kind = InputKind::Key;
            event.ch = 27;
            return true;
        }
        event = keys.front();
        keys.pop_front();
        return true;
    }
    void Beep() override {}
    int64_t Now() override { return ++clock; }
    bool VirtualClock() const override { return true; }
};

KeyScript* UseKeys(const std::string& typed) {
    auto script = std::make_unique<KeyScript>();
    for (unsigned char c : typed) {
        InputEvent e;
        e.kind = InputKind::Key;
        e.ch = c;
        script->keys.push_back(e);
    }
    KeyScript* raw = script.get();
    SetFrontEnd(std::move(script));
    return raw;
}

std::string RowText(int row, int col, int count) {
    std::string s;
    for (int c = col; c < col + count; ++c) s.push_back(static_cast<char>(VideoMemory()[((row - 1) * 80 + c - 1) * 2]));
    return s;
}

uint8_t AttrAt(int row, int col) { return VideoMemory()[((row - 1) * 80 + col - 1) * 2 + 1]; }

class LineEditorScreen : public testing::Test {
  protected:
    void SetUp() override {
        Window(1, 1, 80, 25);
        TextColor(1);
        TextBackground(7);
        ClrScr();
    }
    void TearDown() override { SetFrontEnd(nullptr); }
};

TEST_F(LineEditorScreen, TypesAtTheCursorAndEndsOnTheLineBelow) {
    UseKeys("2sinx\r");
    GotoXY(5, 3);
    std::string text;
    EditFormulaLine(text);
    EXPECT_EQ(text, "2*sin(x)");
    EXPECT_EQ(RowText(3, 5, 9), "2*sin(x) ");
    EXPECT_EQ(WhereX(), 1);
    EXPECT_EQ(WhereY(), 4);
}

TEST_F(LineEditorScreen, EscKeepsTheTextAsEdited) {
    UseKeys("x2\x1B");
    GotoXY(1, 10);
    std::string text = "1+";
    EditFormulaLine(text);
    EXPECT_EQ(text, "1+x*2");
    EXPECT_EQ(RowText(10, 1, 6), "1+x*2 ");
}

TEST_F(LineEditorScreen, AGivenTextIsCompletedAndWraps) {
    UseKeys("\r");
    GotoXY(70, 5);
    std::string text = "2x+" + std::string(20, '1');
    EditFormulaLine(text);
    EXPECT_EQ(text, "2*x+" + std::string(20, '1'));
    EXPECT_EQ(RowText(5, 70, 11), "2*x+1111111");
    EXPECT_EQ(RowText(6, 1, 14), "1111111111111 ");
    EXPECT_EQ(WhereY(), 7);
}

TEST_F(LineEditorScreen, ALongTextAtTheBottomScrollsTheScreenUp) {
    UseKeys("\r");
    GotoXY(1, 25);
    std::string text(100, '1');
    EditFormulaLine(text);
    // The text needs rows 24 and 25; the line end at its end scrolls once more.
    EXPECT_EQ(RowText(23, 1, 3), "111");
    EXPECT_EQ(RowText(24, 1, 21), std::string(20, '1') + " ");
}

TEST_F(LineEditorScreen, TypingIntoColumn79OfRow25ScrollsOneLine) {
    UseKeys("1234\x1B");
    GotoXY(75, 25);
    std::string text;
    EditFormulaLine(text);
    // Four characters end at column 78: no scroll until the line end of the exit.
    EXPECT_EQ(RowText(24, 75, 4), "1234");
    UseKeys("12345\x1B");
    ClrScr();
    GotoXY(75, 25);
    text.clear();
    EditFormulaLine(text);
    // The fifth reaches column 79: the screen moves up while typing, and the line end of the
    // exit (on row 24 now) needs no further scroll.
    EXPECT_EQ(RowText(24, 75, 5), "12345");
    EXPECT_EQ(WhereY(), 25);
}

TEST_F(LineEditorScreen, HelpTextInRedAndBlue) {
    GotoXY(1, 1);
    ShowFormulaHelp();
    EXPECT_EQ(RowText(2, 1, 12), " REFERENCES:");
    EXPECT_EQ(AttrAt(2, 2) & 0x0F, 4);
    EXPECT_EQ(RowText(3, 1, 49), " You can use the constant Pi and any combinations");
    EXPECT_EQ(AttrAt(3, 2) & 0x0F, 1);
    const std::string functions = "            exp     ln      sqrt    abs    sgn   x^ (power)   bo";
    EXPECT_EQ(RowText(8, 1, static_cast<int>(functions.size()) + 1), functions + " ");
    EXPECT_EQ(RowText(9, 1, 80), std::string(80, ' '));
    EXPECT_EQ(RowText(13, 1, 34), " Capital letters are also allowed!");
    EXPECT_EQ(WhereY(), 14);
}

}  // namespace
