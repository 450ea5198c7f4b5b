// Random key scripts ("monkey" runs): for every main-menu item and for kavrin on its own, seeded
// scripts enter the item and then send a few hundred keys drawn from a mix that reaches deep into
// the dialogs (Enter, Esc, arrows, digits, letters, formula pieces, bad numbers, long texts,
// F-keys, mouse moves and clicks, waits). Each run must end with status 3 (script used up while
// the program waited) or 0 (ended through a Quit item): never a signal, a hang (killed after its
// timeout) or a sanitizer report.
//
// Environment (to search by hand with more seeds than the suite keeps):
//   MONKEY_RUNS   scripts per item (default 12, 6 in a sanitizer build)
//   MONKEY_SEED   first seed (default 1)
//   MONKEY_KEYS   random commands per script (default 300)
//   MONKEY_VERBOSE=1  prints each run's status and the first row of its last screen
//   MONKEY_DEPTH=1    snapshots every 20 commands and prints how far each script got
// A failing run names its seed and prints its script; TESSMAR_KEEP_RUNS=1 keeps its folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "tests/support/screen_run.h"

#if defined(TESSMARS_BIN) && defined(KAVRIN_BIN)

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int DefaultRuns = 6;
constexpr int TimeoutSeconds = 60;
#else
constexpr int DefaultRuns = 12;
constexpr int TimeoutSeconds = 20;
#endif

int EnvNumber(const char* name, int fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    return std::atoi(v);
}

// Texts typed whole: numbers good and bad, formula pieces, names, overflowing and long input.
const std::vector<std::string>& Pieces() {
    static const std::vector<std::string> pieces = {
        "x^2-2", "1/0", "sqrt(-1)", "1E4000", "-1E4000", "1E-4000", "0", "1", "2", "-1", "3.5", "0.001",
        "1E30", "-0", "x", "sin(x)", "ln(x)", "ln(0)", "exp(1000)", "x^x", "1/x", "tan(x)", "(x+1)/(x-1)",
        "x^3-6*x^2+11*x-6", "a*x+b", "y", "y'", "y''+y", "x*y", "t", "sqrt(x)", "abs(x)", "((((", ")))",
        "2^1000", "0^0", "(-8)^(1/3)", "x/0", "1,5", "1.2.3", "e", "pi", "-", "+", "*", "^", "1E", ".",
        "999999999", "-999999999", "100", "15", "16", "255", "x1+x2", "x1", "x2*x3", "u", "v", "z",
        "arcsin(2)", "ln(-1)", "sqr(x)", "int(x)", "sgn(x)", "x^-1", "2*", "sin(", "1e9999999",
        "a", "b", "c", "test", "A:", "/tmp/x", "..", "*.*", "?",
    };
    return pieces;
}

// One random command line of a script. escPercent: how often Esc comes alone (kavrin started
// directly ends on an Esc in its first menu, so its runs take Esc less often).
std::string RandomCommand(std::mt19937& rng, int escPercent) {
    // End is rare: End and Enter choose the last item of a menu, which leaves the program.
    static const char* const moves[] = {"Up", "Down", "Left", "Right", "Home", "PgUp", "PgDn", "Tab", "Shift+Tab",
                                        "Backspace", "Del", "Ins", "Space", "Up", "Down", "Down", "Right"};
    static const char* const fkeys[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"};
    static const char* const ctrl[] = {"Ctrl+Y", "Ctrl+A", "Ctrl+F", "Ctrl+P", "Ctrl+C", "Alt+X", "Alt+P"};
    const std::string letters = "abcdefghijklmnopqrstuvwxyzJNYSQ";
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    int r = pick(100 + escPercent);
    if (r >= 100) return "key Esc\n";
    if (r < 24) return "key Enter\n";
    if (r < 38) return std::string("key ") + moves[pick(std::size(moves))] + "\n";
    if (r < 48) return "type " + std::to_string(pick(21) - 5) + "\n";
    if (r < 58) return "type " + std::string(1, letters[pick(static_cast<int>(letters.size()))]) + "\n";
    if (r < 74) return "type " + Pieces()[pick(static_cast<int>(Pieces().size()))] + "\n";
    if (r < 75) {
        // A long text: overflows every input line.
        std::string t;
        int n = 60 + pick(300);
        for (int i = 0; i < n; ++i) t += "x+1*"[pick(4)];
        return "type " + t + "\n";
    }
    // An input line emptied and ended: leaves dialogs that repeat until an empty line.
    if (r < 79) return "key Home\nkey Del 300\nkey Enter\n";
    if (r < 80) return "key End\n";
    if (r < 88) return std::string("key ") + fkeys[pick(std::size(fkeys))] + "\n";
    if (r < 89) return std::string("key ") + ctrl[pick(std::size(ctrl))] + "\n";
    if (r < 90) return "mouse " + std::to_string(pick(161) - 80) + " " + std::to_string(pick(81) - 40) + "\n";
    if (r < 91) return pick(4) == 0 ? "click right\n" : "click left\n";
    if (r < 92) return "ahead " + Pieces()[pick(static_cast<int>(Pieces().size()))] + "\n";
    if (r < 98) {
        // Keys behind a wait reach a running calculation; M breaks off the minimiser's automatic
        // start, which otherwise repeats its random search until the user does.
        std::string w = "wait " + std::to_string(1 + pick(60)) + "\n";
        return pick(3) == 0 ? w + "type m\n" : w;
    }
    return "key Enter\nwait 200\nkey Esc\n";  // start a calculation, then break it off
}

// The script: into the item (the main menu opens on item 5), then random commands.
std::string MonkeyScript(int item, unsigned seed, int commands) {
    std::mt19937 rng(seed * 7919u + static_cast<unsigned>(item));
    std::string s;
    if (item > 0) {
        s = "key Enter\nkey Home\n";
        if (item > 1) s += "key Down " + std::to_string(item - 1) + "\n";
        s += "key Enter\nwait 20\n";
    }
    for (int i = 0; i < commands; ++i) {
        if (std::getenv("MONKEY_DEPTH") && i % 20 == 0) s += "snap d" + std::to_string(i) + "\n";
        s += RandomCommand(rng, item == 0 ? 1 : 6);
    }
    // The minimiser's automatic start repeats its random search until the user breaks it off
    // with M; a run that ends inside it gets these keys at its looks at the keyboard.
    s += "wait 20\ntype m\nwait 20\nkey Esc\n";
    return s;
}

bool SanitizerReport(const std::string& output) {
    for (const char* mark : {"AddressSanitizer", "runtime error", "LeakSanitizer", "UndefinedBehaviorSanitizer"})
        if (output.find(mark) != std::string::npos) return true;
    return false;
}

// item 0: kavrin started directly; 1..9 the main-menu chapters (6 starts kavrin from the menu).
void Monkey(int item) {
    const int runs = EnvNumber("MONKEY_RUNS", DefaultRuns);
    const int first = EnvNumber("MONKEY_SEED", 1);
    const int commands = EnvNumber("MONKEY_KEYS", 300);
    RunOptions options;
    options.timeoutSeconds = TimeoutSeconds;
    for (int seed = first; seed < first + runs; ++seed) {
        const std::string script = MonkeyScript(item, static_cast<unsigned>(seed), commands);
        ScreenRun run = RunHeadless(item == 0 ? KAVRIN_BIN : TESSMARS_BIN, script, options);
        const bool ok = (run.status == 3 || run.status == 0) && !SanitizerReport(run.output);
        if (std::getenv("MONKEY_VERBOSE"))
            std::printf("item %d seed %d: status %d, %s\n", item, seed, run.status,
                        run.HasSnap("final") ? run.Snap("final").RowUtf8(1).c_str() : "(no final)");
        if (std::getenv("MONKEY_DEPTH")) {
            int depth = 0;
            while (run.HasSnap("d" + std::to_string(depth + 20))) depth += 20;
            std::printf("  depth %d\n", depth);
        }
        EXPECT_TRUE(ok) << "item " << item << " seed " << seed << ": status " << run.status << "\n"
                        << run.output.substr(0, 6000) << "\n--- script ---\n" << script;
    }
}

}  // namespace

TEST(Monkey, Kavrin) { Monkey(0); }
TEST(Monkey, LinearAlgebra) { Monkey(1); }
TEST(Monkey, LinearProgramming) { Monkey(2); }
TEST(Monkey, Transport) { Monkey(3); }
TEST(Monkey, RationalFunctions) { Monkey(4); }
TEST(Monkey, Functions) { Monkey(5); }
TEST(Monkey, DifferentialEquations) { Monkey(6); }
TEST(Monkey, SplineFunctions) { Monkey(7); }
TEST(Monkey, ManyVariables) { Monkey(8); }
TEST(Monkey, NumberPuzzles) { Monkey(9); }

// Found by the monkey (Transport seed 144, Rational functions seed 69 with 300 keys): a left click
// that starts kavrin from the main menu leaves the button down for tessmars after kavrin ends (the
// release reaches the child only), so the next graph window takes the held button for a click
// again and again and never waits. The parent now follows the buttons while it serves the child.
TEST(Monkey, ClickThatStartsKavrinLeavesNoButtonHeld) {
    const std::string script =
        "key Enter\nkey Home\nkey Down 5\nclick left\nwait 30\n"  // kavrin by a click
        "key End\nkey Enter\nwait 30\n"                            // its "Main menu": back, on Spline
        "key Enter\nwait 20\nkey Enter\ntype 1\nkey Enter\ntype -2\nkey Enter\ntype 2\nkey Enter\n"
        "type 3\nkey Enter\ntype 3\nkey Enter\ntype 0\nkey Enter\nkey Esc\n"
        "key Enter\nkey Enter\nkey Enter\nsnap graph\n";  // interpolation, its graph
    RunOptions options;
    options.timeoutSeconds = 10;
    ScreenRun run = RunHeadless(TESSMARS_BIN, script, options);
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_TRUE(run.HasSnap("graph"));
}

#endif
