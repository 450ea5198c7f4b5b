// A small program for the end-to-end tests of the headless driver and of Exec. It shows what it
// gets: "key N" for a plain key, "ext N" for an extended one. Commands: B beeps, M shows the
// mouse, P waits for a click and measures it, T the clock, G draws a graphics screen (any key back), A drains typed-ahead keys,
// R shows its screen again as a menu does after an ignored choice and drains typed-ahead keys,
// K computes 500 steps looking for Esc between them, O the same for 3000 steps showing each one,
// L 200000 steps that reseed the random generator twice each (a search) and look between them,
// X starts a child copy of itself by Exec, C starts "contents.com", Esc ends (status 0; a child
// ends with 7). "poll" as the first argument waits by KeyPressed loops instead of ReadKey.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/platform.h"
#include "platform/process.h"

namespace {

bool polling = false;

unsigned char NextKey() {
    if (polling)
        while (!KeyPressed()) {
            int b, x, y;
            MouseDriverRead(b, x, y);  // the menus read the mouse between polls
        }
    return ReadKey();
}

}  // namespace

int main(int argc, char** argv) {
    InitPlatform(argc, argv);
    bool child = argc > 1 && std::strcmp(argv[argc - 1], "child") == 0;
    polling = argc > 1 && std::strcmp(argv[1], "poll") == 0;
    MouseDriverReset();
    TextBackground(child ? 1 : 0);
    TextColor(child ? 14 : 7);
    ClrScr();
    WriteLine(child ? "child ready" : "probe ready");
    for (;;) {
        unsigned char ch = NextKey();
        if (ch == 0) {
            WriteLine("ext " + std::to_string(ReadKey()));
            continue;
        }
        if (ch == 27) break;
        switch (ch) {
            case 'B': WriteText("\a"); break;
            case 'M': {
                int b, x, y;
                MouseDriverRead(b, x, y);
                WriteLine("mouse " + std::to_string(b) + " " + std::to_string(x) + " " + std::to_string(y));
                break;
            }
            case 'P': {
                int b = 0, x, y;
                while (b == 0) {
                    KeyPressed();
                    MouseDriverRead(b, x, y);
                }
                uint16_t h, m, s, cs0, cs1;
                GetTime(h, m, s, cs0);
                int pressed = b;
                while (b != 0) MouseDriverRead(b, x, y);
                GetTime(h, m, s, cs1);
                WriteLine("pressed " + std::to_string(pressed) + " held " + std::to_string((cs1 + 100 - cs0) % 100));
                break;
            }
            case 'T': {
                uint16_t h, m, s, cs;
                GetTime(h, m, s, cs);
                WriteLine("time " + std::to_string(h) + ":" + std::to_string(m) + ":" + std::to_string(s) + "." +
                          std::to_string(cs));
                break;
            }
            case 'A': {
                int n = 0;
                while (KeyPressed()) ReadKey(), ++n;
                WriteLine("drained " + std::to_string(n));
                break;
            }
            case 'R': {
                KeyPressed();  // a menu's look for more keys after the one it took
                VideoBuffer same;
                SaveTextScreen(same);
                RestoreTextScreen(same);  // the same menu drawn again
                int n = 0;
                while (KeyPressed()) ReadKey(), ++n;
                WriteLine("discarded " + std::to_string(n));
                break;
            }
            case 'K':
            case 'O':
            case 'L': {
                const int steps = ch == 'K' ? 500 : ch == 'O' ? 3000 : 200000;
                int step = 0, eaten = 0;
                bool broken = false;
                volatile double sum = 0;
                const int row = WhereY();
                for (; step < steps && !broken; ++step) {
                    if (ch == 'L') {
                        Randomize();
                        Randomize();
                    } else {
                        for (int i = 1; i < 100; ++i) sum = sum + 1.0 / i;
                    }
                    if (ch == 'O') {
                        GotoXY(70, 1);
                        WriteText(std::to_string(step));
                    }
                    if (KeyPressed()) {
                        if (ReadKey() == 27) broken = true;
                        else ++eaten;
                    }
                }
                if (ch == 'O') {
                    GotoXY(70, 1);
                    ClrEol();
                    GotoXY(1, row);
                }
                WriteLine((broken ? "broken off at " : "computed ") + std::to_string(step) + " eaten " +
                          std::to_string(eaten));
                break;
            }
            case 'G': {
                int driver = 9, mode = 2;
                InitGraph(driver, mode, "");
                SetColor(14);
                Line(0, 0, 639, 479);
                NextKey();
                RestoreCrtMode();
                WriteLine("text again");
                break;
            }
            case 'X': {
                int status = Exec("C:\\COMMAND.COM", "/C PLATFORM_PROBE.exe child");
                WriteLine("child status " + std::to_string(status));
                break;
            }
            case 'C': WriteLine("contents " + std::to_string(Exec("contents.com", ""))); break;
            default: WriteLine("key " + std::to_string(ch)); break;
        }
    }
    Halt(child ? 7 : 0);
}
