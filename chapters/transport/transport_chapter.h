// The chapter "Transport-Optimization": entry, input dialog, chapter menu, result report,
// listing and correction of the problem.
#pragma once
#include <cstdint>
#include <string>

#include "chapters/transport/transport_solver.h"

// The chapter entry, called by the main menu.
void RunTransportChapter();
// One pass of the chapter menu (the standard result menu).
void TransportMenuStep(TransportProblem& problem);
// The input dialog; ends with SolveTransportProblem. Esc leaves the problem as it was.
void EnterTransportProblem(TransportProblem& problem);
// Sets InputAborted (after " Expressions too long!") when entry plus line exceed 253
// characters.
void CheckTransportTextLength(const std::string& entry, const std::string& line);
// ParamsUsed := some line of the problem uses p.
void ScanTransportParameter(TransportProblem& problem);
// The listing for MenuChoice '3' (screen), '4' (printer), '5' (screen, then the correction).
void ListOrCorrectTransportProblem(TransportProblem& problem);
// A one-line choice at the cursor; returns the chosen item 1..count.
int TransportChoicePopup(const std::string& item1, const std::string& item2, const std::string& item3,
                         const std::string& item4, uint8_t count);
// The result for MenuChoice '1' (screen) or '2' (printer).
void ReportTransportSolution(TransportProblem& problem);

// Texts of the chapter that the tests compare with.
extern const char* const TransportDomainLeftText;    // " The allowed number domain was left!"
extern const char* const TransportNoPlanText;         // the iteration was stopped
extern const char* const TransportNegativeValueText;  // a negative value set to 0
