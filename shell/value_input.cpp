// Value and formula input with " Correction: ", and the two waits of the system.
#include "shell/value_input.h"

#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "formula/line_editor.h"
#include "platform/console.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "shell/number_format.h"
#include "shell/screen.h"

// Reads numbers and formulas from the keyboard, either at the text cursor or on the bottom line of
// a graph, and repeats until the input is valid or given up. A typed line goes through
// CompileFormula, whose true result means a fault, and then, where a value is wanted, through
// EvaluateCode, which reports through EvalError. Results come back in the reference argument and
// the outcome in InputAborted, which callers must check before the next input or wait overwrites
// it. NumberText, InputCode and KeyChar are shared in the same way.
bool InputAborted = false;
bool PUsed = false;
bool QUsed = false;
bool ParamsUsed = false;
bool CalcError = false;
bool MousePresent = false;
unsigned char KeyChar = 0;
std::string InputCode;

namespace {

constexpr unsigned char Pi = 227;

bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
unsigned char UpCase(unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c; }

// The keys that may start a formula: ( ) * + , - . / and digits (codes 40 to 57), or a letter.
bool StartsFormula(unsigned char c) { return (c >= 40 && c <= 57) || IsLetter(c); }

// With neither flag set the list is empty, and a parameter reader then accepts the same formulas
// as ReadConstantExpression.
std::string ParameterLetters() {
    std::string allowed;
    if (PUsed) allowed += 'P';
    if (QUsed) allowed += 'Q';
    return allowed;
}

// Writes "0" at the cursor and puts the cursor back on it.
void ShowZero() {
    const int x = WhereX(), y = WhereY();
    WriteText("0");
    GotoXY(x, y);
}

// A blank over the shown "0", the cursor back on it.
void BlankZero() {
    const int x = WhereX(), y = WhereY();
    WriteText(" ");
    GotoXY(x, y);
}

// The shared loop of the expression readers.
void ReadExpression(Real48& x, const std::string& allowed) {
    for (;;) {
        ShowZero();
        const KeyCode key = ReadKeyCode();
        // Enter accepts the 0 on show and Esc aborts, but both store 0 in x; a caller that wants
        // to keep the old value after Esc needs its own copy.
        if (key == KeyEsc || key == KeyEnter) {
            x = 0;
            InputAborted = key == KeyEsc;
            WriteLine();
            return;
        }
        // The first key was already taken from the keyboard, so it is handed to the editor as the
        // start of the line. A key that cannot start a formula is dropped and the line begins
        // empty.
        NumberText = StartsFormula(key) ? std::string(1, static_cast<char>(key)) : std::string();
        BlankZero();
        EditFormulaLine(NumberText);
        // An empty line counts as a fault here and is asked for again, whereas ReadExpressionText
        // and ReadInteger treat it as an abort.
        bool error = NumberText.empty();
        if (!error) {
            InputCode.clear();
            error = CompileFormula(allowed, NumberText, InputCode);
            if (!error) {
                // Only code that compiled is evaluated. A formula can still fail at this point,
                // and x is not touched until EvalError has been found false.
                const long double value = EvaluateCode(InputCode);
                error = EvalError;
                if (!error) {
                    x = value;
                    InputAborted = false;
                    return;
                }
            }
        }
        WriteText(" Correction: ");
    }
}

}  // namespace

void ReadConstantExpression(Real48& x) { ReadExpression(x, ""); }

void ReadParameterExpression(Real48& x) { ReadExpression(x, ParameterLetters()); }

void ReadExpressionText(std::string& s) {
    for (;;) {
        // A text passed in is edited directly, without the 0 prompt. After a fault s is still
        // filled, so the next pass offers the wrong text for correction instead of starting over.
        if (!s.empty()) {
            EditFormulaLine(s);
        } else {
            ShowZero();
            const KeyCode key = ReadKeyCode();
            if (key == KeyEsc || key == KeyEnter) {
                s.assign(1, '0');
                InputAborted = key == KeyEsc;
                WriteLine();
                return;
            }
            if (StartsFormula(key)) {
                BlankZero();
                s = std::string(1, static_cast<char>(key));
                EditFormulaLine(s);
            }
        }
        std::string code;
        // P and Q are both admitted whatever PUsed and QUsed say, since the formula is kept as
        // text and not evaluated here. The code goes to a local string first, so that a faulty
        // text leaves InputCode as it was.
        const bool error = CompileFormula("PQ", s, code);
        // Reached when the editor returns an empty line, or when the first key could not start a
        // formula; the compiler's verdict does not matter then.
        if (s.empty()) {
            InputAborted = true;
            return;
        }
        if (!error) {
            InputCode = code;
            while (!s.empty() && s.back() == ' ') s.pop_back();
            InputAborted = false;
            return;
        }
        WriteText(" Correction: ");
    }
}

void ReadInteger(int& n) {
    for (;;) {
        const KeyCode key = ReadKeyCode();
        // Enter without a number aborts just like Esc, and n keeps its value.
        if (key == KeyEsc || key == KeyEnter) {
            InputAborted = true;
            return;
        }
        NumberText = IsDigit(key) ? std::string(1, static_cast<char>(key)) : std::string();
        EditFormulaLine(NumberText);
        if (NumberText.empty()) {
            InputAborted = true;
            return;
        }
        uint8_t error = 0;
        const int value = TextToInteger(NumberText, error);
        if (error == 0) {
            n = value;
            InputAborted = false;
            return;
        }
        WriteText(" Correction: ");
    }
}

void ReadIntegerInRange(int& n, int lo, int hi) {
    for (;;) {
        ReadInteger(n);
        // ReadInteger has already stored a rejected number in n. With the range 1 to 10, typing 50
        // and then Esc leaves n = 50, so n counts only when InputAborted is false.
        if (InputAborted) return;
        if (lo <= n && n <= hi) return;
        WriteText(" Invalid value! New value: ");
    }
}

void ReadParameterInGraph(Real48& x) { ReadParameterInGraph(x, QUsed ? 'q' : 'p'); }

void ReadParameterInGraph(Real48& x, char letter) {
    const std::string allowed = ParameterLetters();
    auto drawAt = [](int column, unsigned char ch) {
        // Columns are 8 pixels wide and column 1 starts at x = 220: the letter stands in column 1,
        // "=" in column 2, and typed text begins in column 3 at x = 236.
        OutTextXY(212 + 8 * column, 462, std::string(1, static_cast<char>(ch)));
    };
    // Erases one character cell with a white block and goes back to the text colour.
    auto eraseAt = [](int column) {
        const int color = GetColor();
        SetColor(15);
        OutTextXY(212 + 8 * column, 462, "\xdb");
        SetColor(color);
    };
    for (;;) {
        const char prompt[3] = {letter, '=', 0};
        OutTextXY(220, 462, prompt);
        std::string text;
        InputAborted = false;
        int last = 2;  // the column of the last character drawn ("=" at first)
        KeyCode key;
        do {
            // Column 23 is the last one; further characters are drawn there again while the text
            // itself goes on growing.
            int column = last < 23 ? last + 1 : 23;  // where the next character goes
            // The blinking cursor until a key waits.
            while (!KeyPressed()) {
                // One blink takes 25 hundredths. The keyboard is checked after each part, so a key
                // waits 15 hundredths at most.
                DelayHundredths(15);
                if (KeyPressed()) break;
                drawAt(column, '_');
                DelayHundredths(10);
                if (KeyPressed()) break;
                SetColor(15);
                drawAt(column, 0xdb);
                SetColor(1);
            }
            key = ReadKeyCode();
            if ((key == 'I' || key == 'i') && last > 2 && !text.empty() &&
                UpCase(static_cast<unsigned char>(text.back())) == 'P') {
                // "pi" typed: the P goes and the key becomes pi.
                text.pop_back();
                // Typing "2pi" shows the steps: the p has already made "2*P", now the P is removed
                // and column 5 is free again. Pi then follows the star, so no second one is
                // inserted.
                eraseAt(last);
                --last;
                column = last + 1;
                key = Pi;
            }
            if (key == KeyBackspace) {
                if (last > 2 && !text.empty()) {
                    text.pop_back();
                    eraseAt(last);
                    --last;
                }
            } else if (key == KeyEsc) {
                InputAborted = true;
            } else if (key > 13) {
                const unsigned char k = UpCase(key);
                const unsigned char prev = text.empty() ? 0 : UpCase(static_cast<unsigned char>(text.back()));
                const bool kIsName = IsLetter(k) || k == Pi;
                const bool prevIsName = IsLetter(prev) || prev == Pi;
                // Puts in the product sign the user left out: "2q" becomes "2*Q" and "pq" becomes
                // "P*Q". Other neighbouring letters get no star, so that a function name such as
                // SIN can be typed letter by letter.
                const bool star =
                    ((prev == ')' || IsDigit(prev)) && (k == '(' || kIsName)) ||
                    ((prev == ')' || prevIsName) && (k == '(' || k == ',' || k == '.' || IsDigit(k))) ||
                    ((prev == 'P' || prev == 'Q' || prev == Pi) && (k == 'P' || k == 'Q' || k == Pi));
                if (star) {
                    text += '*';
                    drawAt(column, '*');
                    last = column;
                    column = last < 23 ? last + 1 : 23;
                }
                text += static_cast<char>(k);
                drawAt(column, k);
                last = column;
            }
        } while (key != KeyEnter && key != KeyEsc);
        // Wipes prompt and text before the outcome is examined, so an aborted, a faulty and a good
        // input all leave the line empty.
        Bar(220, 462, 413, 470);
        if (InputAborted) return;
        if (text.empty()) continue;
        InputCode.clear();
        // A fault gives no message: the prompt simply returns with an empty text, and x keeps its
        // value until a formula has been evaluated without error.
        if (CompileFormula(allowed, text, InputCode)) continue;
        const long double value = EvaluateCode(InputCode);
        if (EvalError) continue;
        x = value;
        return;
    }
}

void WaitForKeyOrClick() {
    // Still 'A' after a mouse click. InputAborted is false on return even after Esc, so a caller
    // has to look at KeyChar to recognise Esc.
    KeyChar = 'A';
    InputAborted = true;  // the loop flag
    while (InputAborted) {
        if (KeyPressed()) {
            KeyChar = ReadKeyCode();
            InputAborted = false;
        } else if (MousePresent) {
            const uint8_t b = MouseButtons();
            if (b == 1 || b == 2) {
                DelayHundredths(20);  // so the click is not read again
                InputAborted = false;
            }
        }
    }
}

bool BreakOffRequested() {
    if (!KeyPressed()) return false;
    // The waiting key is used up even when it is not Esc, so keys typed during a calculation do
    // not reach the next input.
    KeyChar = ReadKeyCode();
    return KeyChar == KeyEsc;
}

void PressAnyKey() {
    TextColor(133);
    // The 13 characters end at column 79 or column 39, one short of the edge of an 80 or 40 column
    // screen, so the line does not wrap.
    if (VideoMode() == 3) GotoXY(67, 25);
    else GotoXY(27, 24);
    // The shape must be saved before HideCursor, or RestoreCursorShape would bring back the hidden
    // cursor.
    SaveCursorShape();
    HideCursor();
    WriteText("PRESS ANY KEY");
    WaitForKeyOrClick();
    RestoreCursorShape();
    TextColor(1);
    ClrScr();
}

void PauseListPage() {
    TextColor(133);
    SaveCursorShape();
    HideCursor();
    GotoXY(67, 24);
    WriteText("PRESS ANY KEY");
    WaitForKeyOrClick();
    GotoXY(67, 24);
    // Overwrites exactly the 13 cells of the message; unlike PressAnyKey, the page itself stays on
    // the screen.
    WriteText("             ");
    RestoreCursorShape();
    TextColor(1);
}
