// Number formatting for results and graph labels, with recognition of exact values.
#include "shell/number_format.h"

#include <cmath>
#include <cstdio>
#include <vector>

// Turns numbers into text for results and graph labels, and typed text into integers. Rounding
// works on decimal digits: the value is printed with spare places, cut, and raised by one unit if
// the next digit is 5 or more. The result and label methods choose a fixed or scientific form by
// size and shorten it; results are then compared with known texts, so that 0.5 shows as 1/2.
// AxisNumberText also leaves its last label in NumberText.
std::string NumberText;

namespace {

// The decimal digits of |x| with many more decimals than asked for, so that rounding the text
// at the wanted place rounds the exact binary value (half away from zero).
std::string WideDecimal(long double ax, int decimals) {
    // The largest 80-bit long double has 4933 digits before the point, so 5000 plus the decimals
    // and a reserve holds any finite value.
    std::vector<char> buffer(static_cast<size_t>(5000 + decimals + 40));
    std::snprintf(buffer.data(), buffer.size(), "%.*Lf", decimals + 30, ax);
    return buffer.data();
}

// Adds one unit in the last place of a text of digits (a point may occur); may grow a digit.
void IncrementDigits(std::string& digits) {
    // Carries from right to left and skips the point: 0.129 becomes 0.130. If all digits were 9, a
    // 1 is put in front, so 9.99 becomes 10.00.
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '.') continue;
        if (digits[i] < '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

std::string FixedText(long double x, int width, int decimals) {
    if (decimals < 0) decimals = 0;
    if (std::isnan(x)) x = 0;
    // A negative zero has its sign bit set too, and the second test keeps it from printing a
    // minus.
    bool negative = std::signbit(x) && x != 0;
    long double ax = std::fabs(x);
    std::string wide = std::isinf(ax) ? std::string("0") : WideDecimal(ax, decimals);
    size_t point = wide.find('.');
    std::string whole = wide.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : wide.substr(point + 1);
    std::string kept = whole;
    if (decimals > 0) {
        kept.push_back('.');
        kept.append(fraction, 0, static_cast<size_t>(decimals));
    }
    // Only the first dropped digit decides. 0.125 at two decimals is kept as 0.12, the next digit
    // is 5, and the result is 0.13, where printf would usually round to the even 0.12.
    if (static_cast<size_t>(decimals) < fraction.size() && fraction[static_cast<size_t>(decimals)] >= '5')
        IncrementDigits(kept);
    std::string text = (negative ? "-" : "") + kept;
    // The width is a minimum: shorter texts are filled with blanks on the left, longer ones are
    // not cut.
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
    return text;
}

std::string ScientificText(long double x) {
    if (std::isnan(x)) x = 0;
    bool negative = std::signbit(x) && x != 0;
    long double ax = std::fabs(x);
    std::string digits = "000000000000000";  // one digit and 14 decimals
    int exponent = 0;
    if (ax != 0 && !std::isinf(ax)) {
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, "%.40Le", ax);  // d.dddd...e+XX
        std::string s = buffer;
        size_t e = s.find('e');
        exponent = std::atoi(s.c_str() + e + 1);
        // Joins the digit before the point with the 40 after it, so that all[15] below is the
        // first digit that does not fit.
        std::string all = s.substr(0, 1) + s.substr(2, e - 2);
        digits = all.substr(0, 15);
        if (all[15] >= '5') {
            IncrementDigits(digits);
            // Fifteen nines rounded up become a 1 and fifteen zeros. The last zero is dropped and
            // the exponent raised, which keeps one digit before the point.
            if (digits.size() > 15) {
                digits.resize(15);
                ++exponent;
            }
        }
    }
    char expo[16];
    // The exponent has a sign and at least four digits, and a positive number starts with a blank:
    // 15000000000 gives " 1.50000000000000E+0010". NumberToText relies on this form.
    std::snprintf(expo, sizeof expo, "%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent));
    std::string text(1, negative ? '-' : ' ');
    text.push_back(digits[0]);
    text.push_back('.');
    text.append(digits, 1, std::string::npos);
    text.push_back('E');
    text.append(expo);
    return text;
}

// Compares the rounded text, not the value: 0.500001 arrives from NumberToText as 0.5 and becomes
// 1/2. A minus is set aside and put back, so one list serves both signs; leading blanks must
// already be gone.
void RecognizeExactValue(std::string& text) {
    std::string sign;
    if (!text.empty() && text[0] == '-') {
        sign = "-";
        text.erase(0, 1);
    }
    // The rules on the first characters only for texts without an exponent: 1.41421E10 is no √2.
    const bool plain = text.find('E') == std::string::npos;
    auto starts = [&](const char* prefix) { return plain && text.rfind(prefix, 0) == 0; };
    auto is = [&](const char* a, const char* b) { return text == a || (b != nullptr && text == b); };
    // These bytes are the root sign and pi in code page 437; in another character set they would
    // show as something else.
    const std::string root = "\xFB", pi = "\xE3";
    if (starts("1.4142")) text = root + "2";
    else if (starts("0.7071")) text = "1/" + root + "2";
    else if (is("1.73205", "1.7321")) text = root + "3";
    else if (is("0.86603", "0.866")) text = root + "3/2";
    else if (is("0.57735", "0.5773")) text = "1/" + root + "3";
    else if (is("1.1547", nullptr)) text = "2/" + root + "3";
    else if (is("2.23607", "2.2361")) text = root + "5";
    else if (is("1.11803", "1.118")) text = root + "5/2";
    else if (is("3.14159", "3.1416")) text = pi;
    else if (is("1.5708", "1.571")) text = pi + "/2";
    else if (starts("1.047")) text = pi + "/3";
    else if (starts("0.785")) text = pi + "/4";
    else if (starts("0.3333")) text = "1/3";
    else if (is("0.66667", "0.6667")) text = "2/3";
    else if (is("0.16667", "0.1667")) text = "1/6";
    else if (is("0.125", nullptr)) text = "1/8";
    else if (is("0.25", nullptr)) text = "1/4";
    else if (is("0.5", nullptr)) text = "1/2";
    text = sign + text;
}

std::string NumberToText(double x) {
    const double ax = std::fabs(x);
    // Treats rounding remains of a calculation as zero.
    if (ax < 1E-11) return "0";
    std::string text;
    // The least k >= 1 with 10^k + 0.1 > |x|.
    auto columns = [ax]() {
        int k = 1;
        double p = 10;
        while (!(p + 0.1 > ax) && k < 400) {
            ++k;
            p *= 10;
        }
        return k;
    };
    bool trimmed = false;
    // Must be tested before the whole-number case, which would otherwise turn 5E-7 into 0.
    if (ax >= 2E9 || ax <= 1E-5) {
        text = ScientificText(x);
    } else if (std::fabs(x - static_cast<double>(Round(x))) < 1E-6) {
        // A value within 1E-6 of a whole number counts as one: 2.9999995 prints as 3.
        text = FixedText(x, columns(), 0);
    } else if (ax < 0.01) {
        text = FixedText(x, 6, 5);
        trimmed = true;
    } else {
        text = FixedText(x, columns() + 5, 5);
        trimmed = true;
    }
    // One decimal always stays: 2.50000 becomes 2.5, but 3.000002 becomes 3.0, which tells it from
    // an exact 3.
    if (trimmed) {
        size_t point = text.find('.');
        while (text.size() > point + 2 && text.back() == '0') text.pop_back();
    }
    size_t e = text.find('E');
    if (e != std::string::npos) {
        std::string mantissa = text.substr(0, e), exponent = text.substr(e + 1);
        std::string sign = exponent[0] == '-' ? "-" : "";
        // Starts behind the sign and stops at the last digit, so at least one remains. +0010
        // becomes 10 and -0006 becomes -6, which gives 1.5E10 or 2E-6.
        size_t first = 1;
        while (first < exponent.size() - 1 && exponent[first] == '0') ++first;
        exponent = sign + exponent.substr(first);
        if (mantissa.find('.') != std::string::npos) {
            while (mantissa.back() == '0') mantissa.pop_back();
            if (mantissa.back() == '.') mantissa.pop_back();
        }
        text = mantissa + "E" + exponent;
    }
    // Only the blank ScientificText puts in place of a plus can stand here, as the fixed widths
    // asked for above never exceed the text.
    if (!text.empty() && text[0] == ' ') text.erase(0, 1);
    RecognizeExactValue(text);
    return text;
}

std::string AxisNumberText(Real48 x) {
    const long double v = x;
    const long double av = std::fabs(v);
    std::string text = av >= 1E15L ? ScientificText(v) : FixedText(v, 3, 2);
    // These tests go from large to small and each overrides the one before, so their order
    // matters. 0.05 gets three decimals, 0.005 gets six and 0.0000005 gets nine.
    if (av < 0.1L) text = FixedText(v, 4, 3);
    if (av < 0.01L) text = FixedText(v, 7, 6);
    if (av < 1E-6L) text = FixedText(v, 10, 9);
    if (text.find('E') == std::string::npos) {
        while (!text.empty() && text.back() == '0' && text.find('.') != std::string::npos) text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    // Leading blanks of the fixed forms are not part of a label.
    size_t first = text.find_first_not_of(' ');
    std::string t = first == std::string::npos ? text : text.substr(first);
    // Five zeros after the point make the label a power of ten. 0.00000047 has its first digit 4
    // at decimal 7, the 7 behind it rounds up, and the label is 5*10^-7.
    if (t.rfind("0.00000", 0) == 0 || t.rfind("-0.00000", 0) == 0) {
        std::string sign;
        if (t[0] == '-') {
            sign = "-";
            t.erase(0, 1);
        }
        // The first significant digit from the sixth decimal on is the k-th decimal.
        size_t i = 7;
        while (i < t.size() && t[i] == '0') ++i;
        if (i < t.size()) {
            // Index 0 is the leading zero and index 1 the point, so index i is decimal i - 1.
            int k = static_cast<int>(i) - 1;
            int d = t[i] - '0';
            if (i + 1 < t.size() && t[i + 1] >= '5') ++d;
            // Rounding 9 up gives a 1 one decimal further left: 0.00000096 becomes 1*10^-6.
            if (d == 10) {
                d = 1;
                --k;
            }
            text = sign + std::to_string(d) + "*10^-" + std::to_string(k);
        }
    }
    NumberText = text;
    return NumberText;
}

std::string RemoveBlanks(const std::string& text) {
    // The cut comes before the blanks are taken out, so they count towards the 79 characters.
    std::string cut = text.substr(0, 79);
    std::string result;
    for (char c : cut)
        if (c != ' ') result.push_back(c);
    return result;
}

int TextToInteger(const std::string& text, uint8_t& error) {
    std::string s = RemoveBlanks(text);
    // Stays 1 on every early return. As 0 is also a valid result, callers must check error and not
    // the value.
    error = 1;
    if (s.find_first_of(".,") != std::string::npos) return 0;
    long double v = 0;
    int code = 0;
    Val(s, v, code);
    // The accepted range is that of a 16-bit integer, and the test comes before the conversion.
    if (code != 0 || v < -32768 || v > 32767) return 0;
    error = 0;
    return static_cast<int>(Trunc(v));
}

std::string RealToText(Real48 x, int width, int decimals) { return FixedText(x, width, decimals).substr(0, 79); }

// Both ends belong to the range. The result is false if v is not a number or lo is above hi.
bool InRange(long double lo, long double hi, long double v) { return lo <= v && v <= hi; }
