// The value table's entries: values, one-sided limits, their result lines and the save offer,
// and the export points appended after the saved pairs; inequality propositions and boundaries.
#include <gtest/gtest.h>

#include <string>

#include "chapters/functions/inequalities.h"
#include "chapters/functions/value_table.h"
#include "function_fixture.h"
#include "tests/support/screen_run.h"

namespace {

// Widens a stored real to long double, so that the comparisons below see the exact stored value.
long double L(const Real48& r) { return static_cast<long double>(r); }

// The infinity sign as a single byte of code page 437, the form in which the entry text carries
// it.
const std::string Inf = "\xEC";

struct EntryCase {
    const char* y;
    const char* x;      // curve when not empty
    const char* text;   // as typed
    long double value;  // of the text
    const char* first;  // expected lines (UTF-8 readable: the infinity sign as ∞)
    const char* second;
    bool offer;
};

TEST(ValueTable, ResultLinesAndSaveOffer) {
    // "00" and "-00" stand for plus and minus infinity and are replaced in the loop. The value
    // column stays 0 for them, so the sign can come only from the text.
    const EntryCase cases[] = {
        {"x^2", "", "3", 3, "x= 3:  y= 9", "", true},
        {"sin(x)/x", "", "0", 0, "x ==> 0:  y ==> 1", "", true},
        {"1/x", "", "0", 0, "x ==> -0:  y ==> -∞", " x ==> +0:  y ==> ∞", false},
        {"1/x", "", "00", 0, "x ==> ∞:  y ==> 0", "", false},
        {"ln(x)", "", "-1", -1, "x= -1:  y: ??", "", false},
        {"(x^2-1)/(x-1)", "", "1", 1, "x ==> 1:  y ==> 2", "", true},
        {"x^2", "", "-00", 0, "x ==> -∞:  y ==> ∞", "", false},
        {"t^2", "t", "2", 2, "t= 2:  x= 2  y= 4", "", true},
        {"sin(t)/t", "1/t", "0", 0, "t ==> -0:  x ==> -∞  y ==> 1", " t ==> +0:  x ==> ∞  y ==> 1", false},
    };
    for (const EntryCase& c : cases) {
        ASSERT_TRUE(DefineFunction(c.y, c.x)) << c.y;
        // Item 2 of the chapter's menu is "Function values / limits".
        TheFunction.FunctionsMenuChoice = 2;
        std::string text = c.text;
        if (text == "00") text = Inf;
        if (text == "-00") text = "-" + Inf;
        // Searching for the byte covers both signs, since "-" plus the sign contains it too.
        const bool atInfinity = text.find('\xEC') != std::string::npos;
        TableEntry e = EvaluateTableEntry(text, c.value, atInfinity);
        EXPECT_EQ(Cp437ToUtf8Text(EntryFirstLine(e)), c.first) << c.y << " at " << c.text;
        EXPECT_EQ(Cp437ToUtf8Text(EntrySecondLine(e)), c.second) << c.y << " at " << c.text;
        // The save offer is expected only for one finite point: two differing one-sided limits, an
        // infinite limit, a limit at infinity and an undefined value get none.
        EXPECT_EQ(EntryOffersSave(e), c.offer) << c.y << " at " << c.text;
    }
}

TEST(ValueTable, ResultPointsAreAppendedUpToEighty) {
    ASSERT_TRUE(DefineFunction("x^3-3*x"));
    FunctionModel& f = TheFunction;
    f.RootCount = 3;
    f.RootX = {-1.7321L, 0, 1.7321L};
    f.ExtremumCount = 2;
    f.ExtremumX = {-1, 1};
    f.ExtremumY = {2, -2};
    f.InflectionCount = 1;
    f.InflectionX = {0};
    f.InflectionY = {0};
    ValueTable = ValueTableState();
    ValueTable.SavedCount = 1;
    // A point of the curve itself: 3^3 - 3*3 = 18.
    ValueTable.SavedPairs[0] = {Real48(3), Real48(18)};
    AppendResultPoints();
    ASSERT_EQ(ValueTable.SavedCount, 7);
    // The saved pair stays first, then come the roots with y = 0, the extrema and the inflection
    // point: 1 + 3 + 2 + 1 = 7. (0, 0) is expected twice, as root and as inflection point, because
    // duplicates are kept.
    const long double expected[7][2] = {{3, 18}, {-1.7321L, 0}, {0, 0}, {1.7321L, 0}, {-1, 2}, {1, -2}, {0, 0}};
    for (int i = 0; i < 7; ++i) {
        // The expected number takes the same rounding through Real48; -1.7321 has no exact binary
        // form, so the bare long double would differ.
        EXPECT_EQ(L(ValueTable.SavedPairs[i].X), L(Real48(expected[i][0]))) << i;
        EXPECT_EQ(L(ValueTable.SavedPairs[i].Y), L(Real48(expected[i][1]))) << i;
    }
    // Leaves two free places, so the roots -1.7321 and 0 go to indices 78 and 79.
    ValueTable.SavedCount = 78;
    AppendResultPoints();
    EXPECT_EQ(ValueTable.SavedCount, 80);
    EXPECT_EQ(L(ValueTable.SavedPairs[79].X), L(Real48(0)));  // the second root; the rest is dropped
}

// ---------------------------------------------------------------- propositions

TEST(Propositions, RelationsDifferencesAndErrors) {
    // The difference is the left side minus the bracketed right side, so a sum on the right is
    // subtracted as a whole. A right side of 0 adds nothing: "x<=0" gives "x".
    const struct {
        const char* text;
        bool ok;
        const char* relation;
        const char* difference;
    } cases[] = {
        {"x^2<4", true, "<", "x^2-(4)"},
        {"x>1E-3", true, ">", "x-(1E-3)"},
        {"y<x^-1", true, "<", "y-(x^-1)"},
        {"x^2+y^2=4", true, "=", "x^2+y^2-(4)"},
        {"x<=0", true, "<=", "x"},
        {"x==y", true, "==", "x-(y)"},
        {"bo(x<1)>=0.5", true, ">=", "bo(x<1)-(0.5)"},
        {"x^2", false, "", ""},
        {"x<", false, "", ""},
        {"x<(", false, "", ""},
    };
    for (const auto& c : cases) {
        Inequalities = PropositionSet();
        std::string message;
        EXPECT_EQ(AnalyseProposition(c.text, 0, message), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(Inequalities.Relation[0], c.relation) << c.text;
            EXPECT_EQ(Inequalities.Difference[0], c.difference) << c.text;
            // The first character decides: "=" and "==" count as equations, "<=" and ">=" do not.
            EXPECT_EQ(Inequalities.HasEquation, c.relation[0] == '=') << c.text;
        } else {
            EXPECT_FALSE(message.empty()) << c.text;
        }
    }
    std::string message;
    EXPECT_FALSE(AnalyseProposition("x+1", 0, message));
    EXPECT_EQ(message, " There is no proposition!");
}

TEST(Propositions, AllHoldAndBoundarySearch) {
    Inequalities = PropositionSet();
    std::string message;
    ASSERT_TRUE(AnalyseProposition("x^2<4", 0, message));
    ASSERT_TRUE(AnalyseProposition("x>-1", 1, message));
    // The second argument above chose the slot; the number of propositions in use is set
    // separately here.
    Inequalities.Count = 2;
    const struct {
        long double x;
        bool hold;
    } points[] = {{0, true}, {-1.5L, false}, {1.9L, true}, {2, false}, {-1, false}};
    // Together the propositions hold for -1 < x < 2. Both relations are strict, so the end points
    // themselves must fail.
    for (const auto& p : points) {
        // TestPropositions takes no argument: it reads the point from the variable X and leaves
        // its answer in AllHold, so X must be set first.
        Var('X') = p.x;
        TestPropositions();
        EXPECT_EQ(Inequalities.AllHold, p.hold) << static_cast<double>(p.x);
    }
    // A difference that is undefined at the point never holds.
    Inequalities = PropositionSet();
    ASSERT_TRUE(AnalyseProposition("sqrt(x)>=0", 0, message));
    Inequalities.Count = 1;
    Var('X') = -2;
    TestPropositions();
    EXPECT_FALSE(Inequalities.AllHold);
    Var('X') = 2;
    TestPropositions();
    EXPECT_TRUE(Inequalities.AllHold);
    Inequalities = PropositionSet();
    ASSERT_TRUE(AnalyseProposition("x^2<4", 0, message));
    ASSERT_TRUE(AnalyseProposition("x>-1", 1, message));
    Inequalities.Count = 2;
    // From just inside the set back to where the propositions fail again.
    Inequalities.PreviousHold = false;
    Inequalities.LastBoundary = -5;
    // The start lies 0.0005 inside the boundary at -1. One step of 0.001 back reaches -1.0005,
    // where x>-1 fails, so the result must lie between -1.002 and -1.
    long double x = SearchBoundaryBackward(-0.9995L);
    EXPECT_LE(x, -1.0L);
    EXPECT_GT(x, -1.002L);
    // Far out a step of 0.001 no longer changes a stored real: the search still ends.
    Inequalities = PropositionSet();
    ASSERT_TRUE(AnalyseProposition("x>1E12", 0, message));
    Inequalities.Count = 1;
    Inequalities.PreviousHold = false;
    Inequalities.LastBoundary = -1e13L;
    // With the 40-bit mantissa of a Real48, neighbouring reals near 2e12 are 2 apart, so
    // subtracting 0.001 rounds back to the same number. The expected result is therefore the start
    // itself, although the proposition still holds there.
    x = SearchBoundaryBackward(2e12L);
    EXPECT_EQ(x, L(Real48(2e12L)));
}

}  // namespace
