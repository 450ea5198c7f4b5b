// kavrin run headless: the menus and entry forms, wrong input, Esc in a run, the printed report,
// the saved data file, shooting on the screen, and the start from the main menu of tessmars.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "deq/deq_program.h"
#include "deq/numeric_entry.h"
#include "deq/runge_kutta.h"
#include "formula/compiler.h"
#include "shell/file_dialogs.h"
#include "shell/value_input.h"
#include "tests/support/screen_test_common.h"

namespace {

// The integrator looks at the keyboard between its steps as a running computation, which never
// takes the script's keys: what follows waits for the screen after the run. (`idle` also ends
// the commands that a `wait` let through to the run, as the Esc that breaks it off.)
const std::string AfterRun = "idle\n";

// The problem-type menu opens on item 2; these reach the numerical kinds.
const std::string InitialValueItem = "key down\nkey enter\n";
const std::string BoundaryValueItem = "key down 2\nkey enter\n";
const std::string SystemItem = "key down 3\nkey enter\n";
// The step-method menu opens on item 3.
const std::string ConstantSteps = "key up 2\nkey enter\n";
const std::string StandardSteps = "key enter\n";
// A menu that follows right after another one discards the first key that comes while it
// looks for typed-ahead keys; a short wait lets that look pass.
const std::string MenuPause = "wait 10\n";
// The numerical menu opens on item 3.
std::string NumericalItem(int item) {
    if (item == 3) return MenuPause + "key enter\n";
    if (item < 3) return MenuPause + "key up " + std::to_string(3 - item) + "\nkey enter\n";
    return MenuPause + "key down " + std::to_string(item - 3) + "\nkey enter\n";
}

// y' = y from 0 to 1 with y(0) = 1 and 10 constant steps, up to the numerical menu.
const std::string GrowthProblem = InitialValueItem +
                                  "type 1\nkey enter\n"   // order
                                  "type y\nkey enter\n"   // Y1=
                                  "type 0\nkey enter\n"   // Xanf
                                  "type 1\nkey enter\n"   // Xend
                                  "type 1\nkey enter\n"   // Yanf
                                  + ConstantSteps + "type 10\nkey enter\n" + AfterRun;

TEST(KavrinScreen, ProblemTypeMenuAndItsLastItemEndsTheProgram) {
    SKIP_WITHOUT_KAVRIN();
    ScreenRun run = RunKavrin("snap types\nkey down 4\nkey enter\n");
    EXPECT_EQ(run.status, 0) << run.output;
    Snapshot s = run.Snap("types");
    ASSERT_TRUE(s.valid);
    EXPECT_EQ(s.Row(2).substr(0, 67), " REFERENCES: 1) The DEQ must be solvable to the highest derivative!");
    EXPECT_TRUE(s.Contains("             2) DEQ-systems of higher (than first) order must be substituted"));
    EXPECT_EQ(s.Chars(13, 10, 6), "Exact:");
    EXPECT_EQ(s.Attr(13, 10) & 0x0F, 2);
    EXPECT_EQ(s.Chars(13, 14, 10), "Numerical:");
    EXPECT_EQ(s.Chars(13, 11, 55), "Linear DEQ of max. 5th order with constant coefficients");
    EXPECT_EQ(s.Chars(13, 12, 55), "Syst. of max.3 lin.DEQs of 1th order with const. coeff.");
    EXPECT_EQ(s.Chars(13, 15, 55), "DEQ of max. 5th order, Initial-value problem           ");
    EXPECT_EQ(s.Chars(13, 16, 55), "DEQ of second order,   Boundary-value problem          ");
    EXPECT_EQ(s.Chars(13, 17, 55), "System of max. 5 DEQs of first order                   ");
    EXPECT_EQ(s.Chars(13, 19, 55), "Main menu                                              ");
    // Item 2 is preselected: shown inverse (blue on white instead of white on blue).
    EXPECT_EQ(s.Attr(13, 12), 0x71);
    EXPECT_EQ(s.Attr(13, 11), 0x1F);
    EXPECT_EQ(s.Char(11, 8), 218);  // the frame of the window (11, 8)-(70, 21)
    EXPECT_EQ(s.Char(70, 21), 217);
}

TEST(KavrinScreen, InitialValueProblemWithConstantSteps) {
    SKIP_WITHOUT_KAVRIN();
    ScreenRun run = RunKavrin(InitialValueItem + "snap order\ntype 1\nkey enter\nsnap rightside\n" +
                           "type y\nkey enter\ntype 0\nkey enter\ntype 1\nkey enter\ntype 1\nkey enter\n"
                           "snap method\n" + ConstantSteps + "snap steps\ntype 10\nkey enter\n" + AfterRun +
                           "snap menu\n" + NumericalItem(4) + "snap report\nkey enter\n" + NumericalItem(1));
    EXPECT_EQ(run.status, 0) << run.output;
    Snapshot order = run.Snap("order");
    EXPECT_TRUE(order.Contains(" The independent variable must be designated by x."));
    EXPECT_TRUE(order.Contains(" may cotain parameters p,q."));
    EXPECT_TRUE(order.Contains(" Order of your DEQ? "));
    EXPECT_TRUE(run.Snap("rightside").Contains(" Y1= "));

    Snapshot method = run.Snap("method");
    EXPECT_EQ(method.Chars(21, 10, 36), "Constant steplength                 ");
    EXPECT_EQ(method.Chars(21, 11, 32), "(You decide the number of steps)");
    EXPECT_EQ(method.Attr(21, 11) & 0x0F, 11);
    EXPECT_EQ(method.Chars(21, 13, 36), "Optimization of steps/individually  ");
    EXPECT_EQ(method.Chars(21, 15, 36), "Optimization of steps/standard      ");
    EXPECT_EQ(method.Chars(21, 16, 36), "(minimally 50 steps, max. precision)");
    EXPECT_TRUE(run.Snap("steps").Contains(" Number of steps (max.5410)? "));

    Snapshot menu = run.Snap("menu");
    EXPECT_EQ(menu.Chars(25, 3, 30), " Quit                         ");
    EXPECT_EQ(menu.Chars(25, 17, 30), " Change initial values        ");
    EXPECT_EQ(menu.Chars(25, 19, 30), " Change parameter             ");
    EXPECT_EQ(menu.Char(23, 21), 192);  // 9 items: the window ends on row 2*9 + 3

    Snapshot report = run.Snap("report");
    EXPECT_TRUE(report.Contains(" Problem:"));
    EXPECT_TRUE(report.Contains(" Y1= y"));
    EXPECT_TRUE(report.Contains(" Xanf= 0   Xend= 1") || report.Contains(" Xanf= 0  Xend= 1"));
    EXPECT_TRUE(report.Contains(" Taylor polynomial of 3th degree:"));
    EXPECT_TRUE(report.Contains(" y= 1+x+1/2*x^2+1/6*x^3"));
    EXPECT_TRUE(report.Contains(" Numerical results:"));
    auto [col, row] = report.Find(" 11:");
    ASSERT_GT(row, 0) << report.Text();
    EXPECT_EQ(report.Row(row).substr(0, 27), " 11:   1.000000    2.718280");
    auto [col1, row1] = report.Find("  1:");
    ASSERT_GT(row1, 0);
    EXPECT_EQ(report.Row(row1).substr(0, 27), "  1:   0.000000    1.000000");
    EXPECT_EQ(report.Attr(2, row1) & 0x0F, 4);
}

TEST(KavrinScreen, WrongFormulasAndValuesAreAskedAgain) {
    SKIP_WITHOUT_KAVRIN();
    ScreenRun run = RunKavrin(InitialValueItem + "type 2\nkey enter\n"
                           "type z\nkey enter\nsnap reserved\n"
                           "key backspace\ntype y+\nkey enter\nsnap syntax\n"
                           "key backspace\nkey enter\n"
                           "type x\nkey enter\nsnap value\n");
    EXPECT_EQ(run.status, 3) << run.output;
    Snapshot reserved = run.Snap("reserved");
    EXPECT_TRUE(reserved.Contains(" Please designate the derivative of Y by Y1!"));
    EXPECT_TRUE(reserved.Contains(" Syntax error: Wrong variable!"));
    EXPECT_TRUE(reserved.Contains(" Y2= "));
    EXPECT_TRUE(run.Snap("syntax").Contains(" Syntax error!"));
    Snapshot value = run.Snap("value");
    EXPECT_TRUE(value.Contains(" Xanf= "));
    EXPECT_TRUE(value.Contains(" Correction: "));
}

TEST(KavrinScreen, EscInTheOrderInputBringsTheProblemTypeMenuBack) {
    SKIP_WITHOUT_KAVRIN();
    ScreenRun run = RunKavrin(InitialValueItem + "key esc\nsnap back\nkey down 4\nkey enter\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Snap("back").Contains(" REFERENCES: "));
}

// Xanf typed as 1 and Xend as 2-1: the texts differ, the values do not; the set-up stops
// silently, no step method is asked, and the report says so.
TEST(KavrinScreen, EqualEndsGiveNoTable) {
    SKIP_WITHOUT_KAVRIN();
    ScreenRun run = RunKavrin(InitialValueItem + "type 1\nkey enter\ntype y\nkey enter\n"
                           "type 1\nkey enter\ntype 2-1\nkey enter\ntype 1\nkey enter\n" + NumericalItem(4) +
                           "snap report\nkey enter\n" + NumericalItem(1));
    EXPECT_EQ(run.status, 0) << run.output;
    Snapshot report = run.Snap("report");
    EXPECT_TRUE(report.Contains(" The calculation was impossible!")) << report.Text();
    EXPECT_TRUE(report.Contains(" Xanf= 1   Xend= 2-1"));
}

TEST(KavrinScreen, EscBreaksTheRunOff) {
    SKIP_WITHOUT_KAVRIN();
    ScreenRun run = RunKavrin(InitialValueItem + "type 1\nkey enter\ntype y\nkey enter\n"
                           "type 0\nkey enter\ntype 1\nkey enter\ntype 1\nkey enter\n" + ConstantSteps +
                           "type 5000\nkey enter\nwait 0\nkey esc\n" + AfterRun + NumericalItem(4) + "snap report\n");
    EXPECT_EQ(run.status, 3) << run.output;
    Snapshot report = run.Snap("report");
    EXPECT_TRUE(report.Contains(" For further values of x the calculation was impossible!")) << report.Text();
    EXPECT_FALSE(report.Contains("5001:"));
}

// y' = y on [0, 40] with the highest precision: the absolute error test needs ever smaller
// steps as y grows, and the run stops when the table of 65000 bytes is full (5411 rows).
TEST(KavrinScreen, ARunStopsWhenTheTableIsFull) {
    SKIP_WITHOUT_KAVRIN();
    RunOptions options;
    options.printer = true;
    ScreenRun run = RunKavrin(InitialValueItem + "type 1\nkey enter\ntype y\nkey enter\n"
                           "type 0\nkey enter\ntype 40\nkey enter\ntype 1\nkey enter\n"
                           "key up\nkey enter\nsnap minimal\ntype 1000\nkey enter\nsnap error\ntype 0\nkey enter\n" +
                           AfterRun + NumericalItem(5) + AfterRun + NumericalItem(1), options);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Snap("minimal").Contains(" Minimal number of steps (30..1000)? "));
    Snapshot error = run.Snap("error");
    EXPECT_TRUE(error.Contains(" Give the maximum for the max.abs.total error, eg. 0.0001,"));
    EXPECT_TRUE(error.Contains(" or 0 for max. precision: "));
    const std::string printed = run.Printer();
    EXPECT_NE(printed.find("\r\n5412: "), std::string::npos);
    EXPECT_EQ(printed.find("\r\n5413: "), std::string::npos);
    EXPECT_NE(printed.find(" For further values of x the calculation was impossible!"), std::string::npos);
}

TEST(KavrinScreen, TheReportGoesToThePrinter) {
    SKIP_WITHOUT_KAVRIN();
    RunOptions options;
    options.printer = true;
    ScreenRun run = RunKavrin(GrowthProblem + NumericalItem(5) + AfterRun + NumericalItem(1), options);
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string printed = run.Printer();
    EXPECT_NE(printed.find(" Problem:\r\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find(" Numerical results:\r\n"), std::string::npos);
    EXPECT_NE(printed.find("         X            Y\r\n"), std::string::npos);
    EXPECT_NE(printed.find(" 11:   1.000000    2.718280\r\n"), std::string::npos) << printed;
}

TEST(KavrinScreen, WithoutAPrinterTheReportComesOnTheScreen) {
    SKIP_WITHOUT_KAVRIN();
    ScreenRun run = RunKavrin(GrowthProblem + NumericalItem(5) + "snap notready\nkey enter\nsnap report\n");
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_TRUE(run.Snap("notready").Contains(" The printer is not ready!"));
    EXPECT_EQ(run.Printer(), "");
}

// The same run in this process: the table that kavrin saved must be this table, byte for byte.
std::string ExpectedGrowthRecords() {
    AllocateSolutionTable(MaxTableSize);
    ProblemKind = KindInitialValue;
    EquationCount = 1;
    PlotExactMode = false;
    InputAborted = false;
    RightSidesOverride = nullptr;
    CompileFormula("PQXY", "Y", EquationCodes[5]);
    StepMethod = 1;
    StepCount = 10;
    XStart = 0;
    XEnd = 1;
    TableValue(0, 0) = 0;
    TableValue(0, 1) = 1;
    IntegrateProblem();
    std::string bytes;
    for (int r = 0; r <= StepCount; ++r) {
        DataRecord record{TableValue(r, 0), TableValue(r, 1)};
        bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
    }
    FreeSolutionTable();
    return bytes;
}

TEST(KavrinScreen, SavedResultsReadBackBitExact) {
    SKIP_WITHOUT_KAVRIN();
    ScreenRun run = RunKavrin(GrowthProblem + NumericalItem(6) + "snap save\ntype growth.dat\nkey enter\n" +
                           NumericalItem(1));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Snap("save").Contains(" Save as (optionally add the directory)? "));
    const std::string file = run.ReadFile("growth.dat");
    ASSERT_EQ(file.size(), 11u * 12u);
    EXPECT_EQ(file, ExpectedGrowthRecords());
    // Record 11: x = 1 and y close to e.
    Real48 x = Real48::FromBytes(reinterpret_cast<const uint8_t*>(file.data()) + 120);
    Real48 y = Real48::FromBytes(reinterpret_cast<const uint8_t*>(file.data()) + 126);
    EXPECT_NEAR(static_cast<long double>(x), 1.0L, 1e-11L);
    EXPECT_NEAR(static_cast<long double>(y), std::exp(1.0L), 3e-6L);
}

TEST(KavrinScreen, AFailedSaveIsReportedAndLeavesNoFile) {
    SKIP_WITHOUT_KAVRIN();
    // A name in a folder that cannot take files: the dialog asks again; Esc then gives up.
    ScreenRun run = RunKavrin(GrowthProblem + NumericalItem(6) + "type nofolder/x.dat\nkey enter\nsnap invalid\n"
                           "key esc\n" + NumericalItem(1));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(run.Snap("invalid").Contains(" Invalid file name!"));
    EXPECT_EQ(run.ReadFile("nofolder/x.dat"), "");
}

// A disk that takes 2 bytes: the file is created, the records cannot be written, and no file
// is left under the name.
TEST(KavrinScreen, AFailedWriteIsReportedAsNotSaved) {
    SKIP_WITHOUT_KAVRIN();
    RunOptions options;
    options.fileSizeLimit = 2;
    ScreenRun run = RunKavrin(GrowthProblem + NumericalItem(6) + "type full.dat\nkey enter\nsnap failed\nkey enter\n" +
                                  NumericalItem(1),
                              options);
    EXPECT_EQ(run.status, 0) << run.output;
    Snapshot failed = run.Snap("failed");
    auto [col, row] = failed.Find(" Write error! The results were not saved.");
    ASSERT_GT(row, 0) << failed.Text();
    EXPECT_EQ(failed.Attr(col + 1, row) & 0x0F, 4);
    EXPECT_TRUE(std::filesystem::is_empty(run.folder));
}

TEST(KavrinScreen, SystemOfThreeSavesTheChosenComponent) {
    SKIP_WITHOUT_KAVRIN();
    ScreenRun run = RunKavrin(SystemItem + "type 3\nkey enter\nsnap designate\n"
                           "type z\nkey enter\ntype -y\nkey enter\ntype y\nkey enter\n"
                           "type 0\nkey enter\ntype 1\nkey enter\n"  // Xanf, Xend
                           "type 0\nkey enter\ntype 1\nkey enter\ntype 0\nkey enter\n"  // Yanf, Zanf, Uanf
                           + ConstantSteps + "type 20\nkey enter\n" + AfterRun + NumericalItem(6) +
                           "snap which\ntype u\ntype sys.dat\nkey enter\n" + NumericalItem(4) + "snap report\n");
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_TRUE(run.Snap("designate").Contains(" Please designate the dependent variables by Y,Z,U!"));
    EXPECT_TRUE(run.Snap("which").Contains(" Which variable to save together with the x-values (y,z or u)? "));
    const std::string file = run.ReadFile("sys.dat");
    ASSERT_EQ(file.size(), 21u * 12u);
    for (int r = 0; r <= 20; ++r) {
        const auto* rec = reinterpret_cast<const uint8_t*>(file.data()) + 12 * r;
        long double x = Real48::FromBytes(rec), u = Real48::FromBytes(rec + 6);
        EXPECT_NEAR(static_cast<double>(u), 1 - std::cos(static_cast<double>(x)), 1e-6) << r;
    }
    Snapshot report = run.Snap("report");
    EXPECT_TRUE(report.Contains(" Y'= z"));
    EXPECT_TRUE(report.Contains(" U'= y"));
    EXPECT_TRUE(report.Contains(" Zanf= 1"));
    auto [col, row] = report.Find("         X           Y           Z           U");
    EXPECT_EQ(col, 1) << report.Text();
}

TEST(KavrinScreen, NumericalMenusOfSecondAndThirdOrder) {
    SKIP_WITHOUT_KAVRIN();
    const std::string second = InitialValueItem + "type 2\nkey enter\ntype -y\nkey enter\n"
                               "type 0\nkey enter\ntype 1\nkey enter\ntype 0\nkey enter\ntype 1\nkey enter\n" +
                               StandardSteps + AfterRun + "snap menu\n";
    ScreenRun run = RunKavrin(second);
    Snapshot menu = run.Snap("menu");
    EXPECT_EQ(menu.Chars(25, 21, 30), " Boundary-value problem       ");
    EXPECT_EQ(menu.Chars(25, 23, 30), " DEQ==>System of DEQs of ord.1");
    EXPECT_EQ(menu.Char(23, 25), 192);  // 11 items: the frame ends on row 25

    ScreenRun third = RunKavrin(InitialValueItem + "type 3\nkey enter\ntype -y1\nkey enter\n"
                             "type 0\nkey enter\ntype 1\nkey enter\ntype 0\nkey enter\ntype 1\nkey enter\n"
                             "type 0\nkey enter\n" + StandardSteps + AfterRun + "snap menu\n" +
                             NumericalItem(10) + "snap converted\n" + NumericalItem(4) + "snap report\n");
    Snapshot menu3 = third.Snap("menu");
    EXPECT_EQ(menu3.Chars(25, 21, 30), " DEQ==>System of DEQs of ord.1");
    EXPECT_EQ(menu3.Char(23, 23), 192);  // 10 items
    // The tenth item turned the equation into a system: all three components are reported.
    Snapshot report = third.Snap("report");
    EXPECT_TRUE(report.Contains(" Y'= Z"));
    EXPECT_TRUE(report.Contains(" U'= -Z"));
    EXPECT_TRUE(report.Contains(" Zanf= 1")) << report.Text();
    auto [col, row] = report.Find("         X           Y           Z           U");
    EXPECT_EQ(col, 1) << report.Text();
}

TEST(KavrinScreen, ShootingSolvesSineAndReportsNoSolutionOverPi) {
    SKIP_WITHOUT_KAVRIN();
    const std::string entry = BoundaryValueItem + "snap form\ntype -y\nkey enter\n"
                              "type 0\nkey enter\n";  // Xanf
    ScreenRun sine = RunKavrin(entry + "type pi/2\nkey enter\ntype 0\nkey enter\ntype 1\nkey enter\n" +
                            ConstantSteps + "type 50\nkey enter\n" + AfterRun + NumericalItem(4) +
                            "snap report\n");
    EXPECT_TRUE(sine.Snap("form").Contains(" Y2=f(X,Y,Y1)= "));
    Snapshot report = sine.Snap("report");
    EXPECT_TRUE(report.Contains(" Y'= Z"));
    EXPECT_TRUE(report.Contains(" Yanf= 0   Yend= 1"));
    // Row 51 of the report is on the third page; the first page starts with the start values.
    EXPECT_TRUE(report.Contains("  1:   0.000000    0.000000"));

    ScreenRun none = RunKavrin(entry + "type pi\nkey enter\ntype 0\nkey enter\ntype 1\nkey enter\n" + ConstantSteps +
                            "type 50\nkey enter\n" + AfterRun + "snap nosolution\nkey enter\n" + NumericalItem(1));
    EXPECT_EQ(none.status, 0) << none.output;
    Snapshot ns = none.Snap("nosolution");
    auto [col, row] = ns.Find(" No solution!");
    ASSERT_GT(row, 0) << ns.Text();
    EXPECT_EQ(ns.Attr(col + 1, row) & 0x0F, 4);
}

// y'' = -y, y(0) = 0, y(3.1415) = 1: y = sin(x) / sin(3.1415), a start slope of about 1.08E4,
// solved with the standard method; over pi the report and the printout show the failure, not
// the table of the last trial.
TEST(KavrinScreen, ShootingNearTheSingularIntervalAndTheReportOfNoSolution) {
    SKIP_WITHOUT_KAVRIN();
    const std::string entry = BoundaryValueItem + "type -y\nkey enter\ntype 0\nkey enter\n";
    ScreenRun near = RunKavrin(entry + "type 3.1415\nkey enter\ntype 0\nkey enter\ntype 1\nkey enter\n" +
                               StandardSteps + AfterRun + "snap after\n" + NumericalItem(4) + "snap report\n");
    EXPECT_FALSE(near.Snap("after").Contains(" No solution!")) << near.Snap("after").Text();
    Snapshot report = near.Snap("report");
    auto [col2, row2] = report.Find("  2:");
    ASSERT_GT(row2, 0) << report.Text();
    // Row 2: x and y = sin(x) / sin(3.1415), each with 6 decimals.
    const std::string line = report.Row(row2);
    const double x = std::stod(line.substr(4, 11)), y = std::stod(line.substr(16, 12));
    EXPECT_GT(x, 0);
    EXPECT_NEAR(y, std::sin(x) / std::sin(3.1415), 1e-4 * y) << line;

    RunOptions printer;
    printer.printer = true;
    ScreenRun none = RunKavrin(entry + "type pi\nkey enter\ntype 0\nkey enter\ntype 1\nkey enter\n" +
                               StandardSteps + AfterRun + "key enter\n" + NumericalItem(4) + "snap report\nkey enter\n" +
                               NumericalItem(5) + NumericalItem(1), printer);
    EXPECT_EQ(none.status, 0) << none.output;
    Snapshot failed = none.Snap("report");
    EXPECT_TRUE(failed.Contains(" Numerical results:")) << failed.Text();
    auto [col, row] = failed.Find(" No solution!");
    ASSERT_GT(row, 0) << failed.Text();
    EXPECT_EQ(failed.Attr(col + 1, row) & 0x0F, 4);
    EXPECT_FALSE(failed.Contains("  1:"));
    const std::string printed = none.Printer();
    EXPECT_NE(printed.find(" Numerical results:"), std::string::npos) << printed;
    EXPECT_NE(printed.find(" No solution!"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("  1:"), std::string::npos) << printed;
}

// The boundary-value problem turned into the initial-value problem of the same equation:
// y'' = -y, y(0) = 0, y'(0) = 1 gives sin x.
TEST(KavrinScreen, BoundaryProblemBecomesAnInitialValueProblem) {
    SKIP_WITHOUT_KAVRIN();
    RunOptions options;
    options.printer = true;
    ScreenRun run = RunKavrin(BoundaryValueItem + "type -y\nkey enter\ntype 0\nkey enter\ntype pi/2\nkey enter\n"
                           "type 0\nkey enter\ntype 1\nkey enter\n" + ConstantSteps + "type 50\nkey enter\n" +
                           AfterRun + MenuPause + "snap menu\n" + NumericalItem(10) +
                           "key enter\nkey enter\nkey enter\n"  // Xanf, Xend, Yanf kept
                           "snap values\ntype 1\nkey enter\n" + ConstantSteps + "type 50\nkey enter\n" + AfterRun +
                           NumericalItem(5) + AfterRun + NumericalItem(1), options);
    EXPECT_EQ(run.status, 0) << run.output;
    Snapshot menu = run.Snap("menu");
    EXPECT_EQ(menu.Chars(25, 17, 30), " Change boundary values       ");
    EXPECT_EQ(menu.Chars(25, 21, 30), " Initial-value problem        ");
    EXPECT_TRUE(run.Snap("values").Contains(" Y1anf= "));
    const std::string printed = run.Printer();
    EXPECT_NE(printed.find(" Y2= -y\r\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find(" 51:   1.570796    1.000000\r\n"), std::string::npos) << printed;
}

TEST(KavrinScreen, ChangeParameterRunsAgainAndEscKeepsTheValue) {
    SKIP_WITHOUT_KAVRIN();
    const std::string problem = InitialValueItem + "type 1\nkey enter\ntype p*y\nkey enter\n"
                                "type 0\nkey enter\ntype 1\nkey enter\ntype 1\nkey enter\n"
                                "type 1\nkey enter\n" +  // p
                                ConstantSteps + "type 10\nkey enter\n" + AfterRun;
    ScreenRun run = RunKavrin(problem + NumericalItem(9) + "snap change\ntype 2\nkey enter\n" + AfterRun +
                           NumericalItem(9) + "key esc\n" + NumericalItem(4) + "snap report\n");
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_TRUE(run.Snap("change").Contains(" Actual:    p= 1"));
    Snapshot report = run.Snap("report");
    EXPECT_TRUE(report.Contains(" p=2")) << report.Text();
    auto [col, row] = report.Find(" 11:");
    ASSERT_GT(row, 0);
    // e^2 = 7.389056; 10 steps of h = 0.1 with p = 2 lose about 1e-4.
    const std::string y = report.Row(row).substr(18, 9);
    EXPECT_NEAR(std::stod(y), std::exp(2.0), 2e-4) << y;
}

// y' = p*y+q with p = 1, q = 2: in the solution plot the new p may use p and q ("pq" is 2); the
// curves are those of the value typed as a number.
TEST(KavrinScreen, NewPInThePlotIsAnExpressionOfPAndQ) {
    SKIP_WITHOUT_KAVRIN();
    auto plot = [](const std::string& p) {
        return RunKavrin(InitialValueItem + "type 1\nkey enter\ntype p*y+q\nkey enter\n"
                         "type 0\nkey enter\ntype 1\nkey enter\ntype 1\nkey enter\n"
                         "type 1\nkey enter\ntype 2\nkey enter\n" +  // p and q
                         ConstantSteps + "type 10\nkey enter\n" + AfterRun + NumericalItem(3) + "wait 20\n"
                         "type p\ntype " + p + "\nkey enter\n" + AfterRun + "snap two\n");
    };
    ScreenRun typed = plot("pq"), number = plot("2");
    std::ifstream a(typed.PngPath("two"), std::ios::binary), b(number.PngPath("two"), std::ios::binary);
    ASSERT_TRUE(a && b) << typed.output;
    const std::string pa((std::istreambuf_iterator<char>(a)), {}), pb((std::istreambuf_iterator<char>(b)), {});
    EXPECT_FALSE(pb.empty());
    EXPECT_TRUE(pa == pb);
}

TEST(KavrinScreen, ExactProblemsShowTheExactMenu) {
    SKIP_WITHOUT_KAVRIN();
    // y' = 0: the order, a0 and f(x) taken as 0 with Enter, then the general solution's key.
    ScreenRun run = RunKavrin("key up\nkey enter\ntype 1\nkey enter\nkey enter\nkey enter\nkey enter\n" + MenuPause +
                           "snap exact\nkey home\nkey enter\n" + MenuPause +
                           "snap back\nkey down 4\nkey enter\n");
    EXPECT_EQ(run.status, 0) << run.output;
    Snapshot exact = run.Snap("exact");
    EXPECT_EQ(exact.Chars(25, 3, 30), std::string(" Menu \x18                       "));
    EXPECT_EQ(exact.Chars(25, 5, 30), " Modify problem               ");
    EXPECT_EQ(exact.Chars(25, 17, 30), " Change parameter             ");
    EXPECT_TRUE(run.Snap("back").Contains(" REFERENCES: "));
}

TEST(KavrinScreen, StartedFromTheMainMenuAndBackThere) {
    SKIP_WITHOUT_KAVRIN();
    SKIP_WITHOUT_PROGRAM();
    // Title screen, main menu on "Functions", Down to "Differential equations".
    ScreenRun run = RunHeadless(Program, "key enter\nkey down\nkey enter\nsnap kavrin\n" + GrowthProblem +
                                                  NumericalItem(1) + "snap mainmenu\n");
    Snapshot k = run.Snap("kavrin");
    EXPECT_TRUE(k.Contains(" REFERENCES: ")) << k.Text();
    Snapshot m = run.Snap("mainmenu");
    EXPECT_TRUE(m.Contains("Differential equations"));
    EXPECT_TRUE(m.Contains("Spline functions"));
    EXPECT_FALSE(m.Contains(" REFERENCES: "));
}

}  // namespace
