// Right-side analysis: the compiled f(x) is read as a tree and brought into the form
// sum of exp(a*x)*(P1(x)*cos(b*x)+P2(x)*sin(b*x)); the coefficient texts stay formula codes so
// that they can be evaluated again after every change of p and q.
#include "deq/right_side.h"
#include <vector>
#include "deq/deq_program.h"
#include "deq/general_solution.h"
#include "platform/console.h"
#include "shell/value_input.h"

// Turns the compiled right side into at most MaxSummands summands and their numeric values.
// SplitRightSide finds the outer terms with a recursive-descent Reader, groups neighbouring
// polynomial terms and passes each group to AnalyseTerm, which files coefficient texts into slots
// by power and merges equal neighbours. AnalyseRightSide then evaluates the texts, finds the
// degrees, drops summands that vanish and, for a single equation, starts BuildGeneralSolution. The
// split must come first, since evaluation works on the texts it leaves. SplitCount counts the
// summands found, SummandCount those that remain.
uint8_t SplitCount = 0;
uint8_t SummandCount = 0;
std::array<std::string, 4> ExponentTexts;
std::array<std::string, 4> FrequencyTexts;
std::array<Real48, 4> ExponentValues{};
std::array<Real48, 4> FrequencyValues{};
// Six slots per summand: the coefficient of x^k in summand i is at 6*(i-1)+k, so x^3 of summand 2
// is entry 9. An empty text means that the power does not occur.
std::array<std::string, 18> CosSlots;
std::array<std::string, 18> SinSlots;
std::array<Real48, 18> CosCoefficients{};
std::array<Real48, 18> SinCoefficients{};
std::array<uint8_t, 4> SummandDegree{};
PolyCoefficients CharPolyCoefficients{};

namespace {

// ---- Coefficient texts: constant formula codes combined without changing their value ----

// A sign that joins two terms at the outer level of T (not a leading sign, not inside brackets,
// not the sign of an exponent).
bool HasOuterSum(const std::string& t) {
    // The sign in 2E-5 or 2^-3 belongs to a number, so neither text counts as a sum; 2-(3+4) does,
    // through its first minus.
    int depth = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '(') ++depth;
        else if (c == ')') --depth;
        else if ((c == '+' || c == '-') && depth == 0 && i > 0 && t[i - 1] != 'E' && t[i - 1] != '^')
            return true;
    }
    return false;
}

bool HasOuterOperator(const std::string& t) {
    if (HasOuterSum(t)) return true;
    int depth = 0;
    for (char c : t) {
        if (c == '(') ++depth;
        else if (c == ')') --depth;
        else if ((c == '*' || c == '/') && depth == 0) return true;
    }
    return false;
}

// Brackets a text that would change its meaning as a factor: 2+3 times 4 must become (2+3)*4, and
// a leading sign must not follow an operator directly.
std::string Wrapped(const std::string& t) {
    if (!t.empty() && (t[0] == '-' || t[0] == '+' || HasOuterSum(t))) return "(" + t + ")";
    return t;
}

std::string Negated(const std::string& t) {
    // A leading minus may be dropped only if it covers the whole text: -2 becomes 2, but -2+3
    // becomes -(-2+3).
    if (t.size() > 1 && t[0] == '-' && !HasOuterSum(t.substr(1))) return t.substr(1);
    if (HasOuterSum(t) || (!t.empty() && t[0] == '+')) return "-(" + t + ")";
    return "-" + t;
}

// Unit factors are left out, which keeps the slot texts short and lets equal exponents such as 2
// and 1*2 come out as the same text.
std::string Times(const std::string& a, const std::string& b) {
    if (a == "1") return b;
    if (b == "1") return a;
    if (a == "-1") return Negated(b);
    if (b == "-1") return Negated(a);
    return Wrapped(a) + "*" + Wrapped(b);
}

std::string Divided(const std::string& a, const std::string& d) {
    // A divisor needs brackets for products too: dividing by 2*3 must give /(2*3), since /2*3
    // would multiply by 3.
    const std::string divisor = (!d.empty() && (d[0] == '-' || d[0] == '+')) || HasOuterOperator(d) ? "(" + d + ")" : d;
    return Wrapped(a) + "/" + divisor;
}

std::string Plus(const std::string& a, const std::string& b) {
    if (b.empty()) return a;
    if (a.empty()) return b;
    // A text with its own sign is appended directly: 2 and -3 give 2-3.
    if (!b.empty() && (b[0] == '-' || b[0] == '+')) return a + b;
    return a + "+" + b;
}

// ---- The tree form of a part of the code ----

// One product: Coefficient * x^Power * exp(Exponent*x) * cos or sin(Frequency*x).
struct Monomial {
    std::string Coefficient = "1";
    int Power = 0;
    std::string Exponent;   // empty: no exp of x
    int Trig = 0;           // 0 none, 1 cos, 2 sin
    std::string Frequency;  // empty: no cos or sin of x
};
using Form = std::vector<Monomial>;

// Recursive descent over the code: Expression calls Term, Term calls Factor, Factor calls Primary,
// and Primary returns to Expression inside brackets. Each returns its part as a sum of monomials
// and leaves pos behind what it read. Once rejected is set, the returned form has no meaning and
// callers must stop.
struct Reader {
    std::string text;  // the code without its final ','
    size_t pos = 0;
    bool rejected = false;

    char Peek() const { return pos < text.size() ? text[pos] : '\0'; }
    void Reject() { rejected = true; }

    // A part without x is a constant: its own text is its coefficient.
    Form Constant(size_t from) const {
        Monomial m;
        m.Coefficient = text.substr(from, pos - from);
        return Form{m};
    }
    // Looks only at the text read since from. If there is no X at all, find returns npos, which is
    // larger than pos, so the result is false.
    bool HasX(size_t from) const { return text.find('X', from) < pos; }

    // Reads signed terms until something other than a sign follows; a closing bracket is left for
    // the caller to check.
    Form Expression() {
        const size_t from = pos;
        Form sum;
        bool first = true;
        while (!rejected) {
            char sign = '+';
            if (Peek() == '+' || Peek() == '-') sign = text[pos++];
            else if (!first) break;
            first = false;
            Form term = Term();
            if (rejected) break;
            for (auto& m : term) {
                if (sign == '-') m.Coefficient = Negated(m.Coefficient);
                sum.push_back(m);
            }
            if (Peek() != '+' && Peek() != '-') break;
        }
        // A sum without x collapses to one monomial, so 2+3 is the single coefficient text 2+3 and
        // not two constants.
        if (!rejected && !HasX(from)) return Constant(from);
        return sum;
    }

    Form Term() {
        const size_t from = pos;
        Form product = Factor();
        while (!rejected && (Peek() == '*' || Peek() == '/')) {
            const char op = text[pos++];
            const size_t at = pos;
            Form f = Factor();
            if (rejected) break;
            if (op == '/') {
                if (HasX(at)) {  // division by x or by exp, cos, sin of x
                    Reject();
                    break;
                }
                // A divisor without x comes back as one monomial, so its first entry holds the
                // whole text.
                for (auto& m : product) m.Coefficient = Divided(m.Coefficient, f[0].Coefficient);
            } else {
                product = Multiplied(product, f);
            }
        }
        if (!rejected && !HasX(from)) return Constant(from);
        return product;
    }

    // A product of two polynomials in x, such as x*(x+1), is not of the form (a polynomial is
    // written as a sum, each power once).
    static bool HasPowerOfX(const Form& f) {
        for (const auto& m : f)
            if (m.Power > 0) return true;
        return false;
    }

    // Multiplies each monomial of one side with each of the other. 2*(x+1) gives the coefficient 2
    // for x^1 and for x^0, and x*x^2 gives x^3.
    Form Multiplied(const Form& l, const Form& r) {
        Form out;
        if (HasPowerOfX(l) && HasPowerOfX(r) && (l.size() > 1 || r.size() > 1)) {
            Reject();
            return out;
        }
        for (const auto& a : l)
            for (const auto& b : r) {
                // At most one exp and one cos or sin may meet in a product, since a monomial has a
                // single place for each.
                if ((!a.Exponent.empty() && !b.Exponent.empty()) || (a.Trig && b.Trig)) {
                    Reject();  // exp times exp, products of cos and sin
                    return out;
                }
                Monomial m;
                m.Coefficient = Times(a.Coefficient, b.Coefficient);
                m.Power = a.Power + b.Power;
                m.Exponent = a.Exponent.empty() ? b.Exponent : a.Exponent;
                m.Trig = a.Trig ? a.Trig : b.Trig;
                m.Frequency = a.Trig ? a.Frequency : b.Frequency;
                if (m.Power > MaxSummandDegree) {
                    Reject();
                    return out;
                }
                out.push_back(m);
            }
        return out;
    }

    Form Factor() {
        const size_t from = pos;
        Form base = Primary();
        if (rejected) return base;
        // The exponent must be a plain whole number with an optional sign. The cap of 99 keeps a
        // long digit string from overflowing k and still lies above the allowed degree.
        if (Peek() == '^') {
            ++pos;
            bool negative = false;
            if (Peek() == '-' || Peek() == '+') negative = text[pos++] == '-';
            long k = 0;
            if (!isdigit(static_cast<unsigned char>(Peek()))) {
                Reject();
                return base;
            }
            while (isdigit(static_cast<unsigned char>(Peek()))) k = std::min(99L, k * 10 + (text[pos++] - '0'));
            // Constants leave before the checks on powers of x, so 2^-3 is accepted and kept as
            // text.
            if (!HasX(from)) return Constant(from);
            // Only a plain power of x may be raised: sin(x)^2, x^-1 and x^6 are not of the form.
            if (negative || base.size() != 1 || base[0].Coefficient != "1" || !base[0].Exponent.empty() ||
                base[0].Trig || base[0].Power * k > MaxSummandDegree) {
                Reject();
                return base;
            }
            base[0].Power *= static_cast<int>(k);
        }
        return base;
    }

    Form Primary() {
        const size_t from = pos;
        const char c = Peek();
        if (c == '(') {
            ++pos;
            Form inner = Expression();
            if (rejected) return inner;
            if (Peek() != ')') {
                Reject();
                return inner;
            }
            ++pos;
            if (!HasX(from)) return Constant(from);
            return inner;
        }
        if (isdigit(static_cast<unsigned char>(c)) || c == '.') {
            while (isdigit(static_cast<unsigned char>(Peek())) || Peek() == '.') ++pos;
            if (Peek() == 'E') {
                ++pos;
                if (Peek() == '+' || Peek() == '-') ++pos;
                while (isdigit(static_cast<unsigned char>(Peek()))) ++pos;
            }
            return Constant(from);
        }
        // X must be tested before the range O..Z below, which contains it; the other letters of
        // that range are read as constants.
        if (c == 'X') {
            ++pos;
            Monomial m;
            m.Power = 1;
            return Form{m};
        }
        if (c >= 'O' && c <= 'Z') {
            ++pos;
            return Constant(from);
        }
        if (c >= 'a' && c <= 'r' && pos + 1 < text.size() && text[pos + 1] == '(') {
            pos += 2;
            const size_t argFrom = pos;
            Form arg = Expression();
            if (rejected) return arg;
            if (Peek() != ')') {
                Reject();
                return arg;
            }
            const size_t argEnd = pos;
            ++pos;
            // A function of a constant, whichever letter it has, is itself a constant and is kept
            // as text; only with x inside does the choice of function matter.
            if (!HasX(from)) return Constant(from);
            if (c != 'm' && c != 'b' && c != 'a') {
                Reject();  // x only inside exp, cos and sin
                return arg;
            }
            // The argument must be a constant factor times x, written with x last.
            if (arg.size() != 1 || arg[0].Power != 1 || !arg[0].Exponent.empty() || arg[0].Trig ||
                text[argEnd - 1] != 'X' || argEnd == argFrom) {
                Reject();
                return arg;
            }
            Monomial m;
            // The code letter m stands for exp, b for cos and a for sin. The factor of x in the
            // argument becomes the exponent or the frequency.
            if (c == 'm') m.Exponent = arg[0].Coefficient;
            else {
                m.Trig = c == 'b' ? 1 : 2;
                m.Frequency = arg[0].Coefficient;
            }
            return Form{m};
        }
        Reject();
        return Form{};
    }
};

bool ContainsFunctionOfX(const Form& f) {
    for (const auto& m : f)
        if (!m.Exponent.empty() || m.Trig) return true;
    return false;
}

// Writes the monomials of one summand into the slots of summand SplitCount.
bool FillSummand(const Form& f) {
    const int i = SplitCount;
    std::string exponent, frequency;
    bool first = true;
    for (const auto& m : f) {
        // A missing exp or cos and sin is written as 0, so plain polynomials share one form with
        // the rest: exp(0*x) and cos(0*x) are both 1.
        const std::string e = m.Exponent.empty() ? "0" : m.Exponent;
        const std::string b = m.Trig ? m.Frequency : "0";
        if (first) {
            exponent = e;
            frequency = b;
            // Exponents and frequencies are compared as texts. (x+1)*exp(2*x) passes because both
            // monomials carry the exponent 2; nothing is stored if they differ.
            first = false;
        } else if (e != exponent || b != frequency) {
            return false;  // a sum multiplied by exp, cos or sin, or mixed frequencies
        }
    }
    ExponentTexts[i] = exponent;
    FrequencyTexts[i] = frequency;
    for (const auto& m : f) {
        // Monomials without cos or sin go to the cos slots, in line with the frequency 0.
        std::string& slot = (m.Trig == 2 ? SinSlots : CosSlots)[6 * (i - 1) + m.Power];
        slot = Plus(slot, m.Coefficient);
        if (slot.size() > static_cast<size_t>(MaxCoefficientLength)) {
            WriteText(" Coefficient too long!    ");
            WriteLine();
            return false;
        }
    }
    return true;
}

// Merges summand SplitCount into the one before when their exponent and frequency texts agree.
void MergeWithPrevious() {
    const int i = SplitCount;
    if (i < 2 || ExponentTexts[i] != ExponentTexts[i - 1] || FrequencyTexts[i] != FrequencyTexts[i - 1]) return;
    // All lengths are checked before anything is changed, so a merge that would overflow a slot
    // leaves both summands as they were.
    for (int k = 0; k < 6; ++k)
        for (auto* slots : {&CosSlots, &SinSlots}) {
            const std::string merged = Plus((*slots)[6 * (i - 2) + k], (*slots)[6 * (i - 1) + k]);
            if (merged.size() > static_cast<size_t>(MaxCoefficientLength)) return;
        }
    for (int k = 0; k < 6; ++k)
        for (auto* slots : {&CosSlots, &SinSlots}) {
            std::string& before = (*slots)[6 * (i - 2) + k];
            std::string& own = (*slots)[6 * (i - 1) + k];
            before = Plus(before, own);
            // The slots must be emptied because the next summand takes over this number once
            // SplitCount drops, and FillSummand appends to what it finds.
            own.clear();
        }
    ExponentTexts[i].clear();
    FrequencyTexts[i].clear();
    --SplitCount;
}

bool BalancedBrackets(const std::string& t) {
    int depth = 0;
    for (char c : t) {
        if (c == '(') ++depth;
        else if (c == ')' && --depth < 0) return false;
    }
    return depth == 0;
}

}  // namespace

// Files its text under the current SplitCount, so the caller must raise that count first. Returns
// true on success, the opposite sense of SplitRightSide. Text left over after the expression is a
// failure.
bool AnalyseTerm(const std::string& term) {
    Reader r;
    r.text = term;
    Form f = r.Expression();
    if (r.rejected || r.pos != r.text.size()) return false;
    if (term.find("X^-") != std::string::npos) return false;
    if (!FillSummand(f)) return false;
    MergeWithPrevious();
    return true;
}

// Returns true if the right side is rejected. A zero right side is accepted and leaves SplitCount
// at 0. The texts are cleared first, so nothing from an earlier equation is appended to.
bool SplitRightSide(const FormulaCode& code) {
    GeneralSolutionValid = true;
    SplitCount = 0;
    for (int i = 1; i <= MaxSummands; ++i) {
        ExponentTexts[i].clear();
        FrequencyTexts[i].clear();
    }
    for (auto& s : CosSlots) s.clear();
    for (auto& s : SinSlots) s.clear();
    if (code == "0,") return false;
    std::string w = code;
    if (!w.empty() && w.back() == ',') w.pop_back();
    // The outer terms, each with its sign and its form.
    Reader r;
    r.text = w;
    std::vector<std::pair<size_t, size_t>> terms;  // start (with sign) and end of each outer term
    bool first = true;
    while (r.pos < w.size()) {
        const size_t from = r.pos;
        if (r.Peek() == '+' || r.Peek() == '-') ++r.pos;
        else if (!first) return true;
        first = false;
        Form t = r.Term();
        if (r.rejected) return true;
        // The range includes the sign, so it can be cut out and read again on its own, and
        // neighbouring ranges join without a gap.
        terms.emplace_back(from, r.pos);
        if (r.pos < w.size() && r.Peek() != '+' && r.Peek() != '-') return true;
        (void)t;
    }
    if (terms.empty()) return true;
    // Consecutive terms without exp, cos or sin of x form one summand; each other term is one.
    size_t pendingFrom = std::string::npos, pendingTo = 0;
    auto analyse = [&](size_t from, size_t to) {
        if (SplitCount >= MaxSummands) return false;  // a fourth summand
        ++SplitCount;
        std::string text = w.substr(from, to - from);
        // Only a plus is removed; a minus has to stay, because Expression carries it into the
        // coefficients.
        if (!text.empty() && text[0] == '+') text.erase(0, 1);
        if (!AnalyseTerm(text)) return false;
        return true;
    };
    for (const auto& [from, to] : terms) {
        Reader t;
        t.text = w.substr(from, to - from);
        Form f = t.Expression();
        if (t.rejected) return true;
        if (ContainsFunctionOfX(f)) {
            // The waiting polynomial terms are filed before the function term, which keeps the
            // summands in the order of the input and ends the group.
            if (pendingFrom != std::string::npos) {
                if (!analyse(pendingFrom, pendingTo)) return true;
                pendingFrom = std::string::npos;
            }
            if (!analyse(from, to)) return true;
        } else {
            if (pendingFrom == std::string::npos) pendingFrom = from;
            pendingTo = to;
        }
    }
    // Polynomial terms at the end of the right side have no function term behind them to trigger
    // their filing, so it happens here.
    if (pendingFrom != std::string::npos && !analyse(pendingFrom, pendingTo)) return true;
    for (int i = 1; i <= MaxSummands; ++i) {
        // The final comma makes each text a complete formula code again for EvaluateCode. Texts
        // not in use stay empty.
        if (!ExponentTexts[i].empty()) ExponentTexts[i] += ",";
        if (!FrequencyTexts[i].empty()) FrequencyTexts[i] += ",";
        if (!BalancedBrackets(ExponentTexts[i]) || !BalancedBrackets(FrequencyTexts[i])) return true;
    }
    for (auto* slots : {&CosSlots, &SinSlots})
        for (auto& s : *slots)
            if (!s.empty()) {
                s += ",";
                if (!BalancedBrackets(s)) return true;
            }
    return false;
}

// Evaluates with the values in force at the time of the call, so a changed parameter needs a new
// call. An unreadable right side ends here with a message; an evaluation error only clears
// GeneralSolutionValid and the work goes on.
void AnalyseRightSide(const FormulaCode& code) {
    const bool rejected = SplitRightSide(code);
    if (rejected) {
        GeneralSolutionValid = false;
        WriteText(" Wrong right side!  ");
        WriteLine();
        PressAnyKey();
        return;
    }
    GeneralSolutionValid = true;
    const int n = EquationCount;
    // The characteristic coefficients belong to the single equation only; a system has no
    // coefficient a_0 to evaluate.
    CharPolyCoefficients.fill(0);
    if (ProblemKind > KindExactSystem) {
        for (int k = 0; k < n; ++k) {
            CharPolyCoefficients[k] = static_cast<double>(Real48(EvaluateCode(ExactCoefficientCodes[1][k])));
            if (EvalError) GeneralSolutionValid = false;
        }
        // The equation has leading coefficient 1, so the characteristic polynomial of degree n
        // gets it here.
        CharPolyCoefficients[n] = 1;
    }
    SummandCount = SplitCount;
    // All values are reset first because evaluate skips empty texts; without this, numbers of the
    // previous right side would remain.
    ExponentValues.fill(Real48(0));
    FrequencyValues.fill(Real48(0));
    CosCoefficients.fill(Real48(0));
    SinCoefficients.fill(Real48(0));
    if (code != "0,") {
        auto evaluate = [](const std::string& text, Real48& value) {
            if (text.empty()) return;
            value = EvaluateCode(text);
            if (EvalError) GeneralSolutionValid = false;
        };
        for (int i = 1; i <= SplitCount; ++i) {
            evaluate(ExponentTexts[i], ExponentValues[i]);
            evaluate(FrequencyTexts[i], FrequencyValues[i]);
        }
        for (int s = 0; s < 18; ++s) {
            evaluate(CosSlots[s], CosCoefficients[s]);
            evaluate(SinSlots[s], SinCoefficients[s]);
        }
    }
    for (int i = 1; i <= SplitCount; ++i) {
        // The mark 9 means that no coefficient is nonzero; it lies above every possible power.
        // Otherwise the loop ends with the highest power whose cos or sin coefficient is not zero.
        SummandDegree[i] = 9;
        for (int k = 0; k <= MaxSummandDegree; ++k)
            if (static_cast<long double>(CosCoefficients[6 * (i - 1) + k]) != 0 ||
                static_cast<long double>(SinCoefficients[6 * (i - 1) + k]) != 0)
                SummandDegree[i] = static_cast<uint8_t>(k);
    }
    // Summands that vanish for the current values are removed.
    int i = 1;
    while (i <= SummandCount) {
        bool cosZero = true;
        for (int k = 0; k <= MaxSummandDegree; ++k)
            if (static_cast<long double>(CosCoefficients[6 * (i - 1) + k]) != 0) cosZero = false;
        // A summand also vanishes if only sin coefficients are left and the frequency is 0, since
        // sin(0*x) is 0.
        if (SummandDegree[i] == 9 || (cosZero && static_cast<long double>(FrequencyValues[i]) == 0)) {
            // Moves the later summands down one place with all their texts and values. The index i
            // stays, because the next summand now stands there and must be tested too.
            for (int j = i; j < SummandCount; ++j) {
                ExponentValues[j] = ExponentValues[j + 1];
                FrequencyValues[j] = FrequencyValues[j + 1];
                ExponentTexts[j] = ExponentTexts[j + 1];
                FrequencyTexts[j] = FrequencyTexts[j + 1];
                SummandDegree[j] = SummandDegree[j + 1];
                for (int k = 0; k < 6; ++k) {
                    CosCoefficients[6 * (j - 1) + k] = CosCoefficients[6 * j + k];
                    SinCoefficients[6 * (j - 1) + k] = SinCoefficients[6 * j + k];
                    CosSlots[6 * (j - 1) + k] = CosSlots[6 * j + k];
                    SinSlots[6 * (j - 1) + k] = SinSlots[6 * j + k];
                }
            }
            --SummandCount;
        } else {
            ++i;
        }
    }
    if (!GeneralSolutionValid && (ExactChoice == 2 || ExactChoice == 8)) {
        WriteText(" Wrong right side!  ");
        WriteLine();
        if (ExactChoice == 8) PressAnyKey();
    }
    // A system has no single characteristic polynomial, so the general solution is built only for
    // a single equation, after the summands have their final numbers.
    if (ProblemKind > KindExactSystem) BuildGeneralSolution();
}
