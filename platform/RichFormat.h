#pragma once
// How rich text is held in a QTextDocument, shared by the RTF reader/writer
// and the rich-text control:
//  - characters: font family (QTextCharFormat::setFontFamilies, first entry),
//    point size (setFontPointSize; RTF half points allowed), bold (weight >=
//    QFont::Bold), italic, underline, strike-out, colour as foreground brush
//    (no foreground property = the control's default text colour);
//  - paragraphs: alignment (AlignLeft, AlignRight, AlignHCenter, AlignJustify);
//    indents kept in pixels at 96 dots per inch, 15 twips to the pixel:
//    leftMargin = \li, textIndent = \fi (first line relative to the left
//    indent, may be negative), rightMargin = \ri;
//  - a bulleted paragraph belongs to a QTextList of style ListDisc whose
//    indent is 0 (the block's own left margin places it).
#include <QTextBlockFormat>
#include <QTextListFormat>
#include <cmath>

namespace plat {

constexpr double kTwipsPerPixel = 15.0;
inline qreal TwipsToPx(int twips) { return twips / kTwipsPerPixel; }
inline int PxToTwips(qreal px) { return int(std::lround(px * kTwipsPerPixel)); }

// Bullet paragraphs in a row go into lists of at most kBulletListChunk
// paragraphs: Qt revisits every paragraph of a list each time one is added
// or removed, so one list of n paragraphs would cost n * n.
constexpr int kBulletListChunk = 8;

// The list format every bullet uses.
inline QTextListFormat BulletListFormat()
{
    QTextListFormat f;
    f.setStyle(QTextListFormat::ListDisc);
    f.setIndent(0);
    return f;
}

} // namespace plat
