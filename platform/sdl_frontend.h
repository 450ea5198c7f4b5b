// The window front end: the screen drawn with SDL2, keys and mouse from the window, the bell as a tone.
#pragma once
#include <functional>
#include <memory>

#include "platform/frontend.h"
#include "platform/render.h"

// Opens the window (and the audio device for the bell when there is one). Returns nullptr when
// no window can be opened.
std::unique_ptr<FrontEnd> MakeSdlFrontEnd();

// Tests: draws the screen into the window now and reads the window's pixels back.
bool ReadSdlWindow(FrontEnd& frontEnd, const ScreenState& screen, bool blinkVisible, RgbImage& image);

// Tests: resizes the window's drawing area.
void ResizeSdlWindow(FrontEnd& frontEnd, int width, int height);
// Tests: how many times the window was drawn (a draw happens only when the picture changed).
long SdlFramesDrawn(FrontEnd& frontEnd);

// Tests: called on every wait for input, after the screen was drawn, with the screen as shown
// (also the screen of a program started by Exec); an empty function removes it.
void SetSdlWaitHook(FrontEnd& frontEnd, std::function<void(const ScreenState&)> hook);
// Tests: the window's pixels as they are shown now.
bool CaptureSdlWindow(FrontEnd& frontEnd, RgbImage& image);
