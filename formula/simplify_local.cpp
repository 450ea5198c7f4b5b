// Simplifier: the pass loop, the local rules (signs, zeros, ones, brackets, powers) and the
// bracket tests that every rule uses.
#include "formula/simplify_local.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "formula/simplify.h"
#include "formula/simplify_collect.h"
#include "shell/number_format.h"

namespace {

constexpr int kMaxText = 255;
constexpr int kGrowLimit = 252;  // rules that lengthen the text stop here

char At(const std::string& s, int i) { return (i >= 0 && i < (int)s.size()) ? s[i] : '\0'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSign(char c) { return c == '+' || c == '-'; }
bool IsOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }
bool Contains(const std::string& s, const char* p) { return s.find(p) != std::string::npos; }

// Reads an integer exponent text the way the rules do (a 16-bit integer, no point).
bool ReadInteger(const std::string& t, long& v) {
    if (t.empty()) return false;
    uint8_t err = 0;
    int r = TextToInteger(t, err);
    if (err != 0) return false;
    v = r;
    return true;
}

// The exponent after the '^' at pos: the character after it and the digits after that.
std::string ExponentAfter(const std::string& s, int caret) {
    int i = caret + 1;
    if (i >= (int)s.size()) return "";
    int j = i + 1;
    while (j < (int)s.size() && IsDigit(s[j])) ++j;
    return s.substr(i, j - i);
}

// Same, but digits and points after the first character.
std::string ExponentWithPoints(const std::string& s, int caret) {
    int i = caret + 1;
    if (i >= (int)s.size()) return "";
    int j = i + 1;
    while (j < (int)s.size() && (IsDigit(s[j]) || s[j] == '.')) ++j;
    return s.substr(i, j - i);
}

bool IsEvenInteger(const std::string& t) {
    long v = 0;
    return ReadInteger(t, v) && v % 2 == 0;
}

// The zero factor at the first '0'.
bool ZeroFactor(std::string& s) {
    int z = (int)s.find('0');
    if (z < 0) return false;
    bool qualifies = z == 0 || ((At(s, z - 1) == '(' || IsSign(At(s, z - 1))) && At(s, z - 2) != '^');
    if (!qualifies || (At(s, z + 1) != '*' && At(s, z + 1) != '/')) return false;
    int j = z + 2;
    // The factor ends at the first ')', '*', '+', ',', '-', '/' with a single term before it;
    // it is never empty and a sign right after a '^' is part of its exponent.
    for (int k = j + 1; k < (int)s.size(); ++k) {
        char c = s[k];
        bool end = c == ')' || c == '*' || c == '/' || c == ',' || (IsSign(c) && s[k - 1] != '^');
        if (end && IsSingleTerm(s.substr(j, k - j))) {
            s.erase(z + 1, k - z - 1);
            return true;
        }
    }
    return false;
}

// Products with a factor 0.
bool ProductsWithZero(std::string& s) {
    bool changed = false;
    for (int i = 1; i + 2 < (int)s.size(); ++i) {
        if (s[i] != '*' || s[i + 1] != '0') continue;
        char after = At(s, i + 2);
        if (after != '*' && after != '+' && after != '-' && after != '/') continue;
        int depth = 0, start = 0;
        for (int k = i - 1; k >= 0; --k) {
            char c = s[k];
            if (c == ')') ++depth;
            else if (c == '(') {
                if (depth == 0) { start = k + 1; break; }
                --depth;
            } else if (depth == 0 && IsSign(c) && At(s, k - 1) != '^' && At(s, k - 1) != '*' &&
                       At(s, k - 1) != '/') {
                start = k;
                break;
            }
        }
        s.replace(start, i - start + 1, "+");
        changed = true;
        i = start;
    }
    return changed;
}

// Terms +0 and -0.
bool ZeroTerms(std::string& s) {
    int p = (int)s.find("+0");
    if (p < 0) p = (int)s.find("-0");
    if (p < 0) return false;
    if (Contains(s, "*+") || Contains(s, "*-")) return false;
    char after = At(s, p + 2);
    // Only a 0 that is a whole term goes (not 0.5, 0*X, 05 or an exponent).
    if (after != '+' && after != '-' && after != ')' && after != ',') return false;
    if (At(s, p - 1) == '(' && after == ')') return false;
    char before = At(s, p - 1);
    if (before == '^' || before == '*' || before == '/') return false;
    s.erase(p, 2);
    return true;
}

// Dissolving of brackets that are not needed.
bool DissolveBrackets(std::string& s) {
    static const char* blockers[] = {"--", "/+", "/-", "*+", "*-"};
    for (const char* b : blockers)
        if (Contains(s, b)) return false;
    static const char* stoppers[] = {"/+", "*+", "++", "-+", "+-", "--", "/-", "*-"};
    bool changed = false;
    int n = 0;  // index of the closing bracket to look at next
    for (;;) {
        int close = -1, count = 0;
        for (int i = 0; i < (int)s.size(); ++i)
            if (s[i] == ')' && count++ == n) { close = i; break; }
        if (close < 0) break;
        int open = MatchingOpen(s, close);
        bool dissolved = false;
        if (open >= 0) {
            std::string content = s.substr(open + 1, close - open - 1);
            std::string c = content;
            if (!c.empty() && IsSign(c[0])) c.erase(0, 1);
            char before = At(s, open - 1), after = At(s, close + 1);
            bool opensS = open == 0;
            bool endsS = after == ',' || after == '\0';
            bool hasProduct = c.find_first_of("*/") != std::string::npos;
            bool first = IsSingleTerm(c) && (opensS || before != '/' || !hasProduct);
            bool second = IsBalanced(c) && (opensS || IsSign(before)) && (endsS || (after != '*' && after != '/'));
            bool free = after != '^' && before != '^' && !(before >= 'a' && before <= 'r');
            if (!c.empty() && (first || second) && free) {
                std::string head = s.substr(0, open);
                if (before == '-') {
                    head.back() = '+';
                    bool hadSign = IsSign(content[0]);
                    int depth = 0;
                    for (int k = 0; k < (int)content.size(); ++k) {
                        char ch = content[k];
                        if (ch == '(') ++depth;
                        else if (ch == ')') --depth;
                        else if (depth == 0 && IsSign(ch) && (k == 0 || content[k - 1] != '^'))
                            content[k] = ch == '+' ? '-' : '+';
                    }
                    if (!hadSign) content.insert(0, "-");
                }
                std::string replaced = head + content + s.substr(close + 1);
                if ((int)replaced.size() <= kMaxText) {
                    s = replaced;
                    dissolved = true;
                    changed = true;
                }
            }
        }
        if (!dissolved) ++n;
        bool stop = false;
        for (const char* b : stoppers)
            if (Contains(s, b)) stop = true;
        if (stop) break;
    }
    return changed;
}

bool ReplaceFirst(std::string& s, const char* from, const char* to) {
    size_t p = s.find(from);
    if (p == std::string::npos) return false;
    s.replace(p, std::char_traits<char>::length(from), to);
    return true;
}

// Sign pairs and factors 1, as a block.
bool SignsAndOnes(std::string& s) {
    bool changed = false;
    for (int round = 0; round < 300; ++round) {
        changed |= ReplaceFirst(s, "+-", "-");
        changed |= ReplaceFirst(s, "++", "+");
        changed |= ReplaceFirst(s, "-+", "-");
        changed |= ReplaceFirst(s, "--", "+");
        if (!ReplaceFirst(s, "*+", "*")) changed |= ReplaceFirst(s, "/+", "/");
        else changed = true;
        changed |= ReplaceFirst(s, "*1/", "/");
        // A factor 1: the first "1*" and "*1" whose 1 is a number of its own (not the end of
        // 21, 0.1 or the digit of a parked bo term K1).
        int p = -1;
        for (size_t q = s.find("1*"); q != std::string::npos; q = s.find("1*", q + 1)) {
            char b = At(s, (int)q - 1);
            if (!IsDigit(b) && b != '.' && b != 'K' && b != 'E') { p = (int)q; break; }
        }
        if (p >= 0) {
            char b1 = At(s, p - 1), b2 = At(s, p - 2);
            // After a sign, the sign must not belong to a divisor or an exponent (/-1*X, ^-1*X);
            // after '(' or '*' the 1 is a factor of its own.
            if (p == 0 || b1 == '(' || b1 == '*' || (IsSign(b1) && b2 != '/' && b2 != '^')) {
                s.erase(p, 2);
                changed = true;
            }
        }
        p = -1;
        for (size_t q = s.find("*1"); q != std::string::npos; q = s.find("*1", q + 1)) {
            char a = At(s, (int)q + 2);
            if (!IsDigit(a) && a != '.' && a != 'E') { p = (int)q; break; }
        }
        if (p >= 0) {
            char a = At(s, p + 2);
            if (a == ')' || a == '*' || a == '+' || a == ',' || a == '-' || a == '/') {
                s.erase(p, 2);
                changed = true;
            }
        }
        p = (int)s.find("X/X");
        if (p >= 0 && !Contains(s, "/+") && !Contains(s, "/-")) {
            char b = At(s, p - 1), a = At(s, p + 3);
            if ((p == 0 || b == '*' || IsSign(b)) && IsOperator(a)) {
                s.replace(p, 3, "1");
                changed = true;
            }
        }
        if (!ReplaceFirst(s, "(+", "(")) break;
        changed = true;
    }
    return changed;
}

// The square of a square root.
bool SquareOfRoot(std::string& s) {
    bool changed = false;
    for (int i = 0; i + 2 < (int)s.size(); ++i) {
        if (s[i] != '(' || s[i + 1] != 'o' || s[i + 2] != '(') continue;
        int rootClose = MatchingClose(s, i + 2);
        if (rootClose < 0 || At(s, rootClose + 1) != ')') continue;
        int outer = rootClose + 1;
        if (At(s, outer + 1) != '^') continue;
        if (At(s, outer + 2) == '2' && !IsDigit(At(s, outer + 3))) {
            s.erase(outer + 1, 2);
            s.erase(i + 1, 1);
            changed = true;
        } else if (At(s, outer + 2) == '-' && At(s, outer + 3) == '2' && !IsDigit(At(s, outer + 4))) {
            s[outer + 3] = '1';
            s.erase(i + 1, 1);
            changed = true;
        }
    }
    return changed;
}

bool ReplaceEvery(std::string& s, const std::string& from, const std::string& to) {
    bool changed = false;
    size_t p = 0;
    while ((p = s.find(from, p)) != std::string::npos) {
        s.replace(p, from.size(), to);
        p += to.size();
        changed = true;
    }
    return changed;
}

// Even powers of (-X).
bool EvenPowerOfMinusX(std::string& s) {
    int p = (int)s.find("(-X)^");
    if (p < 0) return false;
    if (!IsEvenInteger(ExponentWithPoints(s, p + 4))) return false;
    s.erase(p + 1, 1);
    return true;
}

// abs of even powers, abs of abs.
bool AbsRules(std::string& s) {
    bool changed = false;
    for (int i = 0; i < (int)s.size(); ++i) {
        if (s[i] != 'p' || At(s, i + 1) != '(') continue;
        int close = MatchingClose(s, i + 1);
        if (close < 0) continue;
        if (At(s, i - 1) == '(' && At(s, close + 1) == ')' && At(s, close + 2) == '^') {
            int caret = close + 2;
            std::string e;
            int j = caret + 1;
            if (At(s, j) == '-') ++j;
            while (IsDigit(At(s, j)) || At(s, j) == '.') ++j;
            e = s.substr(caret + 1, j - caret - 1);
            if (IsEvenInteger(e)) {
                s.erase(close + 1, 1);
                s.erase(i - 1, 2);
                changed = true;
                continue;
            }
        }
        if (At(s, i + 2) == 'p' && At(s, i + 3) == '(' && MatchingClose(s, i + 3) == close - 1) {
            s.erase(close, 1);
            s.erase(i, 2);
            changed = true;
        }
    }
    return changed;
}

// A '-' after '*' or '/' moves to the front of its term.
bool MinusAfterProduct(std::string& s) {
    int p = (int)s.find("*-");
    if (p < 0) p = (int)s.find("/-");
    if (p < 0) return false;
    s.erase(p + 1, 1);
    int depth = 0;
    for (int k = p - 1; k >= 0; --k) {
        char c = s[k];
        if (c == ')') ++depth;
        else if (c == '(') {
            if (depth == 0) { s.insert(k + 1, "-"); return true; }
            --depth;
        } else if (depth == 0 && IsSign(c) && At(s, k - 1) != '^') {
            s[k] = c == '+' ? '-' : '+';
            return true;
        }
    }
    s.insert(0, "-");
    return true;
}

// Power -1 of a bracket.
bool PowerMinusOne(std::string& s) {
    bool changed = false;
    for (size_t p = 0; (p = s.find(")^-1", p)) != std::string::npos; ++p) {
        char a = At(s, (int)p + 4);
        if (IsDigit(a) || a == '.') continue;
        int open = MatchingOpen(s, (int)p);
        if (open < 0) continue;
        std::string inner = s.substr(open, p - open + 1);
        if (!ReplaceWithin(s, open, (int)(p - open) + 4, "(1/" + inner + ")")) break;
        changed = true;
        p = open;
    }
    return changed;
}

// Power 1.
bool PowerOne(std::string& s) {
    int p = (int)s.find("^1");
    if (p < 0) return false;
    char a = At(s, p + 2);
    if (IsDigit(a) || a == '.') return false;
    s.erase(p, 2);
    return true;
}

// Power of a power.
bool PowerOfPower(std::string& s) {
    bool changed = false;
    for (size_t a = s.find(")^"); a != std::string::npos; a = s.find(")^", a + 1)) {
        size_t b = s.find(")^", a + 1);
        if (b == std::string::npos) break;
        int open = MatchingOpen(s, (int)b);
        if (open < 0) continue;
        std::string c = s.substr(open + 1, b - open - 1);
        if (c.empty() || IsSign(c[0]) || !IsSingleTerm(c) || !HasNoTopLevelProduct(c)) continue;
        long e1 = 0, e2 = 0;
        if (!ReadInteger(s.substr(a + 2, b - a - 2), e1)) continue;
        std::string second = ExponentAfter(s, (int)b + 1);
        if (!ReadInteger(second, e2)) continue;
        long prod = e1 * e2;
        if (std::labs(prod) > 32767) continue;
        if ((int)a < open) continue;  // the first power must lie inside the bracket
        s.replace(a + 2, b + 2 + second.size() - (a + 2), std::to_string(prod));
        s.erase(open, 1);
        changed = true;
        a = open;
    }
    return changed;
}

// A bracketed integer exponent loses its brackets (silent).
void UnbracketExponents(std::string& s) {
    for (size_t p = 0; (p = s.find("^(", p)) != std::string::npos; ++p) {
        int close = MatchingClose(s, (int)p + 1);
        if (close < 0) continue;
        std::string c = s.substr(p + 2, close - p - 2);
        bool ok = !c.empty();
        for (size_t k = 0; k < c.size() && ok; ++k)
            ok = IsDigit(c[k]) || c[k] == '.' || (k == 0 && c[k] == '-');
        if (!ok || c == "-") continue;
        s.erase(close, 1);
        s.erase(p + 1, 1);
    }
}

// Double brackets.
bool DoubleBrackets(std::string& s) {
    bool changed = false;
    int first = (int)s.find("((");
    if (first < 0) return false;
    for (int p = first; p + 4 <= (int)s.size(); ++p) {
        if (s[p] != '(' || At(s, p + 1) != '(') continue;
        int j = MatchingClose(s, p);
        if (j < 0 || At(s, j - 1) != ')') continue;
        std::string c = s.substr(p + 1, j - p - 1);
        if (!IsSingleTerm(c)) continue;
        char before = At(s, p - 1);
        if ((before == '^' || before == '/' || IsFunctionLetter(before) || At(s, j + 1) == '^') &&
            !HasNoTopLevelProduct(c))
            continue;
        s.erase(j, 1);
        s.erase(p, 1);
        changed = true;
    }
    return changed;
}

// Double brackets around a power.
bool DoubleBracketsAroundPower(std::string& s) {
    bool changed = false;
    int first = (int)s.find("((");
    if (first < 0) return false;
    for (int p = first; p + 4 <= (int)s.size(); ++p) {
        if (s[p] != '(' || At(s, p + 1) != '(') continue;
        char before = At(s, p - 1);
        if (!(p == 0 || IsOperator(before))) continue;
        int j = (int)s.find(")^", p + 1);
        if (j < 0) continue;
        std::string c = s.substr(p + 1, j - p);
        if (!IsSingleTerm(c)) continue;
        if (before == '/' && !HasNoTopLevelProduct(c)) continue;
        int k = j + 2;
        if (IsSign(At(s, k))) ++k;
        if (!IsDigit(At(s, k))) continue;
        while (IsDigit(At(s, k))) ++k;
        if (At(s, k) != ')') continue;
        if (!(k == (int)s.size() - 2 || At(s, k + 1) != '^')) continue;
        if (MatchingClose(s, p) != k) continue;
        s.erase(k, 1);
        s.erase(p, 1);
        changed = true;
    }
    return changed;
}

// A bracketed factor after '*'.
bool BracketedFactor(std::string& s) {
    bool changed = false;
    int first = (int)s.find("*(");
    if (first < 0) return false;
    for (int p = first; p + 4 <= (int)s.size(); ++p) {
        if (s[p] != '*' || At(s, p + 1) != '(') continue;
        int r = (int)s.find("))", p + 2);
        if (r < 0) continue;
        std::string c = s.substr(p + 2, r - p - 2);
        if (c.empty() || !IsSingleTerm(c)) continue;
        if (MatchingClose(s, p + 1) != r) continue;
        s.erase(r, 1);
        s.erase(p + 1, 1);
        changed = true;
    }
    return changed;
}

// A bracketed divisor after '/'.
bool BracketedDivisor(std::string& s) {
    bool changed = false;
    int first = (int)s.find("/(");
    if (first < 0) return false;
    for (int p = first; p + 4 <= (int)s.size(); ++p) {
        if (s[p] != '/' || At(s, p + 1) != '(') continue;
        int close = MatchingClose(s, p + 1);
        if (close < 0 || At(s, close + 1) == '^') continue;
        std::string c = s.substr(p + 2, close - p - 2);
        if (c.empty() || !IsSingleTerm(c)) continue;
        int depth = 0;
        for (char& ch : c) {
            if (ch == '(') ++depth;
            else if (ch == ')') --depth;
            else if (depth == 0 && ch == '*') ch = '/';
            else if (depth == 0 && ch == '/') ch = '*';
        }
        s.replace(p + 1, close - p, c);
        changed = true;
    }
    return changed;
}

// One pass of all rules, in their fixed order; returns true when a rule that counts changed the text.
bool OnePass(std::string& s) {
    bool changed = false;
    if (At(s, 0) == '+') s.erase(0, 1);                                        // a leading + (silent)
    changed |= ReplaceFirst(s, "n(1)", "0");                                   // ln(1)
    changed |= ReplaceFirst(s, "m(0)", "1");                                   // exp(0)
    {                                                                          // division by 1
        // The first division by the number 1 (/12 and /1.5 divide by other numbers); also
        // before '*' and '/', since A/1*B is A*B and a display should not show "/1*".
        int p = -1;
        for (size_t q = s.find("/1"); q != std::string::npos; q = s.find("/1", q + 1)) {
            char a = At(s, (int)q + 2);
            if (!IsDigit(a) && a != '.' && a != 'E') { p = (int)q; break; }
        }
        char a = At(s, p + 2);
        if (p >= 0 && (a == '+' || a == ',' || a == '-' || a == '*' || a == '/')) s.erase(p, 2), changed = true;
    }
    if (At(s, 0) == '0' && IsSign(At(s, 1))) s.erase(0, 1);                    // a leading 0 before a sign (silent)
    ReplaceEvery(s, "^+", "^");                                                // + after ^ (silent)
    changed |= ZeroFactor(s);                                                  // zero factor at the first 0
    changed |= ProductsWithZero(s);                                            // products with a factor 0
    changed |= ReplaceFirst(s, "(0+", "(");                                    // a 0 opening a bracket
    changed |= ReplaceFirst(s, "(0-", "(-");
    changed |= ZeroTerms(s);                                                   // terms +0 and -0
    changed |= DissolveBrackets(s);                                            // dissolving of brackets
    changed |= SignsAndOnes(s);                                                // sign pairs and factors 1
    changed |= SquareOfRoot(s);                                                // square of a square root
    changed |= ReplaceEvery(s, "*X^-", "/X^");                                 // negative powers of X
    changed |= EvenPowerOfMinusX(s);                                           // even powers of (-X)
    changed |= ReplaceEvery(s, "p(X^2)", "X^2");                               // abs of X^2 and X^4
    changed |= ReplaceEvery(s, "p(X^4)", "X^4");
    changed |= AbsRules(s);                                                    // abs of even powers, abs of abs
    changed |= MinusAfterProduct(s);                                           // a - after * or /
    BracketPowerBases(s);                                                      // (silent)
    changed |= PowerMinusOne(s);                                               // power -1 of a bracket
    UnbracketSingles(s);                                                       // (silent)
    changed |= PowerOne(s);                                                    // power 1
    BracketPowerBases(s);                                                      // (silent)
    changed |= PowerOfPower(s);                                                // power of a power
    UnbracketSingles(s);                                                       // (silent)
    UnbracketExponents(s);                                                     // bracketed integer exponent (silent)
    changed |= DoubleBrackets(s);                                              // double brackets
    changed |= DoubleBracketsAroundPower(s);                                   // double brackets around a power
    changed |= BracketedFactor(s);                                             // bracketed factor after *
    changed |= BracketedDivisor(s);                                            // bracketed divisor after /
    changed |= CollectLikeTerms(s);                                            // like terms
    changed |= CollectLikeFactors(s);                                          // like factors and factor order
    BracketPowerBases(s);                                                      // (silent)
    changed |= CombineEqualBases(s);                                           // equal bases
    UnbracketSingles(s);                                                       // (silent)
    changed |= FoldExpPowers(s);                                               // powers of exp(X)
    changed |= FoldRootQuotient(s);                                            // x divided by sqrt(x)
    changed |= ApplyTrigIdentities(s);                                         // trigonometric identities
    changed |= FoldNumbers(s);                                                 // numeric folding
    return changed;
}

// A text handed in from outside may hold bo terms r( ... ); the rules do not know the '$' of
// a comparison, so each term is parked as 'K' and a digit while the rules run.
bool ParkBoTerms(std::string& s, std::vector<std::string>& store) {
    for (int i = 0; i < (int)s.size(); ++i) {
        if (s[i] != 'r' || At(s, i + 1) != '(') continue;
        int close = MatchingClose(s, i + 1);
        if (close < 0) return false;
        std::string term = s.substr(i + 1, close - i);
        int index = -1;
        for (int k = 0; k < (int)store.size(); ++k)
            if (store[k] == term) index = k;
        if (index < 0) {
            if (store.size() >= 9) return false;
            store.push_back(term);
            index = (int)store.size() - 1;
        }
        s.replace(i, close - i + 1, std::string("K") + char('1' + index));
    }
    return true;
}

// Numbers with an exponent letter, as typed (2.5E-3), become bracketed products with a power
// of ten, (2.5*10^-3), which the rules read and fold like any other number run. False when the
// text would grow beyond 255 characters.
bool ExpandExponentNumbers(std::string& s) {
    for (size_t p = s.find('E'); p != std::string::npos; p = s.find('E', p)) {
        int m = (int)p;
        while (m > 0 && (IsDigit(s[m - 1]) || s[m - 1] == '.')) --m;
        size_t e = p + 1;
        if (e < s.size() && IsSign(s[e])) ++e;
        while (e < s.size() && IsDigit(s[e])) ++e;
        if (m == (int)p) return false;  // no mantissa: not a number the compiler makes
        s.insert(e, ")");
        s.replace(p, 1, "*10^");
        s.insert(m, "(");
        if ((int)s.size() > kMaxText) return false;
    }
    return true;
}

}  // namespace

bool IsFunctionLetter(char c) { return c >= 'a' && c <= 'q'; }

int MatchingClose(const std::string& s, int open) {
    int depth = 0;
    for (int i = open; i < (int)s.size(); ++i) {
        if (s[i] == '(') ++depth;
        else if (s[i] == ')' && --depth == 0) return i;
    }
    return -1;
}

int MatchingOpen(const std::string& s, int close) {
    int depth = 0;
    for (int i = close; i >= 0; --i) {
        if (s[i] == ')') ++depth;
        else if (s[i] == '(' && --depth == 0) return i;
    }
    return -1;
}

bool ReplaceWithin(std::string& s, int pos, int count, const std::string& text) {
    if ((int)s.size() - count + (int)text.size() > kMaxText) return false;
    s.replace(pos, count, text);
    return true;
}

bool IsSingleTerm(const std::string& t) {
    int depth = 0;
    for (int i = 0; i < (int)t.size(); ++i) {
        char c = t[i];
        if (c == '(') ++depth;
        else if (c == ')') {
            if (--depth < 0) return false;
        } else if (depth == 0 && IsSign(c) && i != 0 && t[i - 1] != '^') {
            return false;
        }
    }
    return depth == 0;
}

bool HasNoTopLevelProduct(const std::string& t) {
    int depth = 0;
    for (char c : t) {
        if (c == '(') ++depth;
        else if (c == ')') --depth;
        else if (depth == 0 && (c == '*' || c == '/')) return false;
    }
    return true;
}

bool IsBalanced(const std::string& t) {
    int depth = 0;
    for (char c : t) {
        if (c == '(') ++depth;
        else if (c == ')' && --depth < 0) return false;
    }
    return depth == 0;
}

void BracketPowerBases(std::string& s) {
    for (int i = 1; i < (int)s.size(); ++i) {
        if (s[i] != '^') continue;
        if ((int)s.size() >= kGrowLimit) return;
        char b = s[i - 1];
        if (b == ')' || IsDigit(b) || b == '(' || IsOperator(b)) continue;
        s.insert(i, ")");
        s.insert(i - 1, "(");
        i += 2;
    }
}

void UnbracketSingles(std::string& s) {
    for (int i = (int)s.size() - 3; i >= 0; --i) {
        if (s[i] != '(' || s[i + 2] != ')') continue;
        char c = s[i + 1];
        if (c == '(' || c == ')') continue;
        char b = At(s, i - 1);
        if (b == '^' || IsFunctionLetter(b) || b == 'r') continue;
        s.erase(i + 2, 1);
        s.erase(i, 1);
    }
}

void SimplifyFormula(std::string& s) {
    if (s.empty() || (int)s.size() > kMaxText) return;
    const std::string original = s;
    if (s.find('E') != std::string::npos && !ExpandExponentNumbers(s)) {
        s = original;
        return;
    }
    std::vector<std::string> store;
    bool parked = s.find('r') != std::string::npos;
    if (parked) {
        std::string copy = s;
        if (s.find('K') != std::string::npos || !ParkBoTerms(copy, store)) return;
        s = copy;
    }
    for (int pass = 1; pass <= 100; ++pass)
        if (!OnePass(s)) break;
    if (parked) {
        std::string out;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == 'K' && i + 1 < s.size() && s[i + 1] >= '1' && s[i + 1] <= '9') {
                out += 'r';
                out += store[s[i + 1] - '1'];
                ++i;
            } else {
                out += s[i];
            }
        }
        s = (int)out.size() <= kMaxText ? out : original;
    }
}
