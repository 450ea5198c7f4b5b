// The main program of tessmars: start-up, title screen, main menu with its description panel and
// the dispatch to the chapters, kavrin and the documentation viewer.
#pragma once
#include <cstdint>
#include "shell/menus.h"

// Entry procedures of the chapters, filled in by the program; an item whose chapter is missing
// returns to the main menu at once.
struct ChapterEntries {
    void (*linearAlgebra)() = nullptr;
    void (*linearProgramming)() = nullptr;
    void (*transport)() = nullptr;
    void (*rationalFunctions)() = nullptr;
    void (*functions)() = nullptr;
    void (*splineFunctions)() = nullptr;
    void (*manyVariables)() = nullptr;
    void (*numberPuzzles)() = nullptr;
};

extern MenuTable MainMenuTable;
extern uint8_t MainChoice;   // the item chosen last (11 = Quit), 0 before the first
extern uint8_t MainDefault;  // the item highlighted when the main menu opens

// The body of tessmars; ends the process (exit code 0, or 1 when the mouse driver fails).
[[noreturn]] void MainProgram(const ChapterEntries& chapters);
[[noreturn]] inline void RunTessmars(const ChapterEntries& chapters) { MainProgram(chapters); }

void ShowTitleScreen();
void BuildMainMenu();
int SelectMainMenu(MenuTable table, int count, int defaultItem);
void ShowChapterInfo(int item);
int MainMenuKey(int scanCode);
void MainMenuMove(const MenuTable& table, int count, int& current, int key);
