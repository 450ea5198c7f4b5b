// Data points of the chapter "Many variables": entry from a file or the keyboard, the acceptance
// test, table and editing, print-out, saving, and the chapter's data menu.
#pragma once
#include <string>

#include "chapters/manyvars/manyvars_state.h"

// The load-data menu, the acceptance test and, for the nonlinear regression, the data menu;
// InputAborted when the user quits without valid data.
void EnterDataPoints(ManyVariablesState& mv);
// One pass of the data menu and its action.
void DataMenuStep(ManyVariablesState& mv);
// The table of all points, then EditDataPoints.
void ShowDataTable(ManyVariablesState& mv);
// One pass of the edit-data menu and its action.
void EditDataPoints(ManyVariablesState& mv);
// The listing " DATA:" on the printer.
void PrintDataPoints(ManyVariablesState& mv);
// Writes the points to a new data-point file.
void SaveDataPoints(ManyVariablesState& mv);

// At least two neighbouring points have different x.
bool NeighboursDiffer(const ManyVariablesState& mv);
// The points can carry a regression: at least 2, TotalSquares not 0, some neighbouring x differ.
bool DataAcceptable(const ManyVariablesState& mv);
