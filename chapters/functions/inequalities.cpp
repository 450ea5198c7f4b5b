// Up to five propositions in x (and y): the set where all hold on the number line with its
// labelled boundaries, or in the plane as blue dots with the implicit curves of the equations.
#include "chapters/functions/inequalities.h"

#include <cmath>
#include <string>

#include "chapters/functions/function_model.h"
#include "formula/compiler.h"
#include "formula/line_editor.h"
#include "platform/console.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "shell/graph_window.h"
#include "shell/number_format.h"
#include "shell/screen.h"
#include "shell/value_input.h"

// Reads up to five propositions, turns each into a compiled difference of left minus right side,
// and draws where all of them hold. EnterPropositions keeps the parameter state around the run;
// RunPropositions takes the input, fills the shared PropositionSet and picks the number line or
// the plane. The typed texts stay in the function model, while relations, compiled code and flags
// live in the set. Evaluation goes through the variable cells X, Y, P and Q, so a test uses
// whatever was stored there last. Count must be set before a plot or test, because it bounds their
// loops.
PropositionSet Inequalities;

namespace {

FunctionModel& F = TheFunction;
PropositionSet& S = Inequalities;
GraphWindowRanges& G = GraphWindow;

long double L(const Real48& r) { return static_cast<long double>(r); }

// In the plane the text of entry k and its curve share colour k, which makes the heading the key
// to the picture. One entry is needed for each of MaxPropositions.
constexpr int PropositionColor[MaxPropositions] = {2, 5, 6, 8, 9};

// Only a to z are shifted; other codes come through unchanged, as the later comparisons with the
// Key constants need.
unsigned char Upper(unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c; }

// The index of the relation character, or npos; comparisons inside bo( ) are skipped.
size_t FindRelation(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A bracket right after o or O opens a part whose comparisons belong to the formula
        // itself; depth follows nested brackets to the matching one.
        if (c == '(' && i > 0 && Upper(static_cast<unsigned char>(text[i - 1])) == 'O') {
            int depth = 1;
            size_t j = i + 1;
            for (; j < text.size() && depth > 0; ++j) {
                if (text[j] == '(') ++depth;
                if (text[j] == ')') --depth;
            }
            // Puts i on the closing bracket, so the loop goes on behind it. In "bo(x<1)=1" the
            // bracket is at 2, j ends at 7, i becomes 6 and the relation found is the = at 7. A
            // bracket never closed uses up the text and gives npos.
            i = j - 1;
            continue;
        }
        if (c == '<' || c == '=' || c == '>') return i;
    }
    return std::string::npos;
}

// p and q from keys in a graph; returns false when the read was broken off with Esc.
bool ReadParametersInGraph(unsigned char key) {
    // B reads p first and q only when q is used too; without p, B does nothing. Esc at p skips the
    // question for q.
    if ((key == 'P' || key == 'B') && PUsed) {
        ReadParameterInGraph(Var('P'), 'p');
        if (InputAborted) return false;
        if (key == 'B' && QUsed) {
            ReadParameterInGraph(Var('Q'), 'q');
            if (InputAborted) return false;
        }
        return true;
    }
    if (key == 'Q' && QUsed) {
        ReadParameterInGraph(Var('Q'), 'q');
        return !InputAborted;
    }
    return false;
}

// Has the same conditions as ReadParametersInGraph. Callers test this first, so a false from the
// reading can then only mean Esc.
bool IsParameterKey(unsigned char key) {
    return ((key == 'P' || key == 'B') && PUsed) || (key == 'Q' && QUsed);
}

// q moves up into the first row when p is not used.
void WriteParameterValues(int x, int row, int step) {
    if (PUsed) {
        OutTextXY(x, row, "p=" + RealToText(Var('P'), 5, 4));
        row += step;
    }
    if (QUsed) OutTextXY(x, row, "q=" + RealToText(Var('Q'), 5, 4));
}

}  // namespace

// The value v is left minus right, so x>2 is tested as x-2 > 0 and only the sign of v matters.
bool RelationHolds(const std::string& relation, long double v) {
    if (relation == "<") return v < 0;
    if (relation == "<=") return v <= 0;
    if (relation == ">") return v > 0;
    if (relation == ">=") return v >= 0;
    return true;  // equations are not tested here
}

bool AnalyseProposition(const std::string& text, int k, std::string& message) {
    const size_t at = FindRelation(text);
    // A relation as the last character counts as none, since nothing is left to compare with: "x<"
    // is refused.
    if (at == std::string::npos || at + 1 >= text.size()) {
        message = " There is no proposition!";
        return false;
    }
    // The flag is only raised here, never lowered, even if the entry then fails to compile;
    // RunPropositions works it out again from the accepted entries.
    if (text[at] == '=') S.HasEquation = true;
    std::string relation(1, text[at]);
    if (text[at + 1] == '=') relation += '=';
    const std::string left = text.substr(0, at);
    const std::string right = text.substr(at + relation.size());
    S.Relation[k] = relation;
    // The brackets keep the signs of the right side: x<1-x becomes x-(1-x). A plain 0 on the right
    // leaves the left side as typed, so x^2>=0 is stored as x^2 with relation >=.
    S.Difference[k] = right == "0" ? left : left + "-(" + right + ")";
    // CompileFormula returns true on failure, and its message is then in ErrorText. Compiling the
    // whole difference checks both sides at once.
    if (CompileFormula("pqxy", S.Difference[k], S.DifferenceCode[k])) {
        message = ErrorText;
        return false;
    }
    return true;
}

// A point where some difference is undefined counts as outside the set. The result stays in
// S.AllHold, which the scan and the boundary search share.
void TestPropositions() {
    S.AllHold = true;
    for (int k = 0; k < S.Count; ++k) {
        long double v = EvaluateCode(S.DifferenceCode[k]);
        if (EvalError || !RelationHolds(S.Relation[k], v)) S.AllHold = false;
    }
}

// Expects PreviousHold to be the state before the change and x a point after it. It overwrites X
// and AllHold. For x>2 on [-10,10] the scan first holds at 2.00333; the steps 2.00233, 2.00133 and
// 2.00033 still hold, 1.99933 does not, and that value is returned.
long double SearchBoundaryBackward(long double x) {
    Var('X') = x;
    for (;;) {
        const long double before = L(Var('X'));
        Var('X') = before - 0.001L;
        TestPropositions();
        const long double now = L(Var('X'));
        if (S.AllHold == S.PreviousHold || now < L(S.LastBoundary)) break;
        // Beyond about 5E8 the step no longer changes a stored real: the search ends there.
        if (now == before) break;
    }
    return L(Var('X'));
}

// Maps [a,b] to columns 50 to 550. A full pass clears the screen and writes the headings; after a
// change of p or q only another line is added below, so that several parameter values can be
// compared.
void PlotInequality1D() {
    EnterGraphicsMode();
    int r = ParamsUsed ? 200 : 250;
    bool full = true;
    for (;;) {
        long double a = L(F.IntervalA), b = L(F.IntervalB);
        const long double w = b - a;
        if (full) {
            r = ParamsUsed ? 200 : 250;
            SetViewPort(0, 0, 639, 479, true);
            SetColor(1);
            SetBkColor(15);
            ClearViewPort();
            SetLineStyle(0, 1, 2);
            SetTextJustify(LeftText, TopText);
            S.LastBoundary = a;
            for (int k = 0; k < S.Count; ++k) OutTextXY(10, 20 * (k + 1) + 5, F.Propositions[k]);
            OutTextXY(50, 215, AxisNumberText(a));
            const std::string bText = AxisNumberText(b);
            OutTextXY(550 - 8 * static_cast<int>(bText.size()), 215, bText);
        }
        full = false;
        // The scan of row r in 6000 steps, 12 to a screen column.
        S.AllHold = false;
        for (int i = 50; i <= 6050; ++i) {
            S.PreviousHold = S.AllHold;
            Var('X') = a + (i - 50) * w / 6000;
            TestPropositions();
            // Twelve samples share a column: i=3050, the middle of the scan, gives 50+250 = 300.
            const int px = 50 + static_cast<int>(Round((i - 50) / 12.0L));
            if (S.AllHold) {
                SetColor(2);
                // Points of the set give a bar eleven rows tall, the others a single pixel on the
                // axis row.
                Line(px, r - 5, px, r + 5);
            } else {
                PutPixel(px, r, 4);
            }
            // The first sample has no left neighbour, so a set that already holds at a gets no
            // boundary label there.
            if (i > 50 && S.AllHold != S.PreviousHold) {
                // The search overwrites AllHold, usually with the old state. Without putting the
                // noted state back, the next sample would look like another change and be labelled
                // again.
                const bool noted = S.AllHold;
                long double x = SearchBoundaryBackward(L(Var('X')));
                S.AllHold = noted;
                // Kept unrounded; the next search stops once it passes below this point.
                S.LastBoundary = x;
                // Steps of 0.001 end slightly beside the boundary, and rounding to hundredths
                // hides that: 1.99933 gives 199.933, then 200, and the label 2. Very large values
                // are passed on unrounded.
                if (std::fabs(x) < 1e8L) x = Round(100 * x) / 100.0L;
                SetColor(15);
                // Two columns in the background colour leave a visible gap at the boundary.
                Line(px, r - 5, px, r + 5);
                Line(px - 1, r - 5, px - 1, r + 5);
                SetColor(1);
                const std::string label = AxisNumberText(x);
                // Where the set begins the label goes below and to the right, where it ends above
                // and to the left, which keeps the labels of a short interval apart.
                if (S.AllHold && !S.PreviousHold)
                    OutTextXY(px + 1, r + 11, label);
                else
                    OutTextXY(px - 10, r - 18, label);
            }
        }
        SetColor(1);
        if (PUsed) OutTextXY(570, r - 10, "p=" + RealToText(Var('P'), 5, 4));
        if (QUsed) OutTextXY(570, r, "q=" + RealToText(Var('Q'), 5, 4));
        // Key line and one key.
        for (;;) {
            // The key line has its own viewport, so clearing it later leaves the picture alone;
            // text positions count from its corner.
            SetViewPort(8, 471, 639, 479, true);
            MoveTo(0, 0);
            auto part = [](int color, const std::string& text) {
                SetColor(color);
                OutText(text);
            };
            part(1, "Move picture: ");
            part(4, "\x1B \x1A ");
            part(1, "Magnify: ");
            part(4, "PgUp");
            part(1, " Reduce: ");
            part(4, "PgDn");
            if (ParamsUsed) {
                part(1, " Parameter: ");
                if (PUsed) part(4, "p ");
                if (QUsed) part(4, "q ");
                if (PUsed && QUsed) {
                    part(4, "b");
                    part(1, "(oth)");
                }
            }
            // K marks that nothing has come yet, so the K key itself is passed over. Mouse button
            // 1 or 2 counts as a space.
            KeyChar = 'K';
            while (KeyChar == 'K') {
                if (KeyPressed()) {
                    KeyChar = Upper(ReadKeyCode());
                } else if (MousePresent) {
                    const uint8_t buttons = MouseButtons();
                    if (buttons == 1 || buttons == 2) {
                        KeyChar = ' ';
                        DelayHundredths(20);
                    }
                }
            }
            ClearViewPort();
            SetViewPort(0, 0, 639, 479, true);
            const unsigned char key = KeyChar;
            if (key == KeyLeft || key == KeyRight || key == KeyPgDn || key == KeyPgUp) {
                // The comma joins both assignments under one condition, so the bounds move
                // together. With [0,8], w/4 is 2: left gives [2,10], right [-2,6], PgDn [-2,10]
                // and PgUp [2,6]. The limits stop the interval from running away or shrinking to
                // nothing.
                if (key == KeyLeft && b < 1e10L) a += w / 4, b += w / 4;
                if (key == KeyRight && a > -1e10L) a -= w / 4, b -= w / 4;
                if (key == KeyPgDn && b - a < 1e10L) a -= w / 4, b += w / 4;
                if (key == KeyPgUp && b - a > 1e-4L) a += w / 4, b -= w / 4;
                // The outer loop reads a and b from the model again, and the graph window takes
                // the same range.
                F.IntervalA = a;
                F.IntervalB = b;
                G.GraphXMin = F.IntervalA;
                G.GraphXMax = F.IntervalB;
                G.GraphWidthX = L(F.IntervalB) - L(F.IntervalA);
                full = true;
                break;
            }
            if (IsParameterKey(key)) {
                // After Esc only the key line is shown again; the picture is not drawn anew.
                if (!ReadParametersInGraph(key)) continue;
                // With parameters the rows run 200, 300, 400; the next would be 500, so a full
                // pass starts again at 200.
                r += 100;
                if (r > 400) full = true;
                break;
            }
            // Another key, or a click, removes the key line but leaves the picture standing until
            // one more key or click.
            WaitForKeyOrClick();
            RestoreCrtMode();
            return;
        }
    }
}

// The height of 0.8 times the width gives both axes one scale: for x from -5 to 5, y runs from -4
// to 4, which is 0.02 per pixel over 500 columns and over 400 rows.
void PlotInequality2D() {
    const long double width = L(F.IntervalB) - L(F.IntervalA);
    G.GraphYMax = 0.4L * width;
    G.GraphYMin = -0.4L * width;
    OpenGraph();
    bool full = true;
    int lr = 30;
    for (;;) {
        if (full) {
            lr = 30;
            SetTextJustify(LeftText, TopText);
            SetLineStyle(0, 1, 1);
            for (int k = 0; k < S.Count; ++k) {
                SetColor(PropositionColor[k]);
                if (k == 0) {
                    OutTextXY(10, 8, F.Propositions[0]);
                } else {
                    if (k == 1) MoveTo(10, 18);
                    else OutText(",  ");
                    OutText(F.Propositions[k]);
                }
            }
            SetColor(1);
            const long double gy = L(G.GraphWidthY), gx = L(G.GraphWidthX);
            const long double y0 = 450 + 400 * L(G.GraphYMin) / gy;
            if (y0 > 20 && y0 < 470) {
                const int row = static_cast<int>(Round(y0));
                Line(42, row, 528, row);
                Line(42, row - 1, 528, row - 1);
                OutTextXY(528, row - 3, ">");
                OutTextXY(538, row - 4, "x");
            }
            // With x from -5 to 5 the y axis falls on column 50+250 = 300; an axis outside the
            // frame is not drawn.
            const long x0 = 50 - Round(500 * L(G.GraphXMin) / gx);
            if (x0 > 49 && x0 < 551) {
                const int col = static_cast<int>(x0);
                Line(col, 34, col, 458);
                Line(col + 1, 34, col + 1, 458);
                OutTextXY(col - 3, 28, "^ y");
            }
        }
        full = false;
        // Worked out on each pass, as the ranges may have changed since the last one.
        const long double dx = (L(G.GraphXMax) - L(G.GraphXMin)) / 500;
        const long double dy = (L(G.GraphYMax) - L(G.GraphYMin)) / 400;
        SetColor(4);
        OutTextXY(440, 8, "Please wait (or ESC)!");
        bool complete = true;
        for (int px = 50; px <= 550 && complete; ++px) {
            Var('X') = L(G.GraphXMin) + (px - 50) * dx;
            for (int py = 51; py <= 449; py += 2) {
                // The keyboard is polled at each point. Esc ends both loops but keeps what is
                // drawn; other keys are swallowed.
                if (KeyPressed()) {
                    if (ReadKeyCode() == KeyEsc) {
                        complete = false;
                        break;
                    }
                }
                Var('Y') = L(G.GraphYMin) + (450 - py) * dy;
                const long double y = L(Var('Y'));
                S.AllHold = true;
                for (int k = 0; k < S.Count; ++k) {
                    long double v = EvaluateCode(S.DifferenceCode[k]);
                    // An undefined difference rules out the region dot here, but the remaining
                    // propositions are still evaluated so that their curves appear.
                    if (EvalError) {
                        S.AllHold = false;
                        continue;
                    }
                    // A value near zero counts as on the curve, for inequalities too, which draws
                    // their boundary. The tolerance grows with the distance from the x axis: 0.03
                    // at y=0 and 0.03*(1+2) = 0.09 at y=4.
                    if (std::fabs(v) < 0.03L * (1 + std::sqrt(std::fabs(y)))) {
                        const int c = PropositionColor[k];
                        // Rows are sampled in steps of two, so a block of two by two pixels closes
                        // the gaps.
                        PutPixel(px, py, c);
                        PutPixel(px, py + 1, c);
                        PutPixel(px + 1, py, c);
                        PutPixel(px + 1, py + 1, c);
                        // Keeps the region dot from being drawn over the curve's colour.
                        S.AllHold = false;
                    }
                    // As soon as one proposition is an equation no region is dotted and only the
                    // curves are shown.
                    if (S.HasEquation)
                        S.AllHold = false;
                    else if (S.AllHold && !RelationHolds(S.Relation[k], v))
                        S.AllHold = false;
                }
                if (S.AllHold) PutPixel(px, py, 1);
            }
        }
        if (complete) {
            SetColor(1);
            WriteParameterValues(570, lr, 10);
        }
        // The panel and one key of the graph window.
        for (;;) {
            SetColor(15);
            // Covers the waiting message with 24 cells of 8 pixels in the background colour.
            for (int j = 0; j < 24; ++j) OutTextXY(440 + 8 * j, 8, "\xDB");
            SetViewPort(560, 421, 639, 469, true);
            SetColor(1);
            OutTextXY(0, 40, "mouse");
            SetColor(6);
            OutTextXY(0, 30, "g grid");
            SetColor(1);
            if (ParamsUsed) {
                if (PUsed && QUsed) OutTextXY(0, 0, "b p and q");
                if (QUsed) OutTextXY(0, 10, "q parameter");
                if (PUsed) OutTextXY(0, 20, "p parameter");
            }
            SetViewPort(0, 0, 639, 479, true);
            MoveZoomGraph();
            SetFillStyle(1, 15);
            Bar(560, 421, 639, 469);
            const unsigned char key = KeyChar;
            if (IsParameterKey(key)) {
                if (!ReadParametersInGraph(key)) continue;
                // Two rows of ten pixels, room for one p and one q below the earlier values; the
                // new dots are added to the old picture.
                lr += 20;
                break;
            }
            if (key == 'G') GridOn = !GridOn;
            switch (key) {
                case 'G': case 4: case 5: case 7: case 10: case 19: case 24: case 26:
                case '*': case '+': case '-': case '_':
                    DrawGraphFrame();
                    full = true;
                    break;
                default:
                    WaitForKeyOrClick();
                    RestoreCrtMode();
                    return;
            }
            // Reached only after the redraw case, since the default case returns; it leaves the
            // key loop for a new pass.
            break;
        }
    }
}

namespace {

// The dialogue and the picture of the item; p, q and their flags describe the propositions here.
void RunPropositions() {
    // Resets the analysis only; the typed texts are in F.Propositions and remain for editing.
    S = PropositionSet();
    ShowFormulaHelp();
    WriteLine();
    WriteLine(" Variables: x or x,y        Parameters: p,q");
    WriteLine();
    WriteText(" Give Your (in)equalities (max. 5):");
    TextColor(4);
    WriteLine("         END = ENTER only");
    TextColor(1);
    bool endedEmpty = false;
    int count = 0;
    for (int k = 0; k < MaxPropositions; ++k) {
        WriteLine(" " + std::to_string(k + 1) + ". proposition:");
        bool done = false;
        for (;;) {
            WriteText(" ");
            EditFormulaLine(F.Propositions[k]);
            // An empty line ends the list; this entry and later ones are not counted, even if they
            // still hold older text.
            if (F.Propositions[k].empty()) {
                endedEmpty = true;
                done = true;
                break;
            }
            std::string message;
            if (AnalyseProposition(F.Propositions[k], k, message)) break;
            WriteLine(message);
        }
        if (done) break;
        ++count;
    }
    if (count == 0) {
        ClrScr();
        return;
    }
    S.Count = count;
    // An equation among the propositions typed earlier but not taken now does not count.
    S.HasEquation = false;
    for (int k = 0; k < count; ++k)
        if (S.Relation[k][0] == '=') S.HasEquation = true;
    if (endedEmpty) {
        GotoXY(1, WhereY() - 2);
        ClrEol();
    }
    PUsed = QUsed = false;
    for (int k = 0; k < count; ++k) {
        if (S.DifferenceCode[k].find('P') != std::string::npos) PUsed = true;
        if (S.DifferenceCode[k].find('Q') != std::string::npos) QUsed = true;
    }
    ParamsUsed = PUsed || QUsed;
    if (ParamsUsed) AskParameterValues();
    long double a = 0, b = 0;
    // Equal bounds are asked again, because a width of zero would be divided by when drawing.
    for (;;) {
        WriteLine();
        WriteText(" x \xEE [a,b]: a= ");
        ReadConstantExpression(F.IntervalA);
        if (InputAborted) return;
        WriteText("            b= ");
        ReadConstantExpression(F.IntervalB);
        if (InputAborted) return;
        a = L(F.IntervalA);
        b = L(F.IntervalB);
        if (a != b) break;
    }
    if (a > b) {
        std::swap(a, b);
        F.IntervalA = a;
        F.IntervalB = b;
    }
    G.GraphXMin = F.IntervalA;
    G.GraphXMax = F.IntervalB;
    G.GraphWidthX = L(F.IntervalB) - L(F.IntervalA);
    G.GraphWidthY = G.GraphWidthX;
    S.UsesY = false;
    for (int k = 0; k < count; ++k)
        if (F.Propositions[k].find_first_of("yY") != std::string::npos) S.UsesY = true;
    ClrScr();
    // An equation goes to the plane even without y: x^2=4 appears there as vertical lines near
    // x=-2 and x=2.
    if (S.UsesY || S.HasEquation)
        PlotInequality2D();
    else
        PlotInequality1D();
}

}  // namespace

// The item works apart from the chapter's function: the function gets its own parameter flags
// and values back when the item ends, so its menu, "Change parameter" and its results stay its own.
void EnterPropositions() {
    // Saved out here because RunPropositions has several early returns; the state is put back
    // after each of them.
    const bool pUsed = PUsed, qUsed = QUsed, paramsUsed = ParamsUsed;
    const Real48 p = Var('P'), q = Var('Q');
    RunPropositions();
    PUsed = pUsed;
    QUsed = qUsed;
    ParamsUsed = paramsUsed;
    Var('P') = p;
    Var('Q') = q;
}
