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
//    indent is one step; a numbered one to a list of style ListDecimal,
//    ListLowerAlpha, ListUpperAlpha, ListLowerRoman or ListUpperRoman, also
//    of one step. The rich-text control makes its document's step
//    kBulletRoomPx wide, the room its bullet or number is drawn in left of
//    the text (the block's own margins, the paragraph's indents, are left as
//    read);
//  - what the RTF reader keeps without interpreting it is held as the
//    original RTF text (see "Kept RTF" below).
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

// Numbered paragraphs go into lists of at most kNumberedListChunk: a list's
// numbers start at 1, so a longer run of numbers shows them again from 1
// (the writer writes them as one numbered run all the same).
constexpr int kNumberedListChunk = 1024;
inline int ListChunk(int style) { return style == QTextListFormat::ListDisc ? kBulletListChunk : kNumberedListChunk; }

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
// The list format of a numbered list (ListDecimal, ListLowerAlpha, ...), or
// of bullets.
inline QTextListFormat ListFormat(QTextListFormat::Style style)
{
    QTextListFormat f = BulletListFormat();
    f.setStyle(style);
    return f;
}

// --- Paragraphs in pieces ----------------------------------------------------
// Qt splits, shapes and lays out one whole block at a time, so a paragraph
// of megabytes would cost its whole length at every key. A paragraph longer
// than kPieceChars characters or kPieceRuns runs of one format is therefore
// held as several blocks: its first piece, then continuations, each marked by
// kContinuation in its block format (BoundedBlocks.h). Every continuation
// carries its paragraph's format but belongs to no list; the first piece
// holds the list item, the last the kept groups at the paragraph's end and
// the break's user state. The break before a continuation is a join: no
// paragraph break for anything outside the document (positions, text, the
// files written, the clipboard).
constexpr int kContinuation = QTextFormat::UserProperty + 0x5300;

// --- Kept RTF --------------------------------------------------------------
// RTF the document cannot show (headers, footers, footnotes, bookmarks,
// comments, field instructions, shapes, ignorable destinations) is kept as
// its original text and written back where it stood:
//  - a group that stands in the text is attached to the characters after it:
//    the run of text up to the next change of format (or the picture) that
//    follows it carries kRtfKeptBefore (the groups' text) and kRtfKeptId (a
//    number of its own, so that the run never merges with its neighbours).
//    The writer writes the groups before the first character that carries
//    the number, once: text typed inside the run, a change of its format and
//    the deletion of part of it keep them; only deleting the whole run loses
//    them. Groups with no text after them in their paragraph go on the
//    paragraph's block format (kRtfKeptAtEnd, kRtfKeptEndId) and are written
//    before its end;
//  - groups that describe the whole document (style sheet, \info, ...) and
//    stand before its text are a property of the document, kRtfPrologue,
//    written after the writer's own tables;
//  - a picture, an object or a shape is one character U+FFFC with a
//    QTextImageFormat: its name is a resource of the document (the PNG or
//    JPEG bytes, or a framed placeholder of the picture's size), its width
//    and height the size shown, kRtfObject the group's original text, which
//    the writer writes back as it was;
//  - the text a field shows stays text; each of its characters carries
//    kRtfFields, the chain of fields it belongs to from the outermost in, as
//    pairs of a number and the field's opening text up to and including
//    \fldrslt. The writer opens the fields before the first character of the
//    chain and closes them ("}}") after its last;
//  - a table's format carries kRtfRowLeft, the left edge of its rows in twips
//    (\trleft, often negative: the cells' text then lines up with the text
//    outside), so that its cells' edges are written back where they were.
// The original font and colour tables, which the kept text refers to, are the
// document's properties kRtfFonts (number, name, charset, code page for each
// font) and kRtfColors: the writer gives those fonts and colours the same
// numbers.
constexpr int kRtfKeptBefore = QTextFormat::UserProperty + 0x5200;
constexpr int kRtfKeptId = kRtfKeptBefore + 1;
constexpr int kRtfKeptAtEnd = kRtfKeptBefore + 2;
constexpr int kRtfKeptEndId = kRtfKeptBefore + 3;
constexpr int kRtfObject = kRtfKeptBefore + 4;
constexpr int kRtfFields = kRtfKeptBefore + 5;
constexpr int kRtfRowLeft = kRtfKeptBefore + 6;
inline constexpr char kRtfPrologue[] = "plat.rtfPrologue";
inline constexpr char kRtfFonts[] = "plat.rtfFonts";
inline constexpr char kRtfColors[] = "plat.rtfColors";
// The number of kept groups the document was read with (CountKeptGroups in
// Rtf.h): fewer at a save means some went with deleted text.
inline constexpr char kRtfKeptCount[] = "plat.rtfKeptCount";

} // namespace plat
