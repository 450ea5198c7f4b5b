// Simplifier: like terms and factors, equal bases, exp/sqrt/trigonometric identities and the
// folding of number runs (the second half of a pass).
#include "formula/simplify_collect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "formula/derive.h"
#include "formula/evaluator.h"
#include "formula/simplify_local.h"
#include "shell/number_format.h"

namespace {

// Rewrites the formula as plain text, with no tree behind it. The term and factor rules go through
// ForEachGroup, which hands them one bracket content at a time, and they make one rewrite per
// call, so longer chains need further passes. The rules for equal bases, fixed patterns and number
// runs scan the text itself and lean on its closing ',' as the end mark. A rewrite that does not
// fit is dropped and the old text stays. Number folding calls the evaluator, which reports through
// the shared flag EvalError, so that flag is saved before and put back after.
constexpr int kMaxText = 255;
// Rules that can lengthen the text by a few characters start only below this size, which leaves
// room under kMaxText: X*X, for example, becomes (X)^2 and is two characters longer.
constexpr int kGrowLimit = 252;

// Gives '\0' outside the text, so callers can test the neighbours of a match at either end without
// a range check of their own.
char At(const std::string& s, int i) { return (i >= 0 && i < (int)s.size()) ? s[i] : '\0'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSign(char c) { return c == '+' || c == '-'; }
bool IsOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }
bool Contains(const std::string& s, const char* p) { return s.find(p) != std::string::npos; }
bool HasAnyOf(const std::string& s, const char* set) { return s.find_first_of(set) != std::string::npos; }

// One term of a group: its sign (at signPos, or -1 for a first term without one) and its text.
struct Term {
    int signPos;
    char sign;
    int start;  // first character of the text
    int end;    // one past the text
    std::string text;
};

// The terms of G: a term ends at a '+' or '-' at bracket depth 0 that does not follow '*', '/'
// or '^'.
std::vector<Term> SplitTerms(const std::string& g) {
    // "2*X-(X+1)" gives "2*X" with signPos -1 and "(X+1)" with sign '-' and signPos 3; the '+'
    // inside the bracket does not split. A sign directly after another sign stays in the term's
    // text, so "+-2" is the text "-2" with sign '+'.
    std::vector<Term> terms;
    int i = 0, n = (int)g.size();
    while (i < n) {
        Term t{-1, '+', 0, 0, ""};
        if (IsSign(g[i])) {
            t.signPos = i;
            t.sign = g[i];
            ++i;
        }
        t.start = i;
        int depth = 0, j = i;
        for (; j < n; ++j) {
            char c = g[j];
            if (c == '(') ++depth;
            else if (c == ')') --depth;
            else if (depth == 0 && IsSign(c) && j > i && g[j - 1] != '*' && g[j - 1] != '/' && g[j - 1] != '^')
                break;
        }
        t.end = j;
        t.text = g.substr(i, j - i);
        terms.push_back(t);
        if (j == i) ++j;  // a bare sign: never loop on it
        i = j;
    }
    return terms;
}

int SegmentStart(const Term& t) { return t.signPos >= 0 ? t.signPos : t.start; }

// The groups of S: the whole text (without its ','), then the content of every bracket in the
// order of their closing brackets. Work calls Rule on a copy of each group and writes it back.
template <typename Rule>
bool ForEachGroup(std::string& s, Rule rule) {
    // The rule gets a copy and the text changes only if the copy differs and fits, so a rule may
    // return true or leave its copy half changed without harm to s.
    bool changed = false;
    {
        std::string body = s.substr(0, s.size() - (s.empty() || s.back() != ',' ? 0 : 1));
        std::string g = body;
        bool whole = true;
        if (rule(g, whole) && g != body) {
            std::string next = g + (s.size() > body.size() ? "," : "");
            if ((int)next.size() <= kMaxText) {
                s = next;
                changed = true;
            }
        }
    }
    // The n-th ')' is searched afresh each time because a rewrite moves the positions and may add
    // or remove brackets. In ((X+1)*2) the content X+1 comes first and (X+1)*2 second, so an outer
    // group already sees the result of its inner ones.
    for (int n = 0;; ++n) {
        int close = -1, count = 0;
        for (int i = 0; i < (int)s.size(); ++i)
            if (s[i] == ')' && count++ == n) { close = i; break; }
        if (close < 0) break;
        int open = MatchingOpen(s, close);
        if (open < 0) continue;
        std::string body = s.substr(open + 1, close - open - 1);
        std::string g = body;
        bool whole = false;
        if (rule(g, whole) && g != body) {
            if (ReplaceWithin(s, open + 1, (int)body.size(), g)) changed = true;
        }
    }
    return changed;
}

// Like terms in one group: the first pair of neighbouring terms that can be rewritten.
bool LikeTermsInGroup(std::string& g, bool whole) {
    // Returns after the first rewrite, because the positions held in terms no longer fit g once it
    // has changed.
    if (!HasAnyOf(g, "+-")) return false;
    std::vector<Term> terms = SplitTerms(g);
    for (size_t k = 0; k + 1 < terms.size(); ++k) {
        const Term& a = terms[k];
        const Term& b = terms[k + 1];
        const std::string& t1 = a.text;
        const std::string& t2 = b.text;
        if (t1.empty() || t2.empty()) continue;
        int from = SegmentStart(a), to = b.end;
        if (t1 == t2) {
            if (a.sign != b.sign) {
                g.erase(from, to - from);
                // An empty bracket would hold no term, so X-X inside brackets leaves 0. The whole
                // text may become empty here, and ForEachGroup then puts back just its ','.
                if (g.empty() && !whole) g = "0";
            } else {
                // The first term's sign stays in front and covers both: -X-X becomes -2*X.
                g.replace(a.start, to - a.start, "2*" + t1);
            }
            return true;
        }
        // Common tail.
        int l1 = (int)t1.size();
        // kk and qq are 1-based places in t1 and t2. The loop looks for the longest tail of t1
        // that also occurs in t2. A tail may not begin with a digit or a point, since that could
        // cut a number: for 12*X and 2*X the tail is "*X", not "2*X".
        int kk = 1;
        size_t q = std::string::npos;
        for (; kk <= l1; ++kk) {
            q = t2.find(t1.substr(kk - 1));
            char ch = t1[kk - 1];
            if (q != std::string::npos && !IsDigit(ch) && ch != '.') break;
            if (kk == l1) break;
        }
        if (q != std::string::npos && t2.substr(q) == t1.substr(kk - 1)) {
            int qq = (int)q + 1;
            // A tail that starts with its operator has it at kk and qq, and both then step past
            // it. If one term is the bare tail, the operator is taken from just before the tail in
            // the other term, and the bare term gets the coefficient 1: X+3*X gives c1 = 1, c2 = 3
            // and r = X.
            char op1 = '*', op2 = '*';
            if (kk > 1) op1 = qq == 1 ? t1[kk - 2] : t1[kk - 1];
            if (qq > 1) op2 = kk == 1 ? t2[qq - 2] : t2[qq - 1];
            if (kk > 1 && qq > 1) ++kk, ++qq;
            std::string r = qq - 1 < (int)t2.size() ? t2.substr(qq - 1) : "";
            std::string c1 = kk == 1 ? "1" : t1.substr(0, kk - 2);
            std::string c2 = qq == 1 ? "1" : t2.substr(0, qq - 2);
            // Both operators must be the same '*' or '/', and all three parts single terms, or the
            // common factor would not apply to the whole of each coefficient.
            if (op1 == op2 && (op1 == '*' || op1 == '/') && !r.empty() && !c1.empty() && !c2.empty() &&
                IsSingleTerm(r) && IsSingleTerm(c1) && IsSingleTerm(c2)) {
                // Both signs move into the bracket, so the part replaced starts at the first
                // term's sign: -2*X+3*X becomes +(-2+3)*X.
                std::string text = std::string("+(") + a.sign + c1 + b.sign + c2 + ")" + op1 + r;
                g.replace(from, to - from, text);
                return true;
            }
        }
        // Order: constants and shorter terms to the front, terms with one function together.
        bool x1 = t1.find('X') != std::string::npos, x2 = t2.find('X') != std::string::npos;
        // A term without X that stands before one with X is already in order. Leaving such a pair
        // alone keeps the length test below from undoing an exchange made for X.
        if (!(x2 && !x1)) {
            int d = (int)t1.size() - (int)t2.size();
            bool exchange = d >= 2 || (d == 1 && t1[0] != '-') || (x1 && !x2);
            if (!exchange) {
                size_t f = t2.find_first_of("abcdefghijklmnopq");
                // Brings a term next to an earlier one with the same function. In
                // 2*a(X)+3*b(X)+5*a(X) the tail a(X) occurs before the middle term and not in it,
                // so the last two terms change places and the next pass can join 2*a(X) and
                // 5*a(X).
                if (f != std::string::npos && b.signPos >= 3) {
                    std::string tail = t2.substr(f);
                    size_t at = g.find(tail);
                    if (at != std::string::npos && (int)at < a.end - 1 && t1.find(tail) == std::string::npos)
                        exchange = true;
                }
            }
            if (exchange) {
                std::string text = std::string(1, b.sign) + t2 + a.sign + t1;
                g.replace(from, to - from, text);
                return true;
            }
        }
    }
    return false;
}

// One factor of a term: the operator before it ('*' for the first) and its text.
struct Factor {
    char op;
    int opPos;  // -1 for the first factor
    int start, end;
    std::string text;
};

// The offset is the term's place in its group, so start, end and opPos are positions in the group
// and can be used for replacing directly. A term that ends in an operator yields a last factor
// with empty text, which the caller skips.
std::vector<Factor> SplitFactors(const std::string& t, int offset) {
    std::vector<Factor> factors;
    int i = 0, n = (int)t.size();
    char op = '*';
    int opPos = -1;
    while (i <= n) {
        int depth = 0, j = i;
        for (; j < n; ++j) {
            char c = t[j];
            if (c == '(') ++depth;
            else if (c == ')') --depth;
            else if (depth == 0 && (c == '*' || c == '/') && j > i) break;
        }
        factors.push_back({op, opPos, offset + i, offset + j, t.substr(i, j - i)});
        if (j >= n) break;
        op = t[j];
        opPos = offset + j;
        i = j + 1;
    }
    return factors;
}

bool HasKPOX(const std::string& f) { return HasAnyOf(f, "KPOX"); }
bool IsDigit19(char c) { return c >= '1' && c <= '9'; }

// Like factors and factor order in one group.
bool LikeFactorsInGroup(std::string& g, bool whole) {
    if (!HasAnyOf(g, "*/")) return false;
    const std::string original = g;
    std::vector<Term> terms = SplitTerms(g);
    for (const Term& term : terms) {
        std::vector<Factor> fs = SplitFactors(term.text, term.start);
        for (size_t k = 0; k + 1 < fs.size(); ++k) {
            const Factor& a = fs[k];
            const Factor& b = fs[k + 1];
            const std::string& f1 = a.text;
            const std::string& f2 = b.text;
            if (f1.empty() || f2.empty()) continue;
            char op = b.op, op1 = a.op;
            bool rewrite = false;
            // One-character factors: a digit moves to the front, X*3 becoming 3*X, and two equal
            // ones are joined. A zero does not count as such a digit.
            if (f1.size() == 1 && f2.size() == 1 && ((IsDigit19(f2[0]) && !IsDigit19(f1[0])) || f1 == f2))
                rewrite = true;
            // Only a first factor with K, P, O or X is moved from here on. Numbers go before it,
            // shorter factors before longer ones, a factor equal to the one before the pair moves
            // next to it, x factors go to the end, and functions of equal length are put in letter
            // order. Each exchange must lead towards one fixed order, or the passes would swap the
            // pair back and forth.
            if (!rewrite && HasKPOX(f1)) {
                bool more = b.end < term.end;  // the term goes on after F2
                std::string rest = g.substr(b.end);
                rewrite = (f1.size() > f2.size() && f1[0] != '-' && op != '/' && f2[0] != 'X') ||
                          !HasKPOX(f2) || f1 == f2 || (k > 0 && fs[k - 1].text == f2) ||
                          (f1[0] == 'X' && f2[0] != 'X') ||
                          // (not past an x factor, which the rule before moves to the end, nor
                          // past a function of a later letter, which the rule after moves back:
                          // either pair would be exchanged to and fro for ever)
                          (f1.size() >= f2.size() && more && rest.find(f1) != std::string::npos &&
                           rest.find(f2) == std::string::npos && !(f2[0] == 'X' && f1[0] != 'X') &&
                           !(f1.size() == f2.size() && f1[0] >= 'a' && f1[0] <= 'r' && f2[0] >= 'a' &&
                             f2[0] <= 'r' && f1[0] < f2[0])) ||
                          (f1.size() == f2.size() && f1[0] >= 'a' && f1[0] <= 'r' && f2[0] >= 'a' &&
                           f2[0] <= 'r' && f1[0] > f2[0]);
            }
            if (!rewrite) continue;
            std::string next = g;
            // Equal operators give a square: A/X/X is A/(X)^2. Unequal ones cancel: A*X/X is A*1
            // and A/X*X is A/1. Zero is left out because 0/0 must not become 1.
            if (f1 == f2 && f1 != "0") {
                if ((op1 == '/' && op == '/') || (op == '*' && op1 == '*'))
                    next.replace(a.start, b.end - a.start, "(" + f1 + ")^2");
                else
                    next.replace(a.start, b.end - a.start, "1");
            } else if (a.opPos < 0) {
                // The first factor has no operator to take along, so a division needs a 1 in
                // front: X/2 becomes 1/2*X.
                std::string text = op == '*' ? f2 + "*" + f1 : "1/" + f2 + "*" + f1;
                next.replace(a.start, b.end - a.start, text);
            } else {
                // Each factor keeps its own operator when the two change places, which keeps the
                // value: in 3*X/2 the pair *X/2 becomes /2*X, giving 3/2*X.
                std::string text = std::string(1, op) + f2 + op1 + f1;
                next.replace(a.opPos, b.end - a.opPos, text);
            }
            if (whole && next == original) continue;
            g = next;
            return true;
        }
    }
    return false;
}

// Reads a number text as the rules do; false when it does not read.
bool ReadNumber(const std::string& t, long double& v) {
    if (t.empty()) return false;
    int code = 0;
    Val(t, v, code);
    return code == 0;
}

// The summed exponent of equal bases written with 4 decimals, without trailing zeros and point.
std::string ExponentText(long double sum) {
    std::string t = RealToText(Real48(sum), 0, 4);
    while (!t.empty() && t[0] == ' ') t.erase(0, 1);
    if (t.find('.') != std::string::npos) {
        while (!t.empty() && t.back() == '0') t.pop_back();
        if (!t.empty() && t.back() == '.') t.pop_back();
    }
    if (t.size() > 10) t.resize(10);
    return t;
}

// A base is one bracket pair around a single term without a top-level product.
bool IsOneBracketPair(const std::string& a) {
    // The bracket that opens the text must close at its last character; "(X)*(X)" begins and ends
    // with brackets too, but they are two pairs.
    if (a.size() < 2 || a[0] != '(' || MatchingClose(a, 0) != (int)a.size() - 1) return false;
    std::string in = a.substr(1, a.size() - 2);
    return IsSingleTerm(in) && HasNoTopLevelProduct(in);
}

// Equal bases at one position j of G; returns true when it rewrote G (j then points past it).
bool EqualBasesAt(std::string& g, int& j) {
    char op = g[j];
    char prev = g[j - 1];
    int k = j;
    long double e1 = 1;
    // A digit before the operator must end an exponent on a bracket, as in (X)^2*. Then k is set
    // to the '^', one past the left base, and e1 is the exponent; without an exponent k stays at
    // the operator and e1 is 1.
    if (IsDigit(prev)) {
        int p = j - 1;
        while (p >= 0 && (IsDigit(g[p]) || g[p] == '.' || IsSign(g[p]))) --p;
        if (p < 2 || g[p] != '^' || g[p - 1] != ')') return false;
        k = p;
        if (!ReadNumber(g.substr(k + 1, j - k - 1), e1)) return false;
    }
    int L = k - 1, R = j + 1;
    // The window grows by one character on each side, so left and right are of equal length at
    // every comparison: left is g[L..k) and right is g[j+1..R].
    for (;;) {
        if (L < 0 || R >= (int)g.size()) return false;
        // One-character bases against a bracketed one: X*(X)^2 and (X)^2*X.
        if (L == k - 1 && R == j + 1 && (int)g.size() < kGrowLimit) {
            char lc = g[L], rc = g[R];
            auto isAtom = [](char c) { return c != '(' && c != ')' && !IsOperator(c) && c != '^' && c != ','; };
            if (isAtom(lc) && g.compare(R, 3, std::string("(") + lc + ")") == 0) {
                char after = At(g, R + 3);
                if (after == '\0' || after == ',' || after == ')' || IsOperator(after) || after == '^') {
                    // X*(X)^2 becomes (X)*(X)^2, and the indices then span both brackets. These
                    // brackets stay in g even if the position fails later, which is one reason why
                    // CombineEqualBases works on a copy.
                    g.insert(L + 1, ")");
                    g.insert(L, "(");
                    j += 2, k += 2, R += 2;
                    R += 2;
                    L = k - 3;
                    continue;
                }
            }
            if (isAtom(rc) && L >= 2 && g.compare(L - 2, 3, std::string("(") + rc + ")") == 0) {
                char after = At(g, R + 1);
                if (after == '\0' || after == ',' || after == ')' || IsOperator(after) || after == '^') {
                    g.insert(R + 1, ")");
                    g.insert(R, "(");
                    R += 2;
                    L -= 2;
                    continue;
                }
            }
        }
        std::string left = g.substr(L, k - L);
        std::string right = g.substr(j + 1, R - j);
        char rEnd = right.back(), lEnd = left.back();
        char beforeLeft = At(g, L - 1);
        bool compare = (rEnd != '*' && rEnd != '/' &&
                        (L == 0 || beforeLeft == '(' || IsOperator(beforeLeft))) ||
                       rEnd == '(' || lEnd == ')';
        if (compare && left == right) {
            // Equal texts are not enough: both must be complete factors. In a(X)*(X) the left
            // "(X)" is the argument of a, and after '^' it would be an exponent, so neither may be
            // taken as a base.
            char afterRight = At(g, R + 1);
            bool ends = afterRight == '*' || afterRight == '+' || afterRight == ',' || afterRight == '-' ||
                        afterRight == '/' || afterRight == '^' || afterRight == '\0';
            bool opens = L == 0 || beforeLeft == '(' || IsOperator(beforeLeft);
            if (ends && opens && beforeLeft != '^' && !IsFunctionLetter(beforeLeft) && left != "0" &&
                IsSingleTerm(left) && HasNoTopLevelProduct(left) && (int)g.size() < kGrowLimit) {
                long double e2 = 1;
                int endRight = R + 1;  // one past the right exponent
                if (afterRight == '^') {
                    if ((int)g.size() > 251) return false;
                    // The character after '^' is taken without a test because it may be a sign;
                    // digits and points follow from there.
                    int q = R + 3;
                    while (q < (int)g.size() && (IsDigit(g[q]) || g[q] == '.')) ++q;
                    if (!ReadNumber(g.substr(R + 2, q - R - 2), e2)) return false;
                    endRight = q;
                }
                // A factor that is divided by counts with a negative exponent. For A/(X)^2*(X)^3
                // the sum is -2+3 = 1, so the '/' before the pair is turned into '*' below and the
                // result is A*(X).
                if (op == '/') e2 = -e2;
                if (beforeLeft == '/') e1 = -e1;
                long double sum = e1 + e2;
                // The exponent is written with four decimals, so a sum that needs more is refused
                // rather than rounded.
                if (std::fabs(sum) > 32767 || std::fabs(sum * 10000 - std::round(sum * 10000)) > 1E-7)
                    return false;
                std::string base = left;
                std::string text;
                if (sum == 0) text = "1";
                else if (sum == -1) text = "1/" + base;
                else if (sum == 1) text = base;
                else text = (IsOneBracketPair(base) ? base : "(" + base + ")") + "^" + ExponentText(sum);
                std::string next = g.substr(0, L) + text + g.substr(endRight);
                if (beforeLeft == '/') next[L - 1] = '*';
                if ((int)next.size() > kMaxText) return false;
                g = next;
                // Leaves j just past the new text, where the next operator of a chain may stand:
                // (X)^2*(X)^3*X becomes (X)^5*X, and the '*' after the 5 is tried next.
                j = L + (int)text.size();
                return true;
            }
        }
        // With a left exponent of more than one character the window does not grow, so
        // (X)^12*(X)^3 stays as it is, while (X)^12*X is matched by the one-character case above.
        if (j - k + 1 > 3) return false;
        if (L == 0 || R + 1 >= (int)g.size()) return false;
        --L;
        ++R;
    }
}

}  // namespace

bool CollectLikeTerms(std::string& s) {
    static const char* blockers[] = {"++", "-+", "+-", "--"};
    // SplitTerms would take the second of two signs as part of the term's text, so a text with a
    // double sign is left for a later pass.
    for (const char* b : blockers)
        if (Contains(s, b)) return false;
    return ForEachGroup(s, LikeTermsInGroup);
}

bool CollectLikeFactors(std::string& s) {
    if ((int)s.size() >= kGrowLimit) return false;
    return ForEachGroup(s, LikeFactorsInGroup);
}

bool CombineEqualBases(std::string& s) {
    if (s.size() <= 2 || Contains(s, "/+") || Contains(s, "/-")) return false;
    std::string g = s;
    bool changed = false;
    for (int j = 1; j < (int)g.size(); ++j) {
        if (g[j] != '*' && g[j] != '/') continue;
        // The left side must end in a bracket, a digit or one of O, P and X; other characters
        // cannot end a base that EqualBasesAt handles.
        char b = g[j - 1];
        if (b != ')' && !IsDigit(b) && b != 'O' && b != 'P' && b != 'X') continue;
        int at = j;
        if (EqualBasesAt(g, at)) {
            changed = true;
            j = at - 1;
        }
    }
    if (changed) s = g;
    return changed;
}

bool FoldExpPowers(std::string& s) {
    size_t p = s.find("(m(X))^");
    if (p == std::string::npos) return false;
    size_t q = p + 7;
    size_t e = q;
    if (e < s.size() && IsSign(s[e])) ++e;
    while (e < s.size() && IsDigit(s[e])) ++e;
    std::string exponent = s.substr(q, e - q);
    if (exponent.empty() || exponent == "-" || exponent == "+") return false;
    // Removes '^' and the exponent first; they lie behind the insertion point, so p + 3 is still
    // the start of the argument. (m(X))^-2 becomes (m(-2*X)).
    s.erase(p + 6, e - p - 6);
    s.insert(p + 3, exponent + "*");
    return true;
}

bool FoldRootQuotient(std::string& s) {
    size_t p = s.find("/o(X)*X");
    if (p == std::string::npos) return false;
    char a = At(s, (int)p + 7);
    // The X must be a whole factor. Before a '^' it would be the base of a power, and A/o(X)*X^2
    // is not covered by this rule.
    if (a != '*' && a != '+' && a != ',' && a != '-' && a != '/') return false;
    s.erase(p + 5, 2);
    s[p] = '*';
    return true;
}

bool ApplyTrigIdentities(std::string& s) {
    bool changed = false;
    // The function found at i only supplies the argument; each pattern is then searched from the
    // front of s, so the place rewritten need not be the one at i.
    for (int i = 0; i < (int)s.size(); ++i) {
        char letter = s[i];
        if (letter < 'a' || letter > 'h' || At(s, i + 1) != '(') continue;
        int close = MatchingClose(s, i + 1);
        if (close < 0) continue;
        std::string a = s.substr(i + 2, close - i - 2);
        // pattern, replacement, must not follow '/', must open S or follow '+'
        auto tryPattern = [&](const std::string& pat, const std::string& rep, bool notAfterSlash,
                              bool startOrPlus) {
            size_t p = s.find(pat);
            if (p == std::string::npos) return false;
            char before = At(s, (int)p - 1), after = At(s, (int)(p + pat.size()));
            // A/a(X)/b(X) divides by both functions, so turning its second part into c(X) would
            // change the value. Patterns that begin with their own '/' do not need this test.
            if (notAfterSlash && before == '/') return false;
            // The difference of squares is valid only as two whole terms with a plus in front: in
            // A-(b(X))^2-(a(X))^2 the first square is subtracted as well.
            if (startOrPlus && !(p == 0 || before == '+')) return false;
            // A power or a product after the pattern would bind to its last factor only.
            if (after == '^') return false;
            if (startOrPlus && !(after == '+' || after == '-' || after == ',' || after == ')' || after == '\0'))
                return false;
            if (!ReplaceWithin(s, (int)p, (int)pat.size(), rep)) return false;
            changed = true;
            return true;
        };
        tryPattern("a(" + a + ")/b(" + a + ")", "c(" + a + ")", true, false);
        tryPattern("b(" + a + ")/a(" + a + ")", "d(" + a + ")", true, false);
        tryPattern("/a(" + a + ")*b(" + a + ")", "*d(" + a + ")", false, false);
        tryPattern("/b(" + a + ")*a(" + a + ")", "*c(" + a + ")", false, false);
        tryPattern("(a(" + a + "))^2/(b(" + a + "))^2", "(c(" + a + "))^2", true, false);
        tryPattern("(b(" + a + "))^2/(a(" + a + "))^2", "(d(" + a + "))^2", true, false);
        std::string a2 = a;
        EncloseInBrackets(a2);
        tryPattern("(b(" + a + "))^2-(a(" + a + "))^2", "b(2*" + a2 + ")", false, true);
        a = a2;
        {
            std::string p1 = "b(" + a + ")*a(" + a + ")", p2 = "a(" + a + ")*b(" + a + ")";
            std::string rep = "a(2*(" + a + "))/2";
            if (s.find(p1) != std::string::npos) tryPattern(p1, rep, true, false);
            else tryPattern(p2, rep, true, false);
        }
        tryPattern("c(" + a + ")*b(" + a + ")", "a(" + a + ")", true, false);
        // Only the directions that hold for every argument: sin(arcsin u) = u, but
        // arcsin(sin u) = u only for |u| <= pi/2.
        static const char* inverse[] = {"a(e(", "b(f(", "c(g(", "d(h("};
        for (const char* pre : inverse)
            if (tryPattern(pre + a + "))", "(" + a + ")", false, false)) break;
    }
    return changed;
}

std::string ExactFraction(const std::string& t0) {
    std::string t = t0;
    // Integer powers first.
    for (size_t p = t.find('^'); p != std::string::npos; p = t.find('^', p + 1)) {
        // The first character of the exponent may be a sign, so digits are counted from the second
        // one. The base reaches back to the operator before it: 2^3/6 becomes 8/6. A power outside
        // 32 bits gives the text back untouched.
        size_t e0 = p + 1, e1 = p + 2;
        if (e0 >= t.size()) return t0;
        while (e1 < t.size() && IsDigit(t[e1])) ++e1;
        long double ev = 0;
        if (!ReadNumber(t.substr(e0, e1 - e0), ev)) return t0;
        long e = (long)ev;
        int b0 = (int)p - 1;
        while (b0 >= 0 && !IsOperator(t[b0])) --b0;
        ++b0;
        long double bv = 0;
        if (!ReadNumber(t.substr(b0, p - b0), bv)) return t0;
        int64_t base = (int64_t)bv, value = 1;
        for (long i = 0; i < std::labs(e) % 256; ++i) {
            value *= base;
            if (value > INT32_MAX || value < INT32_MIN) return t0;
        }
        std::string text = std::to_string(value);
        if (e < 0) {
            // A negative power after '/' multiplies: 3/2^-2 is 3*4.
            if (b0 > 0 && t[b0 - 1] == '/') t[b0 - 1] = '*';
            else text = "1/" + text;
        }
        t.replace(b0, e1 - b0, text);
        p = b0;
    }
    // Without a division the result is the text with its powers worked out and no sign added, so
    // 2^3 comes back as 8.
    if (t.find('/') == std::string::npos) return t;
    // d is the product of all divisors, a common denominator that need not be the smallest. For
    // 1/3+1/6 it is 18, the value times 18 is 9, and the common divisor 9 leaves +1/2.
    int64_t d = 1;
    for (size_t p = t.find('/'); p != std::string::npos; p = t.find('/', p + 1)) {
        size_t q = p + 1;
        while (q < t.size() && !IsOperator(t[q])) ++q;
        long double v = 0;
        if (!ReadNumber(t.substr(p + 1, q - p - 1), v)) return t0;
        d *= (int64_t)v;
        if (d == 0) return t0;
        if (d > INT32_MAX || d < INT32_MIN) return t0;
    }
    bool saved = EvalError;
    long double nv = EvaluateCode("(" + t + ")*" + std::to_string(d) + ",");
    bool failed = EvalError;
    EvalError = saved;
    if (failed || std::fabs(nv) > INT32_MAX) return t0;
    int64_t n = (int64_t)std::llround(nv);
    std::string sign = n >= 0 ? "+" : "-";
    n = std::llabs(n);
    if (d < 0) {
        d = -d;
        sign = sign == "+" ? "-" : "+";
    }
    int64_t a = n, b = d;
    // Euclid's algorithm; a ends as the greatest common divisor. The denominator is written even
    // when it is 1, so 4/2 gives +2/1.
    while (b != 0) {
        int64_t r = a % b;
        a = b;
        b = r;
    }
    int64_t g = a == 0 ? 1 : a;
    return sign + std::to_string(n / g) + "/" + std::to_string(d / g);
}

namespace {

// The folded text of a value.
std::string FoldedText(long double v) {
    if (std::fabs(v) >= 9.9999E-7L) {
        std::string t = RealToText(Real48(v), 0, 6);
        while (!t.empty() && t[0] == ' ') t.erase(0, 1);
        if (t.find('.') != std::string::npos) {
            while (!t.empty() && t.back() == '0') t.pop_back();
            if (!t.empty() && t.back() == '.') t.pop_back();
        }
        return t;
    }
    // Six decimals would lose a value this small, so it is written with a power of ten: 0.0000002
    // gives e = 7, m = 2 and the text 2*10^-7. The limit on e ends the search for values that
    // never exceed 1.
    int e = 7;
    while (std::fabs(v) * std::pow(10.0L, e) <= 1 && e < 60) ++e;
    long double m = v * std::pow(10.0L, e);
    std::string mant;
    if (std::fabs(m - std::round(m)) < 1E-4L) {
        long whole = std::lround(m);
        if (whole == 1) mant = "";
        else if (whole == -1) mant = "-";
        else mant = std::to_string(whole) + "*";
    } else {
        bool one = std::fabs(10 * m - std::round(10 * m)) < 1E-4L;
        std::string t = RealToText(Real48(m), 0, one ? 1 : 4);
        while (!t.empty() && t[0] == ' ') t.erase(0, 1);
        mant = t + "*";
    }
    return mant + "10^-" + std::to_string(e);
}

bool IsRunChar(char c) { return IsDigit(c) || IsOperator(c) || c == '.' || c == '^'; }

}  // namespace

bool FoldNumbers(std::string& s) {
    static const char* blockers[] = {"*+", "*-", "/+", "/-"};
    for (const char* b : blockers)
        if (Contains(s, b)) return false;
    bool changed = false;
    const bool savedError = EvalError;
    int i = 0;
    while (i < (int)s.size()) {
        while (i < (int)s.size() && !IsDigit(s[i]) && s[i] != '^' && s[i] != ',') ++i;
        if (i >= (int)s.size() || s[i] == ',') break;
        // An exponent never starts a run: '^', its first character, which may be a sign, and the
        // digits after it are passed over.
        if (s[i] == '^') {
            i += 2;
            while (i < (int)s.size() && IsDigit(s[i])) ++i;
            if (i >= (int)s.size()) break;
        }
        char c = s[i];
        if (!(IsDigit(c) || IsSign(c))) {
            ++i;
            continue;
        }
        int start = i;
        if (IsDigit(c) && IsSign(At(s, i - 1))) {
            start = i - 1;  // the sign belongs to the run
        } else {
            // A digit after '.' is inside a number, not the start of a run.
            char b0 = At(s, i - 1);
            // After '/' only the first number is divided by: X/2*3 is not X/6. After K a digit
            // belongs to the working letter, and after another digit the scan is already inside a
            // number.
            if (b0 == '/' || IsDigit(b0) || b0 == 'K' || b0 == '.' || b0 == 'E') {
                ++i;
                continue;
            }
        }
        char before = At(s, start - 1);
        int end = i;
        while (end < (int)s.size() && IsRunChar(s[end])) ++end;
        std::string run = s.substr(start, end - start);
        // A run stops at the first letter or bracket and may end in an operator that belongs to
        // what follows: in 2*X the run is "2*" and is cut to "2".
        if (!run.empty() && run.back() == '^') run.pop_back();
        if (!run.empty() && IsOperator(run.back())) run.pop_back();
        int next = start + (int)run.size();
        char after = At(s, next);
        // A run after '*' is the factor only, up to its first sign: X*2+3 is not X*5.
        if (before == '*') {
            for (int k = 1; k < (int)run.size(); ++k)
                if (IsSign(run[k]) && run[k - 1] != '^') {
                    run.resize(k);
                    break;
                }
            next = start + (int)run.size();
            after = At(s, next);
        }
        if (after == '*' || after == '/') {
            // The last term of the run is a factor of what follows and must stay out of the sum:
            // in 3+4+2*X the run 3+4+2 is cut to 3+4, which gives 7+2*X.
            std::string bare = run.empty() || !IsSign(run[0]) ? run : run.substr(1);
            if (!IsSingleTerm(bare)) {
                int cut = -1;
                for (int k = (int)run.size() - 1; k > 0; --k)
                    if (IsSign(run[k]) && run[k - 1] != '^') {
                        cut = k;
                        break;
                    }
                if (cut < 0) {
                    i = std::max(next, i + 1);
                    continue;
                }
                run.resize(cut);
                next = start + (int)run.size();
                after = At(s, next);
            }
        }
        // A power after the run would bind to its last number only.
        if (run.size() <= 1 || after == '^') {
            i = std::max(next, i + 1);
            continue;
        }
        long double v = EvaluateCode(run + ",");
        // A run that cannot be evaluated, or whose value is zero, stays as it is; the scan goes on
        // behind it.
        if (EvalError || v == 0) {
            i = std::max(next, i + 1);
            continue;
        }
        std::string n = FoldedText(v);
        // The same number with or without a leading '+' is no change. Reporting it as one would
        // keep the passes going.
        if (n == run || n == "+" + run || n.size() >= 12) {
            i = std::max(next, i + 1);
            continue;
        }
        // A run of whole numbers with a fractional value is kept exact as a fraction: 1/3+1/6
        // becomes 1/2 and not 0.5. For 1/3 the result +1/3 differs from the run only by its sign,
        // so nothing is replaced.
        if (n.find('.') != std::string::npos && run.find('.') == std::string::npos &&
            std::fabs(v) > 0.001L && std::fabs(v) < 5000) {
            n = ExactFraction(run);
            if (n == run || n == "+" + run || run == "+" + n) {
                i = std::max(next, i + 1);
                continue;
            }
        } else {
            // The folded number must keep the value: 0.5/9 is not 0.055556.
            long double w = EvaluateCode(n + ",");
            if (EvalError || std::fabs(w - v) > 1E-10L * std::fabs(v)) {
                i = std::max(next, i + 1);
                continue;
            }
        }
        char b = At(s, start - 1);
        // The run may have taken its sign along, and the folded text can come without one. After a
        // letter or ')' a '+' is then put back: in X+2*3 the run +2*3 gives 6 and the text becomes
        // X+6, not X6.
        bool bareStart = start == 0 || b == '(' || b == '*' || b == '+' || b == '-' || b == '/' || b == '^';
        if (!bareStart && !IsSign(n[0])) n = "+" + n;
        if (n == run || !ReplaceWithin(s, start, (int)run.size(), n)) {
            i = std::max(next, i + 1);
            continue;
        }
        changed = true;
        i = start + (int)n.size();
    }
    EvalError = savedError;
    return changed;
}
