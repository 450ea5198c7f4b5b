// Parser of the typed numerator and denominator: checks where x stands, expands brackets and
// powers into coefficients, and takes a denominator written as a product factor by factor.
#include "chapters/rational/rational_model.h"

#include <cctype>

#include "chapters/rational/partial_fractions.h"
#include "chapters/rational/rational_texts.h"
#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "platform/console.h"
#include "shell/value_input.h"

// The one current function, shared by the parser and the graph. ParseProductForm also uses its
// root and factor tables as working space while it goes through the factors, so they hold a
// complete result only after it has finished without CalcError.
RationalModel Rational;

namespace {

using Poly = std::array<long double, 16>;

// Starts a new line first if the cursor is not in column 1, so a message does not run on behind
// the typed input.
void WriteOwnLine(const std::string& text) {
    if (WhereX() > 1) WriteLine();
    WriteText(text);
    WriteLine();
}

// Functions stand in compiled code as small letters, while x and the parameters are capitals, so
// the two cannot be confused.
bool IsFunctionLetter(unsigned char c) { return c >= 'a' && c <= 'r'; }

// Recursive reading of a compiled polynomial. Every part without x is a constant and goes
// through the evaluator with the current p and q; a part with x is a polynomial.
struct ExpandState {
    std::string code;  // without the closing ','
    size_t pos = 0;
    // Once set it is not cleared; the loops of the parser stop on it and ExpandBrackets turns it
    // into CalcError.
    bool error = false;
    // Index of the highest slot taken: -1 for none, 9 for all ten.
    int slots = -1;  // bracket groups held, as many as ten may be open at once
};

Poly Constant(long double v) {
    Poly p{};
    p[0] = v;
    return p;
}

// Looks at the coefficients, not at the text: a group such as (x-x) has cancelled to 0 and counts
// as a constant.
bool HasX(const Poly& p) {
    for (int k = 1; k < 16; ++k)
        if (p[k] != 0) return true;
    return false;
}

// Compiled code ends with ','; a piece cut out of the middle has lost it, so it is added again for
// the evaluator.
long double EvaluateText(ExpandState& s, const std::string& text) {
    long double v = EvaluateCode(text + ",");
    if (EvalError) s.error = true;
    return v;
}

bool TakeSlot(ExpandState& s) {
    ++s.slots;
    if (s.slots > 9) {
        s.error = true;
        return false;
    }
    return true;
}

// Declared ahead because a bracket inside a primary contains a whole sum again.
Poly ParsePolynomialSum(ExpandState& s);

// Index of the ')' that closes the '(' at open, or npos.
size_t MatchingBracket(const std::string& code, size_t open) {
    int depth = 0;
    for (size_t i = open; i < code.size(); ++i) {
        if (code[i] == '(') ++depth;
        if (code[i] == ')' && --depth == 0) return i;
    }
    return std::string::npos;
}

// A primary: a bracket group, a function group, a number, x or a constant letter. group is the
// slot that a bracket group took, -1 otherwise.
Poly ReadPrimary(ExpandState& s, int& group) {
    group = -1;
    const std::string& c = s.code;
    if (s.pos >= c.size()) {
        s.error = true;
        return Constant(0);
    }
    unsigned char ch = c[s.pos];
    if (ch == '(') {
        ++s.pos;
        // The inner sum stops in front of its ')' and leaves it unread, so it is checked and
        // skipped here.
        Poly inner = ParsePolynomialSum(s);
        if (s.pos >= c.size() || c[s.pos] != ')') {
            s.error = true;
            return inner;
        }
        ++s.pos;
        if (TakeSlot(s)) group = s.slots;
        return inner;
    }
    if (IsFunctionLetter(ch)) {
        size_t close = (s.pos + 1 < c.size() && c[s.pos + 1] == '(') ? MatchingBracket(c, s.pos + 1)
                                                                      : std::string::npos;
        if (close == std::string::npos) {
            s.error = true;
            s.pos = c.size();
            return Constant(0);
        }
        // The function with its argument is evaluated as one constant. This relies on
        // XPlacementAllowed having refused x in an argument; otherwise the value of X left in
        // VarValues would enter the coefficients.
        std::string group_text = c.substr(s.pos, close + 1 - s.pos);
        s.pos = close + 1;
        // The slot is taken but group stays -1, so a later multiplication does not give it back.
        TakeSlot(s);
        return Constant(EvaluateText(s, group_text));
    }
    if (std::isdigit(ch) || ch == '.') {
        size_t start = s.pos;
        while (s.pos < c.size() && (std::isdigit(static_cast<unsigned char>(c[s.pos])) || c[s.pos] == '.')) ++s.pos;
        // The exponent belongs to the number: in 1.5E-3 the '-' must not be read as the start of a
        // new term.
        if (s.pos < c.size() && c[s.pos] == 'E') {
            ++s.pos;
            if (s.pos < c.size() && (c[s.pos] == '-' || c[s.pos] == '+')) ++s.pos;
            while (s.pos < c.size() && std::isdigit(static_cast<unsigned char>(c[s.pos]))) ++s.pos;
        }
        return Constant(EvaluateText(s, c.substr(start, s.pos - start)));
    }
    if (ch == 'X') {
        ++s.pos;
        Poly p{};
        p[1] = 1;
        return p;
    }
    // X is handled above, so it cannot get here and be evaluated as a constant.
    if (ch >= 'O' && ch <= 'Z') {
        ++s.pos;
        return Constant(EvaluateText(s, std::string(1, static_cast<char>(ch))));
    }
    if (ch == '-' || ch == '+') {  // a sign inside a product, as in 2*-3
        ++s.pos;
        Poly p = ReadPrimary(s, group);
        if (ch == '-')
            for (auto& v : p) v = -v;
        return p;
    }
    s.error = true;
    s.pos = c.size();
    return Constant(0);
}

// A primary with its integer power.
Poly ReadPower(ExpandState& s, int& group) {
    bool bareX = s.pos < s.code.size() && s.code[s.pos] == 'X';
    Poly base = ReadPrimary(s, group);
    if (s.error || s.pos >= s.code.size() || s.code[s.pos] != '^') return base;
    ++s.pos;
    bool negative = false;
    if (s.pos < s.code.size() && s.code[s.pos] == '-') {
        negative = true;
        ++s.pos;
    }
    size_t start = s.pos;
    while (s.pos < s.code.size() && std::isdigit(static_cast<unsigned char>(s.code[s.pos]))) ++s.pos;
    size_t digits = s.pos - start;
    // An exponent needs at least one digit, and directly after x at most two.
    if (digits == 0 || (bareX && digits > 2)) {
        s.error = true;
        return base;
    }
    long n = std::stol(s.code.substr(start, std::min<size_t>(digits, 6)));
    // A constant base may have a negative exponent: 2^-3 goes to IntegerPower with -3. A base with
    // x may not, since the result would be no polynomial.
    if (!HasX(base)) {
        long double v = IntegerPower(base[0], negative ? -n : n);
        if (EvalError) s.error = true;
        return Constant(v);
    }
    // Degree 14 is the highest that the coefficient arrays are used for, so x^15 is refused here.
    if (negative || n > 14) {
        s.error = true;
        return base;
    }
    // Multiplies up from 1, so exponent 0 gives the constant 1. The limit on n does not bound the
    // degree: (x^2+1)^8 passes the test above and fails at the eighth multiplication, when degree
    // 16 would arise.
    Poly result = Constant(1);
    for (long k = 0; k < n && !s.error; ++k) {
        MultiplyPolynomials(base, result);
        if (CalcError) s.error = true;
    }
    return result;
}

// A term: powers joined by '*' and '/'.
Poly ParsePolynomialTerm(ExpandState& s) {
    int firstGroup = -1;
    int group = -1;
    Poly term = ReadPower(s, group);
    firstGroup = group;
    while (!s.error && s.pos < s.code.size() && (s.code[s.pos] == '*' || s.code[s.pos] == '/')) {
        char op = s.code[s.pos++];
        Poly factor = ReadPower(s, group);
        if (s.error) break;
        if (op == '/') {
            if (HasX(factor) || factor[0] == 0) {
                s.error = true;
                break;
            }
            for (auto& v : term) v /= factor[0];
            continue;
        }
        MultiplyPolynomials(factor, term);
        if (CalcError) s.error = true;
        // Two bracket groups multiplied are reduced into the slot of the first.
        if (group >= 0) {
            // In (x+1)*(x+2)*(x+3) the first two groups take slots 0 and 1, the product falls back
            // to 0, and the third group takes 1 again. Long products therefore stay within the ten
            // slots, while groups that are added each keep theirs.
            if (firstGroup >= 0)
                s.slots = firstGroup;
            else
                firstGroup = group;
        }
    }
    return term;
}

// Stops at the end of the code or in front of a ')', which the caller must deal with. A sign is
// optional before the first term and required before every other one.
Poly ParsePolynomialSum(ExpandState& s) {
    Poly sum{};
    bool first = true;
    while (!s.error && s.pos < s.code.size() && s.code[s.pos] != ')') {
        bool minus = false;
        if (s.code[s.pos] == '+' || s.code[s.pos] == '-') {
            minus = s.code[s.pos] == '-';
            ++s.pos;
        } else if (!first) {
            s.error = true;
            break;
        }
        first = false;
        Poly term = ParsePolynomialTerm(s);
        for (int k = 0; k < 16; ++k) sum[k] += minus ? -term[k] : term[k];
    }
    if (first) s.error = true;  // an empty group
    return sum;
}

// Bracket depth of code[from..to] counted from from; the stretch that the check of a divisor,
// an exponent or a function argument looks at.
bool StretchHasX(const std::string& code, size_t from, size_t to) {
    for (size_t k = from; k <= to && k < code.size(); ++k)
        if (code[k] == 'X') return true;
    return false;
}

}  // namespace

// Replaces b by a times b. The product is built in c, so b keeps its old value if the degree
// passes 14; CalcError is then set. Zero products beyond that degree are harmless and skipped.
// CalcError is not cleared here, so the caller must start with it false.
void MultiplyPolynomials(const std::array<long double, 16>& a, std::array<long double, 16>& b) {
    std::array<long double, 16> c{};
    for (int i = 0; i <= 14; ++i)
        for (int j = 0; j <= 14; ++j) {
            long double v = a[i] * b[j];
            if (i + j > 14) {
                if (v != 0) {
                    CalcError = true;
                    return;
                }
                continue;
            }
            c[i + j] += v;
        }
    b = c;
}

bool XPlacementAllowed(const std::string& code) {
    const int n = static_cast<int>(code.size());
    // The code ends with ',', so an operator needs at least two more characters after it: its
    // operand and the comma.
    for (int i = 0; i <= n - 3; ++i) {
        unsigned char ch = code[i];
        if (!(ch == '/' || ch == 'E' || ch == '^' || IsFunctionLetter(ch))) continue;
        int depth = 0;
        int j = i;
        // Follows the operand up to the next '*', '+', '-' or ',' outside brackets, or to the
        // bracket that closes around it. In X/2+X, the stretch is "/2+" and is allowed; in
        // 2/(X+1), the '+' is inside the bracket, so the stretch reaches X and the text is
        // refused.
        for (int k = i; k < n; ++k) {
            if (code[k] == '(') ++depth;
            if (code[k] == ')') --depth;
            j = k;
            if (depth < 0) break;
            // The character straight after the operator cannot end the stretch, since it may be
            // the sign of the operand, as in ^-2.
            if (k > i + 1 && depth == 0 &&
                (code[k] == '*' || code[k] == '+' || code[k] == ',' || code[k] == '-'))
                break;
        }
        if (StretchHasX(code, i, j)) return false;
        // With a negative exponent the base must be free of x too, so the same search runs
        // backwards from '^'. (X+1)^-2 is refused, 2^-3*X is allowed.
        if (ch == '^' && i + 1 < n && code[i + 1] == '-') {
            int d = 0;
            int k = i - 1;
            for (; k > 0; --k) {
                if (code[k] == ')') ++d;
                if (code[k] == '(') --d;
                if (d == 0 && (code[k] == '*' || code[k] == '+' || code[k] == '-')) break;
            }
            if (StretchHasX(code, std::max(k, 0), i)) return false;
        }
    }
    return true;
}

// The code must have passed XPlacementAllowed, and CalcError must be false on entry, as it is only
// set here and a value left over would stop the first multiplication. On failure coeffs is
// untouched.
void ExpandBrackets(const std::string& code, RationalCoeffs& coeffs) {
    ExpandState s;
    s.code = code;
    // The sum parser does not know the closing ',' and would report it as an error.
    if (!s.code.empty() && s.code.back() == ',') s.code.pop_back();
    Poly p = ParsePolynomialSum(s);
    if (!s.error && s.pos != s.code.size()) s.error = true;  // an unmatched ')'
    // So nine groups may still be held at the end: nine bracketed terms in a sum pass, ten fail.
    if (!s.error) TakeSlot(s);                                 // the final sum needs a slot too
    if (s.error) {
        CalcError = true;
        return;
    }
    if (p[15] != 0) {
        CalcError = true;
        return;
    }
    for (int k = 0; k < 16; ++k) coeffs[k] = p[k];
}

// Must run before ParsePolynomial, which works p and q into the coefficients as numbers. A
// parameter whose flag is already set is not asked for again, so numerator and denominator share
// one value. An aborted input repeats the question, so the parameter has a value on return.
void AskUsedParameters(const std::string& text) {
    FormulaCode code;
    // The result is not looked at: here the code is just searched for P and Q. ParsePolynomial
    // compiles the text again and reports a syntax error.
    CompileFormula("PQX", text, code);
    if (!PUsed && code.find('P') != std::string::npos) {
        PUsed = true;
        do {
            WriteText(" Parameter p= ");
            ReadConstantExpression(VarValues[VarIndex('P')]);
            if (InputAborted) WriteLine();
        } while (InputAborted);
    }
    if (!QUsed && code.find('Q') != std::string::npos) {
        QUsed = true;
        do {
            WriteText(" Parameter q= ");
            ReadConstantExpression(VarValues[VarIndex('Q')]);
            if (InputAborted) WriteLine();
        } while (InputAborted);
    }
    ParamsUsed = PUsed || QUsed;
}

// Success or failure is told by CalcError, and the message is already written on return. After a
// syntax error or a misplaced x, coeffs and degree keep their old contents.
void ParsePolynomial(const std::string& text, RationalCoeffs& coeffs, uint8_t& degree, bool asDenominator) {
    CalcError = false;
    FormulaCode code;
    if (CompileFormula("PQX", text, code)) {
        CalcError = true;
        WriteOwnLine(ErrorText);
        return;
    }
    if (!XPlacementAllowed(code)) {
        CalcError = true;
        WriteOwnLine(" Syntax error!");
        return;
    }
    if (asDenominator) {
        ParseProductForm(text);
        // The product form has put its result into Rational, not into the parameters. If one of
        // its factors failed, CalcError stays set for the caller.
        if (Rational.ProductForm) return;
        CalcError = false;
    }
    // ExpandBrackets writes nothing on failure, so after an error the result is the zero
    // polynomial of degree 0 rather than old coefficients.
    for (auto& c : coeffs) c = 0;
    ExpandBrackets(code, coeffs);
    // The degree follows from the coefficients, not from the highest power typed: x^2-x^2+3*x
    // gives 1. The zero polynomial gives 0.
    degree = 14;
    while (degree > 0 && static_cast<long double>(coeffs[degree]) == 0) --degree;
    if (CalcError) WriteOwnLine(" Error!");
}

// Cuts the text at each '*' outside brackets. False means that it is no product, and
// ParsePolynomial then expands it as a whole. The factors stand at 1 to count. For 2*(x-1)^3*5
// they are (x-1) with exponent 3 and, as the last, 2*5 with exponent 1.
bool SplitProductForm(const std::string& typed, std::array<ProductFactor, 16>& factors, int& count) {
    count = 0;
    std::string text;
    for (char c : typed)
        if (c != ' ') text += c;
    std::string constants;  // the pieces without x, kept apart so that no exponent applies to them
    const size_t n = text.size();
    int depth = 0;
    size_t pieceStart = 0;
    for (size_t i = 0; i < n; ++i) {
        char ch = text[i];
        if (ch == '(') ++depth;
        if (ch == ')') --depth;
        bool last = i + 1 == n;
        // A sign in the first place belongs to the first factor and does not make the text a sum.
        if (i == 0 && !last) continue;
        // Any other '+' or '-' outside brackets makes it a sum, unless it is the sign of an
        // exponent, as in 1E-3 or 2^-1.
        if (depth == 0 && (ch == '+' || ch == '-') && i > 0) {
            char before = text[i - 1];
            if (before != 'E' && before != 'e' && before != '^') return false;
        }
        if (!((depth == 0 && ch == '*') || last)) continue;
        std::string piece = text.substr(pieceStart, (last && ch != '*' ? i + 1 : i) - pieceStart);
        pieceStart = i + 1;
        if (piece.find('x') == std::string::npos && piece.find('X') == std::string::npos) {
            if (!piece.empty()) constants += (constants.empty() ? "" : "*") + piece;
            continue;
        }
        ProductFactor f;
        f.Text = piece;
        // Only the exponent of a bracket is taken off. x^3 stays whole with exponent 1, and its
        // triple root is found from the polynomial.
        if (piece.size() > 1 && piece.front() == '(' && std::isdigit(static_cast<unsigned char>(piece.back()))) {
            size_t hat = piece.rfind('^');
            if (hat == std::string::npos || hat + 1 >= piece.size()) return false;
            std::string digits = piece.substr(hat + 1);
            for (char d : digits)
                if (!std::isdigit(static_cast<unsigned char>(d))) return false;
            if (digits.size() > 2) return false;
            int e = std::stoi(digits);
            if (e > 14) return false;
            f.Exponent = e;
            f.Text = piece.substr(0, hat);
        }
        // Thirteen factors and the constant one make 14, which fits the array with its unused
        // place 0.
        if (count >= 13) return false;
        factors[++count] = f;
    }
    // A single factor without an exponent gains nothing from this form, and neither does a text of
    // constants alone.
    if (count < 2 && (count == 0 || factors[1].Exponent == 1)) return false;
    if (!constants.empty()) {  // the constant pieces multiply the leading coefficient once
        ProductFactor f;
        f.Text = constants;
        f.Exponent = 1;
        factors[++count] = f;
    }
    return true;
}

void ParseProductForm(const std::string& text) {
    RationalModel& r = Rational;
    r.ProductForm = false;
    r.DenominatorDegree = 0;
    std::array<ProductFactor, 16> factors;
    int count = 0;
    if (!SplitProductForm(text, factors, count)) return;
    // Set before the factors are read, so that an error in one of them ends the parsing instead of
    // starting a second attempt on the whole text.
    r.ProductForm = true;
    long double leading = 1;
    // GroupRootsIntoFactors refills the tables in Rational for each factor, so the results are
    // collected here and copied back after the loop.
    std::array<RealPole, 16> poles{};
    std::array<QuadFactor, 16> quads{};
    int poleCount = 0, quadCount = 0;
    int degreeSum = 0;
    for (int f = 1; f <= count; ++f) {
        RationalCoeffs c{};
        uint8_t d = 0;
        // With asDenominator false a factor is not split again, which also keeps the two functions
        // from calling each other without end.
        ParsePolynomial(factors[f].Text, c, d, false);
        if (!CalcError) {
            // (x^2+1)^3*(x-2)^2 counts 6 + 2 = 8. The limit of 14 also bounds the entries of poles
            // and quads, so it must be tested before they are filled.
            degreeSum += d * factors[f].Exponent;
            if (degreeSum > 14) {
                CalcError = true;
                WriteOwnLine(" Error!");
            }
        }
        if (CalcError) return;
        // The tables describe the factors without their leading coefficients, which are gathered
        // here: (2*x-1)^3 contributes 8, the constant factor its value.
        for (int e = 0; e < factors[f].Exponent; ++e) leading *= static_cast<long double>(c[d]);
        if (d == 0 || factors[f].Exponent == 0) continue;  // a factor x^0 is the constant 1
        PolyCoefficients a{};
        for (int k = 0; k <= 14; ++k) a[k] = static_cast<double>(static_cast<long double>(c[k]));
        FindPolynomialRoots(d, a, r.Roots);
        if (CalcError) return;
        GroupRootsIntoFactors(d);
        for (int k = 1; k <= r.RealRootCount; ++k) {
            // The multiplicity within the factor is multiplied by the exponent: (x^2-2*x+1)^3
            // gives the pole 1 with multiplicity 6.
            poles[++poleCount] = r.RealPoleTable[k];
            poles[poleCount].Multiplicity =
                static_cast<long double>(r.RealPoleTable[k].Multiplicity) * factors[f].Exponent;
        }
        for (int k = 1; k <= r.ComplexPairCount; ++k) {
            quads[++quadCount] = r.QuadFactorTable[k];
            quads[quadCount].Multiplicity =
                static_cast<long double>(r.QuadFactorTable[k].Multiplicity) * factors[f].Exponent;
        }
    }
    r.DenominatorDegree = static_cast<uint8_t>(degreeSum);
    r.RealPoleTable = poles;
    r.QuadFactorTable = quads;
    r.RealRootCount = static_cast<uint8_t>(poleCount);
    r.ComplexPairCount = static_cast<uint8_t>(quadCount);
    // Until now a pole shared by two factors, as 1 in (x-1)*(x^2-1), stands in the table twice.
    // The tables, counts and degree must be stored in Rational before this call and the next.
    SortAndMergeFactors();
    ExpandFactorProduct();
    // Brings the leading coefficient back in: for 2*(x-1)^2 the coefficients of x^2-2x+1 become
    // those of 2x^2-4x+2. Places above the degree are cleared, and the text is made last so that
    // it shows the scaled values.
    for (int k = 0; k <= 15; ++k)
        r.DenominatorCoeffs[k] = k <= r.DenominatorDegree ? static_cast<long double>(r.DenominatorCoeffs[k]) * leading : 0;
    PolynomialText(r.DenominatorCoeffs, r.DenominatorDegree, r.DenominatorText);
}
