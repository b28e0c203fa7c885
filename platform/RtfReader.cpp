// The RTF reader: one pass over the bytes with a bounded stack of group
// states. Text is gathered into runs of one character format and inserted
// with a QTextCursor; paragraphs get their block format when they end.
#include "Rtf.h"
#include "LayerTexts.h"
#include "RtfKeywords.h"

#include "Codec.h"
#include "Exceptions.h"
#include "RichFormat.h"

#include <QColor>
#include <QHash>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <array>
#include <optional>
#include <vector>

namespace plat {

namespace {

constexpr int kMaxDepth = 1000;
constexpr int kMaxIndentTwips = 31680; // 22 inches
constexpr int kSymbolCodePage = -2;    // bytes stand for themselves (Latin-1)

enum class Dest : unsigned char { Text, Skip, FontTable, ColorTable, Pn };

struct CharProps {
    int font = -1; // -1: the default font (\deff)
    int halfPoints = 24;
    int color = 0;
    bool bold = false, italic = false, underline = false, strike = false, hidden = false;
    bool operator==(const CharProps &) const = default;
};

struct ParaProps {
    Qt::Alignment align = Qt::AlignLeft;
    int fi = 0, li = 0, ri = 0;
    bool bullet = false;
};

struct State {
    CharProps chr;
    ParaProps para;
    Dest dest = Dest::Text;
    int uc = 1;
    bool pnBullet = false;
};

struct FontEntry {
    QString name;
    int codePage = 0; // 0: the document's \ansicpg
};

int CodePageForCharset(int charset)
{
    switch (charset) {
    case 0: return 1252;
    case 2: return kSymbolCodePage;
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return 0; // 1 (default) and unknown: the document's code page
    }
}

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

class Reader {
public:
    Reader(QByteArrayView bytes, QTextDocument *doc) : in_(bytes), cursor_(doc) {}
    void Run(const std::function<void(int)> &progress);
    // What the document could not take (RtfLoss flags).
    unsigned Losses() const { return losses_; }

private:
    // input
    void ParseControl();
    void HandleKeyword(Kw kw, bool hasParam, int param);
    void HandleByte(unsigned char b);
    void OpenGroup();
    bool CloseGroup(); // false when the outermost group closed
    // text
    int CurrentCodePage();
    void AddByte(unsigned char b);
    void AddChar(char32_t ch);
    void DecodePending();
    void AppendUnit(char16_t u, const CharProps &props);
    void FlushRun();
    QTextCharFormat Format(const CharProps &p);
    void EnsureBlock();
    void EndParagraph();
    void FinishBlock();
    // tables
    void CommitFont();

    QByteArrayView in_;
    qsizetype pos_ = 0;
    QTextCursor cursor_;

    State cur_;
    std::vector<State> stack_;
    int overflow_ = 0;     // groups nested deeper than kMaxDepth
    bool star_ = false;    // \* seen, waiting for the destination keyword
    int skipChars_ = 0;    // fallback characters left to skip after \uN
    unsigned losses_ = 0;  // RtfLoss flags of what was met and not kept

    int ansiCp_ = 1252;
    int deff_ = 0;
    QHash<int, FontEntry> fonts_;
    std::vector<QColor> colors_;
    // The formats last built, for runs that come back to a format (bold and
    // plain in turn); emptied when the font or colour table changes.
    struct KnownFormat {
        CharProps props;
        QTextCharFormat format;
    };
    std::array<std::optional<KnownFormat>, 4> known_;
    size_t nextKnown_ = 0;

    // font table entry being read
    int fontNum_ = -1, fontCharset_ = -1, fontCpg_ = -1;
    QByteArray fontName_;     // bytes of the name not yet decoded
    QString fontNameText_;    // the name decoded so far
    void FlushFontName();
    // colour table entry being read
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorSet_ = false;

    // Single-byte code pages decode through a table of 256 characters each;
    // multi-byte ones gather their bytes and decode them as a run.
    const QString *ByteTable(int cp);
    QHash<int, QString> tables_;
    int tableCp_ = 0;
    const QString *table_ = nullptr;

    QByteArray pending_;
    int pendingCp_ = 0;
    CharProps pendingProps_;
    QString run_;
    CharProps runProps_;
    char16_t high_ = 0; // a high surrogate waiting for its low half

    bool needBlock_ = false;
    bool firstBlock_ = true; // the document's first paragraph is not finished yet
    QTextList *list_ = nullptr;
    int listSize_ = 0;
    // The last paragraph's format, which the next one starts with: paragraphs
    // in a row mostly share theirs, and then it is set only once.
    QTextBlockFormat lastBlockFormat_;
};

void Reader::Run(const std::function<void(int)> &progress)
{
    constexpr qsizetype kProgressStep = 256 * 1024;
    // Skip to the opening brace (LooksLikeRtf has checked it is there).
    while (pos_ < in_.size() && in_[pos_] != '{')
        ++pos_;
    if (pos_ < in_.size())
        ++pos_;
    qsizetype nextReport = progress ? kProgressStep : in_.size() + 1;
    while (pos_ < in_.size()) {
        if (pos_ >= nextReport) {
            progress(int(pos_ * 100 / in_.size()));
            nextReport = pos_ + kProgressStep;
        }
        const unsigned char c = static_cast<unsigned char>(in_[pos_++]);
        if (c == '{') {
            OpenGroup();
        } else if (c == '}') {
            if (!CloseGroup())
                break;
        } else if (c == '\\') {
            ParseControl();
        } else if (overflow_ == 0 && cur_.dest != Dest::Skip) {
            HandleByte(c);
        }
    }
    DecodePending();
    FlushRun();
    if (!needBlock_)
        FinishBlock();
    if (progress)
        progress(100);
}

void Reader::OpenGroup()
{
    skipChars_ = 0;
    star_ = false;
    if (overflow_ > 0 || static_cast<int>(stack_.size()) >= kMaxDepth) {
        ++overflow_;
        return;
    }
    stack_.push_back(cur_);
    cur_.pnBullet = false;
}

bool Reader::CloseGroup()
{
    skipChars_ = 0;
    star_ = false;
    if (overflow_ > 0) {
        --overflow_;
        return true;
    }
    if (stack_.empty())
        return false;
    if (cur_.dest == Dest::FontTable)
        CommitFont();
    const State inner = cur_;
    cur_ = stack_.back();
    stack_.pop_back();
    if (inner.dest == Dest::Pn && cur_.dest == Dest::Text && inner.pnBullet)
        cur_.para.bullet = true;
    return true;
}

void Reader::ParseControl()
{
    if (pos_ >= in_.size())
        return;
    const unsigned char c = static_cast<unsigned char>(in_[pos_]);
    const bool active = overflow_ == 0 && cur_.dest != Dest::Skip;
    if (IsAsciiLetter(c)) {
        const qsizetype start = pos_;
        while (pos_ < in_.size() && IsAsciiLetter(static_cast<unsigned char>(in_[pos_])))
            ++pos_;
        const QByteArrayView name = in_.sliced(start, pos_ - start);
        bool neg = false, hasParam = false;
        long long value = 0;
        if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size()
            && in_[pos_ + 1] >= '0' && in_[pos_ + 1] <= '9') {
            neg = true;
            ++pos_;
        }
        while (pos_ < in_.size() && in_[pos_] >= '0' && in_[pos_] <= '9') {
            hasParam = true;
            if (value < 1000000000LL)
                value = value * 10 + (in_[pos_] - '0');
            ++pos_;
        }
        if (pos_ < in_.size() && in_[pos_] == ' ')
            ++pos_;
        if (value > 2147483647LL)
            value = 2147483647LL;
        const int param = static_cast<int>(neg ? -value : value);
        const Kw kw = LookupKeyword(name);
        if (kw == Kw::Bin) {
            // Binary data: skip the bytes, bounded by the input.
            const qsizetype n = qMax<qsizetype>(0, param);
            pos_ += qMin(n, in_.size() - pos_);
            return;
        }
        if (!active)
            return;
        if (skipChars_ > 0) {
            --skipChars_;
            return;
        }
        if (cur_.dest == Dest::Text)
            losses_ |= RtfLossOf(name, hasParam, param);
        if (star_) {
            star_ = false;
            if (kw != Kw::Pn) {
                cur_.dest = Dest::Skip;
                return;
            }
        }
        HandleKeyword(kw, hasParam, param);
        return;
    }
    ++pos_;
    if (c == '\'') {
        int v = 0, digits = 0;
        while (digits < 2 && pos_ < in_.size()) {
            const int h = HexValue(static_cast<unsigned char>(in_[pos_]));
            if (h < 0)
                break;
            v = v * 16 + h;
            ++digits;
            ++pos_;
        }
        if (!active || digits == 0)
            return;
        if (skipChars_ > 0) {
            --skipChars_;
            return;
        }
        HandleByte(static_cast<unsigned char>(v));
        return;
    }
    if (!active)
        return;
    if (skipChars_ > 0) {
        --skipChars_;
        return;
    }
    switch (c) {
    case '\\': case '{': case '}':
        HandleByte(c);
        break;
    case '*':
        star_ = true;
        break;
    case '~': AddChar(0x00A0); break;
    case '-': AddChar(0x00AD); break;
    case '_': AddChar(0x2011); break;
    case '\r': case '\n':
        if (cur_.dest == Dest::Text)
            EndParagraph();
        break;
    default:
        break;
    }
}

void Reader::HandleByte(unsigned char b)
{
    if (skipChars_ > 0) {
        if (b != '\r' && b != '\n')
            --skipChars_;
        return;
    }
    switch (cur_.dest) {
    case Dest::Text:
        if (b == '\t')
            AddChar('\t');
        else if (b >= 0x20)
            AddByte(b);
        break;
    case Dest::FontTable:
        if (b == ';')
            CommitFont();
        else if (b >= 0x20 && fontName_.size() + fontNameText_.size() < 256)
            fontName_.append(char(b));
        break;
    case Dest::ColorTable:
        if (b == ';') {
            colors_.push_back(colorSet_ ? QColor(red_, green_, blue_) : QColor());
            known_.fill(std::nullopt);
            red_ = green_ = blue_ = 0;
            colorSet_ = false;
        }
        break;
    default:
        break;
    }
}

void Reader::FlushFontName()
{
    if (fontName_.isEmpty())
        return;
    const int fontCp = fontCpg_ > 0 ? fontCpg_ : CodePageForCharset(fontCharset_);
    const int cp = fontCp == 0 ? ansiCp_ : fontCp;
    fontNameText_ += cp == kSymbolCodePage ? QString::fromLatin1(fontName_) : DecodeCodePage(fontName_, cp);
    fontName_.clear();
}

void Reader::CommitFont()
{
    FlushFontName();
    if (fontNum_ >= 0) {
        FontEntry e;
        e.codePage = fontCpg_ > 0 ? fontCpg_ : CodePageForCharset(fontCharset_);
        fontNameText_.removeIf([](QChar c) { return IsDroppedFromFontName(c.unicode()); });
        e.name = fontNameText_.trimmed();
        fonts_.insert(fontNum_, e);
        known_.fill(std::nullopt);
    }
    fontNum_ = -1;
    fontCharset_ = -1;
    fontCpg_ = -1;
    fontNameText_.clear();
}

void Reader::HandleKeyword(Kw kw, bool hasParam, int param)
{
    const bool on = !hasParam || param != 0;
    State &s = cur_;
    // Destinations and header words apply whatever the destination.
    switch (kw) {
    case Kw::SkipDest: s.dest = Dest::Skip; return;
    case Kw::FontTbl: CommitFont(); s.dest = Dest::FontTable; return;
    case Kw::ColorTbl:
        s.dest = Dest::ColorTable;
        red_ = green_ = blue_ = 0;
        colorSet_ = false;
        return;
    case Kw::Pn:
        if (s.dest == Dest::Text) {
            s.dest = Dest::Pn;
            s.pnBullet = true;
        } else {
            s.dest = Dest::Skip;
        }
        return;
    case Kw::Ansi: ansiCp_ = 1252; return;
    case Kw::Mac: ansiCp_ = 10000; return;
    case Kw::Pc: ansiCp_ = 437; return;
    case Kw::Pca: ansiCp_ = 850; return;
    case Kw::AnsiCpg: if (param > 0) ansiCp_ = param; return;
    case Kw::Deff: deff_ = param; return;
    case Kw::Uc: s.uc = Clamp(param, 0, 16); return;
    case Kw::U: {
        int v = param;
        if (v < 0)
            v += 65536;
        if (s.dest == Dest::Text && v > 0 && v < 65536) {
            AddChar(static_cast<char32_t>(v));
        } else if (s.dest == Dest::FontTable && v >= 0x20 && v < 65536
                   && fontName_.size() + fontNameText_.size() < 256) {
            FlushFontName();
            fontNameText_ += QChar(char16_t(v));
        }
        skipChars_ = s.uc;
        return;
    }
    default: break;
    }

    if (s.dest == Dest::FontTable) {
        switch (kw) {
        case Kw::F: CommitFont(); fontNum_ = Clamp(param, 0, 1 << 20); break;
        case Kw::FCharset: fontCharset_ = param; break;
        case Kw::Cpg: fontCpg_ = param; break;
        default: break;
        }
        return;
    }
    if (s.dest == Dest::ColorTable) {
        const int v = Clamp(param, 0, 255);
        switch (kw) {
        case Kw::Red: red_ = v; colorSet_ = true; break;
        case Kw::Green: green_ = v; colorSet_ = true; break;
        case Kw::Blue: blue_ = v; colorSet_ = true; break;
        default: break;
        }
        return;
    }
    if (s.dest == Dest::Pn) {
        if (kw == Kw::PnLvlCont)
            s.pnBullet = false;
        return;
    }
    if (s.dest != Dest::Text)
        return;

    switch (kw) {
    // characters
    case Kw::F: s.chr.font = Clamp(param, 0, 1 << 20); break;
    case Kw::Fs: s.chr.halfPoints = hasParam ? Clamp(param, 2, 3276) : 24; break;
    case Kw::B: s.chr.bold = on; break;
    case Kw::I: s.chr.italic = on; break;
    case Kw::Ul: s.chr.underline = on; break;
    case Kw::UlNone: s.chr.underline = false; break;
    case Kw::Strike: s.chr.strike = on; break;
    case Kw::Cf: s.chr.color = Clamp(param, 0, 1 << 20); break;
    case Kw::V: s.chr.hidden = on; break;
    case Kw::Plain: s.chr = CharProps(); break;
    // paragraphs
    case Kw::Pard: s.para = ParaProps(); break;
    case Kw::Par: EndParagraph(); break;
    case Kw::Ql: s.para.align = Qt::AlignLeft; break;
    case Kw::Qc: s.para.align = Qt::AlignHCenter; break;
    case Kw::Qr: s.para.align = Qt::AlignRight; break;
    case Kw::Qj: s.para.align = Qt::AlignJustify; break;
    case Kw::Fi: s.para.fi = Clamp(param, -kMaxIndentTwips, kMaxIndentTwips); break;
    case Kw::Li: s.para.li = Clamp(param, -kMaxIndentTwips, kMaxIndentTwips); break;
    case Kw::Ri: s.para.ri = Clamp(param, -kMaxIndentTwips, kMaxIndentTwips); break;
    case Kw::Ls: s.para.bullet = param > 0; break;
    // special characters
    case Kw::Tab: AddChar('\t'); break;
    case Kw::Cell: AddChar('\t'); break;
    case Kw::Line: AddChar(0x2028); break;
    case Kw::Emdash: AddChar(0x2014); break;
    case Kw::Endash: AddChar(0x2013); break;
    case Kw::Emspace: AddChar(0x2003); break;
    case Kw::Enspace: AddChar(0x2002); break;
    case Kw::Bullet: AddChar(0x2022); break;
    case Kw::Lquote: AddChar(0x2018); break;
    case Kw::Rquote: AddChar(0x2019); break;
    case Kw::Ldblquote: AddChar(0x201C); break;
    case Kw::Rdblquote: AddChar(0x201D); break;
    default: break;
    }
}

int Reader::CurrentCodePage()
{
    const int f = cur_.chr.font >= 0 ? cur_.chr.font : deff_;
    const auto it = fonts_.constFind(f);
    const int cp = it == fonts_.constEnd() ? 0 : it->codePage;
    return cp == 0 ? ansiCp_ : cp;
}

const QString *Reader::ByteTable(int cp)
{
    if (table_ && cp == tableCp_)
        return table_;
    auto it = tables_.find(cp);
    if (it == tables_.end()) {
        QString table;
        if (cp == kSymbolCodePage) {
            for (int i = 0; i < 256; ++i)
                table.append(QChar(i));
        } else if (cp != 932 && cp != 936 && cp != 949 && cp != 950 && cp != 1361) {
            QByteArray all(256, '\0');
            for (int i = 0; i < 256; ++i)
                all[i] = char(i);
            table = cp == 1251 ? FromCp1251(all) : DecodeCodePage(all, cp);
            if (table.size() != 256)
                table.clear();
        }
        if (tables_.size() > 64) // code pages named by hostile input
            tables_.clear();
        it = tables_.insert(cp, table);
    }
    tableCp_ = cp;
    table_ = it->isEmpty() ? nullptr : &*it;
    return table_;
}

void Reader::AddByte(unsigned char b)
{
    if (cur_.chr.hidden)
        return;
    if (b < 0x80 && pending_.isEmpty()) { // the common case: plain ASCII text
        AppendUnit(b, cur_.chr);
        return;
    }
    const int cp = CurrentCodePage();
    if (pending_.isEmpty()) {
        if (const QString *table = ByteTable(cp)) {
            AppendUnit(table->at(b).unicode(), cur_.chr);
            return;
        }
    }
    if (!pending_.isEmpty() && (cp != pendingCp_ || !(pendingProps_ == cur_.chr)))
        DecodePending();
    if (pending_.isEmpty()) {
        pendingCp_ = cp;
        pendingProps_ = cur_.chr;
    }
    pending_.append(char(b));
}

void Reader::AddChar(char32_t ch)
{
    if (cur_.chr.hidden)
        return;
    DecodePending();
    AppendUnit(static_cast<char16_t>(ch), cur_.chr);
}

void Reader::DecodePending()
{
    if (pending_.isEmpty())
        return;
    const QString s = pendingCp_ == kSymbolCodePage ? QString::fromLatin1(pending_)
                      : pendingCp_ == 1251         ? FromCp1251(pending_)
                                                   : DecodeCodePage(pending_, pendingCp_);
    pending_.clear();
    for (const QChar ch : s)
        AppendUnit(ch.unicode(), pendingProps_);
}

void Reader::AppendUnit(char16_t u, const CharProps &props)
{
    // Characters the document would take for structure are dropped.
    if ((u < 0x20 && u != '\t') || IsStructureChar(u))
        return;
    if (!(props == runProps_)) {
        FlushRun();
        runProps_ = props;
    }
    if (high_ != 0) {
        if (QChar::isLowSurrogate(u)) {
            run_.append(QChar(high_));
            run_.append(QChar(u));
            high_ = 0;
            return;
        }
        run_.append(QChar(0xFFFD));
        high_ = 0;
    }
    if (QChar::isHighSurrogate(u))
        high_ = u;
    else if (QChar::isLowSurrogate(u))
        run_.append(QChar(0xFFFD));
    else
        run_.append(QChar(u));
}

QTextCharFormat Reader::Format(const CharProps &p)
{
    for (const std::optional<KnownFormat> &k : known_)
        if (k && k->props == p)
            return k->format;
    QTextCharFormat f;
    const auto it = fonts_.constFind(p.font >= 0 ? p.font : deff_);
    if (it != fonts_.constEnd() && !it->name.isEmpty())
        f.setFontFamilies(QStringList{it->name});
    f.setFontPointSize(p.halfPoints / 2.0);
    f.setFontWeight(p.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(p.italic);
    f.setFontUnderline(p.underline);
    f.setFontStrikeOut(p.strike);
    if (p.color < static_cast<int>(colors_.size()) && colors_[p.color].isValid())
        f.setForeground(colors_[p.color]);
    known_[nextKnown_] = KnownFormat{p, f};
    nextKnown_ = (nextKnown_ + 1) % known_.size();
    return f;
}

void Reader::FlushRun()
{
    if (high_ != 0) {
        run_.append(QChar(0xFFFD));
        high_ = 0;
    }
    if (run_.isEmpty())
        return;
    EnsureBlock();
    cursor_.insertText(run_, Format(runProps_));
    run_.clear();
}

void Reader::EnsureBlock()
{
    if (needBlock_) {
        QTextBlockFormat next = lastBlockFormat_;
        if (list_ && listSize_ >= kBulletListChunk)
            next.clearProperty(QTextFormat::ObjectIndex); // the list is full
        cursor_.insertBlock(next, Format(cur_.chr));
        needBlock_ = false;
    }
}

void Reader::EndParagraph()
{
    DecodePending();
    FlushRun();
    EnsureBlock();
    FinishBlock();
    needBlock_ = true;
}

void Reader::FinishBlock()
{
    const ParaProps &p = cur_.para;
    QTextBlockFormat bf;
    bf.setAlignment(p.align);
    bf.setLeftMargin(TwipsToPx(p.li));
    bf.setTextIndent(TwipsToPx(p.fi));
    bf.setRightMargin(TwipsToPx(p.ri));
    // A bullet paragraph right after the list's last one joins the list with
    // its own format: adding it afterwards would set the format twice.
    const QTextBlock block = cursor_.block();
    bool joined = false;
    if (p.bullet && list_ && listSize_ < kBulletListChunk) {
        const QTextBlock prev = block.previous();
        if (prev.isValid() && prev.textList() == list_) {
            bf.setObjectIndex(list_->objectIndex());
            joined = true;
        }
    }
    if (!(block.blockFormat() == bf))
        cursor_.setBlockFormat(bf);
    // A paragraph made by the reader took its character format as it began;
    // the document's first one was there already and takes it here, as does
    // an empty one.
    if (block.length() <= 1 || firstBlock_)
        cursor_.setBlockCharFormat(Format(cur_.chr));
    firstBlock_ = false;
    if (joined) {
        ++listSize_;
    } else if (p.bullet) {
        list_ = cursor_.createList(BulletListFormat());
        listSize_ = 1;
    } else {
        list_ = nullptr;
    }
    lastBlockFormat_ = block.blockFormat();
}

} // namespace

bool LooksLikeRtf(QByteArrayView bytes)
{
    qsizetype i = 0;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.sliced(i).startsWith("{\\rtf");
}

void ReadRtf(QByteArrayView bytes, QTextDocument *document, const std::function<void(int)> &progress,
             unsigned *losses)
{
    if (!LooksLikeRtf(bytes))
        throw EParserError(LayerText("Failed to Load Stream"));
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    document->clear();
    {
        Reader reader(bytes, document);
        QTextCursor editBlock(document);
        editBlock.beginEditBlock();
        reader.Run(progress);
        editBlock.endEditBlock();
        if (losses)
            *losses = reader.Losses();
    }
    document->setUndoRedoEnabled(undo);
}

} // namespace plat
