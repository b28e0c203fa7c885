// Positions and display lines of the text controls.
//
// A position of the control counts each paragraph break as two (CR LF); the
// document counts one. Block b starts at document position P(b) and at
// control position P(b) + b, so document -> control is one findBlock and
// control -> document a binary search over block numbers.
//
// Display lines: every block carries its number of display lines in the
// document's block map (QTextBlock::setLineCount), which makes
// QTextBlock::firstLineNumber and QTextDocument::findBlockByLineNumber
// O(log n). The counts of the blocks changed since the last query (and of all
// blocks after a change of width, wrapping or font) are measured lazily,
// within a budget per query.
#include "TextControls.h"

#include "Controls_lists.h"
#include "Exceptions.h"
#include "TextControls_internal.h"
#include "TextControls_layout.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <limits>
#include <optional>

namespace plat {

namespace {

constexpr int kRichLineMax = 4096;
const QChar kLineSep(QChar::LineSeparator);

} // namespace

// --- positions ---------------------------------------------------------------

int TCustomText::FromQtPos(int qtPos, int breakWidth) const
{
    const QTextDocument *doc = Document();
    qtPos = std::clamp(qtPos, 0, doc->characterCount() - 1);
    const int number = doc->findBlock(qtPos).blockNumber();
    // The breaks before the position: `number` in the document, each counted
    // once there; a join counts none.
    return qtPos + (breakWidth - 1) * number - breakWidth * JoinsUpTo(number);
}

int TCustomText::ToQtPos(int pos, int breakWidth) const
{
    if (pos <= 0)
        return 0;
    const QTextDocument *doc = Document();
    const bool joins = JoinsTotal() > 0;
    if (!joins && breakWidth == 1)
        return std::min(pos, doc->characterCount() - 1);
    // The last block whose position in this count is at most pos. A
    // continuation starts where the piece before it ends, and is the one
    // chosen.
    const auto start = [&](int number) {
        return doc->findBlockByNumber(number).position() + (breakWidth - 1) * number
               - (joins ? breakWidth * JoinsUpTo(number) : 0);
    };
    int lo = 0;
    int hi = doc->blockCount() - 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        if (start(mid) <= pos)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock block = doc->findBlockByNumber(lo);
    const int offset = pos - start(lo);
    // Between CR and LF, or beyond the end: the end of that line.
    return block.position() + std::min(offset, block.length() - 1);
}

bool TCustomText::ContinuesLine(const QTextBlock &block) const
{
    // Only the on-demand layout draws it so; Qt's draws each piece apart.
    if (!IsRich() || !IsContinuation(block))
        return false;
    const auto *own = qobject_cast<const OnDemandLayout *>(Document()->documentLayout());
    return own && own->JoinsLine(block);
}

bool TCustomText::EndsBlock(const QTextBlock &block, const QString &text, int k) const
{
    if (!wordWrap_) {
        int seps = 0;
        for (const QChar c : text)
            seps += c == kLineSep;
        return k >= seps;
    }
    const QTextLayout *layout = block.layout();
    return k >= layout->lineCount() - 1;
}

int TCustomText::ToQtStart(int pos, int breakWidth) const
{
    int qt = ToQtPos(pos, breakWidth);
    if (JoinsTotal() == 0)
        return qt;
    for (QTextBlock b = Document()->findBlock(qt); qt > 0 && qt == b.position() && IsContinuation(b); b = b.previous())
        --qt;
    return qt;
}

// --- display lines -------------------------------------------------------------

namespace {

// Widens the paragraph range [*from, *to] (document positions; *to may be
// INT_MAX: to the end) by one change of the text, moving it with the change.
void WidenRange(bool *on, int *from, int *to, int changeFrom, int removed, int added)
{
    const auto map = [&](int p) {
        if (p < changeFrom)
            return p;
        if (p >= changeFrom + removed)
            return p + added - removed;
        return changeFrom;
    };
    if (!*on) {
        *on = true;
        *from = changeFrom;
        *to = changeFrom + added;
    } else {
        *from = std::min(map(*from), changeFrom);
        *to = *to == INT_MAX ? INT_MAX : std::max(map(*to), changeFrom + added);
    }
}

} // namespace

void TCustomText::NoteChange(int from, int removed, int added)
{
    if (!inUndo_)
        lastWasUndo_ = false;
    WidenRange(&dirty_, &dirtyFrom_, &dirtyTo_, from, removed, added);
    if (inexact_) // moved with the change (and widened: the changed paragraphs are measured anyway)
        WidenRange(&inexact_, &inexactFrom_, &inexactTo_, from, removed, added);
}

void TCustomText::MarkAllLinesDirty(bool layoutsStale) const
{
    layoutsStale_ = layoutsStale;
    dirty_ = true;
    dirtyFrom_ = 0;
    dirtyTo_ = INT_MAX;
}

int TCustomText::LinesOfBlock(const QTextBlock &block) const
{
    if (!wordWrap_)
        return 1 + int(block.text().count(kLineSep));
    QTextLayout *layout = block.layout();
    // The rich layout lays out lazily, in document order; asking for a block's
    // rectangle lays it out (and everything before it) with the current width.
    // The memo's layout lays out one block on request.
    if (IsRich() || layout->lineCount() == 0)
        Document()->documentLayout()->blockBoundingRect(block);
    return std::max(1, layout->lineCount());
}

void TCustomText::RefreshLines(qsizetype budget, bool exact) const
{
    SettleLayout();
    const QTextDocument *doc = Document();
    const qreal width = LayoutWidth();
    const QFont font = doc->defaultFont();
    if (width != measuredWidth_ || wordWrap_ != measuredWrap_ || font != measuredFont_) {
        MarkAllLinesDirty();
        inexact_ = false;
        estimator_.reset();
        measuredWidth_ = width;
        measuredWrap_ = wordWrap_;
        measuredFont_ = font;
    }
    if (exact && inexact_) {
        WidenRange(&dirty_, &dirtyFrom_, &dirtyTo_, inexactFrom_, 0, inexactTo_ - inexactFrom_);
        inexact_ = false;
    }
    if (!dirty_)
        return;
    // Counting line separators is far cheaper than laying text out.
    if (!wordWrap_ && budget < LLONG_MAX / 16)
        budget *= 16;
    const auto *own = IsRich() ? qobject_cast<const OnDemandLayout *>(doc->documentLayout()) : nullptr;
    // Paragraphs not laid out are counted from their word widths (the memo's
    // out of view, the on-demand layout's not laid out yet), measured exactly
    // when an exact query asks.
    const bool byWords = !exact && wordWrap_ && (!IsRich() || own);
    if (byWords && !own && !estimator_) {
        const qreal wrapWidth = width > 0 ? width - 2 * doc->documentMargin() : 0;
        estimator_ = std::make_unique<WrapEstimator>(font, wrapWidth, doc->defaultTextOption().tabStopDistance(),
                                                     doc->defaultTextOption().wrapMode() == QTextOption::WrapAnywhere);
    }
    int shownFirst = 0;
    int shownLast = -1;
    if (byWords && !IsRich())
        ShownBlocks(&shownFirst, &shownLast);
    const int last = doc->characterCount() - 1;
    const int end = std::min(dirtyTo_, last);
    QTextBlock block = doc->findBlock(std::clamp(dirtyFrom_, 0, last));
    // The paragraphs counted from word widths, [estimatedFrom, estimatedTo):
    // one stretch, noted once when the pass stops.
    int estimatedFrom = -1;
    int estimatedTo = -1;
    const auto noteEstimated = [&] {
        if (estimatedFrom >= 0)
            WidenRange(&inexact_, &inexactFrom_, &inexactTo_, estimatedFrom, 0, estimatedTo - 1 - estimatedFrom);
    };
    qsizetype spent = 0;
    // The on-demand layout lays out each paragraph asked about, and tells the
    // view of the new heights once the pass is over.
    std::optional<OnDemandLayout::Batch> batch;
    if (own)
        batch.emplace(own);
    // Qt's rich layout lays paragraphs out in document order: once one ahead
    // is laid out, so is every one before it, and their lines are read as
    // they stand. Counting what Qt laid out already costs little.
    int laidOutTo = -1;
    bool laidOutBefore = false;
    int pos = block.position(); // carried along: asking each block costs a walk of the block map
    for (int number = block.blockNumber(); block.isValid() && pos <= end; ++number) {
        if (spent >= budget) {
            dirtyFrom_ = pos;
            noteEstimated();
            return;
        }
        const int length = block.length();
        int n = 0;
        const int byWidths = byWords && own && !own->IsLaidOut(number) ? own->EstimateLines(block) : -1;
        if (own ? byWidths >= 0 : byWords && (number < shownFirst || number > shownLast)) {
            // Out of view: counted from its word widths, measured exactly when asked.
            n = own ? byWidths : estimator_->Lines(block.text());
            spent += length / kWordCountSpeedup + 1;
            if (estimatedFrom < 0)
                estimatedFrom = pos;
            estimatedTo = pos + length;
        } else if (own && wordWrap_) {
            const bool had = own->IsLaidOut(number);
            own->EnsureLaidOut(block, number);
            n = std::max(1, block.layout()->lineCount());
            spent += had ? length / kWordCountSpeedup + 1 : length;
        } else if (IsRich() && wordWrap_) {
            if (pos + length > laidOutTo) {
                const qsizetype room = std::max<qsizetype>(length, budget - spent);
                const QTextBlock ahead = doc->findBlock(room >= last - pos ? last : int(pos + room));
                laidOutBefore = !layoutsStale_ && ahead.layout()->lineCount() > 0;
                doc->documentLayout()->blockBoundingRect(ahead);
                laidOutTo = ahead.position() + ahead.length();
            }
            n = std::max(1, block.layout()->lineCount());
            spent += laidOutBefore ? length / kWordCountSpeedup + 1 : length;
        } else {
            n = LinesOfBlock(block);
            spent += length;
        }
        if (byWidths < 0 && ContinuesLine(block))
            --n; // its first line is the last one of the piece before (counted so by widths already)
        if (block.lineCount() != n) {
            QTextBlock writable = block;
            writable.setLineCount(n);
        }
        pos += length;
        block = block.next();
    }
    noteEstimated();
    dirty_ = false;
    layoutsStale_ = false; // every paragraph was laid out at this geometry
}

int TCustomText::LineInBlock(const QTextBlock &block, int offset) const
{
    if (!wordWrap_) {
        const QString text = block.text();
        return int(QStringView(text).left(offset).count(kLineSep));
    }
    QTextLayout *layout = block.layout();
    if (layout->lineCount() == 0)
        LinesOfBlock(block);
    const int count = layout->lineCount();
    if (count == 0)
        return 0;
    const QTextLine line = layout->lineForTextPosition(offset);
    return line.isValid() ? line.lineNumber() : count - 1;
}

QTextLine TCustomText::WrappedLineAt(const QTextBlock &block, int k) const
{
    QTextLayout *layout = block.layout();
    if (layout->lineCount() == 0)
        LinesOfBlock(block);
    const int count = layout->lineCount();
    return count > 0 ? layout->lineAt(std::clamp(k, 0, count - 1)) : QTextLine();
}

void TCustomText::LineSpan(const QTextBlock &block, const QString &text, int k, int *start, int *length) const
{
    int s = 0;
    int e = int(text.size());
    if (!wordWrap_) {
        for (int i = 0; i < k; ++i) {
            const qsizetype sep = text.indexOf(kLineSep, s);
            if (sep < 0)
                break;
            s = int(sep) + 1;
        }
        const qsizetype sep = text.indexOf(kLineSep, s);
        e = sep < 0 ? int(text.size()) : int(sep);
    } else {
        const QTextLine line = WrappedLineAt(block, k);
        if (line.isValid()) {
            s = line.textStart();
            e = std::min(int(text.size()), s + line.textLength());
        }
        if (e > s && text.at(e - 1) == kLineSep)
            --e;
    }
    *start = s;
    *length = std::max(0, e - s);
}

QTextBlock TCustomText::BlockOfLine(int line, int *k) const
{
    const QTextDocument *doc = Document();
    if (line < 0)
        return QTextBlock();
    QTextBlock block = doc->findBlockByLineNumber(line);
    if (block.isValid())
        *k = line - block.firstLineNumber();
    return block;
}

void TCustomText::RefreshAllLines() const
{
    RefreshLines(std::numeric_limits<qsizetype>::max(), true);
}

int TCustomText::LineCount() const
{
    RefreshAllLines();
    return Document()->lineCount();
}

int TCustomText::LineFromChar(int pos) const
{
    RefreshAllLines();
    return LineFromCharNow(pos);
}

int TCustomText::LineIndex(int line) const
{
    RefreshAllLines();
    return LineIndexNow(line);
}

TCustomText::LineEstimate TCustomText::EstimateLinesAt(int pos) const
{
    RefreshLines(kLineRefreshBudget, false);
    if (dirty_)
        WakeIdleTimers(); // the status bar's timer keeps ticking until the figures are exact
    LineEstimate e;
    e.count = StringsCountNow();
    e.line = LineFromCharNow(pos);
    e.lineStart = LineIndexNow(e.line);
    return e;
}

int TCustomText::LineFromCharNow(int pos) const
{
    const QTextDocument *doc = Document();
    const int qt = pos < 0 ? Cursor().selectionStart() : ToQtPos(pos);
    const QTextBlock block = doc->findBlock(qt);
    const int shift = ContinuesLine(block) ? 1 : 0;
    const int k = std::min(LineInBlock(block, qt - block.position()), std::max(0, block.lineCount() + shift - 1));
    return std::max(0, block.firstLineNumber() + k - shift);
}

int TCustomText::LineIndexNow(int line) const
{
    if (line < 0)
        line = LineFromCharNow(-1);
    int k = 0;
    const QTextBlock block = BlockOfLine(line, &k);
    if (!block.isValid())
        return -1;
    if (ContinuesLine(block))
        ++k;
    int start = 0;
    if (wordWrap_) {
        const QTextLine wrapped = WrappedLineAt(block, k); // without a copy of the paragraph
        start = wrapped.isValid() ? wrapped.textStart() : 0;
    } else {
        int length = 0;
        LineSpan(block, block.text(), k, &start, &length);
    }
    return FromQtPos(block.position() + start);
}

int TCustomText::StringsCountNow() const
{
    const QTextDocument *doc = Document();
    const int lines = doc->lineCount();
    // The end of the text, before any empty pieces that end it (their joins
    // end no line).
    int end = doc->characterCount() - 1;
    for (QTextBlock last = doc->lastBlock(); last.length() == 1 && IsRich() && IsContinuation(last);
         last = last.previous())
        end = last.position() - 1;
    const QChar lastChar = end >= 1 ? doc->characterAt(end - 1) : QChar();
    const bool lastEmpty = end <= 0 || lastChar == QChar(QChar::ParagraphSeparator) || lastChar == kLineSep;
    return lastEmpty ? lines - 1 : lines;
}

// --- TStrings: reading ---------------------------------------------------------

int TStrings::Count() const
{
    owner_->RefreshAllLines();
    return owner_->StringsCountNow();
}

QString TStrings::operator[](int i) const
{
    if (i < 0 || i >= Count())
        throw EStringListError::IndexOutOfBounds(i);
    int k = 0;
    QTextBlock block = owner_->BlockOfLine(i, &k);
    if (!block.isValid())
        throw EStringListError::IndexOutOfBounds(i);
    if (owner_->ContinuesLine(block))
        ++k;
    const int most = owner_->IsRich() ? kRichLineMax : INT_MAX;
    QString line;
    // The line goes on into the pieces after the block that continue it.
    for (;;) {
        const QString text = block.text();
        int start = 0;
        int length = 0;
        owner_->LineSpan(block, text, k, &start, &length);
        line += QStringView(text).mid(start, std::min<qsizetype>(length, most - line.size()));
        const QTextBlock next = block.next();
        if (line.size() >= most || !owner_->ContinuesLine(next) || !owner_->EndsBlock(block, text, k))
            break;
        block = next;
        k = 0;
    }
    return line;
}

QStringList TStrings::ToList(bool cutLongLines) const
{
    const int count = Count();
    const bool rich = owner_->IsRich() && cutLongLines;
    QStringList result;
    result.reserve(count);
    for (QTextBlock block = owner_->Document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const bool continues = owner_->ContinuesLine(block) && !result.isEmpty();
        if (result.size() >= count && !continues)
            break;
        const int lines = continues ? block.lineCount() + 1 : std::max(1, block.lineCount());
        for (int k = 0; k < lines && (result.size() < count || (k == 0 && continues)); ++k) {
            int start = 0;
            int length = 0;
            owner_->LineSpan(block, text, k, &start, &length);
            if (k == 0 && continues) {
                // The rest of the line the piece before began.
                QString &line = result.last();
                line += QStringView(text).mid(start, rich ? std::min<qsizetype>(length, kRichLineMax - line.size()) : length);
                continue;
            }
            if (rich)
                length = std::min(length, kRichLineMax);
            result.append(text.mid(start, length));
        }
    }
    return result;
}

} // namespace plat
