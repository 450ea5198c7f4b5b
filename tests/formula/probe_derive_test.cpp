// The formula-probe requests "simplify" and "derive", called directly (the probe program adds
// them to its table of requests).
#include <gtest/gtest.h>

#include "tests/formula/probe_derive.cpp"

namespace {

TEST(ProbeDerive, Requests) {
    EXPECT_EQ(ProbeSimplify({"simplify", "X*2,"}), "ok\t2*X,");
    EXPECT_EQ(ProbeSimplify({"simplify", "X-X,"}), "ok\t,");
    EXPECT_EQ(ProbeSimplify({"simplify", "X*2"}), "unknown");
    EXPECT_EQ(ProbeDerive({"derive", "x", "O*X^2,"}), "ok\t2*O*X,\t2*\xCF\x80*x");  // pi as UTF-8
    EXPECT_EQ(ProbeDerive({"derive", "X", "r(X$0$4)*X,"}), "ok\tr(X$0$4),\tbo(x>0)");
    EXPECT_EQ(ProbeDerive({"derive", "x", "X^-32768,"}), "failed");
    EXPECT_EQ(ProbeDerive({"derive", "xy", "X,"}), "unknown");
}

}  // namespace
