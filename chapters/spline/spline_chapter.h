// The chapter "Spline functions": its menu, the data menu, the mode and weights menus before a
// calculation, and the report of the spline and of the Lagrange polynomial with value tables.
#pragma once
#include "shell/menus.h"

void RunSplineChapter();
void SplineMenuStep();
void BuildSplineMenu(PopupTable& items);
void SplineChapterMenu();
void SplineDataMenuStep();
void CalculateSpline();
void BuildModeMenu(MenuTable& items);
void BuildWeightsMenu(MenuTable& items);
void ChooseSplineMode();
void ReportSplineResults();
