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
//    indent is one step; the rich-text control makes its document's step
//    kBulletRoomPx wide, the room its bullet is drawn in left of the text
//    (the block's own margins, the paragraph's indents, are left as read).
#include <QFont>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextListFormat>
#include <cmath>

namespace plat {

constexpr double kTwipsPerPixel = 15.0;
inline qreal TwipsToPx(int twips) { return twips / kTwipsPerPixel; }
inline int PxToTwips(qreal px) { return int(std::lround(px * kTwipsPerPixel)); }

// The point size of a font, also when it was given in pixels (96 dots per
// inch: 12 pixels are 9 points); 12 points for a font with neither.
inline qreal PointSizeOf(const QFont &f)
{
    if (f.pointSizeF() > 0)
        return f.pointSizeF();
    if (f.pixelSize() > 0)
        return f.pixelSize() * 72.0 / 96.0;
    return 12;
}

// A character format resolved against the document's default font: what the
// text shows. The control's attributes, the RTF writer and the fitting of
// tall paragraphs all read formats through this one rule.
struct ResolvedChar {
    QString family;
    qreal points = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
};
// Its size alone, in points.
inline qreal ResolvedPoints(const QTextCharFormat &f, const QFont &def)
{
    if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0)
        return f.fontPointSize();
    if (f.hasProperty(QTextFormat::FontPixelSize) && f.intProperty(QTextFormat::FontPixelSize) > 0)
        return f.intProperty(QTextFormat::FontPixelSize) * 72.0 / 96.0;
    return PointSizeOf(def);
}
inline ResolvedChar ResolveCharFormat(const QTextCharFormat &f, const QFont &def)
{
    ResolvedChar r;
    const QStringList families = f.hasProperty(QTextFormat::FontFamilies) ? f.fontFamilies().toStringList()
                                                                           : QStringList();
    if (!families.isEmpty())
        r.family = families.first();
    else if (f.hasProperty(QTextFormat::FontFamily))
        r.family = f.property(QTextFormat::FontFamily).toString();
    else
        r.family = def.family();
    r.points = ResolvedPoints(f, def);
    r.bold = (f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() : def.weight()) >= QFont::Bold;
    r.italic = f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : def.italic();
    r.underline = (f.hasProperty(QTextFormat::TextUnderlineStyle) || f.hasProperty(QTextFormat::FontUnderline))
                      ? f.fontUnderline()
                      : def.underline();
    r.strike = f.hasProperty(QTextFormat::FontStrikeOut) ? f.fontStrikeOut() : def.strikeOut();
    return r;
}

// Bullet paragraphs in a row go into lists of at most kBulletListChunk
// paragraphs: Qt revisits every paragraph of a list each time one is added
// or removed, so one list of n paragraphs would cost n * n.
constexpr int kBulletListChunk = 8;

// The room a bullet is drawn in: its paragraph's text sits this much right of
// its indents, so that the bullet left of the text shows whole even where the
// first line starts at the page's left edge (or the few pixels beyond it that
// the ruler reaches). 22 pixels hold the bullet of text up to 20 points.
constexpr qreal kBulletRoomPx = 22;

// The list format every bullet uses.
inline QTextListFormat BulletListFormat()
{
    QTextListFormat f;
    f.setStyle(QTextListFormat::ListDisc);
    f.setIndent(1);
    return f;
}

} // namespace plat
