// Property tests of the differentiation and the simplifier over a generated corpus: derivatives
// agree with difference quotients, simplified formulas keep their values, display texts read
// cleanly, and no compiled code makes either of them fault.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "formula/compiler.h"
#include "formula/derive.h"
#include "formula/simplify.h"
#include "tests/formula/formula_corpus.h"

namespace {

// The points lie on both sides of 0 and none is a whole number, which keeps them off places such
// as 0 and 1 where 1/x, ln or a typical bo condition changes behaviour.
const long double kPoints[] = {-2.7L, -1.3L, -0.6L, 0.35L, 0.9L, 1.7L, 2.4L, 3.1L};

// Counts for one kind of derivative. A point enters pointsChecked as soon as it has an estimate,
// so beyondRange and boDegenerate are parts of that number, and the boDegenerate points were never
// compared.
struct Tally {
    int formulas = 0, failedDerivations = 0, pointsChecked = 0, beyondRange = 0, boDegenerate = 0;
    std::vector<std::string> faults;
    // Keeps 40 texts and then one "...", so the printed number of faults stops at 41 however many
    // there were.
    void Fault(const std::string& text) {
        if (faults.size() < 40) faults.push_back(text);
        else if (faults.size() == 40) faults.push_back("...");
    }
};

// Besides messages, this writes numbers into code for the d/dp check. %Lg turns to a lower-case e
// for very small or large values, and e is a function letter in the code, so values put into code
// must stay in plain notation, as -1.1, 0.6 and 2.2 do.
std::string Num(long double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%.12Lg", v);
    return b;
}

// A bo term of the code is 0 at x: the chain rule then meets an inner function that the bo
// factor makes 0 (d/dx sqrt(bo(x<0)*x) = bo(x<0)/(2*sqrt(bo(x<0)*x)) is 0/0 for x > 0).
bool HasVanishingBoTerm(const FormulaCode& code, char letter, long double x) {
    // Each "r(" is followed to its matching parenthesis and that piece is evaluated alone, with
    // the closing comma a code needs. In r(X$0$4)*X, the match is at k = 7, so the 8 characters
    // r(X$0$4) are cut out; at x = -1.3 that is bo(x>0) = 0 and the answer is true. A piece that
    // cannot be evaluated does not count as vanishing.
    for (size_t i = 0; i + 1 < code.size(); ++i) {
        if (code[i] != 'r' || code[i + 1] != '(') continue;
        int depth = 0;
        size_t k = i + 1;
        for (; k < code.size(); ++k) {
            if (code[k] == '(') ++depth;
            else if (code[k] == ')' && --depth == 0) break;
        }
        long double v = 1;
        if (corpus::ValueAt(code.substr(i, k - i + 1) + ",", letter, corpus::Stored(x), v) && v == 0) return true;
    }
    return false;
}

// Checks that derivative (the code of d code / d letter) agrees with difference quotients.
void CheckDerivative(const FormulaCode& code, const FormulaCode& derivative, char letter, const std::string& what,
                     Tally& tally) {
    for (long double x : kPoints) {
        long double estimate = 0, value = 0;
        // Without a usable estimate there is nothing to compare with, so the point is passed over
        // and not counted.
        if (!corpus::DifferenceQuotient(code, letter, x, estimate)) continue;
        ++tally.pointsChecked;
        if (!corpus::ValueAt(derivative, letter, corpus::Stored(x), value)) {
            // Out of the evaluator's range only (an intermediate beyond 1E18 or 2^127)?
            corpus::SetPoint(letter, x);
            value = corpus::Reference(derivative, letter, corpus::Stored(x)).Value();
            // The cast makes a value beyond the range of double infinite too, so it is handled as
            // undefined.
            if (!std::isfinite((double)value)) {
                // The chain rule at an inner function that a vanishing bo factor makes 0
                // everywhere: d/dx sqrt(bo(x<0)*x) for x > 0 is 0/0, not a wrong rule.
                if (HasVanishingBoTerm(derivative, letter, x)) {
                    ++tally.boDegenerate;
                    continue;
                }
                tally.Fault(what + " " + code + " d/d" + letter + " = " + derivative + " undefined at " + Num(x));
                continue;
            }
            // The reference value takes the place of the evaluator's, and the point still goes
            // through the comparison below.
            ++tally.beyondRange;
        }
        // The tolerance is absolute for slopes up to 1 and relative above: an estimate of 500
        // allows a difference of 5E-4.
        if (std::fabs(value - estimate) > 1E-6L * std::max(1.0L, std::fabs(estimate)))
            tally.Fault(what + " " + code + " d/d" + letter + " = " + derivative + " at " + Num(x) + ": " +
                        Num(value) + " vs " + Num(estimate));
    }
}

// Display texts read as a person would write them.
bool CleanDisplay(const std::string& text) {
    // A factor 1: "1*" where the 1 is a number of its own and not an exponent (x^-1*2 is fine).
    for (size_t p = text.find("1*"); p != std::string::npos; p = text.find("1*", p + 1)) {
        // The character before the 1 decides. In 21*x it is a digit and in 0.1*x a point, so the 1
        // ends a longer number; in x^-1*2 the minus follows ^, so it is an exponent. 1*x at the
        // start and 3+1*x are unclean.
        char b = p > 0 ? text[p - 1] : '\0';
        bool exponent = b == '^' || (b == '-' && p > 1 && text[p - 2] == '^');
        if (!exponent && !(b >= '0' && b <= '9') && b != '.') return false;
    }
    return text.find("+-") == std::string::npos && text.find("--") == std::string::npos &&
           text.find("()") == std::string::npos;
}

// The corpus is seeded; TESSMAR_CORPUS_SEED and TESSMAR_CORPUS_SIZE explore others by hand.
uint32_t Seed(uint32_t fixed) {
    const char* env = std::getenv("TESSMAR_CORPUS_SEED");
    // The value from the environment is added to the fixed seed, so tests with different fixed
    // seeds still get different corpora; 0 gives the usual ones.
    return env ? (uint32_t)std::strtoul(env, nullptr, 10) + fixed : fixed;
}
int Size(int fixed) {
    const char* env = std::getenv("TESSMAR_CORPUS_SIZE");
    return env ? std::atoi(env) : fixed;
}

// The same seed and count give the same formulas again, which the d/dt part below relies on to
// reuse the corpus of the first part.
std::vector<FormulaCode> Corpus(uint32_t seed, int count) {
    corpus::Generator gen(seed);
    std::vector<FormulaCode> codes;
    // At most 20 tries for each wanted formula: if few texts compile, the corpus comes out shorter
    // and the loop still ends.
    for (int tries = 0; (int)codes.size() < count && tries < count * 20; ++tries) {
        std::string text = gen.Formula();
        FormulaCode code;
        if (CompileFormula("XPQ", text, code)) continue;
        codes.push_back(code);
    }
    return codes;
}

TEST(DeriveProperty, DerivativesAgreeWithDifferenceQuotients) {
    Tally first, second, param;
    int unclean = 0;
    std::string uncleanExample;
    for (const FormulaCode& code : Corpus(Seed(20261226), Size(600))) {
        ++first.formulas;
        FormulaCode g;
        std::string display = DeriveFormula('X', code, g);
        if (DeriveFailed) {
            ++first.failedDerivations;
            continue;
        }
        ASSERT_FALSE(g.empty());
        // The comma closes a code, and the evaluations that follow take g as a complete code, so
        // the test stops here if it is absent.
        ASSERT_EQ(g.back(), ',') << code;
        if (!CleanDisplay(display)) {
            ++unclean;
            uncleanExample += code + " -> " + display + "\n";
        }
        CheckDerivative(code, g, 'X', "first", first);
        ++second.formulas;
        FormulaCode g2;
        DeriveFormula('x', g, g2);
        // DeriveFailed belongs to the latest call, so it has to be read before the next
        // DeriveFormula.
        if (DeriveFailed) ++second.failedDerivations;
        else CheckDerivative(g, g2, 'X', "second", second);
        ++param.formulas;
        FormulaCode gp;
        DeriveFormula('p', code, gp);
        if (DeriveFailed) ++param.failedDerivations;
        else {
            // Vary p around its value at the points of x.
            for (long double x : {-1.1L, 0.6L, 2.2L}) {
                VarValues[VarIndex('X')] = Real48(x);
                long double estimate = 0, value = 0;
                // The difference quotient in p with x fixed: evaluate through a copy with x as a number.
                FormulaCode fixed;
                // The parentheses keep a negative number whole under a power: at x = -1.1 the code
                // P*X^2, becomes P*(-1.1)^2, and not P*-1.1^2.
                for (char c : code) fixed += c == 'X' ? std::string("(") + Num(corpus::Stored(x)) + ")" : std::string(1, c);
                FormulaCode gpFixed;
                for (char c : gp) gpFixed += c == 'X' ? std::string("(") + Num(corpus::Stored(x)) + ")" : std::string(1, c);
                // Each X grows into a bracketed number, so a code that was within the 255
                // characters can exceed them here; such a point is skipped.
                if (fixed.size() > 255 || gpFixed.size() > 255) continue;
                // P is varied around 0.7, the value SetPoint gives it elsewhere.
                if (!corpus::DifferenceQuotient(fixed, 'P', 0.7L, estimate)) continue;
                ++param.pointsChecked;
                if (!corpus::ValueAt(gpFixed, 'P', corpus::Stored(0.7L), value)) {
                    if (HasVanishingBoTerm(gpFixed, 'P', 0.7L)) {
                        ++param.boDegenerate;
                        continue;
                    }
                    corpus::SetPoint('P', 0.7L);
                    value = corpus::Reference(gpFixed, 'P', corpus::Stored(0.7L)).Value();
                    if (!std::isfinite((double)value)) {
                        param.Fault(code + " d/dp = " + gp + " undefined at x=" + Num(x));
                        continue;
                    }
                    ++param.beyondRange;
                }
                if (std::fabs(value - estimate) > 1E-6L * std::max(1.0L, std::fabs(estimate)))
                    param.Fault(code + " d/dp = " + gp + " at x=" + Num(x) + ": " + Num(value) + " vs " + Num(estimate));
            }
        }
    }
    // d/dt of the same formulas with t in place of x and x in place of p: x is then a constant.
    Tally inT;
    for (const FormulaCode& code : Corpus(Seed(20261226), Size(600))) {
        FormulaCode t;
        // Both letters change in one pass over the characters. Two passes with P to X first would
        // turn the new X into T as well.
        for (char c : code) t += c == 'X' ? 'T' : c == 'P' ? 'X' : c;
        ++inT.formulas;
        FormulaCode g;
        DeriveFormula('t', t, g);
        if (DeriveFailed) {
            ++inT.failedDerivations;
            continue;
        }
        VarValues[VarIndex('X')] = Real48(0.7L);
        // SetPoint puts P at 0.7; X takes its place here, so the letters need their own values.
        for (long double x : kPoints) {
            long double estimate = 0, value = 0;
            // The order matters: SetPoint sets the letters first, then X gets its constant 0.7.
            auto at = [&](const FormulaCode& c, long double tv, long double& v) {
                corpus::SetPoint('T', tv);
                VarValues[VarIndex('X')] = Real48(0.7L);
                v = EvaluateCode(c);
                return !EvalError;
            };
            // Central quotients are taken at the steps 1E-3, 5E-4 and 2.5E-4.
            long double h = 1E-3L, e[3];
            bool ok = true;
            for (int k = 0; k < 3 && ok; ++k, h /= 2) {
                // The quotient divides by the distance of the stored points, not by 2h, because
                // storing rounds them. Function values of 1E7 or more are refused, since their
                // rounding would swamp the small difference.
                long double tp = corpus::Stored(x + h), tm = corpus::Stored(x - h), fp, fm;
                ok = at(t, tp, fp) && at(t, tm, fm) && std::fabs(fp) < 1E7L && std::fabs(fm) < 1E7L;
                if (ok) e[k] = (fp - fm) / (tp - tm);
            }
            if (!ok) continue;
            // The error of a central quotient shrinks with h squared, so this combination cancels
            // its main part: with e[0] = d+4c and e[1] = d+c, (4*e[1]-e[0])/3 is d. If the two
            // results disagree, as near a jump or a pole, the estimate is not trusted and the
            // point is dropped.
            long double r1 = (4 * e[1] - e[0]) / 3, r2 = (4 * e[2] - e[1]) / 3;
            if (std::fabs(r1 - r2) > 1E-8L * (1 + std::fabs(r2)) || std::fabs(r2) > 1E6L) continue;
            estimate = r2;
            ++inT.pointsChecked;
            if (!at(g, corpus::Stored(x), value)) {
                if (HasVanishingBoTerm(g, 'T', x)) {
                    ++inT.boDegenerate;
                    continue;
                }
                at(g, corpus::Stored(x), value);  // sets the letters for the plain evaluation
                value = corpus::Reference(g, 'T', corpus::Stored(x)).Value();
                if (!std::isfinite((double)value)) {
                    inT.Fault(t + " d/dt = " + g + " undefined at " + Num(x));
                    continue;
                }
                ++inT.beyondRange;
            }
            if (std::fabs(value - estimate) > 1E-6L * std::max(1.0L, std::fabs(estimate)))
                inT.Fault(t + " d/dt = " + g + " at " + Num(x) + ": " + Num(value) + " vs " + Num(estimate));
        }
    }
    std::printf("d/dt with x constant: %d formulas, %d failed, %d points checked (%d beyond range, %d at a "
                "vanishing bo factor), %zu faults\n",
                inT.formulas, inT.failedDerivations, inT.pointsChecked, inT.beyondRange, inT.boDegenerate,
                inT.faults.size());
    // Faults are reported after the loops, so one run shows them for many formulas instead of
    // stopping at the first.
    for (const auto& f : inT.faults) ADD_FAILURE() << f;
    std::printf("first derivatives: %d formulas, %d failed (DeriveFailed), %d points checked (%d beyond the "
                "evaluator's range, %d undefined at a vanishing bo factor), %zu faults\n",
                first.formulas, first.failedDerivations, first.pointsChecked, first.beyondRange, first.boDegenerate,
                first.faults.size());
    std::printf("second derivatives: %d formulas, %d failed, %d points checked (%d beyond range, %d at a vanishing "
                "bo factor), %zu faults\n",
                second.formulas, second.failedDerivations, second.pointsChecked, second.beyondRange,
                second.boDegenerate, second.faults.size());
    std::printf("d/dp: %d formulas, %d failed, %d points checked (%d beyond range, %d at a vanishing bo factor), "
                "%zu faults\n",
                param.formulas, param.failedDerivations, param.pointsChecked, param.beyondRange, param.boDegenerate,
                param.faults.size());
    for (const auto& f : first.faults) ADD_FAILURE() << f;
    for (const auto& f : second.faults) ADD_FAILURE() << f;
    for (const auto& f : param.faults) ADD_FAILURE() << f;
    EXPECT_EQ(unclean, 0) << uncleanExample;
    // Guards against passing because nearly every point was skipped. 600 formulas at 8 points give
    // at most 4800; a TESSMAR_CORPUS_SIZE of 100 gives at most 800 and fails here.
    EXPECT_GT(first.pointsChecked, 1000);
}

TEST(SimplifyProperty, SimplifiedFormulasKeepTheirValues) {
    int checked = 0;
    std::vector<std::string> faults;
    for (const FormulaCode& code : Corpus(Seed(777), Size(600))) {
        // SimplifyFormula works in place, so it gets a copy and code stays for the comparison.
        FormulaCode s = code;
        SimplifyFormula(s);
        if (s == ",") s = "0,";  // the simplifier's form of a formula that is 0
        ASSERT_FALSE(s.empty());
        ASSERT_EQ(s.back(), ',') << code;
        ASSERT_LE(s.size(), 255u);
        for (long double x : kPoints) {
            long double a = 0, b = 0;
            // The check runs one way: where the original has no value, or one above 1E7, the
            // simplified form may do anything.
            if (!corpus::ValueAt(code, 'X', corpus::Stored(x), a) || std::fabs(a) > 1E7L) continue;
            ++checked;
            if (!corpus::ValueAt(s, 'X', corpus::Stored(x), b)) {
                corpus::SetPoint('X', x);
                b = corpus::Reference(s, 'X', corpus::Stored(x)).Value();
                // The reference separates a mere range problem of the evaluator from a value that
                // simplifying has lost; the latter is a fault.
                if (!std::isfinite((double)b)) {
                    if (faults.size() < 40) faults.push_back(code + " -> " + s + " undefined at " + Num(x));
                    continue;
                }
            }
            if (std::fabs(a - b) > 1E-6L * std::max(1.0L, std::fabs(a)))
                if (faults.size() < 40) faults.push_back(code + " -> " + s + " at " + Num(x) + ": " + Num(a) + " vs " + Num(b));
        }
    }
    std::printf("simplify: %d points checked, %zu faults\n", checked, faults.size());
    for (const auto& f : faults) ADD_FAILURE() << f;
    EXPECT_GT(checked, 1000);
}

// Random typed texts, most of them nonsense: whatever compiles goes through both operations.
TEST(DeriveProperty, NoCompiledCodeFaults) {
    // The seed is fixed and the draws use % on the raw generator, whose sequence the C++ standard
    // prescribes, so a failing text comes back on every run. The environment variables have no
    // effect on this test.
    std::mt19937 rng(4242);
    static const char* pieces[] = {"x", "p", "q", "t", "y", "1", "2", "0", ".5", "3.25", "1E3", "2E-5", "+", "-", "*", "/",
                                   "^", "^2", "^-1", "^(1/3)", "^(2/3)", "^x", "(", ")", "(", ")", "sin(", "cos(", "tan(",
                                   "cot(", "arcsin(", "arccos(", "arctan(", "arccot(", "sinh(", "cosh(", "tanh(", "coth(",
                                   "exp(", "ln(", "sqrt(", "abs(", "sgn(", "bo(", "<", ">", "<=", ">=", "=", "<>",
                                   "\xE3", "\xFB", "0*", "1*", "*1", "/1", "^0", "^1"};
    const int n = sizeof pieces / sizeof pieces[0];
    int compiled = 0;
    corpus::Generator gen(31337);
    for (int i = 0; i < 30000; ++i) {
        std::string text;
        // Even rounds string together 1 to 12 pieces; odd rounds damage a well-formed formula
        // slightly, which gets further into the compiler than pure nonsense.
        if (i % 2 == 0) {
            int len = 1 + (int)(rng() % 12);
            for (int k = 0; k < len; ++k) text += pieces[rng() % n];
        } else {
            // A corpus formula with a piece put in or cut out somewhere.
            text = gen.Formula();
            // The + 1 admits the position after the last character, which both insert and erase
            // accept, and keeps the divisor above 0 for an empty text.
            size_t at = rng() % (text.size() + 1);
            if (rng() % 2) text.insert(at, pieces[rng() % n]);
            else text.erase(at, rng() % 4);
        }
        FormulaCode code;
        if (CompileFormula("XPQTY", text, code)) continue;
        ++compiled;
        FormulaCode s = code;
        SimplifyFormula(s);
        EXPECT_LE(s.size(), 255u);
        for (char v : {'x', 't', 'p'}) {
            FormulaCode g;
            std::string display = DeriveFormula(v, code, g);
            if (DeriveFailed) {
                // A failed call must leave exactly this: a bare comma as code and no display text.
                EXPECT_EQ(g, ",");
                EXPECT_TRUE(display.empty());
            } else {
                ASSERT_FALSE(g.empty());
                EXPECT_EQ(g.back(), ',') << code;
                EXPECT_LE(g.size(), 255u);
                // The display text has its own limit, 252 characters, apart from the 255 of the
                // code.
                EXPECT_LE(display.size(), 252u);
            }
        }
    }
    // The generator also runs the corpus formulas, which compile far more often.
    for (const FormulaCode& code : Corpus(99, 300)) {
        FormulaCode g = code, g2;
        // Takes up to three derivatives in a row, each from the code of the one before, and stops
        // at the first that fails.
        for (int k = 0; k < 3 && !DeriveFailed; ++k) {
            DeriveFormula('x', g, g2);
            g = g2;
        }
        // The loop condition reads DeriveFailed before a formula's first derivative, so a failure
        // left standing would skip all the formulas after it.
        DeriveFailed = false;
    }
    // Texts of the code alphabet that no compiler made: neither operation may fault on them.
    static const char alphabet[] = "0123456789.+-*/^()((()))abcdefghijklmnopqrOPQTXYE$";
    for (int i = 0; i < 20000; ++i) {
        std::string junk;
        int len = 1 + (int)(rng() % 40);
        // sizeof counts the closing zero of the string, hence the - 1; a zero character never gets
        // into the text.
        for (int k = 0; k < len; ++k) junk += alphabet[rng() % (sizeof alphabet - 1)];
        junk += ',';
        FormulaCode s = junk, g;
        // Nothing is expected of the results but their length: such a text has no defined meaning,
        // and the calls merely have to return.
        SimplifyFormula(s);
        EXPECT_LE(s.size(), 255u);
        DeriveFormula('x', junk, g);
        EXPECT_LE(g.size(), 255u);
    }
    std::printf("random texts: %d compiled\n", compiled);
    // Without enough compiled texts the checks inside the loop would hardly have run.
    EXPECT_GT(compiled, 500);
}

}  // namespace
