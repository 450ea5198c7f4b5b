// Keyboard buffer fed by the front end: KeyPressed polls, ReadKey waits.
#include "platform/keyboard.h"

#include <chrono>
#include <cstring>
#include <deque>

#include "platform/console.h"
#include "platform/events.h"
#include "platform/graph.h"
#include "platform/graph_state.h"

namespace {

std::deque<unsigned char> buffer;
// KeyPressed calls in a row that found nothing: all of them, and those with the screen unchanged
// since the one before.
int falseRun = 0;
int quietRun = 0;
std::chrono::steady_clock::time_point lastFalse;
VideoBuffer shownAtLastFalse{};
uint64_t generationAtLastFalse = 0;
bool graphicsAtLastFalse = false;

// A loop that asks for keys this often without getting one waits, whatever it shows meanwhile.
constexpr int kAlwaysWaitingAfter = 1000;

bool ScreenChangedSinceLastFalse() {
    return InGraphicsMode() != graphicsAtLastFalse || GraphicsGeneration() != generationAtLastFalse ||
           std::memcmp(VideoMemory().data(), shownAtLastFalse.data(), shownAtLastFalse.size()) != 0;
}

void RememberScreen() {
    shownAtLastFalse = VideoMemory();
    generationAtLastFalse = GraphicsGeneration();
    graphicsAtLastFalse = InGraphicsMode();
}

void ResetRuns() {
    falseRun = 0;
    quietRun = 0;
}

}  // namespace

void PushKey(unsigned char ch, unsigned char scan) {
    buffer.push_back(ch);
    if (ch == 0) buffer.push_back(scan);
}

void ClearKeyboard() {
    buffer.clear();
    ResetRuns();
}

bool KeyPressed() {
    if (buffer.empty()) {
        // The program waits when it asks again without having got a key and without having shown
        // anything new meanwhile (an idle menu loop). A single look (a menu discarding typed-ahead
        // keys after drawing itself) only polls. On a real clock, a computation that asks now and
        // then must not be slowed down either: there it waits only when the calls come in a tight loop.
        if (falseRun > 0 && ScreenChangedSinceLastFalse()) quietRun = 0;
        bool waiting = quietRun >= 1 || falseRun >= kAlwaysWaitingAfter;
        if (waiting && !FrontEndIsVirtual())
            waiting = std::chrono::steady_clock::now() - lastFalse < std::chrono::microseconds(300);
        PumpInput(waiting ? 1 : 0);
    }
    if (!buffer.empty()) {
        ResetRuns();
        return true;
    }
    ++falseRun;
    ++quietRun;
    lastFalse = std::chrono::steady_clock::now();
    RememberScreen();
    return false;
}

unsigned char ReadKey() {
    ResetRuns();
    while (buffer.empty()) PumpInput(50);
    unsigned char ch = buffer.front();
    buffer.pop_front();
    return ch;
}
