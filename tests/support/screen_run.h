// Screen tests: run a program headless with a key script in a fresh temporary folder, then read
// its snapshots (the 80 x 25 cells, rows as text, the PNG files).
//
//   ScreenRun run = RunHeadless(TESSMARS_BIN, "key Down\nsnap menu\n");
//   EXPECT_EQ(run.status, 3);                       // script used up while the program waited
//   Snapshot menu = run.Snap("menu");               // menu.cells / menu.txt / menu.info
//   EXPECT_EQ(menu.Row(3).substr(3, 14), "Linear algebra");
//   EXPECT_EQ(menu.Attr(4, 3), 0x60);               // column 4, row 3 (1-based, absolute)
//   EXPECT_EQ(menu.Char(1, 1), 201);                // code page 437 byte
//
// The script language is in docs/headless.md. Each run gets a fresh folder under the system's
// temporary folder, removed when the ScreenRun is destroyed:
//   <base>/work     the program's working folder and HOME (its data files go here)
//   <base>/out      TESSMAR_OUT, the snapshots
//   <base>/printer  TESSMAR_PRINTER when RunOptions::printer is set
// so that snapshots and printer output never show in the program's own file lists.
// With TESSMAR_KEEP_RUNS=1 in the environment the folders are kept (to look at a failing run).
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// One text-mode snapshot: NAME.cells (4000 bytes) and NAME.info of the snapshot folder.
struct Snapshot {
    bool valid = false;         // false when NAME.cells was not written (no such snap, graphics mode)
    std::vector<uint8_t> cells;  // 4000 bytes: character, attribute, row after row
    std::map<std::string, std::string> info;  // NAME.info: "mode", "cursor", "beeps", ...

    // Column x 1..80, row y 1..25 of the whole screen.
    unsigned char Char(int x, int y) const;
    uint8_t Attr(int x, int y) const;
    // Row y (1..25) as 80 code page 437 bytes, trailing blanks kept.
    std::string Row(int y) const;
    // Row y as UTF-8 with trailing blanks cut, as in NAME.txt.
    std::string RowUtf8(int y) const;
    // The whole screen as 25 lines of UTF-8 (NAME.txt).
    std::string Text() const;
    // Bytes from (x, y) to the right, len characters, as code page 437.
    std::string Chars(int x, int y, int len) const;
    // Where the text (code page 437) first stands on the screen, as (column, row); (0, 0) when
    // it does not.
    std::pair<int, int> Find(const std::string& text) const;
    bool Contains(const std::string& text) const { return Find(text).first != 0; }
    int Beeps() const;            // bells rung so far in the whole run (parent and child)
    bool Graphics() const;        // info "mode" is graphics
    std::pair<int, int> Cursor() const;  // absolute cursor cell
};

struct RunOptions {
    bool printer = false;  // set TESSMAR_PRINTER (the printer is ready); else the printer is not ready
    std::vector<std::pair<std::string, std::string>> environment;  // extra variables
    // Variables taken out of the environment, also the run's own (TESSMAR_SCRIPT: no headless run).
    std::vector<std::string> unset;
    std::vector<std::string> arguments;                             // command-line arguments
    // Files to create in the working folder before the start: (relative name, contents).
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> pipes;  // named pipes (FIFOs) to make in the working folder
    int timeoutSeconds = 60;  // the program is killed after this (status -1)
    // A limit in bytes on the files the program writes (0: none), with SIGXFSZ ignored: a write
    // beyond it fails as on a full disk. The snapshots are written without it.
    long fileSizeLimit = 0;
};

struct ScreenRun {
    int status = -1;      // exit status; 3 = script used up; -1 killed, crashed or not started
    std::string base;     // the run's own folder
    std::string folder;   // the working folder, <base>/work
    std::string outDir;   // the snapshot folder, <base>/out
    std::string output;   // what the program wrote to stdout and stderr
    ScreenRun() = default;
    ScreenRun(const ScreenRun&) = delete;
    ScreenRun& operator=(const ScreenRun&) = delete;
    ScreenRun(ScreenRun&& other) noexcept;
    ScreenRun& operator=(ScreenRun&& other) noexcept;
    ~ScreenRun();  // removes the folder

    Snapshot Snap(const std::string& name) const;  // "final" after status 3
    std::string PngPath(const std::string& name) const;  // outDir/NAME.png (may not exist)
    bool HasSnap(const std::string& name) const;   // NAME.info exists
    std::string ReadFile(const std::string& relativeName) const;  // from the working folder; "" when missing
    std::string Printer() const;  // what was printed, raw code page 437 with CR LF ("" when none)
};

// Runs program (a path) with the script text; waits for it to end. Without a program path
// (an empty string, e.g. a program not built yet) the status is -1.
ScreenRun RunHeadless(const std::string& program, const std::string& script, const RunOptions& options = {});

// Code page 437 bytes as UTF-8 and back (for readable expectations).
std::string Cp437ToUtf8Text(const std::string& cp437);
std::string Utf8ToCp437Text(const std::string& utf8);
