// The front end behind the layer: the SDL window, the headless script, or the parent program's
// front end reached over a socket (a program started by Exec). Internal to platform/.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum class InputKind { None, Key, MouseMotion, MouseButtons, Quit };

struct InputEvent {
    InputKind kind = InputKind::None;
    unsigned char ch = 0;    // Key: the PC character, or 0 for an extended key
    unsigned char scan = 0;  // Key: the scan code of an extended key
    int dx = 0, dy = 0;      // MouseMotion: relative motion in pixels of the current mode
    int buttons = 0;         // MouseButtons: 1 left, 2 right, 0 released
};

// Everything a front end needs to show the screen as it is now.
struct ScreenState {
    bool graphics = false;
    const uint8_t* video = nullptr;   // 4000 bytes of text video memory
    int cursorX = 1, cursorY = 1;     // absolute cell of the text cursor
    uint8_t cursorStart = 6, cursorEnd = 7;
    const uint8_t* pixels = nullptr;  // 640 x 480 colour indices
    int palette[16] = {};             // PC colour shown by each index
    bool mouseVisible = false;
    int mouseX = 0, mouseY = 0;       // driver coordinates of the mouse pointer
};

struct FrontEnd {
    virtual ~FrontEnd() = default;
    // Shows the screen and waits up to timeoutHundredths (0: just poll) for one input event.
    // Returns false when nothing arrived.
    virtual bool WaitEvent(const ScreenState& screen, InputEvent& event, int timeoutHundredths) = 0;
    virtual void Beep() = 0;
    // Hundredths of a second since some start: the real clock, or the headless virtual clock.
    virtual int64_t Now() = 0;
};

FrontEnd& CurrentFrontEnd();
