// The result table of a numerical run: the report on the screen or the printer, and the save as
// a data-point file (x with one chosen component per row).
#pragma once

void ShowNumericalResults();  // NumericalChoice 4 = screen, 5 = printer
void PrintProblemHeader();    // binds PrintOut and writes the problem part
void SaveResults();           // the save dialog and the file
