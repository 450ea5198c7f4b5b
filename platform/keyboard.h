// Keyboard: PC characters and extended keys (0 followed by the scan code).
#pragma once

bool KeyPressed();        // non-blocking: a key is waiting
unsigned char ReadKey();  // waits for a key; an extended key gives 0, then its scan code
