/*
 * Keeps long paragraphs of a QTextDocument in blocks of bounded size and gives the whole-paragraph
 * view back. PieceCuts picks the offsets on plain text; SplitBlock applies them and marks each new
 * block with kContinuation, while JoinToPrevious and JoinPieces take the break out again.
 * SplitLongParagraphs walks a whole document, SettlePieces just the range of an edit.
 * ContinuationIndex caches the numbers of the marked blocks and relies on Changed being called for
 * document changes. TextWithoutJoins uses it to leave the artificial breaks out of the text.
 */
#include "BoundedBlocks.h"

#include "RichFormat.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>

namespace plat {

namespace {

// Where a line may break and a piece may end: after a blank. A no-break space
// holds its words together.
bool IsBlank(QChar c)
{
    const char16_t u = c.unicode();
    // U+3000 is the ideographic space, so wide East Asian text can break there too.
    return u == u' ' || u == u'\t' || u == QChar::LineSeparator || u == 0x3000;
}

// Looks at the property alone, so the document's first block can answer true; callers rule that
// block out by position or number.
bool Marked(const QTextBlock &block) { return block.blockFormat().hasProperty(kContinuation); }

} // namespace

bool IsContinuation(const QTextBlock &block)
{
    // A marked block can come to stand first in the document; it then has no piece before it and
    // counts as a head.
    return block.isValid() && block.position() > 0 && Marked(block);
}

std::vector<int> PieceCuts(QStringView text, const std::vector<int> &runStarts, int maxChars, int maxRuns)
{
    std::vector<int> cuts;
    const int n = int(text.size());
    // At least two units, so that a surrogate pair fits into one piece.
    maxChars = std::max(2, maxChars);
    maxRuns = std::max(1, maxRuns);
    int start = 0;
    auto run = runStarts.begin(); // the first run start after `start`
    for (;;) {
        while (run != runStarts.end() && *run <= start)
            ++run;
        // With maxRuns 2, start 0 and run starts 5 and 9, the limit becomes 9: the piece holds the
        // runs 0..5 and 5..9.
        int limit = start + maxChars;
        // A piece holds the run `start` stands in and maxRuns - 1 more.
        if (runStarts.end() - run >= maxRuns)
            limit = std::min(limit, *(run + (maxRuns - 1)));
        if (limit >= n)
            break;
        int cut = limit;
        // With start 0 and limit 2000, blanks are looked for from 1999 down to 1000. One at 1500
        // gives the cut 1501, so the blank stays at the end of the left piece.
        const int half = start + (limit - start) / 2;
        int i = limit - 1;
        while (i >= half && !IsBlank(text[i]))
            --i;
        if (i >= half) {
            cut = i + 1;
        } else if (text[cut - 1].isHighSurrogate() && text[cut].isLowSurrogate()) {
            // Stepping back keeps the pair whole. When the pair begins at start itself, that would
            // leave an empty piece and the loop would not advance, so the cut goes past the pair,
            // one unit over the limit.
            cut = cut - 1 > start ? cut - 1 : cut + 1;
        }
        // Only the step past a pair can get here; a cut at n would make an empty last piece.
        if (cut >= n)
            break;
        cuts.push_back(cut);
        start = cut;
    }
    return cuts;
}

bool HasLongParagraph(QStringView qtText)
{
    qsizetype from = 0;
    for (;;) {
        const qsizetype br = qtText.indexOf(QLatin1Char('\n'), from);
        const qsizetype end = br < 0 ? qtText.size() : br;
        // A paragraph of exactly kPieceChars still fits. The last one has no '\n' and is measured
        // to the end of the text.
        if (end - from > kPieceChars)
            return true;
        if (br < 0)
            return false;
        from = br + 1;
    }
}

namespace {

int RunsOf(const QTextBlock &b, int most)
{
    int runs = 0;
    // Stops at most + 1, enough to tell that the limit is passed without walking a block of many
    // thousand runs.
    for (auto it = b.begin(); !it.atEnd() && runs <= most; ++it)
        ++runs;
    return runs;
}

bool BeyondLimits(const QTextBlock &b)
{
    // QTextBlock::length() counts the paragraph break too.
    const int length = b.length() - 1;
    return length > kPieceChars || (length > 1 && RunsOf(b, kPieceRuns) > kPieceRuns);
}

// Splits a block beyond the limits into pieces; returns its last piece. The
// first piece keeps the block's format (and list item); the others take it
// without the list, marked, the last also what ends the paragraph.
QTextBlock SplitBlock(QTextCursor &c, const QTextBlock &b, int *made)
{
    std::vector<int> runStarts;
    const int at = b.position();
    // Offsets summed from the runs' lengths: asking each run for its position
    // walks the document's tree of runs.
    int offset = 0;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        // Leaves out the first run's 0 and repeated offsets, as PieceCuts expects.
        if (offset > 0 && (runStarts.empty() || runStarts.back() < offset))
            runStarts.push_back(offset);
        offset += it.fragment().length();
    }
    const std::vector<int> cuts = PieceCuts(b.text(), runStarts);
    if (cuts.empty())
        return b;
    QTextDocument *doc = c.document();
    const QTextBlockFormat original = b.blockFormat();
    const int state = b.userState();
    // Made from the block's own format, so a continuation that is split again keeps its mark on
    // its first piece.
    QTextBlockFormat head = original;
    head.clearProperty(kRtfKeptAtEnd);
    head.clearProperty(kRtfKeptEndId);
    QTextBlockFormat piece = head;
    // The object index ties a block to its list; without it the piece gets no bullet or number of
    // its own.
    piece.clearProperty(QTextFormat::ObjectIndex);
    piece.setProperty(kContinuation, true);
    QTextBlockFormat last = piece;
    if (original.hasProperty(kRtfKeptAtEnd)) {
        last.setProperty(kRtfKeptAtEnd, original.property(kRtfKeptAtEnd));
        last.setProperty(kRtfKeptEndId, original.property(kRtfKeptEndId));
    }
    // From the last cut back: the offsets before it stay as they are.
    for (auto it = cuts.rbegin(); it != cuts.rend(); ++it) {
        // At offset *it in the still undivided front part, since the breaks inserted so far lie
        // behind it.
        c.setPosition(at + *it);
        const QTextCharFormat before = c.charFormat();
        c.insertBlock(it == cuts.rbegin() ? last : piece, before);
    }
    QTextBlock first = doc->findBlock(at);
    if (!(first.blockFormat() == head)) {
        c.setPosition(at);
        c.setBlockFormat(head);
    }
    // Every inserted break moves the text behind it by one. With the block at 10 and cuts 1501 and
    // 3200, the last piece starts at 10 + 3200 + 2 = 3212.
    const QTextBlock end = doc->findBlock(at + cuts.back() + int(cuts.size()));
    // -1 is Qt's value for no state. A state that was set moves from the first piece to the last,
    // where JoinToPrevious picks it up again.
    if (state != -1) {
        first.setUserState(-1);
        QTextBlock writable = end;
        writable.setUserState(state);
    }
    *made += int(cuts.size());
    return end;
}

// Joins continuation b to the piece before it, which keeps its format; what
// ends the paragraph stays with the joined piece.
void JoinToPrevious(QTextCursor &c, const QTextBlock &b)
{
    // Formats and state are read before the break is deleted, because b stops being a block of its
    // own then.
    const QTextBlock before = b.previous();
    const QTextBlockFormat tail = b.blockFormat();
    QTextBlockFormat joined = before.blockFormat();
    const int state = b.userState();
    // The character before a block's start is the break that ends the previous block.
    c.setPosition(b.position() - 1);
    c.deleteChar();
    if (tail.hasProperty(kRtfKeptAtEnd)) {
        joined.setProperty(kRtfKeptAtEnd, tail.property(kRtfKeptAtEnd));
        joined.setProperty(kRtfKeptEndId, tail.property(kRtfKeptEndId));
    }
    if (!(c.block().blockFormat() == joined))
        c.setBlockFormat(joined);
    QTextBlock writable = c.block();
    writable.setUserState(state);
}

} // namespace

int SplitLongParagraphs(QTextDocument *doc)
{
    int made = 0;
    QTextCursor c(doc);
    c.beginEditBlock();
    const QTextFrame *root = doc->rootFrame();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        // The size is tested first, so a cursor is made just for the few blocks that are too big.
        if (!BeyondLimits(b) || QTextCursor(b).currentFrame() != root)
            continue;
        // Going on from the last piece keeps the loop from looking at the new pieces again.
        b = SplitBlock(c, b, &made);
    }
    c.endEditBlock();
    return made;
}

bool SettlePieces(QTextDocument *doc, int from, int to)
{
    const int lastPos = std::max(0, doc->characterCount() - 1);
    QTextBlock b = doc->findBlock(std::clamp(from, 0, lastPos));
    // The block after the edit matters because joinable looks backwards: a head that shrank is
    // found from the continuation behind it.
    const QTextBlock stop = doc->findBlock(std::clamp(to, 0, lastPos)).next(); // looked at too
    const int stopAt = stop.isValid() ? stop.position() + stop.length() : doc->characterCount();
    // Find out first whether anything is to do: most edits leave the pieces be.
    const auto small = [](const QTextBlock &x) { return x.length() - 1 < kSmallPiece; };
    const auto joinable = [&](const QTextBlock &x) {
        if (!IsContinuation(x))
            return false;
        const QTextBlock before = x.previous();
        // Both lengths include a break, hence the - 2. Pieces of 200 and 1700 characters join to
        // 1900; 200 and 1900 would pass 2000 and stay apart. The result keeps within both limits,
        // so the loop below does not split it again.
        return (small(x) || small(before)) && x.length() + before.length() - 2 <= kPieceChars
               && RunsOf(x, kPieceRuns) + RunsOf(before, kPieceRuns) <= kPieceRuns;
    };
    bool any = false;
    for (QTextBlock x = b; x.isValid() && x.position() < stopAt && !any; x = x.next())
        any = BeyondLimits(x) || joinable(x);
    // Leaves before an edit block is opened, so the document is not touched.
    if (!any)
        return false;
    const QTextFrame *root = doc->rootFrame();
    QTextCursor c(doc);
    c.beginEditBlock();
    int made = 0;
    // The end moves with the text: back by one for a join, on by the number of inserted breaks for
    // a split.
    int end = stopAt;
    for (QTextBlock x = b; x.isValid() && x.position() < end;) {
        if (joinable(x)) {
            // This position lies before the deleted break and so still finds the joined block
            // afterwards.
            const int at = x.previous().position();
            JoinToPrevious(c, x);
            end -= 1;
            x = doc->findBlock(at);
            continue; // the joined piece may need a look again
        }
        if (BeyondLimits(x) && QTextCursor(x).currentFrame() == root) {
            const int grown = doc->characterCount();
            x = SplitBlock(c, x, &made);
            end += doc->characterCount() - grown;
        }
        x = x.next();
    }
    c.endEditBlock();
    return true;
}

void JoinPieces(QTextDocument *doc)
{
    QTextCursor c(doc);
    c.beginEditBlock();
    // Runs from the end, so that of three pieces the third joins the second and the result joins
    // the first. The joined block keeps the second's mark and carries the paragraph-end properties
    // on.
    for (QTextBlock b = doc->lastBlock(); b.isValid();) {
        const QTextBlock before = b.previous();
        if (IsContinuation(b)) {
            // The paragraph keeps its head's format and the end of the last piece.
            const QTextBlockFormat tail = b.blockFormat();
            const QTextBlockFormat head = before.blockFormat();
            c.setPosition(b.position() - 1);
            c.deleteChar();
            QTextBlockFormat joined = head;
            if (tail.hasProperty(kRtfKeptAtEnd)) {
                joined.setProperty(kRtfKeptAtEnd, tail.property(kRtfKeptAtEnd));
                joined.setProperty(kRtfKeptEndId, tail.property(kRtfKeptEndId));
            }
            if (!(c.block().blockFormat() == joined))
                c.setBlockFormat(joined);
        }
        b = before;
    }
    c.endEditBlock();
}

// --- the index ---------------------------------------------------------------

void ContinuationIndex::Drop() const
{
    doc_ = nullptr;
    // No document has -1 blocks, so the next question builds the list anew.
    blocks_ = -1;
    numbers_.clear();
}

void ContinuationIndex::Check(const QTextDocument *doc) const
{
    // Only the document and its block count are compared; a changed mark with an equal count has
    // to come in through Changed.
    if (doc == doc_ && blocks_ == doc->blockCount())
        return;
    numbers_.clear();
    int number = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next(), ++number)
        if (number > 0 && Marked(b))
            numbers_.push_back(number);
    doc_ = doc;
    blocks_ = doc->blockCount();
}

int ContinuationIndex::UpTo(const QTextDocument *doc, int number) const
{
    Check(doc);
    // With numbers 2, 3 and 7, UpTo(3) is 2, so block 3 belongs to paragraph 3 - 2 = 1, counted
    // from 0.
    return int(std::upper_bound(numbers_.begin(), numbers_.end(), number) - numbers_.begin());
}

int ContinuationIndex::Total(const QTextDocument *doc) const
{
    Check(doc);
    return int(numbers_.size());
}

const std::vector<int> &ContinuationIndex::Numbers(const QTextDocument *doc) const
{
    // The reference handed out is to the cached list itself, which later calls may rewrite.
    Check(doc);
    return numbers_;
}

void ContinuationIndex::Changed(const QTextDocument *doc, int from, int removed, int added)
{
    (void)removed;
    if (doc != doc_ || blocks_ < 0)
        return; // built when next asked
    const int blocks = doc->blockCount();
    const int delta = blocks - blocks_;
    const int last = std::max(0, doc->characterCount() - 1);
    // The blocks the change touched, and one on either side (a change of a
    // block's format is told from its start or its break).
    const int first = std::max(0, doc->findBlock(std::clamp(from, 0, last)).blockNumber() - 1);
    const int lastNew = std::min(blocks - 1, doc->findBlock(std::clamp(from + added, 0, last)).blockNumber() + 1);
    // The same end in the old numbering. If 10 blocks became 12, first is 3 and lastNew 7, then
    // lastOld is 5: entries 3 to 5 are dropped, those from 6 on move by 2, and blocks 3 to 7 are
    // read anew.
    const int lastOld = lastNew - delta;
    const auto lo = std::lower_bound(numbers_.begin(), numbers_.end(), first);
    // Searching from lo keeps hi from falling before it, even when lastOld is less than first.
    const auto hi = std::upper_bound(lo, numbers_.end(), lastOld);
    for (auto it = hi; it != numbers_.end(); ++it)
        *it += delta;
    // Comes after the shift, since erasing invalidates hi; what it returns is the place for the
    // new numbers, which keeps the list ascending.
    auto at = numbers_.erase(lo, hi);
    std::vector<int> found;
    QTextBlock b = doc->findBlockByNumber(first);
    for (int number = first; b.isValid() && number <= lastNew; b = b.next(), ++number)
        if (number > 0 && Marked(b))
            found.push_back(number);
    numbers_.insert(at, found.begin(), found.end());
    blocks_ = blocks;
}

QString TextWithoutJoins(const QTextDocument *doc, int from, int to, const ContinuationIndex *index)
{
    // QTextCursor takes a non-const document; here it just selects and reads.
    QTextCursor c(const_cast<QTextDocument *>(doc));
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    QString text = c.selectedText();
    // The breaks at joins inside [from, to): before continuations that start
    // in (from, to].
    std::vector<int> joins;
    const QTextBlock firstBlock = doc->findBlock(from);
    if (index) {
        // The first block's own break lies before from, so its mark does not matter.
        const int lowest = firstBlock.blockNumber() + 1;
        const int highest = doc->findBlock(to).blockNumber();
        const std::vector<int> &numbers = index->Numbers(doc);
        for (auto it = std::lower_bound(numbers.begin(), numbers.end(), lowest);
             it != numbers.end() && *it <= highest; ++it)
            joins.push_back(doc->findBlockByNumber(*it).position() - 1);
    } else {
        for (QTextBlock b = firstBlock.next(); b.isValid() && b.position() <= to; b = b.next())
            if (Marked(b))
                joins.push_back(b.position() - 1);
    }
    if (joins.empty())
        return text;
    QString out;
    out.reserve(text.size() - qsizetype(joins.size()));
    qsizetype kept = 0;
    for (const int j : joins) {
        // The selected text has one unit per document position, so a position turns into an index
        // by taking off from. With from 10 and a break at 15, units 0 to 4 are kept and copying
        // resumes at 6.
        const qsizetype at = j - from;
        out += QStringView(text).sliced(kept, at - kept);
        kept = at + 1;
    }
    out += QStringView(text).sliced(kept);
    return out;
}

} // namespace plat
