// Formula line editor with automatic brackets and '*', and the help text of the formula language.
#pragma once
#include <string>

// Longest text the editor produces.
constexpr int EditLimit = 254;

// Edits Text at the cursor until Enter or Esc (Esc keeps the text as edited) and leaves the
// cursor at the start of the line below the text.
void EditFormulaLine(std::string& text);

// Writes the help text of the formula language at the cursor (red heading, blue lines).
void ShowFormulaHelp();

// The editor's state: start cell of the text, the cursor's index in the text, the last key.
struct EditorState {
    int startCol = 1;
    int startRow = 1;
    int cursor = 0;  // index in the text, 0 .. length
    unsigned char lastKey = 0;
    bool letterInserted = false;  // the last key put a letter into the text
};

// The completion rules at position n (1-based) of Text; the cursor index follows insertions and
// removals before it.
void AutoInsertOperators(std::string& text, int n, int& cursor);
// The rules for every position from the end of the text down to 2, while it is shorter than 254.
void CompleteFormulaText(std::string& text, int& cursor);
// A key the editor admits (tested on its upper-case form).
bool AdmittedFormulaKey(unsigned char key);
// A text the editor could hold: only admitted keys that stay as typed (the degree key goes in as
// '^') and the pi sign it makes of "PI". Texts from files are checked with it before they are
// taken, so that no control character or other byte reaches the editor and the screen.
bool AdmittedFormulaText(const std::string& text);
// One editing key applied to the text and cursor (no screen): movement, Del, Backspace and the
// insertion of an admitted key with the automatic ')' (added only while a bracket is open). A '('
// typed right after the completion opened a function name's bracket is that bracket, and a ')'
// typed over a ')' with no bracket open moves over it. Returns true when the redraw that follows
// runs the completion rules (every key but Del and Backspace). Up and Down move by 80 characters.
bool ApplyEditorKey(std::string& text, EditorState& state, unsigned char key);
// The rewrites at the end of editing: a final "SQR" becomes "S*QR", then "SQ" becomes "S*Q".
void ApplyExitRewrites(std::string& text);

// Screen side of the editor.
// Writes the text from its start cell and clears the rest of its last line; runs the completion
// rules first when Complete is set (not after Del, Backspace and at the first drawing).
void RedrawEditLine(std::string& text, EditorState& state, bool complete);
// Keeps the text on the screen as it grows: when it reaches column 79 of row 25 the screen is
// scrolled up one line and the start row moves up with it.
void EditorAdvance(EditorState& state, const std::string& text);
