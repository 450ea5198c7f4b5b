// The values display and the results report of the chapter "Many variables", written to the
// console's memory and to a report file, for the cases the screen runs do not reach easily.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "chapters/manyvars/manyvars_chapter.h"
#include "chapters/manyvars/manyvars_state.h"
#include "chapters/manyvars/minimiser.h"
#include "formula/compiler.h"
#include "platform/console.h"
#include "platform/files.h"
#include "shell/file_dialogs.h"

namespace {

// Takes every second byte from byte 0, so the attribute bytes between the characters do not break
// up the text. No line breaks are added: the screen becomes one long string for find().
std::string ScreenText() {
    std::string text;
    const VideoBuffer& v = VideoMemory();
    for (size_t i = 0; i < v.size(); i += 2) text += static_cast<char>(v[i]);
    return text;
}

// Model y = u with u = 4 on the points (1, 3) and (2, 5): the residuals are -1 and 1, so the
// deviance and the SAD are both 2. Points and unknowns count from 1, and ParamVector[1] belongs to
// u, the letter after the data variable x.
ManyVariablesState ConstantRegression() {
    ManyVariablesState mv;
    mv.Regression = true;
    mv.ModelKind = ModelTyped;
    mv.ChapterChoice = 1;
    mv.UnknownCount = 1;
    mv.UnknownLetters = "xu";
    mv.ModelText[4] = "y= u";
    EXPECT_FALSE(CompileFormula("xu", "u", mv.FunctionCode));
    mv.PointCount = 2;
    mv.PointX[1] = 1.0L;
    mv.PointX[2] = 2.0L;
    mv.PointY[1] = 3.0L;
    mv.PointY[2] = 5.0L;
    mv.ParamVector[1] = 4.0L;
    return mv;
}

TEST(ValuesDisplay, DeterminationOnlyWhenTheTotalIsNotZero) {
    ResetConsole();
    ManyVariablesState mv = ConstantRegression();
    // The mean of 3 and 5 is 4, so the total is 1 + 1 = 2 and B = 1 - 2/2 = 0.
    mv.TotalSquares = 2.0L;
    ShowCurrentValues(mv);
    std::string screen = ScreenText();
    EXPECT_NE(screen.find(" u= 4.00000000"), std::string::npos);
    EXPECT_NE(screen.find(" DEV=2.00000000"), std::string::npos);
    EXPECT_NE(screen.find(" B=  0.00000000"), std::string::npos);
    // All y equal after editing: B is undefined and not shown (no division by 0).
    ResetConsole();
    // Only the total is set to 0; the points stay as they were, so DEV is still 2.
    mv.TotalSquares = 0.0L;
    ShowCurrentValues(mv);
    screen = ScreenText();
    EXPECT_NE(screen.find(" DEV=2.00000000"), std::string::npos);
    EXPECT_EQ(screen.find(" B="), std::string::npos);
}

TEST(ValuesDisplay, WarningOnlyAfterAFailure) {
    ResetConsole();
    ManyVariablesState mv = ConstantRegression();
    // The flag is set by hand, although y = u can be evaluated at both points. The warning then
    // has to replace the coefficient line.
    mv.EvalFailed = true;
    ShowCurrentValues(mv);
    const std::string screen = ScreenText();
    EXPECT_NE(screen.find(" WARNING !!"), std::string::npos);
    EXPECT_NE(screen.find(" Values out of range!"), std::string::npos);
    EXPECT_EQ(screen.find(" u="), std::string::npos);
}

// Points the global PrintOut at a temporary file while the report is written. Close has to come
// before the reading, so that buffered output has reached the file.
std::string ReportOf(ManyVariablesState& mv) {
    const std::string name = testing::TempDir() + "manyvars_report.txt";
    Assign(PrintOut, name);
    Rewrite(PrintOut);
    WriteResultsReport(mv);
    Close(PrintOut);
    (void)IOResult();
    // Binary mode keeps each \r\n as written, since the expected strings compare line ends too.
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::remove(name.c_str());
    return s.str();
}

TEST(ResultsReport, SadAndUnboundedFunction) {
    ManyVariablesState mv = ConstantRegression();
    mv.SadMode = true;
    mv.BestValue = 2.0L;
    EXPECT_EQ(ReportOf(mv), "\r\n RESULTS:\r\n\r\n y= u\r\n\r\n u= 4.000000\r\n\r\n SAD=2.00000000\r\n\r\n");
    // A fresh state without Regression set stands for the functions task. The value -1e9 is
    // reported as unbounded instead of as a number, while x is still printed in full.
    ManyVariablesState f;
    f.UnknownCount = 1;
    f.UnknownLetters = "x";
    f.ModelKind = ModelTyped;
    f.ModelText[4] = "F= -x";
    f.ParamVector[1] = 1e9L;
    f.BestValue = -1e9L;
    EXPECT_EQ(ReportOf(f), "\r\n RESULTS:\r\n\r\n F= -x\r\n\r\n x= 1000000000.000000\r\n\r\n F ==> - \xEC\r\n\r\n");
}

}  // namespace
