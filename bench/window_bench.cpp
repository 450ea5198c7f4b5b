// Wall and processor time of three computations of "Many variables" in the SDL window and headless:
// the minimiser (5-variable Rosenbrock from its automatic start values), a regression with 150
// points, and the 3D surface drawn and turned four times. The window must cost no sleeps while the
// program computes (wall at most 1.3 x processor time) and no composition per keyboard look (the
// surface within 1.5 x its headless time).
//
// Run by hand, not in CI (it needs a display; under Xvfb):
//   cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSMAR_BENCH=ON
//   cmake --build build -j4 --target window_bench
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/window_bench [repeats [name part]]
// It prints the fastest of the repeats (default 1) of each computation and front end, with the
// window's compositions ("frames") while it ran.
//
// Each run is a child process that plays a key script on tessmars's main program: the keys go to
// the program where it waits for input, through the window's own event queue (or the headless
// front end), and the times are taken between the script's marks `snap start` and `snap end`.
#include <sys/wait.h>
#include <unistd.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "chapters/manyvars/manyvars_chapter.h"
#include "platform/cp437.h"
#include "platform/frontend.h"
#include "platform/headless.h"
#include "platform/numbers.h"
#include "platform/sdl_frontend.h"
#include "shell/main_program.h"

namespace {

namespace fs = std::filesystem;

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

// A script key as the window's events: named keys as key presses, characters as text input.
std::vector<SDL_Event> AsSdlEvents(unsigned char ch, unsigned char scan) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    SDL_Keycode key = 0;
    if (ch == 0) {
        switch (scan) {
            case 71: key = SDLK_HOME; break;
            case 72: key = SDLK_UP; break;
            case 73: key = SDLK_PAGEUP; break;
            case 75: key = SDLK_LEFT; break;
            case 77: key = SDLK_RIGHT; break;
            case 79: key = SDLK_END; break;
            case 80: key = SDLK_DOWN; break;
            case 81: key = SDLK_PAGEDOWN; break;
            case 82: key = SDLK_INSERT; break;
            case 83: key = SDLK_DELETE; break;
            default:
                if (scan >= 59 && scan <= 68) key = SDLK_F1 + (scan - 59);
        }
    } else if (ch == 13) {
        key = SDLK_RETURN;
    } else if (ch == 27) {
        key = SDLK_ESCAPE;
    } else if (ch == 8) {
        key = SDLK_BACKSPACE;
    } else if (ch == 9) {
        key = SDLK_TAB;
    }
    if (key != 0) {
        e.key.keysym.sym = key;
        return {e};
    }
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    std::strncpy(t.text.text, Cp437ToUtf8(std::string(1, static_cast<char>(ch))).c_str(), sizeof t.text.text - 1);
    return {t};
}

// Plays the script where the program waits; the rest goes to the real front end underneath.
struct ScriptedFrontEnd : FrontEnd {
    std::unique_ptr<FrontEnd> inner;
    bool window = false;
    std::deque<ScriptStep> steps;
    std::deque<InputEvent> queued;  // headless: the keys of the step taken
    double startWall = 0, startCpu = 0;
    long startFrames = 0;
    int resultFd = -1;

    bool WaitEvent(const ScreenState& screen, InputEvent& e, int timeout) override {
        if (timeout > 0 && queued.empty()) TakeSteps();
        if (!queued.empty()) {
            e = queued.front();
            queued.pop_front();
            return true;
        }
        return inner->WaitEvent(screen, e, timeout);
    }

    // The program waits: marks, then the next key (waits and idles mean nothing here: every key
    // goes to a wait anyway).
    void TakeSteps() {
        while (!steps.empty()) {
            ScriptStep s = steps.front();
            steps.pop_front();
            if (s.kind == ScriptStep::Kind::Snap) {
                if (s.name == "start") {
                    startFrames = window ? SdlFramesDrawn(*inner) : 0;
                    startWall = WallSeconds();
                    startCpu = CpuSeconds();
                } else if (s.name == "end") {
                    char line[128];
                    int n = std::snprintf(line, sizeof line, "%.4f %.4f %ld\n", WallSeconds() - startWall,
                                          CpuSeconds() - startCpu, window ? SdlFramesDrawn(*inner) - startFrames : 0L);
                    if (write(resultFd, line, static_cast<size_t>(n)) != n) std::_Exit(5);
                    std::_Exit(0);
                }
                continue;
            }
            if (s.kind != ScriptStep::Kind::Key) continue;
            if (window) {
                for (SDL_Event ev : AsSdlEvents(s.ch, s.scan)) SDL_PushEvent(&ev);
            } else {
                InputEvent key;
                key.kind = InputKind::Key;
                key.ch = s.ch;
                key.scan = s.scan;
                queued.push_back(key);
            }
            return;
        }
        std::fprintf(stderr, "the script ended before its mark \"end\"\n");
        std::_Exit(4);
    }

    void Beep() override { inner->Beep(); }
    int64_t Now() override { return inner->Now(); }
    void Show(const ScreenState& screen) override { inner->Show(screen); }
    bool VirtualClock() const override { return inner->VirtualClock(); }
};

struct Scenario {
    const char* name;
    std::string script;
    bool withPoints = false;
};

std::string Lines(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

// Title screen, main menu item 8, then the chapter's item (the chapter menu opens on item 3).
std::string ChapterItem(int item) {
    std::string s = "key Enter\nkey Home\nkey Down 7\nkey Enter\nkey Home\n";
    if (item > 1) s += "key Down " + std::to_string(item - 1) + "\n";
    return s + "key Enter\n";
}

std::vector<Scenario> Scenarios() {
    // 100*(y-x^2)^2+(1-x)^2+... over x, y, u, v, w; the editor closes each bracket itself, Right
    // steps over it.
    std::string rosenbrock;
    const char vars[] = "xyuvw";
    for (int i = 0; i < 4; ++i) {
        rosenbrock += std::string("type ") + (i ? "+" : "") + "100*(" + vars[i + 1] + "-" + vars[i] + "^2\n";
        rosenbrock += std::string("key Right\ntype ^2+(1-") + vars[i] + "\nkey Right\ntype ^2\n";
    }
    return {
        {"minimiser, 5-variable Rosenbrock",
         ChapterItem(3) + Lines({"key Enter", "type 5", "key Enter"}) + rosenbrock +
             Lines({"key Enter", "key Up", "key Enter", "snap start", "type 0", "snap end"})},
        {"regression, 150 points",
         ChapterItem(1) + Lines({"key Up", "key Enter", "type pts.dat", "key Enter", "key Enter", "key End",
                                 "key Enter", "key End", "key Up 3", "key Enter", "key Enter", "type 3",
                                 "key Enter", "type u+v*x+w*x^2", "key Enter", "snap start", "type 0",
                                 "snap end"}),
         true},
        {"3D surface, drawn and turned 4 times",
         ChapterItem(3) + Lines({"key Enter", "type 2", "key Enter", "type x^2+y^2", "key Enter", "key Up 4",
                                 "snap start", "key Enter", "type 1", "type 2", "type 3", "type 4", "snap end"})},
    };
}

// 150 points of y = 3 + 2x + x^2/2 with a little noise, as 12-byte records of two 6-byte reals.
std::string PointsFile() {
    std::string bytes;
    for (int i = 1; i <= 150; ++i) {
        const long double x = i / 10.0L;
        const long double y = 3 + 2 * x + 0.5L * x * x + 0.2L * std::sin(7.0L * i);
        for (long double v : {x, y}) {
            const Real48 r(v);
            bytes.append(reinterpret_cast<const char*>(r.bytes.data()), 6);
        }
    }
    return bytes;
}

// Runs one scenario in a child process; false when it failed.
bool RunOnce(const Scenario& sc, bool window, double& wall, double& cpu, long& frames) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    const fs::path dir = fs::temp_directory_path() / ("tessmar-window-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    if (sc.withPoints) std::ofstream(dir / "pts.dat", std::ios::binary) << PointsFile();
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        if (chdir(dir.c_str()) != 0) std::_Exit(3);
        setenv("HOME", dir.c_str(), 1);
        std::vector<ScriptStep> steps;
        std::string error;
        if (!ParseScript(sc.script, steps, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::_Exit(2);
        }
        auto fe = std::make_unique<ScriptedFrontEnd>();
        fe->window = window;
        fe->resultFd = pipeFds[1];
        fe->steps.assign(steps.begin(), steps.end());
        if (window) {
            fe->inner = MakeSdlFrontEnd();
            if (!fe->inner) {
                std::fprintf(stderr, "no window (run it under xvfb-run)\n");
                std::_Exit(2);
            }
        } else {
            // A `wait` that never ends: the headless front end then never hands out a step of its
            // own, and its looks and clock behave as in a scripted run.
            ScriptStep forever;
            forever.kind = ScriptStep::Kind::Wait;
            forever.hundredths = 1000000000;
            fe->inner = MakeHeadlessFrontEnd({forever}, dir.string());
        }
        SetFrontEnd(std::move(fe));
        ChapterEntries chapters;
        chapters.manyVariables = RunManyVariablesChapter;
        RunTessmars(chapters);
        std::_Exit(4);
    }
    close(pipeFds[1]);
    char buf[128] = {};
    ssize_t n = read(pipeFds[0], buf, sizeof buf - 1);
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    fs::remove_all(dir);
    return n > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::sscanf(buf, "%lf %lf %ld", &wall, &cpu, &frames) == 3;
}

}  // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    const std::string only = argc > 2 ? argv[2] : "";  // runs only the computations whose name has it
    std::printf("%-38s %-8s %9s %9s %9s %7s\n", "computation", "front", "wall s", "cpu s", "wall/cpu", "frames");
    bool ok = true;
    for (const Scenario& sc : Scenarios()) {
        if (std::string(sc.name).find(only) == std::string::npos) continue;
        double best[2][2] = {{1e30, 1e30}, {1e30, 1e30}};  // [window][wall, cpu]: the fastest run
        long frames[2] = {0, 0};
        for (int window = 0; window <= 1; ++window) {
            for (int r = 0; r < repeats; ++r) {
                double wall = 0, cpu = 0;
                long drawn = 0;
                if (!RunOnce(sc, window == 1, wall, cpu, drawn)) {
                    std::printf("%-38s %-8s failed\n", sc.name, window ? "window" : "headless");
                    ok = false;
                    break;
                }
                if (wall < best[window][0]) {
                    best[window][0] = wall;
                    best[window][1] = cpu;
                    frames[window] = drawn;
                }
            }
            std::printf("%-38s %-8s %9.3f %9.3f %9.2f %7ld\n", sc.name, window ? "window" : "headless",
                        best[window][0], best[window][1], best[window][0] / best[window][1], frames[window]);
        }
        std::printf("%-38s window wall / headless wall: %.2f\n", "", best[1][0] / best[0][0]);
    }
    return ok ? 0 : 1;
}
