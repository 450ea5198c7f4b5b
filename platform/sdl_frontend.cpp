// The window front end: the screen drawn with SDL2, keys and mouse from the window, the bell as a tone.
#include "platform/sdl_frontend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/cp437.h"
#include "platform/graph.h"
#include "platform/graph_state.h"

namespace {

constexpr Uint64 kBlinkHalfPeriodMs = 267;  // the VGA blink: about 1.9 flips a second each way
constexpr int kAudioRate = 22050;
// While the program computes, the window is composed at most once a frame of a 60 Hz display:
// a picture drawn between looks at the keyboard would otherwise cost a whole composition per look.
constexpr Uint64 kFrameMs = 16;

// Scan codes of a PC keyboard for the letters, used for Alt+letter.
constexpr unsigned char kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                           49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

struct SdlFrontEnd : FrontEnd {
    SDL_Window* window = nullptr;
    bool fullRedraw = true;  // the window surface is new or was damaged
    RgbImage shown;          // the image on the window now
    bool audioTried = false;
    SDL_AudioDeviceID audio = 0;
    Uint64 start = 0;
    std::deque<InputEvent> pending;

    // What the window shows now, to redraw only on a change.
    bool drawn = false;
    ScreenState last;
    std::array<uint8_t, 4000> lastVideo{};
    std::vector<uint8_t> lastPixels = std::vector<uint8_t>(640 * 480);
    bool lastBlink = true;
    uint64_t lastGeneration = 0;
    bool graphicsMode = false;  // for the mouse scale
    double motionX = 0, motionY = 0;  // motion not yet reported, in driver units
    int buttons = 0;                  // 1 left, 2 right
    bool dropText = false;            // the last key down was a Ctrl or Alt code
    long framesDrawn = 0;
    Uint64 lastCompose = 0;           // ticks of the last composition (0: none yet)
    std::function<void(const ScreenState&)> waitHook;  // tests

    ~SdlFrontEnd() override {
        if (audio) SDL_CloseAudioDevice(audio);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    // Where there is no display SDL falls back to a driver that shows nothing, and the program
    // would run on unseen. Such a driver is taken only when the user asked for it by name
    // (SDL_VIDEODRIVER=offscreen for tests, say).
    static bool RealDisplay() {
        const char* chosen = std::getenv("SDL_VIDEODRIVER");
        if (chosen && *chosen) return true;
        const char* driver = SDL_GetCurrentVideoDriver();
        return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0 &&
               std::strcmp(driver, "evdev") != 0;  // evdev: the dummy driver with Linux input
    }

    bool Open() {
        // The window surface in plain memory (shared with the X server where it can be): only the
        // changed rectangles travel, so a blinking cursor costs next to nothing, with or without a GPU.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
        if (!RealDisplay()) return false;
        int factor = 2;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
            factor = std::max(1, std::min((usable.w - 40) / 640, (usable.h - 80) / 480));
            factor = std::min(factor, 2);
        }
        window = SDL_CreateWindow("Tessmar", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640 * factor, 480 * factor,
                                  SDL_WINDOW_RESIZABLE);
        if (!window || !SDL_GetWindowSurface(window)) return false;
        SDL_ShowCursor(SDL_DISABLE);  // the mouse driver draws its own pointer
        SDL_StartTextInput();
        start = SDL_GetTicks64();
        return true;
    }

    // Opened at the first bell only, so that a machine without sound hears of it only then.
    void OpenAudio() {
        audioTried = true;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;  // no audio: the bell stays silent
        SDL_AudioSpec want{}, have{};
        want.freq = kAudioRate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 512;
        audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (audio) SDL_PauseAudioDevice(audio, 0);
    }

    bool BlinkVisible() const { return ((SDL_GetTicks64() - start) / kBlinkHalfPeriodMs) % 2 == 0; }

    // Text with the blink attribute or a visible cursor changes with the blink phase.
    static bool UsesBlink(const ScreenState& s) {
        if (s.graphics || !s.video) return false;
        if (!(s.cursorStart & 0x20)) return true;
        for (int i = 1; i < 4000; i += 2)
            if (s.video[i] & 0x80) return true;
        return false;
    }

    bool Changed(const ScreenState& s, bool blink) const {
        if (!drawn || s.graphics != last.graphics || s.mouseVisible != last.mouseVisible) return true;
        if (s.mouseVisible && (s.mouseX != last.mouseX || s.mouseY != last.mouseY)) return true;
        if (s.graphics) {
            if (!s.pixels || std::memcmp(s.palette, last.palette, sizeof s.palette) != 0) return true;
            // This program's own frame buffer counts its changes; a screen from a program started
            // by Exec is compared pixel by pixel.
            if (s.pixels == GraphicsPixels().data()) return GraphicsGeneration() != lastGeneration;
            return std::memcmp(s.pixels, lastPixels.data(), lastPixels.size()) != 0;
        }
        if (blink != lastBlink && UsesBlink(s)) return true;
        return !s.video || s.cursorX != last.cursorX || s.cursorY != last.cursorY || s.cursorStart != last.cursorStart ||
               s.cursorEnd != last.cursorEnd || std::memcmp(s.video, lastVideo.data(), lastVideo.size()) != 0;
    }

    void Remember(const ScreenState& s, bool blink) {
        drawn = true;
        last = s;
        lastBlink = blink;
        if (s.video) std::memcpy(lastVideo.data(), s.video, lastVideo.size());
        if (s.pixels && s.graphics) std::memcpy(lastPixels.data(), s.pixels, lastPixels.size());
        lastGeneration = GraphicsGeneration();
        last.video = nullptr;
        last.pixels = nullptr;
    }

    // The largest whole factor that fits the image into the window, and the centred rectangle.
    static SDL_Rect Placement(int outW, int outH, int imageW, int imageH) {
        int factor = std::max(1, std::min(outW / imageW, outH / imageH));
        return SDL_Rect{(outW - imageW * factor) / 2, (outH - imageH * factor) / 2, imageW * factor, imageH * factor};
    }

    // Copies the image rectangle [x1, x2) x [y1, y2) scaled into the window surface.
    static void Blit(SDL_Surface* surface, const RgbImage& image, const SDL_Rect& place, int x1, int y1, int x2, int y2) {
        int factor = place.w / image.width;
        if (surface->format->BytesPerPixel != 4) {  // an unusual pixel format: one rectangle per image pixel
            for (int y = y1; y < y2; ++y)
                for (int x = x1; x < x2; ++x) {
                    const uint8_t* p = image.rgb.data() + (static_cast<size_t>(y) * image.width + x) * 3;
                    SDL_Rect r{place.x + x * factor, place.y + y * factor, factor, factor};
                    SDL_FillRect(surface, &r, SDL_MapRGB(surface->format, p[0], p[1], p[2]));
                }
            return;
        }
        SDL_LockSurface(surface);
        for (int y = y1; y < y2; ++y) {
            int sy = place.y + y * factor;
            if (sy < 0 || sy + factor > surface->h) continue;  // a window smaller than the picture
            for (int x = x1; x < x2; ++x) {
                int sx = place.x + x * factor;
                if (sx < 0 || sx + factor > surface->w) continue;
                const uint8_t* p = image.rgb.data() + (static_cast<size_t>(y) * image.width + x) * 3;
                Uint32 color = SDL_MapRGB(surface->format, p[0], p[1], p[2]);
                for (int dy = 0; dy < factor; ++dy) {
                    auto* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(surface->pixels) +
                                                          static_cast<size_t>(sy + dy) * surface->pitch) + sx;
                    std::fill(row, row + factor, color);
                }
            }
        }
        SDL_UnlockSurface(surface);
    }

    // Puts the screen on the window surface, copying only the part that differs from what it shows,
    // and tells the window system about that part alone (a blinking cursor is one cell).
    void Compose(const ScreenState& s, bool blink) {
        RgbImage image;
        RenderScreen(s, blink, image);
        Remember(s, blink);
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (!surface) return;
        SDL_Rect place = Placement(surface->w, surface->h, image.width, image.height);
        int x1 = 0, y1 = 0, x2 = image.width, y2 = image.height;
        if (fullRedraw || shown.width != image.width || shown.height != image.height) {
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
            fullRedraw = false;
        } else {  // the bounding box of the changed pixels
            x1 = image.width;
            y1 = image.height;
            x2 = y2 = 0;
            size_t rowBytes = static_cast<size_t>(image.width) * 3;
            for (int y = 0; y < image.height; ++y) {
                const uint8_t* a = image.rgb.data() + y * rowBytes;
                const uint8_t* b = shown.rgb.data() + y * rowBytes;
                if (std::memcmp(a, b, rowBytes) == 0) continue;
                y1 = std::min(y1, y);
                y2 = y + 1;
                int first = 0, last = image.width - 1;
                while (std::memcmp(a + first * 3, b + first * 3, 3) == 0) ++first;
                while (std::memcmp(a + last * 3, b + last * 3, 3) == 0) --last;
                x1 = std::min(x1, first);
                x2 = std::max(x2, last + 1);
            }
            if (x2 <= x1) {
                shown = std::move(image);
                return;  // nothing to show
            }
        }
        Blit(surface, image, place, x1, y1, x2, y2);
        shown = std::move(image);
        ++framesDrawn;
        int factor = place.w / shown.width;
        SDL_Rect dirty{place.x + x1 * factor, place.y + y1 * factor, (x2 - x1) * factor, (y2 - y1) * factor};
        SDL_Rect whole{0, 0, surface->w, surface->h}, part;
        if (x1 == 0 && y1 == 0 && x2 == shown.width && y2 == shown.height) SDL_UpdateWindowSurface(window);
        else if (SDL_IntersectRect(&dirty, &whole, &part)) SDL_UpdateWindowSurfaceRects(window, &part, 1);
    }

    void Draw(const ScreenState& s, bool force) {
        graphicsMode = s.graphics;
        bool blink = BlinkVisible();
        if (!force && !Changed(s, blink)) return;
        lastCompose = std::max<Uint64>(SDL_GetTicks64(), 1);
        Compose(s, blink);
    }

    // Draws what changed, but no sooner than a frame after the last composition: for the looks
    // and the output of a running program. A wait for input draws at once.
    void DrawSoon(const ScreenState& s) {
        graphicsMode = s.graphics;
        if (lastCompose != 0 && SDL_GetTicks64() - lastCompose < kFrameMs) return;
        Draw(s, false);
    }

    void Show(const ScreenState& screen) override {
        SDL_PumpEvents();  // keeps the window responsive; the events wait in SDL's queue
        DrawSoon(screen);
    }

    void PushKey(unsigned char ch, unsigned char scan = 0) {
        InputEvent e;
        e.kind = InputKind::Key;
        e.ch = ch;
        e.scan = scan;
        pending.push_back(e);
    }

    static int ExtendedScan(SDL_Keycode key, bool numLock) {
        switch (key) {
            case SDLK_HOME: return 71;
            case SDLK_UP: return 72;
            case SDLK_PAGEUP: return 73;
            case SDLK_LEFT: return 75;
            case SDLK_RIGHT: return 77;
            case SDLK_END: return 79;
            case SDLK_DOWN: return 80;
            case SDLK_PAGEDOWN: return 81;
            case SDLK_INSERT: return 82;
            case SDLK_DELETE: return 83;
            default: break;
        }
        if (!numLock) {  // the keypad as cursor keys
            switch (key) {
                case SDLK_KP_7: return 71;
                case SDLK_KP_8: return 72;
                case SDLK_KP_9: return 73;
                case SDLK_KP_4: return 75;
                case SDLK_KP_6: return 77;
                case SDLK_KP_1: return 79;
                case SDLK_KP_2: return 80;
                case SDLK_KP_3: return 81;
                case SDLK_KP_0: return 82;
                case SDLK_KP_PERIOD: return 83;
                default: break;
            }
        }
        return 0;
    }

    void KeyDown(const SDL_KeyboardEvent& k) {
        dropText = false;
        SDL_Keycode key = k.keysym.sym;
        Uint16 mod = k.keysym.mod;
        bool shift = mod & KMOD_SHIFT, ctrl = mod & KMOD_CTRL, alt = mod & KMOD_LALT;
        if (key >= SDLK_F1 && key <= SDLK_F10) {
            int n = static_cast<int>(key - SDLK_F1);
            int base = alt ? 104 : ctrl ? 94 : shift ? 84 : 59;
            PushKey(0, static_cast<unsigned char>(base + n));
            return;
        }
        if (key == SDLK_F11 || key == SDLK_F12) {
            PushKey(0, key == SDLK_F11 ? 133 : 134);
            return;
        }
        if (int scan = ExtendedScan(key, mod & KMOD_NUM)) {
            if (ctrl) {  // Ctrl with the cursor keys has scan codes of its own
                switch (scan) {
                    case 75: scan = 115; break;
                    case 77: scan = 116; break;
                    case 79: scan = 117; break;
                    case 81: scan = 118; break;
                    case 71: scan = 119; break;
                    case 73: scan = 132; break;
                    default: break;
                }
            }
            PushKey(0, static_cast<unsigned char>(scan));
            return;
        }
        switch (key) {
            case SDLK_ESCAPE: PushKey(27); return;
            case SDLK_RETURN:
            case SDLK_KP_ENTER: PushKey(13); return;
            case SDLK_BACKSPACE: PushKey(8); return;
            case SDLK_TAB:
                if (shift) PushKey(0, 15);
                else PushKey(9);
                return;
            default: break;
        }
        if (key >= SDLK_a && key <= SDLK_z && !(mod & (KMOD_RALT | KMOD_MODE))) {
            int letter = static_cast<int>(key - SDLK_a);
            if (alt) PushKey(0, kLetterScan[letter]);
            else if (ctrl) PushKey(static_cast<unsigned char>(letter + 1));
            dropText = alt || ctrl;  // the letter's text input, if any, is not typed as well
            return;
        }
        if (alt && key >= SDLK_0 && key <= SDLK_9) {  // Alt+1..Alt+9, Alt+0
            int digit = static_cast<int>(key - SDLK_0);
            PushKey(0, static_cast<unsigned char>(digit == 0 ? 129 : 119 + digit));
            dropText = true;
        }
        // Every other key comes as text input.
    }

    void TextInput(const char* utf8) {
        if (dropText) {  // the text of a key that came as a Ctrl or Alt code
            dropText = false;
            return;
        }
        for (unsigned char ch : Utf8ToCp437(utf8))
            if (ch >= 32) PushKey(ch);
    }

    // Relative motion in window pixels becomes motion in the driver's units of the mode shown.
    void Motion(int xrel, int yrel) {
        int w = 640, h = 480;
        SDL_GetWindowSize(window, &w, &h);
        SDL_Rect place = Placement(w, h, 640, graphicsMode ? 480 : 400);
        double factor = place.w / 640.0;
        motionX += xrel / factor;
        motionY += yrel / factor * (graphicsMode ? 1.0 : 0.5);
        int dx = static_cast<int>(std::trunc(motionX)), dy = static_cast<int>(std::trunc(motionY));
        if (dx == 0 && dy == 0) return;
        motionX -= dx;
        motionY -= dy;
        InputEvent e;
        e.kind = InputKind::MouseMotion;
        e.dx = dx;
        e.dy = dy;
        pending.push_back(e);
    }

    void Button(const SDL_MouseButtonEvent& b) {
        int bit = b.button == SDL_BUTTON_LEFT ? 1 : b.button == SDL_BUTTON_RIGHT ? 2 : 0;
        if (!bit) return;
        if (b.type == SDL_MOUSEBUTTONDOWN) buttons |= bit;
        else buttons &= ~bit;
        InputEvent e;
        e.kind = InputKind::MouseButtons;
        e.buttons = buttons;
        pending.push_back(e);
    }

    // Turns one SDL event into input events; true when the window must be redrawn.
    bool Translate(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT: {
                InputEvent q;
                q.kind = InputKind::Quit;
                pending.push_back(q);
                return false;
            }
            case SDL_KEYDOWN: KeyDown(e.key); return false;
            case SDL_TEXTINPUT: TextInput(e.text.text); return false;
            case SDL_MOUSEMOTION: Motion(e.motion.xrel, e.motion.yrel); return false;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: Button(e.button); return false;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    fullRedraw = true;
                    return true;
                }
                return false;
            default: return false;
        }
    }

    bool WaitEvent(const ScreenState& screen, InputEvent& event, int timeoutHundredths) override {
        if (timeoutHundredths <= 0) return Poll(screen, event);
        Draw(screen, false);
        if (waitHook) waitHook(screen);
        Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(std::max(timeoutHundredths, 0)) * 10;
        for (;;) {
            if (!pending.empty()) {
                event = pending.front();
                pending.pop_front();
                return true;
            }
            Uint64 now = SDL_GetTicks64();
            SDL_Event e;
            bool got;
            if (now >= deadline) {
                got = SDL_PollEvent(&e) != 0;
            } else {
                Uint64 wait = deadline - now;
                if (UsesBlink(screen)) {  // wake for the next blink flip
                    Uint64 phase = (now - start) % kBlinkHalfPeriodMs;
                    wait = std::min(wait, kBlinkHalfPeriodMs - phase);
                }
                got = SDL_WaitEventTimeout(&e, static_cast<int>(std::max<Uint64>(wait, 1))) != 0;
            }
            if (got) {
                if (Translate(e)) Draw(screen, true);
                continue;
            }
            Draw(screen, false);  // a blink flip
            if (SDL_GetTicks64() >= deadline) {
                if (pending.empty()) return false;
            }
        }
    }

    // A look by a program that is not waiting: the events typed so far, never a sleep; the window
    // follows at most once a frame.
    bool Poll(const ScreenState& screen, InputEvent& event) {
        DrawSoon(screen);
        SDL_Event e;
        while (pending.empty() && SDL_PollEvent(&e))
            if (Translate(e)) Draw(screen, true);
        if (pending.empty()) return false;
        event = pending.front();
        pending.pop_front();
        return true;
    }

    void Beep() override {
        if (!audioTried) OpenAudio();
        if (!audio || SDL_GetQueuedAudioSize(audio) > kAudioRate) return;  // no device, or beeps piling up
        // A short tone of 800 Hz, as the PC speaker gives for the bell character.
        std::vector<int16_t> samples(kAudioRate / 8);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<int16_t>(((i * 800 * 2 / kAudioRate) % 2) ? 3000 : -3000);
        SDL_QueueAudio(audio, samples.data(), static_cast<Uint32>(samples.size() * sizeof(int16_t)));
    }

    int64_t Now() override { return static_cast<int64_t>((SDL_GetTicks64() - start) / 10); }
};

}  // namespace

std::unique_ptr<FrontEnd> MakeSdlFrontEnd() {
    auto frontEnd = std::make_unique<SdlFrontEnd>();
    if (!frontEnd->Open()) return nullptr;
    return frontEnd;
}

bool CaptureSdlWindow(FrontEnd& frontEnd, RgbImage& image) {
    auto* sdl = dynamic_cast<SdlFrontEnd*>(&frontEnd);
    if (!sdl) return false;
    SDL_Surface* surface = SDL_GetWindowSurface(sdl->window);
    if (!surface) return false;
    image.width = surface->w;
    image.height = surface->h;
    image.rgb.assign(static_cast<size_t>(surface->w) * surface->h * 3, 0);
    SDL_LockSurface(surface);
    int bpp = surface->format->BytesPerPixel;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x) {
            const uint8_t* p = static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch + x * bpp;
            Uint32 pixel = 0;
            std::memcpy(&pixel, p, std::min(bpp, 4));  // little-endian hosts
            uint8_t* out = image.rgb.data() + (static_cast<size_t>(y) * surface->w + x) * 3;
            SDL_GetRGB(pixel, surface->format, &out[0], &out[1], &out[2]);
        }
    SDL_UnlockSurface(surface);
    return true;
}

bool ReadSdlWindow(FrontEnd& frontEnd, const ScreenState& screen, bool blinkVisible, RgbImage& image) {
    auto* sdl = dynamic_cast<SdlFrontEnd*>(&frontEnd);
    if (!sdl) return false;
    sdl->fullRedraw = true;
    sdl->Compose(screen, blinkVisible);
    return CaptureSdlWindow(frontEnd, image);
}

void SetSdlWaitHook(FrontEnd& frontEnd, std::function<void(const ScreenState&)> hook) {
    if (auto* sdl = dynamic_cast<SdlFrontEnd*>(&frontEnd)) sdl->waitHook = std::move(hook);
}

void ResizeSdlWindow(FrontEnd& frontEnd, int width, int height) {
    auto* sdl = dynamic_cast<SdlFrontEnd*>(&frontEnd);
    if (!sdl) return;
    SDL_SetWindowSize(sdl->window, width, height);
    SDL_PumpEvents();
    sdl->fullRedraw = true;
}

long SdlFramesDrawn(FrontEnd& frontEnd) {
    auto* sdl = dynamic_cast<SdlFrontEnd*>(&frontEnd);
    return sdl ? sdl->framesDrawn : 0;
}
