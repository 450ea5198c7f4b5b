// Screen tests of tessmars: the title screen, the main menu with its panel, keys and mouse, the
// item after each choice, Info, Quit and the mouse-driver stop.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/shell/png_pixels.h"
#include "tests/support/screen_test_common.h"

namespace {

#ifdef TOOLKIT_DRIVER_BIN
const char* const ToolkitDriver = TOOLKIT_DRIVER_BIN;
#else
const char* const ToolkitDriver = "";
#endif

// Past the title screen, into the first main menu.
const std::string Start = "key Enter\n";
// After a choice the menu is drawn anew and first drops typed-ahead keys: a person's next key
// comes later than that.
const std::string Pause = "wait 20\n";

// The item whose text stands highlighted; 0 when none or several do.
int Highlighted(const Snapshot& s) {
    int found = 0;
    for (int i = 1; i <= 11; ++i) {
        if (s.Attr(4, 1 + 2 * i) == MenuInverse) {
            if (found) return 0;
            found = i;
        }
    }
    return found;
}

// tessmars copied alone into a folder of its own, so that neither kavrin nor the viewer is found
// beside it: Exec then fails, as with a missing program.
struct AloneCopy {
    std::filesystem::path dir;
    std::string program;
    AloneCopy() {
        namespace fs = std::filesystem;
        dir = fs::temp_directory_path() / ("tessmars-alone-" + std::to_string(::getpid()));
        fs::create_directories(dir / "bin");
        program = (dir / "bin" / "tessmars").string();
        fs::copy_file(Program, program, fs::copy_options::overwrite_existing);
    }
    ~AloneCopy() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

std::string Alone() {
    static const AloneCopy copy;
    return copy.program;
}

// The log of Exec calls that the headless layer keeps beside the snapshots.
std::string ExecLog(const ScreenRun& run) {
    std::string path = run.PngPath("exec");
    path = path.substr(0, path.size() - 4) + ".log";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool ShowsMainMenu(const Snapshot& s) { return s.valid && s.Char(2, 2) == 201 && s.Chars(4, 3, 14) == "Linear algebra"; }

TEST(TitleScreen, StrokedTextsOnBrownAtTheirPlaces) {
    ScreenRun run = RunHeadless(Program, "snap title\n");
    ASSERT_TRUE(run.HasSnap("title"));
    EXPECT_TRUE(run.Snap("title").Graphics());
    PngPixels png;
    ASSERT_TRUE(ReadPngPixels(run.PngPath("title"), png));
    ASSERT_EQ(png.width, 640);
    ASSERT_EQ(png.height, 480);
    const uint32_t brown = 0xAA5500, white = 0xFFFFFF;
    EXPECT_EQ(png.At(5, 5), brown);
    EXPECT_EQ(png.At(600, 460), brown);
    // Each text starts near its x and lies in its band of rows; nothing else is drawn.
    struct Band { int y0, y1, x; };
    for (const Band& b : {Band{25, 150, 80}, Band{190, 265, 40}, Band{280, 340, 150}}) {
        int minX = 640, count = 0;
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = 0; x < 640; ++x)
                if (png.At(x, y) == white) {
                    ++count;
                    minX = std::min(minX, x);
                }
        EXPECT_GT(count, 200) << "band from y " << b.y0;
        EXPECT_GE(minX, b.x) << "band from y " << b.y0;
        EXPECT_LE(minX, b.x + 25) << "band from y " << b.y0;
    }
    int stray = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (png.At(x, y) != brown && png.At(x, y) != white && !(y >= 25 && y < 340)) ++stray;
    EXPECT_EQ(stray, 0);
}

TEST(TitleScreen, ALeftOrRightClickOrAKeyLeadsToTheMenu) {
    for (const char* first : {"click left\n", "click right\n", "type q\n"}) {
        ScreenRun run = RunHeadless(Program, std::string(first) + Pause + "snap menu\n");
        Snapshot s = run.Snap("menu");
        EXPECT_TRUE(ShowsMainMenu(s)) << first;
        EXPECT_EQ(Highlighted(s), 5) << first;
    }
    // Both buttons at once are no click.
    ScreenRun both = RunHeadless(Program, "click both\n" + Pause + "snap title\n");
    EXPECT_TRUE(both.Snap("title").Graphics());
}

TEST(MainMenu, EnterOrALeftClickOnTheFirstMenuOpensFunctions) {
    RunOptions options;
    options.arguments = {"main"};
    ScreenRun byKey = RunHeadless(ToolkitDriver, Start + "key Enter\n" + Pause, options);
    EXPECT_EQ(byKey.output, "chapter 5\n");
    ScreenRun byClick = RunHeadless(ToolkitDriver, Start + "click left\n" + Pause, options);
    EXPECT_EQ(byClick.output, "chapter 5\n");
}

TEST(MainMenu, LayoutColoursAndFirstHighlight) {
    ScreenRun run = RunHeadless(Program, Start + "snap menu\n");
    Snapshot s = run.Snap("menu");
    ASSERT_TRUE(ShowsMainMenu(s));
    EXPECT_EQ(s.Attr(1, 1) & 0xF0, 0x10);  // the screen around is blue
    EXPECT_EQ(s.Attr(80, 25) & 0xF0, 0x10);
    // Double frame with its corners on (2,2)-(29,24), black on brown.
    EXPECT_EQ(s.Char(2, 2), 201);
    EXPECT_EQ(s.Char(29, 2), 187);
    EXPECT_EQ(s.Char(2, 24), 200);
    EXPECT_EQ(s.Char(29, 24), 188);
    EXPECT_EQ(s.Char(15, 2), 205);
    EXPECT_EQ(s.Char(2, 12), 186);
    EXPECT_EQ(s.Char(29, 12), 186);
    EXPECT_EQ(s.Attr(2, 2), MenuNormal);
    EXPECT_EQ(s.Attr(29, 24), MenuNormal);
    const char* items[] = {"Linear algebra", "Linear programming", "Transport-Optimization",
                           "Rational functions", "Functions", "Differential equations",
                           "Spline functions", "Many variables", "Number puzzles", "Info", "Quit"};
    for (int i = 1; i <= 11; ++i) {
        const std::string text = items[i - 1];
        EXPECT_EQ(s.Chars(4, 1 + 2 * i, static_cast<int>(text.size())), text);
        EXPECT_EQ(s.Attr(4, 1 + 2 * i), i == 5 ? MenuInverse : MenuNormal) << text;
    }
    EXPECT_EQ(Highlighted(s), 5);
    ASSERT_TRUE(s.info.count("cursor-shape"));
    EXPECT_EQ(s.info.at("cursor-shape"), "32 0");  // hidden while the menu runs
}

// The panel (38,9)-(78,24) for every item: its first and last lines, where they stand and their colours.
TEST(MainMenu, PanelOfEveryItem) {
    struct Panel {
        int item;
        std::string first;  // a line of the panel
        uint8_t firstAttr;
        std::string last;   // the line written last
        uint8_t lastAttr;
    };
    const std::vector<Panel> panels = {
        {1, " LINEAR ALGEBRA", 0x74, " * Max. capacity: 10x10-matrix", 0x75},
        {2, " LINEAR PROGRAMMING", 0x74, "   10 variables, 15 constraints LC", 0x75},
        {3, " OPTIMIZATION OF TRANSPORTS", 0x74, "   15 origins, 15 destinations", 0x75},
        {4, " RATIONAL FUNCTIONS", 0x74, " * Highest degree of the polynomials: 14", 0x75},
        {5, " FUNCTIONS", 0x74, " * Max.length of the function: 254 char.", 0x75},
        {6, " DIFFERENTIAL EQUATIONS (DEQ)", 0x74, " * Graphical representation", 0x75},
        {7, " SPLINE FUNCTIONS", 0x74, " * Max. capacity: 100 points", 0x75},
        {8, " 1. Nonlinear regression", 0x74, " 3. Nonlinear equation(s)", 0x74},
        {9, " NUMBER PUZZLES", 0x74, " as you can find in newspapers.", 0x75},
    };
    std::string script = Start + "key Home\n";
    for (int i = 1; i <= 11; ++i) script += "snap p" + std::to_string(i) + "\nkey Down\n";
    ScreenRun run = RunHeadless(Program, script);
    for (const Panel& p : panels) {
        SCOPED_TRACE(p.item);
        Snapshot s = run.Snap("p" + std::to_string(p.item));
        ASSERT_TRUE(ShowsMainMenu(s));
        EXPECT_EQ(Highlighted(s), p.item);
        for (const auto& [text, attr] : {std::pair{p.first, p.firstAttr}, std::pair{p.last, p.lastAttr}}) {
            auto [x, y] = s.Find(text);
            EXPECT_EQ(x, 38) << text;
            EXPECT_GE(y, 9) << text;
            EXPECT_LE(y, 24) << text;
            EXPECT_EQ(s.Attr(x + 1, y), attr) << text;
        }
        EXPECT_EQ(s.Attr(78, 24) & 0xF0, 0x70);  // light grey panel
        EXPECT_TRUE(s.Contains(" CONTENTS:"));
        EXPECT_EQ(s.Attr(s.Find(" CONTENTS:").first + 1, s.Find(" CONTENTS:").second), 0x76);
    }
    // The panel of item 1 after its scroll: the last line on the last row, the heading above.
    Snapshot s1 = run.Snap("p1");
    EXPECT_EQ(s1.Find(" * Max. capacity: 10x10-matrix").second, 24);
    // Info: red " ENTER" and blue " ==> Documentation" on the panel's second row.
    Snapshot s10 = run.Snap("p10");
    EXPECT_EQ(s10.Chars(38, 10, 24), " ENTER ==> Documentation");
    EXPECT_EQ(s10.Attr(39, 10), 0x74);
    EXPECT_EQ(s10.Attr(45, 10), 0x71);
    // Quit: only "So long!" at column 17, row 8 of the panel.
    Snapshot s11 = run.Snap("p11");
    EXPECT_EQ(s11.Find("So long!"), std::make_pair(54, 16));
    EXPECT_EQ(s11.Attr(54, 16), 0x71);
    EXPECT_FALSE(s11.Contains("CONTENTS"));
}

TEST(MainMenu, KeysMoveTheHighlight) {
    struct Move {
        const char* keys;
        int expected;
    };
    // Each step starts where the one before ended (5 at first).
    const std::vector<Move> moves = {
        {"key Down", 6},     {"key Up\nkey Up", 4}, {"key Home", 1},       {"key Up", 11},
        {"key Down", 1},     {"key End", 11},       {"key PgUp", 1},       {"key PgDn", 11},
        {"key Ctrl+A", 1},   {"key Ctrl+F", 11},    {"key Ctrl+X", 1},     {"key Ctrl+E", 11},
        {"key Left", 11},    {"key Right", 11},     {"key Tab", 11},       {"key Esc", 11},
        {"type x", 11},      {"key Ctrl+D", 11},    {"key Ctrl+S", 11},    {"key F1", 11},
    };
    std::string script = Start;
    for (size_t i = 0; i < moves.size(); ++i) script += std::string(moves[i].keys) + "\nsnap m" + std::to_string(i) + "\n";
    ScreenRun run = RunHeadless(Program, script);
    EXPECT_EQ(run.status, 3);
    for (size_t i = 0; i < moves.size(); ++i) {
        Snapshot s = run.Snap("m" + std::to_string(i));
        ASSERT_TRUE(ShowsMainMenu(s)) << moves[i].keys;
        EXPECT_EQ(Highlighted(s), moves[i].expected) << "step " << i << ": " << moves[i].keys;
    }
    // Esc and a letter redraw the panel of the item where the highlight stays.
    EXPECT_EQ(run.Snap("m15").Find("So long!"), std::make_pair(54, 16));
    EXPECT_EQ(run.Snap("m16").Find("So long!"), std::make_pair(54, 16));
}

TEST(MainMenu, MouseMovesAndClicks) {
    // Cells are 8 x 8 pixels; the pointer is recentred on (320, 96) at every poll.
    ScreenRun run = RunHeadless(Program, Start +
                                             "mouse 0 8\nsnap down\n"
                                             "mouse 0 -8\nmouse 0 -8\nsnap up\n"
                                             "mouse 16 0\nsnap right\n"
                                             "mouse -8 8\nsnap diagonal\n"
                                             "click right\nsnap rightclick\n"
                                             "key End\nclick left\n");
    EXPECT_EQ(Highlighted(run.Snap("down")), 6);
    EXPECT_EQ(Highlighted(run.Snap("up")), 4);
    EXPECT_EQ(Highlighted(run.Snap("right")), 4);
    EXPECT_EQ(Highlighted(run.Snap("diagonal")), 5);  // vertical wins a tie
    EXPECT_EQ(Highlighted(run.Snap("rightclick")), 5);
    // A left click chooses the highlighted item, here "Quit".
    EXPECT_EQ(run.status, 0);
}

TEST(MainMenu, DefaultAfterEachChoice) {
    // The main program of the toolkit driver has stand-in chapters 1, 5 and 9 that report and
    // return; the others are missing and return at once. After c the menu opens on c + 1, at
    // most Info. kavrin is not found beside the driver, so item 6 comes back at once as well.
    RunOptions options;
    options.arguments = {"main"};
    ScreenRun run = RunHeadless(ToolkitDriver, Start +
                                                   "key Enter\n" + Pause + "snap after5\n"
                                                   "key Home\nkey Enter\n" + Pause + "snap after1\n"
                                                   "key Down\nkey Enter\n" + Pause + "snap after3\n"
                                                   "key End\nkey Up\nkey Up\nkey Enter\n" + Pause + "snap after9\n"
                                                   "key Up\nkey Up\nkey Up\nkey Enter\n" + Pause + "snap after7\n"
                                                   "key Up\nkey Up\nkey Enter\n" + Pause + "snap after6\n"
                                                   "key End\nkey Enter\n",
                                options);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "chapter 5\nchapter 1\nchapter 9\n");
    EXPECT_EQ(Highlighted(run.Snap("after5")), 6);
    EXPECT_EQ(Highlighted(run.Snap("after1")), 2);
    EXPECT_EQ(Highlighted(run.Snap("after3")), 4);
    EXPECT_EQ(Highlighted(run.Snap("after9")), 10);
    EXPECT_EQ(Highlighted(run.Snap("after7")), 8);
    EXPECT_EQ(Highlighted(run.Snap("after6")), 7);
    // "Differential equations" writes " Loading .. " and starts kavrin through the command
    // interpreter's command line.
    const std::string log = ExecLog(run);
    EXPECT_NE(log.find("C:\\COMMAND.COM | /C KAVRIN.exe"), std::string::npos) << log;
}

TEST(MainMenu, KavrinFromTheRealProgram) {
    // Alone, kavrin is not found: the menu comes back on the next item.
    ScreenRun run = RunHeadless(Alone(), Start + "key Down\nkey Enter\n" + Pause + "snap back\n");
    EXPECT_EQ(Highlighted(run.Snap("back")), 7);
    EXPECT_NE(ExecLog(run).find("C:\\COMMAND.COM | /C KAVRIN.exe -> (none)"), std::string::npos) << ExecLog(run);
}

TEST(MainMenu, InfoWaitsForOneKeyAlsoWithoutTheViewer) {
    ScreenRun run = RunHeadless(Alone(), Start +
                                             "key End\nkey Up\nkey Enter\nsnap waiting\n"
                                             "key Space\n" + Pause + "snap back\n"
                                             "key Enter\nsnap waiting2\ntype x\n" + Pause + "snap back2\n");
    Snapshot waiting = run.Snap("waiting");
    ASSERT_TRUE(waiting.valid);
    EXPECT_FALSE(ShowsMainMenu(waiting));
    EXPECT_EQ(waiting.Attr(1, 1), 0x71);  // cleared blue on light grey
    EXPECT_EQ(waiting.Attr(80, 25), 0x71);
    Snapshot back = run.Snap("back");
    ASSERT_TRUE(ShowsMainMenu(back));
    EXPECT_EQ(Highlighted(back), 10);  // after Info the menu opens on Info again
    EXPECT_FALSE(ShowsMainMenu(run.Snap("waiting2")));
    EXPECT_EQ(Highlighted(run.Snap("back2")), 10);
    EXPECT_NE(ExecLog(run).find("contents.com |  -> "), std::string::npos) << ExecLog(run);
}

TEST(MainMenu, QuitEndsWithStatusZero) {
    ScreenRun run = RunHeadless(Program, Start + "key End\nkey Enter\n");
    EXPECT_EQ(run.status, 0);
    ScreenRun byCtrl = RunHeadless(Program, Start + "key Ctrl+F\nkey Enter\n");
    EXPECT_EQ(byCtrl.status, 0);
}

TEST(MainMenu, MouseDriverThatFailsItsSecondResetStopsTheProgram) {
    RunOptions options;
    // Three resets at start: the toolkit's, the presence test and the check of the driver.
    options.environment = {{"TESSMAR_MOUSE", "twice"}};
    ScreenRun run = RunHeadless(Program, "snap never\n", options);
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(run.HasSnap("never"));
    // Without a mouse there is nothing to fail: the title screen comes.
    options.environment = {{"TESSMAR_MOUSE", "none"}};
    ScreenRun noMouse = RunHeadless(Program, "snap title\n", options);
    EXPECT_EQ(noMouse.status, 3);
    EXPECT_TRUE(noMouse.HasSnap("title"));
}

}  // namespace
