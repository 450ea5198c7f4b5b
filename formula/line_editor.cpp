// Formula line editor with automatic brackets and '*', and the help text of the formula language.
#include "formula/line_editor.h"

#include "platform/console.h"
#include "shell/screen.h"

namespace {

constexpr unsigned char kPi = 227;
constexpr unsigned char kDegree = 248;
constexpr size_t kTextLimit = 255;
constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;

unsigned char Upper(unsigned char c) { return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c; }
bool IsLetter(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsOneOf(unsigned char c, const char* set) {
    for (; *set; ++set)
        if (static_cast<unsigned char>(*set) == c) return true;
    return false;
}

// Insertions keep the text within 255 characters; the cursor moves on when the character goes
// in at or before it (Push), and back when one before it is removed.
void InsertAt(std::string& text, size_t index, unsigned char c, int& cursor, bool push = true) {
    text.insert(text.begin() + static_cast<long>(index), static_cast<char>(c));
    if (push && static_cast<int>(index) <= cursor) ++cursor;
    if (text.size() > kTextLimit) text.resize(kTextLimit);
    if (cursor > static_cast<int>(text.size())) cursor = static_cast<int>(text.size());
}

void EraseAt(std::string& text, size_t index, int& cursor) {
    text.erase(index, 1);
    if (static_cast<int>(index) < cursor) --cursor;
}

bool OnlyClosingBracketsFrom(const std::string& text, size_t index) {
    for (size_t i = index; i < text.size(); ++i)
        if (text[i] != ')') return false;
    return true;
}

// More '(' than ')' in the text: an automatic ')' is needed to close the brackets. Without this
// test a '(' typed again after Backspace or Del over a bracket gets a second ')'.
bool BracketsOpen(const std::string& text) {
    int depth = 0;
    for (char c : text) depth += c == '(' ? 1 : c == ')' ? -1 : 0;
    return depth > 0;
}

bool InList(const std::string& s, std::initializer_list<const char*> list) {
    for (const char* item : list)
        if (s == item) return true;
    return false;
}

// Cell of text index i for a text that starts at the start cell.
void CellOf(const EditorState& state, int i, int& col, int& row) {
    int offset = state.startCol - 1 + i;
    col = offset % kScreenCols + 1;
    row = state.startRow + offset / kScreenCols;
}

}  // namespace

bool AdmittedFormulaKey(unsigned char key) {
    unsigned char c = Upper(key);
    if (IsDigit(c) || IsOneOf(c, " ()*+,-./<=>^")) return true;
    if (c == kDegree) return true;
    return IsLetter(c) && !IsOneOf(c, "DFJKM");
}

bool AdmittedFormulaText(const std::string& text) {
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c != kPi && (c == kDegree || !AdmittedFormulaKey(c))) return false;
    }
    return true;
}

void AutoInsertOperators(std::string& text, int n, int& cursor) {
    // Characters by 1-based position, upper-cased; 0 outside the text.
    auto at = [&](int i) -> unsigned char {
        return (i >= 1 && i <= static_cast<int>(text.size())) ? Upper(static_cast<unsigned char>(text[i - 1])) : 0;
    };
    auto three = [&]() { return n >= 3 ? std::string{char(at(n - 2)), char(at(n - 1)), char(at(n))} : std::string(); };
    auto two = [&]() { return n >= 2 ? std::string{char(at(n - 1)), char(at(n))} : std::string(); };
    if (n < 1 || n > static_cast<int>(text.size())) return;
    // 1. A '*' after a function name that needs no product.
    if (InList(three(), {"SIN", "TAN", "QRT", "SGN", "ABS"}) && at(n + 1) == '*') {
        EraseAt(text, static_cast<size_t>(n), cursor);
        return;
    }
    // 2. "PI" becomes π.
    if (two() == "PI") {
        text[static_cast<size_t>(n - 2)] = static_cast<char>(kPi);
        EraseAt(text, static_cast<size_t>(n - 1), cursor);
        return;
    }
    // 3. "(H)": the bracket moves behind the H.
    if (three() == "(H)") {
        EraseAt(text, static_cast<size_t>(n - 3), cursor);
        InsertAt(text, static_cast<size_t>(n - 2), '(', cursor);
    }
    // 4. A function name ends here: open its bracket (and close it when nothing follows).
    if (InList(three(), {"INH", "OSH", "ANH", "OTH", "SIN", "COS", "TAN", "COT", "QRT", "SGN", "ABS", "EXP"}) ||
        InList(two(), {"LN", "BO"})) {
        unsigned char next = at(n + 1);
        if (next == 0 || (next != '(' && next != 'H')) {
            InsertAt(text, static_cast<size_t>(n), '(', cursor);
            if (OnlyClosingBracketsFrom(text, static_cast<size_t>(n + 1)) && BracketsOpen(text))
                InsertAt(text, static_cast<size_t>(n + 1), ')', cursor, false);
        }
    }
    if (n < 2) return;
    unsigned char N = at(n), N1 = at(n - 1), N2 = at(n - 2), N3 = at(n - 3), next = at(n + 1);
    auto insertProduct = [&]() {
        InsertAt(text, static_cast<size_t>(n - 1), '*', cursor);
        N = '*';
        next = at(n + 1);
    };
    // 5. Products with numbers and with y1 .. y4.
    if (!(N1 == 'Y' && N >= '1' && N <= '4')) {
        bool digitBefore = IsDigit(N1);
        if ((digitBefore && (N == '(' || N == kPi || (IsLetter(N) && N != 'E'))) ||
            (digitBefore && N == 'E' && next == 'X') ||
            ((IsDigit(N) || N == ',' || N == '.') &&
             (N1 == ')' || N1 == 'P' || N1 == 'Q' || (N1 >= 'U' && N1 <= 'Z') || N1 == kPi)) ||
            (N2 == 'Y' && N1 >= '1' && N1 <= '4' && !IsOneOf(N, ")*+-/^")))
            insertProduct();
    }
    // 6. Products after a bracket, p, u .. z or π (not inside "EXP").
    if ((N1 == ')' || N1 == 'P' || (N1 >= 'U' && N1 <= 'Z') || N1 == kPi) && (N == '(' || IsLetter(N) || N == kPi) &&
        !(N2 == 'E' && N1 == 'X') && !(N3 == 'E' && N2 == 'X' && N1 == 'P'))
        insertProduct();
    // 7. Products after q, r, s or t that do not begin a function name.
    if ((N1 == 'Q' || N1 == 'R' || N1 == 'S' || N1 == 'T') &&
        (IsOneOf(N, "(,.ABCEL") || IsDigit(N) || (N >= 'P' && N <= 'Z'))) {
        bool keep = IsLetter(N2) || (N1 == 'S' && N == 'Q') ||
                    (N1 == 'T' && N == 'A' && (next == 0 || IsOneOf(next, "()*N") || (next >= 'P' && next <= 'Z')));
        if (!keep) insertProduct();
    }
    // 8. No '*' next to '+', '-' or '/'.
    N = at(n);
    N1 = at(n - 1);
    next = at(n + 1);
    if (N == '*' && (IsOneOf(N1, "+-/") || IsOneOf(next, "+-/"))) EraseAt(text, static_cast<size_t>(n - 1), cursor);
}

void CompleteFormulaText(std::string& text, int& cursor) {
    for (int n = static_cast<int>(text.size()); n >= 2 && text.size() < static_cast<size_t>(EditLimit); --n) {
        if (n > static_cast<int>(text.size())) n = static_cast<int>(text.size());
        if (n < 2) break;
        AutoInsertOperators(text, n, cursor);
    }
}

bool ApplyEditorKey(std::string& text, EditorState& state, unsigned char key) {
    if (key == 150) key = '^';
    state.lastKey = key;
    int& cursor = state.cursor;
    const int length = static_cast<int>(text.size());
    // A letter typed just before, and a '(' before the cursor now: the completion has opened the
    // bracket of a function name (after its last letter, or behind the H of "sinh").
    const bool nameOpened = state.letterInserted && cursor > 0 && text[static_cast<size_t>(cursor - 1)] == '(';
    state.letterInserted = false;
    switch (key) {
        case 1:  // Home
            cursor = 0;
            return true;
        case 6:  // End
            cursor = length;
            return true;
        case 19:  // Left
            if (cursor > 0) --cursor;
            return true;
        case 4:  // Right
            if (cursor < length) ++cursor;
            return true;
        case 5:  // Up: not before the start of the text
            if (cursor >= kScreenCols) cursor -= kScreenCols;
            return true;
        case 24:  // Down: when at least 79 more characters follow
            if (length - cursor - 1 >= 79) cursor += kScreenCols;
            return true;
        case 7:  // Del
            if (cursor < length) EraseAt(text, static_cast<size_t>(cursor), cursor);
            return false;
        case 8:  // Backspace
            if (cursor > 0) EraseAt(text, static_cast<size_t>(cursor - 1), cursor);
            return false;
        case 13:
        case 3:
            return true;
        default:
            break;
    }
    if (length >= EditLimit || !AdmittedFormulaKey(key)) return true;
    unsigned char c = key == kDegree ? static_cast<unsigned char>('^') : key;
    // The '(' of a function name typed after the editor has opened it is that bracket.
    if (c == '(' && nameOpened) return true;
    // A ')' typed over a ')' when no bracket is left open steps over it ("sin(x)" typed in full).
    if (c == ')' && cursor < length && text[static_cast<size_t>(cursor)] == ')' && !BracketsOpen(text)) {
        ++cursor;
        return true;
    }
    InsertAt(text, static_cast<size_t>(cursor), c, cursor);
    if (c == '(' && OnlyClosingBracketsFrom(text, static_cast<size_t>(cursor)) && BracketsOpen(text))
        InsertAt(text, static_cast<size_t>(cursor), ')', cursor, false);
    state.letterInserted = IsLetter(Upper(c));
    return true;
}

void ApplyExitRewrites(std::string& text) {
    auto endsWith = [&](const char* tail) {
        size_t n = std::char_traits<char>::length(tail);
        if (text.size() < n) return false;
        for (size_t i = 0; i < n; ++i)
            if (Upper(static_cast<unsigned char>(text[text.size() - n + i])) != static_cast<unsigned char>(tail[i]))
                return false;
        return true;
    };
    int cursor = 0;
    if (text.size() > 2 && endsWith("SQR")) InsertAt(text, text.size() - 2, '*', cursor);
    if (text.size() > 1 && endsWith("SQ")) InsertAt(text, text.size() - 1, '*', cursor);
}

void EditorAdvance(EditorState& state, const std::string& text) {
    if (text.empty()) return;
    int col = 0, row = 0;
    CellOf(state, static_cast<int>(text.size()) - 1, col, row);
    while (state.startRow > 1 && (row > kScreenRows || (row == kScreenRows && col >= kScreenCols - 1))) {
        GotoXY(kScreenCols, kScreenRows);
        WriteText("\r\n");
        --state.startRow;
        --row;
    }
}

void RedrawEditLine(std::string& text, EditorState& state, bool complete) {
    if (complete && text.size() < static_cast<size_t>(EditLimit)) CompleteFormulaText(text, state.cursor);
    EditorAdvance(state, text);
    GotoXY(state.startCol, state.startRow);
    WriteNoScroll(text);
    if (text.size() != static_cast<size_t>(EditLimit)) ClrEol();
    int col = 0, row = 0;
    CellOf(state, state.cursor, col, row);
    GotoXY(col, row);
}

void EditFormulaLine(std::string& text) {
    RestoreCursorShape();
    if (text.size() > static_cast<size_t>(EditLimit)) text.resize(EditLimit);
    EditorState state;
    state.startCol = WhereX();
    state.startRow = WhereY();
    // Room for the whole text below the start.
    int lastRow = state.startRow + (state.startCol - 1 + static_cast<int>(text.size())) / kScreenCols;
    while (lastRow > kScreenRows && state.startRow > 1) {
        GotoXY(kScreenCols, kScreenRows);
        WriteText("\r\n");
        --state.startRow;
        --lastRow;
    }
    state.cursor = static_cast<int>(text.size());
    bool complete = false;  // not at the first drawing
    for (;;) {
        RedrawEditLine(text, state, complete);
        if (state.lastKey == 13 || state.lastKey == 3) break;
        complete = ApplyEditorKey(text, state, ReadKeyCode());
        EditorAdvance(state, text);
    }
    ApplyExitRewrites(text);
    int col = 0, row = 0;
    CellOf(state, text.empty() ? 0 : static_cast<int>(text.size()) - 1, col, row);
    GotoXY(kScreenCols, row);
    WriteText("\r\n");
}

void ShowFormulaHelp() {
    WriteLine();
    TextColor(4);
    WriteLine(" REFERENCES:");
    TextColor(1);
    WriteLine(" You can use the constant Pi and any combinations");
    WriteLine(" of the following 19 functions:");
    WriteLine("            sin     cos     tan     cot");
    WriteLine("            arcsin  arccos  arctan  arccot");
    WriteLine("            sinh    cosh    tanh    coth");
    WriteLine("            exp     ln      sqrt    abs    sgn   x^ (power)   bo");
    WriteLine();
    WriteLine(" bo is a Boolean function");
    WriteLine(" (Value: 0 or 1,  Variable: a proposition (equality or inequality)");
    WriteLine("                  Example: x^p*bo(x<2.1)+sin(pi*x)*bo(x>=1,5)");
    WriteLine(" Capital letters are also allowed!");
}
