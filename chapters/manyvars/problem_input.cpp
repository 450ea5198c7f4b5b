// Problem input of the chapter "Many variables": the function, model, system or curve dialog,
// partial derivatives, and the function and space-curve files.
#include "chapters/manyvars/problem_input.h"

#include <string>
#include <vector>

#include "formula/compiler.h"
#include "formula/derive.h"
#include "formula/evaluator.h"
#include "formula/line_editor.h"
#include "platform/console.h"
#include "platform/files.h"
#include "shell/file_dialogs.h"
#include "shell/screen.h"
#include "shell/value_input.h"

namespace {

// Turns dialog input or file bytes into a problem that can be evaluated: text is edited, compiled
// at once and asked again until it compiles or is left empty. A system becomes one formula, a sum
// of squared differences, and so uses FunctionText and FunctionCode like a single function.
// Loading a file takes over texts and the count but compiles nothing, so EnterProblemFunction with
// loaded set has to follow before the codes match. DerivePartials in turn needs the compiled
// FunctionCode. Failure and cancelling travel through the global InputAborted, which callers test
// after each step.
size_t Z(int i) { return static_cast<size_t>(i); }

void WriteRed(const std::string& text) {
    // Colour 1 is set afterwards whatever was active before, so a caller writing in another colour
    // must set it again.
    TextColor(4);
    WriteText(text);
    TextColor(1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A sign directly after '^' ("y^-1") or after the E of a number's exponent part ("2E-3") belongs
// to the exponent: moving the side over the '=' does not change it.
bool IsExponentSign(const std::string& text, size_t at) {
    // The sign at the start of a text has nothing before it, so it is never taken for an exponent
    // sign.
    if (at >= 1 && text[at - 1] == '^') return true;
    if (at < 2) return false;
    const char e = text[at - 1];
    if (e != 'E' && e != 'e') return false;
    const char before = text[at - 2];
    return IsDigit(before) || before == '.';
}

// Builds the sum of squares in FunctionText, which is zero exactly where all equations hold. A
// faulty equation stays in its slot and is offered again under the same number, so good counts
// accepted equations without gaps. An empty line ends the list; with no equation accepted that
// counts as cancelling.
void EnterEquations(ManyVariablesState& mv) {
    WriteText(" Give Your (max. 8) equations:");
    TextColor(4);
    WriteLine("         END = ENTER only");
    TextColor(1);
    mv.FunctionText.clear();
    int good = 0;
    bool endedEmpty = false;
    for (int i = 1; good < MaxUnknowns; ++i) {
        WriteLine(" " + std::to_string(i) + ". equation:");
        std::string term;
        bool faulty = false;
        do {
            WriteText(" ");
            EditFormulaLine(mv.EquationText[Z(i)]);
            const std::string& eq = mv.EquationText[Z(i)];
            if (eq.empty()) break;
            faulty = false;
            if (!EquationToTerm(eq, term)) {
                WriteLine(std::string(" I cann") + static_cast<char>(96) + "t see any eqation!");
                faulty = true;
                continue;
            }
            FormulaCode scratch;
            // CompileFormula returns true on an error. The code goes to a scratch variable because
            // a single term is compiled just to check it; the joined formula is compiled once at
            // the end.
            if (CompileFormula(mv.UnknownLetters, term, scratch)) {
                WriteLine(ErrorText);
                faulty = true;
                continue;
            }
            // The joined sum of squares is one formula of at most 255 characters.
            const size_t joined = mv.FunctionText.size() + (good > 0 ? 1 : 0) + term.size();
            // The length is tested before the term is appended, so a refused equation leaves
            // FunctionText as it was. With 200 characters present, a term of 54 still fits (200 +
            // 1 + 54 = 255) and one of 55 does not.
            if (joined > 255) {
                WriteLine(" The system is too long!");
                faulty = true;
            }
        } while (faulty);
        if (mv.EquationText[Z(i)].empty()) {
            endedEmpty = true;
            break;
        }
        mv.FunctionText += (good > 0 ? "+" : "") + term;
        ++good;
        if (i >= MaxUnknowns) break;
    }
    if (good == 0) {
        ClrScr();
        InputAborted = true;
        return;
    }
    if (endedEmpty) {
        // After an empty line ends the list, the cursor goes back two rows and that row is
        // cleared; the next output continues from there.
        GotoXY(1, WhereY() - 2);
        ClrEol();
    }
    mv.ModelText[4] = "F= " + mv.FunctionText;
    EvalError = CompileFormula(mv.UnknownLetters, mv.FunctionText, mv.FunctionCode);
}

void EnterCurve(ManyVariablesState& mv) {
    WriteLine();
    WriteLine();
    TextColor(4);
    WriteLine(" Your space curve: ");
    TextColor(1);
    static const char letters[4] = {' ', 'x', 'y', 'z'};
    for (int i = 1; i <= 3; ++i) {
        bool faulty = false;
        do {
            WriteText(std::string(" ") + letters[i] + "(t)= ");
            EditFormulaLine(mv.CurveText[Z(i)][0]);
            if (mv.CurveText[Z(i)][0].empty()) {
                // Components entered before the empty one keep their new text and code, so after
                // an abort the curve can be a mixture of old and new.
                InputAborted = true;
                return;
            }
            faulty = CompileFormula("pqt", mv.CurveText[Z(i)][0], mv.CurveCode[Z(i)][0]);
            if (faulty) WriteLine(ErrorText);
        } while (faulty);
    }
    // The flags are taken from the compiled code, where the parameters appear as capitals although
    // they are declared as "pqt". Both are cleared first, so a parameter of an earlier curve is
    // not asked for again.
    PUsed = QUsed = false;
    for (int i = 1; i <= 3; ++i) {
        if (mv.CurveCode[Z(i)][0].find('P') != std::string::npos) PUsed = true;
        if (mv.CurveCode[Z(i)][0].find('Q') != std::string::npos) QUsed = true;
    }
    ParamsUsed = PUsed || QUsed;
    if (ParamsUsed) AskCurveParameters();
}

}  // namespace

bool EquationToTerm(const std::string& equation, std::string& term) {
    term.clear();
    const size_t k = equation.find('=');
    if (k == std::string::npos || k + 1 == equation.size()) return false;
    std::string left = equation.substr(0, k);
    std::string right = equation.substr(k + 1);
    // A right side of exactly "0" is dropped: "x*y=0" gives "(x*y)^2". Otherwise "x+y=3-x" has its
    // right side turned into "3+x", then "-3+x", and the term is "(x+y-3+x)^2".
    if (right != "0") {
        int depth = 0;
        for (size_t at = 0; at < right.size(); ++at) {
            char& c = right[at];
            if (c == '(') ++depth;
            else if (c == ')') --depth;
            // Signs inside brackets stay, since the sign in front of the bracket already turns its
            // whole content: "x=2*(y-1)" becomes "(x-2*(y-1))^2".
            if (depth != 0 || IsExponentSign(right, at)) continue;
            if (c == '+') c = '-';
            else if (c == '-') c = '+';
        }
        // A right side without a leading sign counts as positive and needs its minus written out.
        // A leading sign was already turned by the loop and also serves as the joining operator.
        if (right[0] != '+' && right[0] != '-') right.insert(0, "-");
        left += right;
    }
    term = "(" + left + ")^2";
    return true;
}

void EnterProblemFunction(ManyVariablesState& mv, bool loaded) {
    mv.UnknownLetters = mv.Regression ? CoefficientLetters : FunctionLetters;
    ShowFormulaHelp();
    InputAborted = false;
    WriteText(mv.Regression ? " Indep. variable: x,   Possible regression coeff.: " : " Possible indep. variables: ");
    WriteLine(mv.UnknownLetters);
    if (!loaded && !mv.CurveMode) {
        WriteText(std::string(" How many ") + (mv.Regression ? "regression coeff." : "indep. variables") +
                  " do you need (max. 8)? ");
        // The present count is the suggested answer, but just when it lies in range; otherwise 1
        // is suggested. UnknownCount itself is not changed until the entry is confirmed.
        int n = mv.UnknownCount >= 1 && mv.UnknownCount <= MaxUnknowns ? mv.UnknownCount : 1;
        ReadIntegerInRange(n, 1, MaxUnknowns);
        if (InputAborted) {
            ClrScr();
            return;
        }
        mv.UnknownCount = static_cast<int16_t>(n);
    }
    // The letters are cut to the count, so a formula using a letter beyond it is rejected by the
    // compiler.
    if (mv.UnknownCount >= 0 && mv.UnknownCount <= MaxUnknowns)
        mv.UnknownLetters = mv.UnknownLetters.substr(0, Z(mv.UnknownCount));
    WriteText(" Use ");
    if (mv.CurveMode) {
        WriteLine("t as independent variable and p,q as possible parameters.");
    } else {
        std::string list;
        for (size_t i = 0; i < mv.UnknownLetters.size(); ++i) {
            if (i > 0) list += ',';
            list += mv.UnknownLetters[i];
        }
        WriteLine(list + "!");
        WriteLine();
        // The model also needs its independent variable, so x goes in front, after the list of
        // coefficients has been shown. Three coefficients thus give four letters, with coefficient
        // i at index i; DerivePartials relies on this shift.
        if (mv.Regression) mv.UnknownLetters = "x" + mv.UnknownLetters;
    }
    if (mv.CurveMode) {
        EnterCurve(mv);
        if (InputAborted) return;
    } else if (mv.EquationsMode) {
        EnterEquations(mv);
        if (InputAborted) return;
    } else {
        do {
            // PatternImproved, otherwise a flag of the search, serves here as the compile error
            // flag. It is cleared on each pass so that an empty entry, which skips the compiler,
            // ends the loop.
            mv.PatternImproved = false;
            WriteRed(" Your function: ");
            WriteText(" F= ");
            EditFormulaLine(mv.FunctionText);
            if (!mv.FunctionText.empty()) {
                mv.ModelText[4] = (mv.Regression ? "y= " : "F= ") + mv.FunctionText;
                mv.PatternImproved = CompileFormula(mv.UnknownLetters, mv.FunctionText, mv.FunctionCode);
                if (mv.PatternImproved) WriteLine(ErrorText);
            }
        } while (mv.PatternImproved && !mv.FunctionText.empty());
    }
    if (!mv.CurveMode && mv.FunctionText.empty()) InputAborted = true;
    ClrScr();
}

void AskCurveParameters() {
    if (!ParamsUsed) return;
    WriteLine();
    WriteText(" Parameter: ");
    if (PUsed) {
        // The question is repeated until a value is given, so it cannot be cancelled and
        // InputAborted is false after it. Reading into the copy v keeps the stored parameter
        // unchanged while an entry fails.
        do {
            WriteText("p= ");
            Real48 v = VarValues[VarIndex('P')];
            ReadConstantExpression(v);
            if (!InputAborted) VarValues[VarIndex('P')] = v;
        } while (InputAborted);
        WriteText("            ");
    }
    if (QUsed) {
        do {
            WriteText("q= ");
            Real48 v = VarValues[VarIndex('Q')];
            ReadConstantExpression(v);
            if (!InputAborted) VarValues[VarIndex('Q')] = v;
        } while (InputAborted);
    }
}

void DerivePartials(ManyVariablesState& mv) {
    // The flag stays false until the last derivative has succeeded. After an early return some
    // partial texts may already be new, so they may be used only when PartialsExist is true.
    mv.PartialsExist = false;
    for (int i = 1; i <= mv.UnknownCount; ++i) {
        // In regression, index 0 holds x, which is no unknown, so coefficient i is at index i. For
        // a function or system the first unknown is at index 0.
        const size_t at = Z(mv.Regression ? i : i - 1);
        if (at >= mv.UnknownLetters.size()) {
            DeriveFailed = true;
            return;
        }
        mv.PartialText[Z(i)] = DeriveFormula(mv.UnknownLetters[at], mv.FunctionCode, mv.PartialCode[Z(i)]);
        if (DeriveFailed) return;
    }
    mv.PartialsExist = true;
}

std::string FunctionFileBytes(const ManyVariablesState& mv) {
    if (mv.CurveMode)
        return mv.CurveText[1][0] + ";" + mv.CurveText[2][0] + ";" + mv.CurveText[3][0] + ";";
    // Two unknowns and "x*y" give "2;x*y". The count must be a single digit, because the reader
    // takes just the first byte as the count.
    return std::string(1, static_cast<char>('0' + mv.UnknownCount)) + ";" + mv.FunctionText;
}

// The texts are judged before anything is taken: a text the formula editor would not admit
// (control characters, random bytes) refuses the whole file and the state keeps its function.
bool ApplyFunctionFileBytes(ManyVariablesState& mv, const std::string& bytes) {
    std::string text;
    if (mv.CurveMode) {
        std::vector<std::string> components;
        for (char c : bytes) {
            if (c != ';') {
                text += c;
                continue;
            }
            // Fields beyond the three components are ignored.
            if (components.size() < 3) components.push_back(text);
            // A component counts only once its ';' is reached; text after the last ';' is dropped.
            text.clear();
        }
        for (const std::string& component : components)
            if (!AdmittedFormulaText(component)) return false;
        // Slots start at 1. With fewer than three components in the file, the remaining slots keep
        // their former text.
        for (size_t slot = 1; slot <= components.size(); ++slot) mv.CurveText[slot][0] = components[slot - 1];
        return true;
    }
    // An empty file holds no count: it is refused like a wrong first byte.
    if (bytes.empty() || bytes[0] < '1' || bytes[0] > '8') return false;
    // The text starts with the digit itself and is cleared at each ';', so what follows the last
    // ';' remains: "2;x*y" gives "x*y". Without any ';' the digit belongs to the formula as well:
    // "3*x" gives count 3 and the text "3*x".
    text = bytes.substr(0, 1);
    for (size_t i = 1; i < bytes.size(); ++i) {
        if (bytes[i] == ';') text.clear();
        else text += bytes[i];
    }
    if (!AdmittedFormulaText(text)) return false;
    mv.UnknownCount = static_cast<int16_t>(bytes[0] - '0');
    mv.FunctionText = text.size() > 255 ? text.substr(0, 255) : text;
    return true;
}

void SaveFunctionFile(ManyVariablesState& mv) {
    CreateProblemFile();
    // The tests run in this order so that nothing is written after key code 3 or a failed
    // creation, and the message appears just for a write that was tried and failed.
    if (KeyChar != 3 && FileResult == 0 && !WriteProblemFileBytes(FunctionFileBytes(mv))) ReportUnwrittenFile();
    (void)IOResult();
    ClrScr();
}

void LoadFunctionFile(ManyVariablesState& mv) {
    OpenProblemFile();
    InputAborted = false;
    if (FileResult != 0) {
        InputAborted = true;
        return;
    }
    // The longest files the chapter writes: the digit, ';' and a text of 255 characters; three
    // such texts each ended by ';'. Reading stops at the first byte beyond, so that a huge file
    // is refused at once instead of being read to its end.
    const size_t longest = mv.CurveMode ? 3 * (255 + 1) : 2 + 255;
    std::string bytes;
    const bool readError = !ReadProblemFileBytes(bytes, longest);
    // After a read error the bytes are not applied at all. In both cases the message is shown and
    // InputAborted tells the caller to stop.
    if (readError || !ApplyFunctionFileBytes(mv, bytes)) {
        WriteLine();
        TextColor(4);
        WriteLine(" Wrong file format!");
        TextColor(1);
        WriteLine();
        PressAnyKey();
        InputAborted = true;
    }
}
