// Start and end of a program on the platform: chooses the window, the headless script, or the
// parent's screen when started by Exec.
#pragma once

// Call first in main. Reads TESSMAR_SCRIPT (headless) or opens the window.
void InitPlatform(int argc, char** argv);
// Flushes output and ends the platform; called by Halt and at the end of main.
void ShutdownPlatform();
