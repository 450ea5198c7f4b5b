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

// What happened since the last KeyPressed that found nothing ("the last look").
struct Looks {
    int empty = 0;      // KeyPressed calls in a row that found nothing (a key or ReadKey ends the row)
    int pure = 0;       // of these, the last ones with nothing at all done between them
    uint64_t outputs = 0;  // output count at the last look
    uint64_t generation = 0;
    bool graphics = false;
    VideoBuffer shown{};   // the text screen at the last look (the programs may write it directly)
    std::chrono::steady_clock::time_point when;
};
Looks looks;

uint64_t outputCount = 0;    // writes to the screen so far
bool mouseReadSince = false;  // the mouse was read since the last output or look
int clockReadsSince = 0;      // readings of the time since the last output or look

// A loop that looks this often without a key counts as running a computation, whatever it
// shows meanwhile (it may then be broken off behind a `wait`).
constexpr int kBusyAfter = 1000;
// Headless, a loop that does nothing at all but look this often waits in the end, but only in a
// program that does not use a mouse driver: its menus and "press any key" look at nothing else
// then. A program that reads its driver reads it in every idle loop (or takes a delay), so a
// computation that looks for Esc between formula evaluations (an integral looks at each one) stays
// busy there however long it runs. In the window such a loop gets its keys anyway and is never put
// to sleep.
constexpr int kPureWaitAfter = 100000;

enum class Look { Poll, Busy, Idle };

// What a look at the keyboard that finds nothing in the buffer means:
// - the first look after a key, a ReadKey or the start (a loop that discards typed-ahead keys)
//   only polls;
// - an idle loop waits: after what it last showed it read the mouse or took a delay (two or more
//   readings of the time of day; Randomize's reading for a seed is none), as the menus and the
//   "press any key" waits do between their looks;
// - a computation that looks for Esc now and then (nothing shown between two looks, or very
//   many looks in a row) is busy: the headless script goes on there only behind a `wait`.
// pure: nothing at all happened since the last look.
Look ClassifyLook(bool& pure) {
    pure = false;
    if (looks.empty == 0) return Look::Poll;
    const bool videoChanged = std::memcmp(VideoMemory().data(), looks.shown.data(), looks.shown.size()) != 0;
    const bool changed = videoChanged || outputCount != looks.outputs || InGraphicsMode() != looks.graphics ||
                         GraphicsGeneration() != looks.generation;
    // A change of the video memory that no output call made cannot be placed in time: it counts
    // as shown after the idle things.
    const bool unplaced = videoChanged && outputCount == looks.outputs;
    const bool idle = !unplaced && (mouseReadSince || clockReadsSince >= 2);
    pure = !changed && !mouseReadSince && clockReadsSince == 0;
    const bool pureWait = pure && looks.pure + 1 >= kPureWaitAfter && FrontEndIsVirtual() && !MouseDriverInUse();
    if (idle || pureWait) return Look::Idle;
    if (!changed || looks.empty >= kBusyAfter) return Look::Busy;
    return Look::Poll;
}

void RememberLook(bool pure) {
    ++looks.empty;
    looks.pure = pure ? looks.pure + 1 : 0;
    looks.outputs = outputCount;
    looks.generation = GraphicsGeneration();
    looks.graphics = InGraphicsMode();
    looks.shown = VideoMemory();
    looks.when = std::chrono::steady_clock::now();
    mouseReadSince = false;
    clockReadsSince = 0;
}

void ResetLooks() {
    looks.empty = 0;
    looks.pure = 0;
}

}  // namespace

void NoteScreenOutput() {
    ++outputCount;
    mouseReadSince = false;
    clockReadsSince = 0;
}

void NoteMouseRead() { mouseReadSince = true; }
void NoteClockRead() { ++clockReadsSince; }

void PushKey(unsigned char ch, unsigned char scan) {
    buffer.push_back(ch);
    if (ch == 0) buffer.push_back(scan);
}

void ClearKeyboard() {
    buffer.clear();
    ResetLooks();
}

bool KeyPressed() {
    bool pure = false;
    if (buffer.empty()) {
        const Look look = ClassifyLook(pure);
        if (!FrontEndIsVirtual()) {
            // In the window keys come whenever they are typed; an idle loop that asks in a tight
            // loop sleeps on the window's events, a computation is never slowed down.
            const bool tight = std::chrono::steady_clock::now() - looks.when < std::chrono::microseconds(300);
            PumpInput(look == Look::Idle && tight ? 1 : 0);
        } else {
            PumpInput(look == Look::Idle ? 1 : look == Look::Busy ? kBusyLook : 0);
        }
    }
    if (!buffer.empty()) {
        ResetLooks();
        return true;
    }
    RememberLook(pure);
    return false;
}

unsigned char ReadKey() {
    ResetLooks();
    while (buffer.empty()) PumpInput(50);
    unsigned char ch = buffer.front();
    buffer.pop_front();
    return ch;
}
