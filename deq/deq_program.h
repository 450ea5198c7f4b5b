// The differential-equations program (kavrin): its global state, the result table and the menus.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include "formula/evaluator.h"
#include "platform/numbers.h"
#include "shell/menus.h"

// A text table indexed -1..6 (Xanf, Xend, the start values 1..5, Yend).
struct ValueTextTable {
    std::array<std::string, 8> items;
    std::string& operator[](int i) { return items[i + 1]; }
    const std::string& operator[](int i) const { return items[i + 1]; }
};

// Problem kinds.
constexpr uint8_t KindExactSystem = 0;     // linear first-order system, exact
constexpr uint8_t KindExactEquation = 1;   // linear equation of order n, exact
constexpr uint8_t KindInitialValue = 2;    // initial-value problem (numerical)
constexpr uint8_t KindBoundaryValue = 3;   // boundary-value problem of second order
constexpr uint8_t KindSystem = 4;          // system of first-order equations (numerical)
constexpr uint8_t KindLeave = 5;           // leave the program

// Global state of the program, one instance for the whole run.
extern uint8_t ProblemKind;
extern int EquationCount;         // order or number of equations, 1..5
extern bool ExactMode;            // an exact problem is being worked on
extern bool PlotExactMode;        // copy of ExactMode taken when the solution plot opens
extern bool CompareMode;          // the exact problem was also integrated from the plot
extern bool ResultsValid;         // a result table or a particular solution is present
extern bool GeneralSolutionValid; // the exact problem's general solution is present
extern bool RunStopped;           // the last integration stopped before Xend
extern uint8_t StepMethod;        // 1 constant, 2 optimised individually, 3 standard
extern int StepCount;             // steps before a run; the last row after it; 0 = no table
extern int SavedStepCount;        // the step count the step-method dialog left
extern int RowLimit;              // rows that fit into SolutionTable
extern long TableSize;            // size of SolutionTable in bytes
extern Real48 XStart, XEnd, YEnd, Tolerance, StepSize;
extern uint8_t NumericalChoice;   // item chosen last in the numerical menu (2 at start)
extern uint8_t ExactChoice;       // item chosen last in the exact-solution menu
extern std::string AllowedLetters;
extern std::array<std::string, 6> EquationTexts;  // 1..5
extern std::array<std::string, 6> EquationCodes;  // 1..5
extern std::string EditBuffer;    // right side of the single equation and of the boundary problem
extern ValueTextTable ValueTexts; // -1..6
extern ValueTextTable ValueCodes; // -1..6

// The result table: rows of EquationCount + 1 six-byte reals (x, then the components), row r
// starting at value r * (EquationCount + 1). One block of TableSize bytes.
extern Real48* SolutionTable;
constexpr long MaxTableSize = 65000;
// Takes the block: TableSize := min(available, 65000), available being the free memory
// (MaxAvail). FreeSolutionTable gives it back.
void AllocateSolutionTable(long available);
void AllocateSolutionTable();
void FreeSolutionTable();
// Number of whole rows of n + 1 values that the block holds.
int RowCapacity(int n);
// Value k (0 = x, 1..n the components) of row r; the caller keeps r below RowCapacity.
Real48& TableValue(int row, int k);

// The evaluator's variables by letter (p is 'P', x is 'X', y, z, u, v, w the components).
inline long double GetVarValue(char letter) { return VarValues[VarIndex(letter)]; }
inline void SetVarValue(char letter, long double value) { VarValues[VarIndex(letter)] = value; }

// The program.
void RunDeqProgram();  // start-up after the shared units, the two outer loops; returns at the end
void EnterProblem();
void RunExactFlow();
void ExactMenuStep();
void NumericalMenuStep();
void ProblemTypeMenu();
void ExactMenu(uint8_t& choice);
void NumericalMenu(int count, uint8_t& choice);
void StepMethodMenu(uint8_t& method);
void BuildProblemTypeItems(PopupTable& table);
void BuildExactMenuItems(PopupTable& table);
void BuildNumericalMenuItems(PopupTable& table, int count);
void BuildStepMethodItems(PopupTable& table);
// The change of p and q from the exact and from the numerical menu.
void ChangeParametersExact();
void ChangeParametersNumerical();
// Empties the text tables of the numerical and of the exact problem.
void ClearProblemTexts();

// The exact problem's texts (filled by the exact entry form); emptied at start.
extern std::array<std::string, 4> ExactRightSideTexts;    // 1..3
extern std::array<std::string, 4> ExactRightSideCodes;    // 1..3
// Coefficient texts and codes: [equation 1..3][0..5]; the single equation keeps a_0..a_(n-1)
// in row 1, the system the coefficients of y, z, u of equation j in row j, columns 1..3.
extern std::array<std::array<std::string, 6>, 4> ExactCoefficientTexts;
extern std::array<std::array<std::string, 6>, 4> ExactCoefficientCodes;
extern std::array<std::string, 6> BoundaryXTexts;         // 1..5
