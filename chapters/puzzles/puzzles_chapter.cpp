// The chapter "Number puzzles": example screen, pop-up menu, keyboard input of a puzzle and the
// chapter loop that hands puzzles to the solver and the construction.
#include "chapters/puzzles/puzzles_chapter.h"

#include <string>

#include "chapters/puzzles/puzzle_construction.h"
#include "chapters/puzzles/puzzle_solver.h"
#include "platform/console.h"
#include "shell/screen.h"
#include "shell/value_input.h"

namespace {

bool IsOperation(unsigned char k) { return k == '*' || k == '+' || k == '-' || k == '/'; }

// Keys until one of the four operations; false when Esc came first (KeyChar is then 3).
bool ReadOperation(char& op) {
    // Other keys are swallowed without an echo, and op is written only when the result is true.
    for (;;) {
        KeyChar = ReadKeyCode();
        if (KeyChar == KeyEsc) return false;
        if (IsOperation(KeyChar)) {
            op = static_cast<char>(KeyChar);
            return true;
        }
    }
}

// Moves the letters of the number ending at units position u to the right.
void AlignNumber(PuzzleRow& row, int u) {
    // u is 3, 6 or 9, so h and t are the two positions before it. Afterwards blanks stand only to
    // the left of the letters: codes 1 2 0 become 0 1 2, and 1 0 2 become 0 1 2 as well.
    int8_t& h = row[static_cast<size_t>(u - 2)];
    int8_t& t = row[static_cast<size_t>(u - 1)];
    int8_t& units = row[static_cast<size_t>(u)];
    // A lone letter in front has to jump two places at once. Without this step the two below would
    // turn 1 0 0 into 0 1 0, with the units still blank.
    if (t == 0 && units == 0) {
        units = h;
        h = 0;
    }
    if (units == 0) {
        units = t;
        t = 0;
    }
    if (t == 0) {
        t = h;
        h = 0;
    }
}

}  // namespace

void BuildPuzzleMenu(PopupTable& items) {
    static const char* const texts[6] = {" Quit", " Construct new puzzle     ", " Input of a puzzle        ",
                                         " Print this puzzle        ", " Show a solution          ",
                                         " Find all solutions       "};
    // All six entries are filled whatever the menu offers; PuzzleMenuStep passes the number on
    // offer separately. The rows run 2, 5, 8 and so on up to 17.
    for (int i = 1; i <= 6; ++i) {
        items[static_cast<size_t>(i)].Text = texts[i - 1];
        items[static_cast<size_t>(i)].Col = 2;
        items[static_cast<size_t>(i)].Row = static_cast<uint8_t>(3 * i - 1);
    }
}

void PuzzleMenuStep(int count) {
    // The row below the cursor is noted before the menu window opens, while the cursor still
    // belongs to the output. After choice '4' the earlier OutputRow is kept.
    if (KeyChar != '4') OutputRow = static_cast<uint8_t>(WhereY() + 1);
    OpenWindow(50, 4, 80, 3 * count + 5, true, 14);
    PopupTable items{};
    BuildPuzzleMenu(items);
    const int choice = SelectPullDownMenu(items, count, 2, false, SubmenuFlags{}, SubmenuSpecs{}, true, 2);
    // The choice becomes a digit character because the test below and the chapter loop compare
    // KeyChar with '1' to '6'.
    KeyChar = static_cast<unsigned char>('0' + choice);
    Window(1, 1, 80, 25);
    // Choice 6 begins on an empty page. Choices 1 and 2 do so only near the bottom: a cursor on
    // row 21 gave OutputRow 22, so the page is cleared and output restarts at row 2.
    if (KeyChar == '6' || (OutputRow > 21 && (KeyChar == '1' || KeyChar == '2'))) {
        OutputRow = 2;
        TextBackground(15);
        ClrScr();
    }
}

void ShowPuzzleStandard() {
    TextBackground(15);
    TextColor(1);
    ClrScr();
    WriteLine();
    WriteLine(" Standard of a number puzzle:");
    WriteLine();
    // The columns are equations too, read downwards: cgb / he = af, ahc - ab = aeg and fad - ief =
    // aih.
    WriteLine("  cgb - ahc = fad");
    WriteLine("   /     -     -");
    WriteLine("   he *  ab = ief");
    WriteLine("   =     =     =");
    WriteLine("   af + aeg = aih");
}

void InputPuzzle() {
    WriteLine();
    WriteLine(" References:");
    WriteLine(" - Each letter substitutes one and only one numeral.");
    WriteLine(" - Use only the letters a,b,c,..,j (capital letters are allowed also)!");
    WriteLine(" - Letter a must substitute the first digit of a number!");
    WriteLine(" - Use the SPACE key, if a number has only 1 or 2 digits!");
    WriteLine(" - In all other cases do not use SPACE or ENTER!");
    WriteLine();
    WriteLine(" Now write the letters and operation symbols!");
    WriteLine(" (Invalid signs are not accepted!  ESC = break off)");
    WriteLine();
    RestoreCursorShape();
    for (int i = 1; i <= 3; ++i) {
        PuzzleRow& row = PuzzleGrid[static_cast<size_t>(i)];
        TextColor(4);
        WriteText(" " + std::to_string(i) + ".LINE:     ");
        TextColor(1);
        for (int j = 1; j <= 9; ++j) {
            int8_t code = 0;
            for (;;) {
                KeyChar = ReadKeyCode();
                if (KeyChar == KeyEsc) return;
                const unsigned char k = KeyChar;
                // The letter becomes its place in the alphabet, 'c' giving 3. Capitals get the
                // same codes below and are echoed in lower case.
                if (k >= 'a' && k <= 'j') {
                    code = static_cast<int8_t>(k - 'a' + 1);
                    break;
                }
                if (k >= 'A' && k <= 'J') {
                    code = static_cast<int8_t>(k - 'A' + 1);
                    break;
                }
                if (k == ' ') {
                    if (j % 3 != 0) break;
                    // A units position takes a blank only behind a letter of the same number.
                    if (row[static_cast<size_t>(j - 2)] != 0 || row[static_cast<size_t>(j - 1)] != 0) break;
                }
            }
            WriteChar(code == 0 ? ' ' : static_cast<unsigned char>('a' + code - 1));
            row[static_cast<size_t>(j)] = code;
            // Only the stored codes move; the screen keeps the letters where they were typed.
            if (j % 3 == 0) AlignNumber(row, j);
            if (j == 3) {
                WriteChar(' ');
                char op = '+';
                if (!ReadOperation(op)) return;
                PuzzleOperations[static_cast<size_t>(i)] = op;
                WriteText(std::string(1, op) + " ");
            }
            if (j == 6) WriteText(" = ");
        }
        WriteLine();
        // The column operations are asked for once, under the first row, and fill entries 4 to 6
        // behind those of the rows.
        if (i == 1) {
            TextColor(4);
            WriteText(" Operations:   ");
            TextColor(1);
            for (int c = 4; c <= 6; ++c) {
                char op = '+';
                if (!ReadOperation(op)) return;
                PuzzleOperations[static_cast<size_t>(c)] = op;
                WriteText(std::string(1, op) + "     ");
            }
            WriteLine();
        }
        if (i == 2) WriteLine("               =     =     =");
    }
    // Reached only with a complete puzzle. The returns on Esc skip this, so the chapter loop then
    // saves and hides the cursor itself.
    SaveCursorShape();
    HideCursor();
    WriteLine();
    WriteLine(" THANK YOU! PLEASE WAIT!");
    // The cursor stands one line below the notice, so the next output begins on the notice's own
    // row.
    OutputRow = static_cast<uint8_t>(WhereY() - 1);
}

void RunNumberPuzzlesChapter() {
    // '7' is no menu item, so the first pass opens the menu.
    KeyChar = '7';
    SaveCursorShape();
    HideCursor();
    ShowPuzzleStandard();
    do {
        // KeyChar doubles as the pending choice: '3' or '6' already standing in it is carried out
        // without asking again.
        if (KeyChar != '1' && KeyChar != '3' && KeyChar != '6') PuzzleMenuStep(3);
        if (KeyChar == '2') {
            ShowWaitingNotice();
            ConstructPuzzle();
        }
        if (KeyChar == '3') {
            ClrScr();
            ShowPuzzleStandard();
            InputPuzzle();
            if (KeyChar != KeyEsc) {
                SolvePuzzle();
                // A key pressed during the search is no menu choice: the menu comes next.
                KeyChar = '0';
            } else {
                SaveCursorShape();
                HideCursor();
                ClrScr();
            }
        }
        if (KeyChar == '6') {
            KeyChar = '0';
            SolvePuzzle();
            // A key pressed during the search is dropped here, so the next pass asks the menu
            // again.
            KeyChar = '0';
        }
    } while (KeyChar != '1');
    TextBackground(15);
    RestoreCursorShape();
    ClrScr();
}
