// Colours (the colour values of the window system and the palette entries
// that stand for its system colours) and pixel fonts.
#include "Graphics.h"

#include <QApplication>
#include <QPalette>

namespace plat {

// The system colour indexes and the palette entries that stand for them.
QColor SystemColor(int index)
{
    const QPalette pal = QApplication::palette();
    switch (index) {
    case 0: return pal.color(QPalette::Button);             // clScrollBar
    case 1: return pal.color(QPalette::Window);             // clBackground
    case 2: return pal.color(QPalette::Highlight);          // clActiveCaption
    case 3: return pal.color(QPalette::Mid);                // clInactiveCaption
    case 4: return pal.color(QPalette::Window);             // clMenu
    case 5: return pal.color(QPalette::Base);               // clWindow
    case 6: return pal.color(QPalette::Shadow);             // clWindowFrame
    case 7: return pal.color(QPalette::WindowText);         // clMenuText
    case 8: return pal.color(QPalette::Text);               // clWindowText
    case 9: return pal.color(QPalette::HighlightedText);    // clCaptionText
    case 10: return pal.color(QPalette::Button);            // clActiveBorder
    case 11: return pal.color(QPalette::Button);            // clInactiveBorder
    case 12: return pal.color(QPalette::Mid);               // clAppWorkSpace
    case 13: return pal.color(QPalette::Highlight);         // clHighlight
    case 14: return pal.color(QPalette::HighlightedText);   // clHighlightText
    case 15: return pal.color(QPalette::Button);            // clBtnFace
    case 16: return pal.color(QPalette::Dark);              // clBtnShadow
    case 17: return pal.color(QPalette::Disabled, QPalette::Text); // clGrayText
    case 18: return pal.color(QPalette::ButtonText);        // clBtnText
    case 19: return pal.color(QPalette::Disabled, QPalette::WindowText); // clInactiveCaptionText
    case 20: return pal.color(QPalette::Light);             // clBtnHighlight
    case 21: return pal.color(QPalette::Shadow);            // cl3DDkShadow
    case 22: return pal.color(QPalette::Midlight);          // cl3DLight
    case 23: return pal.color(QPalette::ToolTipText);       // clInfoText
    case 24: return pal.color(QPalette::ToolTipBase);       // clInfoBk
    case 26: return pal.color(QPalette::Link);              // clHotLight
    case 27: return pal.color(QPalette::Highlight);         // clGradientActiveCaption
    case 28: return pal.color(QPalette::Mid);               // clGradientInactiveCaption
    case 29: return pal.color(QPalette::Highlight);         // clMenuHighlight
    case 30: return pal.color(QPalette::Window);            // clMenuBar
    default: return pal.color(QPalette::Window);
    }
}

QColor ColorFromTColor(TColor c)
{
    const quint32 v = quint32(c);
    if ((v & 0xFF000000u) == 0x80000000u)
        return SystemColor(int(v & 0xFFu));
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

TColor TColorFromColor(const QColor &c)
{
    return TColor(quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16));
}

QFont PixelFont(const QString &family, int pixels)
{
    QFont f(family);
    f.setPixelSize(pixels);
    return f;
}

} // namespace plat
