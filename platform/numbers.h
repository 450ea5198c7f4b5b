// Numbers: the 6-byte real, rounding as the programs expect, and text to number.
#pragma once
#include <array>
#include <cstdint>
#include <string>

// The 6-byte real: exponent byte (bias 129, 0 means zero), 39-bit fraction least significant
// byte first with a hidden leading 1, sign in bit 7 of the last byte. Conversions round to nearest;
// values beyond the range saturate, values below it become 0.
struct Real48 {
    std::array<uint8_t, 6> bytes{};
    Real48() = default;
    Real48(long double value);  // NOLINT: implicit, as the Pascal assignment
    operator long double() const;
    static Real48 FromBytes(const uint8_t* six);
};

long Round(long double x);  // halves to the even neighbour
long Trunc(long double x);  // toward zero
// Text to number: optional sign, digits, '.', digits, E[sign]digits; no blanks.
// On failure value is 0 and code is the 1-based position of the fault.
void Val(const std::string& text, long double& value, int& code);
