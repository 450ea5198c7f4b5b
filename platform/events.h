// Internal to platform/: the screen as the front end shows it, and the input pump that feeds the
// keyboard buffer and the mouse driver from the front end.
#pragma once
#include <cstdint>

#include "platform/frontend.h"

// The screen as it is now: video memory, cursor, graphics, mouse pointer.
ScreenState CurrentScreen();

// Asks the front end for input: timeout 0 only polls, a timeout above 0 means the program waits
// (the headless script then hands out its next event). Every event that arrives is dispatched,
// together with any that are queued behind it. True when at least one event came.
bool PumpInput(int timeoutHundredths);

// Lets the window show what was drawn during a long stretch without input calls (at most every
// few hundredths of real time; does nothing headless).
void RefreshScreenSoon();

// What the program does between two looks at the keyboard, from which the keyboard tells an idle
// loop (it reads the mouse or lets time pass in a delay after the last thing it showed) from a
// computation that looks for Esc now and then (nothing of that kind between its looks).
void NoteScreenOutput();  // a write to the text screen or a drawing on the graphics screen
void NoteMouseRead();     // mouse driver function 3
void NoteClockRead();     // a reading of the time of day

// Keyboard buffer: a plain key is its character, an extended key 0 followed by its scan code.
void PushKey(unsigned char ch, unsigned char scan);
void ClearKeyboard();

// Mouse driver input from the front end: motion is collected and added to the position at the
// next read of the position, so that a motion is reported even when the program moved the
// pointer meanwhile (the menus recentre it before each read).
void MouseAddMotion(int dx, int dy);
void MouseSetButtons(int buttons);
bool MousePointerVisible();
void MousePosition(int& x, int& y);
void ResetMouseDriverState();  // tests
// True when the program's last reset of the mouse driver found it and the program has read the
// mouse since: its idle loops read the mouse then. A program without a driver, or one that does
// not use it, can only look at the keyboard while it waits.
bool MouseDriverInUse();

// True when the front end runs on a virtual clock (headless, or a child of a headless run):
// then waiting is decided by the calls alone, never by real time.
bool FrontEndIsVirtual();
