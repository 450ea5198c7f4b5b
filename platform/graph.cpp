// Graphics screen of 640 x 480 in the 16 PC colours, with viewports, lines, bars and text.
#include "platform/graph.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/console.h"
#include "platform/events.h"
#include "platform/font_data.h"
#include "platform/graph_state.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

struct GraphState {
    bool graphics = false;
    GraphicsBuffer pixels{};
    std::array<int, 16> palette{};
    int color = White;
    int fillPattern = 1, fillColor = White;
    unsigned linePattern = 0xFFFF;
    int thickness = NormWidth;
    int font = DefaultFont, direction = HorizDir, size = 1;
    int justifyH = LeftText, justifyV = TopText;
    int vx1 = 0, vy1 = 0, vx2 = kWidth - 1, vy2 = kHeight - 1;
    bool clip = true;
    int cpX = 0, cpY = 0;
    uint64_t generation = 0;
};

GraphState g;

// Every change of the frame buffer, the palette or the mode: front ends redraw, and the keyboard
// sees that something new was shown.
void Changed() {
    ++g.generation;
    NoteScreenOutput();
}

// Stroked fonts: capitals run from -12 to the baseline at 9 in font units; size 4 is one unit per pixel.
constexpr int kStrokeTop = -12, kStrokeBaseline = 9;

void ResetSettings() {
    g.color = White;
    g.fillPattern = 1;
    g.fillColor = White;
    g.linePattern = 0xFFFF;
    g.thickness = NormWidth;
    g.font = DefaultFont;
    g.direction = HorizDir;
    g.size = 1;
    g.justifyH = LeftText;
    g.justifyV = TopText;
    g.vx1 = 0;
    g.vy1 = 0;
    g.vx2 = kWidth - 1;
    g.vy2 = kHeight - 1;
    g.clip = true;
    g.cpX = g.cpY = 0;
    for (int i = 0; i < 16; ++i) g.palette[i] = i;
    g.pixels.fill(0);
    Changed();
}

// The clip rectangle in screen coordinates: the viewport when clipping, else the screen.
struct Rect {
    int x1, y1, x2, y2;
};
Rect ClipRect() {
    if (g.clip) return {g.vx1, g.vy1, g.vx2, g.vy2};
    return {0, 0, kWidth - 1, kHeight - 1};
}

// Plots a pixel given in screen coordinates, inside the clip rectangle only.
void Plot(const Rect& r, long x, long y, int color) {
    if (x < r.x1 || x > r.x2 || y < r.y1 || y > r.y2) return;
    g.pixels[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)] = static_cast<uint8_t>(color & 15);
}

// A line between two screen points, end points included. Along the major axis, step i has the
// minor offset round(i * minor / major) (halves away from the start), the Bresenham line. Only the
// steps that can fall into the clip rectangle are walked, so far-off end points cost nothing.
void DrawLine(long x1, long y1, long x2, long y2, int color, unsigned pattern, int thickness) {
    const Rect r = ClipRect();
    long dx = x2 - x1, dy = y2 - y1;
    long adx = std::labs(dx), ady = std::labs(dy);
    bool xMajor = adx >= ady;
    long major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
    int majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    int minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    long start = xMajor ? x1 : y1;
    long lo = xMajor ? r.x1 : r.y1, hi = xMajor ? r.x2 : r.y2;
    // A thick line is three pixels wide across its major axis, so the major range needs no margin.
    long widen = thickness == ThickWidth ? 1 : 0;
    // The steps i whose major coordinate start + majorSign * i lies in [lo, hi].
    long iFirst, iLast;
    if (majorSign > 0) {
        iFirst = lo - start;
        iLast = hi - start;
    } else {
        iFirst = start - hi;
        iLast = start - lo;
    }
    iFirst = std::max(iFirst, 0L);
    iLast = std::min(iLast, major);
    for (long i = iFirst; i <= iLast; ++i) {
        if (((pattern >> (15 - (i & 15))) & 1) == 0) continue;
        // 128-bit: far-off end points (int range) would overflow the products.
        long offset = major == 0 ? 0 : static_cast<long>((__int128{2} * i * minor + major) / (__int128{2} * major));
        long m = start + majorSign * i;
        long n = (xMajor ? y1 : x1) + minorSign * offset;
        for (long w = -widen; w <= widen; ++w) {
            if (xMajor) Plot(r, m, n + w, color);
            else Plot(r, n + w, m, color);
        }
    }
    Changed();
}

void FillRect(long x1, long y1, long x2, long y2, int color) {
    const Rect r = ClipRect();
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    x1 = std::max<long>(x1, r.x1);
    y1 = std::max<long>(y1, r.y1);
    x2 = std::min<long>(x2, r.x2);
    y2 = std::min<long>(y2, r.y2);
    for (long y = y1; y <= y2; ++y)
        for (long x = x1; x <= x2; ++x) g.pixels[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)] = static_cast<uint8_t>(color & 15);
    Changed();
}

const StrokeGlyph* StrokeFor(unsigned char ch) {
    if (ch < 32 || ch > 127) return nullptr;
    const StrokeGlyph& glyph = (g.font == GothicFont ? kGothicFont : kScriptFont)[ch - 32];
    return glyph.points ? &glyph : nullptr;
}

bool Stroked() { return g.font == GothicFont || g.font == ScriptFont; }
double StrokeScale() { return g.size / 4.0; }
long RoundHalfUp(double v) { return static_cast<long>(std::floor(v + 0.5)); }

// Length of a text along its direction, and its height across it.
int TextLength(const std::string& text) {
    if (!Stroked()) return static_cast<int>(text.size()) * 8 * g.size;
    double units = 0;
    for (unsigned char ch : text)
        if (const StrokeGlyph* glyph = StrokeFor(ch)) units += glyph->right - glyph->left;
    return static_cast<int>(RoundHalfUp(units * StrokeScale()));
}
int TextThickness() {
    if (!Stroked()) return 8 * g.size;
    return static_cast<int>(RoundHalfUp((kStrokeBaseline - kStrokeTop) * StrokeScale()));
}

// Text space: u runs along the text from its start, v across it from the top of the characters.
// (originX, originY) is the screen pixel of the box's top left; length is the text's length.
struct TextFrame {
    long originX, originY;
    int length;
    bool vertical;
    void Map(double u, double v, double& x, double& y) const {
        if (vertical) {  // turned 90 degrees anticlockwise: the text reads upwards
            x = originX + v;
            y = originY + (length - 1) - u;
        } else {
            x = originX + u;
            y = originY + v;
        }
    }
};

// Draws a text with its reference point at screen (x, y), justified as set.
void DrawText(long x, long y, const std::string& text) {
    int length = TextLength(text), thickness = TextThickness();
    bool vertical = g.direction == VertDir;
    int boxW = vertical ? thickness : length, boxH = vertical ? length : thickness;
    long x0 = x - (g.justifyH == CenterText ? boxW / 2 : g.justifyH == RightText ? boxW - 1 : 0);
    long y0 = y - (g.justifyV == CenterText ? boxH / 2 : g.justifyV == BottomText ? boxH - 1 : 0);
    TextFrame frame{x0, y0, length, vertical};
    const Rect r = ClipRect();
    if (!Stroked()) {
        int s = g.size;
        for (size_t i = 0; i < text.size(); ++i) {
            // Clipped per whole character: a character that does not fit entirely is left out.
            double ax, ay, bx, by;
            frame.Map(i * 8.0 * s, 0, ax, ay);
            frame.Map(i * 8.0 * s + 8 * s - 1, 8 * s - 1, bx, by);
            if (std::min(ax, bx) < r.x1 || std::max(ax, bx) > r.x2 || std::min(ay, by) < r.y1 || std::max(ay, by) > r.y2)
                continue;
            const uint8_t* rows = kGraphFont8x8[static_cast<unsigned char>(text[i])];
            for (int row = 0; row < 8; ++row)
                for (int col = 0; col < 8; ++col) {
                    if (((rows[row] >> (7 - col)) & 1) == 0) continue;  // transparent background
                    for (int sy = 0; sy < s; ++sy)
                        for (int sx = 0; sx < s; ++sx) {
                            double px, py;
                            frame.Map(i * 8.0 * s + col * s + sx, row * s + sy, px, py);
                            Plot(r, static_cast<long>(px), static_cast<long>(py), g.color);
                        }
                }
        }
        Changed();
        return;
    }
    double scale = StrokeScale();
    double pen = 0;  // advance so far, in font units
    for (unsigned char ch : text) {
        const StrokeGlyph* glyph = StrokeFor(ch);
        if (!glyph) continue;
        bool down = false;
        long lastX = 0, lastY = 0;
        for (int k = 0; k < glyph->count; ++k) {
            int px = glyph->points[2 * k], py = glyph->points[2 * k + 1];
            if (px == kPenUp) {
                down = false;
                continue;
            }
            double sx, sy;
            frame.Map((pen + px - glyph->left) * scale, (py - kStrokeTop) * scale, sx, sy);
            long ix = RoundHalfUp(sx), iy = RoundHalfUp(sy);
            if (down) DrawLine(lastX, lastY, ix, iy, g.color, 0xFFFF, NormWidth);
            lastX = ix;
            lastY = iy;
            down = true;
        }
        pen += glyph->right - glyph->left;
    }
    Changed();
}

}  // namespace

void RegisterBGIdriver() {}

void InitGraph(int& driver, int& mode, const std::string& /*path*/) {
    driver = 9;  // VGA, 640 x 480 in 16 colours
    mode = 2;
    SetGraphMode(mode);
}

void SetGraphMode(int /*mode*/) {
    g.graphics = true;
    ResetSettings();
}

int GetGraphMode() { return 2; }

void RestoreCrtMode() {
    g.graphics = false;
    Changed();
    // Like a mode switch, the text screen comes back blank, the cursor at the top left.
    VideoBuffer& video = VideoMemory();
    for (size_t i = 0; i < video.size(); i += 2) {
        video[i] = ' ';
        video[i + 1] = 0x07;
    }
    SetCursorShape(6, 7);
    GotoXY(1, 1);
}

bool InGraphicsMode() { return g.graphics; }
int GraphResult() { return 0; }
int GetMaxX() { return kWidth - 1; }
int GetMaxY() { return kHeight - 1; }

void SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
    if (x1 < 0 || y1 < 0 || x2 >= kWidth || y2 >= kHeight || x1 > x2 || y1 > y2) return;  // ignored
    g.vx1 = x1;
    g.vy1 = y1;
    g.vx2 = x2;
    g.vy2 = y2;
    g.clip = clip;
    g.cpX = g.cpY = 0;
}

void ClearViewPort() {
    bool clip = g.clip;
    g.clip = true;
    FillRect(g.vx1, g.vy1, g.vx2, g.vy2, 0);
    g.clip = clip;
    g.cpX = g.cpY = 0;
}

void MoveTo(int x, int y) {
    g.cpX = x;
    g.cpY = y;
}
int GetX() { return g.cpX; }
int GetY() { return g.cpY; }

void LineTo(int x, int y) {
    Line(g.cpX, g.cpY, x, y);
    g.cpX = x;
    g.cpY = y;
}

void Line(int x1, int y1, int x2, int y2) {
    DrawLine(long{x1} + g.vx1, long{y1} + g.vy1, long{x2} + g.vx1, long{y2} + g.vy1, g.color, g.linePattern, g.thickness);
}

void PutPixel(int x, int y, int color) {
    Plot(ClipRect(), long{x} + g.vx1, long{y} + g.vy1, color);
    Changed();
}

int GetPixel(int x, int y) {
    long sx = long{x} + g.vx1, sy = long{y} + g.vy1;
    if (sx < 0 || sx >= kWidth || sy < 0 || sy >= kHeight) return 0;
    return g.pixels[static_cast<size_t>(sy) * kWidth + static_cast<size_t>(sx)];
}

void Bar(int x1, int y1, int x2, int y2) {
    FillRect(long{x1} + g.vx1, long{y1} + g.vy1, long{x2} + g.vx1, long{y2} + g.vy1, g.fillPattern == 0 ? 0 : g.fillColor);
}

void Rectangle(int x1, int y1, int x2, int y2) {
    Line(x1, y1, x2, y1);
    Line(x2, y1, x2, y2);
    Line(x2, y2, x1, y2);
    Line(x1, y2, x1, y1);
}

void SetColor(int color) { g.color = color & 15; }
int GetColor() { return g.color; }

void SetBkColor(int color) {
    g.palette[0] = color & 15;
    Changed();
}

void SetLineStyle(int style, unsigned pattern, int thickness) {
    switch (style) {
        case DottedLn: g.linePattern = 0xCCCC; break;
        case CenterLn: g.linePattern = 0xFC78; break;
        case DashedLn: g.linePattern = 0xF8F8; break;
        case UserBitLn: g.linePattern = pattern & 0xFFFF; break;
        default: g.linePattern = 0xFFFF; break;
    }
    // Only 1 and 3 are line widths; any other thickness draws thin.
    g.thickness = thickness == ThickWidth ? ThickWidth : NormWidth;
}

void SetFillStyle(int pattern, int color) {
    g.fillPattern = pattern;
    g.fillColor = color & 15;
}

void SetTextStyle(int font, int direction, int size) {
    g.font = (font == GothicFont || font == ScriptFont) ? font : DefaultFont;
    g.direction = direction == VertDir ? VertDir : HorizDir;
    g.size = std::clamp(size, 1, 40);
}

void SetTextJustify(int horizontal, int vertical) {
    if (horizontal >= LeftText && horizontal <= RightText) g.justifyH = horizontal;
    if (vertical >= BottomText && vertical <= TopText) g.justifyV = vertical;
}

void OutText(const std::string& text) {
    DrawText(long{g.cpX} + g.vx1, long{g.cpY} + g.vy1, text);
    if (g.direction == HorizDir && g.justifyH == LeftText) g.cpX += TextWidth(text);
}

void OutTextXY(int x, int y, const std::string& text) { DrawText(long{x} + g.vx1, long{y} + g.vy1, text); }

int TextWidth(const std::string& text) { return TextLength(text); }
int TextHeight(const std::string& /*text*/) { return TextThickness(); }

const GraphicsBuffer& GraphicsPixels() { return g.pixels; }
int PaletteColor(int index) { return g.palette[index & 15]; }

void FillScreenGraphics(ScreenState& screen) {
    screen.graphics = g.graphics;
    screen.pixels = g.pixels.data();
    for (int i = 0; i < 16; ++i) screen.palette[i] = g.palette[i];
}

uint64_t GraphicsGeneration() { return g.generation; }
