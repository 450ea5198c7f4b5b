// The chapter "Number puzzles": the chapter loop, its pop-up menu of three or six items, the
// example screen and the keyboard input of a puzzle.
#pragma once
#include "shell/menus.h"

void RunNumberPuzzlesChapter();
void BuildPuzzleMenu(PopupTable& items);
void PuzzleMenuStep(int count);
void ShowPuzzleStandard();
void InputPuzzle();
