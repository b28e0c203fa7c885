// The RTF writer: plain RTF 1.x in 7-bit text. Fonts are written with
// \fcharset204, text with \'xx for Windows-1251 characters and \uN? for the
// rest; bullets both as \pn (for older readers) and as a list table (\ls1);
// each numbered list the same way, as a list of its own (\ls2 and on), so
// that its numbers start at 1 as the text control shows them.
// What the reader kept as RTF text (RichFormat.h) goes back where it stands:
// the fonts of the file read keep their numbers (the kept text names them),
// the text's own fonts follow them.
#include "Rtf.h"

#include "BoundedBlocks.h"

#include "Codec.h"
#include "RtfKeywords.h"
#include "RichFormat.h"

#include <QColor>
#include <QFont>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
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
    void Paragraph(const QTextBlock &block, const char *end = "\\par");
    QByteArray ParagraphProps(const QTextBlock &block);
    void Frame(const QTextFrame *frame);
    void Table(const QTextTable *table);
    void Num(const char *word, int value);
    void Kept(const QTextFormat &f, int textProperty, int idProperty);
    void Fields(const QTextCharFormat &f, const QTextBlock &block);
    void CloseFields(int keep);
    void SeedFonts();

    const QTextDocument *doc_;
    QFont def_;
    QColor defColor_; // invalid: automatic
    // The font table: the kept fonts of the file read at their numbers, then
    // the text's own (charset 204); a gap has an empty name and no entry.
    struct Font {
        QString name;
        int charset = 204;
        int codePage = 0; // a kept font without a charset: its code page
        bool kept = false;
    };
    std::vector<Font> fonts_;
    QSet<int> keptWritten_; // kept groups already written, by number
    struct OpenField {
        int id;
        RunAttrs last;
        bool haveLast;
    };
    std::vector<OpenField> fields_; // from the outermost in
    bool inTable_ = false; // writing a table's cell
    std::vector<QRgb> colors_;
    QByteArray body_;
    RunAttrs last_;
    bool haveLast_ = false;
    bool bullets_ = false;
    // numbered lists: the \ls number of each, and the kind of number (\levelnfc) of each \ls from 2 on
    QHash<const QTextList *, int> lsOf_;
    std::vector<int> nfcOfLs_;
    QByteArray sym_;
    bool symKept_ = false;
    std::vector<bool> known_;    // by the document's format index
    std::vector<RunAttrs> attrs_;
};

// Writes the kept groups a format carries, once for each number.
void Writer::Kept(const QTextFormat &f, int textProperty, int idProperty)
{
    if (!f.hasProperty(textProperty))
        return;
    const int id = f.intProperty(idProperty);
    if (keptWritten_.contains(id))
        return;
    keptWritten_.insert(id);
    body_ += f.property(textProperty).toByteArray();
}

// Closes the open fields beyond the first `keep`: the state they changed
// goes back to what it was where they opened.
void Writer::CloseFields(int keep)
{
    while (int(fields_.size()) > keep) {
        body_ += "}}";
        last_ = fields_.back().last;
        haveLast_ = fields_.back().haveLast;
        fields_.pop_back();
    }
}

// Opens and closes fields so that the ones a fragment belongs to are open.
void Writer::Fields(const QTextCharFormat &f, const QTextBlock &block)
{
    const QVariantList chain = f.property(kRtfFields).toList();
    int same = 0;
    while (same < int(fields_.size()) && 2 * same + 1 < chain.size()
           && fields_[size_t(same)].id == chain[2 * same].toInt())
        ++same;
    if (same < int(fields_.size())) {
        CloseFields(same);
        // The paragraph's properties set inside the fields went with them.
        body_ += ParagraphProps(block);
    }
    for (qsizetype i = 2 * same; i + 1 < chain.size(); i += 2) {
        fields_.push_back(OpenField{chain[i].toInt(), last_, haveLast_});
        body_ += chain[i + 1].toByteArray();
    }
}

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
    for (size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i].charset == 204 && fonts_[i].name == name)
            return int(i);
    fonts_.push_back(Font{name});
    return int(fonts_.size()) - 1;
}

void Writer::SeedFonts()
{
    // Numbers beyond this are not kept (Word names theme fonts 31500 and on):
    // the kept text that names them shows another font.
    constexpr int kMaxKeptFontNumber = 1024;
    const QVariantList kept = doc_->property(kRtfFonts).toList();
    for (qsizetype i = 0; i + 3 < kept.size(); i += 4) {
        const int number = kept[i].toInt();
        if (number < 0 || number >= kMaxKeptFontNumber)
            continue;
        if (size_t(number) >= fonts_.size())
            fonts_.resize(size_t(number) + 1, Font{QString(), -1});
        QString name = kept[i + 1].toString();
        name.removeIf([](QChar c) { return IsDroppedFromFontName(c.unicode()); });
        fonts_[size_t(number)] = Font{name.trimmed(), kept[i + 2].toInt(), kept[i + 3].toInt(), true};
    }
    // The colour table keeps its numbers when its first entry is automatic,
    // as every office program writes it.
    const QVariantList colors = doc_->property(kRtfColors).toList();
    if (!colors.isEmpty() && !colors[0].value<QColor>().isValid()) {
        for (qsizetype i = 1; i < colors.size() && i < 4096; ++i)
            colors_.push_back(colors[i].value<QColor>().rgb());
    }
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

QByteArray Writer::ParagraphProps(const QTextBlock &block)
{
    QByteArray saved;
    saved.swap(body_);
    const QTextBlockFormat bf = block.blockFormat();
    body_ += "\\pard";
    if (inTable_)
        body_ += "\\intbl";
    if (const QTextList *list = block.textList()) {
        int nfc = 23;
        const char *pn = "";
        switch (list->format().style()) {
        case QTextListFormat::ListDecimal: nfc = 0; pn = "\\pndec"; break;
        case QTextListFormat::ListUpperRoman: nfc = 1; pn = "\\pnucrm"; break;
        case QTextListFormat::ListLowerRoman: nfc = 2; pn = "\\pnlcrm"; break;
        case QTextListFormat::ListUpperAlpha: nfc = 3; pn = "\\pnucltr"; break;
        case QTextListFormat::ListLowerAlpha: nfc = 4; pn = "\\pnlcltr"; break;
        default: break;
        }
        if (nfc == 23) {
            bullets_ = true;
            // The symbol font follows the fonts of the text in the font table.
            body_ += "{\\pntext\\f" + sym_ + "\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf" + sym_
                     + "\\pnindent0{\\pntxtb\\'b7}}\\ls1";
        } else {
            auto it = lsOf_.find(list);
            if (it == lsOf_.end()) {
                nfcOfLs_.push_back(nfc);
                it = lsOf_.insert(list, int(nfcOfLs_.size()) + 1);
            }
            body_ += "{\\pntext ";
            EscapeText(list->itemText(block), body_);
            body_ += "\\tab}{\\*\\pn\\pnlvlbody";
            body_ += pn;
            body_ += "\\pnstart1\\pnindent0{\\pntxta .}}\\ls" + QByteArray::number(*it);
        }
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
    body_.swap(saved);
    return saved;
}

void Writer::Paragraph(const QTextBlock &block, const char *end)
{
    // A paragraph in pieces is written as one: its properties once, before
    // the first piece, its end after the last.
    const bool continued = !inTable_ && IsContinuation(block.next());
    if (inTable_ || !IsContinuation(block))
        body_ += ParagraphProps(block);
    bool any = false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        if (!frag.isValid() || frag.length() == 0)
            continue;
        const QTextCharFormat f = frag.charFormat();
        Fields(f, block);
        Kept(f, kRtfKeptBefore, kRtfKeptId);
        if (f.hasProperty(kRtfObject)) {
            // A picture, object or shape: its group as it was read, once for
            // each of its characters.
            const QByteArray object = f.property(kRtfObject).toByteArray();
            Props(AttrsOf(frag)); // the format it stands in, as for text
            for (const QChar c : frag.text())
                if (c == QChar::ObjectReplacementCharacter)
                    body_ += object;
        } else {
            Props(AttrsOf(frag));
            Text(frag.text());
        }
        any = true;
    }
    if (!any && !continued)
        Props(AttrsOf(block));
    Kept(block.blockFormat(), kRtfKeptAtEnd, kRtfKeptEndId);
    if (inTable_)
        CloseFields(0); // a field never spans cells
    if (!continued)
        body_ += end;
    body_ += "\r\n";
}

// The paragraphs and tables of a frame in order. The document's empty first
// paragraph before a table is not written: the text control always has one
// there, the file had none.
void Writer::Frame(const QTextFrame *frame)
{
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (const QTextFrame *child = it.currentFrame()) {
            if (const auto *table = qobject_cast<const QTextTable *>(child); table && !inTable_)
                Table(table);
            else
                Frame(child); // a table in a cell, or another frame: its paragraphs
            continue;
        }
        const QTextBlock block = it.currentBlock();
        if (!block.isValid())
            continue;
        if (frame == doc_->rootFrame() && block.blockNumber() == 0 && block.length() == 1
            && !block.blockFormat().hasProperty(kRtfKeptAtEnd)) {
            auto next = it;
            ++next;
            if (!next.atEnd() && qobject_cast<const QTextTable *>(next.currentFrame()))
                continue;
        }
        Paragraph(block);
    }
}

// A table as RTF rows: each row states its cells' right edges (from the
// columns' widths) and borders, then each cell's paragraphs, the last one
// ended by \cell.
void Writer::Table(const QTextTable *table)
{
    CloseFields(0);
    const QTextTableFormat tf = table->format();
    const QList<QTextLength> widths = tf.columnWidthConstraints();
    const int columns = table->columns();
    // The rows' left edge as it was read (the reader bounds it), else the margin.
    const int left = qBound(-31680, tf.intProperty(kRtfRowLeft), 31680);
    QByteArray rowHead = "\\trowd\\trgaph108\\trleft" + QByteArray::number(left);
    int right = left;
    for (int c = 0; c < columns; ++c) {
        const QTextLength w = c < widths.size() ? widths[c] : QTextLength();
        const int twips = w.type() == QTextLength::FixedLength && w.rawValue() > 0
                              ? qBound(15, PxToTwips(w.rawValue()), 31680)
                              : qMax(15, 9638 / qMax(1, columns));
        right += twips;
        rowHead += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                   "\\clbrdrr\\brdrs\\brdrw10\\cellx"
                   + QByteArray::number(right);
    }
    rowHead += "\r\n";
    inTable_ = true;
    for (int r = 0; r < table->rows(); ++r) {
        body_ += rowHead;
        for (int c = 0; c < columns; ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.row() != r || cell.column() != c) { // covered by a spanning cell
                body_ += "\\pard\\intbl\\cell\r\n";
                continue;
            }
            std::vector<QTextBlock> blocks;
            for (auto it = cell.begin(); !it.atEnd(); ++it) {
                if (it.currentBlock().isValid())
                    blocks.push_back(it.currentBlock());
                else if (const QTextFrame *inner = it.currentFrame())
                    for (QTextBlock b = inner->firstCursorPosition().block();
                         b.isValid() && b.position() <= inner->lastPosition(); b = b.next())
                        blocks.push_back(b);
            }
            for (size_t i = 0; i < blocks.size(); ++i)
                Paragraph(blocks[i], i + 1 == blocks.size() ? "\\cell" : "\\par");
            if (blocks.empty())
                body_ += "\\pard\\intbl\\cell\r\n";
        }
        body_ += "\\row\r\n";
    }
    inTable_ = false;
}

QByteArray Writer::Write()
{
    // First pass: the font and colour tables, so that the symbol font's number is known.
    SeedFonts();
    FontIndex(def_.family());
    for (QTextBlock b = doc_->begin(); b.isValid(); b = b.next()) {
        AttrsOf(b);
        for (auto it = b.begin(); !it.atEnd(); ++it)
            AttrsOf(it.fragment());
    }
    // The symbol font of the bullets: the kept table's own when it has one
    // (the file this writer wrote has it), else one after the others.
    symKept_ = false;
    sym_ = QByteArray::number(qulonglong(fonts_.size()));
    for (size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i].kept && fonts_[i].charset == 2 && fonts_[i].name == QLatin1String("Symbol")) {
            sym_ = QByteArray::number(qulonglong(i));
            symKept_ = true;
            break;
        }
    // Room for the text at a few bytes a character, so that the body is not
    // copied again and again as it grows.
    body_.reserve(qsizetype(doc_->characterCount()) * 3 + 4096);
    Frame(doc_->rootFrame());
    CloseFields(0);

    QByteArray out;
    out.reserve(body_.size() + 1024);
    const int deff = FontIndex(def_.family());
    out += "{\\rtf1\\ansi\\ansicpg1251\\deff" + QByteArray::number(deff) + "\\deflang1049\\uc1{\\fonttbl";
    for (size_t i = 0; i < fonts_.size(); ++i) {
        const Font &font = fonts_[i];
        if (font.charset < 0 && !font.kept)
            continue; // a gap between kept numbers
        out += "{\\f" + QByteArray::number(qulonglong(i)) + "\\fnil";
        if (font.charset >= 0)
            out += "\\fcharset" + QByteArray::number(font.charset);
        else if (font.codePage > 0)
            out += "\\cpg" + QByteArray::number(font.codePage);
        out += ' ';
        EscapeText(font.name, out);
        out += ";}";
    }
    const QByteArray &sym = sym_;
    if (bullets_ && !symKept_)
        out += "{\\f" + sym + "\\fnil\\fcharset2 Symbol;}";
    out += "}\r\n{\\colortbl ;";
    for (const QRgb c : colors_)
        out += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) + "\\blue"
               + QByteArray::number(qBlue(c)) + ';';
    out += "}\r\n";
    if (bullets_ || !nfcOfLs_.empty()) {
        QByteArray lists = "{\\*\\listtable";
        QByteArray overrides = "{\\*\\listoverridetable";
        if (bullets_) {
            lists += "{\\list\\listtemplateid1\\listsimple{\\listlevel\\levelnfc23\\leveljc0"
                     "\\levelfollow0\\levelstartat1\\levelindent0{\\leveltext\\'01\\'b7;}{\\levelnumbers;}\\f"
                     + sym + "\\fi-360\\li720}{\\listname ;}\\listid1}";
            overrides += "{\\listoverride\\listid1\\listoverridecount0\\ls1}";
        }
        // A numbered list: "<number>." with the number at the first place.
        for (size_t i = 0; i < nfcOfLs_.size(); ++i) {
            const QByteArray id = QByteArray::number(qulonglong(i) + 2);
            lists += "{\\list\\listtemplateid" + id + "\\listsimple{\\listlevel\\levelnfc"
                     + QByteArray::number(nfcOfLs_[i])
                     + "\\leveljc0\\levelfollow0\\levelstartat1\\levelindent0{\\leveltext\\'02\\'00.;}"
                       "{\\levelnumbers\\'01;}\\fi-360\\li720}{\\listname ;}\\listid"
                     + id + "}";
            overrides += "{\\listoverride\\listid" + id + "\\listoverridecount0\\ls" + id + "}";
        }
        out += lists + "}\r\n" + overrides + "}\r\n";
    }
    out += doc_->property(kRtfPrologue).toByteArray();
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

int CountKeptGroups(const QTextDocument *document)
{
    QSet<int> ids;
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat bf = b.blockFormat();
        if (bf.hasProperty(kRtfKeptAtEnd))
            ids.insert(bf.intProperty(kRtfKeptEndId));
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.hasProperty(kRtfKeptBefore))
                ids.insert(f.intProperty(kRtfKeptId));
        }
    }
    return int(ids.size());
}

unsigned KeptGroupsLost(const QTextDocument *document)
{
    const int read = document->property(kRtfKeptCount).toInt();
    return read > 0 && CountKeptGroups(document) < read ? rlKeptDeleted : 0;
}

} // namespace plat
