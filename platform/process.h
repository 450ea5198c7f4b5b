// Programs and memory: start of a program on the same screen, the exit code, free memory.
#pragma once
#include <string>

// Starts a program directly (no shell) on the parent's screen, keyboard and mouse and waits for it.
// "C:\COMMAND.COM" with "/C KAVRIN.exe" starts kavrin beside this executable; "contents.com" the viewer.
// Returns the exit code, or -1 when the program could not be started.
int Exec(const std::string& path, const std::string& commandLine);
[[noreturn]] void Halt(int code);
long MaxAvail();  // free heap in bytes: a fixed, generous figure
