// Replacing a set of ranges of a text control as one undo step (Replace All).
#include "TextControls.h"

#include "TextControls_internal.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace plat {

namespace {

// The document positions of ascending control positions (range starts and
// ends in turn), in one walk over the blocks: block b starts at control position P(b) + b. A position
// between CR and LF, or beyond the end, is the end of that line.
// A continuation's break counts none (joins(n): continuations among blocks
// 0..n).
template <class Joins>
QList<int> DocumentPositions(const QTextDocument *doc, const QList<int> &ascending, const Joins &joins)
{
    QList<int> out;
    out.reserve(ascending.size());
    QTextBlock block = doc->begin();
    int number = 0;
    int blockStart = 0; // document position of `block`
    for (qsizetype i = 0; i < ascending.size(); ++i) {
        const int pos = ascending[i];
        // A range's start at a join stays at the end of the piece before it.
        const bool start = i % 2 == 0 && i + 1 < ascending.size() && ascending[i + 1] > pos;
        for (QTextBlock next = block.next(); next.isValid(); next = block.next()) {
            const int nextStart = next.position();
            const int continuation = joins(number + 1) - joins(number);
            const int nextAt = nextStart + number + 1 - 2 * joins(number + 1);
            if (nextAt > pos || (start && continuation && nextAt == pos))
                break;
            block = next;
            blockStart = nextStart;
            ++number;
        }
        const int offset = std::clamp(pos - (blockStart + number - 2 * joins(number)), 0, block.length() - 1);
        out.append(blockStart + offset);
    }
    return out;
}

} // namespace

void TCustomText::ReplaceRanges(const QList<TextRange> &ranges, const QString &text)
{
    if (ranges.isEmpty())
        return;
    QTextDocument *doc = Document();
    QList<int> bounds;
    bounds.reserve(ranges.size() * 2);
    for (const TextRange &r : ranges)
        bounds << r.start << r.start + r.length;
    const QList<int> at = DocumentPositions(doc, bounds, [this](int number) { return JoinsUpTo(number); });
    const QString inserted = textctl::ToQtText(text, IsRich());

    QTextCursor edit(doc);
    QTextCursor caret(doc);
    edit.beginEditBlock();
    // From the last range back, so the positions still to come stay valid;
    // the caret, placed after the last insertion, moves with the edits before it.
    for (qsizetype i = ranges.size() - 1; i >= 0; --i) {
        edit.setPosition(at[2 * i]);
        edit.setPosition(at[2 * i + 1], QTextCursor::KeepAnchor);
        const int from = edit.selectionStart();
        edit.insertText(inserted);
        StartParagraphs(from, edit.position());
        if (i == ranges.size() - 1)
            caret.setPosition(edit.position());
    }
    // Pieces grown or shrunk, once over the whole span replaced (splitting
    // and joining move the positions of the ranges still to come).
    if (IsRich())
        SettlePieces(doc, at.first(), caret.position());
    edit.endEditBlock();
    SetCursor(caret);
    ScrollToCursor();
}

} // namespace plat
