// The chapter "Functions": its entry, the 20-item menu, function files and the changes of p, q and y1.
#pragma once
#include <string>

#include "shell/menus.h"

// The main menu's entry: runs the chapter menu until "Quit".
void RunFunctionsChapter();
// One pass of the menu: shows the screen, takes one choice into FunctionsMenuChoice, carries it out.
void FunctionsMenuStep();
// The 20 items of the chapter menu: "Methods:" 1..10 and "Input/Output:" 11..20.
void BuildFunctionsMenu(MenuTable& table);

// Function files: fields ended by ';' without header or line end: y1, y as typed, and for a curve
// x(t) as typed. At most 255 characters are accepted for loading.
constexpr int MaxFunctionFileLength = 255;
// The bytes of a function file for the current function.
std::string FunctionFileText();
// The fields of a function file; a field the file does not hold is not present.
struct FunctionFileFields {
    bool hasAux = false, hasY = false, hasX = false;
    std::string aux, y, x;
};
// Splits the bytes of a function file; false when it is longer than MaxFunctionFileLength.
bool ParseFunctionFile(const std::string& bytes, FunctionFileFields& fields);

// The menu items of this unit.
void LoadFunction();       // "Load function"
void SaveFunction();       // "Save function"
void ReadDirectory();      // "Read directory"
void ChangeParameter();    // "Change parameter"
void ChangeAuxiliary();    // "Auxiliary function y1"
