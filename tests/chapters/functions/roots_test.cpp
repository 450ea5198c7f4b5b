// Newton's method and regula falsi on functions with known roots, without the screen.
#include <gtest/gtest.h>

#include <cmath>

#include "chapters/functions/roots.h"
#include "function_fixture.h"

namespace {

long double L(const Real48& r) { return static_cast<long double>(r); }

struct NewtonCase {
    const char* y;
    long double start;
    RootOutcome outcome;
    double root;  // checked when found
};

TEST(Newton, KnownRootsDivergenceAndDomain) {
    const NewtonCase cases[] = {
        {"x^2-2", 1, RootOutcome::Found, 1.41421356},
        {"x^2-2", -3, RootOutcome::Found, -1.41421356},
        {"sin(x)", 3, RootOutcome::Found, 3.14159265},
        {"x^2+1", 0.5, RootOutcome::Divergent, 0},  // no root: wanders for 60 steps
        {"arctan(x)", 3, RootOutcome::Divergent, 0},  // overshoots further at every step
        {"5", 1, RootOutcome::Divergent, 0},          // flat away from a root
        {"ln(x)", -1, RootOutcome::DomainLeft, 0},
        {"x^8", 0, RootOutcome::Found, 0},            // quotient exactly 0 at |y| < 1e-8
    };
    for (const NewtonCase& c : cases) {
        ASSERT_TRUE(DefineFunction(c.y)) << c.y;
        Real48 root;
        int steps = 0;
        RootOutcome outcome = NewtonIterate(c.start, root, steps);
        EXPECT_EQ(outcome, c.outcome) << c.y << " from " << static_cast<double>(c.start);
        if (c.outcome == RootOutcome::Found) {
            EXPECT_NEAR(static_cast<double>(L(root)), c.root, 1e-7) << c.y;
        }
        EXPECT_LE(steps, 61) << c.y;
    }
}

TEST(Newton, StartOnTheRootEndsAfterOneStep) {
    ASSERT_TRUE(DefineFunction("x-3"));
    Real48 root;
    int steps = 0;
    EXPECT_EQ(NewtonIterate(3, root, steps), RootOutcome::Found);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(L(root), 3);
}

TEST(Newton, RootOfCurveIsStoredAsX) {
    ASSERT_TRUE(DefineFunction("t-1", "t^2+1"));
    Real48 root;
    int steps = 0;
    ASSERT_EQ(NewtonIterate(5, root, steps), RootOutcome::Found);
    Real48 x = StoreFoundPoint(ResultKind::Root, root);
    EXPECT_EQ(L(x), 2);
    EXPECT_EQ(L(Var('T')), 1);
}

struct FalsiCase {
    const char* y;
    long double a, b;
    RootOutcome outcome;
    double root;
};

TEST(RegulaFalsi, KnownRootsAndPoles) {
    const FalsiCase cases[] = {
        {"x^2-2", 0, 2, RootOutcome::Found, 1.41421356},
        {"sin(x)", 3, 4, RootOutcome::Found, 3.14159265},
        {"sin(x)", -1, 0.5, RootOutcome::Found, 0},
        {"x", 0, 1, RootOutcome::Found, 0},  // y(a) * y(b) = 0 iterates at once
        {"exp(x)-1000", 0, 10, RootOutcome::Found, 6.90775528},
        {"1/x", -1, 1, RootOutcome::DomainLeft, 0},  // the first halving lands on the pole
        // Steep and flat roots between two neighbouring stored reals are still roots.
        {"1E6*(x-1.3)", 1, 2, RootOutcome::Found, 1.3},
        {"1E-9*(x-1.3)", 1, 2, RootOutcome::Found, 1.3},
        // The sign changes through a pole or a jump: the bracket closes there, but y is not small.
        {"(x^2-1)/(x-2)", 1.5, 3, RootOutcome::Divergent, 0},
        {"tan(x)", 1, 2, RootOutcome::Divergent, 0},
        {"1/(x-0.5)^3", 0, 1.2, RootOutcome::Divergent, 0},
        {"sgn(x)", -1, 2, RootOutcome::Divergent, 0},
        {"bo(x>0.3)-0.5", 0, 1, RootOutcome::Divergent, 0},
    };
    for (const FalsiCase& c : cases) {
        ASSERT_TRUE(DefineFunction(c.y)) << c.y;
        Real48 a = c.a, b = c.b, root;
        Real48 ya = EvaluateY(c.a), yb = EvaluateY(c.b);
        RootOutcome outcome = RegulaFalsiIterate(a, b, ya, yb, root);
        EXPECT_EQ(outcome, c.outcome) << c.y;
        if (c.outcome == RootOutcome::Found) {
            EXPECT_NEAR(static_cast<double>(L(root)), c.root, 1e-8) << c.y;
            EXPECT_LE(L(a), L(b)) << c.y;
        }
    }
}

TEST(RegulaFalsi, FoundRootRoundsTo4DecimalsInTheList) {
    ASSERT_TRUE(DefineFunction("x^2-2"));
    Real48 a = 0, b = 2, root;
    ASSERT_EQ(RegulaFalsiIterate(a, b, EvaluateY(0), EvaluateY(2), root), RootOutcome::Found);
    StoreFoundPoint(ResultKind::Root, root);
    Real48 root2;
    int steps = 0;
    ASSERT_EQ(NewtonIterate(2, root2, steps), RootOutcome::Found);
    StoreFoundPoint(ResultKind::Root, root2);  // the same root again: no second entry
    EXPECT_EQ(TheFunction.RootCount, 1);
    EXPECT_NEAR(static_cast<double>(L(TheFunction.RootX[0])), 1.4142, 1e-9);
}

}  // namespace
