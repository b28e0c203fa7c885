// The RTF reader: one pass over the bytes with a bounded stack of group
// states. Text is gathered into runs of one character format and inserted
// with a QTextCursor; paragraphs get their block format when they end.
//
// Groups it does not interpret are kept as their original text (see "Kept
// RTF" in RichFormat.h): a group that is kept is parsed on (bounded by the
// same stack) only to find the pictures in it and its end, and its bytes are
// then taken from the input as they stand. Pictures (\pict, \shppict,
// \object, \shp) are kept the same way and shown as one object character.
#include "Rtf.h"

#include "BoundedBlocks.h"
#include "LayerTexts.h"
#include "RtfKeywords.h"

#include "Codec.h"
#include "Exceptions.h"
#include "RichFormat.h"

#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QTextImageFormat>
#include <QUrl>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <array>
#include <optional>
#include <vector>

namespace plat {

namespace {

constexpr int kMaxDepth = 1000;
constexpr int kMaxIndentTwips = 31680; // 22 inches
constexpr int kSymbolCodePage = -2;    // bytes stand for themselves (Latin-1)

// Keep: a kept group, whose text is not shown but whose pictures are read;
// Pict: the data of a picture.
enum class Dest : unsigned char { Text, Skip, FontTable, ColorTable, Pn, Keep, Pict, ListTable };

// What a kept group becomes when it closes.
enum class KeepAs : unsigned char {
    None,     // not the start of a kept group
    Text,     // attached to the text after it
    Prologue, // a property of the document when no text came before it
    Object,   // a picture, an object or a shape: an object character
    Alternative, // \nonshppict: goes with the picture right before it
};

// The largest size a picture is shown at, in pixels (22 inches).
constexpr int kMaxPictureSide = 2112;
// The most columns a table takes; cells beyond go into the last one.
constexpr int kMaxColumns = 64;
// Framed placeholders are drawn at their size up to this many pixels in all;
// beyond it one small frame is stretched.
constexpr qint64 kPlaceholderPixelBudget = 64 << 20;

struct CharProps {
    int font = -1; // -1: the default font (\deff)
    int halfPoints = 24;
    int color = 0;
    int field = 0; // 1 + the index of the innermost field whose result this is; 0: none
    bool bold = false, italic = false, underline = false, strike = false, hidden = false;
    bool operator==(const CharProps &) const = default;
};

struct ParaProps {
    Qt::Alignment align = Qt::AlignLeft;
    int fi = 0, li = 0, ri = 0;
    int list = 0; // the QTextListFormat::Style of its list, 0: none
    bool intbl = false; // a paragraph of a table's cell
};

struct State {
    CharProps chr;
    ParaProps para;
    Dest dest = Dest::Text;
    int uc = 1;
    int pnStyle = 0; // the list style a \\pn group gives its paragraph
    KeepAs keep = KeepAs::None; // this group starts a kept group...
    qsizetype keepFrom = 0;     // ...whose text starts here (after its '{')
    int fieldGroup = -1;        // the field whose group this is, or is inside
    qsizetype openedAt = 0;     // after this group's '{'
    qint64 emittedAtOpen = 0;   // what the document had taken before it (emitted_)
};

struct Picture {
    enum Kind : unsigned char { None, Png, Jpeg, Other } kind = None;
    int picw = 0, pich = 0, goalw = 0, goalh = 0, scalex = 100, scaley = 100;
    QByteArray data; // PNG and JPEG only
    int half = -1;   // a hex digit waiting for its pair
};

struct FieldRec {
    qsizetype start = 0; // the "\field" word
    size_t depth = 0;    // the depth of its group
    int parent = 0;      // CharProps::field of the text it stands in
    bool used = false;   // some result text carries it
    qint64 emittedAtStart = 0;
    QByteArray opening;  // "{\field...{\fldrslt " once its result began
};

struct FontEntry {
    QString name;
    int codePage = 0; // 0: the document's \ansicpg
    int charset = -1; // as the table gave it, -1: none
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

// The list style of a list level's kind of number (\levelnfc).
int ListStyleOfNfc(int nfc)
{
    switch (nfc) {
    case 0: return QTextListFormat::ListDecimal;
    case 1: return QTextListFormat::ListUpperRoman;
    case 2: return QTextListFormat::ListLowerRoman;
    case 3: return QTextListFormat::ListUpperAlpha;
    case 4: return QTextListFormat::ListLowerAlpha;
    case 255: return 0; // no number
    default: return QTextListFormat::ListDisc;
    }
}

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
    void AppendHidden(char16_t u, const CharProps &props);
    void FlushHidden();
    void FlushRun();
    QTextCharFormat Format(const CharProps &p);
    void EnsureBlock();
    void EndParagraph();
    void FinishBlock();
    // tables
    void CommitFont();
    // kept groups, pictures and fields
    void BeginKeep(KeepAs as, qsizetype from, Dest dest = Dest::Keep);
    void EndKeep(const State &inner);
    void EndPicture();
    void KeepBeforeText(QByteArrayView bytes);
    void FlushObject();
    QVariant FieldChain(int field);
    void PictureKeyword(Kw kw, int param);
    // tables
    void PlaceForContent();
    void StartTable();
    void EndTable();
    void DropSpareRows();
    void EndCell();
    void EndRow();

    QByteArrayView in_;
    qsizetype pos_ = 0;
    QTextCursor cursor_;

    State cur_;
    std::vector<State> stack_;
    int overflow_ = 0;     // groups nested deeper than kMaxDepth
    bool star_ = false;    // \* seen, waiting for the destination keyword
    qsizetype starAt_ = 0; // where that \* stands
    qsizetype wordAt_ = 0; // where the control word being handled starts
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
    // Hidden text (\v) not kept yet: it goes before the text after it as a
    // kept group of its own. Only one of run_ and hidden_ holds text.
    QString hidden_;
    CharProps hiddenProps_;
    char16_t high_ = 0; // a high surrogate waiting for its low half

    bool needBlock_ = false;
    bool firstBlock_ = true; // the document's first paragraph is not finished yet
    bool bodyStarted_ = false; // text, a paragraph end or an object came
    // Grows with everything the document takes (text, paragraph and cell
    // ends, objects, kept groups): a group kept as RTF text after it began
    // (a field's opening, a footnote mark's group) must hold nothing the
    // document took, or it would be written twice.
    qint64 emitted_ = 0;

    // kept groups waiting for the text after them
    QByteArray keptBefore_;
    int keptSerial_ = 0;
    QByteArray prologue_;
    // the picture being read, and the one a kept group shows
    Picture pict_;
    Picture groupPict_;
    // an object character not inserted yet (a \nonshppict may follow it)
    struct PendingObject {
        QByteArray text;
        Picture pict;
        CharProps props; // the format where it stood
    };
    std::optional<PendingObject> object_;
    int objectSerial_ = 0;
    qint64 placeholderPixels_ = 0;
    std::vector<FieldRec> fields_;

    // the table being read (grid_): the row's cell boundaries (twips), the cell the
    // next content goes to
    std::vector<int> cellx_;
    int trleft_ = 0;
    bool rowOpen_ = false; // \\trowd came and its \\row did not
    QTextTable *grid_ = nullptr;
    int row_ = 0, col_ = 0;
    bool inCell_ = false; // the cursor stands in cell (row_, col_)

    // the list table: the kind of number (\\levelnfc) of each list and \\ls
    QHash<int, int> nfcOfList_, nfcOfLs_;
    int listLevel_ = -1, listNfc_ = 23, overrideList_ = 0;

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
    FlushObject();
    if (grid_)
        DropSpareRows(); // the cursor stands in a row that stays
    if (!needBlock_) {
        FinishBlock();
    } else if (!keptBefore_.isEmpty()) {
        // Kept groups after the last paragraph go with it.
        QTextBlockFormat bf = cursor_.block().blockFormat();
        bf.setProperty(kRtfKeptAtEnd, bf.property(kRtfKeptAtEnd).toByteArray() + keptBefore_);
        bf.setProperty(kRtfKeptEndId, ++keptSerial_);
        cursor_.setBlockFormat(bf);
        keptBefore_.clear();
    }
    QTextDocument *doc = cursor_.document();
    doc->setProperty(kRtfPrologue, prologue_.isEmpty() ? QVariant() : QVariant(prologue_));
    QVariantList fonts;
    for (auto it = fonts_.cbegin(); it != fonts_.cend(); ++it)
        fonts << it.key() << it->name << it->charset << (it->codePage == 0 ? ansiCp_ : it->codePage);
    doc->setProperty(kRtfFonts, fonts.isEmpty() ? QVariant() : QVariant(fonts));
    QVariantList colors;
    for (const QColor &c : colors_)
        colors << c;
    doc->setProperty(kRtfColors, colors.isEmpty() ? QVariant() : QVariant(colors));
    doc->setProperty(kRtfKeptCount, keptSerial_ > 0 ? QVariant(CountKeptGroups(doc)) : QVariant());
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
    cur_.pnStyle = 0;
    cur_.keep = KeepAs::None;
    cur_.openedAt = pos_;
    cur_.emittedAtOpen = emitted_;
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
    if (cur_.chr.hidden && !(stack_.back().chr == cur_.chr)) {
        // Hidden text ends with the group that made it so: kept as groups of
        // their own, two hidden pieces in a row are read back as the same two.
        DecodePending();
        FlushHidden();
    }
    const State inner = cur_;
    cur_ = stack_.back();
    stack_.pop_back();
    if (inner.dest == Dest::Pn && cur_.dest == Dest::Text && inner.pnStyle != 0)
        cur_.para.list = inner.pnStyle;
    if (inner.dest == Dest::Pict && cur_.dest != Dest::Pict)
        EndPicture();
    if (inner.keep != KeepAs::None)
        EndKeep(inner);
    if (inner.fieldGroup >= 0 && inner.fieldGroup != cur_.fieldGroup) {
        // The field's group closed: a field that showed no text is kept whole.
        DecodePending();
        FlushRun();
        const FieldRec &f = fields_[size_t(inner.fieldGroup)];
        if (!f.used && cur_.dest == Dest::Text && f.emittedAtStart == emitted_)
            KeepBeforeText('{' + in_.sliced(f.start, pos_ - f.start).toByteArray());
        else if (!f.used && !f.opening.isEmpty())
            losses_ |= rlFields; // its result showed nothing the field could go with
    }
    return true;
}

void Reader::BeginKeep(KeepAs as, qsizetype from, Dest dest)
{
    cur_.keep = as;
    cur_.keepFrom = from;
    cur_.dest = dest;
    groupPict_ = Picture();
}

void Reader::EndPicture()
{
    // The first picture of a group shows, unless a later one can be drawn
    // and it cannot.
    const bool drawable = pict_.kind == Picture::Png || pict_.kind == Picture::Jpeg;
    if (groupPict_.kind == Picture::None || (drawable && groupPict_.kind == Picture::Other))
        groupPict_ = std::move(pict_);
    pict_ = Picture();
}

void Reader::EndKeep(const State &inner)
{
    // The group's text, from its '{' to its '}'.
    QByteArray text;
    text.reserve(pos_ - inner.keepFrom + 1);
    text += '{';
    text += in_.sliced(inner.keepFrom, pos_ - inner.keepFrom);
    if (cur_.fieldGroup >= 0 && fields_[size_t(cur_.fieldGroup)].depth == stack_.size()
        && fields_[size_t(cur_.fieldGroup)].opening.isEmpty())
        return; // the field's instruction: part of the field's opening
    switch (inner.keep) {
    case KeepAs::Prologue:
        if (!bodyStarted_) {
            ++emitted_;
            prologue_ += text;
            return;
        }
        break;
    case KeepAs::Object:
        DecodePending();
        FlushRun();
        FlushObject();
        if (groupPict_.kind == Picture::None && inner.dest == Dest::Pict)
            groupPict_.kind = Picture::Other;
        object_ = PendingObject{std::move(text), std::move(groupPict_), cur_.chr};
        ++emitted_;
        groupPict_ = Picture();
        return;
    case KeepAs::Alternative:
        if (object_) { // the picture's form for older readers goes with it
            object_->text += text;
            return;
        }
        break;
    default:
        break;
    }
    DecodePending();
    FlushRun();
    KeepBeforeText(text);
}

void Reader::KeepBeforeText(QByteArrayView bytes)
{
    FlushObject();
    ++emitted_;
    if (keptBefore_.isEmpty())
        ++keptSerial_;
    keptBefore_ += bytes;
}

// The size a picture is shown at, in pixels.
QSize ShownSize(const Picture &p)
{
    const auto side = [](int goal, int natural, int scale) {
        double px = goal > 0 ? goal / kTwipsPerPixel : natural;
        px = px * qBound(1, scale, 10000) / 100.0;
        return qBound(1, int(std::lround(px)), kMaxPictureSide);
    };
    int w = p.picw, h = p.pich;
    if (p.kind == Picture::Png || p.kind == Picture::Jpeg) {
        // \picw and \pich are pixels; the image's own size is surer.
        QBuffer buffer;
        buffer.setData(p.data);
        QImageReader reader(&buffer);
        const QSize natural = reader.size();
        if (natural.isValid()) {
            w = natural.width();
            h = natural.height();
        }
    } else if (p.kind == Picture::Other) {
        // Metafiles give their size in hundredths of a millimetre.
        w = int(std::lround(qBound(0, w, 1 << 24) * 96.0 / 2540));
        h = int(std::lround(qBound(0, h, 1 << 24) * 96.0 / 2540));
    }
    if (w <= 0)
        w = 96;
    if (h <= 0)
        h = 96;
    return QSize(side(p.goalw, w, p.scalex), side(p.goalh, h, p.scaley));
}

void Reader::FlushObject()
{
    if (!object_)
        return;
    PendingObject o = std::move(*object_);
    object_.reset();
    bodyStarted_ = true;
    EnsureBlock();
    QTextDocument *doc = cursor_.document();
    QTextImageFormat f;
    f.merge(Format(o.props));
    for (int field = o.props.field; field > 0; field = fields_[size_t(field - 1)].parent)
        fields_[size_t(field - 1)].used = true;
    const QSize size = ShownSize(o.pict);
    const bool drawable = (o.pict.kind == Picture::Png || o.pict.kind == Picture::Jpeg) && !o.pict.data.isEmpty();
    QString name;
    if (drawable) {
        name = QStringLiteral("rtf-picture:%1").arg(++objectSerial_);
        doc->addResource(QTextDocument::ImageResource, QUrl(name), o.pict.data);
    } else {
        // A frame of the picture's size, one per size.
        const qint64 pixels = qint64(size.width()) * size.height();
        const bool full = placeholderPixels_ + pixels <= kPlaceholderPixelBudget;
        name = full ? QStringLiteral("rtf-placeholder:%1x%2").arg(size.width()).arg(size.height())
                    : QStringLiteral("rtf-placeholder:small");
        if (!doc->resource(QTextDocument::ImageResource, QUrl(name)).isValid()) {
            const QSize drawn = full ? size : QSize(32, 32);
            if (full)
                placeholderPixels_ += pixels;
            QImage frame(drawn, QImage::Format_Mono);
            frame.setColorTable({qRgb(255, 255, 255), qRgb(128, 128, 128)});
            frame.fill(0);
            for (int x = 0; x < drawn.width(); ++x) {
                frame.setPixel(x, 0, 1);
                frame.setPixel(x, drawn.height() - 1, 1);
            }
            for (int y = 0; y < drawn.height(); ++y) {
                frame.setPixel(0, y, 1);
                frame.setPixel(drawn.width() - 1, y, 1);
            }
            doc->addResource(QTextDocument::ImageResource, QUrl(name), frame);
        }
    }
    f.setName(name);
    f.setWidth(size.width());
    f.setHeight(size.height());
    f.setProperty(kRtfObject, o.text);
    f.setProperty(kRtfKeptId, -++objectSerial_); // never equal to its neighbour's
    if (!keptBefore_.isEmpty()) {
        f.setProperty(kRtfKeptBefore, keptBefore_);
        f.setProperty(kRtfKeptId, keptSerial_);
        keptBefore_.clear();
    }
    cursor_.insertImage(f);
}

QVariant Reader::FieldChain(int field)
{
    QVariantList chain;
    for (int f = field; f > 0; f = fields_[size_t(f - 1)].parent) {
        chain.prepend(fields_[size_t(f - 1)].opening);
        chain.prepend(f);
    }
    return chain;
}

void Reader::PictureKeyword(Kw kw, int param)
{
    switch (kw) {
    case Kw::PngBlip: pict_.kind = Picture::Png; break;
    case Kw::JpegBlip: pict_.kind = Picture::Jpeg; break;
    case Kw::OtherBlip: pict_.kind = Picture::Other; break;
    case Kw::PicW: pict_.picw = param; break;
    case Kw::PicH: pict_.pich = param; break;
    case Kw::PicWGoal: pict_.goalw = param; break;
    case Kw::PicHGoal: pict_.goalh = param; break;
    case Kw::PicScaleX: pict_.scalex = param; break;
    case Kw::PicScaleY: pict_.scaley = param; break;
    default: break;
    }
}

void Reader::ParseControl()
{
    wordAt_ = pos_ - 1;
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
            // Binary data: skip the bytes, bounded by the input; a picture
            // takes them as its data.
            const qsizetype n = qMin(qMax<qsizetype>(0, param), in_.size() - pos_);
            if (overflow_ == 0 && cur_.dest == Dest::Pict
                && (pict_.kind == Picture::Png || pict_.kind == Picture::Jpeg))
                pict_.data += in_.sliced(pos_, n);
            pos_ += n;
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
            if (cur_.dest == Dest::Text && kw != Kw::Pn && kw != Kw::SkipDest && kw != Kw::FldRslt
                && kw != Kw::ListTable) {
                // An ignorable destination: kept where it stands.
                BeginKeep(kw == Kw::KeepPrologue ? KeepAs::Prologue
                          : kw == Kw::ShpPict    ? KeepAs::Object
                                                 : KeepAs::Text,
                          starAt_);
                return;
            }
            if (cur_.dest == Dest::Keep && kw == Kw::ShpPict)
                return; // a picture inside an object: read for its picture
            if (kw != Kw::Pn && kw != Kw::FldRslt && (kw != Kw::ListTable || cur_.dest != Dest::Text)) {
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
        starAt_ = pos_ - 2;
        break;
    // Characters of the text only: kept groups and tables take none.
    case '~': if (cur_.dest == Dest::Text) AddChar(0x00A0); break;
    case '-': if (cur_.dest == Dest::Text) AddChar(0x00AD); break;
    case '_': if (cur_.dest == Dest::Text) AddChar(0x2011); break;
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
    if (b >= 0x20 || b == '\t')
        star_ = false; // \\* marks only the word right after it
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
    case Dest::Pict:
        if (pict_.kind == Picture::Png || pict_.kind == Picture::Jpeg) {
            const int h = HexValue(b);
            if (h >= 0) {
                if (pict_.half < 0) {
                    pict_.half = h;
                } else {
                    pict_.data += char(pict_.half * 16 + h);
                    pict_.half = -1;
                }
            }
        }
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
        e.charset = fontCharset_ >= 0 && fontCharset_ < 256 ? fontCharset_ : -1;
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
    // Inside a kept group or a picture, tables and header words are the
    // group's own: they are written back with it and act on nothing here.
    if (s.dest == Dest::Keep || s.dest == Dest::Pict) {
        switch (kw) {
        case Kw::FontTbl: case Kw::ColorTbl: s.dest = Dest::Skip; return;
        case Kw::Ansi: case Kw::Mac: case Kw::Pc: case Kw::Pca: case Kw::AnsiCpg: case Kw::Deff: return;
        default: break;
        }
    }
    // Destinations and header words apply whatever the destination.
    switch (kw) {
    case Kw::SkipDest: s.dest = Dest::Skip; return;
    case Kw::ListTable: s.dest = s.dest == Dest::Text ? Dest::ListTable : Dest::Skip; return;
    case Kw::KeepDest:
    case Kw::KeepPrologue:
        if (s.dest == Dest::Text)
            BeginKeep(kw == Kw::KeepPrologue ? KeepAs::Prologue : KeepAs::Text, wordAt_);
        else if (s.dest != Dest::Keep)
            s.dest = Dest::Skip;
        return;
    case Kw::KeepWord:
        if (s.dest == Dest::Text && !stack_.empty() && s.emittedAtOpen == emitted_ && s.keep == KeepAs::None
            && s.fieldGroup == stack_.back().fieldGroup) {
            // A group of the mark and its format ("{\\super\\chftn}"): kept whole.
            BeginKeep(KeepAs::Text, s.openedAt);
        } else if (s.dest == Dest::Text) {
            QByteArray word = in_.sliced(wordAt_, pos_ - wordAt_).toByteArray();
            if (IsAsciiLetter(uchar(word.back())) || (word.back() >= '0' && word.back() <= '9'))
                word += ' ';
            DecodePending();
            FlushRun();
            KeepBeforeText(word);
        }
        return;
    case Kw::Pict:
        if (s.dest == Dest::Text)
            BeginKeep(KeepAs::Object, wordAt_, Dest::Pict);
        else if (s.dest == Dest::Keep)
            s.dest = Dest::Pict;
        else
            s.dest = Dest::Skip;
        pict_ = Picture();
        return;
    case Kw::Object:
    case Kw::Shp:
    case Kw::ShpPict:
        if (s.dest == Dest::Text)
            BeginKeep(KeepAs::Object, wordAt_);
        else if (s.dest != Dest::Keep)
            s.dest = Dest::Skip;
        return;
    case Kw::NonShpPict:
        if (s.dest == Dest::Text)
            BeginKeep(KeepAs::Alternative, wordAt_);
        else
            s.dest = Dest::Skip;
        return;
    case Kw::Field:
        if (s.dest == Dest::Text && fields_.size() < (1u << 20)) {
            FieldRec f;
            f.start = wordAt_;
            f.emittedAtStart = emitted_;
            f.depth = stack_.size();
            f.parent = s.chr.field;
            s.fieldGroup = int(fields_.size());
            fields_.push_back(std::move(f));
        }
        return;
    case Kw::FldRslt:
        if (s.dest == Dest::Text && s.fieldGroup >= 0
            && fields_[size_t(s.fieldGroup)].depth + 1 == stack_.size()
            && fields_[size_t(s.fieldGroup)].opening.isEmpty()) {
            FieldRec &f = fields_[size_t(s.fieldGroup)];
            DecodePending();
            FlushRun();
            if (f.emittedAtStart != emitted_) {
                losses_ |= rlFields;
                return; // text before the result: the field is read as its text
            }
            f.opening = '{' + in_.sliced(f.start, pos_ - f.start).toByteArray();
            if (IsAsciiLetter(uchar(f.opening.back())) || (f.opening.back() >= '0' && f.opening.back() <= '9'))
                f.opening += ' ';
            s.chr.field = s.fieldGroup + 1;
        }
        return;
    case Kw::FontTbl: CommitFont(); s.dest = Dest::FontTable; return;
    case Kw::ColorTbl:
        s.dest = Dest::ColorTable;
        red_ = green_ = blue_ = 0;
        colorSet_ = false;
        return;
    case Kw::Pn:
        if (s.dest == Dest::Text) {
            s.dest = Dest::Pn;
            s.pnStyle = QTextListFormat::ListDisc;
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
        switch (kw) {
        case Kw::PnLvlCont: s.pnStyle = 0; break;
        case Kw::PnLvlBlt: s.pnStyle = QTextListFormat::ListDisc; break;
        case Kw::PnLvlBody: // numbered, in decimal unless told otherwise
        case Kw::PnDec: s.pnStyle = QTextListFormat::ListDecimal; break;
        case Kw::PnUcLtr: s.pnStyle = QTextListFormat::ListUpperAlpha; break;
        case Kw::PnLcLtr: s.pnStyle = QTextListFormat::ListLowerAlpha; break;
        case Kw::PnUcRm: s.pnStyle = QTextListFormat::ListUpperRoman; break;
        case Kw::PnLcRm: s.pnStyle = QTextListFormat::ListLowerRoman; break;
        default: break;
        }
        return;
    }
    if (s.dest == Dest::ListTable) {
        // The list table gives each list's first level its kind of number;
        // the override table gives each \\ls number its list.
        switch (kw) {
        case Kw::List: listLevel_ = -1; listNfc_ = 23; break;
        case Kw::ListLevel: ++listLevel_; break;
        case Kw::LevelNfc:
            if (listLevel_ == 0)
                listNfc_ = param;
            break;
        case Kw::ListId:
            if (listLevel_ >= 0) {
                if (nfcOfList_.size() < 4096)
                    nfcOfList_.insert(param, listNfc_);
                listLevel_ = -1;
            } else {
                overrideList_ = param;
            }
            break;
        case Kw::Ls:
            if (nfcOfLs_.size() < 4096)
                nfcOfLs_.insert(param, nfcOfList_.value(overrideList_, 23));
            break;
        default: break;
        }
        return;
    }
    if (s.dest == Dest::Pict) {
        PictureKeyword(kw, param);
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
    case Kw::Intbl: s.para.intbl = on; break;
    case Kw::Trowd:
        cellx_.clear();
        trleft_ = 0;
        rowOpen_ = true;
        break;
    case Kw::Trleft: trleft_ = Clamp(param, -kMaxIndentTwips, kMaxIndentTwips); break;
    case Kw::Cellx:
        if (cellx_.size() < size_t(kMaxColumns))
            cellx_.push_back(Clamp(param, -kMaxIndentTwips, 4 * kMaxIndentTwips));
        break;
    case Kw::Row: EndRow(); break;
    case Kw::Par: EndParagraph(); break;
    case Kw::Ql: s.para.align = Qt::AlignLeft; break;
    case Kw::Qc: s.para.align = Qt::AlignHCenter; break;
    case Kw::Qr: s.para.align = Qt::AlignRight; break;
    case Kw::Qj: s.para.align = Qt::AlignJustify; break;
    case Kw::Fi: s.para.fi = Clamp(param, -kMaxIndentTwips, kMaxIndentTwips); break;
    case Kw::Li: s.para.li = Clamp(param, -kMaxIndentTwips, kMaxIndentTwips); break;
    case Kw::Ri: s.para.ri = Clamp(param, -kMaxIndentTwips, kMaxIndentTwips); break;
    case Kw::Ls: s.para.list = param > 0 ? ListStyleOfNfc(nfcOfLs_.value(param, 23)) : 0; break;
    // special characters
    case Kw::Tab: AddChar('\t'); break;
    case Kw::Cell: EndCell(); break;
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
    star_ = false;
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
    if (props.hidden) {
        AppendHidden(u, props);
        return;
    }
    if (object_) {
        FlushRun();
        FlushObject();
    }
    bodyStarted_ = true;
    ++emitted_;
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
    if (p.field > 0)
        f.setProperty(kRtfFields, FieldChain(p.field));
    known_[nextKnown_] = KnownFormat{p, f};
    nextKnown_ = (nextKnown_ + 1) % known_.size();
    return f;
}

// Hidden text is kept as RTF text of its own, "{\plain\v ...}" with the
// character format it had, in front of the text after it; the document shows
// none of it. Hidden text in a field's result cannot be kept apart from the
// field: it is left out and named.
void Reader::AppendHidden(char16_t u, const CharProps &props)
{
    ++emitted_;
    if (props.field > 0) {
        losses_ |= rlHidden;
        return;
    }
    if (!run_.isEmpty() || high_ != 0)
        FlushRun(); // the text before it goes first
    if (!hidden_.isEmpty() && !(props == hiddenProps_))
        FlushHidden();
    hiddenProps_ = props;
    hidden_.append(QChar(u));
}

void Reader::FlushHidden()
{
    if (hidden_.isEmpty())
        return;
    const CharProps &p = hiddenProps_;
    QByteArray kept = "{\\plain\\v\\uc1";
    // Its font by the file's number, the default one's too: the writer keeps
    // the file's fonts at their numbers, but its own default font may be
    // another.
    kept += "\\f" + QByteArray::number(p.font >= 0 ? p.font : deff_);
    kept += "\\fs" + QByteArray::number(p.halfPoints);
    if (p.bold)
        kept += "\\b";
    if (p.italic)
        kept += "\\i";
    if (p.underline)
        kept += "\\ul";
    if (p.strike)
        kept += "\\strike";
    if (p.color > 0)
        kept += "\\cf" + QByteArray::number(p.color);
    kept += ' ';
    for (const QChar ch : std::as_const(hidden_)) {
        const char16_t u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            kept += '\\';
            kept += char(u);
        } else if (u >= 0x20 && u < 0x7F) {
            kept += char(u);
        } else if (u == '\t') {
            kept += "\\tab ";
        } else {
            kept += "\\u" + QByteArray::number(int(static_cast<short>(u))) + '?';
        }
    }
    kept += '}';
    hidden_.clear();
    KeepBeforeText(kept);
}

void Reader::FlushRun()
{
    FlushHidden();
    if (high_ != 0) {
        run_.append(QChar(0xFFFD));
        high_ = 0;
    }
    if (run_.isEmpty())
        return;
    EnsureBlock();
    if (runProps_.field > 0)
        for (int f = runProps_.field; f > 0; f = fields_[size_t(f - 1)].parent)
            fields_[size_t(f - 1)].used = true;
    if (keptBefore_.isEmpty()) {
        cursor_.insertText(run_, Format(runProps_));
    } else {
        QTextCharFormat f = Format(runProps_);
        f.setProperty(kRtfKeptBefore, keptBefore_);
        f.setProperty(kRtfKeptId, keptSerial_);
        keptBefore_.clear();
        cursor_.insertText(run_, f);
    }
    run_.clear();
}

void Reader::EnsureBlock()
{
    PlaceForContent();
    if (needBlock_) {
        QTextBlockFormat next = lastBlockFormat_;
        if (list_ && listSize_ >= ListChunk(list_->format().style()))
            next.clearProperty(QTextFormat::ObjectIndex); // the list is full
        cursor_.insertBlock(next, Format(cur_.chr));
        needBlock_ = false;
    }
}

// Tables: a paragraph marked \\intbl (or any content between \\trowd and
// \\row) goes into the table's current cell; the table starts with its
// first content and ends with the first content outside it. \\cell and
// \\row only move on: the next cell or row is made when content comes, so
// that a row's last \\cell makes no column of its own.
void Reader::PlaceForContent()
{
    const bool inTable = cur_.para.intbl || rowOpen_;
    if (inTable && !grid_)
        StartTable();
    else if (!inTable && grid_)
        EndTable();
    if (!grid_ || inCell_)
        return;
    // Rows are added in growing batches and the spare ones removed when the
    // table ends: Qt maps the whole table again after each change of its
    // rows, so one row at a time would cost rows * rows.
    if (row_ >= grid_->rows())
        grid_->appendRows(grid_->rows());
    if (col_ >= grid_->columns()) {
        if (grid_->columns() < kMaxColumns)
            grid_->appendColumns(col_ + 1 - grid_->columns());
        else
            col_ = grid_->columns() - 1; // the last cell takes the rest
    }
    cursor_ = grid_->cellAt(row_, col_).lastCursorPosition();
    inCell_ = true;
    // A cell's content goes after the paragraphs it has (the last cell of
    // a full row takes more than one cell's text).
    needBlock_ = cursor_.block().length() > 1;
    firstBlock_ = true;
}

void Reader::StartTable()
{
    // The table goes after the paragraph before it, with no empty one between.
    if (!needBlock_ && !firstBlock_)
        FinishBlock();
    const int columns = qBound(1, int(cellx_.size()), kMaxColumns);
    QTextTableFormat tf;
    tf.setBorder(1);
    tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    tf.setBorderCollapse(true);
    tf.setCellPadding(2);
    tf.setCellSpacing(0);
    tf.setAlignment(Qt::AlignLeft);
    if (!cellx_.empty()) {
        QList<QTextLength> widths;
        int left = trleft_;
        for (int i = 0; i < columns; ++i) {
            const int right = cellx_[size_t(i)];
            widths << QTextLength(QTextLength::FixedLength, TwipsToPx(qBound(15, right - left, kMaxIndentTwips)));
            left = right;
        }
        tf.setColumnWidthConstraints(widths);
        tf.setProperty(kRtfRowLeft, trleft_);
    }
    grid_ = cursor_.insertTable(1, columns, tf);
    list_ = nullptr;
    row_ = 0;
    col_ = 0;
    inCell_ = true;
    needBlock_ = false;
    firstBlock_ = true;
}

void Reader::DropSpareRows()
{
    const int used = inCell_ ? row_ + 1 : qMax(row_, 1);
    if (grid_->rows() > used)
        grid_->removeRows(used, grid_->rows() - used);
}

void Reader::EndTable()
{
    DropSpareRows();
    cursor_ = grid_->lastCursorPosition();
    cursor_.movePosition(QTextCursor::NextCharacter); // the paragraph after the table
    grid_ = nullptr;
    list_ = nullptr;
    inCell_ = false;
    needBlock_ = false;
    firstBlock_ = true;
}

void Reader::EndCell()
{
    ++emitted_;
    cur_.para.intbl = true; // a \\cell makes its paragraph a cell's
    DecodePending();
    FlushRun();
    FlushObject();
    EnsureBlock();
    FinishBlock();
    ++col_;
    inCell_ = false;
    list_ = nullptr;
}

void Reader::EndRow()
{
    ++emitted_;
    DecodePending();
    FlushRun();
    FlushObject();
    if (grid_) {
        ++row_;
        col_ = 0;
        inCell_ = false;
    }
    rowOpen_ = false;
}

void Reader::EndParagraph()
{
    DecodePending();
    FlushRun();
    FlushObject();
    bodyStarted_ = true;
    ++emitted_;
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
    if (!keptBefore_.isEmpty()) {
        // Kept groups with no text after them in the paragraph.
        bf.setProperty(kRtfKeptAtEnd, keptBefore_);
        bf.setProperty(kRtfKeptEndId, keptSerial_);
        keptBefore_.clear();
    }
    // A bullet paragraph right after the list's last one joins the list with
    // its own format: adding it afterwards would set the format twice.
    const QTextBlock block = cursor_.block();
    bool joined = false;
    if (p.list != 0 && list_ && listSize_ < ListChunk(p.list) && list_->format().style() == p.list) {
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
    } else if (p.list != 0) {
        list_ = cursor_.createList(ListFormat(QTextListFormat::Style(p.list)));
        listSize_ = 1;
    } else {
        list_ = nullptr;
    }
    lastBlockFormat_ = block.blockFormat();
    // Its kept groups are its own: a paragraph that is never finished (the
    // last of a cell cut short) would carry them a second time.
    lastBlockFormat_.clearProperty(kRtfKeptAtEnd);
    lastBlockFormat_.clearProperty(kRtfKeptEndId);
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
        SplitLongParagraphs(document); // in the same edit block
        editBlock.endEditBlock();
        if (losses)
            *losses = reader.Losses();
    }
    document->setUndoRedoEnabled(undo);
}

} // namespace plat
