// The numerical core of the chapter "Rational functions" without the screen: the polynomial
// parser, the product form, partial fractions against independent numpy references, the texts and
// the antiderivative (checked by differentiating it numerically).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "chapters/rational/rational_chapter.h"
#include "chapters/rational/rational_graph.h"
#include "chapters/rational/rational_texts.h"
#include "formula/compiler.h"
#include "rational_fixture.h"
#include "shell/graph_window.h"

namespace {

// Reads blank-separated numbers and stops at the first token that is not one. A lone "-" stands
// for an empty list, so a column can be empty and still hold a character: getline on '|' would
// drop an empty last field and leave the line one field short.
std::vector<double> Numbers(const std::string& text) {
    std::vector<double> v;
    if (text == "-") return v;
    std::istringstream in(text);
    double x;
    while (in >> x) v.push_back(x);
    return v;
}

// One line of the reference file. Both lists are 0-based, while the model's fraction coefficients
// start at 1, so fractions[k] belongs to FractionCoefficients[k + 1].
struct ReferenceCase {
    std::string name, numerator, denominator;
    std::vector<double> quotient, fractions;
};

// Splits each data line at '|' into name, numerator, denominator, quotient and fractions. A file
// that cannot be opened gives an empty list without an error here; the count check in
// MatchIndependentReferences turns that into a failure.
std::vector<ReferenceCase> LoadReferences() {
    std::vector<ReferenceCase> cases;
    std::ifstream in(std::string(TESSMAR_TEST_DATA) + "/reference_values.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::istringstream parts(line);
        std::string field;
        while (std::getline(parts, field, '|')) f.push_back(field);
        // A line without exactly five fields is dropped silently, so a '|' must not appear inside
        // a field.
        if (f.size() != 5) continue;
        cases.push_back({f[0], f[1], f[2], Numbers(f[3]), Numbers(f[4])});
    }
    return cases;
}

TEST(RationalPartialFractions, MatchIndependentReferences) {
    std::vector<ReferenceCase> cases = LoadReferences();
    // Guards against a missing file or a malformed line, which would otherwise only shorten the
    // loop. Adding or removing a reference line means changing this number.
    ASSERT_EQ(cases.size(), 13u);
    for (const ReferenceCase& c : cases) {
        ASSERT_TRUE(DefineRational(c.numerator, c.denominator)) << c.name;
        // A reference to the global model, which DefineRational has just refilled for this case;
        // the next call overwrites it.
        const RationalModel& r = Rational;
        // Rounded to 4 decimals up to degree 4, to 3 above.
        const double tolerance = r.DenominatorDegree <= 4 ? 0.5e-4 + 1e-9 : 0.5e-3 + 1e-9;
        // A decomposition has as many unknown coefficients as the denominator has degrees:
        // (x+1)^2*(x-1) has degree 3 and needs three. The loop below relies on the equal sizes for
        // its indexes.
        ASSERT_EQ(static_cast<size_t>(r.DenominatorDegree), c.fractions.size()) << c.name;
        for (size_t k = 0; k < c.fractions.size(); ++k)
            EXPECT_NEAR(static_cast<double>(L(r.FractionCoefficients[k + 1])), c.fractions[k], tolerance)
                << c.name << " coefficient " << k + 1;
        // A negative quotient degree means there is no polynomial part and must match an empty
        // list; degree 1 must match two coefficients.
        ASSERT_EQ(std::max(r.QuotientDegree + 1, 0), static_cast<int>(c.quotient.size())) << c.name;
        for (size_t k = 0; k < c.quotient.size(); ++k)
            EXPECT_NEAR(static_cast<double>(L(r.QuotientCoeffs[k])), c.quotient[k], 1e-9) << c.name;
    }
}

// f at x from the compiled numerator and denominator.
long double F(long double x) {
    // Compiled formulas take x from the global variable table, so it has to be set before either
    // evaluation. The denominator is not tested for zero; the caller keeps its points away from
    // the real poles.
    VarValues[VarIndex('X')] = x;
    long double d = EvaluateCode(Rational.DenominatorCode);
    return EvaluateCode(Rational.NumeratorCode) / d;
}

// Adds up the parts over which the antiderivative text is spread, compiling each one on its own.
// Once cleared, ok stays false for the rest of the call, so one failing part spoils the whole sum.
long double Antiderivative(long double x, bool& ok) {
    long double sum = 0;
    ok = true;
    for (const std::string* part : {&Rational.IntegralText1, &Rational.IntegralText2, &Rational.IntegralText3}) {
        if (part->empty()) continue;
        FormulaCode code;
        // CompileFormula returns true on an error, not on success.
        if (CompileFormula("pqx", *part, code)) {
            ok = false;
            return 0;
        }
        VarValues[VarIndex('X')] = x;
        sum += EvaluateCode(code);
        if (EvalError) ok = false;
    }
    return sum;
}

// Compares the central difference (A(x+h) - A(x-h)) / 2h with the function itself. The constant of
// integration cancels in the difference, so the text may leave it out.
TEST(RationalAntiderivative, DifferentiatesBackToTheFunction) {
    for (const ReferenceCase& c : LoadReferences()) {
        ASSERT_TRUE(DefineRational(c.numerator, c.denominator)) << c.name;
        // The points lie on both sides of zero. A point closer than 0.3 to a real pole is skipped,
        // because the function changes too fast there: with a pole at 1.5 the point 1.55 drops
        // out. Complex pairs need no such check, as their factors have no zero on the real axis.
        for (long double x : {-3.7L, -0.45L, 0.35L, 1.55L, 2.6L, 4.3L}) {
            bool near = false;
            for (int i = 1; i <= Rational.RealRootCount; ++i)
                if (std::fabs(x - L(Rational.RealPoleTable[i].Value)) < 0.3) near = true;
            if (near) continue;
            // The error of the central difference falls with h squared, about 1e-10 here, far
            // below the tolerance of the comparison.
            const long double h = 1e-5L;
            bool ok1 = false, ok2 = false;
            long double derivative = (Antiderivative(x + h, ok1) - Antiderivative(x - h, ok2)) / (2 * h);
            ASSERT_TRUE(ok1 && ok2) << c.name << ": " << Rational.IntegralText1;
            long double f = F(x);
            // The texts carry coefficients rounded to 3 or 4 decimals.
            EXPECT_NEAR(static_cast<double>(derivative), static_cast<double>(f), 0.01 * (1 + std::fabs(f)))
                << c.name << " at " << static_cast<double>(x) << ": " << Rational.IntegralText1;
        }
    }
}

// An empty denominator defines a plain polynomial, for which the fraction text is expected to stay
// empty.
struct TextCase {
    const char* numerator;
    const char* denominator;
    const char* fraction;
    const char* integral;
};

// The texts are compared character by character, so spelling and term order count too. For
// x^3/(x^2-1) the division leaves x with remainder x, and x/(x^2-1) splits into two halves over
// x+1 and x-1.
TEST(RationalTexts, DecompositionAndAntiderivative) {
    const TextCase cases[] = {
        {"1", "x-2", "1/(x-2)", "ln(abs(x-2))"},
        {"2", "(x-1)^2", "2/(x-1)^2", "-2/(x-1)"},
        {"1", "x^2", "1/x^2", "-1/x"},
        {"1", "x", "1/x", "ln(abs(x))"},
        {"1", "x^2+1", "1/(x^2+1)", "arctan(x)"},
        {"x+1", "x^2+1", "(x+1)/(x^2+1)", "1/2*ln(x^2+1)+arctan(x)"},
        {"1", "x^2+4*x+5", "1/(x^2+4*x+5)", "arctan(x+2)"},
        {"1", "(x^2+1)^2", "1/(x^2+1)^2", "1/2*arctan(x)+1/2*x/(x^2+1)"},
        {"x^3", "x^2-1", "x+1/2/(x+1)+1/2/(x-1)", "1/2*x^2+1/2*ln(abs(x+1))+1/2*ln(abs(x-1))"},
        {"x", "x-1", "1+1/(x-1)", "x+ln(abs(x-1))"},
        {"x^2-1", "", "", "1/3*x^3-x"},
    };
    for (const TextCase& c : cases) {
        ASSERT_TRUE(DefineRational(c.numerator, c.denominator)) << c.numerator << " / " << c.denominator;
        EXPECT_EQ(Rational.FractionText1, c.fraction) << c.denominator;
        EXPECT_EQ(Rational.IntegralText1, c.integral) << c.denominator;
        // These antiderivatives are short enough to stay whole in the first text.
        EXPECT_EQ(Rational.IntegralText2, "");
    }
}

TEST(RationalTexts, RationalTextBracketsOnlyPartsWithOperators) {
    ASSERT_TRUE(DefineRational("x^2-1", "x^2+1"));
    EXPECT_EQ(RationalProblemFileText(), "x;(x^2-1)/(x^2+1);");
    ASSERT_TRUE(DefineRational("2", "x"));
    EXPECT_EQ(RationalProblemFileText(), "x;2/x;");
    ASSERT_TRUE(DefineRational("x^3-x", ""));
    EXPECT_EQ(RationalProblemFileText(), "x;x^3-x;");
    ASSERT_TRUE(DefineRational("x+1", "(x-1)*(x+2)"));
    // The brackets around the denominator carry meaning: without them, (x+1)/(x-1)*(x+2) would
    // multiply by x+2 instead of dividing by it.
    EXPECT_EQ(Rational.RationalText, "(x+1)/((x-1)*(x+2))");
}

// A numerator saved alone comes back from its file as the same polynomial, still without a
// denominator, also when it holds a '/' at which the load would split the field.
TEST(RationalProblemFiles, NumeratorAloneLoadsBackAsTheSameFunction) {
    struct Case {
        const char* numerator;
        const char* file;
        std::vector<double> coeffs;  // x^0 first
    };
    // A '/' in a lone numerator makes the saved text need brackets around the whole. (x+2)/4*(x-2)
    // begins and ends with a bracket, but these are not one pair, so an outer pair is added;
    // (x/2+1) already has one and gets no second.
    const std::vector<Case> cases = {
        {"x^3-x", "x;x^3-x;", {0, -1, 0, 1}},
        {"x/2+1", "x;(x/2+1);", {1, 0.5}},
        {"(x+2)/4*(x-2)", "x;((x+2)/4*(x-2));", {-1, 0, 0.25}},
        {"(x/2+1)", "x;(x/2+1);", {1, 0.5}},  // already whole in brackets
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(DefineRational(c.numerator, "")) << c.numerator;
        const std::string file = RationalProblemFileText();
        EXPECT_EQ(file, c.file);
        std::string numerator, denominator;
        // Cuts off the leading "x;" and the closing ";", three characters in all: "x;x^3-x;"
        // leaves "x^3-x".
        SplitFunctionField(file.substr(2, file.size() - 3), numerator, denominator);
        EXPECT_EQ(denominator, "") << c.numerator;
        // Starts again from an empty model, so the coefficients checked below come from the
        // reloaded text alone.
        ASSERT_TRUE(DefineRational(numerator, denominator)) << numerator;
        EXPECT_TRUE(Rational.NoDenominator);
        ASSERT_EQ(Rational.NumeratorDegree, static_cast<int>(c.coeffs.size()) - 1) << numerator;
        for (size_t k = 0; k < c.coeffs.size(); ++k)
            EXPECT_NEAR(static_cast<double>(Rational.NumeratorCoeffs[k]), c.coeffs[k], 1e-12) << numerator << " x^" << k;
    }
}

// A rejected text is judged by its message alone, so its coefficient list stays empty.
struct ParseCase {
    const char* text;
    bool asDenominator;
    long double p;
    bool ok;
    std::vector<double> coeffs;  // x^0 first, up to the degree; or the message
    const char* message;
};

TEST(RationalParser, CoefficientsAndRejections) {
    // The rows mark the parser's limits: degree 14 passes and 15 fails, also when only the product
    // reaches it, as 8 + 7 does; a sum of nine brackets passes and ten fail. Texts that are not
    // polynomials in x give " Syntax error!", while exceeded limits and coefficients without a
    // value give " Error!".
    const ParseCase cases[] = {
        {"x^2-1", false, 0, true, {-1, 0, 1}, ""},
        {"2*x^2+p*x", false, 3, true, {0, 3, 2}, ""},
        {"(p+1)*x", false, 2, true, {0, 3}, ""},
        {"(x+1)^2*(x-1)", false, 0, true, {-1, -1, 1, 1}, ""},
        {"(x-1)", true, 0, true, {-1, 1}, ""},
        {"x/2+3*x^3", false, 0, true, {0, 0.5, 0, 3}, ""},
        {"(2*x+1)*(x-3)*x", false, 0, true, {0, -3, -5, 2}, ""},
        {"-(x+1)^2", false, 0, true, {-1, -2, -1}, ""},
        {"1.5E-3*x", false, 0, true, {0, 0.0015}, ""},
        {"x*x-x^0", false, 0, true, {-1, 0, 1}, ""},
        {"((x+1)*(x-1))^2", false, 0, true, {1, 0, -2, 0, 1}, ""},
        {"(x+1)*(x+2)/2", false, 0, true, {1, 1.5, 0.5}, ""},
        {"-x^2+2*(x+1)^2", false, 0, true, {2, 4, 1}, ""},
        {"p^2*x^2", false, 3, true, {0, 0, 9}, ""},
        {"sin(p)*x+\xe3", false, 1, true, {3.14159265358979, 0.8414709848078965}, ""},
        {"(p+1)^-1*x", false, 1, true, {0, 0.5}, ""},
        {"(x^2+1)^7", false, 0, true, {1, 0, 7, 0, 21, 0, 35, 0, 35, 0, 21, 0, 7, 0, 1}, ""},
        {"(x+1)+(x+2)+(x+3)+(x+4)+(x+5)+(x+6)+(x+7)+(x+8)+(x+9)", false, 0, true, {45, 9}, ""},
        {"(x+1)+(x+2)+(x+3)+(x+4)+(x+5)+(x+6)+(x+7)+(x+8)+(x+9)+(x+10)", false, 0, false, {}, " Error!"},
        {"1/x", false, 0, false, {}, " Syntax error!"},
        {"x^-1", false, 0, false, {}, " Syntax error!"},
        {"sin(x)", false, 0, false, {}, " Syntax error!"},
        {"2^x", false, 0, false, {}, " Syntax error!"},
        {"x^(1/2)", false, 0, false, {}, " Syntax error!"},
        {"1/(x+1)", false, 0, false, {}, " Syntax error!"},
        {"x^15", false, 0, false, {}, " Error!"},
        {"x^100", false, 0, false, {}, " Error!"},
        {"(x+1)^8*(x-1)^7", false, 0, false, {}, " Error!"},
        {"(x+1)^8*(x-1)^7", true, 0, false, {}, " Error!"},
        {"1/p*x", false, 0, false, {}, " Error!"},  // a coefficient that cannot be evaluated
    };
    for (const ParseCase& c : cases) {
        Rational = RationalModel{};
        // Clears the screen so that LastScreenLine cannot pick up the message of the previous
        // case.
        ClrScr();
        VarValues[VarIndex('P')] = c.p;
        RationalCoeffs coeffs{};
        uint8_t degree = 0;
        ParsePolynomial(c.text, coeffs, degree, c.asDenominator);
        // The loop does not clear CalcError itself; it counts on ParsePolynomial to set the flag
        // afresh for each text.
        EXPECT_EQ(!CalcError, c.ok) << c.text;
        if (!c.ok) {
            EXPECT_EQ(LastScreenLine(), c.message) << c.text;
            continue;
        }
        // A single bracket without a power, such as (x-1), does not count as a product even when
        // parsed as a denominator.
        EXPECT_FALSE(Rational.ProductForm) << c.text;
        ASSERT_EQ(static_cast<size_t>(degree) + 1, c.coeffs.size()) << c.text;
        for (size_t k = 0; k < c.coeffs.size(); ++k)
            EXPECT_NEAR(static_cast<double>(L(coeffs[k])), c.coeffs[k], 1e-9) << c.text << " x^" << k;
    }
}

TEST(RationalParser, CompilerMessageForTextsThatDoNotCompile) {
    ClrScr();
    RationalCoeffs coeffs{};
    uint8_t degree = 0;
    ParsePolynomial("x+y", coeffs, degree);
    EXPECT_TRUE(CalcError);
    EXPECT_EQ(LastScreenLine(), ErrorText);
    // LastScreenLine returns an empty string for a blank screen, so without this check the
    // comparison above would also pass if no message existed at all.
    EXPECT_FALSE(ErrorText.empty());
}

// Poles are listed by rising value, each with its multiplicity. The count of quadratic factors
// ignores their powers, so (x^2+1)^2 counts once.
struct ProductCase {
    const char* text;
    std::vector<double> coeffs;  // the expanded denominator, x^0 first
    std::vector<std::pair<double, int>> poles;
    int quads;
};

// Parsing alone must fill the pole table and the factor counts; no computation follows. Equal
// factors are merged even when apart, so the two (x-1) around (x^2+1)^2 give one pole of
// multiplicity 2, and a factor to the power 0 leaves no pole.
TEST(RationalProductForm, FactorsPolesAndLeadingCoefficient) {
    const ProductCase cases[] = {
        {"(x+1)^2*(x-1)", {-1, -1, 1, 1}, {{-1, 2}, {1, 1}}, 0},
        {"3*(x-1)*(x+2)", {-6, 3, 3}, {{-2, 1}, {1, 1}}, 0},
        {"(x-1)*(x+2)*3", {-6, 3, 3}, {{-2, 1}, {1, 1}}, 0},
        // The constant stays outside the power: 3*(x-1)^2, not 9*(x-1)^2.
        {"(x-1)^2*3", {3, -6, 3}, {{1, 2}}, 0},
        {"(x-1)*(x^2+1)^2*(x-1)", {1, -2, 3, -4, 3, -2, 1}, {{1, 2}}, 1},
        {"(x-1)^0*(x+2)^2", {4, 4, 1}, {{-2, 2}}, 0},
        {"x^2*(x-2)", {0, 0, -2, 1}, {{0, 2}, {2, 1}}, 0},
    };
    for (const ProductCase& c : cases) {
        // The counts and ProductForm live in the global model, so each case starts from an empty
        // one.
        Rational = RationalModel{};
        ParsePolynomial(c.text, Rational.DenominatorCoeffs, Rational.DenominatorDegree, true);
        ASSERT_FALSE(CalcError) << c.text;
        EXPECT_TRUE(Rational.ProductForm) << c.text;
        ASSERT_EQ(Rational.DenominatorDegree + 1u, c.coeffs.size()) << c.text;
        for (size_t k = 0; k < c.coeffs.size(); ++k)
            EXPECT_NEAR(static_cast<double>(L(Rational.DenominatorCoeffs[k])), c.coeffs[k], 1e-9) << c.text << " x^" << k;
        ASSERT_EQ(Rational.RealRootCount, c.poles.size()) << c.text;
        for (size_t i = 0; i < c.poles.size(); ++i) {
            EXPECT_NEAR(static_cast<double>(L(Rational.RealPoleTable[i + 1].Value)), c.poles[i].first, 1e-9) << c.text;
            EXPECT_EQ(Round(L(Rational.RealPoleTable[i + 1].Multiplicity)), c.poles[i].second) << c.text;
        }
        EXPECT_EQ(Rational.ComplexPairCount, c.quads) << c.text;
    }
    std::array<ProductFactor, 16> factors;
    int count = 0;
    // Refused are a single bracket without a power, a sum outside the brackets and a digit that
    // follows a bracket without an operator. One bracket with a power is enough to be accepted.
    EXPECT_FALSE(SplitProductForm("(x-1)", factors, count));
    EXPECT_FALSE(SplitProductForm("(x-1)*(x+1)+1", factors, count));
    EXPECT_FALSE(SplitProductForm("(x-1)2*(x+1)", factors, count));
    EXPECT_TRUE(SplitProductForm("(x-1)^2", factors, count));
}

TEST(RationalProductForm, DenominatorTextIsTheExpandedPolynomial) {
    ASSERT_TRUE(DefineRational("1", "(x+1)^2*(x-1)"));
    EXPECT_EQ(Rational.DenominatorText, "x^3+x^2-x-1");
    // The terms run by rising pole and then by rising power. The -1/4 and 1/4 over the simple
    // factors cancel for large x, as they must when the function falls off like 1/x^3.
    EXPECT_EQ(Rational.FractionText1, "-1/4/(x+1)-1/2/(x+1)^2+1/4/(x-1)");
}

// Near degree 14 the shown decomposition holds the exact coefficients (sympy: apart), not values
// off in the third decimal.
TEST(RationalTexts, DegreeFourteenDecompositionIsExact) {
    ASSERT_TRUE(DefineRational("x^13+1", "(x^2+1)^7"));
    // A long decomposition may run on into the second text, so both are joined before comparing.
    const std::string text = Rational.FractionText1 + Rational.FractionText2;
    // With u = x^2+1, x^13 is x*(u-1)^6, which gives the binomial coefficients 1, 6, 15, 20, 15,
    // 6, 1 with alternating signs. The lone 1 of the numerator joins the last term.
    EXPECT_EQ(text, "x/(x^2+1)-6*x/(x^2+1)^2+15*x/(x^2+1)^3-20*x/(x^2+1)^4+15*x/(x^2+1)^5-6*x/(x^2+1)^6+(x+1)/(x^2+1)^7");
}

TEST(RationalTidy, TidyAndPolynomialText) {
    // Brackets go only around a plain number, and a factor 1 only where it stands alone: in 2E-1*x
    // the "1*" belongs to the exponent and must stay.
    const std::pair<const char*, const char*> tidy[] = {
        {"+ 1*x+-2.500", "x-2.5"}, {"(3)", "3"},       {"(x+1)", "(x+1)"}, {"", ""},
        {"2*1/x", "2/x"},         {"1.0*x^2", "x^2"}, {"2E-1*x", "2E-1*x"}, {"x++1", "x+1"},
    };
    for (const auto& t : tidy) {
        std::string s = t.first;
        TidyFormulaText(s);
        EXPECT_EQ(s, t.second) << t.first;
    }
    RationalCoeffs c{};
    // The index is the power of x. Zero coefficients give no term and a coefficient 1 is not
    // written, so this becomes x^2-1.
    c[0] = -1;
    c[2] = 1;
    std::string text;
    PolynomialText(c, 2, text);
    EXPECT_EQ(text, "x^2-1");
    c = {};
    c[0] = 2;
    c[1] = -3;
    c[2] = 1;
    PolynomialText(c, 2, text);
    EXPECT_EQ(text, "x^2-3*x+2");
    c = {};
    c[0] = -1;
    PolynomialText(c, 0, text);
    EXPECT_EQ(text, "-1");
}

TEST(RationalNumerics, RoundingSolverAndGrouping) {
    Rational = RationalModel{};
    // RoundCoefficient takes the number of decimals from this global degree: four up to degree 4,
    // three above. The large value further down comes back unrounded.
    Rational.DenominatorDegree = 4;
    EXPECT_EQ(static_cast<double>(RoundCoefficient(0.123456L)), 0.1235);
    EXPECT_EQ(static_cast<double>(RoundCoefficient(0.00005L)), 0.0);  // half to even
    Rational.DenominatorDegree = 5;
    EXPECT_EQ(static_cast<double>(RoundCoefficient(0.123456L)), 0.123);
    EXPECT_EQ(static_cast<double>(RoundCoefficient(20000.123456L)), 20000.123456);

    // A singular system gives false and zeros instead of a division by zero.
    FractionMatrix m{};
    FractionVector b{}, x{};
    // Matrix and vectors are used from index 1. The second row is twice the first, so the
    // determinant 1*4 - 2*2 is 0, and the call must fail although the right sides fit together.
    m[1][1] = 1;
    m[1][2] = 2;
    m[2][1] = 2;
    m[2][2] = 4;
    b[1] = 1;
    b[2] = 2;
    EXPECT_FALSE(SolveLinearSystemFullPivot(m, b, 2, x));
    EXPECT_TRUE(std::isfinite(x[1]) && std::isfinite(x[2]));
    // Now x1 + 2*x2 = 1 and 2*x1 + 3*x2 = 1, solved by -1 and 1. The other entries are reused, so
    // the test counts on the first call leaving m and b unchanged.
    m[2][2] = 3;
    b[2] = 1;
    EXPECT_TRUE(SolveLinearSystemFullPivot(m, b, 2, x));
    EXPECT_NEAR(x[1], -1, 1e-12);
    EXPECT_NEAR(x[2], 1, 1e-12);

    // Two pairs with the same real part, interleaved, still pair each root with its conjugate.
    Rational.Roots[1] = {0, 1};
    Rational.Roots[2] = {0, 2};
    Rational.Roots[3] = {0, -1};
    Rational.Roots[4] = {0, -2};
    GroupRootsIntoFactors(4);
    ASSERT_EQ(Rational.ComplexPairCount, 2);
    // Each root times its conjugate gives 1 for i and 4 for 2i. Pairing neighbours in the list
    // would mix the two.
    EXPECT_NEAR(static_cast<double>(L(Rational.QuadFactorTable[1].Q)), 1, 1e-12);
    EXPECT_NEAR(static_cast<double>(L(Rational.QuadFactorTable[2].Q)), 4, 1e-12);
}

// A double root found from expanded coefficients must become one entry with multiplicity 2, not
// two close ones. With p = 4, x/(x^2-4) has poles at -2 and 2 and the coefficient 1/2 over each.
TEST(RationalFunction, DoubleRootKeepsOneEntryAndParametersCount) {
    ASSERT_TRUE(DefineRational("1", "x^2-2*x+1"));
    ASSERT_EQ(Rational.RealRootCount, 1);
    EXPECT_EQ(Round(L(Rational.RealPoleTable[1].Multiplicity)), 2);
    ASSERT_TRUE(DefineRational("x", "x^2-p", 4));
    ASSERT_EQ(Rational.RealRootCount, 2);
    EXPECT_NEAR(static_cast<double>(L(Rational.RealPoleTable[1].Value)), -2, 1e-9);
    EXPECT_NEAR(static_cast<double>(L(Rational.FractionCoefficients[1])), 0.5, 1e-9);
    // A new function leaves no poles of the last one behind.
    ASSERT_TRUE(DefineRational("x^2-1", ""));
    EXPECT_EQ(Rational.RealRootCount, 0);
}

struct RangeCase {
    const char* numerator;
    const char* denominator;
    double xMin, xMax;
};

// The ends lie somewhat outside the points that matter: roots -2 and 2 give -2.4 and 2.2, the pole
// 3 gives 3.3, and x^2+4*x+5 with real part -2 gives -2.4.
TEST(RationalGraphRanges, FromPolesQuadraticFactorsAndRoots) {
    const RangeCase cases[] = {
        {"1", "x-3", -1.2, 3.3},
        {"1", "x^2+4*x+5", -2.4, 1.1},
        {"x^2-4", "", -2.4, 2.2},
    };
    for (const RangeCase& c : cases) {
        ASSERT_TRUE(DefineRational(c.numerator, c.denominator)) << c.denominator;
        // Reads the current model and writes the global graph window, so the function must be
        // defined first.
        SetRationalGraphRanges();
        EXPECT_NEAR(static_cast<double>(L(GraphWindow.GraphXMin)), c.xMin, 1e-9) << c.denominator;
        EXPECT_NEAR(static_cast<double>(L(GraphWindow.GraphXMax)), c.xMax, 1e-9) << c.denominator;
    }
    ASSERT_TRUE(DefineRational("1", "x-3"));
    long double y = 0;
    // At the pole the function has no value and the call reports false; at 4 it gives 1/(4-3) = 1.
    EXPECT_FALSE(RationalGraphValue(3, y));
    EXPECT_TRUE(RationalGraphValue(4, y));
    EXPECT_NEAR(static_cast<double>(y), 1, 1e-12);
}

// The field is cut at a '/' outside brackets. That is why x/2+1 falls apart into x and 2+1, and
// why saving puts such a numerator in brackets. Stripping the first and last bracket of
// (x+1)*(x-1) would leave the broken text x+1)*(x-1.
TEST(RationalProblemFiles, SplitFunctionField) {
    const char* cases[][3] = {
        {"(x^2-1)/(x^2+1)", "x^2-1", "x^2+1"},
        {"2/x", "2", "x"},
        {"x^3-x", "x^3-x", ""},
        {"(x+1)/((x-1)*(x+2))", "x+1", "(x-1)*(x+2)"},
        {"x/2+1", "x", "2+1"},
        // Brackets are taken off only when they enclose the whole part.
        {"(x+1)*(x-1)/x", "(x+1)*(x-1)", "x"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        std::string n, d;
        SplitFunctionField(c[0], n, d);
        EXPECT_EQ(n, c[1]) << c[0];
        EXPECT_EQ(d, c[2]) << c[0];
    }
}

}  // namespace
