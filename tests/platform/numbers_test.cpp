// Real48 bytes and conversions, Round, Trunc and Val.
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Bytes = std::array<uint8_t, 6>;

// In the byte image, byte 0 is the exponent plus 129, bytes 1 to 5 hold the fraction with the low
// byte first, and the top bit of byte 5 is the sign. The leading 1 of the mantissa is not stored.
// So -3 = -1.5 * 2^1 gives 0x82 and a last byte of 0x80 + 0x40 = 0xC0.
struct Known {
    long double value;
    Bytes bytes;
};

TEST(Real48, KnownBytes) {
    const std::vector<Known> cases = {
        {0.0L, {0, 0, 0, 0, 0, 0}},
        {1.0L, {0x81, 0, 0, 0, 0, 0}},
        {-1.0L, {0x81, 0, 0, 0, 0, 0x80}},
        {2.0L, {0x82, 0, 0, 0, 0, 0}},
        {0.5L, {0x80, 0, 0, 0, 0, 0}},
        {-3.0L, {0x82, 0, 0, 0, 0, 0xC0}},
        {3.14159265358979323846L, {0x82, 0x21, 0xA2, 0xDA, 0x0F, 0x49}},
        {0.1L, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
        {-0.1L, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0xCC}},
        {10.0L, {0x84, 0, 0, 0, 0, 0x20}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Real48(c.value).bytes, c.bytes) << static_cast<double>(c.value);
        // Both sides are decoded from six bytes, because 0.1 and pi lose bits on the way in and
        // would not equal c.value.
        EXPECT_EQ(static_cast<long double>(Real48::FromBytes(c.bytes.data())),
                  static_cast<long double>(Real48(c.value)));
    }
}

TEST(Real48, ExactRoundTripOfRepresentableValues) {
    // Every value with at most 40 significant bits inside the range comes back unchanged.
    const long double values[] = {1.0L, 0.75L, 123456789.0L, 1099511627775.0L /* 2^40-1 */,
                                  std::ldexp(1.0L, -128), std::ldexp(1.0L, 126), 0.375L};
    // 2^40-1 is the tightest case: it needs the implied 1 and all 39 stored fraction bits.
    for (long double v : values) {
        EXPECT_EQ(static_cast<long double>(Real48(v)), v);
        EXPECT_EQ(static_cast<long double>(Real48(-v)), -v);
    }
}

TEST(Real48, RoundsToNearest) {
    // 1 + 2^-39 is representable; 1 + 2^-40 is a tie and goes to the even 1.0;
    // 1 + 3 * 2^-41 is nearer to 1 + 2^-39.
    const long double ulp = std::ldexp(1.0L, -39);
    EXPECT_EQ(static_cast<long double>(Real48(1 + ulp)), 1 + ulp);
    EXPECT_EQ(static_cast<long double>(Real48(1 + ulp / 2)), 1.0L);
    // 1 + 1.5 ulp lies halfway between 1 + ulp, whose last bit is odd, and 1 + 2 ulp, so this tie
    // goes up while the one above goes down.
    EXPECT_EQ(static_cast<long double>(Real48(1 + 3 * ulp / 2)), 1 + 2 * ulp);  // tie to even
    EXPECT_EQ(static_cast<long double>(Real48(1 + ulp * 0.75L)), 1 + ulp);
    EXPECT_EQ(static_cast<long double>(Real48(1 + ulp * 0.25L)), 1.0L);
    // 10^15 - 1 needs 50 bits and becomes 1E15, the precision the programs rely on.
    EXPECT_EQ(static_cast<long double>(Real48(999999999999999.0L)), 1e15L);
    // Rounding up across a power of two carries into the exponent.
    EXPECT_EQ(Real48(2.0L - ulp / 4).bytes, Real48(2.0L).bytes);
    // About 12 significant digits survive.
    long double third = static_cast<long double>(Real48(1.0L / 3));
    EXPECT_NEAR(static_cast<double>(third), 1.0 / 3, 1e-12);
    // The value must differ from the long double quotient, which shows that the extra bits were
    // really dropped.
    EXPECT_NE(third, 1.0L / 3);
}

TEST(Real48, SmallestLargestSaturation) {
    // Exponent byte 1 means 2^(1-129) = 2^-128. Exponent byte 0 is left for zero.
    const Bytes smallest = {1, 0, 0, 0, 0, 0};
    const Bytes largest = {255, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    const Bytes negLargest = {255, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    long double smallestValue = std::ldexp(1.0L, -128);
    // Forty one-bits make a mantissa of 2 - 2^-39, and exponent byte 255 means 2^(255-129) =
    // 2^126.
    long double largestValue = std::ldexp(2.0L - std::ldexp(1.0L, -39), 126);
    EXPECT_EQ(Real48(smallestValue).bytes, smallest);
    EXPECT_EQ(static_cast<long double>(Real48::FromBytes(smallest.data())), smallestValue);
    EXPECT_EQ(Real48(largestValue).bytes, largest);
    EXPECT_EQ(static_cast<long double>(Real48::FromBytes(largest.data())), largestValue);
    EXPECT_NEAR(static_cast<double>(largestValue), 1.7014118346e38, 1e29);
    // Beyond the range: saturate, never trap.
    EXPECT_EQ(Real48(1e39L).bytes, largest);
    EXPECT_EQ(Real48(-1e300L).bytes, negLargest);
    EXPECT_EQ(Real48(HUGE_VALL).bytes, largest);
    EXPECT_EQ(Real48(-HUGE_VALL).bytes, negLargest);
    // Below the range: zero; just below the smallest rounds up to it.
    EXPECT_EQ(Real48(1e-40L).bytes, Bytes{});
    // A negative value that underflows loses its sign too: all six bytes are zero.
    EXPECT_EQ(Real48(-1e-45L).bytes, Bytes{});
    // This needs the range check to come after rounding to 40 bits. Checked before, the value
    // would still be under 2^-128 and turn into zero.
    EXPECT_EQ(Real48(smallestValue * (1 - std::ldexp(1.0L, -45))).bytes, smallest);
    EXPECT_EQ(Real48(NAN).bytes, Bytes{});
    EXPECT_EQ(Real48(-0.0L).bytes, Bytes{});
}

TEST(Round, HalvesToEven) {
    struct Case {
        long double x;
        long expected;
    };
    // Equal distances go to the even neighbour, so 1.5 and 2.5 both give 2. Values outside long
    // stop at its limits.
    const Case cases[] = {{0.5L, 0},   {1.5L, 2},    {2.5L, 2},   {-0.5L, 0}, {-1.5L, -2},
                          {-2.5L, -2}, {2.4999L, 2}, {2.5001L, 3}, {-2.6L, -3}, {300000.0L, 300000},
                          {1e30L, LONG_MAX}, {-1e30L, LONG_MIN}};
    for (const auto& c : cases) EXPECT_EQ(Round(c.x), c.expected) << static_cast<double>(c.x);
    // Round(v*1E5)*1E-5 stays exact in long double.
    EXPECT_EQ(Round(3.0L * 1e5L) * 1e-5L, 3.0L);
}

TEST(Trunc, TowardZero) {
    EXPECT_EQ(Trunc(2.9L), 2);
    // Rounding down instead of toward zero would give -3 here.
    EXPECT_EQ(Trunc(-2.9L), -2);
    EXPECT_EQ(Trunc(0.999L), 0);
    EXPECT_EQ(Trunc(-7.0L), -7);
}

TEST(Val, AcceptsNumbers) {
    struct Case {
        const char* text;
        long double value;
    };
    // Digits on one side of the point are enough. An exponent too small for the type, as in
    // 1e-5000, counts as a valid zero, unlike the overflow among the rejected texts.
    const Case cases[] = {{"0", 0},        {"12", 12},         {"-3.25", -3.25L}, {"+4", 4},
                          {".5", 0.5L},    {"5.", 5},          {"1E3", 1000},     {"2.5e-2", 0.025L},
                          {"-1E+2", -100}, {"0.1", 0.1L},      {"1e-5000", 0},    {"007", 7}};
    for (const auto& c : cases) {
        // Neither start value is an expected result, so a Val that leaves an output unwritten
        // fails the test.
        long double v = -99;
        int code = -1;
        Val(c.text, v, code);
        EXPECT_EQ(code, 0) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

TEST(Val, RejectsWithPosition) {
    struct Case {
        const char* text;
        int code;
    };
    // The code is the 1-based position of the first character that does not fit: the second point
    // of "1.2.3" gives 4. Text that ends too early gives its length plus one, so "1E" gives 3 and
    // "" gives 1. Overflow in "1e99999" reports the last character, 7.
    const Case cases[] = {{"", 1},   {"abc", 1}, {" 5", 1}, {"5 ", 2},  {"1.2.3", 4}, {"-", 2},
                          {".", 2},  {"1E", 3},  {"1E+", 4}, {"12x", 3}, {"+-1", 2},  {"1e99999", 7}};
    for (const auto& c : cases) {
        long double v = -99;
        int code = 0;
        Val(c.text, v, code);
        EXPECT_EQ(code, c.code) << c.text;
        // A valid beginning is not kept: "12x" yields 0, not 12.
        EXPECT_EQ(v, 0) << c.text;
    }
}

}  // namespace
