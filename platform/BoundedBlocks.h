#pragma once
// Paragraphs held as bounded pieces (RichFormat.h, kContinuation): splitting
// the long ones, and the one-paragraph view of a document in pieces that the
// text control, the writers and the clipboard read it through.
//
// A paragraph is cut where its piece would grow past kPieceChars characters
// or kPieceRuns runs of one format: after the last blank (a space, a tab or a
// line separator) in the second half of the piece, so that no word is cut,
// else right at the limit (a run without blanks is cut anywhere, never
// inside a surrogate pair).
#include <QString>
#include <QStringView>
#include <QTextBlock>
#include <vector>

class QTextDocument;

namespace plat {

constexpr int kPieceChars = 2000;
constexpr int kPieceRuns = 1000;

// A continuation of the paragraph before it (never the document's first
// block).
bool IsContinuation(const QTextBlock &block);

// The offsets at which the pieces after the first start, ascending, for a
// paragraph's text (without its break) whose runs of one format start at
// runStarts (ascending offsets, the first run's 0 left out). Empty when the
// paragraph fits one piece.
std::vector<int> PieceCuts(QStringView text, const std::vector<int> &runStarts, int maxChars = kPieceChars,
                           int maxRuns = kPieceRuns);

// True when plain document text (paragraphs broken by '\n') holds a
// paragraph longer than kPieceChars: setting it makes pieces.
bool HasLongParagraph(QStringView qtText);

// Splits every paragraph of the document's main text (tables and frames are
// left whole) that is beyond the limits, inside one edit block; the undo
// history is the caller's. Returns the number of continuations made.
int SplitLongParagraphs(QTextDocument *doc);

// A piece shorter than this joins a neighbour when the two fit one piece.
constexpr int kSmallPiece = kPieceChars / 8;

// After an edit of document positions [from, to]: the blocks it touched (and
// the one after) that grew beyond the limits are split, a piece that shrank
// under kSmallPiece joins the piece before it, inside one edit block (the
// caller's, when one is open: the same undo step). Costs the touched pieces,
// never the whole paragraph. True when it changed anything.
bool SettlePieces(QTextDocument *doc, int from, int to);

// Joins every continuation to the piece before it: one block per paragraph.
// For a copy of a document handed outside (the clipboard's HTML).
void JoinPieces(QTextDocument *doc);

// The block numbers of a document's continuations, kept up to date with its
// changes (Changed, with what QTextDocument::contentsChange tells) at the
// cost of the blocks a change touches; built anew, with one walk over the
// blocks, for another document or when a change was missed.
class ContinuationIndex {
public:
    // Continuations among blocks 0..number.
    int UpTo(const QTextDocument *doc, int number) const;
    int Total(const QTextDocument *doc) const;
    // Ascending block numbers.
    const std::vector<int> &Numbers(const QTextDocument *doc) const;
    void Changed(const QTextDocument *doc, int from, int removed, int added);
    void Drop() const;

private:
    void Check(const QTextDocument *doc) const;
    mutable const QTextDocument *doc_ = nullptr;
    mutable int blocks_ = -1;
    mutable std::vector<int> numbers_;
};

// The document's text of positions [from, to) as QTextCursor::selectedText
// gives it (U+2029 between paragraphs), without the breaks at joins. index
// may be null: the blocks are then asked one by one.
QString TextWithoutJoins(const QTextDocument *doc, int from, int to, const ContinuationIndex *index = nullptr);

} // namespace plat
