// Formula compiler: checks a typed formula and translates it into a FormulaCode.
#include "formula/compiler.h"

#include <cmath>
#include <utility>

std::string ErrorText;

namespace {

constexpr size_t kTextLimit = 255;
constexpr int kMaxOpenBrackets = 30;
constexpr long kMaxPower = 32750;

const std::string kSyntaxError = " Syntax error!";
const std::string kSyntaxErrorStem = " Syntax error";

bool IsOperator(char c) { return c == '*' || c == '+' || c == '-' || c == '/'; }
bool IsRelation(char c) { return c == '<' || c == '=' || c == '>'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsVariableOrPi(char c) { return c >= 'O' && c <= 'Z'; }
bool IsFunctionLetter(char c) { return c >= 'a' && c <= 'r'; }
bool IsOneOf(char c, const char* set) {
    for (; *set; ++set)
        if (*set == c) return true;
    return false;
}

// An optional sign and at least one digit; the value saturates far beyond any limit tested.
bool ReadsAsInteger(const std::string& s, long& value) {
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = (s[i++] == '-');
    if (i == s.size()) return false;
    long v = 0;
    for (; i < s.size(); ++i) {
        if (!IsDigit(s[i])) return false;
        if (v < 1000000000L) v = v * 10 + (s[i] - '0');
    }
    value = negative ? -v : v;
    return true;
}

bool IsOddInteger(const std::string& s) { return !s.empty() && ((s.back() - '0') % 2 == 1); }

bool ReadsAsNumber(const std::string& s, long double& value) {
    int code = 0;
    Val(s, value, code);
    return code == 0;
}

bool ReadsAsNumber(const std::string& s) {
    long double v = 0;
    return ReadsAsNumber(s, v);
}

void StorePi() { VarValues[VarIndex('O')].bytes = {0x82, 0x21, 0xA2, 0xDA, 0x0F, 0x49}; }

void ReplaceAll(std::string& text, const std::string& name, const std::string& letter) {
    for (size_t p = text.find(name); p != std::string::npos; p = text.find(name)) text.replace(p, name.size(), letter);
}

// Powers, scanning from the left: integer powers stay, the others become exp of the exponent
// times ln of the base (with the odd real root for p/q with odd q). False on an error.
bool TranslatePowers(std::string& text) {
    size_t from = 0;
    for (int rewrites = 0;; ) {
        size_t k = text.find('^', from);
        if (k == std::string::npos) return true;
        // The base: back to an operator or relation outside brackets, the enclosing '(' or the start.
        size_t b = k;
        int depth = 0;
        while (b > 0) {
            char c = text[b - 1];
            if (c == ')') {
                ++depth;
            } else if (c == '(') {
                if (depth == 0) break;
                --depth;
            } else if (depth == 0 && (IsOperator(c) || IsRelation(c))) {
                break;
            }
            --b;
        }
        // The exponent: on to an operator, relation or '^' outside brackets, the enclosing ')' or the end.
        size_t e = k + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
        depth = 0;
        while (e < text.size()) {
            char c = text[e];
            if (c == '(') {
                ++depth;
            } else if (c == ')') {
                if (depth == 0) break;
                --depth;
            } else if (depth == 0 && (IsOperator(c) || IsRelation(c) || c == '^')) {
                break;
            }
            ++e;
        }
        std::string base = text.substr(b, k - b);
        std::string exponent = text.substr(k + 1, e - k - 1);
        if (!exponent.empty() && exponent[0] == '(' &&
            (exponent.size() < 3 || exponent.find_first_of("+-", 2) == std::string::npos))
            exponent = exponent.size() >= 2 ? exponent.substr(1, exponent.size() - 2) : std::string();
        long n = 0;
        if (ReadsAsInteger(exponent, n)) {
            from = k + 1;
            continue;
        }
        std::string replacement;
        size_t slash = exponent.find('/');
        if (slash != std::string::npos) {
            if (!base.empty() && base[0] >= 'a' && base[0] <= 'q') return false;
            std::string p = exponent.substr(0, slash), q = exponent.substr(slash + 1);
            long pv = 0, qv = 0;
            if (ReadsAsInteger(p, pv) && ReadsAsInteger(q, qv) && IsOddInteger(q)) {
                replacement = "m(" + exponent + "*n(p(" + base + ")))";
                if (IsOddInteger(p)) replacement += "*q(" + base + ")";
            }
        }
        if (replacement.empty()) replacement = "m(" + exponent + "*n(" + base + "))";
        text.replace(b, e - b, replacement);
        // Every rewrite removes one power; a text beyond the limit cannot be a formula any more.
        if (text.size() > kTextLimit || ++rewrites > 1000) return false;
        from = 0;
    }
}

// The translation passes; false when a power cannot be translated or the text grows too long.
bool Translate(std::string& text) {
    StorePi();
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // The root sign takes the one character that follows it.
    for (size_t p = text.find('\xFB'); p != std::string::npos; p = text.find('\xFB')) {
        text[p] = 'o';
        text.insert(p + 1, 1, '(');
        if (p + 3 <= text.size()) text.insert(p + 3, 1, ')');
        else text.push_back(')');
    }
    std::string cleaned;
    for (char c : text) {
        if (c == ' ') continue;
        if (c == ',') c = '.';
        if (c == '\xE3') c = 'O';
        cleaned.push_back(c);
    }
    text = std::move(cleaned);
    // Longer names before the names they contain.
    static const std::pair<const char*, const char*> kNames[] = {
        {"SGN", "q"},    {"ABS", "p"},    {"SQRT", "o"},   {"LN", "n"},     {"EXP", "m"},   {"COTH", "l"},
        {"TANH", "k"},   {"COSH", "j"},   {"SINH", "i"},   {"ARCCOT", "h"}, {"ARCTAN", "g"}, {"ARCCOS", "f"},
        {"ARCSIN", "e"}, {"COT", "d"},    {"TAN", "c"},    {"COS", "b"},    {"SIN", "a"}};
    for (const auto& [name, letter] : kNames) ReplaceAll(text, name, letter);
    bool ok = text.size() <= kTextLimit && TranslatePowers(text);
    ReplaceAll(text, "BO", "r");
    return ok;
}

bool Fail() {
    EvalError = true;
    return true;
}

bool FailWith(const std::string& message) {
    ErrorText = message;
    return Fail();
}

// Index of the ')' that closes the '(' at open (brackets are known to be balanced).
size_t MatchingBracket(const std::string& text, size_t open) {
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == '(') ++depth;
        else if (text[i] == ')' && --depth == 0) return i;
    }
    return std::string::npos;
}

// Numbers with an exponent part: the exponent within -36..36 (at most 4 characters, 5 with a
// sign), the value within 1E-36..1E36; each checked number becomes "1" in the copy.
bool CheckExponentNumbers(std::string& copy) {
    const long double ln10 = std::log(10.0L);
    for (size_t p = copy.find('E'); p != std::string::npos; p = copy.find('E')) {
        if (p == 0 || p == copy.size() - 1) return false;
        size_t m = p;
        while (m > 0 && (IsDigit(copy[m - 1]) || copy[m - 1] == '.')) --m;
        size_t q = p + 2;
        while (q < copy.size() && (IsDigit(copy[q]) || copy[q] == '.')) ++q;
        std::string mantissa = copy.substr(m, p - m), exponent = copy.substr(p + 1, q - p - 1);
        size_t maxLength = (exponent[0] == '+' || exponent[0] == '-') ? 5 : 4;
        long e = 0;
        long double mv = 0;
        if (exponent.size() > maxLength || !ReadsAsInteger(exponent, e) || e < -36 || e > 36) return false;
        if (!ReadsAsNumber(mantissa, mv)) return false;
        if (mv != 0) {
            long double l = std::log(std::fabs(mv));
            if (l > (36 - e) * ln10 || l < (-36 - e) * ln10) return false;
        }
        copy.replace(m, q - m, 1, '1');
    }
    return true;
}

// Whether position q of text lies outside every bracket of it.
bool AtTopLevel(const std::string& text, size_t q) {
    int depth = 0;
    for (size_t i = 0; i < q; ++i) {
        if (text[i] == '(') ++depth;
        else if (text[i] == ')') --depth;
    }
    return depth == 0;
}

// The comparisons inside r( ): A rel B becomes A$B$k. False on a faulty comparison.
bool TranslateRelations(std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != 'r' || text[i + 1] != '(') continue;
        size_t close = MatchingBracket(text, i + 1);
        if (close == std::string::npos) return false;
        if (close + 1 < text.size() && text[close + 1] == '^') return false;
        // Brackets around the whole comparison, as in bo((x>1)), are dropped: the evaluator reads
        // A$B$k only at the level that r( opens.
        while (close - i >= 4 && text[i + 2] == '(' && MatchingBracket(text, i + 2) == close - 1) {
            text.erase(close - 1, 1);
            text.erase(i + 2, 1);
            close -= 2;
        }
        const size_t start = i + 2;
        std::string inside = text.substr(start, close - start);
        size_t q = inside.find_first_of("<=>");
        if (q == std::string::npos || q == 0 || q == inside.size() - 1) return false;
        // A relation inside brackets of its own (bo((x>1)*2), bo(sin(x>1))) compares nothing the
        // evaluator could read.
        if (!AtTopLevel(inside, q)) return false;
        char c1 = inside[q], c2 = inside[q + 1];
        int k = c1 == '<' ? 1 : c1 == '=' ? 3 : 4;
        size_t length = 1;
        if (IsRelation(c2)) {
            std::string pair{c1, c2};
            if (pair == "=>" || pair == ">>") return false;
            // "==" is read as "=".
            if (pair == "<=") k = 2, length = 2;
            else if (pair == "<>") k = 6, length = 2;
            else if (pair == ">=") k = 5, length = 2;
            else if (pair == "==") k = 3, length = 2;
            if (length == 2 && q + 2 == inside.size()) return false;
        }
        text.replace(start + q, length, 1, '$');
        close -= length - 1;
        text.insert(close, {'$', static_cast<char>('0' + k)});
    }
    return true;
}

}  // namespace

void TranslateFormula(std::string& text) {
    if (!Translate(text)) EvalError = true;
    if (text.size() > kTextLimit) text.resize(kTextLimit);
}

void CheckPowers(const std::string& text) {
    std::string s = text;
    for (size_t k = s.find('^'); k != std::string::npos; k = s.find('^')) {
        bool bad = k == 0 || k == s.size() - 1 || IsOperator(s[k - 1]);
        size_t e = k + 1;
        if (!bad) {
            if (s[e] == '+' || s[e] == '-') ++e;
            while (e < s.size() && !IsOperator(s[e])) ++e;
            std::string exponent = s.substr(k + 1, e - k - 1);
            long n = 0;
            bad = exponent.find_first_of("(.") != std::string::npos || !ReadsAsInteger(exponent, n) ||
                  n > kMaxPower || n < -kMaxPower;
        }
        if (bad) {
            ErrorText = kSyntaxErrorStem + " in the power function!";
            EvalError = true;
            return;
        }
        s.erase(k, e - k);
    }
    // The rest is a chain of numbers joined by operators (a sign after an 'E' belongs to its number).
    while (!s.empty()) {
        if (s[0] == '+' || s[0] == '-') s.erase(0, 1);
        if (!s.empty() && (s[0] == '*' || s[0] == '/')) {
            EvalError = true;
            return;
        }
        size_t j = 0;
        while (j < s.size() && !(IsOperator(s[j]) && !(j > 0 && s[j - 1] == 'E'))) ++j;
        if (!ReadsAsNumber(s.substr(0, j))) {
            EvalError = true;
            return;
        }
        s.erase(0, j < s.size() ? j + 1 : j);
    }
}

bool CompileFormula(const std::string& allowed, const std::string& formula, FormulaCode& code) {
    EvalError = false;
    ErrorText = kSyntaxError;
    code.assign(1, ',');
    StorePi();
    // Empty, or ending in an operator.
    if (formula.empty() || IsOperator(formula.back())) return Fail();
    // Brackets.
    int opens = 0, closes = 0;
    for (char c : formula) {
        if (c == '(') ++opens;
        if (c == ')') ++closes;
    }
    if (opens != closes) ErrorText = ErrorText.substr(0, 13) + ": in brackets!";
    if (opens > kMaxOpenBrackets) ErrorText += " Too many brackets!";
    if (opens != closes || opens > kMaxOpenBrackets) return Fail();
    // No operator directly before ')' or another operator.
    for (size_t i = 0; i + 1 < formula.size(); ++i)
        if (IsOperator(formula[i]) && IsOneOf(formula[i + 1], ")*+-/")) return Fail();
    std::string text = formula;
    if (!Translate(text)) return Fail();
    if (text.find("()") != std::string::npos) return Fail();
    const size_t last = text.size() - 1;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (IsFunctionLetter(c) && (i == last || text[i + 1] != '(')) return Fail();
        if (IsVariableOrPi(c)) {
            if (i < last && !IsOneOf(text[i + 1], ")*+-/<=>^")) return Fail();
            if (i > 0 && !IsOneOf(text[i - 1], "(*+-/<=>")) return Fail();
        }
    }
    // Every ')' closes an earlier '(' (the innermost-first numbering of the brackets).
    int depth = 0;
    for (char c : text) {
        if (c == '(') ++depth;
        if (c == ')' && --depth < 0) return Fail();
    }
    if (depth != 0) return Fail();
    // Numbers with an exponent, on a copy.
    std::string copy = text;
    if (!CheckExponentNumbers(copy)) return FailWith(kSyntaxErrorStem + " in the expression with E !");
    std::string allowedUpper = allowed;
    for (char& c : allowedUpper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (size_t i = 0; i < copy.size(); ++i)
        if (copy[i] == '.' && !((i > 0 && IsDigit(copy[i - 1])) || (i + 1 < copy.size() && IsDigit(copy[i + 1]))))
            return FailWith(kSyntaxError);
    if (copy.size() + 1 > 10) {  // the copy carries the bracket marker in front
        size_t run = 0;
        for (char c : copy) {
            run = (IsDigit(c) || c == '.') ? run + 1 : 0;
            if (run > 11) return FailWith(kSyntaxErrorStem + ": Number too long!");
        }
    }
    for (char c : std::string("PQRSTXYZUVW"))
        if (text.find(c) != std::string::npos && allowedUpper.find(c) == std::string::npos)
            return FailWith(kSyntaxErrorStem + ": Wrong variable!");
    if (!TranslateRelations(text)) return FailWith(kSyntaxErrorStem + " in the function BO!");
    // A code is at most 255 characters with its ','.
    if (text.size() + 1 > kTextLimit) return Fail();
    code = text + ",";
    // Final numeric check on a reduced copy: A$B$k as a sum, variables as 1, brackets as 1.1.
    std::string r;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '$') r.push_back(text[i]);
        else if (!(i + 1 < text.size() && (text[i + 1] == '+' || text[i + 1] == '-'))) r.push_back('+');
    }
    for (size_t i = 0; i < r.size(); ++i) {
        if (!IsVariableOrPi(r[i])) continue;
        if (i > 0 && (IsVariableOrPi(r[i - 1]) || r[i - 1] == '^')) return Fail();
        if (i + 1 < r.size() && IsVariableOrPi(r[i + 1])) return Fail();
    }
    std::string reduced;
    for (char c : r) {
        if (IsFunctionLetter(c)) continue;
        reduced.push_back(IsVariableOrPi(c) ? '1' : c);
    }
    for (size_t close = reduced.find(')'); close != std::string::npos; close = reduced.find(')')) {
        size_t open = reduced.rfind('(', close);
        if (open == std::string::npos) return Fail();
        CheckPowers(reduced.substr(open + 1, close - open - 1));
        if (EvalError) return true;
        reduced.replace(open, close - open + 1, "1.1");
    }
    std::string withoutE;
    for (char c : reduced)
        if (c != 'E') withoutE.push_back(c);
    CheckPowers(withoutE);
    return EvalError;
}
