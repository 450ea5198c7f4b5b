// Graphics screen of 640 x 480 in the 16 PC colours, with viewports, lines, bars and text.
#pragma once
#include <array>
#include <cstdint>
#include <string>

enum GraphColor { Black, Blue, Green, Cyan, Red, Magenta, Brown, LightGray, DarkGray, LightBlue,
                  LightGreen, LightCyan, LightRed, LightMagenta, Yellow, White };
enum TextJustify { LeftText = 0, CenterText = 1, RightText = 2, BottomText = 0, TopText = 2 };
enum FontNumber { DefaultFont = 0, GothicFont = 4, ScriptFont = 5 };
enum TextDirection { HorizDir = 0, VertDir = 1 };
enum LineStyle { SolidLn = 0, DottedLn = 1, CenterLn = 2, DashedLn = 3, UserBitLn = 4 };
enum LineWidth { NormWidth = 1, ThickWidth = 3 };

using GraphicsBuffer = std::array<uint8_t, 640 * 480>;  // colour indices 0..15

void RegisterBGIdriver();  // the driver is built in: nothing to do
void InitGraph(int& driver, int& mode, const std::string& path);  // enters graphics mode
void SetGraphMode(int mode);  // enters graphics mode and resets every setting
int GetGraphMode();
void RestoreCrtMode();  // back to the text mode, text screen blank
bool InGraphicsMode();
int GraphResult();  // always 0
int GetMaxX();      // 639
int GetMaxY();      // 479
void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
void ClearViewPort();
void MoveTo(int x, int y);
int GetX();
int GetY();
void LineTo(int x, int y);
void Line(int x1, int y1, int x2, int y2);
void PutPixel(int x, int y, int color);
int GetPixel(int x, int y);
void Bar(int x1, int y1, int x2, int y2);  // in the fill colour
void Rectangle(int x1, int y1, int x2, int y2);
void SetColor(int color);
int GetColor();
void SetBkColor(int color);  // palette entry 0 shows this colour
void SetLineStyle(int style, unsigned pattern, int thickness);
void SetFillStyle(int pattern, int color);
void SetTextStyle(int font, int direction, int size);
void SetTextJustify(int horizontal, int vertical);
void OutText(const std::string& text);
void OutTextXY(int x, int y, const std::string& text);
int TextWidth(const std::string& text);
int TextHeight(const std::string& text);

// The frame buffer and the colour that each of the 16 palette entries shows (tests, front ends).
const GraphicsBuffer& GraphicsPixels();
int PaletteColor(int index);
