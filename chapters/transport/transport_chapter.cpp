// The chapter "Transport-Optimization" as the user meets it: input dialog, result menu, report,
// listing and correction of the problem, change of p.
#include "chapters/transport/transport_chapter.h"

#include <algorithm>

#include "formula/evaluator.h"
#include "platform/console.h"
#include "platform/files.h"
#include "shell/file_dialogs.h"
#include "shell/menus.h"
#include "shell/number_format.h"
#include "shell/screen.h"
#include "shell/value_input.h"

const char* const TransportDomainLeftText = " The allowed number domain was left!";
const char* const TransportNoPlanText = " No optimal plan was found!";
const char* const TransportNegativeValueText = " One of your values is negative! I put him equal to 0!";

namespace {

// The longest line the dialogs build: entry plus line never exceed 253, plus the blank.
constexpr size_t MaxTransportLine = 254;

std::string Number(Real48 x) { return NumberToText(static_cast<double>(static_cast<long double>(x))); }
std::string Integer(int n) { return std::to_string(n); }
// Gives a reference, so assigning or reading into it changes the shared variable table itself.
Real48& ParameterP() { return VarValues[VarIndex('P')]; }

// Blanks separate the entries of a line, so an entry keeps none (the formula language ignores
// them anyway).
std::string WithoutBlanks(const std::string& text) {
    // "2 + p" becomes "2+p". With its blanks it would count as three entries and shift those after
    // it by two.
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

// " Parameter specialization: p= " until a value is typed (Esc cannot skip it).
void AskTransportParameter() {
    WriteLine();
    do {
        WriteText(" Parameter specialization: p= ");
        ReadConstantExpression(ParameterP());
    } while (InputAborted);
}

// Reads count entries into a line of the input dialog; false when the dialog is to end.
bool ReadTransportEntries(std::string& line, int count) {
    for (int k = 1; k <= count; ++k) {
        TextColor(4);
        WriteText(" " + Integer(k) + ": ");
        TextColor(1);
        std::string entry;
        ReadExpressionText(entry);
        if (InputAborted) return false;
        entry = WithoutBlanks(entry);
        // The check comes before the append and after the blanks are gone, so the stored text is
        // what gets measured.
        CheckTransportTextLength(entry, line);
        if (InputAborted) return false;
        // The last entry gets its blank too, so a correction can append a further entry directly:
        // "40 20 " plus "0 " has 0 as entry 3.
        line += entry + " ";
    }
    return true;
}

// One listing line: "  1: 40  2: 20".
void WriteTransportEntries(const std::string& line, int count) {
    std::string out;
    for (int k = 1; k <= count; ++k) out += "  " + Integer(k) + ": " + TransportEntry(line, k);
    Writeln(PrintOut, out);
}

void BuildTransportChoiceItems(MenuTable& table, const std::string& item1, const std::string& item2,
                               const std::string& item3, const std::string& item4) {
    const std::string* items[4] = {&item1, &item2, &item3, &item4};
    // "Requirements" is 12 characters long: the items stand one blank apart so that none
    // covers the next, and all four fit the 32 columns of the window.
    const uint8_t columns[4] = {2, 9, 22, 28};
    // "Offers" fills columns 2 to 7, "Requirements" 9 to 20, "Costs" 22 to 26 and "Quit" 28 to 31.
    // The table counts from 1, so the choice returned later is also the index of its item.
    for (int i = 0; i < 4; ++i) {
        table[i + 1].Text = *items[i];
        table[i + 1].Col = columns[i];
        table[i + 1].Row = 1;
    }
}

// The correction dialog below the listing.
void CorrectTransportProblem(TransportProblem& p) {
    // The typed lines have no entries for a dummy, so the dialog works with the typed counts: 3
    // origins plus a dummy stand as 4 and become 3 here. The dummy flags stay set, because
    // quitting without a change needs them to restore the counts.
    p.OriginCount = static_cast<int16_t>(p.OriginCount - p.DummyOrigin);
    p.DestinationCount = static_cast<int16_t>(p.DestinationCount - p.DummyDestination);
    bool changed = false;
    for (;;) {
        WriteLine();
        TextColor(4);
        WriteText(" CORRECTION:  ");
        TextColor(1);
        const int choice = TransportChoicePopup("Offers", "Requirements", "Costs", "Quit", 4);
        WriteLine();
        const int m = p.OriginCount, n = p.DestinationCount;
        if (choice == 4) {
            if (!changed) {
                // The problem and its result stay; the counts include the dummy again.
                p.OriginCount = static_cast<int16_t>(m + p.DummyOrigin);
                p.DestinationCount = static_cast<int16_t>(n + p.DummyDestination);
                return;
            }
            // The value of p is asked for when a correction brings p in for the first time;
            // otherwise the present value stays in force. The scan must come first, as it sets
            // ParamsUsed anew.
            const bool usedBefore = ParamsUsed;
            ScanTransportParameter(p);
            if (ParamsUsed && !usedBefore) AskTransportParameter();
            SolveTransportProblem(p);
            return;
        }
        // Set before anything is typed, so after a choice broken off with Esc, Quit still solves
        // again and shows the report.
        changed = true;
        // One number past the present count is allowed and means a new line: with 3 origins, 4
        // adds the fourth. At MaxTransportCount nothing can be added.
        const int highOrigin = m < MaxTransportCount ? m + 1 : m;
        const int highDestination = n < MaxTransportCount ? n + 1 : n;
        int r = 0, c = 0;
        if (choice == 1) {
            WriteText(" Origin (1.." + Integer(highOrigin) + ")? ");
            ReadIntegerInRange(c, 1, highOrigin);
        } else if (choice == 2) {
            WriteText(" Destination (1.." + Integer(highDestination) + ")? ");
            ReadIntegerInRange(c, 1, highDestination);
        } else {
            WriteText(" Origin (1.." + Integer(highOrigin) + ")? ");
            ReadIntegerInRange(r, 1, highOrigin);
            if (InputAborted) continue;
            WriteText(" to which destination (1.." + Integer(highDestination) + ")? ");
            ReadIntegerInRange(c, 1, highDestination);
        }
        if (InputAborted) continue;
        // A cost entry can add an origin and a destination at once, when both numbers lie past the
        // counts.
        const bool newOrigin = (choice == 1 && c > m) || (choice == 3 && r > m);
        const bool newDestination = (choice == 2 || choice == 3) && c > n;
        // The change is made on a copy and kept only when the new value is typed.
        TransportTexts lines = p.ProblemText;
        // A new destination needs an entry in the requirements and in each existing cost line, or
        // the lines would differ in length.
        if (newDestination) {
            lines[0] += "0 ";
            for (int i = 1; i <= m; ++i) lines[i] += "0 ";
        }
        if (newOrigin) {
            lines[-1] += "0 ";
            lines[m + 1].clear();
            for (int k = 1; k <= n + (newDestination ? 1 : 0); ++k) lines[m + 1] += "0 ";
        }
        const int lineIndex = choice == 1 ? -1 : choice == 2 ? 0 : r;
        // An existing entry is handed over with its present text, a newly added one as empty text
        // instead of its "0".
        std::string text = newOrigin || newDestination ? std::string() : TransportEntry(lines[lineIndex], c);
        WriteText(" New value: ");
        ReadExpressionText(text);
        if (InputAborted) continue;
        ReplaceTransportEntry(lines[lineIndex], c, WithoutBlanks(text));
        // All lines are measured, since a new destination also lengthens lines other than the
        // edited one.
        const bool tooLong = std::any_of(lines.Lines.begin(), lines.Lines.end(),
                                         [](const std::string& s) { return s.size() > MaxTransportLine; });
        if (tooLong) {
            WriteText(" Expressions too long!");
            WriteLine();
            continue;
        }
        // Texts and counts change together, after the last point where the correction can be
        // dropped.
        p.ProblemText = lines;
        if (newDestination) ++p.DestinationCount;
        if (newOrigin) ++p.OriginCount;
    }
}

void ChangeTransportParameter(TransportProblem& p) {
    WriteLine();
    WriteText(" Actual value: p= " + Number(ParameterP()));
    WriteLine();
    WriteText(" New value:    p= ");
    // Read into a local first, so Esc keeps both p and the result that belongs to it.
    Real48 value;
    ReadParameterExpression(value);
    if (InputAborted) return;
    ParameterP() = value;
    // The solver resets the dummy flags but not the counts. A dummy origin left in the count would
    // have no text, and evaluation would fail on its empty entry.
    p.OriginCount = static_cast<int16_t>(p.OriginCount - p.DummyOrigin);
    p.DestinationCount = static_cast<int16_t>(p.DestinationCount - p.DummyDestination);
    SolveTransportProblem(p);
}

}  // namespace

void RunTransportChapter() {
    TransportProblem problem;
    EnterTransportProblem(problem);
    // Esc and an over-long line both end the chapter here, as there is no problem yet to show. The
    // same break from menu item 6 returns to the menu with the old problem.
    if (InputAborted) return;
    do {
        TransportMenuStep(problem);
    } while (MenuChoice != '7');
}

void TransportMenuStep(TransportProblem& p) {
    ResultMenu();
    // Item 3 becomes '3'. The report and the listing read this character to choose between screen
    // and printer, and solving sets it to '1'.
    MenuChoice = static_cast<char>(MenuResult + '0');
    switch (MenuChoice) {
        case '1':
        case '2': ReportTransportSolution(p); break;
        case '3':
        case '4':
        case '5': ListOrCorrectTransportProblem(p); break;
        case '6': EnterTransportProblem(p); break;
        case '8':
            if (ParamsUsed) ChangeTransportParameter(p);
            break;
        default: break;
    }
}

void EnterTransportProblem(TransportProblem& p) {
    // The dialog fills this local copy, and the problem is first touched when the last cost has
    // been read.
    TransportTexts lines;
    ClrScr();
    WriteLine();
    InputAborted = false;
    int m = 0, n = 0;
    WriteText(" How many origins (max." + Integer(MaxTransportCount) + ")?      ");
    ReadIntegerInRange(m, 1, MaxTransportCount);
    if (InputAborted) return;
    WriteLine();
    WriteText(" How many destinations (max." + Integer(MaxTransportCount) + ")? ");
    ReadIntegerInRange(n, 1, MaxTransportCount);
    if (InputAborted) return;
    WriteLine();
    WriteText(" For input: Numbers or functions of a parameter p          ");
    TextColor(4);
    WriteText("ESC = break off");
    WriteLine();
    TextColor(1);
    WriteText(" Offers at the origin");
    WriteLine();
    if (!ReadTransportEntries(lines[-1], m)) return;
    WriteLine();
    WriteText(" Requirements at the destination");
    WriteLine();
    if (!ReadTransportEntries(lines[0], n)) return;
    WriteLine();
    WriteText(" Table of the specific transport costs (resp. distances):");
    WriteLine();
    for (int i = 1; i <= m; ++i) {
        WriteText(" From the origin " + Integer(i) + " to the destination");
        WriteLine();
        if (!ReadTransportEntries(lines[i], n)) return;
    }
    p.OriginCount = static_cast<int16_t>(m);
    p.DestinationCount = static_cast<int16_t>(n);
    // Lines above m keep whatever text they had; the loops over the problem stop at OriginCount.
    for (int t = -1; t <= m; ++t) p.ProblemText[t] = lines[t];
    // The order matters: the scan decides whether p is asked for, and the evaluation in the solver
    // needs its value.
    ScanTransportParameter(p);
    if (ParamsUsed) AskTransportParameter();
    SolveTransportProblem(p);
}

void CheckTransportTextLength(const std::string& entry, const std::string& line) {
    // A line of 250 characters takes an entry of 3 but not one of 4.
    if (entry.size() + line.size() <= 253) return;
    WriteText(" Expressions too long!");
    WriteLine();
    PressAnyKey();
    // Set after the wait, which clears the flag, so that the dialog ends as after Esc.
    InputAborted = true;
}

void ScanTransportParameter(TransportProblem& p) {
    ParamsUsed = false;
    for (int t = -1; t <= p.OriginCount && !ParamsUsed; ++t) {
        const std::string& s = p.ProblemText[t];
        // Here c counts from 1, so s[c] is the next character and s[c - 2] the previous one. In
        // "exp(p) " the p at c=3 follows an x and is passed over, while the one at c=5 counts.
        for (size_t c = 1; c <= s.size(); ++c) {
            const unsigned char ch = static_cast<unsigned char>(s[c - 1]);
            if (ch != 'P' && ch != 'p') continue;
            // Not the p of "pi", nor the p of "exp".
            bool counts = c == s.size() || (s[c] != 'I' && s[c] != 'i');
            if (c >= 3 && (s[c - 2] == 'X' || s[c - 2] == 'x')) counts = false;
            if (counts) {
                ParamsUsed = true;
                break;
            }
        }
    }
    // The shared input flags describe the current problem: p only.
    PUsed = ParamsUsed;
    QUsed = false;
}

void ReportTransportSolution(TransportProblem& p) {
    const bool printing = MenuChoice == '2';
    const bool onPrinter = BindPrintOut(printing);
    ClrScr();
    Writeln(PrintOut);
    // A false StateFlag has two causes: the iteration was stopped, or an entry could not be
    // compiled or evaluated.
    if (!p.StateFlag) {
        Writeln(PrintOut, p.IterationFailed ? TransportNoPlanText : TransportDomainLeftText);
    } else {
        // The sums were taken before the dummy was added, so they still show the typed imbalance.
        // Offers of 60 against requirements of 50 give -1, and the dummy destination takes the
        // remaining 10.
        const int balance = TransportBalance(p);
        if (balance < 0) Writeln(PrintOut, " The offers exceed the requirements!");
        if (balance > 0) Writeln(PrintOut, " The requirements exceed the offers!");
        if (balance != 0) Writeln(PrintOut);
        Writeln(PrintOut, " Minimal transport costs: " + Number(p.TotalCost));
        Writeln(PrintOut);
        Writeln(PrintOut, " Transport plan (in quantity units):");
        Writeln(PrintOut);
        // Without the dummy, so its amounts stay out of the plan and appear below as missed or
        // left-over quantities.
        const int m = p.OriginCount - p.DummyOrigin, n = p.DestinationCount - p.DummyDestination;
        for (int i = 1; i <= m; ++i)
            for (int j = 1; j <= n; ++j)
                if (static_cast<long double>(p.Cell[i][j].Amount) > 0)
                    Writeln(PrintOut, " from A" + Integer(i) + " to Z" + Integer(j) + ": " + Number(p.Cell[i][j].Amount));
        Writeln(PrintOut);
        Writeln(PrintOut, " No other transports will be!");
        if (p.DummyOrigin == 1 || p.DummyDestination == 1) Writeln(PrintOut);
        if (p.DummyOrigin == 1)
            for (int j = 1; j <= p.DestinationCount; ++j) {
                // What the dummy origin delivers to a destination does not exist, so it is the
                // quantity missing there.
                const Real48 amount = p.Cell[p.OriginCount][j].Amount;
                if (static_cast<long double>(amount) > 0)
                    Writeln(PrintOut, " Missed quantity in Z" + Integer(j) + ": " + Number(amount));
            }
        if (p.DummyDestination == 1)
            for (int i = 1; i <= p.OriginCount; ++i) {
                // What an origin sends to the dummy destination stays where it is.
                const Real48 amount = p.Cell[i][p.DestinationCount].Amount;
                if (static_cast<long double>(amount) > 0)
                    Writeln(PrintOut, " Left-over quantity in A" + Integer(i) + ": " + Number(amount));
            }
        Writeln(PrintOut);
        Writeln(PrintOut, " Number of cycles: " + Integer(p.Cycles));
    }
    if (printing) {
        Writeln(PrintOut);
        // A printer that was not ready sent the report to the screen: let it be read.
        if (!onPrinter) PressAnyKey();
    } else {
        PressAnyKey();
    }
    Close(PrintOut);
}

void ListOrCorrectTransportProblem(TransportProblem& p) {
    const bool printing = MenuChoice == '4';
    const bool onPrinter = BindPrintOut(printing);
    ClrScr();
    Writeln(PrintOut);
    TextColor(4);
    Writeln(PrintOut, " Problem:");
    TextColor(1);
    Writeln(PrintOut);
    // ProblemText has no entries for a dummy, so the listing runs over the typed counts.
    const int m = p.OriginCount - p.DummyOrigin, n = p.DestinationCount - p.DummyDestination;
    Writeln(PrintOut, " Offers at the origin");
    WriteTransportEntries(p.ProblemText[-1], m);
    Writeln(PrintOut, " Requirements at the destination");
    WriteTransportEntries(p.ProblemText[0], n);
    Writeln(PrintOut);
    Writeln(PrintOut, " Table of the specific transport costs (resp. distances):");
    for (int i = 1; i <= m; ++i) {
        Writeln(PrintOut, " From the origin " + Integer(i) + " to the destination");
        WriteTransportEntries(p.ProblemText[i], n);
    }
    if (ParamsUsed) {
        Writeln(PrintOut);
        Writeln(PrintOut, " Parameter p=" + Number(ParameterP()));
    }
    // For '5' there is no wait, as the correction dialog follows directly below the listing.
    if (MenuChoice == '3' || (printing && !onPrinter)) PressAnyKey();
    // Closed before the correction, which can end in a new report that binds PrintOut again.
    Close(PrintOut);
    if (MenuChoice == '5') CorrectTransportProblem(p);
}

int TransportChoicePopup(const std::string& item1, const std::string& item2, const std::string& item3,
                         const std::string& item4, uint8_t count) {
    // Kept because the window changes below move the cursor, and the chosen text is to appear at
    // this place.
    const int x = WhereX(), y = WhereY();
    TextColor(4);
    Window(x, y, x + 31, y);
    MenuTable table;
    BuildTransportChoiceItems(table, item1, item2, item3, item4);
    SetScreenColors(4, 0, 14, true);
    SaveCursorShape();
    HideCursor();
    const int choice = SelectMenuItem(table, count, 1, true);
    // Clears while the small window is still active, so just the strip of the choice is wiped and
    // the listing above stays.
    TextBackground(15);
    ClrScr();
    RestoreCursorShape();
    Window(1, 1, 80, 25);
    TextColor(1);
    // With the full screen window back, the saved position is valid again, and the line then
    // reads, for example, " CORRECTION:  Costs".
    GotoXY(x, y);
    WriteText(table[choice].Text);
    return choice;
}
