// The mouse driver: its own pointer in PC driver coordinates, moved by relative motion.
#include "platform/mouse.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/events.h"
#include "platform/graph.h"

namespace {

struct Driver {
    int resets = 0;
    int showCount = -1;  // the pointer shows at 0
    int x = 320, y = 100;
    int pendingDx = 0, pendingDy = 0;
    int buttons = 0;
    bool answered = false;  // the last reset found the driver
    bool read = false;      // the program read the mouse since then
};
Driver d;

int MaxY() { return InGraphicsMode() ? 479 : 199; }

void Clamp() {
    d.x = std::clamp(d.x, 0, 639);
    d.y = std::clamp(d.y, 0, MaxY());
}

// Test hooks: TESSMAR_MOUSE=none: no driver answers; =once, =twice or a number N: only the
// first N resets answer (a driver that goes away: the programs stop with their message).
bool DriverAnswers() {
    const char* mode = std::getenv("TESSMAR_MOUSE");
    if (!mode || !*mode) return true;
    int answering = -1;
    if (std::strcmp(mode, "none") == 0) answering = 0;
    else if (std::strcmp(mode, "once") == 0) answering = 1;
    else if (std::strcmp(mode, "twice") == 0) answering = 2;
    else if (std::isdigit(static_cast<unsigned char>(mode[0]))) answering = std::atoi(mode);
    return answering < 0 || d.resets <= answering;
}

}  // namespace

void MouseAddMotion(int dx, int dy) {
    d.pendingDx += dx;
    d.pendingDy += dy;
}

void MouseSetButtons(int buttons) { d.buttons = buttons & 3; }
bool MousePointerVisible() { return d.resets > 0 && d.showCount >= 0; }
void MousePosition(int& x, int& y) {
    x = d.x;
    y = d.y;
}
void ResetMouseDriverState() { d = Driver(); }
bool MouseDriverInUse() { return d.answered && d.read; }

bool MouseDriverReset() {
    ++d.resets;
    d.answered = DriverAnswers();
    d.read = false;
    if (!d.answered) return false;
    d.showCount = -1;
    d.x = 320;
    d.y = (MaxY() + 1) / 2;
    d.pendingDx = d.pendingDy = 0;
    return true;
}

void MouseDriverShow() {
    if (d.showCount < 0) ++d.showCount;
}

void MouseDriverHide() { --d.showCount; }

void MouseDriverRead(int& buttons, int& x, int& y) {
    NoteMouseRead();
    d.read = true;
    PumpInput(0);
    d.x += d.pendingDx;
    d.y += d.pendingDy;
    d.pendingDx = d.pendingDy = 0;
    Clamp();
    buttons = d.buttons;
    x = d.x;
    y = d.y;
}

void MouseDriverSetPosition(int x, int y) {
    d.x = x;
    d.y = y;
    Clamp();
}
