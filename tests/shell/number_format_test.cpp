// Number formatting utilities not covered by the probe's table (tests/formula/cases.tsv holds
// the cases of NumberToText, AxisNumberText and RealToText).
#include <gtest/gtest.h>

#include "shell/number_format.h"

namespace {

// A rejected text gives 0 together with error 1. The limits are those of a signed 16-bit integer:
// 32767 and -32768 pass, 32768 and 40000 fail.
TEST(NumberFormat, TextToInteger) {
    struct Row {
        const char* text;
        int value;
        int error;
    };
    const Row rows[] = {{" 12 ", 12, 0},   {"1.0", 0, 1},    {"1,5", 0, 1},  {"40000", 0, 1}, {"-32768", -32768, 0},
                        {"32767", 32767, 0}, {"32768", 0, 1}, {"1E3", 1000, 0}, {"+5", 5, 0},   {"", 0, 1},
                        {"x", 0, 1},        {"- 7", -7, 0},   {"1E", 0, 1}};
    for (const Row& r : rows) {
        // Neither 0 nor 1, so a call that leaves error unset fails the check.
        uint8_t error = 9;
        EXPECT_EQ(TextToInteger(r.text, error), r.value) << r.text;
        EXPECT_EQ(error, r.error) << r.text;
    }
}

TEST(NumberFormat, RemoveBlanksCutsAt79First) {
    EXPECT_EQ(RemoveBlanks(" a b "), "ab");
    // 81 characters in all. The first 79 are the x's and one blank, so 78 x's remain; removing
    // blanks before the cut would keep the y as well.
    std::string long_text(78, 'x');
    long_text += " yz";
    EXPECT_EQ(RemoveBlanks(long_text), std::string(78, 'x'));
}

TEST(NumberFormat, StandardConversions) {
    EXPECT_EQ(ScientificText(2.5E10L), " 2.50000000000000E+0010");
    EXPECT_EQ(ScientificText(-1E-5L), "-1.00000000000000E-0005");
    EXPECT_EQ(ScientificText(0), " 0.00000000000000E+0000");
    EXPECT_EQ(ScientificText(9.999999999999999E5L), " 1.00000000000000E+0006");
    // Halves round away from zero: 0.015625 is exact in binary and gives 0.01563, not the even
    // 0.01562.
    EXPECT_EQ(FixedText(2.5L, 0, 0), "3");
    EXPECT_EQ(FixedText(-2.5L, 0, 0), "-3");
    EXPECT_EQ(FixedText(0.015625L, 0, 5), "0.01563");
    EXPECT_EQ(FixedText(9.9996L, 8, 3), "  10.000");
    // The asked width of 100 is cut to 79 characters.
    EXPECT_EQ(RealToText(Real48(1E30L), 100, 2).size(), 79u);
}

TEST(NumberFormat, AxisNumberTextLeavesNumberText) {
    NumberText.clear();
    EXPECT_EQ(AxisNumberText(Real48(2.5L)), "2.5");
    EXPECT_EQ(NumberText, "2.5");
}

TEST(NumberFormat, InRange) {
    EXPECT_TRUE(InRange(1, 2, 1));
    EXPECT_TRUE(InRange(1, 2, 2));
    EXPECT_FALSE(InRange(1, 2, 2.0001L));
}

}  // namespace
