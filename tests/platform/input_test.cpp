// Keyboard and mouse on a scripted front end: when the program counts as waiting, extended keys,
// typed-ahead keys, mouse coordinates in text and graphics mode, the clock.
#include <gtest/gtest.h>

#include <deque>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/events.h"
#include "platform/frontend.h"
#include "platform/graph.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"

namespace {

// Hands out its events only to calls that wait (timeout above 0), and records the timeouts.
struct FakeFrontEnd : FrontEnd {
    std::deque<InputEvent> events;
    std::vector<int> timeouts;
    int64_t clock = 0;
    bool WaitEvent(const ScreenState&, InputEvent& e, int timeout) override {
        timeouts.push_back(timeout);
        if (timeout == 0 || events.empty()) return false;
        e = events.front();
        events.pop_front();
        return true;
    }
    void Beep() override {}
    int64_t Now() override { return clock++; }
    bool VirtualClock() const override { return true; }
};

InputEvent Key(unsigned char ch, unsigned char scan = 0) {
    InputEvent e;
    e.kind = InputKind::Key;
    e.ch = ch;
    e.scan = scan;
    return e;
}

class Input : public ::testing::Test {
protected:
    FakeFrontEnd* fe = nullptr;
    void SetUp() override {
        auto f = std::make_unique<FakeFrontEnd>();
        fe = f.get();
        SetFrontEnd(std::move(f));
        ClearKeyboard();
        ResetMouseDriverState();
    }
    void TearDown() override {
        if (InGraphicsMode()) RestoreCrtMode();
        SetFrontEnd(nullptr);
    }
};

TEST_F(Input, KeyPressedWaitsOnlyOnTheSecondCallInARow) {
    fe->events.push_back(Key('a'));
    EXPECT_FALSE(KeyPressed());  // a first look only polls: a discard loop ends here
    EXPECT_EQ(fe->timeouts, std::vector<int>{0});
    EXPECT_TRUE(KeyPressed());   // asked again: the program waits, the key comes
    ASSERT_GE(fe->timeouts.size(), 2u);
    EXPECT_GT(fe->timeouts[1], 0);
    EXPECT_EQ(ReadKey(), 'a');
    EXPECT_FALSE(KeyPressed());
    EXPECT_EQ(fe->timeouts.back(), 0);
}

TEST_F(Input, ShowingSomethingNewBreaksTheRow) {
    ResetConsole();
    fe->events.push_back(Key('a'));
    EXPECT_FALSE(KeyPressed());  // the end of one loop ...
    WriteText("menu");           // ... a new screen ...
    EXPECT_FALSE(KeyPressed());  // ... and its discard loop: only a look, the key stays the script's
    EXPECT_EQ(fe->timeouts, (std::vector<int>{0, 0}));
    WriteText("");               // nothing new
    EXPECT_TRUE(KeyPressed());
    EXPECT_EQ(ReadKey(), 'a');
    // A loop that changes the screen on every pass still waits after a while.
    fe->events.push_back(Key('b'));
    int calls = 0;
    while (!KeyPressed()) {
        WriteText(std::to_string(calls % 10));
        ASSERT_LT(++calls, 5000);
    }
    EXPECT_GT(calls, 100);
    EXPECT_EQ(ReadKey(), 'b');
}

TEST_F(Input, ReadKeyWaitsAndSplitsExtendedKeys) {
    fe->events.push_back(Key(0, 72));
    fe->events.push_back(Key(13));
    EXPECT_EQ(ReadKey(), 0);
    EXPECT_TRUE(KeyPressed());  // the scan code is already in the buffer
    EXPECT_EQ(ReadKey(), 72);
    EXPECT_EQ(ReadKey(), 13);
}

TEST_F(Input, ScriptKeyNames) {
    struct Case {
        const char* name;
        unsigned char ch, scan;
    };
    const Case cases[] = {{"Enter", 13, 0},  {"esc", 27, 0},     {"Tab", 9, 0},      {"Backspace", 8, 0},
                          {"Up", 0, 72},     {"Down", 0, 80},    {"Left", 0, 75},    {"Right", 0, 77},
                          {"Home", 0, 71},   {"End", 0, 79},     {"PgUp", 0, 73},    {"PgDn", 0, 81},
                          {"Ins", 0, 82},    {"Del", 0, 83},     {"F1", 0, 59},      {"F6", 0, 64},
                          {"F10", 0, 68},    {"Ctrl+A", 1, 0},   {"ctrl+c", 3, 0},   {"Ctrl+Z", 26, 0},
                          {"Alt+X", 0, 45},  {"Alt+A", 0, 30},   {"Alt+M", 0, 50},   {"Shift+Tab", 0, 15}};
    for (const auto& c : cases) {
        unsigned char ch = 99, scan = 99;
        ASSERT_TRUE(ScriptKey(c.name, ch, scan)) << c.name;
        EXPECT_EQ(ch, c.ch) << c.name;
        EXPECT_EQ(scan, c.scan) << c.name;
    }
    unsigned char ch, scan;
    for (const char* bad : {"F13", "Ctrl+1", "Alt+", "Enterr", ""}) EXPECT_FALSE(ScriptKey(bad, ch, scan)) << bad;
}

TEST_F(Input, MouseInTextModeCells) {
    ASSERT_TRUE(MouseDriverReset());
    int b, x, y;
    MouseDriverRead(b, x, y);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 100);
    // Motion that came before the program recentred the pointer still counts (MouseToKey).
    MouseAddMotion(-8, 8);
    MouseDriverSetPosition(320, 96);
    MouseDriverRead(b, x, y);
    EXPECT_EQ(x / 8, 39);
    EXPECT_EQ(y / 8, 13);
    // Clamped to 640 x 200.
    MouseDriverSetPosition(1000, 1000);
    MouseDriverRead(b, x, y);
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 199);
    MouseAddMotion(-5000, -5000);
    MouseDriverRead(b, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    MouseSetButtons(1);
    MouseDriverRead(b, x, y);
    EXPECT_EQ(b, 1);
}

TEST_F(Input, MouseInGraphicsMode) {
    int driver = 9, mode = 2;
    InitGraph(driver, mode, "");
    ASSERT_TRUE(MouseDriverReset());
    int b, x, y;
    MouseDriverRead(b, x, y);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 240);
    MouseDriverSetPosition(639, 479);
    MouseAddMotion(0, 1);
    MouseDriverRead(b, x, y);
    EXPECT_EQ(y, 479);
    MouseDriverSetPosition(100, 300);
    MouseDriverRead(b, x, y);
    EXPECT_EQ(y, 300);  // beyond the text range
}

TEST_F(Input, PointerShowCounter) {
    EXPECT_FALSE(MousePointerVisible());
    MouseDriverReset();
    EXPECT_FALSE(MousePointerVisible());  // reset hides
    MouseDriverShow();
    EXPECT_TRUE(MousePointerVisible());
    MouseDriverShow();  // never above 0
    MouseDriverHide();
    EXPECT_FALSE(MousePointerVisible());
    MouseDriverHide();
    MouseDriverShow();
    EXPECT_FALSE(MousePointerVisible());
    MouseDriverShow();
    EXPECT_TRUE(MousePointerVisible());
}

TEST_F(Input, NoMouseHooks) {
    setenv("TESSMAR_MOUSE", "once", 1);
    EXPECT_TRUE(MouseDriverReset());
    EXPECT_FALSE(MouseDriverReset());
    ResetMouseDriverState();
    setenv("TESSMAR_MOUSE", "twice", 1);
    EXPECT_TRUE(MouseDriverReset());
    EXPECT_TRUE(MouseDriverReset());
    EXPECT_FALSE(MouseDriverReset());
    ResetMouseDriverState();
    setenv("TESSMAR_MOUSE", "3", 1);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(MouseDriverReset());
    EXPECT_FALSE(MouseDriverReset());
    ResetMouseDriverState();
    setenv("TESSMAR_MOUSE", "none", 1);
    EXPECT_FALSE(MouseDriverReset());
    unsetenv("TESSMAR_MOUSE");
    EXPECT_TRUE(MouseDriverReset());
}

TEST_F(Input, ClockMovesOnVirtualTime) {
    uint16_t h, m, s, cs;
    GetTime(h, m, s, cs);
    uint16_t h2, m2, s2, cs2;
    GetTime(h2, m2, s2, cs2);
    long t1 = ((h * 60L + m) * 60 + s) * 100 + cs, t2 = ((h2 * 60L + m2) * 60 + s2) * 100 + cs2;
    EXPECT_EQ(t2, t1 + 1);
    EXPECT_EQ(h, 12);
    // Randomize takes the clock, so two calls in a row give different sequences.
    Randomize();
    long double a = Random();
    Randomize();
    long double b = Random();
    EXPECT_NE(a, b);
    for (int i = 0; i < 1000; ++i) {
        long double r = Random();
        ASSERT_GE(r, 0.0L);
        ASSERT_LT(r, 1.0L);
        int k = Random(7);
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 7);
    }
    EXPECT_EQ(Random(0), 0);
}

}  // namespace
