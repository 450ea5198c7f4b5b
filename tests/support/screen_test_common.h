// What the screen tests of tessmars and kavrin share: the program paths, the skip when a program
// is not built, the wait before a menu key, the way into a main-menu item, the screen attributes
// the tests look for, and two checks of a snapshot.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/support/screen_run.h"

#ifdef TESSMARS_BIN
inline const char* const Program = TESSMARS_BIN;
#else
inline const char* const Program = "";
#endif
#ifdef KAVRIN_BIN
inline const char* const KavrinProgram = KAVRIN_BIN;
#else
inline const char* const KavrinProgram = "";
#endif

inline bool ProgramMissing(const char* path) {
    return std::string(path).empty() || !std::filesystem::exists(path);
}

// The screen tests need the program; without it (not built, or its link failed) they are skipped.
#define SKIP_WITHOUT_PROGRAM()                                                \
    do {                                                                      \
        if (ProgramMissing(Program)) GTEST_SKIP() << "tessmars is not built"; \
    } while (0)
#define SKIP_WITHOUT_KAVRIN()                                                     \
    do {                                                                          \
        if (ProgramMissing(KavrinProgram)) GTEST_SKIP() << "kavrin is not built"; \
    } while (0)

// kavrin run headless with the script.
inline ScreenRun RunKavrin(const std::string& script, const RunOptions& options = {}) {
    return RunHeadless(KavrinProgram, script, options);
}

// A menu that opens after a polling wait (the main menu, "PRESS ANY KEY", a graph) discards keys
// typed ahead, so the script lets a little time pass before the next menu key.
inline const std::string Settle = "wait 5\n";

// Past the title screen and into item (1..11) of the main menu, counted from its first item.
inline std::string MainMenuItem(int item) {
    std::string s = "key Enter\nkey Home\n";
    if (item > 1) s += "key Down " + std::to_string(item - 1) + "\n";
    return s + "key Enter\n" + Settle;
}

// Screen attributes (background * 16 + foreground; 128 blinks).
constexpr uint8_t MenuNormal = 0x60;      // black on brown: the main menu and the pop-ups
constexpr uint8_t MenuInverse = 0x0E;     // yellow on black: their highlighted item
constexpr uint8_t BlueOnGrey = 0x71;
constexpr uint8_t RedOnGrey = 0x74;
constexpr uint8_t MagentaOnGrey = 0x75;
constexpr uint8_t BrownOnGrey = 0x76;
constexpr uint8_t BlinkingPrompt = 0xF5;  // blinking magenta on light grey

// The text (code page 437) at column x, row y; with attr >= 0 also the attribute of its first cell.
inline void ExpectText(const Snapshot& s, int x, int y, const std::string& text, int attr = -1) {
    EXPECT_EQ(s.Chars(x, y, static_cast<int>(text.size())), text) << "at " << x << "," << y << "\n" << s.Text();
    if (attr >= 0) {
        EXPECT_EQ(s.Attr(x, y), attr) << text;
    }
}

inline void ExpectContains(const Snapshot& s, const std::string& text) {
    EXPECT_TRUE(s.Contains(text)) << "missing \"" << text << "\" in\n" << s.Text();
}
