// In-process tests: a quiet front end whose virtual clock starts afresh and moves by one
// hundredth per reading, so that Randomize (seeded from the clock) and delays do not depend on
// what ran before in the same process, and the readings of the clock can be counted.
#pragma once
#include <memory>

#include "platform/frontend.h"

struct FreshClockFrontEnd : FrontEnd {
    int64_t clock = 0;  // readings of the clock so far (plus the hundredths waited)
    bool WaitEvent(const ScreenState&, InputEvent&, int timeoutHundredths) override {
        if (timeoutHundredths > 0) clock += timeoutHundredths;
        return false;
    }
    void Beep() override {}
    int64_t Now() override { return clock++; }
    bool VirtualClock() const override { return true; }
};

// Puts a fresh clock in place; the front end stays valid until the next SetFrontEnd.
inline FreshClockFrontEnd& RestartClock() {
    auto fresh = std::make_unique<FreshClockFrontEnd>();
    FreshClockFrontEnd& clock = *fresh;
    SetFrontEnd(std::move(fresh));
    return clock;
}
