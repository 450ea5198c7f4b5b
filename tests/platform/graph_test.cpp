// Graphics primitives checked on the frame buffer: line ends, clipping, bars, viewports, text, palette.
#include "platform/graph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"

namespace {

// Every test starts in a freshly initialised 640 x 480 screen and drops back to text mode
// afterwards. Tests draw through the graphics calls, whose coordinates depend on the viewport,
// then inspect the frame buffer through At, Count and Bounds, which use absolute screen
// coordinates and palette indices. Settings and pixels pile up within a test, so several call
// SetGraphMode midway to get a blank screen and default settings before measuring again.
class Graph : public ::testing::Test {
protected:
    void SetUp() override {
        int driver = 9, mode = 2;
        InitGraph(driver, mode, "");
    }
    void TearDown() override { RestoreCrtMode(); }

    // The buffer is row by row, one byte per pixel: (100, 100) is element 64100. x must be 0..639
    // and y 0..479, since the index is not checked.
    static int At(int x, int y) { return GraphicsPixels()[static_cast<size_t>(y) * 640 + x]; }
    static int Count(int color) {
        int n = 0;
        for (uint8_t p : GraphicsPixels()) n += p == color;
        return n;
    }
    // The smallest screen rectangle holding every pixel of a colour; {-1...} when none.
    struct Box {
        // The inverted start values let the first matching pixel set all four sides. A colour that
        // is absent leaves {9999, 9999, -1, -1}.
        int x1 = 9999, y1 = 9999, x2 = -1, y2 = -1;
        bool operator==(const Box&) const = default;
    };
    static Box Bounds(int color) {
        Box b;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (At(x, y) == color) {
                    b.x1 = std::min(b.x1, x);
                    b.y1 = std::min(b.y1, y);
                    b.x2 = std::max(b.x2, x);
                    b.y2 = std::max(b.y2, y);
                }
        return b;
    }
};


TEST_F(Graph, InitGraphClearsAndSetsDefaults) {
    EXPECT_TRUE(InGraphicsMode());
    EXPECT_EQ(GetGraphMode(), 2);
    EXPECT_EQ(GetMaxX(), 639);
    EXPECT_EQ(GetMaxY(), 479);
    EXPECT_EQ(GetColor(), White);
    EXPECT_EQ(Count(0), 640 * 480);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(PaletteColor(i), i);
}

TEST_F(Graph, SetGraphModeResetsEverySetting) {
    SetColor(Red);
    SetBkColor(Brown);
    SetFillStyle(1, Blue);
    SetLineStyle(DottedLn, 0, ThickWidth);
    SetTextStyle(GothicFont, VertDir, 5);
    SetTextJustify(CenterText, CenterText);
    SetViewPort(100, 100, 200, 200, true);
    MoveTo(5, 5);
    Bar(0, 0, 10, 10);
    SetGraphMode(GetGraphMode());
    EXPECT_EQ(Count(0), 640 * 480);
    EXPECT_EQ(PaletteColor(0), 0);
    EXPECT_EQ(GetColor(), White);
    EXPECT_EQ(GetX(), 0);
    EXPECT_EQ(GetY(), 0);
    // Full viewport, solid fill 15, solid thin line, font 0 size 1 left/top.
    Bar(0, 0, 639, 0);
    EXPECT_EQ(At(0, 0), White);
    EXPECT_EQ(At(639, 0), White);
    Line(0, 10, 31, 10);
    // The bar gives 640 pixels and the line from 0 to 31 gives 32. A surviving dotted style would
    // lower the sum, a surviving thick one would raise it.
    EXPECT_EQ(Count(White), 640 + 32);
    EXPECT_EQ(At(0, 9), 0);
    EXPECT_EQ(At(0, 11), 0);
    OutTextXY(0, 100, "\xDB");
    EXPECT_EQ((Bounds(White) == Box{0, 0, 639, 107}), true);
    EXPECT_EQ(At(7, 107), White);
    EXPECT_EQ(At(8, 100), 0);
}

TEST_F(Graph, LinesIncludeBothEnds) {
    struct Case {
        int x1, y1, x2, y2, pixels;
    };
    // The expected count is the longer of the two distances plus one: (3, 40) to (7, 2) spans 4 by
    // 38, hence 39 pixels.
    const std::vector<Case> cases = {
        {10, 10, 20, 15, 11}, {20, 15, 10, 10, 11}, {5, 5, 5, 5, 1},      {0, 0, 0, 479, 480},
        {639, 0, 0, 0, 640},  {3, 40, 7, 2, 39},    {100, 100, 110, 110, 11},
    };
    for (const Case& c : cases) {
        // The reset wipes the previous line so that Count sees one line alone. It also returns the
        // colour to White, so SetColor has to follow it.
        SetGraphMode(2);
        SetColor(Yellow);
        Line(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(At(c.x1, c.y1), Yellow) << c.x1 << "," << c.y1;
        EXPECT_EQ(At(c.x2, c.y2), Yellow) << c.x2 << "," << c.y2;
        EXPECT_EQ(Count(Yellow), c.pixels) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    }
}

TEST_F(Graph, LineToMovesTheCurrentPoint) {
    MoveTo(10, 10);
    LineTo(20, 10);
    LineTo(20, 20);
    EXPECT_EQ(GetX(), 20);
    EXPECT_EQ(GetY(), 20);
    // Two runs of 11 pixels share the corner (20, 10), which counts once.
    EXPECT_EQ(Count(White), 21);
}

TEST_F(Graph, ViewportMakesCoordinatesRelativeAndClips) {
    MoveTo(50, 50);
    SetViewPort(100, 100, 199, 149, true);
    // Setting a viewport sends the current point home, so the earlier MoveTo(50, 50) is forgotten.
    EXPECT_EQ(GetX(), 0);
    EXPECT_EQ(GetY(), 0);
    Line(-50, 20, 300, 20);
    EXPECT_EQ((Bounds(White) == Box{100, 120, 199, 120}), true);
    PutPixel(0, 0, Red);
    PutPixel(-1, 0, Red);
    // The viewport is 100 pixels wide, columns 0..99, so 100 is the first column outside on the
    // right as -1 is on the left.
    PutPixel(100, 0, Red);
    EXPECT_EQ(Count(Red), 1);
    EXPECT_EQ(At(100, 100), Red);
    EXPECT_EQ(GetPixel(0, 0), Red);
    // Without clipping the coordinates stay relative but drawing may leave the viewport.
    SetViewPort(100, 100, 199, 149, false);
    SetColor(Green);
    Line(0, 60, 150, 60);
    // The origin still shifts the line to 100 + 0 .. 100 + 150 and row 100 + 60, which lies below
    // the viewport's last row, 149.
    EXPECT_EQ((Bounds(Green) == Box{100, 160, 250, 160}), true);
}

TEST_F(Graph, FarOffLinesAreClippedQuickly) {
    SetColor(Cyan);
    // Each axis spans 4000000000, more than a 32-bit int holds and far too many steps to walk one
    // by one. The part on the screen is the diagonal from (0, 0) to (479, 479), 480 pixels.
    Line(-2000000000, -2000000000, 2000000000, 2000000000);
    EXPECT_EQ(At(0, 0), Cyan);
    EXPECT_EQ(At(479, 479), Cyan);
    EXPECT_EQ(Count(Cyan), 480);
}

TEST_F(Graph, InvalidViewportIsIgnored) {
    SetViewPort(10, 10, 20, 20, true);
    // Reversed corners, and below a right edge one past GetMaxX, leave the earlier viewport in
    // force, so (0, 0) still lands on (10, 10).
    SetViewPort(30, 30, 20, 20, true);
    SetViewPort(0, 0, 640, 479, true);
    PutPixel(0, 0, Red);
    EXPECT_EQ(At(10, 10), Red);
}

TEST_F(Graph, BarUsesTheFillColourAndViewportCoordinates) {
    SetColor(Red);
    SetFillStyle(1, Blue);
    SetViewPort(10, 20, 639, 479, true);
    Bar(5, 6, 1, 2);  // corners in either order, both included
    // Columns 1..5 and rows 2..6 shift by the origin (10, 20) to 11..15 and 22..26, 5 x 5 pixels.
    // The drawing colour Red plays no part.
    EXPECT_EQ((Bounds(Blue) == Box{11, 22, 15, 26}), true);
    EXPECT_EQ(Count(Blue), 25);
    EXPECT_EQ(Count(Red), 0);
    SetFillStyle(0, Blue);  // the empty fill paints the background
    Bar(1, 2, 2, 3);
    // The 2 x 2 bar takes four of the 25 blue pixels away.
    EXPECT_EQ(Count(Blue), 21);
}

TEST_F(Graph, ClearViewPortFillsOnlyTheViewportWithIndexZero) {
    Bar(0, 0, 639, 479);
    SetViewPort(0, 471, 639, 479, true);
    MoveTo(7, 7);
    ClearViewPort();
    // Rows 471..479 are nine rows. Row 470 just above keeps the bar's white.
    EXPECT_EQ(Count(0), 640 * 9);
    EXPECT_EQ(At(0, 470), White);
    EXPECT_EQ(GetX(), 0);
}

TEST_F(Graph, LineStylesAndThickness) {
    SetLineStyle(DottedLn, 0, NormWidth);
    Line(0, 0, 15, 0);
    std::string dots;
    for (int x = 0; x < 16; ++x) dots += At(x, 0) ? '#' : '.';
    EXPECT_EQ(dots, "##..##..##..##..");
    SetLineStyle(DashedLn, 0, NormWidth);
    Line(0, 2, 15, 2);
    dots.clear();
    for (int x = 0; x < 16; ++x) dots += At(x, 2) ? '#' : '.';
    EXPECT_EQ(dots, "#####...#####...");

    // Clears the dotted and dashed rows, which would otherwise widen the bounds of the thick line.
    SetGraphMode(2);
    SetLineStyle(SolidLn, 0, ThickWidth);
    Line(10, 10, 20, 10);  // thick across the major axis
    // The line grows by one pixel on either side of its row, while its ends stay at 10 and 20.
    EXPECT_EQ((Bounds(White) == Box{10, 9, 20, 11}), true);
    SetColor(Red);
    Line(50, 10, 50, 20);
    EXPECT_EQ((Bounds(Red) == Box{49, 10, 51, 20}), true);
    SetColor(Green);
    SetLineStyle(SolidLn, 1, 2);  // no such width: thin
    Line(100, 10, 110, 10);
    EXPECT_EQ(Count(Green), 11);
}

TEST_F(Graph, BkColorRemapsIndexZero) {
    SetBkColor(Brown);
    EXPECT_EQ(PaletteColor(0), Brown);
    EXPECT_EQ(PaletteColor(15), White);
    EXPECT_EQ(Count(0), 640 * 480);  // the pixels stay index 0
}

// Text in the default font, with a full block so that every pixel of a character's box is set.
TEST_F(Graph, TextJustification) {
    struct Case {
        int h, v;
        Box box;
    };
    const std::string text = "\xDB\xDB\xDB\xDB";  // 32 x 8
    // The boxes follow from a text of 32 x 8 at (300, 200). Centring subtracts half the size, 300
    // - 16 = 284 and 200 - 4 = 196. Right and bottom make the given point the last pixel, 300 - 31
    // = 269 and 200 - 7 = 193.
    const std::vector<Case> cases = {
        {LeftText, TopText, {300, 200, 331, 207}},    {CenterText, TopText, {284, 200, 315, 207}},
        {RightText, TopText, {269, 200, 300, 207}},   {LeftText, BottomText, {300, 193, 331, 200}},
        {LeftText, CenterText, {300, 196, 331, 203}}, {CenterText, CenterText, {284, 196, 315, 203}},
    };
    for (const Case& c : cases) {
        SetGraphMode(2);
        SetTextJustify(c.h, c.v);
        OutTextXY(300, 200, text);
        EXPECT_EQ((Bounds(White) == c.box), true) << c.h << "," << c.v;
        EXPECT_EQ(Count(White), 32 * 8);
    }
    EXPECT_EQ(TextWidth(text), 32);
    EXPECT_EQ(TextHeight(text), 8);
}

TEST_F(Graph, TextIsTransparentAndScaled) {
    SetFillStyle(1, Blue);
    Bar(0, 0, 100, 100);
    SetTextStyle(DefaultFont, HorizDir, 2);
    OutTextXY(10, 10, "_");  // the underscore is the glyph's bottom row
    // At size 2 the glyph is 16 x 16 and its bottom row becomes rows 14 and 15, so 24..25 on the
    // screen. The blue pixel at (10, 10) then shows that unset glyph pixels leave the bar alone.
    EXPECT_EQ((Bounds(White) == Box{10, 24, 25, 25}), true);
    EXPECT_EQ(At(10, 10), Blue);
    EXPECT_EQ(TextWidth("ab"), 32);
    EXPECT_EQ(TextHeight("ab"), 16);
}

TEST_F(Graph, OutTextAdvancesOnlyWhenHorizontalAndLeft) {
    MoveTo(10, 10);
    OutText("abc");
    // Three characters of 8 pixels move x from 10 to 34.
    EXPECT_EQ(GetX(), 34);
    SetTextJustify(CenterText, TopText);
    OutText("abc");
    EXPECT_EQ(GetX(), 34);
    SetTextJustify(LeftText, TopText);
    SetTextStyle(DefaultFont, VertDir, 1);
    OutText("abc");
    EXPECT_EQ(GetX(), 34);
    EXPECT_EQ(GetY(), 10);
}

TEST_F(Graph, CharactersAreClippedWhole) {
    SetViewPort(0, 0, 99, 99, true);
    OutTextXY(84, 0, "\xDB\xDB\xDB");  // 84..91 and 92..99 fit, 100..107 does not
    EXPECT_EQ((Bounds(White) == Box{84, 0, 99, 7}), true);
    SetGraphMode(2);
    // SetGraphMode also dropped the viewport, and without it all three blocks below would be
    // judged against the whole screen.
    SetViewPort(0, 0, 99, 99, true);
    OutTextXY(95, 0, "\xDB");  // partly outside: not drawn at all
    OutTextXY(0, 95, "\xDB");
    OutTextXY(-1, 0, "\xDB");
    EXPECT_EQ(Count(White), 0);
}

TEST_F(Graph, VerticalTextReadsUpwards) {
    SetTextStyle(DefaultFont, VertDir, 1);
    OutTextXY(35, 86, "\xDB_");  // the block first, at the bottom; the underscore's bar at the right
    // Two characters take 16 rows, 86..101. The first fills 94..101 and the second stands above
    // it, turned so that its bottom row becomes the right column, 42.
    EXPECT_EQ((Bounds(White) == Box{35, 86, 42, 101}), true);
    for (int y = 94; y <= 101; ++y) EXPECT_EQ(At(35, y), White) << y;
    for (int y = 86; y <= 93; ++y) {
        EXPECT_EQ(At(42, y), White) << y;
        EXPECT_EQ(At(41, y), 0) << y;
    }
    SetGraphMode(2);
    SetTextStyle(DefaultFont, VertDir, 1);
    SetTextJustify(CenterText, BottomText);  // in screen terms: x centred on the height, y the bottom end
    OutTextXY(100, 100, "\xDB\xDB");
    // x is centred on the 8 pixel height, 100 - 4 = 96, and the 16 pixel length ends at row 100,
    // so it starts at 85.
    EXPECT_EQ((Bounds(White) == Box{96, 85, 103, 100}), true);
}

TEST_F(Graph, StrokedTitleFontsFitTheScreen) {
    struct Title {
        int font, size, x, y;
        std::string text;
    };
    const std::vector<Title> titles = {
        {GothicFont, 16, 80, 25, "Tessmar"},
        {ScriptFont, 6, 40, 190, "Engineering mathematics"},
        {ScriptFont, 4, 150, 280, "(Some essential chapters)"},
    };
    for (const Title& t : titles) {
        SetGraphMode(2);
        SetTextStyle(t.font, HorizDir, t.size);
        int width = TextWidth(t.text);
        // A lower limit as well, because a width of zero would pass the check that the title fits.
        EXPECT_GT(width, 300) << t.text;
        EXPECT_LT(t.x + width, 640) << t.text;
        OutTextXY(t.x, t.y, t.text);
        Box b = Bounds(White);
        EXPECT_GE(b.x1, t.x - 2) << t.text;
        EXPECT_LE(b.x2, t.x + width) << t.text;
        EXPECT_GE(b.y1, t.y - TextHeight(t.text) / 4) << t.text;
        // Needed beside the bounds: if nothing were drawn, the empty box of 9999 and -1 would
        // satisfy all three checks above.
        EXPECT_GT(Count(White), 200) << t.text;
    }
    SetTextStyle(GothicFont, HorizDir, 8);
    int eight = TextWidth("Tessmar");
    SetTextStyle(GothicFont, HorizDir, 16);
    // Width grows in proportion to the size, with one pixel allowed for rounding.
    EXPECT_NEAR(TextWidth("Tessmar"), 2 * eight, 1);
    // The capitals of the title reach down to the baseline at the top plus the text height.
    SetGraphMode(2);
    SetTextStyle(GothicFont, HorizDir, 16);
    OutTextXY(80, 25, "T");
    EXPECT_NEAR(Bounds(White).y2, 25 + TextHeight("T"), 2);
}

TEST_F(Graph, RestoreCrtModeLeavesABlankTextScreen) {
    // The window and colours are set first to show what survives: the screen is blanked with
    // attribute 0x07 and the cursor goes home, yet the window and the current attribute stay.
    Window(10, 5, 40, 20);
    TextColor(Yellow);
    TextBackground(Blue);
    WriteText("hello");
    RestoreCrtMode();
    EXPECT_FALSE(InGraphicsMode());
    const VideoBuffer& video = VideoMemory();
    // Each cell is two bytes, the character and then its attribute. ASSERT stops at the first
    // wrong cell instead of reporting every one.
    for (size_t i = 0; i < video.size(); i += 2) {
        ASSERT_EQ(video[i], ' ') << i;
        ASSERT_EQ(video[i + 1], 0x07) << i;
    }
    EXPECT_EQ(WhereX(), 1);
    EXPECT_EQ(WhereY(), 1);
    EXPECT_EQ(CurrentWindow().x1, 10);
    // Blue background 1 in the high half, Yellow 14 in the low half.
    EXPECT_EQ(TextAttr(), 0x1E);
    uint8_t start = 0, end = 0;
    GetCursorShape(start, end);
    EXPECT_EQ(start, 6);
    EXPECT_EQ(end, 7);
    // Since RestoreCrtMode keeps the window and colours, TearDown would not undo them, and later
    // tests in the same process would inherit them.
    Window(1, 1, 80, 25);
    TextColor(LightGray);
    TextBackground(Black);
}

}  // namespace
