// Internal to platform/: the headless front end that plays a key script on a virtual clock and
// writes screen snapshots.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/frontend.h"

struct ScriptStep {
    enum class Kind { Key, Burst, Motion, Click, Wait, Snap, Idle } kind = Kind::Key;
    unsigned char ch = 0, scan = 0;                    // Key
    std::vector<std::pair<unsigned char, unsigned char>> keys;  // Burst: typed ahead at once
    int dx = 0, dy = 0;                                // Motion
    int buttons = 0;                                   // Click
    int hundredths = 0;                                // Wait
    std::string name;                                  // Snap
    int line = 0;                                      // script line, for messages
};

// A key name of the script (Enter, Esc, F1, Ctrl+A, Alt+X, ...; any case) as character and scan
// code; false for an unknown name.
bool ScriptKey(const std::string& name, unsigned char& ch, unsigned char& scan);

// Parses a script text into steps; on a fault returns false with a message naming the line.
bool ParseScript(const std::string& text, std::vector<ScriptStep>& steps, std::string& error);

// The headless front end: plays the steps, writes snapshots into outDir. When the script is used
// up and the program waits, it writes the snapshot "final" and ends the process with status 3.
std::unique_ptr<FrontEnd> MakeHeadlessFrontEnd(std::vector<ScriptStep> steps, const std::string& outDir);

// Reads TESSMAR_SCRIPT and TESSMAR_OUT; a missing or faulty script ends the process with status 2
// and a message.
std::unique_ptr<FrontEnd> MakeHeadlessFrontEndFromEnvironment();

// Writes the snapshot NAME of a screen into outDir: in text mode NAME.txt, NAME.cells and
// NAME.png; in graphics mode NAME.png; always NAME.info (mode, cursor, beeps, mouse, clock).
// False when a file cannot be written.
bool WriteSnapshot(const std::string& outDir, const std::string& name, const ScreenState& screen, long beeps,
                   int64_t clock);
