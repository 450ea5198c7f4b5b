// Spline chapter points: the entry screen with typed or loaded points, sorting, the list, the
// edit dialog, printing and saving as a data-point file.
#pragma once

// The entry screen, the data source and the data-menu loop; leaves InputAborted true when the
// user quit the first load-data menu.
void EnterSplineData();
// The entry screen with its load-data menu, up to new points (sorted, weights 1, the edit dialog
// when there are fewer than 4). False after " Quit menu      ": InputAborted is then true and the
// points are as they were.
bool EnterSplinePoints();
void SortPoints();
void ListPoints();
void EditPoints();
void EditPointsStep();
void PrintPoints();
void SavePoints();
