// The front end behind the layer: the SDL window, the headless script, or the parent program's
// front end reached over a socket (a program started by Exec). Internal to platform/.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The timeout of a look at the keyboard by a running computation (see FrontEnd::WaitEvent).
inline constexpr int kBusyLook = -1;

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
    // Returns false when nothing arrived. The layer passes a timeout above 0 only when the program
    // waits for input (a blocking ReadKey, or KeyPressed in an idle loop); the headless script
    // hands out its next event only then. kBusyLook: the program looks at the keyboard while it
    // computes (for Esc); a window treats it as a poll, the headless script hands out an event
    // then only behind a `wait`. After an event the layer polls again at once to collect what is
    // queued behind it.
    virtual bool WaitEvent(const ScreenState& screen, InputEvent& event, int timeoutHundredths) = 0;
    virtual void Beep() = 0;
    // Hundredths of a second since some start: the real clock, or the headless virtual clock.
    virtual int64_t Now() = 0;
    // Shows the screen without reading input (output during a long computation).
    virtual void Show(const ScreenState& /*screen*/) {}
    // True for the headless script's virtual clock: the layer then decides when the program
    // waits by its calls alone, never by real time.
    virtual bool VirtualClock() const { return false; }
};

// The front end in use. Before InitPlatform (unit tests) it is a quiet one: no input ever, a
// clock that moves by one hundredth per reading; a program that waits for a key there ends with 3.
FrontEnd& CurrentFrontEnd();
// Puts a front end in place (InitPlatform, tests); nullptr returns to the quiet one.
void SetFrontEnd(std::unique_ptr<FrontEnd> frontEnd);
