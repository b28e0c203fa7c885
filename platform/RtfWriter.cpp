// The RTF writer: plain RTF 1.x in 7-bit text. Fonts are written with
// \fcharset204, text with \'xx for Windows-1251 characters and \uN? for the
// rest; bullets both as \pn (for older readers) and as a list table (\ls1).
#include "Rtf.h"

#include "Codec.h"
#include "RtfKeywords.h"
#include "RichFormat.h"

#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <charconv>
#include <vector>

namespace plat {

namespace {

struct RunAttrs {
    int font = 0;
    int halfPoints = 24;
    int color = 0; // index into the colour table, 0: automatic
    bool bold = false, italic = false, underline = false, strike = false;
};

class Writer {
public:
    Writer(const QTextDocument *doc, const QColor &defaultColor)
        : doc_(doc), def_(doc->defaultFont()), defColor_(defaultColor)
    {
    }
    QByteArray Write();

private:
    RunAttrs Attrs(const QTextCharFormat &f);
    // The attributes of a fragment's or a block's format, each format
    // resolved once: a document has few formats and many runs.
    template <class T>
    RunAttrs AttrsOf(const T &fragmentOrBlock);
    int FontIndex(const QString &family);
    int ColorIndex(const QColor &c);
    void Text(QStringView text);
    void Props(const RunAttrs &a);
    void Paragraph(const QTextBlock &block);
    void Num(const char *word, int value);

    const QTextDocument *doc_;
    QFont def_;
    QColor defColor_; // invalid: automatic
    QStringList fonts_;
    std::vector<QRgb> colors_;
    QByteArray body_;
    RunAttrs last_;
    bool haveLast_ = false;
    bool bullets_ = false;
    QByteArray sym_;
    std::vector<bool> known_;    // by the document's format index
    std::vector<RunAttrs> attrs_;
};

void Writer::Num(const char *word, int value)
{
    char text[24];
    char *p = text;
    *p++ = '\\';
    while (*word)
        *p++ = *word++;
    p = std::to_chars(p, text + sizeof text, value).ptr;
    body_.append(text, p - text);
}

template <class T>
RunAttrs Writer::AttrsOf(const T &fragmentOrBlock)
{
    const int index = fragmentOrBlock.charFormatIndex();
    if (index < 0)
        return Attrs(fragmentOrBlock.charFormat());
    if (index >= qsizetype(known_.size())) {
        known_.resize(index + 1, false);
        attrs_.resize(index + 1);
    }
    if (!known_[index]) {
        attrs_[index] = Attrs(fragmentOrBlock.charFormat());
        known_[index] = true;
    }
    return attrs_[index];
}

int Writer::FontIndex(const QString &family)
{
    QString name = family;
    name.removeIf([](QChar c) { return IsDroppedFromFontName(c.unicode()); });
    name = name.trimmed();
    const int i = int(fonts_.indexOf(name));
    if (i >= 0)
        return i;
    fonts_.append(name);
    return int(fonts_.size()) - 1;
}

int Writer::ColorIndex(const QColor &c)
{
    const QRgb rgb = c.rgb();
    for (size_t i = 0; i < colors_.size(); ++i)
        if (colors_[i] == rgb)
            return int(i) + 1;
    colors_.push_back(rgb);
    return int(colors_.size());
}

RunAttrs Writer::Attrs(const QTextCharFormat &f)
{
    RunAttrs a;
    const ResolvedChar r = ResolveCharFormat(f, def_);
    a.font = FontIndex(r.family);
    a.halfPoints = qBound(1, int(std::lround(r.points * 2)), 3276);
    a.bold = r.bold;
    a.italic = r.italic;
    a.underline = r.underline;
    a.strike = r.strike;
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        a.color = ColorIndex(f.foreground().color());
    else if (defColor_.isValid())
        a.color = ColorIndex(defColor_);
    return a;
}

void Writer::Props(const RunAttrs &a)
{
    const int before = int(body_.size());
    if (!haveLast_ || a.font != last_.font)
        Num("f", a.font);
    if (!haveLast_ || a.halfPoints != last_.halfPoints)
        Num("fs", a.halfPoints);
    if (!haveLast_ || a.bold != last_.bold)
        body_ += a.bold ? "\\b" : "\\b0";
    if (!haveLast_ || a.italic != last_.italic)
        body_ += a.italic ? "\\i" : "\\i0";
    if (!haveLast_ || a.underline != last_.underline)
        body_ += a.underline ? "\\ul" : "\\ulnone";
    if (!haveLast_ || a.strike != last_.strike)
        body_ += a.strike ? "\\strike" : "\\strike0";
    if (!haveLast_ || a.color != last_.color)
        Num("cf", a.color);
    if (int(body_.size()) != before)
        body_ += ' ';
    last_ = a;
    haveLast_ = true;
}

// Appends text as 7-bit RTF; control words end with a space delimiter.
void EscapeText(QStringView text, QByteArray &out)
{
    static const char hex[] = "0123456789abcdef";
    const auto plain = [](char16_t u) { return u >= 0x20 && u < 0x7F && u != '\\' && u != '{' && u != '}'; };
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t u = text[i].unicode();
        if (plain(u)) {
            // A run of characters that stand for themselves goes in at once.
            qsizetype end = i + 1;
            while (end < text.size() && plain(text[end].unicode()))
                ++end;
            const qsizetype at = out.size();
            out.resize(at + (end - i));
            char *p = out.data() + at;
            for (qsizetype k = i; k < end; ++k)
                *p++ = char(text[k].unicode());
            i = end - 1;
            continue;
        }
        const QChar ch(u);
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u >= 0x20 && u < 0x7F) {
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == 0x2028) {
            out += "\\line ";
        } else if (u < 0x20 || IsStructureChar(u)) {
            // structure and object markers carry no text
        } else if (const int b = Cp1251Byte(ch); b >= 0x80) {
            const char escaped[4] = {'\\', '\'', hex[b >> 4], hex[b & 15]};
            out.append(escaped, 4);
        } else {
            out += "\\u";
            out += QByteArray::number(int(static_cast<short>(u)));
            out += '?';
        }
    }
}

void Writer::Text(QStringView text) { EscapeText(text, body_); }

void Writer::Paragraph(const QTextBlock &block)
{
    const QTextBlockFormat bf = block.blockFormat();
    body_ += "\\pard";
    if (block.textList()) {
        bullets_ = true;
        // The symbol font follows the fonts of the text in the font table.
        body_ += "{\\pntext\\f" + sym_ + "\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf" + sym_
                 + "\\pnindent0{\\pntxtb\\'b7}}\\ls1";
    }
    const Qt::Alignment al = bf.alignment() & Qt::AlignHorizontal_Mask;
    if (al & Qt::AlignHCenter)
        body_ += "\\qc";
    else if (al & Qt::AlignJustify)
        body_ += "\\qj";
    else if (al & (Qt::AlignRight | Qt::AlignTrailing))
        body_ += "\\qr";
    if (const int fi = PxToTwips(bf.textIndent()))
        Num("fi", fi);
    if (const int li = PxToTwips(bf.leftMargin()))
        Num("li", li);
    if (const int ri = PxToTwips(bf.rightMargin()))
        Num("ri", ri);
    body_ += ' ';
    bool any = false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        if (!frag.isValid() || frag.length() == 0)
            continue;
        Props(AttrsOf(frag));
        Text(frag.text());
        any = true;
    }
    if (!any)
        Props(AttrsOf(block));
    body_ += "\\par\r\n";
}

QByteArray Writer::Write()
{
    // First pass: the font and colour tables, so that the symbol font's number is known.
    FontIndex(def_.family());
    for (QTextBlock b = doc_->begin(); b.isValid(); b = b.next()) {
        AttrsOf(b);
        for (auto it = b.begin(); !it.atEnd(); ++it)
            AttrsOf(it.fragment());
    }
    sym_ = QByteArray::number(fonts_.size());
    // Room for the text at a few bytes a character, so that the body is not
    // copied again and again as it grows.
    body_.reserve(qsizetype(doc_->characterCount()) * 3 + 4096);
    for (QTextBlock b = doc_->begin(); b.isValid(); b = b.next())
        Paragraph(b);

    QByteArray out;
    out.reserve(body_.size() + 1024);
    out += "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049\\uc1{\\fonttbl";
    for (int i = 0; i < fonts_.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset204 ";
        EscapeText(fonts_[i], out);
        out += ";}";
    }
    const QByteArray &sym = sym_;
    if (bullets_)
        out += "{\\f" + sym + "\\fnil\\fcharset2 Symbol;}";
    out += "}\r\n{\\colortbl ;";
    for (const QRgb c : colors_)
        out += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) + "\\blue"
               + QByteArray::number(qBlue(c)) + ';';
    out += "}\r\n";
    if (bullets_) {
        out += "{\\*\\listtable{\\list\\listtemplateid1\\listsimple{\\listlevel\\levelnfc23\\leveljc0"
               "\\levelfollow0\\levelstartat1\\levelindent0{\\leveltext\\'01\\'b7;}{\\levelnumbers;}\\f"
               + sym + "\\fi-360\\li720}{\\listname ;}\\listid1}}\r\n"
               "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}\r\n";
    }
    out += body_;
    out += "}\r\n";
    return out;
}

} // namespace

QByteArray WriteRtf(const QTextDocument *document) { return WriteRtf(document, QColor()); }

QByteArray WriteRtf(const QTextDocument *document, const QColor &defaultColor)
{
    Writer w(document, defaultColor);
    return w.Write();
}

} // namespace plat
