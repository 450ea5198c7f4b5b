// Programs and memory: start of a program on the same screen, the exit code, free memory.
#pragma once
#include <string>
#include <vector>

// Starts a program directly (no shell) on the parent's screen, keyboard and mouse and waits for it.
// "C:\COMMAND.COM" with "/C KAVRIN.exe" starts kavrin beside this executable; "contents.com" the viewer.
// Returns the exit code, or -1 when the program could not be started.
int Exec(const std::string& path, const std::string& commandLine);
[[noreturn]] void Halt(int code);
long MaxAvail();  // free heap in bytes: a fixed, generous figure

// The program that Exec(path, commandLine) starts, with its arguments; "" when there is none.
// Only plain program names are taken, looked up beside the running executable (or in the build
// tree's apps/<name>/ folder); nothing is handed to a shell.
std::string ResolveExecTarget(const std::string& path, const std::string& commandLine, std::vector<std::string>& args);
