// The value table of "Function values / limits" and its export as a data-point file.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "chapters/functions/limits.h"
#include "shell/file_dialogs.h"

// Capacity of the saved pairs.
constexpr int MaxSavedPairs = 80;

// The pairs collected in one run of the dialogue.
struct ValueTableState {
    std::array<DataRecord, MaxSavedPairs> SavedPairs{};
    uint8_t SavedCount = 0;
};
extern ValueTableState ValueTable;

// The whole dialogue; the menu cleared the screen.
void TabulateValuesAndLimits();
// Writes the saved pairs to a new data-point file after the name dialog. Returns true when the
// file was written and closed without fault (false also after Esc in the name entry).
bool SaveValueTable();

// Appends the roots as (x, 0), the extrema and the inflection points while fewer than 80 pairs
// are saved.
void AppendResultPoints();

// One entry of the table worked out: the outcomes and what the result lines show.
struct TableEntry {
    std::string Text;        // as typed, "00" turned into the infinity sign
    bool AtInfinity = false;
    LimitOutcome X, Y;       // X only for a curve
    bool SidesAgree = true;
    Real48 XValue, YValue;   // the pair the entry would save
};
// Works out one entry at the value v (not used at infinity): sets the variable, runs the limit
// searches, SidesAgree and the rounding.
TableEntry EvaluateTableEntry(const std::string& text, long double v, bool atInfinity);
// The result line (and, when the sides differ, the second line) without the leading column.
std::string EntryFirstLine(const TableEntry& e);
std::string EntrySecondLine(const TableEntry& e);  // "" when there is none
// The entry may be offered for saving.
bool EntryOffersSave(const TableEntry& e);
