// Script pieces and fixture data of the screen tests of the chapter "Many variables": the way into
// the chapter and its menu items, keys and typed texts, and a data-point file of seven points.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/numbers.h"
#include "tests/support/screen_test_common.h"

// Past the title screen into the chapter ("Many variables" is the 8th item of the main menu).
inline const std::string Enter = MainMenuItem(8);
// A minimisation looks at the keyboard as a running computation, which never takes the script's
// keys: what follows waits for the screen after it. (`idle` also ends the commands that a `wait`
// let through to the computation, as for a snapshot while it runs.)
inline const std::string Finish = "idle\n";
// A snapshot of a running minimisation at its first look at the keyboard.
inline const std::string SnapRunning = "wait 0\nsnap running\n";

inline std::string Key(const std::string& name, int n = 1) { return "key " + name + " " + std::to_string(n) + "\n"; }
inline std::string Type(const std::string& text) { return "type " + text + "\n"; }
// Chapter menu: item 1 = deviance ... 6 = Main menu; it opens on item 3.
inline std::string ChapterItem(int item) {
    return Key("Home") + (item > 1 ? Key("Down", item - 1) : "") + Key("Enter") + Settle;
}

// A data-point file: 12-byte records of two 6-byte reals.
inline std::string DataFileBytes(const std::vector<std::pair<long double, long double>>& points) {
    std::string bytes;
    for (const auto& p : points) {
        const Real48 x(p.first), y(p.second);
        bytes.append(reinterpret_cast<const char*>(x.bytes.data()), 6);
        bytes.append(reinterpret_cast<const char*>(y.bytes.data()), 6);
    }
    return bytes;
}

inline const std::vector<std::pair<long double, long double>> SevenPoints = {
    {0.0, 1.2}, {0.5, 1.9}, {1.0, 3.1}, {1.5, 4.2}, {2.0, 6.3}, {3.0, 10.8}, {4.0, 17.5}};
