// The front end in use, the screen state handed to it, and the input pump.
#include "platform/frontend.h"

#include <chrono>
#include <cstdlib>

#include "platform/console.h"
#include "platform/events.h"
#include "platform/graph_state.h"
#include "platform/process.h"

namespace {

// Before InitPlatform: nothing ever arrives; waiting for it would never end, so it ends the program.
struct QuietFrontEnd : FrontEnd {
    int64_t clock = 0;
    bool WaitEvent(const ScreenState&, InputEvent&, int timeoutHundredths) override {
        if (timeoutHundredths > 0) {
            clock += timeoutHundredths;
            if (timeoutHundredths >= 50) std::exit(3);  // a blocking read that can never be served
        }
        return false;
    }
    void Beep() override {}
    int64_t Now() override { return clock++; }
    bool VirtualClock() const override { return true; }
};

std::unique_ptr<FrontEnd>& Slot() {
    static std::unique_ptr<FrontEnd> slot;
    return slot;
}

void Dispatch(const InputEvent& e) {
    switch (e.kind) {
        case InputKind::Key: PushKey(e.ch, e.scan); break;
        case InputKind::MouseMotion: MouseAddMotion(e.dx, e.dy); break;
        case InputKind::MouseButtons: MouseSetButtons(e.buttons); break;
        case InputKind::Quit: Halt(0);
        case InputKind::None: break;
    }
}

}  // namespace

FrontEnd& CurrentFrontEnd() {
    if (!Slot()) Slot() = std::make_unique<QuietFrontEnd>();
    return *Slot();
}

void SetFrontEnd(std::unique_ptr<FrontEnd> frontEnd) { Slot() = std::move(frontEnd); }

bool FrontEndIsVirtual() { return CurrentFrontEnd().VirtualClock(); }

ScreenState CurrentScreen() {
    ScreenState s;
    s.video = VideoMemory().data();
    s.cursorX = CursorScreenX();
    s.cursorY = CursorScreenY();
    GetCursorShape(s.cursorStart, s.cursorEnd);
    FillScreenGraphics(s);
    s.mouseVisible = MousePointerVisible();
    MousePosition(s.mouseX, s.mouseY);
    return s;
}

bool PumpInput(int timeoutHundredths) {
    FrontEnd& fe = CurrentFrontEnd();
    InputEvent e;
    if (!fe.WaitEvent(CurrentScreen(), e, timeoutHundredths)) return false;
    Dispatch(e);
    // Whatever is queued behind it comes at once (typed-ahead keys, the rest of a burst).
    for (int guard = 0; guard < 4096; ++guard) {
        InputEvent more;
        if (!fe.WaitEvent(CurrentScreen(), more, 0)) break;
        Dispatch(more);
    }
    return true;
}

void RefreshScreenSoon() {
    using Clock = std::chrono::steady_clock;
    static Clock::time_point last;
    Clock::time_point now = Clock::now();
    if (now - last < std::chrono::milliseconds(40)) return;
    last = now;
    CurrentFrontEnd().Show(CurrentScreen());
}
