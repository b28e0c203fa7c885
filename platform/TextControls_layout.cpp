// The rich-text control's on-demand layout (TextControls_layout.h).
//
// Coordinates: the document's margin surrounds the text; block i's slot
// starts at tops_[i] with the gap between it and the block before (the larger
// of that block's bottom margin and this one's top margin), then its lines.
// Lengths are held to 1/64 pixel, truncated, as Qt's layout holds them, so a
// sum of heights comes out the same.
#include "TextControls_layout.h"

#include "BoundedBlocks.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <algorithm>
#include <cmath>
#include <optional>

namespace plat {

namespace {

// A length as Qt's fixed-point layout holds it.
qreal Fixed(qreal v) { return std::trunc(v * 64) / 64; }

// A blank a line may break after.
bool IsBlankChar(QChar c) { return c == u' ' || c == u'\t' || c == QChar(0x3000) || c == QChar::LineSeparator; }

// The room before a line's text that its alignment leaves, as Qt reckons it
// in 1/64 pixel: all of it (right) or half (centred, rounded down).
qreal AlignOffset(qreal width, qreal advance, qreal share)
{
    const qreal room = std::round((width - advance) * 64);
    return (share == 1 ? room : std::trunc(room / 2)) / 64;
}

constexpr qreal kDefaultDpi = 96;
// Pixels above a block asked about laid out with it: more than a screen.
constexpr qreal kScreenAbove = 3000;

} // namespace

bool OnDemandLayout::Geometry::operator==(const Geometry &o) const
{
    return width == o.width && margin == o.margin && indentWidth == o.indentWidth && font == o.font
           && wrap == o.wrap && tabStop == o.tabStop && alignment == o.alignment && direction == o.direction
           && flags == o.flags;
}

OnDemandLayout::OnDemandLayout(QTextDocument *doc) : QAbstractTextDocumentLayout(doc)
{
    geometry_ = CurrentGeometry();
}

bool OnDemandLayout::Suits(const QTextDocument *doc)
{
    if (!doc->rootFrame()->childFrames().isEmpty())
        return false;
    const QList<QTextFormat> formats = doc->allFormats();
    return std::none_of(formats.begin(), formats.end(), [](const QTextFormat &f) {
        return f.isImageFormat() || f.isTableFormat() || f.isTableCellFormat()
               || (f.isCharFormat() && f.objectType() != QTextFormat::NoObject);
    });
}

OnDemandLayout::Geometry OnDemandLayout::CurrentGeometry() const
{
    const QTextDocument *doc = document();
    const QTextOption option = doc->defaultTextOption();
    Geometry g;
    g.width = doc->pageSize().width();
    g.margin = doc->documentMargin();
    g.indentWidth = doc->indentWidth();
    g.font = doc->defaultFont();
    g.wrap = option.wrapMode();
    g.tabStop = option.tabStopDistance();
    g.alignment = option.alignment();
    g.direction = option.textDirection();
    g.flags = int(option.flags());
    return g;
}

qreal OnDemandLayout::Right() const
{
    return std::max(Left(), Fixed(geometry_.width) - Fixed(geometry_.margin));
}

qreal OnDemandLayout::Scale() const
{
    const QPaintDevice *device = paintDevice();
    return device && device->logicalDpiY() != kDefaultDpi ? device->logicalDpiY() / kDefaultDpi : 1;
}

// --- heights -------------------------------------------------------------------

const OnDemandLayout::CharMetrics &OnDemandLayout::MetricsOf(int index, const QTextCharFormat &format) const
{
    auto it = charMetrics_.find(index);
    if (it == charMetrics_.end()) {
        QFont font = format.font();
        if (paintDevice())
            font = QFont(font, paintDevice());
        const QFontMetricsF m(font);
        it = charMetrics_.insert(index, {m.averageCharWidth(), m.lineSpacing()});
    }
    return it.value();
}

const OnDemandLayout::BlockSpacing &OnDemandLayout::SpacingOf(int index, const QTextBlockFormat &format) const
{
    auto it = blockSpacing_.find(index);
    if (it == blockSpacing_.end())
        it = blockSpacing_.insert(index, {format.topMargin(), format.bottomMargin(),
                                          format.leftMargin() + format.rightMargin() + format.textIndent()});
    return it.value();
}

WrapEstimator *OnDemandLayout::EstimatorOf(int index, const QTextCharFormat &format) const
{
    const auto known = estimatorOf_.constFind(index);
    if (known != estimatorOf_.constEnd())
        return known.value();
    WrapEstimator *estimator = nullptr;
    if (format.objectType() == QTextFormat::NoObject && format.verticalAlignment() == QTextCharFormat::AlignNormal) {
        QFont font = format.font().resolve(geometry_.font);
        if (paintDevice())
            font = QFont(font, paintDevice());
        std::shared_ptr<WrapEstimator> &shared = estimators_[font];
        if (!shared) // the widths come with each pass
            shared = std::make_shared<WrapEstimator>(font, 1, geometry_.tabStop,
                                                     geometry_.wrap == QTextOption::WrapAnywhere);
        estimator = shared.get();
    }
    estimatorOf_.insert(index, estimator);
    return estimator;
}

int OnDemandLayout::EstimateLines(const QTextBlock &block) const
{
    const QTextBlockFormat format = block.blockFormat();
    if (!format.tabPositions().isEmpty() || format.nonBreakableLines())
        return -1;
    const QTextDocument *doc = document();
    const int i = block.blockNumber();
    const bool continuation = IsContinuation(block);
    qreal room = 0;
    qreal first = 0;
    qreal lineLeft = 0;
    if (!Unwrapped()) {
        // A continuation is indented as its paragraph's first piece and has
        // no first line of its own.
        const QTextBlock head = HeadOf(block);
        lineLeft = Fixed(format.leftMargin()) + ListIndent(head == block ? format : head.blockFormat());
        room = Right() - Left() - Fixed(format.rightMargin()) - lineLeft;
        first = continuation ? room : room - Fixed(format.textIndent());
        if (room <= 0 || first <= 0)
            return -1;
    }
    const auto feed = [&](WrapEstimator::Pass &pass, const QTextBlock &b) {
        const QString text = b.text();
        const int start = b.position();
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            WrapEstimator *estimator = EstimatorOf(fragment.charFormatIndex(), fragment.charFormat());
            if (!estimator)
                return false;
            const qsizetype from = std::clamp<qsizetype>(fragment.position() - start, 0, text.size());
            estimator->Feed(pass, QStringView(text).sliced(from, std::min<qsizetype>(fragment.length(), text.size() - from)));
        }
        return true;
    };
    // Where the line a piece goes on was left: at the known end of the piece
    // before, or as the count of the pieces before left it.
    const auto goOnFrom = [&](int k, WrapEstimator::Pass *pass) {
        if (exact_[k] != kEstimated && !std::isnan(end_[k].x)) {
            *pass = WrapEstimator::Pass(room, room);
            pass->x = end_[k].x - lineLeft;
            pass->content = true;
            return true;
        }
        if (passRevision_ == doc->revision() && passFor_ == k) {
            *pass = pass_;
            return true;
        }
        return false;
    };
    WrapEstimator::Pass pass(first, room);
    const bool joins = continuation && i > 0 && (Unwrapped() || MayJoinWrapped(format, block.textDirection()));
    if (joins && !Unwrapped() && !goOnFrom(i - 1, &pass)) {
        // Counted from the nearest piece before whose end is known, or from
        // the paragraph's start.
        int k = i - 1;
        QTextBlock b = block.previous();
        WrapEstimator::Pass from(room, room);
        while (IsContinuation(b) && !goOnFrom(k - 1, &from)) {
            --k;
            b = b.previous();
        }
        if (!IsContinuation(b))
            from = WrapEstimator::Pass(room - Fixed(format.textIndent()), room);
        for (; k < i; ++k, b = b.next()) {
            if (!feed(from, b))
                return -1;
        }
        pass = from;
    }
    pass.lines = 1;
    if (!feed(pass, block))
        return -1;
    passRevision_ = doc->revision();
    passFor_ = i;
    pass_ = pass;
    // A piece's first line is the last line of the piece before when it goes
    // on there; the count is of the lines it adds.
    return joins ? pass.lines - 1 : pass.lines;
}

QTextBlock OnDemandLayout::HeadOf(const QTextBlock &block) const
{
    if (!IsContinuation(block))
        return block;
    // Pieces are asked about in a row: the head found for the piece before
    // serves the next.
    const QTextDocument *doc = document();
    const int i = block.blockNumber();
    QTextBlock head = block;
    if (headRevision_ == doc->revision() && headFor_ == i - 1)
        head = doc->findBlockByNumber(headOf_);
    while (IsContinuation(head))
        head = head.previous();
    headRevision_ = doc->revision();
    headFor_ = i;
    headOf_ = head.blockNumber();
    return head;
}

qreal OnDemandLayout::GapBefore(const QTextBlock &block) const
{
    const QTextBlock before = block.previous();
    if (!before.isValid() || IsContinuation(block))
        return 0; // a continuation goes on with its paragraph
    // Read one at a time: a look-up may move what the other returned.
    const qreal top = SpacingOf(block.blockFormatIndex(), block.blockFormat()).top;
    const qreal bottom = SpacingOf(before.blockFormatIndex(), before.blockFormat()).bottom;
    qreal gap = std::max(top, bottom);
    if (gap > 0)
        gap *= Scale();
    return Fixed(gap);
}

void OnDemandLayout::Estimate(const QTextBlock &block, int i) const
{
    gap_[i] = GapBefore(block);
    exact_[i] = kEstimated;
    if (!block.isVisible()) {
        height_[i] = 0;
        return;
    }
    const CharMetrics &m = MetricsOf(block.charFormatIndex(), block.charFormat());
    const BlockSpacing &s = SpacingOf(block.blockFormatIndex(), block.blockFormat());
    const qreal room = Right() - Left() - s.sides;
    qreal lines = 1;
    if (!Unwrapped() && room > 0)
        lines = std::max<qreal>(1, std::ceil((block.length() - 1) * m.advance / room));
    else if (IsContinuation(block))
        lines = block.text().count(QChar::LineSeparator); // its first line is the line before's
    height_[i] = Fixed(lines * m.lineSpacing);
}

void OnDemandLayout::EstimateAll() const
{
    const QTextDocument *doc = document();
    const int n = doc->blockCount();
    gap_.assign(n, 0);
    height_.assign(n, 0);
    exact_.assign(n, kEstimated);
    end_.assign(n, LineEnd());
    joined_.assign(n, false);
    sharedAdvance_.assign(n, 0);
    tops_.assign(n + 1, 0);
    tops_[0] = Fixed(geometry_.margin);
    validTops_ = 0;
    held_.clear();
    moved_ = INT_MAX;
    total_ = 0;
    int i = 0;
    for (QTextBlock b = doc->begin(); b.isValid() && i < n; b = b.next(), ++i) {
        b.clearLayout();
        Estimate(b, i);
        total_ += gap_[i] + height_[i];
    }
}

qreal OnDemandLayout::TopOf(int i) const
{
    const int n = int(height_.size());
    i = std::clamp(i, 0, n);
    for (; validTops_ < i; ++validTops_)
        tops_[validTops_ + 1] = tops_[validTops_] + gap_[validTops_] + height_[validTops_];
    return tops_[i];
}

int OnDemandLayout::SlotAt(qreal y) const
{
    const int n = int(height_.size());
    TopOf(n);
    const auto it = std::upper_bound(tops_.begin(), tops_.begin() + n, y);
    return std::clamp(int(it - tops_.begin()) - 1, 0, n - 1);
}

void OnDemandLayout::SetHeight(int i, qreal height) const
{
    if (height_[i] == height)
        return;
    total_ += height - height_[i];
    height_[i] = height;
    validTops_ = std::min(validTops_, i);
    moved_ = std::min(moved_, i + 1);
    sizeChanged_ = true;
}

bool OnDemandLayout::IsLaidOut(int blockNumber) const
{
    return blockNumber >= 0 && blockNumber < int(exact_.size()) && exact_[blockNumber] == kLaidOut;
}

int OnDemandLayout::LaidOutBlocks() const { return int(held_.size()); }

qreal OnDemandLayout::ListIndent(const QTextBlockFormat &format) const
{
    qreal indent = format.indent();
    if (const QTextObject *object = document()->objectForFormat(format))
        indent += object->format().toListFormat().indent();
    if (indent == 0)
        return 0;
    return Fixed(indent * Scale() * document()->indentWidth());
}

qreal OnDemandLayout::LayOut(const QTextBlock &block, LineEnd *end) const
{
    *end = LineEnd();
    QTextLayout *tl = block.layout();
    if (!block.isVisible()) {
        tl->clearLayout();
        return 0;
    }
    const QTextDocument *doc = document();
    const QTextBlockFormat format = block.blockFormat();
    const Qt::LayoutDirection dir = block.textDirection();
    QTextOption option = doc->defaultTextOption();
    option.setTextDirection(dir);
    option.setTabs(format.tabPositions());
    Qt::Alignment align = doc->defaultTextOption().alignment();
    if (format.hasProperty(QTextFormat::BlockAlignment))
        align = format.alignment();
    option.setAlignment(QStyle::visualAlignment(dir, align));
    if (format.nonBreakableLines() || doc->pageSize().width() < 0)
        option.setWrapMode(QTextOption::ManualWrap);
    // The pieces of a centred or right-aligned paragraph are aligned here,
    // as lines of the paragraph whole: a line that pieces share as one, and
    // a piece's last line with its blanks hanging at the end of the line.
    const bool goesOn = IsContinuation(block.next()); // the paragraph goes on in the next block
    const qreal share = (goesOn || IsContinuation(block)) && !Unwrapped() ? AlignShare(format, dir) : 0;
    if (share > 0)
        option.setAlignment(Qt::AlignLeft);
    tl->setTextOption(option);

    // A continuation is indented as its paragraph's first piece, which holds
    // the list item, and has no first line of its own.
    const bool continuation = IsContinuation(block);
    const qreal indent = ListIndent(continuation ? HeadOf(block).blockFormat() : format);
    const qreal leftMargin = Fixed(format.leftMargin()) + (dir == Qt::RightToLeft ? 0 : indent);
    const qreal rightMargin = Fixed(format.rightMargin()) + (dir == Qt::RightToLeft ? indent : 0);
    const qreal l = Left() + leftMargin;
    const qreal r = Right() - rightMargin;
    const qreal scaling = Scale();
    qreal y = 0;
    bool first = !continuation;
    const int i = block.blockNumber();
    // A continuation's first line goes on where the piece before it ends, on
    // its last line: without wrapping always (a paragraph is one line), with
    // wrapping where its first word fits there, as in the paragraph whole.
    const bool wraps = !Unwrapped() && option.wrapMode() != QTextOption::ManualWrap;
    LineEnd before;
    if (continuation && i > 0 && exact_[i - 1] != kEstimated && (!wraps || MayJoinWrapped(format, dir)))
        before = end_[i - 1];
    bool joining = !std::isnan(before.x);
    joined_[i] = false;
    const QString text = (joining && wraps) || share > 0 ? block.text() : QString();
    tl->beginLayout();
    for (;;) {
        QTextLine line = tl->createLine();
        if (!line.isValid())
            break;
        line.setLeadingIncluded(true);
        if (joining) {
            joining = false;
            const qreal x = before.x;
            bool fits = true;
            if (wraps) {
                // The rest of the line holds the first word, or the first
                // characters where words break anywhere; else the piece
                // starts a line of its own, as a word too long for the rest
                // of a line goes to the next.
                line.setLineWidth(std::max<qreal>(0, r - Left() - x));
                const int end = line.textStart() + line.textLength();
                // A piece cut inside a run without blanks (longer than a
                // line) goes on filling the line, as that run breaks anywhere.
                const bool midWord = option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere
                                     && !IsBlankChar(doc->characterAt(block.position() - 2));
                const bool whole = end >= text.size() || IsBlankChar(text.at(end - 1)) || midWord
                                   || option.wrapMode() == QTextOption::WrapAnywhere
                                   || std::any_of(text.begin(), text.begin() + end - 1, IsBlankChar);
                fits = r - Left() - x > 0 && line.textLength() > 0 && Fixed(line.naturalTextWidth()) <= r - Left() - x
                       && whole;
            } else {
                line.setLineWidth(r - l);
            }
            if (fits) {
                joined_[i] = true;
                sharedAdvance_[i] = share > 0 ? AlignedAdvance(line, text, goesOn) : line.horizontalAdvance();
                // On the line before, baselines level; the block starts below
                // it. Centred or right-aligned, the line is aligned whole.
                qreal at = x;
                if (share > 0) {
                    const qreal lead = x - before.lineX;
                    at = before.lineX + AlignOffset(before.lineWidth, lead + sharedAdvance_[i], share) + lead;
                }
                line.setPosition(QPointF(at, before.fromBottom + before.ascent - line.ascent()));
                widest_ = std::max(widest_, x + line.naturalTextWidth() + rightMargin + 2 * Left());
                end->x = x + line.horizontalAdvance();
                end->lineX = before.lineX;
                end->lineWidth = before.lineWidth;
                end->aligned = x - before.lineX + sharedAdvance_[i];
                continue;
            }
        }
        qreal left = l;
        qreal right = r;
        if (first) {
            const qreal textIndent = Fixed(format.textIndent());
            if (dir == Qt::LeftToRight)
                left += textIndent;
            else
                right -= textIndent;
            first = false;
        }
        line.setLineWidth(right - left);
        if (Fixed(line.naturalTextWidth()) > right - left)
            line.setLineWidth(std::max(line.naturalTextWidth(), right - left));
        // Line height and its adjustment as the format asks.
        const qreal lineHeight = Fixed(format.lineHeight(line.height(), scaling));
        qreal adjustment = 0;
        if (format.lineHeightType() == QTextBlockFormat::FixedHeight)
            adjustment = Fixed(line.ascent() + std::max(line.leading(), qreal(0))) - Fixed(lineHeight * 4 / 5);
        else if (format.lineHeightType() == QTextBlockFormat::MinimumHeight)
            adjustment = Fixed(line.height()) - lineHeight;
        line.setPosition(QPointF(left - Left(), y - adjustment));
        end->x = line.x() + line.horizontalAdvance();
        end->lineX = line.x();
        end->lineWidth = line.width();
        widest_ = std::max(widest_, line.x() + line.naturalTextWidth() + rightMargin + 2 * Left());
        end->aligned = share > 0 ? AlignedAdvance(line, text, goesOn) : line.horizontalAdvance();
        if (share > 0)
            line.setPosition(QPointF(end->lineX + AlignOffset(line.width(), end->aligned, share), line.y()));
        y += lineHeight;
    }
    tl->endLayout();
    if (tl->lineCount() > 0) {
        const QTextLine last = tl->lineAt(tl->lineCount() - 1);
        end->ascent = last.ascent();
        end->fromBottom = last.y() - y;
    } else {
        *end = LineEnd();
    }
    return y;
}

qreal OnDemandLayout::AlignedAdvance(const QTextLine &line, const QString &text, bool continues)
{
    // Blanks at the end of a line that the paragraph goes on after (a piece's
    // last line before the next piece) hang: they count for nothing.
    const int from = line.textStart();
    int e = from + line.textLength();
    if (!continues || e < text.size())
        return line.horizontalAdvance();
    while (e > from && IsBlankChar(text.at(e - 1)))
        --e;
    return line.cursorToX(e) - line.cursorToX(from);
}

qreal OnDemandLayout::AlignShare(const QTextBlockFormat &format, Qt::LayoutDirection dir) const
{
    if (dir == Qt::RightToLeft)
        return 0;
    Qt::Alignment align = document()->defaultTextOption().alignment();
    if (format.hasProperty(QTextFormat::BlockAlignment))
        align = format.alignment();
    align = QStyle::visualAlignment(dir, align);
    if (align & Qt::AlignJustify)
        return 0;
    if (align & Qt::AlignRight)
        return 1;
    return align & Qt::AlignHCenter ? 0.5 : 0;
}

void OnDemandLayout::PlaceSharedLine(const QTextBlock &block, int i) const
{
    if (Unwrapped() || i + 1 >= int(exact_.size()) || exact_[i] != kLaidOut || exact_[i + 1] == kEstimated
        || std::isnan(end_[i].x) || !IsContinuation(block.next()))
        return;
    const qreal share = AlignShare(block.blockFormat(), block.textDirection());
    const QTextLayout *tl = block.layout();
    if (share == 0 || tl->lineCount() == 0)
        return;
    QTextLine last = tl->lineAt(tl->lineCount() - 1);
    const LineEnd &e = end_[i];
    const qreal lead = e.x - last.horizontalAdvance() - e.lineX; // its place on the line
    // Shared with the next piece's first line, or ending its line alone.
    const qreal advance = joined_[i + 1] ? e.x - e.lineX + sharedAdvance_[i + 1] : e.aligned;
    last.setPosition(QPointF(e.lineX + AlignOffset(e.lineWidth, advance, share) + lead, last.y()));
}

bool OnDemandLayout::Unwrapped() const
{
    return geometry_.width < 0 || geometry_.wrap == QTextOption::NoWrap || geometry_.wrap == QTextOption::ManualWrap;
}

bool OnDemandLayout::MayJoinWrapped(const QTextBlockFormat &format, Qt::LayoutDirection dir) const
{
    return dir != Qt::RightToLeft && !format.nonBreakableLines();
}

bool OnDemandLayout::JoinsLine(const QTextBlock &block) const
{
    if (!IsContinuation(block))
        return false;
    if (Unwrapped())
        return true;
    const int i = block.blockNumber();
    EnsureLaidOut(block, i);
    return i >= 0 && i < int(joined_.size()) && joined_[i];
}

void OnDemandLayout::Place(const QTextBlock &block, int i) const
{
    block.layout()->setPosition(QPointF(Left(), TopOf(i) + gap_[i]));
}

void OnDemandLayout::PlaceHeld() const
{
    if (moved_ == INT_MAX)
        return;
    const QTextDocument *doc = document();
    for (const int k : held_) {
        if (k >= moved_)
            Place(doc->findBlockByNumber(k), k);
    }
    moved_ = INT_MAX;
}

void OnDemandLayout::Release(int firstDrawn, int lastDrawn) const
{
    // The blocks nearest to what was drawn keep their lines, half the limit.
    const auto distance = [&](int k) { return k < firstDrawn ? firstDrawn - k : std::max(0, k - lastDrawn); };
    const auto keep = held_.begin() + kHeldBlocks / 2;
    std::nth_element(held_.begin(), keep, held_.end(), [&](int a, int b) { return distance(a) < distance(b); });
    const QTextDocument *doc = document();
    for (auto it = keep; it != held_.end(); ++it) {
        doc->findBlockByNumber(*it).clearLayout();
        exact_[*it] = kHeightOnly;
    }
    held_.erase(keep, held_.end());
}

void OnDemandLayout::EnsureLaidOut(const QTextBlock &block, int i) const
{
    if (i < 0 || i >= int(exact_.size()))
        return;
    if (exact_[i] == kLaidOut) {
        LayOutSharer(block, i);
        return;
    }
    std::optional<Batch> hold;
    if (i > 0 && exact_[i - 1] == kEstimated && IsContinuation(block)) {
        // The pieces before it first, from the nearest one that follows what
        // is known: in a row, not by recursion (a paragraph may be thousands).
        hold.emplace(this);
        int k = i - 1;
        QTextBlock b = block.previous();
        while (k > 0 && exact_[k - 1] == kEstimated && IsContinuation(b)) {
            --k;
            b = b.previous();
        }
        for (; k < i; ++k, b = b.next())
            LayOutOne(b, k);
    }
    const bool moved = LayOutOne(block, i);
    LayOutSharer(block, i);
    if (!moved)
        return;
    // Its end moved: the pieces after it that hold lines or a height go on
    // from elsewhere now.
    if (!hold)
        hold.emplace(this);
    QTextBlock b = block.next();
    for (int k = i + 1; k < int(exact_.size()) && b.isValid() && exact_[k] != kEstimated && IsContinuation(b);
         ++k, b = b.next()) {
        Unlay(b, k);
        if (!LayOutOne(b, k))
            break;
    }
}

void OnDemandLayout::LayOutSharer(const QTextBlock &block, int i) const
{
    if (Unwrapped() || i + 1 >= int(exact_.size()) || exact_[i + 1] != kEstimated)
        return;
    const QTextBlock next = block.next();
    if (IsContinuation(next) && AlignShare(block.blockFormat(), block.textDirection()) > 0)
        LayOutOne(next, i + 1);
}

void OnDemandLayout::Unlay(const QTextBlock &block, int i) const
{
    if (exact_[i] == kLaidOut)
        held_.erase(std::remove(held_.begin(), held_.end(), i), held_.end());
    QTextBlock(block).clearLayout();
    exact_[i] = kEstimated;
}

bool OnDemandLayout::LayOutOne(const QTextBlock &block, int i) const
{
    if (exact_[i] == kLaidOut)
        return false;
    const qreal top = TopOf(i);
    const qreal before = height_[i];
    LineEnd end;
    const qreal after = LayOut(block, &end);
    exact_[i] = kLaidOut;
    held_.push_back(i);
    Place(block, i);
    const bool moved = !(end == end_[i]);
    end_[i] = end;
    // The lines it ends and begins, aligned with the pieces around it.
    PlaceSharedLine(block, i);
    if (i > 0 && IsContinuation(block))
        PlaceSharedLine(block.previous(), i - 1);
    if (after != before) {
        SetHeight(i, after);
        // A block wholly above the view's top moves what the view shows.
        if (!drawing_ && viewTop && top + gap_[i] + before <= viewTop() + shift_)
            shift_ += after - before;
        if (!drawing_ && batch_ == 0)
            Notify();
    }
    return moved;
}

void OnDemandLayout::Notify() const
{
    auto *self = const_cast<OnDemandLayout *>(this);
    PlaceHeld();
    const QSizeF size = documentSize();
    if (sizeChanged_ || size != reportedSize_) {
        sizeChanged_ = false;
        reportedSize_ = size;
        emit self->documentSizeChanged(size);
    }
    if (shift_ != 0) {
        const qreal shift = shift_;
        shift_ = 0;
        if (onShiftAbove)
            onShiftAbove(shift);
        emit self->update(QRectF());
    }
}

void OnDemandLayout::NotifyLater() const
{
    if (notifyPosted_)
        return;
    notifyPosted_ = true;
    auto *self = const_cast<OnDemandLayout *>(this);
    QMetaObject::invokeMethod(
        self,
        [self] {
            self->notifyPosted_ = false;
            self->Notify();
            emit self->update(QRectF()); // what the paint left below a block that grew
        },
        Qt::QueuedConnection);
}

OnDemandLayout::Batch::Batch(const OnDemandLayout *layout) : layout_(layout) { ++layout_->batch_; }

OnDemandLayout::Batch::~Batch()
{
    if (--layout_->batch_ == 0 && !layout_->drawing_)
        layout_->Notify();
}

// --- the document's changes -------------------------------------------------------

void OnDemandLayout::documentChanged(int from, int removed, int added)
{
    QTextDocument *doc = document();
    const int n = doc->blockCount();
    const Geometry now = CurrentGeometry();
    const bool geometryChanged = !(now == geometry_);
    const Geometry old = geometry_;
    geometry_ = now;
    if (geometryChanged) {
        charMetrics_.clear(); // the default font may be another
        blockSpacing_.clear();
        estimatorOf_.clear();
        estimators_.clear();
    }
    const int length = doc->characterCount();
    const bool whole = from == 0 && removed == 0 && added == length;
    if (whole && int(height_.size()) == n && !geometryChanged)
        return; // told of a change of the page's height, or of nothing
    if (height_.empty() || geometryChanged || whole) {
        if (int(height_.size()) == n && !(now.font != old.font)) {
            // Laid out anew at another width or wrapping: the old heights are
            // the estimates, so that the view keeps its place.
            int i = 0;
            total_ = 0;
            for (QTextBlock b = doc->begin(); b.isValid() && i < n; b = b.next(), ++i) {
                b.clearLayout();
                exact_[i] = kEstimated;
                gap_[i] = GapBefore(b);
                total_ += gap_[i] + height_[i];
            }
            held_.clear();
            moved_ = INT_MAX;
            validTops_ = 0;
        } else {
            EstimateAll();
        }
        widest_ = 0;
    } else {
        const int last = std::max(0, length - 1);
        const QTextBlock firstBlock = doc->findBlock(std::clamp(from, 0, last));
        const QTextBlock lastBlock = doc->findBlock(std::clamp(from + added, 0, last));
        const int b0 = firstBlock.blockNumber();
        const int b1 = std::max(b0, lastBlock.blockNumber());
        const int oldCount = int(height_.size());
        const int replaced = (b1 - b0 + 1) - (n - oldCount); // old blocks the change covers
        if (b0 < 0 || replaced < 1 || b0 + replaced > oldCount) {
            EstimateAll();
        } else {
            for (int k = b0; k < b0 + replaced; ++k)
                total_ -= gap_[k] + height_[k];
            // The blocks replaced hold no lines now; those after are renumbered.
            const int shift = n - oldCount;
            held_.erase(std::remove_if(held_.begin(), held_.end(),
                                       [&](int k) { return k >= b0 && k < b0 + replaced; }),
                        held_.end());
            for (int &k : held_) {
                if (k >= b0 + replaced)
                    k += shift;
            }
            moved_ = std::min(moved_, b0);
            const int fresh = b1 - b0 + 1;
            // What the piece after the change went on from: the end of the
            // last block replaced, kept for the fresh block in its place.
            const LineEnd lastEnd = end_[b0 + replaced - 1];
            gap_.erase(gap_.begin() + b0, gap_.begin() + b0 + replaced);
            height_.erase(height_.begin() + b0, height_.begin() + b0 + replaced);
            exact_.erase(exact_.begin() + b0, exact_.begin() + b0 + replaced);
            end_.erase(end_.begin() + b0, end_.begin() + b0 + replaced);
            joined_.erase(joined_.begin() + b0, joined_.begin() + b0 + replaced);
            sharedAdvance_.erase(sharedAdvance_.begin() + b0, sharedAdvance_.begin() + b0 + replaced);
            gap_.insert(gap_.begin() + b0, fresh, 0);
            height_.insert(height_.begin() + b0, fresh, 0);
            exact_.insert(exact_.begin() + b0, fresh, kEstimated);
            end_.insert(end_.begin() + b0, fresh, LineEnd());
            joined_.insert(joined_.begin() + b0, fresh, false);
            sharedAdvance_.insert(sharedAdvance_.begin() + b0, fresh, 0);
            end_[b1] = lastEnd;
            tops_.resize(n + 1);
            QTextBlock b = firstBlock;
            for (int k = b0; k <= b1 && b.isValid(); ++k, b = b.next()) {
                b.clearLayout();
                Estimate(b, k);
                total_ += gap_[k] + height_[k];
            }
            // The block after: its gap may follow the changed block's spacing.
            if (b.isValid() && b1 + 1 < n) {
                total_ -= gap_[b1 + 1];
                gap_[b1 + 1] = GapBefore(b);
                total_ += gap_[b1 + 1];
            }
            validTops_ = std::min(validTops_, b0);
            // A piece after the change that holds lines or a height goes on
            // from the changed block's end: laid out now, with the pieces
            // after it as far as their ends move, so that every block holding
            // lines agrees with the text above it.
            if (b.isValid() && b1 + 1 < n && exact_[b1 + 1] != kEstimated && IsContinuation(b)) {
                const Batch hold(this);
                EnsureLaidOut(b.previous(), b1);
            }
        }
    }
    sizeChanged_ = true;
    if (!drawing_ && batch_ == 0) {
        Notify();
        const int first = doc->findBlock(std::clamp(from, 0, std::max(0, length - 1))).blockNumber();
        emit update(QRectF(0, TopOf(first), 1e9, 1e9));
    }
}

// --- questions ---------------------------------------------------------------------

QSizeF OnDemandLayout::documentSize() const
{
    const qreal margin = Fixed(geometry_.margin);
    return QSizeF(std::max(geometry_.width, widest_), margin + total_ + margin);
}

QRectF OnDemandLayout::frameBoundingRect(QTextFrame *frame) const
{
    if (frame != document()->rootFrame())
        return QRectF();
    return QRectF(QPointF(0, 0), documentSize());
}

QRectF OnDemandLayout::blockBoundingRect(const QTextBlock &block) const
{
    if (!block.isValid() || block.document() != document())
        return QRectF();
    const int i = block.blockNumber();
    if (!drawing_ && batch_ == 0 && !IsLaidOut(i)) {
        // The view scrolls to a block it asks about (the caret's): what it
        // then shows above that block is laid out first, so that nothing
        // there moves when it is drawn and the caret stays in view.
        // (Only blocks whose height is an estimate: the others' heights
        // stand; pieces sharing a line add no height, so their number is
        // bounded too. A piece whose piece before is an estimate too is left
        // so: laying it out would lay out its paragraph up to it.)
        const Batch hold(this);
        qreal above = 0;
        QTextBlock b = block.previous();
        for (int k = i - 1, seen = 0; k >= 0 && b.isValid() && above < kScreenAbove && seen < kHeldBlocks / 2;
             --k, b = b.previous(), ++seen) {
            if (exact_[k] == kEstimated && !(k > 0 && exact_[k - 1] == kEstimated && IsContinuation(b)))
                EnsureLaidOut(b, k);
            above += gap_[k] + height_[k];
        }
        EnsureLaidOut(block, i);
    }
    EnsureLaidOut(block, i);
    Place(block, i);
    const QTextLayout *tl = block.layout();
    QRectF rect = tl->boundingRect();
    // A first line on the line before lies above the block's own top.
    rect.setTop(std::max<qreal>(rect.top(), 0));
    rect.moveTopLeft(tl->position());
    return rect;
}

qreal OnDemandLayout::TextBottom(const QTextBlock &block) const
{
    const QTextLayout *tl = block.layout();
    return tl->position().y() + tl->boundingRect().bottom();
}

int OnDemandLayout::hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const
{
    const QTextDocument *doc = document();
    const int n = int(height_.size());
    if (n == 0)
        return -1;
    int i = SlotAt(point.y());
    QTextBlock block = doc->findBlockByNumber(i);
    EnsureLaidOut(block, i);
    Place(block, i);
    // The bottom of the block before may reach past its slot by a fraction of
    // a pixel (a line's height rounded up): it is hit first.
    if (i > 0 && point.y() <= TopOf(i) + gap_[i] + 1) {
        const QTextBlock before = block.previous();
        EnsureLaidOut(before, i - 1);
        Place(before, i - 1);
        Place(block, i);
        if (point.y() <= TextBottom(before)) {
            block = before;
            --i;
        }
    }
    // On a line that pieces share, right of a piece's end: the piece after.
    for (QTextBlock next = block.next(); next.isValid() && JoinsLine(next); next = block.next()) {
        EnsureLaidOut(next, i + 1);
        Place(next, i + 1);
        const QTextLayout *ntl = next.layout();
        if (ntl->lineCount() == 0)
            break;
        const QTextLine shared = ntl->lineAt(0);
        const QPointF in = point - ntl->position();
        if (in.y() < shared.y() || in.y() >= shared.y() + shared.height() || in.x() < shared.x())
            break;
        block = next;
        ++i;
    }
    const QTextLayout *tl = block.layout();
    const QPointF at = point - tl->position();
    int position = block.position();
    bool exact = false;
    if (at.y() < tl->boundingRect().top()) {
        // Above the block's text: before its first character.
    } else if (point.y() > TextBottom(block)) {
        position += block.length(); // below everything
    } else {
        int offset = 0;
        for (int k = 0; k < tl->lineCount(); ++k) {
            const QTextLine line = tl->lineAt(k);
            const QRectF lr = line.naturalTextRect();
            if (lr.top() > at.y()) {
                offset = std::min(offset, line.textStart());
            } else if (lr.bottom() <= at.y()) {
                offset = std::max(offset, line.textStart() + line.textLength());
            } else {
                exact = lr.left() <= at.x() && lr.right() >= at.x();
                offset = line.xToCursor(at.x(), accuracy == Qt::ExactHit ? QTextLine::CursorOnCharacter
                                                                         : QTextLine::CursorBetweenCharacters);
                break;
            }
        }
        position += offset;
    }
    if (accuracy == Qt::ExactHit && !exact)
        return -1;
    if (!tl->preeditAreaText().isEmpty()) {
        const int preedit = tl->preeditAreaPosition();
        if (position > block.position() + preedit)
            position += int(tl->preeditAreaText().size());
    }
    return std::clamp(position, 0, doc->rootFrame()->lastPosition());
}

// --- drawing -----------------------------------------------------------------------

void OnDemandLayout::draw(QPainter *painter, const PaintContext &context)
{
    const QTextDocument *doc = document();
    const int n = int(height_.size());
    if (n == 0)
        return;
    const QSizeF size = documentSize();
    const QRectF clip = context.clip.isValid() ? context.clip : QRectF(QPointF(0, 0), size);
    // The text stays between the margins, as Qt's layout keeps it.
    const QRectF frame = QRectF(QPointF(0, 0), size).adjusted(Fixed(geometry_.margin), 0, -Fixed(geometry_.margin), 0);
    const QRectF textClip = clip & QRectF(frame.left(), clip.top(), frame.width(), clip.height());
    drawing_ = true;
    const int first = std::max(0, SlotAt(clip.top()) - 1);
    int i = first;
    QTextBlock block = doc->findBlockByNumber(i);
    bool rightOfClip = false;
    for (; block.isValid() && i < n; block = block.next(), ++i) {
        // Below the clip, but a piece's first line may be on the last line
        // of the piece before.
        if (TopOf(i) > clip.bottom()
            && (i == 0 || exact_[i - 1] == kEstimated || !IsContinuation(block)
                || TopOf(i) + end_[i - 1].fromBottom > clip.bottom()))
            break;
        // Without wrapping the pieces of a paragraph share its line: one on
        // that line alone (no line of its own: no height) that starts right
        // of the clip is not drawn nor laid out, nor are those after it;
        // nor is one known to end left of the clip.
        if (Unwrapped() && IsContinuation(block)) {
            if (height_[i] == 0 && exact_[i - 1] != kEstimated && Left() + end_[i - 1].x > clip.right())
                rightOfClip = true;
            if (height_[i] == 0
                && (rightOfClip || (exact_[i] != kEstimated && Left() + end_[i].x < clip.left())))
                continue;
        }
        rightOfClip = false;
        EnsureLaidOut(block, i);
        Place(block, i);
        DrawBlock(painter, context, block, textClip);
    }
    drawing_ = false;
    if (int(held_.size()) > kHeldBlocks)
        Release(first, i);
    if (sizeChanged_)
        NotifyLater();
}

void OnDemandLayout::DrawBlock(QPainter *painter, const PaintContext &context, const QTextBlock &block,
                               const QRectF &clip) const
{
    const QTextLayout *tl = block.layout();
    QRectF r = tl->boundingRect();
    r.translate(tl->position());
    if (!block.isVisible() || (context.clip.isValid() && (r.bottom() < context.clip.y() || r.top() > context.clip.bottom())))
        return;
    const QTextBlockFormat format = block.blockFormat();
    const QBrush background = format.background();
    if (background != Qt::NoBrush) {
        painter->save();
        painter->setBrushOrigin(r.topLeft());
        painter->fillRect(r, background);
        painter->restore();
    }
    QList<QTextLayout::FormatRange> selections;
    const int start = block.position();
    const int length = block.length();
    const QTextCharFormat *selectionFormat = nullptr;
    for (const Selection &range : context.selections) {
        const int from = range.cursor.selectionStart() - start;
        const int to = range.cursor.selectionEnd() - start;
        if (from < length && to > 0 && to > from) {
            QTextLayout::FormatRange o;
            o.start = from;
            o.length = to - from;
            o.format = range.format;
            selections.append(o);
        } else if (!range.cursor.hasSelection() && range.format.hasProperty(QTextFormat::FullWidthSelection)
                   && block.contains(range.cursor.position())) {
            const QTextLine line = tl->lineForTextPosition(range.cursor.position() - start);
            QTextLayout::FormatRange o;
            o.start = line.textStart();
            o.length = line.textLength();
            if (o.start + o.length == length - 1)
                ++o.length; // the paragraph's end with it
            o.format = range.format;
            selections.append(o);
        }
        if (from < 0 && to >= 1)
            selectionFormat = &range.format;
    }
    const QTextObject *object = document()->objectForFormat(format);
    if (object && object->format().toListFormat().style() != QTextListFormat::ListStyleUndefined)
        DrawListMarker(painter, context, block, selectionFormat);

    const QPen pen = painter->pen();
    painter->setPen(context.palette.color(QPalette::Text));
    tl->draw(painter, QPointF(0, 0), selections, clip);
    if ((context.cursorPosition >= start && context.cursorPosition < start + length)
        || (context.cursorPosition < -1 && !tl->preeditAreaText().isEmpty())) {
        int at = context.cursorPosition;
        at = at < -1 ? tl->preeditAreaPosition() - (at + 2) : at - start;
        tl->drawCursor(painter, QPointF(0, 0), at, cursorWidth_);
    }
    painter->setPen(pen);
}

void OnDemandLayout::DrawListMarker(QPainter *painter, const PaintContext &context, const QTextBlock &block,
                                    const QTextCharFormat *selectionFormat) const
{
    const QTextBlockFormat blockFormat = block.blockFormat();
    const QTextCharFormat charFormat = QTextCursor(block).charFormat();
    QFont font(charFormat.font());
    if (paintDevice())
        font = QFont(font, paintDevice());
    const QFontMetrics metrics(font);
    QTextObject *object = document()->objectForFormat(blockFormat);
    const QTextListFormat listFormat = object->format().toListFormat();
    int style = listFormat.style();
    if (blockFormat.hasProperty(QTextFormat::ListStyle))
        style = QTextListFormat::Style(blockFormat.intProperty(QTextFormat::ListStyle));
    const QTextLayout *layout = block.layout();
    if (layout->lineCount() == 0)
        return;
    const QTextLine firstLine = layout->lineAt(0);
    const Qt::LayoutDirection dir = block.textDirection();
    QPointF pos = layout->position().toPoint();
    const QRectF textRect = firstLine.naturalTextRect();
    pos += textRect.topLeft().toPoint();
    if (dir == Qt::RightToLeft)
        pos.rx() += textRect.width();
    QString itemText;
    QSizeF size;
    switch (style) {
    case QTextListFormat::ListDecimal:
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha:
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman:
        itemText = static_cast<QTextList *>(object)->itemText(block);
        size = QSizeF(metrics.horizontalAdvance(itemText), metrics.height());
        break;
    case QTextListFormat::ListSquare:
    case QTextListFormat::ListCircle:
    case QTextListFormat::ListDisc:
        size = QSizeF(metrics.lineSpacing() / 3, metrics.lineSpacing() / 3);
        break;
    default:
        return;
    }
    QRectF r(pos, size);
    qreal xoff = metrics.horizontalAdvance(QLatin1Char(' '));
    if (dir == Qt::LeftToRight)
        xoff = -xoff - size.width();
    r.translate(xoff, (metrics.height() / 2) - (size.height() / 2));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (selectionFormat) {
        painter->setPen(QPen(selectionFormat->foreground(), 0));
        painter->fillRect(r, selectionFormat->background());
    } else {
        QBrush fg = charFormat.foreground();
        if (fg == Qt::NoBrush)
            fg = context.palette.text();
        painter->setPen(QPen(fg, 0));
    }
    switch (style) {
    case QTextListFormat::ListSquare:
        painter->fillRect(r, painter->pen().brush());
        break;
    case QTextListFormat::ListCircle:
        painter->setPen(QPen(painter->pen().brush(), 0));
        painter->drawEllipse(r.translated(0.5, 0.5)); // pixel align for sharper rendering
        break;
    case QTextListFormat::ListDisc:
        painter->setBrush(painter->pen().brush());
        painter->setPen(Qt::NoPen);
        painter->drawEllipse(r);
        break;
    default:
        if (!itemText.isEmpty()) {
            // Laid out as text of the document: at its device's resolution.
            QTextLayout number(itemText, font, paintDevice());
            QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
            option.setTextDirection(dir);
            number.setTextOption(option);
            number.beginLayout();
            QTextLine line = number.createLine();
            if (line.isValid())
                line.setLeadingIncluded(true);
            number.endLayout();
            number.draw(painter, QPointF(r.left(), pos.y()));
        }
        break;
    }
    painter->restore();
}

} // namespace plat
