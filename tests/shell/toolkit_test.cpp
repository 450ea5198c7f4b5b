// Screen tests of the toolkit through toolkit-driver: menus, pop-up menus and their numbering,
// the value readers, the file dialogs, the printer check and the graph window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/shell/png_pixels.h"
#include "tests/support/screen_run.h"

namespace {

#ifdef TOOLKIT_DRIVER_BIN
const char* const Driver = TOOLKIT_DRIVER_BIN;
#else
const char* const Driver = "";
#endif

// A menu or reader is drawn anew after each choice and first drops typed-ahead keys: the next
// key of a person comes later than that.
const std::string Pause = "wait 20\n";

std::string Choose(const std::string& keys) { return keys + "key Enter\n" + Pause; }

ScreenRun RunDriver(const std::vector<std::string>& args, const std::string& script, RunOptions options = {}) {
    options.arguments = args;
    return RunHeadless(Driver, script, options);
}

// The lines the driver printed.
std::vector<std::string> Lines(const ScreenRun& run) {
    std::vector<std::string> lines;
    std::istringstream in(run.output);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// --- Keys and mouse -------------------------------------------------------------------------

TEST(KeyCodes, ReadKeyCodeMapsEscAndExtendedKeys) {
    ScreenRun run = RunDriver({"keys"}, "key Esc\nkey F6\nkey Tab\nkey Home\nkey Ctrl+A\nkey Alt+X\nkey Ctrl+C\ntype a\n"
                                        "key F10\nkey Del\nkey PgDn\nkey Ctrl+Z\n");
    EXPECT_EQ(Lines(run), (std::vector<std::string>{"key 3", "key 9", "key 9", "key 1", "key 1", "key 0", "key 3", "key 97",
                                                     "key 12", "key 7", "key 26", "key 26"}));
}

TEST(MouseKeys, MovementsClicksAndTheirDelays) {
    // Pixels, with cells of 8 x 8 around the centre (320, 96): vertical wins ties and comes at
    // once, horizontal after a tenth of a second, a left click after a fifth; the right button,
    // both buttons or a move within the centre cell report nothing.
    ScreenRun run = RunDriver({"mousekey"}, "mouse 0 8\nmouse -8 8\nmouse -8 0\nmouse 8 0\nmouse 0 -8\nclick right\nwait 20\n"
                                            "click left\nwait 20\nclick both\nwait 20\nmouse 0 3\nmouse 7 0\nmouse 0 16\n");
    EXPECT_EQ(Lines(run), (std::vector<std::string>{"mouse 24 fast", "mouse 24 fast", "mouse 19 slow", "mouse 4 slow",
                                                     "mouse 5 fast", "mouse 13 slow", "mouse 24 fast"}));
}

// --- Chapter menus -------------------------------------------------------------------------

TEST(ChapterMenu, TwoColumnsOfSix) {
    // Items 1..6 in one column, 7..12 in another on the same rows; each choice starts the next
    // menu on the item chosen (3 at first).
    struct Step {
        const char* keys;
        const char* result;
    };
    const std::vector<Step> steps = {
        {"key Right\n", "menu 9"}, {"key Left\n", "menu 3"},  {"key Tab\n", "menu 9"},
        {"key Tab\n", "menu 3"},   {"key End\n", "menu 6"},   {"key Down\n", "menu 7"},
        {"key Down\nkey Home\n", "menu 7"}, {"key End\n", "menu 12"}, {"key Home\nkey Left\n", "menu 1"},
        {"key Up\n", "menu 12"},   {"key Down\n", "menu 1"},   {"key Esc\n", "menu 1"},
        {"key Ctrl+D\n", "menu 7"}, {"key Ctrl+S\n", "menu 1"}, {"key Ctrl+X\n", "menu 2"},
        {"key Ctrl+E\nkey Ctrl+E\n", "menu 12"}, {"key PgUp\n", "menu 7"}, {"key Left\nkey PgDn\n", "menu 6"},
        {"type q\n", "menu 6"},
    };
    std::string script;
    for (const Step& s : steps) script += Choose(s.keys);
    ScreenRun run = RunDriver({"grid"}, script + "snap last\n");
    const std::vector<std::string> lines = Lines(run);
    ASSERT_EQ(lines.size(), steps.size()) << run.output;
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(lines[i], steps[i].result) << "step " << i << ": " << steps[i].keys;
    // The current item stands inverse (blue on grey becomes grey on blue), the others normal.
    Snapshot s = run.Snap("last");
    EXPECT_EQ(s.Chars(5, 8, 3), "Six");
    EXPECT_EQ(s.Attr(5, 8), 0x1F);
    EXPECT_EQ(s.Attr(5, 7), 0x71);
}

TEST(ChapterMenu, SecondColumnOneRowLowerAndShortColumns) {
    // "shifted": 1..6 on rows 3..8, 7..11 on rows 4..8: Left from 7 takes item 2 (same row).
    ScreenRun shifted = RunDriver({"shifted"}, Choose("key Tab\n") + Choose("key Left\n") + Choose("key Down\nkey Down\nkey Tab\n") +
                                             Choose("key Left\n"));
    EXPECT_EQ(Lines(shifted), (std::vector<std::string>{"menu 9", "menu 4", "menu 11", "menu 6"}));
    // "long": 1..6 and 7..8: Right on 5 has no partner and takes the last item.
    ScreenRun longer = RunDriver({"long"}, Choose("key Down\nkey Down\nkey Right\n") + Choose("key Up\nkey Right\n"));
    EXPECT_EQ(Lines(longer), (std::vector<std::string>{"menu 8", "menu 7"}));
}

TEST(ChapterMenu, HorizontalMenuIgnoresUpAndDown) {
    ScreenRun run = RunDriver({"row"}, Choose("key Up\nkey Down\n") + Choose("key Right\n") + Choose("key Right\nkey Right\n") +
                                     Choose("key Left\n") + Choose("key End\n") + Choose("key Home\n") +
                                     Choose("key Ctrl+D\n") + Choose("key Tab\n"));
    EXPECT_EQ(Lines(run), (std::vector<std::string>{"menu 3", "menu 4", "menu 2", "menu 1", "menu 4", "menu 1",
                                                     "menu 2", "menu 2"}));
}

TEST(ChapterMenu, MouseMovesAndClicks) {
    ScreenRun run = RunDriver({"grid"}, "mouse 0 8\nmouse 16 0\nclick left\n" + Pause + "mouse -16 0\nmouse 0 -8\nmouse 0 -8\nclick right\nclick left\n" + Pause);
    EXPECT_EQ(Lines(run), (std::vector<std::string>{"menu 10", "menu 2"}));
}

// --- Pop-up menus --------------------------------------------------------------------------

TEST(PopupMenu, VerticalMenuIgnoresLeftAndRight) {
    ScreenRun run = RunDriver({"popup"}, Choose("key Left\nkey Right\n") + Choose("key Down\n") + Choose("key Down\nkey Down\n") +
                                       Choose("key Home\n") + Choose("key End\n") + Choose("key Esc\n") +
                                       Choose("key Ctrl+E\n") + "snap popup\n");
    EXPECT_EQ(Lines(run), (std::vector<std::string>{"popup 2", "popup 3", "popup 1", "popup 1", "popup 4", "popup 4",
                                                     "popup 3"}));
    // White on blue, the current item inverse.
    Snapshot s = run.Snap("popup");
    EXPECT_EQ(s.Chars(3, 2, 7), " Alpha ");
    EXPECT_EQ(s.Attr(3, 2), 0x1F);
    EXPECT_EQ(s.Attr(3, 4), 0x71);
}

TEST(PopupMenu, PullDownWithASubmenu) {
    // A horizontal menu of three; the second opens a framed submenu, and the screen under it
    // comes back afterwards.
    ScreenRun run = RunDriver({"submenu"}, Choose("key Right\n") + Choose("key Down\nkey Down\n") + Choose("key Left\n") +
                                               "key Right\nkey Enter\n" + Pause + "snap sub\nkey Enter\n" + Pause + "snap back\n");
    const std::vector<std::string> lines = Lines(run);
    ASSERT_EQ(lines.size(), 3u) << run.output;
    EXPECT_EQ(lines[0], "pulldown 23");
    EXPECT_EQ(lines[1], "pulldown 3");
    EXPECT_EQ(lines[2], "pulldown 21");
    Snapshot sub = run.Snap("sub");
    EXPECT_EQ(sub.Char(11, 3), 218);
    EXPECT_EQ(sub.Char(19, 9), 217);
    EXPECT_EQ(sub.Chars(13, 5, 3), "Cut");
    EXPECT_FALSE(run.Snap("back").Contains("Paste"));
}

TEST(StandardMenus, ResultMenuNumbering) {
    // Without parameters seven items, reported as they stand.
    ScreenRun plain = RunDriver({"result"}, Choose("") + Choose("key Down\n") + Choose("key Down\nkey Down\n") + Choose("key Home\n") +
                                          "snap menu\n");
    EXPECT_EQ(Lines(plain), (std::vector<std::string>{"result 5", "result 6", "result 7", "result 1"}));
    Snapshot s = plain.Snap("menu");
    EXPECT_EQ(s.Char(2, 2), 218);   // the framed window (2,2)-(36,12)
    EXPECT_EQ(s.Char(36, 12), 217);
    EXPECT_EQ(s.Chars(5, 4, 17), " Show result     ");
    EXPECT_EQ(s.Chars(5, 10, 17), " Quit            ");
    EXPECT_EQ(s.Attr(5, 8), 0x71);   // the default, inverse
    EXPECT_EQ(s.Attr(5, 4), 0x1F);
    EXPECT_EQ(s.Attr(2, 2), 0x71);   // frame in the inverse colours
    // With parameters eight items: " Change parameter" is 8, then 6 and 7.
    ScreenRun params = RunDriver({"resultp"}, Choose("key Down\n") + Choose("key Down\nkey Down\n") +
                                            Choose("key Down\nkey Down\nkey Down\n") + "snap menu\n");
    EXPECT_EQ(Lines(params), (std::vector<std::string>{"result 8", "result 6", "result 7"}));
    Snapshot p = params.Snap("menu");
    EXPECT_EQ(p.Chars(5, 9, 17), " Change parameter");
    EXPECT_EQ(p.Char(36, 13), 217);
}

TEST(StandardMenus, EditLoadAndDataMenus) {
    ScreenRun edit = RunDriver({"edit"}, "snap menu\n" + Choose("") + Choose("key End\n"));
    EXPECT_EQ(Lines(edit), (std::vector<std::string>{"result 2", "result 5"}));
    Snapshot e = edit.Snap("menu");
    EXPECT_EQ(e.Char(42, 2), 218);
    EXPECT_EQ(e.Char(78, 10), 217);
    EXPECT_EQ(e.Chars(45, 5, 20), " Change data        ");
    EXPECT_EQ(e.Attr(45, 5), 0x71);
    ScreenRun data = RunDriver({"data"}, "snap menu\n" + Choose("") + Choose("key Home\nkey Down\n"));
    EXPECT_EQ(Lines(data), (std::vector<std::string>{"result 6", "result 2"}));
    EXPECT_EQ(data.Snap("menu").Char(28, 11), 217);
    // The load menu at row 5: window (29,7)-(51,14), default " Input of data  ".
    ScreenRun load = RunDriver({"load"}, "snap menu\n" + Choose("") + Choose("key End\n"));
    EXPECT_EQ(Lines(load), (std::vector<std::string>{"load 3", "load 4"}));
    Snapshot l = load.Snap("menu");
    EXPECT_EQ(l.Char(29, 7), 218);
    EXPECT_EQ(l.Char(51, 14), 217);
    EXPECT_EQ(l.Chars(32, 11, 16), " Input of data  ");
    EXPECT_EQ(l.Attr(32, 11), 0x71);
}

TEST(StandardMenus, ReadDirectoryListsTheFilesAndReturnsToTheMenu) {
    RunOptions options;
    options.files = {{"points.dat", std::string(24, '\0')}, {"curve.fkt", "x;"}};
    ScreenRun run = RunDriver({"load"}, Choose("key Home\n") + "snap list\nkey Space\n" + Pause + "snap again\n" + Choose("key End\n"),
                        options);
    Snapshot list = run.Snap("list");
    EXPECT_TRUE(list.Contains(" Files of the current directory:"));
    EXPECT_TRUE(list.Contains("points.dat"));
    EXPECT_TRUE(list.Contains("curve.fkt"));
    EXPECT_TRUE(list.Contains("PRESS ANY KEY"));
    Snapshot again = run.Snap("again");
    EXPECT_TRUE(again.Contains(" Read directory "));
    EXPECT_EQ(again.Char(29, 7), 218);  // the menu in its place again
    EXPECT_EQ(again.Chars(32, 9, 16), " Read directory ");
    EXPECT_FALSE(again.Contains("points.dat"));
    EXPECT_EQ(Lines(run), (std::vector<std::string>{"load 4"}));
}

TEST(StandardMenus, TooLittleMemoryStopsOnlyOnEsc) {
    RunOptions options;
    options.environment = {{"TESSMAR_LOW_MEMORY", "1"}};
    ScreenRun run = RunDriver({"memory"}, "snap message\nkey Enter\ntype x\nkey Space\nsnap still\nkey Esc\n", options);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(Lines(run).empty()) << run.output;
    Snapshot s = run.Snap("message");
    EXPECT_EQ(s.Char(19, 6), 218);
    EXPECT_EQ(s.Char(60, 18), 217);
    EXPECT_EQ(s.Chars(20, 8, 40), "          !!  F E H L E R  !!           ");
    EXPECT_EQ(s.Chars(20, 10, 40), Utf8ToCp437Text(" Der im Arbeitsspeicher zur Verfügung   "));
    EXPECT_EQ(s.Chars(20, 17, 37), " <ESC> beendet das laufende Programm.");
    EXPECT_TRUE(run.Snap("still").Contains("F E H L E R"));
}

// --- Value readers -------------------------------------------------------------------------

TEST(ValueInput, ConstantExpressions) {
    struct Case {
        std::string keys;
        std::string result;
    };
    const std::vector<Case> cases = {
        {"key Enter\n", "value 0.000000 aborted 0"},
        {"key Esc\n", "value 0.000000 aborted 1"},
        {"type 2*3\nkey Enter\n", "value 6.000000 aborted 0"},
        {"type 2*pi\nkey Enter\n", "value 6.283185 aborted 0"},
        {"type x\nkey Enter\ntype 4\nkey Enter\n", "value 4.000000 aborted 0"},
        {"type 1/0\nkey Enter\nkey Esc\n", "value 0.000000 aborted 1"},
        {"type sqrt-1\nkey Enter\nkey Enter\n", "value 0.000000 aborted 0"},
    };
    std::string script;
    for (const Case& c : cases) script += c.keys + Pause;
    ScreenRun run = RunDriver({"const"}, script + "type x\nkey Enter\n" + Pause + "snap correction\n");
    const std::vector<std::string> lines = Lines(run);
    ASSERT_EQ(lines.size(), cases.size()) << run.output;
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(lines[i], cases[i].result) << cases[i].keys;
    // A wrong value gets " Correction: " and a new "0" to type over.
    Snapshot s = run.Snap("correction");
    auto [x, y] = s.Find(" Correction: 0");
    EXPECT_GT(x, 0);
}

TEST(ValueInput, ParameterExpressionsNeedTheirParameter) {
    // p is 3 in the driver; PUsed is set for "param" only.
    ScreenRun withP = RunDriver({"param"}, "type 2*p\nkey Enter\n" + Pause);
    EXPECT_EQ(Lines(withP), (std::vector<std::string>{"value 6.000000 aborted 0"}));
    ScreenRun withoutP = RunDriver({"const"}, "type 2*p\nkey Enter\n" + Pause + "snap s\n");
    EXPECT_TRUE(Lines(withoutP).empty());
    EXPECT_TRUE(withoutP.Snap("s").Contains(" Correction: "));
}

TEST(ValueInput, IntegersAndRanges) {
    ScreenRun run = RunDriver({"int"}, "type 12\nkey Enter\n" + Pause + "key Enter\n" + Pause + "key Esc\n" + Pause +
                                     "type 1.5\nkey Enter\n" + Pause + "snap wrong\ntype 7\nkey Enter\n" + Pause +
                                     "type 99999\nkey Enter\n" + Pause + "type 3\nkey Enter\n" + Pause);
    EXPECT_EQ(Lines(run), (std::vector<std::string>{"int 12 aborted 0", "int -7 aborted 1", "int -7 aborted 1",
                                                     "int 7 aborted 0", "int 3 aborted 0"}));
    EXPECT_TRUE(run.Snap("wrong").Contains(" Correction: "));
    ScreenRun range = RunDriver({"range"}, "type 11\nkey Enter\n" + Pause + "snap invalid\ntype 10\nkey Enter\n" + Pause +
                                         "type 0\nkey Enter\n" + Pause + "key Esc\n" + Pause);
    EXPECT_EQ(Lines(range), (std::vector<std::string>{"int 10 aborted 0", "int 0 aborted 1"}));
    EXPECT_TRUE(range.Snap("invalid").Contains(" Invalid value! New value: "));
}

TEST(ValueInput, ExpressionTextIsKeptAsText) {
    ScreenRun run = RunDriver({"text"}, "type p+q  \nkey Enter\n" + Pause + "key Enter\n" + Pause + "key Esc\n" + Pause +
                                      "type x\nkey Enter\n" + Pause + "snap wrong\nkey Backspace\ntype 2\nkey Enter\n" + Pause);
    EXPECT_EQ(Lines(run), (std::vector<std::string>{"text [p+q] aborted 0", "text [0] aborted 0", "text [0] aborted 1",
                                                     "text [2] aborted 0"}));
    EXPECT_TRUE(run.Snap("wrong").Contains(" Correction: "));
}

TEST(ValueInput, PressAnyKeyBlinksAtTheBottomRight) {
    ScreenRun run = RunDriver({"wait"}, "snap prompt\ntype a\n" + Pause + "click both\nwait 50\nsnap still\nclick right\n" + Pause);
    Snapshot s = run.Snap("prompt");
    EXPECT_EQ(s.Chars(67, 25, 13), "PRESS ANY KEY");
    EXPECT_EQ(s.Attr(67, 25) & 0x8F, 0x85);  // blinking magenta
    // Both buttons at once are no click: the wait goes on; the right button alone ends it.
    EXPECT_TRUE(run.Snap("still").Contains("PRESS ANY KEY"));
    EXPECT_EQ(Lines(run), (std::vector<std::string>{"wait 97 aborted 0", "wait 65 aborted 0"}));
}

// --- Files and printer ----------------------------------------------------------------------

TEST(FileDialogs, OpenMissingAndExistingFiles) {
    RunOptions options;
    options.files = {{"pts.dat", std::string(40, '\x81')}};
    ScreenRun run = RunDriver({"open"}, "type nofile\nkey Enter\nsnap missing\nkey Space\n" + Pause + "type pts.dat\nkey Enter\n" +
                                      Pause + "key Esc\n" + Pause + "snap esc\n",
                        options);
    EXPECT_EQ(Lines(run), (std::vector<std::string>{"open 2", "open 0 records 3", "open 1"}));
    Snapshot s = run.Snap("missing");
    auto [x, y] = s.Find(" The file nofile is not found!");
    ASSERT_GT(x, 0);
    EXPECT_EQ(s.Attr(x + 1, y) & 0x0F, 4);  // red
    EXPECT_TRUE(s.Contains(" Please correct the file name or/and add the directory!"));
    EXPECT_TRUE(s.Contains("PRESS ANY KEY"));
    EXPECT_FALSE(run.Snap("esc").Contains("not found"));
}

TEST(FileDialogs, FileNameEditing) {
    // Backspace past the first character removes only the name; Enter on an empty name does
    // nothing; the 33rd character is not taken.
    ScreenRun run = RunDriver({"create"}, "type ab\nkey Backspace\nkey Backspace\nkey Backspace\nkey Enter\ntype n1\nkey Enter\n" + Pause +
                                        "type " + std::string(40, 'k') + "\nkey Enter\n" + Pause);
    const std::vector<std::string> lines = Lines(run);
    ASSERT_EQ(lines.size(), 4u) << run.output;
    EXPECT_EQ(lines[0], "create 0 io 0");
    EXPECT_EQ(lines[1], "name [n1]");
    EXPECT_EQ(lines[3], "name [" + std::string(32, 'k') + "]");
}

TEST(FileDialogs, SaveAsWithOverwriteQuestionAndBadFolder) {
    RunOptions options;
    options.files = {{"old.dat", "abc"}};
    ScreenRun run = RunDriver({"create"}, "type old.dat\nkey Enter\nsnap ask\ntype x\nkey F6\ntype n\ntype new.dat\nkey Enter\n" + Pause +
                                        "type old.dat\nkey Enter\ntype Y\n" + Pause + "type nodir/x.dat\nkey Enter\nsnap invalid\n" +
                                        "key Esc\n" + Pause,
                        options);
    EXPECT_EQ(Lines(run), (std::vector<std::string>{"create 0 io 0", "name [new.dat]", "create 0 io 0", "name [old.dat]",
                                                     "create 1 key 3"}));
    EXPECT_TRUE(run.Snap("ask").Contains(" old.dat already exists. Overwrite (y/n)?"));
    Snapshot s = run.Snap("invalid");
    auto [x, y] = s.Find(" Invalid file name!");
    ASSERT_GT(x, 0);
    EXPECT_EQ(s.Attr(x + 1, y) & 0x0F, 4);
    EXPECT_TRUE(s.Contains(" Save as (optionally add the directory)? "));
    // The files hold one record each, 12 bytes; Esc created nothing.
    EXPECT_EQ(run.ReadFile("old.dat").size(), 12u);
    EXPECT_EQ(run.ReadFile("new.dat").size(), 12u);
    EXPECT_FALSE(std::filesystem::exists(run.folder + "/nodir"));
}

TEST(Printer, NotReadyFallsBackToTheScreen) {
    ScreenRun run = RunDriver({"printer"}, "snap message\nkey Space\n" + Pause + "snap report\n");
    EXPECT_EQ(Lines(run), (std::vector<std::string>{"printer 160"}));
    Snapshot s = run.Snap("message");
    EXPECT_TRUE(s.Contains(" The printer is not ready!"));
    EXPECT_TRUE(s.Contains("PRESS ANY KEY"));
    EXPECT_EQ(s.Beeps(), 1);
    EXPECT_TRUE(run.Snap("report").Contains(" Report line"));
}

TEST(Printer, ReadyPrinterGetsTheReport) {
    RunOptions options;
    options.printer = true;
    ScreenRun run = RunDriver({"printer"}, "snap report\n", options);
    EXPECT_EQ(Lines(run), (std::vector<std::string>{"printer 0"}));
    EXPECT_FALSE(run.Snap("report").Contains(" The printer is not ready!"));
    EXPECT_EQ(run.Printer(), "\r Report line\r\n");
}

// --- Graph window ---------------------------------------------------------------------------

TEST(GraphWindow, MovesAndZoomsByQuarters) {
    struct Step {
        const char* keys;
        const char* ranges;
    };
    // x 0..4, y -1..1; each step starts from the window the step before left.
    const std::vector<Step> steps = {
        {"key Left\n", "x 1 5 y -1 1"},     {"key Right\n", "x 0 4 y -1 1"},   {"key Right\n", "x -1 3 y -1 1"},
        {"key Left\n", "x 0 4 y -1 1"},     {"key PgUp\n", "x 1 3 y -0.5 0.5"}, {"key PgDn\n", "x 0.5 3.5 y -0.75 0.75"},
        {"key Up\n", "x 0.5 3.5 y -1.125 0.375"}, {"key Down\n", "x 0.5 3.5 y -0.75 0.75"},
        {"type +\n", "x 0.5 3.5 y -0.375 0.375"}, {"type -\n", "x 0.5 3.5 y -0.5625 0.5625"},
        {"type *\n", "x 0.5 3.5 y -0.28125 0.28125"}, {"type _\n", "x 0.5 3.5 y -0.421875 0.421875"},
        {"type kq\n", "x 0.5 3.5 y -0.421875 0.421875"},
    };
    std::string script;
    for (const Step& s : steps) script += s.keys + Pause;
    ScreenRun run = RunDriver({"graph", "0", "4", "-1", "1"}, script);
    std::vector<std::string> ranges;
    for (const std::string& line : Lines(run))
        if (line.rfind("graph ", 0) == 0) ranges.push_back(line.substr(line.find(" x ") + 1));
    ASSERT_EQ(ranges.size(), steps.size()) << run.output;
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(ranges[i], steps[i].ranges) << steps[i].keys;
    // 'k' is ignored, so the key after it ("q") ends the wait.
    EXPECT_NE(run.output.find("graph key 81 "), std::string::npos);
}

TEST(GraphWindow, LimitsOfZoomAndMove) {
    // A y range of 1E-4 is not magnified; one of 2E10 is not reduced; ends beyond 1E10 stop moves.
    ScreenRun small = RunDriver({"graph", "0", "4", "0", "0.0001"}, "key PgUp\n" + Pause + "type +\n" + Pause);
    const std::vector<std::string> a = Lines(small);
    ASSERT_EQ(a.size(), 4u) << small.output;
    EXPECT_EQ(a[0].substr(a[0].find(" x ")), " x 0 4 y 0 0.0001");
    EXPECT_EQ(a[2].substr(a[2].find(" x ")), " x 0 4 y 0 0.0001");
    ScreenRun large = RunDriver({"graph", "0", "4", "0", "2e10"}, "key PgDn\n" + Pause + "type -\n" + Pause + "key Down\n" + Pause);
    const std::vector<std::string> b = Lines(large);
    ASSERT_EQ(b.size(), 6u) << large.output;
    EXPECT_EQ(b[0].substr(b[0].find(" x ")), " x 0 4 y 0 2e+10");
    EXPECT_EQ(b[2].substr(b[2].find(" x ")), " x 0 4 y 0 2e+10");
    EXPECT_EQ(b[4].substr(b[4].find(" x ")), " x 0 4 y 0 2e+10");
}

TEST(GraphWindow, MagnifyingStopsWhereTheStoredEndsWouldMeet) {
    // y from 1E15 + 1024 to 1E15 + 3072 is two units of the last digit of a 6-byte real there:
    // a quarter in from each end rounds both ends to 1E15 + 2048, a flat window. PgUp and '+'
    // do nothing; PgDn still reduces.
    ScreenRun run = RunDriver({"graphfine", "0", "4", "1000000000001024", "1000000000003072"},
                              "key PgUp\n" + Pause + "type +\n" + Pause + "key PgDn\n" + Pause);
    std::vector<std::string> ranges;
    for (const std::string& line : Lines(run))
        if (line.rfind("graph ", 0) == 0) ranges.push_back(line.substr(line.find(" x ") + 1));
    ASSERT_EQ(ranges.size(), 3u) << run.output;
    EXPECT_EQ(ranges[0], "x 0 4 y 1000000000001024 1000000000003072");
    EXPECT_EQ(ranges[1], "x 0 4 y 1000000000001024 1000000000003072");
    EXPECT_EQ(ranges[2], "x -1 5 y 1000000000000000 1000000000004096");
}

TEST(GraphWindow, RightClickReturnsBlankAndReadoutStoresXAndY) {
    // The read-out puts the pointer at (100, 100); moving it by (200, 150) gives (300, 250), which
    // in x 0..4, y -1..1 is the point (2, 0). A key ends the read-out and is applied.
    ScreenRun run = RunDriver({"graph", "0", "4", "-1", "1"},
                        "click right\n" + Pause + "click left\n" + Pause + "mouse 200 150\nwait 30\nsnap readout\nkey Left\n" + Pause +
                            "type y\n" + Pause + "mouse -100 0\nwait 30\nclick left\n" + Pause + "key Esc\n" + Pause);
    const std::vector<std::string> lines = Lines(run);
    ASSERT_EQ(lines.size(), 6u) << run.output;
    EXPECT_EQ(lines[0], "graph key 32 x 0 4 y -1 1");
    EXPECT_EQ(lines[2], "graph key 19 x 1 5 y -1 1");
    EXPECT_EQ(lines[3], "readout 2 0");
    // 'y' starts the read-out as well; a click there goes back to the key line, Esc returns.
    EXPECT_EQ(lines[4], "graph key 3 x 1 5 y -1 1");
}

TEST(GraphWindow, FrameGridLabelsAndKeyLine) {
    ScreenRun run = RunDriver({"graph", "0", "5", "-1", "1"}, "snap frame\n");
    PngPixels png;
    ASSERT_TRUE(ReadPngPixels(run.PngPath("frame"), png));
    const uint32_t white = 0xFFFFFF, brown = 0xAA5500, blue = 0x0000AA, red = 0xAA0000;
    EXPECT_EQ(png.At(5, 200), white);
    EXPECT_EQ(png.At(60, 60), white);
    EXPECT_EQ(png.At(50, 300), brown);   // grid, outer line
    EXPECT_EQ(png.At(550, 300), brown);
    EXPECT_EQ(png.At(300, 450), brown);
    EXPECT_EQ(png.At(160, 42), blue);    // horizontal scale bar
    EXPECT_EQ(png.At(42, 100), blue);    // vertical scale bar
    // The label of GraphXMax = 5 is one character long and stands at x = 550.
    int minX = 640;
    for (int y = 39; y < 47; ++y)
        for (int x = 500; x < 640; ++x)
            if (png.At(x, y) == blue) minX = std::min(minX, x);
    EXPECT_GE(minX, 550);
    EXPECT_LE(minX, 552);
    // Key line: blue and red text on the bottom rows.
    int keyRed = 0;
    for (int y = 471; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (png.At(x, y) == red) ++keyRed;
    EXPECT_GT(keyRed, 20);
}

TEST(GraphWindow, ParameterTypedOnTheGraph) {
    // p = 3 in the driver; "2pi" becomes 2*pi, "3(" gets its '*', "pq" is not allowed (only p is used).
    ScreenRun run = RunDriver({"graphparam"}, "type 2pi\nkey Enter\n" + Pause + "type 2p\nkey Enter\n" + Pause +
                                            "type 5x\nkey Backspace\nkey Backspace\nkey Enter\n" + Pause + "key Esc\n" + Pause);
    const std::vector<std::string> lines = Lines(run);
    ASSERT_EQ(lines.size(), 4u) << run.output;
    EXPECT_EQ(lines[0].substr(0, 29), "graphparam 6.283185 aborted 0");
    EXPECT_EQ(lines[1].substr(0, 29), "graphparam 6.000000 aborted 0");
    EXPECT_EQ(lines[2].substr(0, 29), "graphparam 5.000000 aborted 0");
    EXPECT_EQ(lines[3].substr(0, 30), "graphparam 99.000000 aborted 1");
}

TEST(MouseDriver, SecondResetFailingStopsWithStatusOne) {
    RunOptions options;
    options.environment = {{"TESSMAR_MOUSE", "once"}};
    ScreenRun run = RunDriver({"mousecheck"}, "snap never\n", options);
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(run.HasSnap("never"));
}

}  // namespace
