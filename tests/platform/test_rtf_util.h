#pragma once
// Helpers of the RTF tests: a document's text and formats as plain values.
#include "platform/Rtf.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <ostream>
#include <vector>

namespace rtftest {

struct CharInfo {
    QString family;
    double points = 0;
    bool bold = false, italic = false, underline = false, strike = false;
    QString color; // "" when the text has no colour of its own
    bool operator==(const CharInfo &) const = default;
};

struct BlockInfo {
    QString text;
    int align = 0; // Qt::Alignment horizontal bits
    double indent = 0, left = 0, right = 0;
    bool bullet = false;
    std::vector<CharInfo> chars;
    bool operator==(const BlockInfo &) const = default;
};

inline CharInfo Info(const QTextCharFormat &f)
{
    CharInfo c;
    const QStringList fams = f.fontFamilies().toStringList();
    c.family = fams.isEmpty() ? QString() : fams.first();
    c.points = f.fontPointSize();
    c.bold = f.fontWeight() >= QFont::Bold;
    c.italic = f.fontItalic();
    c.underline = f.fontUnderline();
    c.strike = f.fontStrikeOut();
    if (f.hasProperty(QTextFormat::ForegroundBrush))
        c.color = f.foreground().color().name();
    return c;
}

// With resolveFamily, text without a font of its own shows the document's default font.
inline std::vector<BlockInfo> Snapshot(const QTextDocument &doc, bool resolveFamily = false)
{
    std::vector<BlockInfo> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        BlockInfo bi;
        bi.text = b.text();
        const QTextBlockFormat bf = b.blockFormat();
        bi.align = int(bf.alignment() & Qt::AlignHorizontal_Mask);
        bi.indent = bf.textIndent();
        bi.left = bf.leftMargin();
        bi.right = bf.rightMargin();
        bi.bullet = b.textList() != nullptr;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            CharInfo ci = Info(it.fragment().charFormat());
            if (resolveFamily && ci.family.isEmpty())
                ci.family = doc.defaultFont().family();
            for (int i = 0; i < it.fragment().length(); ++i)
                bi.chars.push_back(ci);
        }
        out.push_back(bi);
    }
    return out;
}

// Loads RTF given as a string (Latin-1 bytes) into doc.
inline void Load(QTextDocument &doc, const QByteArray &rtf) { plat::ReadRtf(rtf, &doc); }

inline QString Text(const QByteArray &rtf)
{
    QTextDocument doc;
    Load(doc, rtf);
    // Raw text keeps no-break spaces and line separators; blocks are joined by '\n'.
    return doc.toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

// The format of character i of the document.
inline CharInfo CharAt(const QTextDocument &doc, int pos)
{
    const QTextBlock b = doc.findBlock(pos);
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (pos >= f.position() && pos < f.position() + f.length())
            return Info(f.charFormat());
    }
    return {};
}

// Printers for test failures (found by argument-dependent lookup).
inline std::ostream &operator<<(std::ostream &os, const CharInfo &c)
{
    return os << c.family.toStdString() << ' ' << c.points << (c.bold ? " b" : "") << (c.italic ? " i" : "")
              << (c.underline ? " u" : "") << (c.strike ? " s" : "") << ' ' << c.color.toStdString();
}
inline std::ostream &operator<<(std::ostream &os, const BlockInfo &b)
{
    os << '"' << b.text.toStdString() << "\" align " << b.align << " fi " << b.indent << " li " << b.left << " ri "
       << b.right << (b.bullet ? " bullet" : "") << " [";
    for (const auto &c : b.chars)
        os << '(' << c << ')';
    return os << ']';
}

} // namespace rtftest
