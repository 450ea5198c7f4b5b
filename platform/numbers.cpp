// Numbers: the 6-byte real against long double, rounding halves to even, text to number.
#include "platform/numbers.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace {

constexpr int kBias = 129;
constexpr int kFractionBits = 39;

Real48 Largest(bool negative) {
    Real48 r;
    r.bytes = {255, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    if (negative) r.bytes[5] |= 0x80;
    return r;
}

long ClampToLong(long double x) {
    if (std::isnan(x)) return 0;
    if (x >= static_cast<long double>(LONG_MAX)) return LONG_MAX;
    if (x <= static_cast<long double>(LONG_MIN)) return LONG_MIN;
    return static_cast<long>(x);
}

}  // namespace

Real48::Real48(long double value) {
    if (std::isnan(value) || value == 0) return;  // all zero bytes
    bool negative = std::signbit(value);
    if (std::isinf(value)) {
        *this = Largest(negative);
        return;
    }
    int k = 0;
    long double m = std::frexp(std::fabs(value), &k);  // value = m * 2^k, m in [0.5, 1)
    // 40 significant bits (the hidden 1 and 39 fraction bits); long double holds 64, so
    // scaling is exact and rint rounds to nearest, ties to even (the default rounding mode; unlike
    // nearbyint it does not save and restore the floating-point environment at every call).
    auto mant = static_cast<uint64_t>(std::rint(std::ldexp(m, kFractionBits + 1)));
    int exponent = k - 1 + kBias;
    if (mant == (uint64_t{1} << (kFractionBits + 1))) {
        mant >>= 1;
        ++exponent;
    }
    if (exponent > 255) {
        *this = Largest(negative);
        return;
    }
    if (exponent < 1) return;  // below the smallest value: zero
    uint64_t fraction = mant & ((uint64_t{1} << kFractionBits) - 1);
    bytes[0] = static_cast<uint8_t>(exponent);
    for (int i = 1; i <= 5; ++i) {
        bytes[i] = static_cast<uint8_t>(fraction & 0xFF);
        fraction >>= 8;
    }
    if (negative) bytes[5] |= 0x80;
}

Real48::operator long double() const {
    if (bytes[0] == 0) return 0.0L;
    uint64_t fraction = 0;
    for (int i = 5; i >= 1; --i) fraction = (fraction << 8) | (i == 5 ? (bytes[i] & 0x7F) : bytes[i]);
    uint64_t mant = fraction | (uint64_t{1} << kFractionBits);
    long double v = std::ldexp(static_cast<long double>(mant), bytes[0] - kBias - kFractionBits);
    return (bytes[5] & 0x80) ? -v : v;
}

Real48 Real48::FromBytes(const uint8_t* six) {
    Real48 r;
    for (int i = 0; i < 6; ++i) r.bytes[i] = six[i];
    return r;
}

long Round(long double x) { return ClampToLong(std::rint(x)); }

long Trunc(long double x) { return ClampToLong(std::trunc(x)); }

void Val(const std::string& text, long double& value, int& code) {
    value = 0;
    size_t i = 0, n = text.size();
    auto isDigit = [&](size_t p) { return p < n && text[p] >= '0' && text[p] <= '9'; };
    auto fail = [&](size_t p) { value = 0; code = static_cast<int>(p) + 1; };
    if (n == 0) return fail(0);
    if (text[i] == '+' || text[i] == '-') ++i;
    size_t digits = 0;
    while (isDigit(i)) ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (isDigit(i)) ++i, ++digits;
    }
    if (digits == 0) return fail(i);
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        if (!isDigit(i)) return fail(i);
        while (isDigit(i)) ++i;
    }
    if (i != n) return fail(i);
    // from_chars takes no '+' and is independent of the locale.
    const char* first = text.data();
    bool negative = false;
    if (*first == '+' || *first == '-') negative = (*first++ == '-');
    long double v = 0;
    auto [ptr, ec] = std::from_chars(first, text.data() + n, v, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Tiny values read as 0; huge ones are a fault at the end of the text.
        long double probe = std::strtold(std::string(first, text.data() + n).c_str(), nullptr);
        if (std::isinf(probe)) return fail(n - 1);
        v = probe;
    } else if (ec != std::errc() || ptr != text.data() + n) {
        return fail(static_cast<size_t>(ptr - text.data()));
    }
    value = negative ? -v : v;
    code = 0;
}
