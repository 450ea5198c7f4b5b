// Number formatting for results and graph labels, with recognition of exact values (√2, π/3,
// 1/6 ...), and a few small text and number utilities.
#pragma once
#include <cstdint>
#include <string>
#include "platform/numbers.h"

// The text being typed in the value input, also the result of AxisNumberText.
extern std::string NumberText;

// The two standard conversions: fixed (at least Width characters, right-aligned, rounded half
// away from zero to Decimals, widened as needed) and scientific in 23 columns
// (" 2.50000000000000E+0010").
std::string FixedText(long double x, int width, int decimals);
std::string ScientificText(long double x);

// The display form of a result.
std::string NumberToText(double x);
// Replaces a decimal text by its exact form ("1.41421" gives "√2", "-0.5" gives "-1/2").
void RecognizeExactValue(std::string& text);
// The label form of a graph value, left in NumberText (and returned).
std::string AxisNumberText(Real48 x);
// The text without blanks; a text longer than 79 characters is cut to 79 first.
std::string RemoveBlanks(const std::string& text);
// A 16-bit integer from a text; on a fault Error = 1 and the result 0, otherwise Error = 0.
int TextToInteger(const std::string& text, uint8_t& error);
// The fixed conversion of x with those columns and decimals, at most 79 characters.
std::string RealToText(Real48 x, int width, int decimals);
// Lo <= V <= Hi.
bool InRange(long double lo, long double hi, long double v);
