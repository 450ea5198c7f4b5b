// Function files: the layout y1;y;x; and the fields a file may hold.
#include <gtest/gtest.h>

#include "chapters/functions/function_model.h"
#include "chapters/functions/functions_chapter.h"

namespace {

FunctionModel& F = TheFunction;

TEST(FunctionFile, LayoutOfCurveAndFunction) {
    F.AuxText = "2+t";
    F.TypedY = "sin(t)";
    F.TypedX = "cos(t)*y1";
    F.Parametric = true;
    EXPECT_EQ(FunctionFileText(), "2+t;sin(t);cos(t)*y1;");
    EXPECT_EQ(FunctionFileText().size(), 21u);
    F.Parametric = false;  // an old x text is not saved
    F.AuxText = "";
    F.TypedY = "x^2";
    EXPECT_EQ(FunctionFileText(), ";x^2;");
}

TEST(FunctionFile, FieldsRead) {
    FunctionFileFields f;
    ASSERT_TRUE(ParseFunctionFile("2+t;sin(t);cos(t)*y1;", f));
    EXPECT_TRUE(f.hasAux && f.hasY && f.hasX);
    EXPECT_EQ(f.aux, "2+t");
    EXPECT_EQ(f.y, "sin(t)");
    EXPECT_EQ(f.x, "cos(t)*y1");

    ASSERT_TRUE(ParseFunctionFile("x+1;", f));  // one field: only y1
    EXPECT_TRUE(f.hasAux);
    EXPECT_FALSE(f.hasY);
    EXPECT_EQ(f.aux, "x+1");

    ASSERT_TRUE(ParseFunctionFile(";x^2;;extra;more", f));  // further fields are dropped
    EXPECT_EQ(f.y, "x^2");
    EXPECT_TRUE(f.hasX);
    EXPECT_EQ(f.x, "");
}

// Only texts the formula editor could hold are taken: its keys (either case, without D, F, J, K,
// M), and pi, which it makes of "PI"; the degree key goes in as '^', so the sign itself is foreign.
TEST(FunctionFile, TextsWithCharactersTheEditorWouldNotAdmitAreRefused) {
    struct Case {
        std::string bytes;
        bool taken;
    };
    const Case cases[] = {
        {";SIN(X)+2*x^2/(1.5e3)-\xE3;", true},
        {";bo(x<=1,5)*(x<>2)=x>0 ;", true},
        {";x\a+1;", false},       // a bell
        {"2+t\r;sin(t);", false},  // a carriage return in y1
        {";x;t\n;", false},        // a line end in x(t)
        {";x^2\xF8;", false},      // the degree sign
        {";dx;", false},
        {std::string(";x\0;", 4), false},
        {";x;;\a", true},  // bytes after the last field are never taken
    };
    for (const Case& c : cases) {
        FunctionFileFields f;
        EXPECT_EQ(ParseFunctionFile(c.bytes, f), c.taken) << c.bytes;
    }
}

TEST(FunctionFile, LongestFileIs255) {
    FunctionFileFields f;
    std::string text = ";" + std::string(253, 'x') + ";";
    EXPECT_TRUE(ParseFunctionFile(text, f));
    EXPECT_FALSE(ParseFunctionFile(text + "1", f));
}

TEST(FunctionsMenu, TwoColumnsOfTen) {
    MenuTable t;
    BuildFunctionsMenu(t);
    EXPECT_EQ(t[1].Text, "Graphical representation");
    EXPECT_EQ(t[1].Col, 2);
    EXPECT_EQ(t[1].Row, 4);
    EXPECT_EQ(t[10].Text, "Inequalities/implicit funct.");
    EXPECT_EQ(t[10].Row, 13);
    EXPECT_EQ(t[11].Text, "New function");
    EXPECT_EQ(t[11].Col, 37);
    EXPECT_EQ(t[11].Row, 4);
    EXPECT_EQ(t[20].Text, "Quit");
    EXPECT_EQ(t[20].Row, 13);
}

}  // namespace
