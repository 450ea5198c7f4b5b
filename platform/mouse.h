// Mouse driver: reset, show, hide, buttons and position, set position, in PC driver coordinates
// (640 x 200 in text mode, 640 x 480 in graphics mode).
#pragma once

// Function 0: true when a driver answers. Hides the pointer and centres it.
bool MouseDriverReset();
void MouseDriverShow();  // function 1
void MouseDriverHide();  // function 2
// Function 3: button bits (1 left, 2 right) and the position in pixels.
void MouseDriverRead(int& buttons, int& x, int& y);
void MouseDriverSetPosition(int x, int y);  // function 4, clamped to the range
