// Internal to platform/: the graphics state that the front ends and the other units need.
#pragma once
#include <cstdint>

#include "platform/frontend.h"

// Fills the graphics part of a screen state: the mode flag, the frame buffer and the palette.
void FillScreenGraphics(ScreenState& screen);
// Grows by one on every change of the frame buffer, the palette or the mode, so that a front end
// redraws only when something changed.
uint64_t GraphicsGeneration();
