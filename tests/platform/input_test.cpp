// Keyboard and mouse on a scripted front end: when the program counts as waiting, extended keys,
// typed-ahead keys, mouse coordinates in text and graphics mode, the clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>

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
        if (timeout <= 0 || events.empty()) return false;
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

// What the program does between two looks at the keyboard decides what the second look is:
// a wait (timeout above 0: the key comes), a computation's look for Esc (kBusyLook) or a poll.
TEST_F(Input, WhatHappensBetweenTwoLooksDecidesWhetherTheProgramWaits) {
    ResetConsole();
    ASSERT_TRUE(MouseDriverReset());
    auto readMouse = [] {
        int b, x, y;
        MouseDriverRead(b, x, y);
    };
    auto readClock = [] {
        uint16_t h, m, s, c;
        GetTime(h, m, s, c);
    };
    struct Case {
        const char* what;
        std::function<void()> between;
        int timeout;  // of the second look: 1 waits, kBusyLook busy, 0 polls
    };
    const Case cases[] = {
        {"nothing (a computation looking for Esc)", [] {}, kBusyLook},
        {"a mouse read (a menu)", readMouse, 1},
        {"a delay (a blinking prompt)", [&] { readClock(); readClock(); }, 1},
        {"one reading of the time", readClock, kBusyLook},
        {"Randomize, again and again (a search that reseeds at its steps)",
         [] { Randomize(); Randomize(); Randomize(); }, kBusyLook},
        {"a delay after Randomize", [&] { Randomize(); readClock(); readClock(); }, 1},
        {"output, then the mouse (a readout loop)", [&] { WriteText("x"); readMouse(); }, 1},
        {"the mouse, then output (a new dialog after a click)", [&] { readMouse(); WriteText("x"); }, 0},
        {"a drawing", [] { PutPixel(1, 1, 14); }, 0},
        {"the same text written again", [] { GotoXY(1, 1); WriteText("x"); }, 0},
        {"a direct write to the video memory, then the mouse",
         [&] { readMouse(); VideoMemory()[0] ^= 1; }, 0},
    };
    for (const Case& c : cases) {
        ClearKeyboard();
        fe->timeouts.clear();
        fe->events.assign(1, Key('a'));
        EXPECT_FALSE(KeyPressed()) << c.what;  // a first look only polls: a discard loop ends here
        EXPECT_EQ(fe->timeouts, std::vector<int>{0}) << c.what;
        c.between();
        fe->timeouts.clear();  // the mouse reads poll too
        bool got = KeyPressed();
        ASSERT_FALSE(fe->timeouts.empty()) << c.what;
        EXPECT_EQ(fe->timeouts[0], c.timeout) << c.what;
        EXPECT_EQ(got, c.timeout > 0) << c.what;
        if (got) {
            EXPECT_EQ(ReadKey(), 'a');
        }
    }
    // After a key the next look is a first one again.
    fe->events.assign(1, Key('b'));
    readMouse();
    EXPECT_TRUE(KeyPressed() || KeyPressed());
    EXPECT_EQ(ReadKey(), 'b');
    readMouse();
    fe->timeouts.clear();
    EXPECT_FALSE(KeyPressed());
    EXPECT_EQ(fe->timeouts, std::vector<int>{0});
}

TEST_F(Input, LongLoopsWithoutIdleSignsAreBusyThenWaiting) {
    ResetConsole();
    // A loop that changes the screen on every pass counts as a busy computation after a while ...
    fe->events.push_back(Key('c'));
    int calls = 0;
    while (fe->timeouts.empty() || fe->timeouts.back() != kBusyLook) {
        EXPECT_FALSE(KeyPressed());
        WriteText(std::to_string(calls % 10));
        ASSERT_LT(++calls, 5000);
    }
    EXPECT_GT(calls, 100);
    // ... and one that does nothing at all but look is one for a long time (a computation between
    // its looks for Esc), but waits in the end (a menu without a mouse driver).
    calls = 0;
    while (!KeyPressed()) ASSERT_LT(++calls, 1000000);
    EXPECT_GT(calls, 20000);
    EXPECT_EQ(ReadKey(), 'c');
    // A program that uses its mouse driver reads it in every idle loop: a loop of bare looks is a
    // computation however long it runs (an integral looks at every evaluation of its formula).
    ASSERT_TRUE(MouseDriverReset());
    int b, x, y;
    MouseDriverRead(b, x, y);
    fe->events.push_back(Key('d'));
    fe->timeouts.clear();
    for (int i = 0; i < 300000; ++i) ASSERT_FALSE(KeyPressed()) << i;
    EXPECT_EQ(std::count(fe->timeouts.begin(), fe->timeouts.end(), kBusyLook), 300000 - 1);
    // A driver that no longer answers, or one found but not read: the program's loops look at the
    // keyboard alone again.
    setenv("TESSMAR_MOUSE", "1", 1);
    EXPECT_FALSE(MouseDriverReset());
    unsetenv("TESSMAR_MOUSE");
    calls = 0;
    while (!KeyPressed()) ASSERT_LT(++calls, 1000000);
    EXPECT_EQ(ReadKey(), 'd');
    ASSERT_TRUE(MouseDriverReset());
    fe->events.push_back(Key('e'));
    calls = 0;
    while (!KeyPressed()) ASSERT_LT(++calls, 1000000);
    EXPECT_EQ(ReadKey(), 'e');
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
