// Menus: chapter menus at fixed cells, pop-up and pull-down menus, framed windows, the
// out-of-memory stop and the four standard pop-up menus (edit data, load data, data, result).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include "platform/console.h"

// One item of a main or chapter menu: text (at most 41 characters) and the cell of its first
// character, relative to the window active when the menu runs.
struct MenuEntry {
    std::string Text;
    uint8_t Col = 0;
    uint8_t Row = 0;
};
// Entries 1..40 (entry 0 is unused, so item numbers index the table directly).
using MenuTable = std::array<MenuEntry, 41>;

// One item of a pop-up menu: text of at most 55 characters, column and row.
struct PopupEntry {
    std::string Text;
    uint8_t Col = 0;
    uint8_t Row = 0;
};
// Entries 1..11 (entry 0 unused).
using PopupTable = std::array<PopupEntry, 12>;

// One pull-down submenu: top-left corner of its window, item texts 1..11 (at most 30 characters),
// the number used and the width of the widest.
struct SubmenuSpec {
    uint8_t Col = 0;
    uint8_t Row = 0;
    std::array<std::string, 12> Items;
    uint8_t Count = 0;
    uint8_t Width = 0;
};
using SubmenuFlags = std::array<bool, 12>;       // 1..11: the item opens a submenu
using SubmenuSpecs = std::array<SubmenuSpec, 12>;  // 1..11

// Results of the standard pop-up menus, and the last chapter-menu choice as a digit character.
extern int MenuResult;
extern int LoadMenuResult;
extern char MenuChoice;

// The out-of-memory message, ten lines of 40 characters or less.
extern const std::array<std::string, 10> MemoryErrorLines;

// Chapter menus: returns the chosen item 1..count (only Enter or a left click leaves).
int SelectMenuItem(MenuTable table, int count, int defaultItem, bool horizontal);
int MenuKeyToCommand(int scanCode, bool horizontal);
// One step of the highlight; current is the item number, changed in place.
void MenuMoveHorizontal(const MenuTable& table, int count, int& current, int key);
void MenuMoveGrid(const MenuTable& table, int count, int& current, int key);

// Pop-up menus.
int SelectPopupItem(PopupTable table, int count, int defaultItem, bool horizontal);
// Returns the item, or item*10 + subitem when the item opens a submenu.
int SelectPullDownMenu(PopupTable table, int count, int defaultItem, bool horizontal,
                       const SubmenuFlags& submenus, const SubmenuSpecs& specs, bool framed,
                       int background);

void OpenWindow(int x1, int y1, int x2, int y2, bool framed, int background);
bool IsColorScreen();
// SaveTextScreen (buffer) is the console's; restoring can also reset the window to the screen.
void RestoreTextScreen(const VideoBuffer& buffer, bool resetWindow);
// Returns when that much memory is free; otherwise shows the German message and ends on Esc.
void EnsureFreeMemory(uint32_t neededBytes);

// Standard pop-up menus.
void EditDataMenu(int defaultItem);  // MenuResult 1..5
void LoadDataMenu(int row);          // LoadMenuResult 1..4
void DataMenu();                     // MenuResult 1..6
void ResultMenu();                   // MenuResult 1..8 (fixed numbering, see ParamsUsed)

// " Read directory " of the load-data menu: lists the files of the current folder in the
// current window and waits for a key.
void ShowDataDirectory();
