// Symbolic differentiation: the derivative of a compiled formula as code and as display text.
//
// There is no tree: innermost brackets are cut out one after the other into numbered slots
// (referred to as D10..D39 inside texts), each slot gets its derivative text beside it (D40..D69),
// and at the end the references in the derivative are replaced by the slot texts.
#include "formula/derive.h"

#include <array>
#include <cstdint>

#include "formula/simplify.h"
#include "formula/simplify_local.h"
#include "shell/number_format.h"

bool DeriveFailed = false;

namespace {

constexpr int kMaxText = 255;

char At(const std::string& s, int i) { return (i >= 0 && i < (int)s.size()) ? s[i] : '\0'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSign(char c) { return c == '+' || c == '-'; }

// The state of one call.
struct Derivation {
    std::array<std::string, 60> slots;  // slot n is slots[n - 10]
    int counter = 9;
    std::array<std::string, 10> boStore;  // entries 1..9
    int boCount = 0;
    std::string exponent;                 // of the power being differentiated
    char variable = 'X';
    bool failed = false;
};

Derivation st;

std::string& Slot(int n) { return st.slots[n - 10]; }

std::string Ref(int n) {
    std::string r = "D";
    r += char('0' + n / 10);
    r += char('0' + n % 10);
    return r;
}

bool IsRef(const std::string& t) { return t.size() == 3 && t[0] == 'D' && IsDigit(t[1]) && IsDigit(t[2]); }

int RefNumber(const std::string& t) {
    int n = (t[1] - '0') * 10 + (t[2] - '0');
    if (n < 10 || n > 69) {
        st.failed = true;
        return 10;
    }
    return n;
}

void Fail() { st.failed = true; }

// Stores a text into a slot; a text beyond 255 characters fails the call.
void SetSlot(int n, const std::string& text) {
    if ((int)text.size() > kMaxText) {
        Fail();
        return;
    }
    Slot(n) = text;
}

int NewSlot() {
    if (st.counter >= 39) {
        Fail();
        return -1;
    }
    return ++st.counter;
}

// The slot text, put in brackets (and kept so) for a use marked (b).
const std::string& Bracketed(int n) {
    EncloseInBrackets(Slot(n));
    if ((int)Slot(n).size() > kMaxText) Fail();
    return Slot(n);
}

// The exponent text after the '^' at caret: the character after it and the digits after that.
std::string ExponentAfter(const std::string& s, int caret) {
    int i = caret + 1;
    if (i >= (int)s.size()) return "";
    int j = i + 1;
    while (j < (int)s.size() && IsDigit(s[j])) ++j;
    return s.substr(i, j - i);
}

bool HasDOrX(const std::string& t) { return t.find_first_of("DX") != std::string::npos; }

// The derivative of ln(u) for a product or quotient u of factors X, X^k, constants and slot
// references: the sum of the factors' logarithmic derivatives, dF/F, with '-' for divisors.
// Empty when u is not of that form.
std::string LogOfProduct(const std::string& u) {
    if (u.find_first_of("*/") == std::string::npos || !IsSingleTerm(u)) return "";
    std::string body = IsSign(At(u, 0)) ? u.substr(1) : u;
    std::string out;
    char op = '*';
    size_t i = 0;
    while (i <= body.size()) {
        size_t j = body.find_first_of("*/", i);
        if (j == std::string::npos) j = body.size();
        std::string f = body.substr(i, j - i);
        std::string term;
        if (f.empty()) return "";
        if (f == "X") {
            term = "1/X";
        } else if (f.rfind("X^", 0) == 0) {
            std::string e = f.substr(2);
            uint8_t err = 0;
            TextToInteger(e, err);
            if (err != 0) return "";
            term = e + "/X";
        } else if (IsRef(f)) {
            int r = RefNumber(f);
            if (Slot(r + 30) != "0") term = Ref(r + 30) + "/" + f;
        } else if (HasDOrX(f)) {
            return "";
        }
        if (!term.empty()) {
            if (op == '/') out += "-";
            else if (!out.empty()) out += "+";
            out += term;
        }
        if (j >= body.size()) break;
        op = body[j];
        i = j + 1;
    }
    if (out.empty()) return "0";
    if (out.find_first_of("+-", 1) != std::string::npos) out = "(" + out + ")";
    return out;
}

// ApplyChainRule: slot n+30 := f'(u) times du for the function of the code (18: integer power
// with the exponent text).
void ApplyChainRule(int code, int n) {
    const std::string u = Slot(n);
    const std::string du = Slot(n + 30);
    if (!HasDOrX(u) || code == 17 || du == "0") {
        Slot(n + 30) = "0";
        return;
    }
    std::string f;
    switch (code) {
        case 1: f = "b(" + u + ")"; break;
        case 2: f = "-a(" + u + ")"; break;
        case 3: f = "1/(b(" + u + "))^2"; break;
        case 4: f = "-1/(a(" + u + "))^2"; break;
        case 5: f = "1/o((1-(" + u + ")^2))"; break;
        case 6: f = "-1/o((1-(" + u + ")^2))"; break;
        case 7: f = "1/(1+(" + u + ")^2)"; break;
        case 8: f = "-1/(1+(" + u + ")^2)"; break;
        case 9: f = "j(" + u + ")"; break;
        case 10: f = "i(" + u + ")"; break;
        case 11: f = "1/(j(" + u + "))^2"; break;
        case 12: f = "-1/(i(" + u + "))^2"; break;
        case 13: f = "m(" + u + ")"; break;
        case 14: {
            std::string split = LogOfProduct(u);
            if (!split.empty()) {
                SetSlot(n + 30, split);
                return;
            }
            f = "1/(" + u + ")";
            break;
        }
        case 15: f = "1/2/o(" + u + ")"; break;
        case 16: f = "p(" + u + ")/(" + u + ")"; break;
        case 18: {
            uint8_t err = 0;
            int k = TextToInteger(st.exponent, err);
            if (err != 0) {
                Fail();
                return;
            }
            if (k == 0) {
                Slot(n + 30) = "0";
                return;
            }
            long j = (long)k - 1;
            std::string kt = st.exponent;
            if (!kt.empty() && kt[0] == '+') kt.erase(0, 1);
            f = j == 1 ? kt + "*(" + u + ")" : kt + "*(" + u + ")^" + std::to_string(j);
            break;
        }
        default: Fail(); return;
    }
    if (du != "1") {
        bool wrapped = du.size() >= 2 && du[0] == '(' && MatchingClose(du, 0) == (int)du.size() - 1;
        f += "*" + (wrapped ? du : "(" + du + ")");
    }
    SetSlot(n + 30, f);
}

// The derivative of a factor pair F1 op F2 (the table of the factor chain).
std::string PairDerivative(const std::string& f1, char op, const std::string& f2) {
    auto kind = [](const std::string& f) {
        if (f == "X") return 'X';
        if (IsRef(f)) return 'R';
        if (!HasDOrX(f)) return 'c';
        return '?';
    };
    char k1 = kind(f1), k2 = kind(f2);
    if (k1 == '?' || k2 == '?') {
        Fail();
        return "0";
    }
    int r1 = k1 == 'R' ? RefNumber(f1) : 0, r2 = k2 == 'R' ? RefNumber(f2) : 0;
    if (st.failed) return "0";
    auto T = [](int r) { return Bracketed(r); };
    auto dT = [](int r) { return Bracketed(r + 30); };
    auto zero = [](int r) { return Slot(r + 30) == "0"; };
    if (k1 == 'c' && k2 == 'c') return "0";
    if (op == '*') {
        if (k1 == 'c' && k2 == 'X') return f1;
        if (k1 == 'c' && k2 == 'R') return zero(r2) ? "0" : f1 + "*" + dT(r2);
        if (k1 == 'X' && k2 == 'c') return f2;
        if (k1 == 'R' && k2 == 'c') return zero(r1) ? "0" : dT(r1) + "*" + f2;
        if (k1 == 'X' && k2 == 'X') return "2*X";
        if (k1 == 'X' && k2 == 'R') return zero(r2) ? Slot(r2) : Slot(r2) + "+X*" + dT(r2);
        if (k1 == 'R' && k2 == 'X') return zero(r1) ? Slot(r1) : dT(r1) + "*X+" + Slot(r1);
        // R1 * R2
        std::string out;
        if (!zero(r1)) out = dT(r1) + "*" + T(r2);
        if (!zero(r2)) out += "+" + T(r1) + "*" + dT(r2);
        return out.empty() ? "0" : out;
    }
    if (k1 == 'c' && k2 == 'X') return "-" + f1 + "/X^2";
    if (k1 == 'c' && k2 == 'R') return zero(r2) ? "0" : "-" + f1 + "*" + dT(r2) + "/" + T(r2) + "^2";
    if (k1 == 'X' && k2 == 'c') return "1/" + f2;
    if (k1 == 'R' && k2 == 'c') return zero(r1) ? "0" : dT(r1) + "/" + f2;
    if (k1 == 'X' && k2 == 'X') return "0";
    if (k1 == 'X' && k2 == 'R') {
        std::string out = "1/" + T(r2);
        if (!zero(r2)) out += "-X*" + dT(r2) + "/" + T(r2) + "^2";
        return out;
    }
    if (k1 == 'R' && k2 == 'X') {
        std::string out;
        if (!zero(r1)) out = dT(r1) + "/X";
        return out + "-" + T(r1) + "/X^2";
    }
    std::string out;
    if (!zero(r1)) out = dT(r1) + "/" + T(r2);
    if (!zero(r2)) out += "-" + T(r1) + "*" + dT(r2) + "/" + T(r2) + "^2";
    return out.empty() ? "0" : out;
}

// DeriveFlatExpression: the derivative of a text without brackets.
std::string DeriveFlatExpression(std::string s) {
    std::string out;
    int guard = 0;
    while (!s.empty() && !st.failed) {
        if (++guard > 300) {
            Fail();
            break;
        }
        // The rest is constant when it holds no X and only references with zero derivatives.
        bool constant = s.find('X') == std::string::npos;
        for (size_t p = s.find('D'); constant && p != std::string::npos; p = s.find('D', p + 1)) {
            std::string r = s.substr(p, 3);
            if (!IsRef(r) || Slot(RefNumber(r) + 30) != "0") constant = false;
        }
        if (constant) {
            if (out.empty()) out = "0";
            break;
        }
        // The next term: up to the next '+' or '-' that does not follow '^' (nor '*' or '/').
        size_t j = 1;
        while (j < s.size() && !(IsSign(s[j]) && s[j - 1] != '^' && s[j - 1] != '*' && s[j - 1] != '/')) ++j;
        std::string term = s.substr(0, j);
        s.erase(0, j);
        if (!HasDOrX(term)) continue;
        // Powers of X become slots of their own.
        for (size_t p = term.find("X^"); p != std::string::npos; p = term.find("X^", p)) {
            std::string e = ExponentAfter(term, (int)p + 1);
            if (e.empty() || e == "-32768") {
                Fail();
                return "";
            }
            if (e == "1" || e == "+1") {
                term.erase(p + 1, 1 + e.size());
                continue;
            }
            int n = NewSlot();
            if (n < 0) return "";
            Slot(n) = "X";
            Slot(n + 30) = "1";
            st.exponent = e;
            ApplyChainRule(18, n);
            Slot(n) = "X^" + e;
            term.replace(p, 2 + e.size(), Ref(n));
        }
        if (IsSign(term[0])) {
            out += term[0];
            term.erase(0, 1);
        }
        // The factor chain, folded from the left.
        for (;;) {
            if (st.failed) return "";
            size_t p = term.find_first_of("*/");
            if (p == std::string::npos) {
                if (term == "X") out += "1";
                else if (IsRef(term)) out += Ref(RefNumber(term) + 30);
                else if (HasDOrX(term)) Fail();
                break;
            }
            char op = term[p];
            size_t q = term.find_first_of("*/", p + 1);
            if (q == std::string::npos) q = term.size();
            std::string f1 = term.substr(0, p), f2 = term.substr(p + 1, q - p - 1);
            int n = NewSlot();
            if (n < 0) return "";
            SetSlot(n, f1 + op + f2);
            term.replace(0, q, Ref(n));
            std::string d = PairDerivative(f1, op, f2);
            if (st.failed) return "";
            if (d.find_first_of("+-") == std::string::npos) EncloseInBrackets(d);
            SetSlot(n + 30, d);
        }
        if ((int)out.size() > kMaxText) Fail();
    }
    if (out.find_first_of("+-", 1) != std::string::npos) out = "(" + out + ")";
    if ((int)out.size() > kMaxText) Fail();
    return out;
}

// PrepareForDerivation: numbers, logarithms of products, powers of functions, bo terms parked,
// the variable renamed to X, and the formula simplified.
void PrepareForDerivation(std::string& w) {
    // Points without a digit in front.
    for (int i = 0; i < (int)w.size(); ++i)
        if (w[i] == '.' && (i == 0 || !IsDigit(w[i - 1]))) w.insert(i, "0"), ++i;
    // Numbers with an exponent letter become products with a power of ten.
    for (size_t p = w.find('E'); p != std::string::npos; p = w.find('E', p)) {
        int m = (int)p;
        while (m > 0 && (IsDigit(w[m - 1]) || w[m - 1] == '.')) --m;
        size_t e = p + 1;
        if (e < w.size() && IsSign(w[e])) ++e;
        while (e < w.size() && IsDigit(w[e])) ++e;
        // Brackets keep the number whole next to a power or after a '/': X/2E3 is X/(2*10^3).
        char before = At(w, m - 1);
        if (At(w, (int)e) == '^' || before == '^' || before == '/') {
            w.insert(e, ")");
            w.insert(m, "(");
            ++p;
        }
        w.replace(p, 1, "*10^");
    }
    if ((int)w.size() > 254) {
        Fail();
        return;
    }
    // Logarithms of products are not cut into sums of logarithms here: ln(x*(x-1)) is defined
    // at x = -2, ln(x)+ln(x-1) is not. Their derivative is formed factor by factor instead
    // (LogOfProduct), which gives the same derivative text.
    // Powers of functions: f(u)^k becomes (f(u))^k.
    for (size_t p = w.find(")^"); p != std::string::npos; p = w.find(")^", p + 1)) {
        int open = MatchingOpen(w, (int)p);
        if (open < 1 || !IsFunctionLetter(w[open - 1])) continue;
        if ((int)w.size() + 2 > 254) {
            Fail();
            return;
        }
        w.insert(p + 1, ")");
        w.insert(open - 1, "(");
        p += 2;
    }
    // bo terms are parked as 'K' and the digit of their entry.
    for (int i = 0; i < (int)w.size(); ++i) {
        if (w[i] != 'r' || At(w, i + 1) != '(') continue;
        int close = MatchingClose(w, i + 1);
        if (close < 0) {
            Fail();
            return;
        }
        std::string term = w.substr(i + 1, close - i);
        if (st.boCount == 0 || st.boStore[st.boCount] != term) {
            if (st.boCount >= 9) {
                Fail();
                return;
            }
            st.boStore[++st.boCount] = term;
        }
        w.replace(i, close - i + 1, std::string("K") + char('0' + st.boCount));
    }
    // The variable of differentiation is always X during the work; x itself is M.
    if (st.variable != 'X') {
        for (char& c : w) {
            if (c == 'X') c = 'M';
            else if (c == st.variable) c = 'X';
        }
    }
    SimplifyFormula(w);
}

void RestoreBoTerms(std::string& t) {
    std::string out;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == 'K' && i + 1 < t.size() && t[i + 1] >= '1' && t[i + 1] <= '9') {
            out += 'r';
            out += st.boStore[t[i + 1] - '0'];
            ++i;
        } else {
            out += t[i];
        }
    }
    if ((int)out.size() > kMaxText) Fail();
    t = out;
}

void FinishDerivative(std::string& d) {
    SimplifyFormula(d);
    if (st.variable != 'X') {
        for (char& c : d) {
            if (c == 'M') c = 'X';
            else if (c == 'X') c = st.variable;
        }
    }
}

// A base of a power shown as A^B needs no brackets when it is one number or one letter.
bool IsPlainOperand(const std::string& t) {
    if (t.size() == 1) return true;
    for (char c : t)
        if (!IsDigit(c) && c != '.') return false;
    return true;
}

void MakeDisplayForm(std::string& d) {
    // exp(B*ln(A)) is shown as A^B.
    for (int i = 0; i < (int)d.size(); ++i) {
        if (d[i] != 'm' || At(d, i + 1) != '(') continue;
        int close = MatchingClose(d, i + 1);
        if (close < 0) continue;
        std::string a = d.substr(i + 2, close - i - 2);
        size_t np = a.find('n');
        if (np == std::string::npos || At(a, (int)np + 1) != '(') continue;
        if (!(np == 0 || a[np - 1] == '*')) continue;
        int lc = MatchingClose(a, (int)np + 1);
        if (lc < 0) continue;
        std::string l = a.substr(np + 2, lc - np - 2);
        char afterLog = At(a, lc + 1);
        // Only a logarithm that is a factor of the exponent: exp(ln(x)+1) is no power of x.
        if (!(afterLog == '\0' || afterLog == '*' || afterLog == '/')) continue;
        std::string e;
        if (np > 0) e = a.substr(0, np - 1) + a.substr(lc + 1);
        else if (afterLog == '*') e = a.substr(lc + 2);
        else e = a.substr(lc + 1);
        if (!e.empty() && (e[0] == '*' || e[0] == '/')) continue;
        if (!IsSingleTerm(e) || l.empty() || (l[0] >= 'a' && l[0] <= 'r')) continue;
        if (!IsPlainOperand(l)) EncloseInBrackets(l);
        if (e.find_first_of("*/^") != std::string::npos) EncloseInBrackets(e);
        std::string text = e.empty() ? l : l + "^" + e;
        if ((int)d.size() - (close - i + 1) + (int)text.size() > kMaxText) continue;
        d.replace(i, close - i + 1, text);
    }
    SimplifyFormula(d);
    RestoreBoTerms(d);
    if (st.failed) return;
    static const char* names[] = {"sin",  "cos",  "tan",  "cot",  "arcsin", "arccos",
                                  "arctan", "arccot", "sinh", "cosh", "tanh", "coth",
                                  "exp",  "ln",   "sqrt", "abs",  "sgn",    "bo"};
    static const char* relations[] = {"<", "<=", "=", ">", ">=", "<>"};
    std::string out;
    for (size_t i = 0; i < d.size() && d[i] != ','; ++i) {
        char c = d[i];
        if (c >= 'a' && c <= 'r' && At(d, (int)i + 1) == '(') {
            out += names[c - 'a'];
            if (c == 'r') {
                // The comparison A$B$k of this term becomes A rel B.
                int close = MatchingClose(d, (int)i + 1);
                int depth = 0, first = -1, second = -1;
                for (int k = (int)i + 1; k < close; ++k) {
                    if (d[k] == '(') ++depth;
                    else if (d[k] == ')') --depth;
                    else if (d[k] == '$' && depth == 1) (first < 0 ? first : second) = k;
                }
                if (close > 0 && first > 0 && second > first && IsDigit(At(d, second + 1))) {
                    int rel = d[second + 1] - '1';
                    if (rel >= 0 && rel < 6) {
                        d.erase(second, 2);
                        d.replace(first, 1, relations[rel]);
                    }
                }
            }
        } else if (c == 'O') {
            out += char(227);
        } else if (c >= 'P' && c <= 'Z') {
            out += char(c - 'A' + 'a');
        } else {
            out += c;
        }
        if ((int)out.size() > 252) {
            Fail();
            return;
        }
    }
    d = out;
}

}  // namespace

void EncloseInBrackets(std::string& t) {
    if (t.size() < 2) return;
    if (t[0] == '(' && MatchingClose(t, 0) == (int)t.size() - 1) return;
    t = "(" + t + ")";
}

std::string DeriveFormula(char v, const FormulaCode& f, FormulaCode& g) {
    st = Derivation();
    DeriveFailed = false;
    if (v >= 'a' && v <= 'z') v = char(v - 'a' + 'A');
    st.variable = v;
    std::string w = f;
    auto failed = [&g]() {
        DeriveFailed = true;
        g = ",";
        return std::string();
    };
    if (v < 'P' || v > 'Z' || w.empty() || w.back() != ',' || (int)w.size() > kMaxText) return failed();
    // The working letters (slot references, parked bo terms, x as M) are never in a compiled code.
    if (f.find_first_of("DKM") != std::string::npos) return failed();
    PrepareForDerivation(w);
    if (st.failed || (int)w.size() >= kMaxText) return failed();

    // Bracket loop: the innermost brackets, first from the left, one after the other.
    int guard = 0;
    for (size_t close = w.find(')'); close != std::string::npos; close = w.find(')')) {
        if (++guard > 1000 || st.failed) return failed();
        int open = (int)w.rfind('(', close);
        if (open < 0) return failed();
        std::string c = w.substr(open + 1, close - open - 1);
        int n;
        if (IsRef(c)) {
            n = RefNumber(c);
        } else {
            if (c.empty()) return failed();
            n = NewSlot();
            if (n < 0) return failed();
            Slot(n) = c;
            w.replace(open + 1, c.size(), Ref(n));
            Slot(n + 30) = DeriveFlatExpression(c);
            if (st.failed) return failed();
        }
        close = open + 4;
        char before = At(w, open - 1);
        char after = At(w, (int)close + 1);
        if (IsFunctionLetter(before)) {
            // A function of the slot: chain rule; a power after it stays for the next round.
            ApplyChainRule(before - 'a' + 1, n);
            SetSlot(n, std::string(1, before) + "(" + Slot(n) + ")");
            if (st.failed) return failed();
            w.replace(open - 1, 6, after == '^' ? "(" + Ref(n) + ")" : Ref(n));
            continue;
        }
        if (before != '\0' && !(before == '(' || before == '*' || before == '/' || IsSign(before)))
            return failed();  // no code the compiler makes has this (a bracketed exponent, 2(x))
        if (after == '^') {
            std::string e = ExponentAfter(w, (int)close + 1);
            if (e.empty() || e == "-32768") return failed();
            if (e == "1" || e == "+1") {
                w.erase(close + 1, 1 + e.size());
            } else {
                EncloseInBrackets(Slot(n));
                st.exponent = e;
                ApplyChainRule(18, n);
                SetSlot(n, Slot(n) + "^" + e);
                if (st.failed) return failed();
                w.replace(open, close + 2 + e.size() - open, Ref(n));
                continue;
            }
        }
        // A bracket around a bare reference is not needed: the reference is expanded bracketed.
        w.erase(close, 1);
        w.erase(open, 1);
    }
    if (!w.empty() && w.back() == ',') w.pop_back();
    std::string d = DeriveFlatExpression(w);
    if (st.failed) return failed();

    // Expansion of the references, innermost texts last.
    guard = 0;
    for (size_t p = d.find('D'); p != std::string::npos; p = d.find('D')) {
        if (++guard > 2000) return failed();
        std::string r = d.substr(p, 3);
        if (!IsRef(r)) return failed();
        int nn = RefNumber(r);
        EncloseInBrackets(Slot(nn));
        const std::string& text = Slot(nn);
        if (text.size() + d.size() >= 245) return failed();
        d.replace(p, 3, text);
    }
    d += ",";
    FinishDerivative(d);
    if (d == ",") d = "0,";
    if ((int)d.size() > kMaxText) return failed();
    std::string code = d;
    RestoreBoTerms(code);
    if (st.failed) return failed();
    MakeDisplayForm(d);
    if (st.failed) return failed();
    g = code;
    return d;
}
