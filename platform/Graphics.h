#pragma once
// Colours, pixel fonts and text alignment, shared by the controls, the forms and the text
// controls.
#include <QColor>
#include <QFont>
#include <QtGlobal>

namespace plat {

using TColor = qint32;            // 0x00BBGGRR, or 0x80000000 + system colour index
QColor ColorFromTColor(TColor c); // system colours map to the palette
TColor TColorFromColor(const QColor &c);
// The palette colour that stands for system colour `index` (clWindow is 5).
QColor SystemColor(int index);

// The standard colours (0x00BBGGRR) and the system colours used.
constexpr TColor clBlack = 0;
constexpr TColor clGray = 0x808080;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBtnFace = TColor(0x8000000F);
constexpr TColor clWindow = TColor(0x80000005);     // -2147483643
constexpr TColor clWindowText = TColor(0x80000008); // -2147483640

// A font as the window system gives it: a family and a character height in
// pixels (the design's negative Height), taken at 96 dots per inch.
QFont PixelFont(const QString &family, int pixels);

enum TAlignment { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

} // namespace plat
