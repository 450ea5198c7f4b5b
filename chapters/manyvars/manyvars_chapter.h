// The chapter "Many variables": its entry, the chapter menu, the functions menu, the choice of the
// regression model, and the results menu with its print-out.
#pragma once
#include "chapters/manyvars/manyvars_state.h"
#include "shell/menus.h"

// The main menu's entry: owns the chapter state for one visit and runs the chapter menu until
// " Main menu ".
void RunManyVariablesChapter();

// One pass of the chapter menu and the chosen task.
void ManyVariablesMenuStep(ManyVariablesState& mv);
// The six items of the chapter menu (44 characters each), and the menu itself; the choice goes to
// ChapterChoice.
void BuildManyVariablesMenu(PopupTable& table);
void ShowManyVariablesMenu(ManyVariablesState& mv, int count);

// One pass of the functions menu (item 3); the choice goes to FunctionsChoice.
void SeveralVariablesMenu(ManyVariablesState& mv);

// The model menu (7 items) and the linearity question (3 items).
void BuildModelMenu(const ManyVariablesState& mv, MenuTable& table);
void BuildLinearityMenu(MenuTable& table);
// The choice of the regression model; returns the linearity answer (1 linear, 2 nonlinear,
// 3 back, 0 not asked).
int ChooseRegressionModel(ManyVariablesState& mv);

// The results menu: its 9 entries, the menu with count items, and one pass with its action.
void BuildResultsMenu(const ManyVariablesState& mv, PopupTable& table);
void ShowResultsMenu(ManyVariablesState& mv, int count);
void ResultsMenuStep(ManyVariablesState& mv);
// The number of items the results menu offers in the current state (4, 6, 7 or 9).
int ResultsMenuCount(const ManyVariablesState& mv);

// The print-out of the results to PrintOut (bound to "PRN" and checked first).
void PrintResults(ManyVariablesState& mv);
// The report itself, written to PrintOut as it is bound.
void WriteResultsReport(ManyVariablesState& mv);

// The entries of the second half of the chapter are expected as
//   void ComputeDoubleIntegral(ManyVariablesState& mv);   (chapters/manyvars/double_integral.h)
//   void PlotSurface3D(ManyVariablesState& mv);           (chapters/manyvars/surface_graph.h)
//   void SpaceCurvesMenu(ManyVariablesState& mv);         (chapters/manyvars/space_curve_menu.h)
// An item whose unit is not built returns at once.
