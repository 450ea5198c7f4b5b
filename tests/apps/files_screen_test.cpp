// Files in both programs: every save on a failing disk keeps the old file and says so in red, no
// name dialog hangs on a named pipe, and a file that is refused leaves the data held as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/numbers.h"
#include "tests/support/screen_test_common.h"

namespace {

// Data-point records of two 6-byte reals.
std::string Records(const std::vector<std::pair<long double, long double>>& points) {
    std::string bytes;
    for (const auto& [x, y] : points) {
        const Real48 rx(x), ry(y);
        bytes.append(reinterpret_cast<const char*>(rx.bytes.data()), 6);
        bytes.append(reinterpret_cast<const char*>(ry.bytes.data()), 6);
    }
    return bytes;
}

const std::vector<std::pair<long double, long double>> SevenPoints = {
    {0.0, 1.2}, {0.5, 1.9}, {1.0, 3.1}, {1.5, 4.2}, {2.0, 6.3}, {3.0, 10.8}, {4.0, 17.5}};

// The ways into the chapters and their dialogs.
const std::string Functions = MainMenuItem(5);
const std::string FunctionX2 = Functions + "key Enter\ntype x^2-2\nkey Enter\n" + Settle;
// Item n of the Functions menu from wherever the highlight stands.
std::string FunctionsItem(int n) {
    const int down = n <= 10 ? n - 1 : n - 11;
    return std::string(n <= 10 ? "key Left\nkey Home\n" : "key Right\nkey Home\n") +
           (down > 0 ? "key Down " + std::to_string(down) + "\n" : "") + "key Enter\n";
}
const std::string Rational = MainMenuItem(4);
const std::string RationalX2 = Rational + "key Enter\ntype x^2-1\nkey Enter\ntype x^2+1\nkey Enter\n" + Settle;
const std::string ManyVariables = MainMenuItem(8);
const std::string SeveralVariables = ManyVariables + "key Home\nkey Down 2\nkey Enter\n" + Settle;
const std::string SpaceCurves = ManyVariables + "key Down 2\nkey Enter\n" + Settle;
const std::string Helix = SpaceCurves + "key Enter\ntype cost\nkey Enter\ntype sint\nkey Enter\ntype t\nkey Enter\n" + Settle;
// Regression: " Load data      " in the load-data menu (its name prompt follows).
const std::string RegressionLoad = ManyVariables + "key Home\nkey Enter\n" + Settle + "key Up\nkey Enter\n" + Settle;
// The seven points of pts.dat loaded; the data menu is open.
const std::string RegressionData = RegressionLoad + "type pts.dat\nkey Enter\n" + Settle + "key Enter\n" + Settle;
const std::string Spline = MainMenuItem(7);
const std::string SplineFourPoints = Spline + "key Enter\ntype 0\nkey Enter\ntype 0\nkey Enter\ntype 1\nkey Enter\n"
                                              "type 1\nkey Enter\ntype 2\nkey Enter\ntype 0\nkey Enter\ntype 3\n"
                                              "key Enter\ntype 1\nkey Enter\nkey Esc\n";
// kavrin: y' = y from 0 to 1, y(0) = 1, 10 constant steps, up to the numerical menu.
const std::string KavrinGrowth = "key down\nkey enter\ntype 1\nkey enter\ntype y\nkey enter\ntype 0\nkey enter\n"
                                 "type 1\nkey enter\ntype 1\nkey enter\nkey up 2\nkey enter\ntype 10\nkey enter\n"
                                 "idle\n";
const std::string PressAnyKey = "key Space\n" + Settle;

std::vector<std::string> FolderEntries(const ScreenRun& run) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(run.folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The message on the screen, in red on the light grey of the dialogs.
void ExpectRedMessage(const Snapshot& s, const std::string& message) {
    auto [col, row] = s.Find(message);
    ASSERT_NE(row, 0) << "missing \"" << message << "\" in\n" << s.Text();
    EXPECT_EQ(s.Attr(col + 1, row), RedOnGrey) << message;
}

// ---------------------------------------------------------------- saves on a failing disk

struct SaveCase {
    const char* name;
    bool kavrin;
    std::string toDialog;  // the keys up to the save dialog's name entry
    const char* message;   // the red message of a failed save
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

const char* const NotWritten = " The file old.dat could not be written!";

std::vector<SaveCase> SaveCases() {
    return {
        {"FunctionFile", false, FunctionX2 + FunctionsItem(13), NotWritten},
        {"ValueTable", false,
         FunctionX2 + FunctionsItem(2) + "type 3\nkey Enter\ntype y\nkey Esc\ntype y\n" + Settle,
         NotWritten},
        {"RationalProblem", false, RationalX2 + "key Right 9\nkey Enter\n", NotWritten},
        {"KavrinResults", true, KavrinGrowth + "key down 3\nkey enter\n", " Write error! The results were not saved."},
        {"ManyVariablesFunction", false,
         SeveralVariables + "key Enter\n" + Settle + "type 3\nkey Enter\ntype x*y*u\nkey Enter\n" + Settle +
             "key Down 2\nkey Enter\n" + Settle,
         NotWritten},
        {"SpaceCurve", false, Helix + "key Down 2\nkey Enter\n" + Settle, NotWritten},
        {"RegressionData", false, RegressionData + "key Home\nkey Down\nkey Enter\n" + Settle, NotWritten},
        {"SplinePoints", false, SplineFourPoints + "key Up 4\nkey Enter\n", NotWritten},
    };
}

class FailingDisk : public ::testing::TestWithParam<SaveCase> {};

// The disk takes 2 bytes of any file: every save fails part way. The answer y to "Overwrite"
// must not have cost the old file, no new file may be left beside it, and the user is told.
TEST_P(FailingDisk, TheOldFileSurvivesAndTheFailureIsShownInRed) {
    const SaveCase& c = GetParam();
    if (c.kavrin) SKIP_WITHOUT_KAVRIN();
    else SKIP_WITHOUT_PROGRAM();
    const std::string old = "old file that must survive";
    RunOptions options;
    options.fileSizeLimit = 2;
    options.files = {{"old.dat", old}, {"pts.dat", Records(SevenPoints)}};
    const std::string script = c.toDialog + "type old.dat\nkey Enter\nsnap exists\ntype y\nsnap failed\n";
    ScreenRun run = RunHeadless(c.kavrin ? KavrinProgram : Program, script, options);
    EXPECT_EQ(run.status, 3) << run.output;
    Snapshot exists = run.Snap("exists");
    ASSERT_TRUE(exists.valid) << run.output;
    ExpectContains(exists, " old.dat already exists. Overwrite (y/n)?");
    ExpectRedMessage(run.Snap("failed"), c.message);
    EXPECT_EQ(run.ReadFile("old.dat"), old);
    EXPECT_EQ(FolderEntries(run), (std::vector<std::string>{"old.dat", "pts.dat"}));
}

INSTANTIATE_TEST_SUITE_P(EverySave, FailingDisk, ::testing::ValuesIn(SaveCases()),
                         [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- named pipes in the dialogs

struct OpenCase {
    const char* name;
    std::string toDialog;  // the keys up to the open dialog's " File name?"
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

std::vector<OpenCase> OpenCases() {
    return {
        {"FunctionFile", Functions + FunctionsItem(12)},
        {"RationalProblem", Rational + "key Right\nkey Enter\n"},
        {"ManyVariablesFunction", SeveralVariables + "key Home\nkey Down 5\nkey Enter\n" + Settle},
        {"SpaceCurve", SpaceCurves + "key Down 1\nkey Enter\n"},
        {"RegressionData", RegressionLoad},
        {"SplinePoints", Spline + "key Up\nkey Enter\n"},
    };
}

class NamedPipe : public ::testing::TestWithParam<OpenCase> {};

// A pipe would block the open or the first read for ever: it is a file that cannot be read.
TEST_P(NamedPipe, IsAFileThatCannotBeRead) {
    SKIP_WITHOUT_PROGRAM();
    const OpenCase& c = GetParam();
    RunOptions options;
    options.pipes = {"pipe"};
    options.timeoutSeconds = 20;
    ScreenRun run = RunHeadless(Program, c.toDialog + "type pipe\nkey Enter\nsnap refused\n", options);
    EXPECT_EQ(run.status, 3) << run.output;
    ExpectRedMessage(run.Snap("refused"), " The file pipe is not found!");
}

INSTANTIATE_TEST_SUITE_P(EveryOpenDialog, NamedPipe, ::testing::ValuesIn(OpenCases()),
                         [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

// Saving onto a pipe or a device is refused like a name that cannot be created; the pipe stays.
TEST(NamedPipe, ASaveOntoItOrADeviceAsksForAnotherName) {
    SKIP_WITHOUT_PROGRAM();
    RunOptions options;
    options.pipes = {"pipe"};
    options.timeoutSeconds = 20;
    const std::string save = FunctionsItem(13);
    ScreenRun run = RunHeadless(Program,
                                FunctionX2 + save + "type pipe\nkey Enter\nsnap pipe\nkey Esc\n" + Settle + save +
                                    "type /dev/null\nkey Enter\nsnap device\nkey Esc\n" + Settle + "snap menu\n",
                                options);
    EXPECT_EQ(run.status, 3) << run.output;
    for (const char* snap : {"pipe", "device"}) {
        Snapshot s = run.Snap(snap);
        ASSERT_TRUE(s.valid) << run.output;
        EXPECT_FALSE(s.Contains("already exists")) << s.Text();
        ExpectRedMessage(s, " Invalid file name!");
    }
    ExpectContains(run.Snap("menu"), "Methods:");
    EXPECT_TRUE(std::filesystem::is_fifo(run.folder + "/pipe"));
}

// ---------------------------------------------------------------- refused files keep the data

// Regression: a short file and a file of one point are refused after their records were read;
// the seven points held before are still the points.
TEST(RefusedFiles, RegressionKeepsThePointsHeld) {
    SKIP_WITHOUT_PROGRAM();
    RunOptions options;
    options.files = {{"pts.dat", Records(SevenPoints)},
                     {"short.dat", Records({{9, 99}, {8, 88}}) + "xx"},
                     {"one.dat", Records({{7, 77}})}};
    const std::string newData = "key Home\nkey Down 4\nkey Enter\n" + Settle + "key Up\nkey Enter\n" + Settle;
    ScreenRun run = RunHeadless(Program,
                                RegressionData + newData + "type short.dat\nkey Enter\n" + Settle + "snap short\n" +
                                    "key Up\nkey Enter\n" + Settle + "type one.dat\nkey Enter\n" + Settle +
                                    "snap one\nkey Down\nkey Enter\n" + Settle + "key Home\nkey Enter\n" + Settle +
                                    "snap table\n",
                                options);
    ExpectRedMessage(run.Snap("short"), " Wrong format of data!");
    ExpectContains(run.Snap("one"), " Only 1 point!");
    Snapshot table = run.Snap("table");
    ASSERT_TRUE(table.valid) << run.output;
    ExpectText(table, 1, 2, "  1:  0.00000000        1.20000000");
    ExpectText(table, 1, 3, "  2:  0.50000000        1.90000000");
    ExpectText(table, 1, 8, "  7:  4.00000000        17.50000000");
    EXPECT_FALSE(table.Contains("  8:"));
}

// Space curves: a load that finds no file, a file with control characters and one far too long
// all leave the helix held, so "Derivatives" still lists it.
TEST(RefusedFiles, SpaceCurveKeepsTheCurveHeld) {
    SKIP_WITHOUT_PROGRAM();
    RunOptions options;
    options.files = {{"bad", "cos(t);\r\x07;t;"}, {"huge", std::string(1000000, 't')}};
    const std::string load = "key Down 1\nkey Enter\n";
    ScreenRun run = RunHeadless(Program,
                                Helix + load + "type missing\nkey Enter\nsnap missing\n" + PressAnyKey + load +
                                    "type bad\nkey Enter\nsnap bad\n" + PressAnyKey + load +
                                    "type huge\nkey Enter\nsnap huge\n" + PressAnyKey + "key Up 3\nkey Enter\n" +
                                    Settle + "snap derivatives\n",
                                options);
    ExpectRedMessage(run.Snap("missing"), " The file missing is not found!");
    ExpectRedMessage(run.Snap("bad"), " Wrong file format!");
    ExpectRedMessage(run.Snap("huge"), " Wrong file format!");
    Snapshot d = run.Snap("derivatives");
    ASSERT_TRUE(d.valid) << run.output;
    ExpectText(d, 1, 3, " x= cos(t)");
    ExpectText(d, 1, 4, " x'= -sin(t)");
    ExpectText(d, 1, 14, " z'= 1");
}

// Functions and Rational: a text with characters the editor would not admit (a bell, a carriage
// return) is refused before it reaches the editor, and the function held stays.
TEST(RefusedFiles, ControlCharactersInAFunctionText) {
    SKIP_WITHOUT_PROGRAM();
    RunOptions options;
    options.files = {{"bad.fun", ";x\a+1\r;"}};
    ScreenRun functions = RunHeadless(Program, FunctionX2 + FunctionsItem(12) + "type bad.fun\nkey Enter\n"
                                                            "snap refused\n" + PressAnyKey + "snap menu\n",
                                      options);
    Snapshot refused = functions.Snap("refused");
    ExpectRedMessage(refused, " Wrong file format!");
    EXPECT_EQ(refused.Beeps(), 0);
    Snapshot menu = functions.Snap("menu");
    ASSERT_TRUE(menu.valid) << functions.output;
    ExpectContains(menu, " y= x^2-2");

    // "load", then "modify": the editor offers the numerator held before.
    ScreenRun rational = RunHeadless(Program, RationalX2 + "key Right 8\nkey Enter\ntype bad.fun\nkey Enter\n"
                                                           "snap refused\n" + PressAnyKey + "key Left 2\nkey Enter\n" +
                                                           Settle + "snap modify\n",
                                     options);
    refused = rational.Snap("refused");
    ExpectRedMessage(refused, " Wrong format of file!");
    EXPECT_EQ(refused.Beeps(), 0);
    Snapshot modify = rational.Snap("modify");
    ASSERT_TRUE(modify.valid) << rational.output;
    ExpectContains(modify, " x^2-1");
}

// Many variables: a function file is at most the digit, ';' and 255 characters; reading stops at
// the byte beyond, so a file of a megabyte is refused at once and one of 257 bytes loads.
TEST(RefusedFiles, ManyVariablesFunctionFileLongerThanAnyItWrites) {
    SKIP_WITHOUT_PROGRAM();
    std::string longest = "1;x";
    while (longest.size() < 257) longest += "+x";
    ASSERT_EQ(longest.size(), 257u);
    RunOptions options;
    options.files = {{"huge.fun", "1;" + std::string(1000000, 'x')}, {"longest.fun", longest}};
    const std::string load = "key Home\nkey Down 5\nkey Enter\n" + Settle;
    ScreenRun run = RunHeadless(Program,
                                SeveralVariables + load + "type huge.fun\nkey Enter\nsnap huge\n" + PressAnyKey + load +
                                    "type longest.fun\nkey Enter\n" + Settle + "snap longest\n",
                                options);
    ExpectRedMessage(run.Snap("huge"), " Wrong file format!");
    Snapshot l = run.Snap("longest");
    ASSERT_TRUE(l.valid) << run.output;
    EXPECT_FALSE(l.Contains("Wrong file format")) << l.Text();
    ExpectContains(l, " F= x+x+x+x");
}

// Rational: a numerator alone that holds '/' is saved so that it loads back whole and still
// without a denominator: the results page of the loaded function is the one computed before.
TEST(RationalFiles, NumeratorWithASlashLoadsBackAsTheSameFunction) {
    SKIP_WITHOUT_PROGRAM();
    ScreenRun run = RunHeadless(Program, Rational + "key Enter\ntype x/2+1\nkey Enter\nkey Enter\n" + Settle +
                                             "snap first\nkey Right 9\nkey Enter\ntype half.rf\nkey Enter\n" + Settle +
                                             "key Left\nkey Enter\ntype half.rf\nkey Enter\n" + Settle +
                                             "key Enter\nkey Enter\n" + Settle + "snap again\n");
    EXPECT_EQ(run.ReadFile("half.rf"), "x;(x/2+1);");
    Snapshot first = run.Snap("first"), again = run.Snap("again");
    ASSERT_TRUE(first.valid && again.valid) << run.output;
    ExpectText(first, 1, 2, " x/2+1=");
    ExpectText(again, 1, 2, " (x/2+1)=");
    ExpectContains(again, " 1:  -2");
    for (int row = 3; row <= 25; ++row) EXPECT_EQ(again.Row(row), first.Row(row)) << "row " << row;
}

}  // namespace
