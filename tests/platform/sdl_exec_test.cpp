// Exec under the SDL window: the started program (the probe) shows its screen in the parent's
// window and gets the keys typed there, through the parent's front end over the socket pair.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/console.h"
#include "platform/frontend.h"
#include "platform/process.h"
#include "platform/render.h"
#include "platform/sdl_frontend.h"

namespace {

std::string Row(const ScreenState& s, int y) {
    std::string row;
    for (int x = 0; x < 80; ++x) row.push_back(static_cast<char>(s.video[((y - 1) * 80 + x) * 2]));
    while (!row.empty() && row.back() == ' ') row.pop_back();
    return row;
}

uint32_t Pixel(const RgbImage& image, int x, int y) {
    const uint8_t* p = image.rgb.data() + (static_cast<size_t>(y) * image.width + x) * 3;
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

// True when the window shows the picture of the screen, scaled by a whole factor and centred on
// black, in one of the two blink phases.
bool WindowShows(const RgbImage& window, const ScreenState& screen) {
    for (bool blink : {true, false}) {
        RgbImage image;
        RenderScreen(screen, blink, image);
        int factor = std::max(1, std::min(window.width / image.width, window.height / image.height));
        int ox = (window.width - image.width * factor) / 2, oy = (window.height - image.height * factor) / 2;
        bool same = true;
        for (int y = 0; y < window.height && same; ++y)
            for (int x = 0; x < window.width && same; ++x) {
                int ix = (x - ox) / factor, iy = (y - oy) / factor;
                bool inside = x >= ox && y >= oy && ix < image.width && iy < image.height;
                same = Pixel(window, x, y) == (inside ? Pixel(image, ix, iy) : 0);
            }
        if (same) return true;
    }
    return false;
}

SDL_Event KeyDown(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}

TEST(SdlExec, TheChildUsesTheParentsWindowAndKeys) {
    // No display needed: SDL's offscreen driver (or the X server of xvfb-run when asked for).
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::unique_ptr<FrontEnd> window = MakeSdlFrontEnd();
    ASSERT_NE(window, nullptr) << "no SDL window";
    FrontEnd* sdl = window.get();
    SetFrontEnd(std::move(window));
    ResizeSdlWindow(*sdl, 1280, 960);
    ResetConsole();

    // A child that hangs would keep Exec from returning: the test ends itself then.
    std::atomic<bool> done{false};
    std::thread watchdog([&done] {
        for (int i = 0; i < 3000 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!done) {
            std::fprintf(stderr, "the child did not end within 30 s\n");
            std::_Exit(1);
        }
    });

    // The steps of the run: what the child shows, and the keys typed when it shows it.
    int stage = 0;
    bool windowRight[4] = {};
    SetSdlWaitHook(*sdl, [&](const ScreenState& s) {
        RgbImage shown;
        switch (stage) {
            case 0:
                if (s.graphics || Row(s, 1) != "child ready") return;
                EXPECT_EQ(s.video[1], 0x1E);  // yellow on blue: the child's colours
                windowRight[0] = CaptureSdlWindow(*sdl, shown) && WindowShows(shown, s);
                for (SDL_Event e : {Text("k"), KeyDown(SDLK_DOWN)}) SDL_PushEvent(&e);
                break;
            case 1:
                if (s.graphics || Row(s, 3) != "ext 80") return;
                EXPECT_EQ(Row(s, 2), "key 107");
                windowRight[1] = CaptureSdlWindow(*sdl, shown) && WindowShows(shown, s);
                {
                    SDL_Event e = Text("G");
                    SDL_PushEvent(&e);
                }
                break;
            case 2:
                if (!s.graphics) return;
                windowRight[2] = CaptureSdlWindow(*sdl, shown) && WindowShows(shown, s);
                EXPECT_EQ(s.pixels[240 * 640 + 320], 14);  // the child's yellow diagonal
                {
                    SDL_Event e = KeyDown(SDLK_RETURN);
                    SDL_PushEvent(&e);
                }
                break;
            case 3:
                if (s.graphics || Row(s, 1) != "text again") return;
                windowRight[3] = CaptureSdlWindow(*sdl, shown) && WindowShows(shown, s);
                {
                    SDL_Event e = KeyDown(SDLK_ESCAPE);
                    SDL_PushEvent(&e);
                }
                break;
            default: return;
        }
        ++stage;
    });

    int status = Exec("C:\\COMMAND.COM", "/C PLATFORM_PROBE.exe child");
    done = true;
    watchdog.join();
    SetSdlWaitHook(*sdl, {});

    EXPECT_EQ(status, 7);  // the child ended by Esc
    EXPECT_EQ(stage, 4);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(windowRight[i]) << "the window did not show the child's screen, step " << i;
    // The parent goes on over the screen the child left.
    std::string first(reinterpret_cast<const char*>(VideoMemory().data()), 20);
    EXPECT_EQ(first.substr(0, 20), std::string("t\x1e" "e\x1e" "x\x1e" "t\x1e" " \x1e" "a\x1e" "g\x1e" "a\x1e" "i\x1e" "n\x1e"));
    SetFrontEnd(nullptr);
    ResetConsole();
}

}  // namespace
