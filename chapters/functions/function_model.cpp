// The Functions chapter's state record, the function dialog and the shared helpers.
#include "chapters/functions/function_model.h"

#include <cctype>
#include <cmath>
#include <utility>

#include "formula/compiler.h"
#include "formula/derive.h"
#include "formula/evaluator.h"
#include "formula/line_editor.h"
#include "platform/console.h"
#include "shell/file_dialogs.h"
#include "shell/number_format.h"
#include "shell/value_input.h"

// Holds the state shared by the chapter's calculations and fills it from the typed function.
// EnterFunction replaces y1 by its text, compiles the formulas, finds out which parameters occur,
// asks for their values, forms the derivatives and resolves parameter selectors, in that order
// because each stage uses the results of those before it. Evaluation afterwards reads the compiled
// codes and the global variables. Found points are rounded, checked for duplicates and kept in
// sorted lists, whose companion arrays share one index.
FunctionModel TheFunction;

namespace {

FunctionModel& F = TheFunction;

bool ContainsAux(const std::string& s) {
    return s.find("y1") != std::string::npos || s.find("Y1") != std::string::npos;
}

bool Contains(const std::string& s, char c) { return s.find(c) != std::string::npos; }

// Edits a text behind its prompt with the formula line editor.
void EditAfterPrompt(const std::string& prompt, std::string& text) {
    WriteText(prompt);
    EditFormulaLine(text);
}

}  // namespace

void ClearResults() {
    // Resetting the counters is enough, since entries at or beyond a list's count are not read.
    F.RootCount = 0;
    F.ExtremumCount = 0;
    F.InflectionCount = 0;
    F.IntegralCount = 0;
}

void SetVariable(long double v) {
    // X is set for a curve too, but T is left alone for an ordinary function, where
    // StoreFoundPoint uses it to hold the last point found.
    Var('X') = v;
    if (F.Parametric) Var('T') = v;
}

long double EvaluateY(long double v) {
    SetVariable(v);
    return EvaluateCode(F.YCode);
}

long double EvaluateX(long double t) {
    Var('T') = t;
    return EvaluateCode(F.XCode);
}

// Repeats until no y1 is left. With the auxiliary text x+1, "2*y1" becomes "2*(x+1)", while
// "sin(y1)" becomes "sin(x+1)" because the brackets are already there. NoFunction reports whether
// it worked.
void SubstituteAuxiliary(std::string& dest, const std::string& source) {
    dest = source;
    F.NoFunction = false;
    for (;;) {
        size_t k = dest.find("Y1");
        if (k == std::string::npos) k = dest.find("y1");
        if (k == std::string::npos) return;
        bool alone = k > 0 && k + 2 < dest.size() && dest[k - 1] == '(' && dest[k + 2] == ')';
        size_t grown = dest.size() - 2 + F.AuxText.size() + (alone ? 0 : 2);
        // The new length is checked before dest is changed: "2*y1" with x+1 gives 4 - 2 + 3 + 2 =
        // 7 characters. Beyond 255 the caller finds the message in ErrorText.
        if (grown > 255) {
            ErrorText = "The function becomes too long!";
            F.NoFunction = true;
            return;
        }
        dest.erase(k, 2);
        if (alone)
            dest.insert(k, F.AuxText);
        else
            dest.insert(k, "(" + F.AuxText + ")");
    }
}

void DetectParameters() {
    // The search runs over the compiled code, where variables are capital letters; in the typed
    // text a function name could contain the same letter. XCode counts only for a curve, as it may
    // still hold the code of an earlier one.
    PUsed = Contains(F.YCode, 'P') || (F.Parametric && Contains(F.XCode, 'P'));
    QUsed = Contains(F.YCode, 'Q') || (F.Parametric && Contains(F.XCode, 'Q'));
    ParamsUsed = PUsed || QUsed;
}

void AskParameterValues() {
    if (!ParamsUsed) return;
    WriteLine();
    WriteText(" Parameter specialization: ");
    if (PUsed) {
        do {
            // An aborted input repeats the question, so no parameter in use is left without an
            // entered value.
            WriteText("p= ");
            ReadConstantExpression(Var('P'));
        } while (InputAborted);
        // The 27 blanks are as wide as " Parameter specialization: ", so a following "q= " is
        // indented like "p= ".
        WriteText(std::string(27, ' '));
    }
    if (QUsed) {
        do {
            WriteText("q= ");
            ReadConstantExpression(Var('Q'));
        } while (InputAborted);
    }
}

void DeriveSymbolically() {
    const char v = F.Parametric ? 't' : 'x';
    if (F.Parametric) F.XPrimeText = DeriveFormula('t', F.XCode, F.XPrimeCode);
    F.YPrimeText = DeriveFormula(v, F.YCode, F.YPrimeCode);
    if (PUsed) {
        F.DyDpText = DeriveFormula('p', F.YCode, F.DyDpCode);
        if (F.Parametric) F.DxDpText = DeriveFormula('p', F.XCode, F.DxDpCode);
    }
    if (QUsed) {
        F.DyDqText = DeriveFormula('q', F.YCode, F.DyDqCode);
        if (F.Parametric) F.DxDqText = DeriveFormula('q', F.XCode, F.DxDqCode);
    }
    // The flag is cleared before the early return below, so second derivatives of a previous
    // function cannot pass as valid after a failure.
    F.HasSecondDerivs = false;
    if (F.YPrimeText.empty() || (F.Parametric && F.XPrimeText.empty())) return;
    if (F.Parametric) {
        F.X2PrimeText = DeriveFormula('t', F.XPrimeCode, F.X2PrimeCode);
        // y'' is tried only when x'' succeeded. DeriveFailed therefore still tells of a failed x''
        // at the end, and one test there covers both.
        if (!DeriveFailed) F.Y2PrimeText = DeriveFormula('t', F.YPrimeCode, F.Y2PrimeCode);
    } else {
        F.Y2PrimeText = DeriveFormula('x', F.YPrimeCode, F.Y2PrimeCode);
    }
    F.HasSecondDerivs = !DeriveFailed;
}

namespace {

bool IsTermEnd(char c) { return c == '+' || c == '-' || c == '<' || c == '=' || c == '>'; }

// A '0' at position k removes the rest of its product (forward or backward).
void RemoveZeroProduct(std::string& s, size_t k) {
    const size_t n = s.size();
    bool forward = k + 1 < n && (s[k + 1] == '*' || s[k + 1] == '/') &&
                   (k == 0 || s[k - 1] == '(' || s[k - 1] == '*' || s[k - 1] == '+' || s[k - 1] == '-');
    if (forward) {
        size_t j = k + 2;
        int depth = 0;
        for (; j < n; ++j) {
            char c = s[j];
            // A sign inside brackets or directly after '^' does not end the product: in "0*X^-2+1"
            // the minus belongs to the exponent and the scan runs on to the plus.
            if (IsTermEnd(c) && depth == 0 && s[j - 1] != '^') break;
            if (c == '(') ++depth;
            if (c == ')') {
                if (depth == 0) break;
                --depth;
            }
        }
        s.erase(k + 1, j - (k + 1));
        return;
    }
    bool backward = k >= 2 && s[k - 1] == '*' &&
                    (k + 1 == n || s[k + 1] == ')' || s[k + 1] == '+' || s[k + 1] == '-');
    if (!backward) return;
    // Scan left from the character before the '*'. A scan that runs out on an ordinary first
    // character removes the product from the start of the text.
    long j = static_cast<long>(k) - 2;
    int depth = 0;
    long from = 0;
    for (; j >= 0; --j) {
        char c = s[j];
        if (IsTermEnd(c) && depth == 0 && (j == 0 || s[j - 1] != '^')) {
            from = j + 1;
            break;
        }
        if (c == ')') ++depth;
        if (c == '(') {
            // An opening bracket without a partner to its right encloses the whole product, so it
            // stays and removal starts behind it.
            if (depth == 0) {
                from = j + 1;
                break;
            }
            --depth;
        }
    }
    // The count includes the '*' before the zero, so that no operator is left without a left
    // operand.
    s.erase(static_cast<size_t>(from), (k - 1) - static_cast<size_t>(from) + 1);
}

// Resolves every selector term of one upper-cased copy; false when a constant is no number.
bool ResolveSelectors(std::string& copy, bool& found) {
    found = false;
    for (const char* term : {"BO(P=", "BO(Q="}) {
        const char letter = term[3];
        for (;;) {
            size_t k = copy.find(term);
            if (k == std::string::npos) break;
            found = true;
            size_t eq = k + 4;
            size_t close = copy.find(')', eq);
            if (close == std::string::npos) return false;
            long double c = 0;
            int code = 0;
            Val(copy.substr(eq + 1, close - eq - 1), c, code);
            if (code != 0) return false;
            // The constant is rounded to the stored real type first. Otherwise a value such as 0.1
            // would differ from the same value held in the parameter.
            bool equal = static_cast<long double>(Real48(c)) == static_cast<long double>(Var(letter));
            copy.erase(k + 1, close - k);
            copy[k] = equal ? '1' : '0';
            if (!equal) RemoveZeroProduct(copy, k);
        }
    }
    return true;
}

}  // namespace

// Starts from the texts and overwrites only the codes, so the selectors survive and can be
// resolved again for other values of p and q. NeedsSpecialise stays set only if a selector was
// found; otherwise later calls return at once.
void SpecialiseParameterTerms() {
    if (!F.NeedsSpecialise) return;
    F.NeedsSpecialise = false;
    const std::string* texts[3] = {&F.ExpandedY, &F.YPrimeText, &F.Y2PrimeText};
    std::string* codes[3] = {&F.YCode, &F.YPrimeCode, &F.Y2PrimeCode};
    const char* allowed = F.Parametric ? "PQT" : "PQX";
    for (int i = 0; i < 3; ++i) {
        // Without valid second derivatives, Y2PrimeText may still belong to an earlier function
        // and must not be compiled.
        if (i == 2 && !F.HasSecondDerivs) return;
        std::string copy = *texts[i];
        for (char& c : copy) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (c == ',') c = '.';
        }
        bool found = false;
        if (!ResolveSelectors(copy, found)) return;
        if (!found) return;
        F.NeedsSpecialise = true;
        F.NoFunction = CompileFormula(allowed, copy, *codes[i]);
    }
}

void EnterFunction() {
    ClrScr();
    ClearResults();
    // NoFunction stays true until a formula has compiled, so leaving the dialog at the first
    // prompt with an empty line leaves no function in force. The old results are gone by then.
    F.NoFunction = true;
    ShowFormulaHelp();
    WriteLine();
    WriteLine(" You can give            y as a function of x");
    WriteLine(" or (parametric form)    y and x as functions of t.");
    WriteLine(" You can use two additional parameters p,q and an own auxiliary function y1 !");
    WriteLine();
    TextColor(4);
    WriteLine(" Your function: ");
    TextColor(1);

    bool auxAsked = false;
    for (;;) {
        EditAfterPrompt(" y= ", F.TypedY);
        if (F.TypedY.empty()) return;
        if (ContainsAux(F.TypedY)) {
            EditAfterPrompt(" y1= ", F.AuxText);
            if (F.AuxText.empty()) return;
            auxAsked = true;
        }
        SubstituteAuxiliary(F.ExpandedY, F.TypedY);
        if (!F.NoFunction) {
            F.NoFunction = CompileFormula("TXPQ", F.ExpandedY, F.YCode);
            if (!F.NoFunction) {
                // The first compilation admits both variables, only to see whether t occurs. The
                // second admits just the one that was decided on, so x is no longer among the
                // allowed letters of a formula in t.
                F.Parametric = Contains(F.YCode, 'T');
                F.VarLetter = F.Parametric ? 't' : 'x';
                F.NoFunction = CompileFormula(F.Parametric ? "TPQ" : "XPQ", F.ExpandedY, F.YCode);
            }
        }
        if (!F.NoFunction) break;
        WriteLine(ErrorText);
    }

    if (F.Parametric) {
        // A curve needs both formulas, so the function counts as missing again until x has
        // compiled too.
        F.NoFunction = true;
        for (;;) {
            EditAfterPrompt(" x= ", F.TypedX);
            if (F.TypedX.empty()) return;
            // y and x share one auxiliary text, so it is asked for here only if y did not use it.
            if (ContainsAux(F.TypedX) && !auxAsked) {
                EditAfterPrompt(" y1= ", F.AuxText);
                if (F.AuxText.empty()) return;
                auxAsked = true;
            }
            SubstituteAuxiliary(F.ExpandedX, F.TypedX);
            if (!F.NoFunction) F.NoFunction = CompileFormula("TPQ", F.ExpandedX, F.XCode);
            if (!F.NoFunction) break;
            WriteLine(ErrorText);
        }
    }

    // The parameters are read from the compiled codes, and the flags set here decide which values
    // are asked for and which partial derivatives are formed.
    DetectParameters();
    AskParameterValues();
    DeriveSymbolically();
    F.NeedsSpecialise = true;
    if (ParamsUsed) SpecialiseParameterTerms();
}

void WriteFunctionHeader() {
    TextColor(4);
    Writeln(PrintOut);
    Writeln(PrintOut, " y= " + F.TypedY);
    if (F.Parametric) Writeln(PrintOut, " x= " + F.TypedX);
    // Expanded and typed text differ when y1 was replaced, and only then is its definition
    // written.
    if (F.ExpandedY != F.TypedY || (F.Parametric && F.ExpandedX != F.TypedX))
        Writeln(PrintOut, " y1= " + F.AuxText);
    TextColor(1);
    Writeln(PrintOut);
}

void ShowProgressValue(int col, int row, long double v) {
    GotoXY(col, row);
    ClrEol();
    WriteText(RealToText(Real48(v), 9, 5));
}

long double RoundTo4Decimals(long double v) {
    // Below this limit v * 10000 stays under 2,000,000,000, which fits a 32-bit integer; larger
    // values are returned unrounded. For example, 1.23456 becomes 12346 and then 1.2346.
    if (std::fabs(v) >= 200000) return v;
    return static_cast<long double>(Round(v * 10000)) * 0.0001L;
}

long double RoundValue(long double v) {
    bool coarse = Contains(F.YCode, 'o') || Contains(F.YCode, 'n') ||
                  (F.Parametric && (Contains(F.XCode, 'o') || Contains(F.XCode, 'n'))) ||
                  (F.FunctionsMenuChoice == 2 &&
                   (F.LimitAtInfinity || std::fabs(static_cast<long double>(F.LimitStep)) > 0.001L));
    // The factor decides between two and three decimals: 2.34567 becomes 2.35 when coarse and
    // 2.346 otherwise.
    long double factor = coarse ? 100 : 1000;
    if (std::fabs(v) >= 200000) return v;
    return static_cast<long double>(Round(v * factor)) / factor;
}

namespace {

// Exchange sort of one list with the companions of its kind.
void SortEntries(ResultKind kind, ResultList& list, int count) {
    for (int i = 0; i < count - 1; ++i)
        for (int j = i + 1; j < count; ++j) {
            if (static_cast<long double>(list[j]) < static_cast<long double>(list[i])) {
                std::swap(list[i], list[j]);
                if (kind == ResultKind::Extremum) {
                    std::swap(F.ExtremumY[i], F.ExtremumY[j]);
                    std::swap(F.ExtremaKind[i], F.ExtremaKind[j]);
                } else if (kind == ResultKind::Inflection) {
                    std::swap(F.InflectionY[i], F.InflectionY[j]);
                }
            }
        }
}

}  // namespace

void SortResultList(ResultList& list, int count) {
    // The kind follows from the menu choice and not from the list passed in, so the two must
    // match; any other choice sorts the list without companions.
    ResultKind kind = ResultKind::Root;
    if (F.FunctionsMenuChoice == 5) kind = ResultKind::Extremum;
    if (F.FunctionsMenuChoice == 6) kind = ResultKind::Inflection;
    SortEntries(kind, list, count);
}

// Returns the rounded x-value even if the point is not stored, so the caller can still show it;
// PointAccepted tells whether it was added. Var('T') is left at the rounded variable for the
// output line.
Real48 StoreFoundPoint(ResultKind kind, long double v, Real48 yValue, const std::string& kindText) {
    F.PointAccepted = true;
    Real48 xValue;
    if (!F.Parametric) {
        xValue = RoundTo4Decimals(v);
        Var('T') = xValue;
    } else {
        // An inflection point's x is calculated from the rounded t, an extremum's from the exact
        // t, which is rounded only afterwards.
        Var('T') = kind == ResultKind::Inflection ? RoundTo4Decimals(v) : v;
        long double x = EvaluateCode(F.XCode);
        F.XUndefinedAtPoint = EvalError;
        xValue = RoundTo4Decimals(x);
        Var('T') = RoundTo4Decimals(Var('T'));
        F.PointAccepted = !EvalError;
    }
    ResultList* list = &F.RootX;
    int16_t* count = &F.RootCount;
    if (kind == ResultKind::Extremum) {
        list = &F.ExtremumX;
        count = &F.ExtremumCount;
    } else if (kind == ResultKind::Inflection) {
        list = &F.InflectionX;
        count = &F.InflectionCount;
    }
    if (F.PointAccepted) {
        for (int i = 0; i < *count; ++i) {
            bool same = static_cast<long double>((*list)[i]) == static_cast<long double>(xValue);
            if (kind == ResultKind::Extremum)
                same = same && static_cast<long double>(F.ExtremumY[i]) == static_cast<long double>(yValue);
            if (same) F.PointAccepted = false;
        }
    }
    if (F.PointAccepted) {
        // When the list is full the count stays, and the new point replaces the last entry, which
        // after sorting is the one with the largest x.
        if (*count < MaxResults) ++*count;
        int at = *count - 1;
        (*list)[at] = xValue;
        if (kind == ResultKind::Extremum) {
            F.ExtremumY[at] = yValue;
            F.ExtremaKind[at] = kindText;
        } else if (kind == ResultKind::Inflection) {
            F.InflectionY[at] = yValue;
        }
        if (*count > 1) SortEntries(kind, *list, *count);
    }
    return xValue;
}
