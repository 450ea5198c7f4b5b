// The screen image: text cells, colours, blinking, cursor, pointer, graphics palette; the PNG file;
// and the SDL window showing exactly the same pixels as the headless image.
#include "platform/render.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graph.h"
#include "platform/graph_state.h"
#include "platform/png.h"
#include "platform/sdl_frontend.h"

// SDL for the window tests only: its events are pushed as the window system would send them.
#include <SDL2/SDL.h>

namespace {

uint32_t Pixel(const RgbImage& image, int x, int y) {
    const uint8_t* p = image.rgb.data() + (static_cast<size_t>(y) * image.width + x) * 3;
    return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
}

// A text screen with every character and colour, a blinking cell and the cursor.
struct TextScreen {
    std::vector<uint8_t> video = std::vector<uint8_t>(4000);
    ScreenState state;
    TextScreen() {
        for (int i = 0; i < 2000; ++i) {
            video[2 * i] = static_cast<uint8_t>(i);
            video[2 * i + 1] = static_cast<uint8_t>(i * 7);
        }
        video[0] = 'A';
        video[1] = 0x1E;  // yellow on blue
        video[2] = 'B';
        video[3] = 0x85;  // blinking magenta on black
        state.video = video.data();
        state.cursorX = 10;
        state.cursorY = 3;
    }
};

TEST(Render, TextCellsInThePcColours) {
    TextScreen t;
    RgbImage image;
    RenderScreen(t.state, true, image);
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 400);
    const uint8_t* glyph = TextGlyph('A');
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(Pixel(image, x, y), ((glyph[y] >> (7 - x)) & 1) ? 0xFFFF55u : 0x0000AAu) << x << "," << y;
    // The blinking B shows in one phase only; its background stays.
    int onPixels = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 8; x < 16; ++x) onPixels += Pixel(image, x, y) == 0xAA00AA;
    EXPECT_GT(onPixels, 10);
    RenderScreen(t.state, false, image);
    for (int y = 0; y < 16; ++y)
        for (int x = 8; x < 16; ++x) ASSERT_EQ(Pixel(image, x, y), 0x000000u);
}

TEST(Render, CursorFollowsShapeAndBlink) {
    TextScreen t;
    for (int i = 0; i < 4000; i += 2) {
        t.video[i] = ' ';
        t.video[i + 1] = 0x07;
    }
    auto cursorRows = [&](bool blink) {
        RgbImage image;
        RenderScreen(t.state, blink, image);
        std::string rows;
        for (int y = 32; y < 48; ++y) rows += Pixel(image, 72 + 3, y) == 0xAAAAAA ? '#' : '.';
        return rows;
    };
    EXPECT_EQ(cursorRows(true), ".............##.");  // the default shape 6..7
    EXPECT_EQ(cursorRows(false), "................");
    t.state.cursorStart = 0x20;  // hidden
    EXPECT_EQ(cursorRows(true), "................");
    t.state.cursorStart = 0;
    EXPECT_EQ(cursorRows(true), ".##############.");
}

TEST(Render, TextMousePointerInvertsItsCell) {
    TextScreen t;
    t.state.mouseVisible = true;
    t.state.mouseX = 5;  // cell 0, 0 in driver coordinates of 640 x 200
    t.state.mouseY = 7;
    RgbImage image;
    RenderScreen(t.state, true, image);
    const uint8_t* glyph = TextGlyph('A');
    // 0x1E ^ 0x77 = 0x69: light blue on brown
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(Pixel(image, x, y), ((glyph[y] >> (7 - x)) & 1) ? 0x5555FFu : 0xAA5500u);
    EXPECT_EQ(t.video[1], 0x1E);  // the video memory is untouched
}

TEST(Render, GraphicsThroughThePalette) {
    int driver = 9, mode = 2;
    InitGraph(driver, mode, "");
    SetBkColor(Brown);
    PutPixel(10, 10, LightCyan);
    ScreenState s;
    FillScreenGraphics(s);
    s.mouseVisible = true;
    s.mouseX = 300;
    s.mouseY = 200;
    RgbImage image;
    RenderScreen(s, true, image);
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 480);
    EXPECT_EQ(Pixel(image, 0, 0), 0xAA5500u);
    EXPECT_EQ(Pixel(image, 10, 10), 0x55FFFFu);
    EXPECT_EQ(Pixel(image, 300, 200), 0x000000u);  // the arrow's tip
    EXPECT_EQ(Pixel(image, 301, 203), 0xFFFFFFu);
    EXPECT_EQ(GetPixel(301, 203), 0);  // never in the frame buffer
    RestoreCrtMode();
}

// PNG read back by a decoder of its own (chunks, CRC, stored deflate blocks, Adler-32).
uint32_t Be32(const std::vector<uint8_t>& d, size_t at) {
    return uint32_t{d[at]} << 24 | uint32_t{d[at + 1]} << 16 | uint32_t{d[at + 2]} << 8 | d[at + 3];
}
uint32_t SlowCrc(const uint8_t* p, size_t n) {
    uint32_t crc = 0xFFFFFFFF;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

TEST(Png, DecodesBackToTheImage) {
    RgbImage image;
    image.width = 300;  // more than one stored block of 65535 bytes
    image.height = 100;
    for (int i = 0; i < image.width * image.height * 3; ++i) image.rgb.push_back(static_cast<uint8_t>(i * 31 + i / 7));
    std::vector<uint8_t> png = EncodePng(image);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
    std::vector<uint8_t> idat;
    std::vector<std::string> types;
    size_t at = 8;
    while (at + 12 <= png.size()) {
        uint32_t length = Be32(png, at);
        std::string type(png.begin() + at + 4, png.begin() + at + 8);
        types.push_back(type);
        ASSERT_EQ(Be32(png, at + 8 + length), SlowCrc(png.data() + at + 4, length + 4)) << type;
        if (type == "IHDR") {
            EXPECT_EQ(Be32(png, at + 8), 300u);
            EXPECT_EQ(Be32(png, at + 12), 100u);
            EXPECT_EQ(png[at + 16], 8);
            EXPECT_EQ(png[at + 17], 2);
        }
        if (type == "IDAT") idat.insert(idat.end(), png.begin() + at + 8, png.begin() + at + 8 + length);
        at += 12 + length;
    }
    EXPECT_EQ(at, png.size());
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    ASSERT_GT(idat.size(), 6u);
    EXPECT_EQ((idat[0] * 256 + idat[1]) % 31, 0);  // zlib header check
    std::vector<uint8_t> raw;
    size_t p = 2;
    for (bool last = false; !last;) {
        ASSERT_LT(p + 5, idat.size());
        last = idat[p] & 1;
        ASSERT_EQ(idat[p] & 6, 0);  // stored
        size_t n = idat[p + 1] | idat[p + 2] << 8;
        ASSERT_EQ(n ^ 0xFFFF, size_t(idat[p + 3] | idat[p + 4] << 8));
        raw.insert(raw.end(), idat.begin() + p + 5, idat.begin() + p + 5 + n);
        p += 5 + n;
    }
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    EXPECT_EQ(Be32(idat, p), b << 16 | a);
    ASSERT_EQ(raw.size(), size_t(100 * (1 + 900)));
    for (int y = 0; y < 100; ++y) {
        ASSERT_EQ(raw[y * 901], 0);
        ASSERT_EQ(std::memcmp(raw.data() + y * 901 + 1, image.rgb.data() + y * 900, 900), 0) << y;
    }
}

TEST(Png, WriteFailsOnAMissingFolder) {
    RgbImage image;
    image.width = image.height = 1;
    image.rgb = {1, 2, 3};
    EXPECT_FALSE(WritePng("/nonexistent-folder/x.png", image));
}

// The window shows the headless image scaled by a whole factor, centred on black.
void ExpectWindowShows(const RgbImage& window, const RgbImage& image) {
    int factor = std::max(1, std::min(window.width / image.width, window.height / image.height));
    int ox = (window.width - image.width * factor) / 2, oy = (window.height - image.height * factor) / 2;
    long wrong = 0;
    for (int y = 0; y < window.height; ++y)
        for (int x = 0; x < window.width; ++x) {
            int ix = (x - ox) / factor, iy = (y - oy) / factor;
            bool inside = x >= ox && y >= oy && ix < image.width && iy < image.height;
            uint32_t expected = inside ? Pixel(image, ix, iy) : 0;
            if (Pixel(window, x, y) != expected && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << Pixel(window, x, y) << " not "
                              << expected;
        }
    EXPECT_EQ(wrong, 0);
}

// No display needed: SDL's offscreen driver (or SDL_VIDEODRIVER=x11 under Xvfb).
std::unique_ptr<FrontEnd> OpenWindow() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return MakeSdlFrontEnd();
}

TEST(SdlWindow, ShowsTheSameImageAsHeadless) {
    std::unique_ptr<FrontEnd> sdl = OpenWindow();
    ASSERT_NE(sdl, nullptr) << "no SDL window";

    TextScreen t;
    t.state.mouseVisible = true;
    t.state.mouseX = 321;
    t.state.mouseY = 99;
    int driver = 9, mode = 2;
    InitGraph(driver, mode, "");
    SetBkColor(Brown);
    SetTextStyle(GothicFont, HorizDir, 16);
    OutTextXY(80, 25, "Tessmar");
    SetTextStyle(DefaultFont, VertDir, 1);
    SetColor(Blue);
    OutTextXY(35, 86, "0.25");
    ScreenState g;
    FillScreenGraphics(g);
    g.mouseVisible = true;
    g.mouseX = 100;
    g.mouseY = 400;

    for (auto [w, h] : {std::pair{640, 480}, std::pair{1400, 1000}}) {
        ResizeSdlWindow(*sdl, w, h);
        for (bool blink : {true, false}) {
            for (const ScreenState* s : {&t.state, &g}) {
                RgbImage expected, window;
                RenderScreen(*s, blink, expected);
                ASSERT_TRUE(ReadSdlWindow(*sdl, *s, blink, window));
                SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + (s->graphics ? " graphics" : " text"));
                ASSERT_GE(window.width, 640);
                ExpectWindowShows(window, expected);
            }
        }
    }
    RestoreCrtMode();
}

}  // namespace

// Keys, text, mouse and the window's close button as the program gets them.
class SdlInput : public ::testing::Test {
protected:
    void SetUp() override {
        sdl = OpenWindow();
        ASSERT_NE(sdl, nullptr);
        ResizeSdlWindow(*sdl, 640, 480);
        screen.video = video.data();
        screen.pixels = pixels.data();
        Drain();
    }
    void Drain() {
        InputEvent e;
        while (sdl->WaitEvent(screen, e, 0)) {
        }
    }
    // The events that one SDL event turns into.
    std::vector<InputEvent> After(SDL_Event event) {
        SDL_PushEvent(&event);
        std::vector<InputEvent> got;
        InputEvent e;
        while (sdl->WaitEvent(screen, e, 0)) got.push_back(e);
        return got;
    }
    std::string Keys(SDL_Event event) {
        std::string keys;
        for (const InputEvent& e : After(event)) {
            if (e.kind != InputKind::Key) continue;
            if (!keys.empty()) keys += " ";
            keys += e.ch ? std::to_string(e.ch) : "0+" + std::to_string(e.scan);
        }
        return keys;
    }
    static SDL_Event KeyDown(SDL_Keycode key, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        return e;
    }
    static SDL_Event Text(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
        return e;
    }
    std::unique_ptr<FrontEnd> sdl;
    std::vector<uint8_t> video = std::vector<uint8_t>(4000, 7), pixels = std::vector<uint8_t>(640 * 480);
    ScreenState screen;
};

TEST_F(SdlInput, KeysBecomePcCodes) {
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        std::string codes;
    };
    const std::vector<Case> cases = {
        {SDLK_F1, 0, "0+59"},           {SDLK_F10, 0, "0+68"},         {SDLK_HOME, 0, "0+71"},
        {SDLK_UP, 0, "0+72"},           {SDLK_PAGEUP, 0, "0+73"},      {SDLK_LEFT, 0, "0+75"},
        {SDLK_RIGHT, 0, "0+77"},        {SDLK_END, 0, "0+79"},         {SDLK_DOWN, 0, "0+80"},
        {SDLK_PAGEDOWN, 0, "0+81"},     {SDLK_INSERT, 0, "0+82"},      {SDLK_DELETE, 0, "0+83"},
        {SDLK_ESCAPE, 0, "27"},         {SDLK_RETURN, 0, "13"},        {SDLK_KP_ENTER, 0, "13"},
        {SDLK_BACKSPACE, 0, "8"},       {SDLK_TAB, 0, "9"},            {SDLK_TAB, KMOD_LSHIFT, "0+15"},
        {SDLK_a, KMOD_LCTRL, "1"},      {SDLK_c, KMOD_LCTRL, "3"},     {SDLK_z, KMOD_RCTRL, "26"},
        {SDLK_x, KMOD_LALT, "0+45"},    {SDLK_q, KMOD_LALT, "0+16"},   {SDLK_m, KMOD_LALT, "0+50"},
        {SDLK_KP_8, 0, "0+72"},         {SDLK_KP_8, KMOD_NUM, ""},     {SDLK_a, 0, ""},
        {SDLK_F2, KMOD_LSHIFT, "0+85"}, {SDLK_LEFT, KMOD_LCTRL, "0+115"},
    };
    for (const Case& c : cases) EXPECT_EQ(Keys(KeyDown(c.key, c.mod)), c.codes) << SDL_GetKeyName(c.key) << " " << c.mod;
}

TEST_F(SdlInput, TextInputInCodePage437) {
    EXPECT_EQ(Keys(Text("a")), "97");
    EXPECT_EQ(Keys(Text("ab")), "97 98");
    EXPECT_EQ(Keys(Text("\u03C0")), "227");  // pi
    EXPECT_EQ(Keys(Text("\u00B0")), "248");  // degree
    EXPECT_EQ(Keys(Text("\u20AC")), "");     // the euro sign has no code: dropped
    EXPECT_EQ(Keys(Text("\u2192")), "");     // a glyph of a control code is not typed as one
    // The text that some systems send after Alt+letter is not typed as well; AltGr text is.
    SDL_PushEvent(std::array{KeyDown(SDLK_x, KMOD_LALT)}.data());
    EXPECT_EQ(Keys(Text("x")), "0+45");
    SDL_PushEvent(std::array{KeyDown(SDLK_q, KMOD_RALT)}.data());
    EXPECT_EQ(Keys(Text("@")), "64");
}

TEST_F(SdlInput, MouseMotionInDriverUnits) {
    auto motion = [&](int xrel, int yrel) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.xrel = xrel;
        e.motion.yrel = yrel;
        int dx = 0, dy = 0;
        for (const InputEvent& got : After(e))
            if (got.kind == InputKind::MouseMotion) {
                dx += got.dx;
                dy += got.dy;
            }
        return std::pair{dx, dy};
    };
    EXPECT_EQ(motion(10, 10), std::pair(10, 5));  // text mode: 640 x 200 on 640 x 400 pixels
    EXPECT_EQ(motion(0, 1), std::pair(0, 0));    // half a unit waits
    EXPECT_EQ(motion(0, 1), std::pair(0, 1));
    screen.graphics = true;
    Drain();  // the window now shows graphics
    EXPECT_EQ(motion(-7, 9), std::pair(-7, 9));  // graphics: one unit a pixel
    ResizeSdlWindow(*sdl, 1400, 1000);           // drawn twice as large
    Drain();
    EXPECT_EQ(motion(10, -10), std::pair(5, -5));
}

TEST_F(SdlInput, ButtonsAndClose) {
    auto button = [&](Uint32 type, Uint8 which) {
        SDL_Event e{};
        e.type = type;
        e.button.button = which;
        std::vector<InputEvent> got = After(e);
        return got.size() == 1 && got[0].kind == InputKind::MouseButtons ? got[0].buttons : -1;
    };
    EXPECT_EQ(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), 1);
    EXPECT_EQ(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT), 3);
    EXPECT_EQ(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), 2);
    EXPECT_EQ(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT), 0);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    std::vector<InputEvent> got = After(quit);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, InputKind::Quit);
}

TEST_F(SdlInput, DrawsOnlyWhatChanged) {
    screen.cursorStart = 0x20;  // nothing blinks
    InputEvent e;
    sdl->WaitEvent(screen, e, 1);
    long frames = SdlFramesDrawn(*sdl);
    for (int i = 0; i < 5; ++i) sdl->WaitEvent(screen, e, 0);
    sdl->WaitEvent(screen, e, 30);  // longer than a blink phase
    EXPECT_EQ(SdlFramesDrawn(*sdl), frames);
    video[0] = 'X';
    sdl->WaitEvent(screen, e, 0);  // a poll long after the last drawing draws the change
    EXPECT_EQ(SdlFramesDrawn(*sdl), frames + 1);
    video[1] = 0x87;  // now a blinking cell: the window wakes for the blink phase
    sdl->WaitEvent(screen, e, 60);
    EXPECT_GE(SdlFramesDrawn(*sdl), frames + 2);
    EXPECT_LE(SdlFramesDrawn(*sdl), frames + 5);
}

// While the program computes (its looks poll), the window is drawn at most once a frame (16 ms);
// when it waits for input, the screen as it is goes on the window at once.
TEST_F(SdlInput, LooksOfARunningProgramDrawAtMostOnceAFrame) {
    screen.cursorStart = 0x20;
    InputEvent e;
    for (int round = 0; round < 2; ++round) {
        const Uint64 before = SDL_GetTicks64();
        video[0] = static_cast<uint8_t>('A' + round);
        sdl->WaitEvent(screen, e, 1);  // waits: drawn now
        long frames = SdlFramesDrawn(*sdl);
        video[0] = 'x';
        sdl->WaitEvent(screen, e, 0);
        if (SDL_GetTicks64() - before < 16) {
            EXPECT_EQ(SdlFramesDrawn(*sdl), frames) << "a poll within the frame";
        }
        SDL_Delay(20);
        sdl->WaitEvent(screen, e, 0);  // the next frame: the change is drawn
        EXPECT_EQ(SdlFramesDrawn(*sdl), frames + 1);
        video[0] = 'y';
        sdl->WaitEvent(screen, e, round == 0 ? 1 : 0);
        sdl->WaitEvent(screen, e, 1);  // a wait right after a drawing still draws the change
        EXPECT_EQ(SdlFramesDrawn(*sdl), frames + 2);
        RgbImage expected, window;
        RenderScreen(screen, true, expected);
        ASSERT_TRUE(CaptureSdlWindow(*sdl, window));
        ExpectWindowShows(window, expected);
    }
}

TEST_F(SdlInput, WaitingSleepsUntilTheTimeout) {
    int64_t before = sdl->Now();
    InputEvent e;
    EXPECT_FALSE(sdl->WaitEvent(screen, e, 5));
    EXPECT_GE(sdl->Now() - before, 4);
    sdl->Beep();  // no audio device here: silent, and no failure
}
