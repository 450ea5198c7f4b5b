// Random key scripts ("monkey" runs): for every main-menu item and for kavrin on its own, seeded
// scripts enter the item and then send a few hundred keys drawn from a mix that reaches deep into
// the dialogs (Enter, Esc, arrows, digits, letters, formula pieces, bad numbers, long texts,
// F-keys, mouse moves and clicks, waits). The keys go wherever they lead, also out of the chapter
// into others and into kavrin. When the program ends (its Quit item), the run starts it again and
// enters the item again, as a person hammering keys would, and goes on with the keys not yet used.
// Each start of the program must reach its chapter, the run must use nearly all of its keys that
// way, and every start must end with status 3 (script used up while the program waited) or 0
// (ended through a Quit item): never a signal, a hang (killed after its timeout) or a sanitizer
// report.
//
// Environment (to search by hand with more seeds than the suite keeps):
//   MONKEY_RUNS   scripts per item (default 12, 6 in a sanitizer build)
//   MONKEY_SEED   first seed (default 1)
//   MONKEY_KEYS   random commands per script (default 300)
//   MONKEY_VERBOSE=1  prints each run's starts, where they ended and the first row of the last screen
// A failing run names its seed and prints the script of the failing start; TESSMAR_KEEP_RUNS=1
// keeps its folder.
#include <gtest/gtest.h>

#include <algorithm>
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

// The random commands of a run, one script text each.
std::vector<std::string> MonkeyCommands(int item, unsigned seed, int commands) {
    std::mt19937 rng(seed * 7919u + static_cast<unsigned>(item));
    std::vector<std::string> list;
    for (int i = 0; i < commands; ++i) list.push_back(RandomCommand(rng, item == 0 ? 1 : 6));
    return list;
}

// Every start of the program: into the item (the main menu opens on item 5), then the commands
// from `first` on. With marks, the snapshots mN before command N and "used" after the last one
// tell how far a start that ended by itself got. The marks stand close together after the start
// (most starts that end, end soon) and every 40 commands further on.
bool MarkBefore(size_t offset) { return offset == 5 || offset == 10 || offset == 20 || (offset > 0 && offset % 40 == 0); }

std::string EntryScript(int item) {
    if (item == 0) return "";
    std::string s = "key Enter\nkey Home\n";
    if (item > 1) s += "key Down " + std::to_string(item - 1) + "\n";
    return s + "key Enter\nwait 20\n";
}

std::string StartScript(int item, const std::vector<std::string>& commands, size_t first, bool marks) {
    std::string s = EntryScript(item);
    for (size_t i = first; i < commands.size(); ++i) {
        if (marks && MarkBefore(i - first)) s += "snap m" + std::to_string(i) + "\n";
        s += commands[i];
    }
    if (marks) s += "snap used\n";
    // The minimiser's automatic start repeats its random search until the user breaks it off
    // with M; a run that ends inside it gets these keys at its looks at the keyboard.
    s += "wait 20\ntype m\nwait 20\nkey Esc\n";
    return s;
}

// A text that the first screen of each item shows (item 0: kavrin started on its own).
const char* ChapterMark(int item) {
    static const char* const marks[] = {
        "Linear DEQ of max. 5th order", "Principal-axis transformation", "Objective function:",
        "How many origins",             "Definite integral",             "Roots (Newton method)",
        "Linear DEQ of max. 5th order", "The natural SPLINE funktion",   "Nonlinear equations and systems",
        "Standard of a number puzzle",
    };
    return marks[item];
}

bool SanitizerReport(const std::string& output) {
    for (const char* mark : {"AddressSanitizer", "runtime error", "LeakSanitizer", "UndefinedBehaviorSanitizer"})
        if (output.find(mark) != std::string::npos) return true;
    return false;
}

// item 0: kavrin started directly; 1..9 the main-menu chapters (6 starts kavrin from the menu).
// Every start of the program enters the item by the same keys, so one run checks that they reach
// the chapter. A start that ends by itself is run again with marks (a headless run is the same
// every time) to see how far it got: the next start goes on from its last mark, or skips the five
// commands before its first mark when it got no further.
void Monkey(int item) {
    const int runs = EnvNumber("MONKEY_RUNS", DefaultRuns);
    const int first = EnvNumber("MONKEY_SEED", 1);
    const int count = EnvNumber("MONKEY_KEYS", 300);
    // The run must use 80% of its keys, and a start 20 keys on average.
    const size_t mostSkipped = static_cast<size_t>(count) / 5;
    const int mostStarts = count / 20 + 1;
    RunOptions options;
    options.timeoutSeconds = TimeoutSeconds;
    const std::string program = item == 0 ? KAVRIN_BIN : TESSMARS_BIN;
    {
        ScreenRun run = RunHeadless(program, EntryScript(item) + "snap entered\n", options);
        ASSERT_EQ(run.status, 3) << "item " << item << "\n" << run.output;
        ASSERT_TRUE(run.Snap("entered").Contains(ChapterMark(item)))
            << "item " << item << " does not reach its chapter:\n" << run.Snap("entered").Text();
    }
    for (int seed = first; seed < first + runs; ++seed) {
        const std::vector<std::string> commands = MonkeyCommands(item, static_cast<unsigned>(seed), count);
        size_t next = 0, skipped = 0;
        int starts = 0;
        std::string trail;
        while (next < commands.size() && skipped <= mostSkipped && ++starts <= mostStarts) {
            std::string script = StartScript(item, commands, next, false);
            ScreenRun run = RunHeadless(program, script, options);
            if (run.status == 0) {
                script = StartScript(item, commands, next, true);
                run = RunHeadless(program, script, options);
            }
            const bool ok = (run.status == 3 || run.status == 0) && !SanitizerReport(run.output);
            trail += " " + std::to_string(next) + ":" + std::to_string(run.status);
            ASSERT_TRUE(ok) << "item " << item << " seed " << seed << ", start at command " << next << ": status "
                            << run.status << "\n" << run.output.substr(0, 6000) << "\n--- script ---\n" << script;
            if (std::getenv("MONKEY_VERBOSE") && run.HasSnap("final"))
                std::printf("  last screen: %s\n", run.Snap("final").RowUtf8(1).c_str());
            if (run.status == 3 || run.HasSnap("used")) break;
            size_t reached = next;
            for (size_t m = next + 1; m < commands.size(); ++m)
                if (MarkBefore(m - next) && run.HasSnap("m" + std::to_string(m))) reached = m;
            if (reached == next) {
                reached = std::min(commands.size(), next + 5);
                skipped += reached - next;
            }
            next = reached;
            trail += "->" + std::to_string(next);
        }
        if (std::getenv("MONKEY_VERBOSE"))
            std::printf("item %d seed %d: %d starts, %zu commands skipped:%s\n", item, seed, starts, skipped,
                        trail.c_str());
        EXPECT_LE(starts, mostStarts) << "item " << item << " seed " << seed << " ends too often:" << trail;
        EXPECT_LE(skipped, mostSkipped) << "item " << item << " seed " << seed
                                        << " ends before it has used its keys:" << trail;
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
