// Menus, pop-up and pull-down menus, framed windows, the out-of-memory stop and the standard
// pop-up menus of the I/O services.
#include "shell/menus.h"

#include <memory>
#include <vector>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/process.h"
#include "shell/screen.h"
#include "shell/value_input.h"

// Draws item lists at fixed cells, moves a highlight over them by keyboard or mouse until Enter,
// and returns the item number. Keys and mouse actions are first turned into one set of command
// codes, so the moving code treats both alike. The standard pop-up menus build a table counted
// from 1, open a framed window, run the pull-down selector and leave the answer in MenuResult or
// LoadMenuResult. They share the global ScreenColors, the active window and the saved cursor
// shape, so cleaning up after a menu is part of each one's work. Too little memory ends the
// process instead of returning an error.
int MenuResult = 0;
int LoadMenuResult = 0;
char MenuChoice = '0';

// \x81 is ü in the PC code page 437, and the escape ends there only because g is no hex digit; a
// letter from a to f after it would be swallowed. Lines are limited to 40 characters, the inner
// width of the window EnsureFreeMemory opens.
const std::array<std::string, 10> MemoryErrorLines = {
    "          !!  F E H L E R  !!           ",
    "                                        ",
    " Der im Arbeitsspeicher zur Verf\x81gung   ",
    " stehende Platz reicht nicht aus!!      ",
    "                                        ",
    " Entfernen Sie eventuell vorhandene     ",
    " speicherresidente Prg. und starten Sie ",
    " das laufende Programm dann nochmals!   ",
    "                                        ",
    " <ESC> beendet das laufende Programm.",
};

namespace {

// Reads the keys waiting now: of several typed-ahead plain keys the last counts; an extended
// key is returned as 0 with its scan code in scan.
unsigned char ReadRawKeys(int& scan) {
    unsigned char ch;
    // The loop stops at a 0 because the next byte belongs to the same key; reading on would take
    // scan code 72 for the letter H.
    do {
        ch = ReadKey();
    } while (KeyPressed() && ch != 0);
    scan = ch == 0 ? ReadKey() : -1;
    return ch;
}

template <typename Table>
void WriteItem(const Table& table, int item, bool inverse) {
    const auto& e = table[static_cast<size_t>(item)];
    if (inverse) WriteInverseAt(e.Col, e.Row, e.Text);
    else WriteAt(e.Col, e.Row, e.Text);
}

template <typename Table>
void Highlight(const Table& table, int item) {
    WriteItem(table, item, true);
    const auto& e = table[static_cast<size_t>(item)];
    GotoCell(e.Col, e.Row);
}

}  // namespace

// Yields codes that plain keys can deliver too, so a typed character 5 moves a vertical menu just
// as scan code 72 does. In a horizontal menu 72 and 80 give 0, which the move methods ignore.
int MenuKeyToCommand(int scanCode, bool horizontal) {
    switch (scanCode) {
        case 71: case 73: return 1;
        case 79: case 81: return 6;
        case 75: return 19;
        case 77: return 4;
        case 72: return horizontal ? 0 : 5;
        case 80: return horizontal ? 0 : 24;
        default: return 0;
    }
}

void MenuMoveHorizontal(const MenuTable& table, int count, int& current, int key) {
    if (key != 1 && key != 4 && key != 6 && key != 19) return;
    // The old item must lose its highlight before current changes, otherwise two items would stay
    // inverse.
    WriteItem(table, current, false);
    switch (key) {
        // The ends are joined: with 5 items, 19 on item 1 leads to item 5, and 4 on item 5 leads
        // back to item 1.
        case 19: current = current > 1 ? current - 1 : count; break;
        case 4: current = current < count ? current + 1 : 1; break;
        case 1: current = 1; break;
        case 6: current = count; break;
    }
    Highlight(table, current);
}

void MenuMoveGrid(const MenuTable& table, int count, int& current, int key) {
    if (key != 1 && key != 4 && key != 5 && key != 6 && key != 9 && key != 19 && key != 24) return;
    // Items must be numbered down the first column and then down the second, as the first change
    // of Col marks the boundary. With items 1 to 5 at column 3 and 6 to 8 at column 40, first
    // becomes 5.
    int first = 0;  // items 1..first form the first column; 0: one column
    for (int k = 2; k <= count; ++k) {
        if (table[static_cast<size_t>(k)].Col != table[1].Col) {
            first = k - 1;
            break;
        }
    }
    WriteItem(table, current, false);
    auto stepLeft = [&] {
        // If the item at the same place in the first column is on another row, the one after it is
        // taken. With first = 4 and item 5 on the row of item 2, t is 1 and the step ends on 2.
        const int t = current - first;
        current = table[static_cast<size_t>(t)].Row == table[static_cast<size_t>(current)].Row ? t : t + 1;
    };
    // The second column may be shorter: with first = 5 and count = 8, item 4 would lead to 9, so
    // the step ends on 8.
    auto stepRight = [&] { current = current + first <= count ? current + first : count; };
    // With a single column first is 0 and this is false: 1 then goes to item 1, 6 to the last
    // item, 4 does nothing and 19 arrives at the current item again.
    const bool inFirst = current <= first;
    switch (key) {
        // Up and down run through all item numbers, so going down from the end of the first column
        // enters the second.
        case 5: current = current > 1 ? current - 1 : count; break;
        case 24: current = current < count ? current + 1 : 1; break;
        case 19: if (!inFirst) stepLeft(); break;
        case 4: if (inFirst) stepRight(); break;
        case 1: current = inFirst ? 1 : first + 1; break;
        case 6: current = inFirst ? first : count; break;
        case 9:
            if (first > 0) {
                if (inFirst) stepRight();
                else stepLeft();
            }
            break;
    }
    Highlight(table, current);
}

int SelectMenuItem(MenuTable table, int count, int defaultItem, bool horizontal) {
    for (int i = 1; i <= count; ++i) WriteItem(table, i, false);
    // A default outside 1..count falls back to the first item, so the highlight does not index a
    // wrong entry.
    int current = defaultItem >= 1 && defaultItem <= count ? defaultItem : 1;
    Highlight(table, current);
    while (KeyPressed()) ReadKeyCode();
    int key;
    // Each pass takes a key or, only when no key waits, a mouse action. KeyNone lets the loop poll
    // again without redrawing.
    do {
        key = KeyNone;
        if (KeyPressed()) {
            int scan;
            const unsigned char ch = ReadRawKeys(scan);
            key = ch == 0 ? MenuKeyToCommand(scan, horizontal) : ch;
        } else if (MouseAvailable) {
            key = MouseToKey();
        }
        if (key != KeyEnter && key != KeyNone) {
            if (horizontal) MenuMoveHorizontal(table, count, current, key);
            else MenuMoveGrid(table, count, current, key);
            // Limits the highlight to about 20 steps a second while a key or button is held. Plain
            // keys typed during the pause are merged by ReadRawKeys, so only the last of them
            // takes effect.
            DelayHundredths(5);
        }
    } while (key != KeyEnter);
    return current;
}

// Works like SelectMenuItem but knows one direction only: the items form a single line or column
// in number order, and the arrow keys of the other direction are dropped.
int SelectPopupItem(PopupTable table, int count, int defaultItem, bool horizontal) {
    for (int i = 1; i <= count; ++i) WriteItem(table, i, false);
    int current = defaultItem >= 1 && defaultItem <= count ? defaultItem : 1;
    Highlight(table, current);
    while (KeyPressed()) ReadKey();
    const int previousKey = horizontal ? 19 : 5;
    const int nextKey = horizontal ? 4 : 24;
    int key;
    do {
        key = KeyNone;
        if (KeyPressed()) {
            int scan;
            const unsigned char ch = ReadRawKeys(scan);
            key = ch;
            if (ch == 0) {
                key = 0;
                if (scan == 71 || scan == 73) key = 1;
                else if (scan == 79 || scan == 81) key = 6;
                else if (horizontal && scan == 75) key = 19;
                else if (horizontal && scan == 77) key = 4;
                else if (!horizontal && scan == 72) key = 5;
                else if (!horizontal && scan == 80) key = 24;
            }
        } else if (MouseAvailable) {
            key = MouseToKey();
        }
        if (key == previousKey || key == nextKey || key == 1 || key == 6) {
            WriteItem(table, current, false);
            if (key == previousKey) current = current > 1 ? current - 1 : count;
            else if (key == nextKey) current = current < count ? current + 1 : 1;
            else if (key == 1) current = 1;
            else current = count;
            Highlight(table, current);
            DelayHundredths(5);
        }
    } while (key != KeyEnter);
    return current;
}

// Runs the pop-up list and, if the chosen item is flagged in submenus, a second list in its own
// window. Subitem 2 of item 3 returns 32, while an item without a submenu returns its own number.
int SelectPullDownMenu(PopupTable table, int count, int defaultItem, bool horizontal,
                       const SubmenuFlags& submenus, const SubmenuSpecs& specs, bool framed,
                       int background) {
    // An 80 by 25 text screen takes 4000 bytes at two bytes a cell. The call does not return when
    // they are not free.
    EnsureFreeMemory(4000);
    auto buffer = std::make_unique<VideoBuffer>();
    // The background is switched to the submenu's further down, so the entry value is kept and set
    // again before returning.
    const uint8_t entryBackground = ScreenColors.Background;
    std::array<PopupTable, 12> subTables{};
    for (int i = 1; i <= count && i <= 11; ++i) {
        if (!submenus[static_cast<size_t>(i)]) continue;
        const SubmenuSpec& spec = specs[static_cast<size_t>(i)];
        for (int d = 1; d <= spec.Count && d <= 11; ++d) {
            // Submenu texts come without cells, so the place is derived here: item 1 goes to row
            // 2, leaving a blank row above the list.
            PopupEntry& e = subTables[static_cast<size_t>(i)][static_cast<size_t>(d)];
            e.Text = spec.Items[static_cast<size_t>(d)];
            e.Col = 2;
            e.Row = static_cast<uint8_t>(d + 1);
        }
    }
    SetScreenColors(ScreenColors.Scheme, ScreenColors.Foreground, entryBackground, false);
    const int choice = SelectPopupItem(table, count, defaultItem, horizontal);
    SetScreenColors(ScreenColors.Scheme, ScreenColors.Foreground, background, false);
    int result = choice;
    if (choice >= 1 && choice <= 11 && submenus[static_cast<size_t>(choice)]) {
        const SubmenuSpec& spec = specs[static_cast<size_t>(choice)];
        // The copy must be taken before OpenWindow clears its area, as it is what brings the
        // covered screen back.
        SaveTextScreen(*buffer);
        OpenWindow(spec.Col, spec.Row, spec.Col + spec.Width + 3, spec.Row + spec.Count + 3, framed,
                   background);
        const int sub = SelectPopupItem(subTables[static_cast<size_t>(choice)], spec.Count, 1, false);
        Window(1, 1, 80, 25);
        RestoreTextScreen(*buffer, true);
        result = choice * 10 + sub;
    }
    SetScreenColors(ScreenColors.Scheme, ScreenColors.Foreground, entryBackground, false);
    return result;
}

// A frame takes the outermost cells and the text window shrinks by one on each side: 19, 6, 60, 18
// leaves columns 20 to 59 and rows 7 to 17. Later coordinates count from that inner corner.
void OpenWindow(int x1, int y1, int x2, int y2, bool framed, int background) {
    if (framed) {
        UseInverseColors();
        DrawFrame(x1, y1, x2, y2, false, false, false);
        UseNormalColors();
        Window(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
    } else {
        Window(x1, y1, x2, y2);
    }
    // The window must be set first, because ClrScr clears only the active one. The background
    // argument serves this fill; the colours in ScreenColors are applied again afterwards.
    TextBackground(background);
    ClrScr();
    SetScreenColors(ScreenColors.Scheme, ScreenColors.Foreground, ScreenColors.Background, false);
}

// Bits 4 and 5 of the BIOS equipment word tell the initial video mode; both set means monochrome.
bool IsColorScreen() { return (EquipmentWord() & 0x30) != 0x30; }

void RestoreTextScreen(const VideoBuffer& buffer, bool resetWindow) {
    // This picks the overload with one argument, so it is no recursion.
    RestoreTextScreen(buffer);
    if (resetWindow) Window(1, 1, 80, 25);
}

void EnsureFreeMemory(uint32_t neededBytes) {
    if (MaxAvail() >= static_cast<long>(neededBytes)) return;
    // The message frame is given in screen cells, whatever window the caller left open.
    Window(1, 1, 80, 25);
    OpenWindow(19, 6, 60, 18, true, ScreenColors.Background);
    for (int i = 0; i < 10; ++i) WriteAt(1, i + 2, MemoryErrorLines[static_cast<size_t>(i)]);
    HideCursor();
    while (ReadKeyCode() != KeyEsc) {
    }
    // The cursor was hidden above and would stay so after the process ends.
    RestoreCursorShape();
    Window(1, 1, 80, 25);
    ClrScr();
    Halt(0);
}

namespace {

// The common shape of the standard pop-up menus: white on blue, a framed window with the items
// at column 3, the cursor hidden while the menu runs.
int RunStandardMenu(int x1, int y1, int x2, int y2, const std::vector<std::string>& items,
                    int defaultItem) {
    // Must come before OpenWindow and SelectPullDownMenu, which take their colours from
    // ScreenColors. The values are not put back, so they stay in force after the menu.
    ScreenColors.Foreground = 15;
    ScreenColors.Background = 1;
    OpenWindow(x1, y1, x2, y2, true, 1);
    PopupTable table{};
    for (size_t i = 0; i < items.size(); ++i) {
        // The list counts from 0 and the table from 1; a PopupTable has room for 11 items.
        table[i + 1].Text = items[i];
        table[i + 1].Col = 3;
        table[i + 1].Row = static_cast<uint8_t>(i + 2);
    }
    // The matching RestoreCursorShape is left to the caller, after it has cleared the menu away.
    SaveCursorShape();
    HideCursor();
    const int choice = SelectPullDownMenu(table, static_cast<int>(items.size()), defaultItem, false,
                                          SubmenuFlags{}, SubmenuSpecs{}, false, 1);
    // The callers' ClrScr fills with these colours, while ScreenColors still holds the menu's own.
    TextColor(1);
    TextBackground(15);
    return choice;
}

}  // namespace

void EditDataMenu(int defaultItem) {
    MenuResult = RunStandardMenu(42, 2, 78, 10,
                                 {" Reduce sample size ", " Change data        ", " Erase data         ",
                                  " Add data           ", " No change          "},
                                 defaultItem);
    // One cell or more wider than the menu on each side, so the frame goes too and columns 1 to 40
    // stay untouched.
    Window(41, 1, 80, 12);
    ClrScr();
    Window(1, 1, 80, 25);
    RestoreCursorShape();
}

void LoadDataMenu(int row) {
    for (;;) {
        LoadMenuResult = RunStandardMenu(
            29, row + 2, 51, row + 9,
            {" Read directory ", " Load data      ", " Input of data  ", " Quit menu      "}, 3);
        // This window, from row to the bottom of the screen, is still active when the method
        // returns.
        Window(1, row, 80, 25);
        ClrScr();
        RestoreCursorShape();
        if (LoadMenuResult != 1) return;
        // " Read directory ": the files of the current folder, then the menu again, drawn in
        // screen cells as the first time.
        ShowDataDirectory();
        Window(1, 1, 80, 25);
    }
}

void ShowDataDirectory() {
    // The window's top row turns screen row 25 into a window row for the prompt: a window starting
    // at row 5 needs row 25 - 5 + 1 = 21.
    const TextWindow w = CurrentWindow();
    const std::vector<std::string> names = ListDirectory();
    TextColor(1);
    WriteLine();
    WriteLine(" Files of the current directory:");
    WriteLine();
    if (names.empty()) {
        WriteText(" No files found.");
    } else {
        int column = 0;
        for (const std::string& name : names) {
            std::string shown = " " + name.substr(0, 18);
            // Each name fills exactly 20 cells, a leading blank included, so four make up an
            // 80-column line. Longer names are cut to 18 characters, which keeps a gap between
            // columns.
            shown.resize(20, ' ');
            if (column == 4) {
                WriteLine();
                column = 0;
            }
            WriteText(shown);
            ++column;
        }
    }
    // The prompt goes to the bottom right of the screen, where PressAnyKey puts it on a full screen.
    GotoXY(67, 25 - w.y1 + 1);
    PressAnyKey();
}

void DataMenu() {
    ClrScr();
    MenuResult = RunStandardMenu(2, 2, 28, 11,
                                 {" Show / change data  ", " Save data           ", " Print data          ",
                                  " Graph. representat. ", " New data            ", " Quit menu           "},
                                 6);
    Window(1, 1, 80, 25);
    ClrScr();
    RestoreCursorShape();
}

void ResultMenu() {
    ClrScr();
    std::vector<std::string> items = {" Show result     ", " Print result    ", " Show problem    ",
                                      " Print problem   ", " Modify problem  "};
    // The extra item shifts the last two: places 6, 7 and 8 then mean change parameter, new
    // problem and quit, and are mapped below to 8, 6 and 7.
    if (ParamsUsed) items.push_back(" Change parameter");
    items.push_back(" New problem     ");
    items.push_back(" Quit            ");
    int choice = RunStandardMenu(2, 2, 36, ParamsUsed ? 13 : 12, items, 5);
    // Fixed numbering whatever the layout: 6 new problem, 7 quit, 8 change parameter.
    if (ParamsUsed && choice >= 6) choice = choice == 6 ? 8 : choice - 1;
    MenuResult = choice;
    Window(1, 1, 80, 25);
    ClrScr();
    RestoreCursorShape();
}
