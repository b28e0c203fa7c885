#pragma once
// The rich-text control's document layout: a paragraph is laid out when it is
// drawn or asked about (its rectangle, a hit test, a cursor moving through
// it), never in the background. Qt's own layout lays out every paragraph of a
// document after it opens and walks every later paragraph after each edit;
// on a text of megabytes that keeps a core busy for seconds and costs tens of
// milliseconds a key.
//
// Every paragraph has a height: the height of its lines once laid out, until
// then an estimate (its length times its font's average advance, wrapped at
// the page width). The heights and a running total of them find the paragraph
// at a given y. A paragraph laid out keeps its lines until it changes, the
// geometry does (page width, margins, default font, wrapping) or, once more
// than kHeldBlocks paragraphs hold lines, a paint finds it far from what it
// drew (its height stays exact; it is laid out again when asked about). The
// paragraphs holding lines always carry their absolute position, which the
// accessibility bridge reads without asking the layout: when heights above
// them change they are placed anew.
//
// Paragraphs are laid out as Qt's layout lays them out: the same indents
// (left, right, first line, list indent), alignment and justification,
// spacing between paragraphs, tab stops, line heights and list markers, so
// lines break at the same places and a block has the same rectangle. The
// layout does not handle tables, frames or inline objects: a document holding
// any keeps Qt's own layout (Suits).
#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QHash>
#include <QTextBlock>
#include "TextControls_wrap.h"
#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace plat {

class OnDemandLayout : public QAbstractTextDocumentLayout {
    Q_OBJECT
    // Read and written by the text control under this name.
    Q_PROPERTY(int cursorWidth READ CursorWidth WRITE SetCursorWidth)
public:
    explicit OnDemandLayout(QTextDocument *doc);

    // Whether a document can be laid out here: no tables, frames or objects.
    static bool Suits(const QTextDocument *doc);

    void draw(QPainter *painter, const PaintContext &context) override;
    int hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame *frame) const override;
    QRectF blockBoundingRect(const QTextBlock &block) const override;

    int CursorWidth() const { return cursorWidth_; }
    void SetCursorWidth(int width) { cursorWidth_ = width; }

    // Whether a block holds its lines at the current geometry.
    bool IsLaidOut(int blockNumber) const;
    int LaidOutBlocks() const;
    // Lays a block out unless it is; its height becomes exact.
    void EnsureLaidOut(const QTextBlock &block, int blockNumber) const;
    // The display lines of a block not laid out, counted from the widths of
    // its words in each run's font at its own indents (WrapEstimator): about
    // a sixteenth of the cost of laying it out, and the same count on
    // ordinary text. -1 where only laying it out tells (its own tab stops,
    // lines that must not break, raised or lowered text).
    int EstimateLines(const QTextBlock &block) const;
    // At most this many paragraphs hold their lines after a paint.
    static constexpr int kHeldBlocks = 1000;
    // Whether a block's first line goes on on the last line of the block
    // before (a continuation, BoundedBlocks.h): always without wrapping; with
    // wrapping where its first word fits after the end of that line in a
    // paragraph aligned to the left (it is laid out to tell).
    bool JoinsLine(const QTextBlock &block) const;

    // The view: where its top is in content y, and what it does when the
    // heights of blocks wholly above that top change by `delta` in total
    // (it scrolls by as much, so that what it shows stays where it is).
    std::function<qreal()> viewTop;
    std::function<void(qreal delta)> onShiftAbove;

    // Holds the size and shift notifications of many blocks laid out in a row
    // until the pass ends (nestable).
    class Batch {
    public:
        explicit Batch(const OnDemandLayout *layout);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        const OnDemandLayout *layout_;
    };

protected:
    void documentChanged(int from, int removed, int added) override;

private:
    struct Geometry {
        qreal width = -1;
        qreal margin = 0;
        qreal indentWidth = 0;
        QFont font;
        QTextOption::WrapMode wrap = QTextOption::WrapAtWordBoundaryOrAnywhere;
        qreal tabStop = 0;
        Qt::Alignment alignment;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        int flags = 0;
        bool operator==(const Geometry &o) const;
    };
    // Where a block's last line ends (end_ below).
    struct LineEnd {
        qreal x = qQNaN(); // NaN: no line
        qreal lineX = 0;     // where the line starts, before its alignment
        qreal lineWidth = 0; // the width it is aligned in
        qreal aligned = 0;   // the advance it is aligned by, from lineX (AlignedAdvance)
        qreal ascent = 0;
        qreal fromBottom = 0; // the line's top less the block's height
        bool operator==(const LineEnd &o) const
        {
            return (x == o.x || (std::isnan(x) && std::isnan(o.x))) && lineX == o.lineX && lineWidth == o.lineWidth
                   && aligned == o.aligned
                   && ascent == o.ascent && fromBottom == o.fromBottom;
        }
    };
    // What estimating a block needs of its formats, kept by format index.
    struct CharMetrics {
        qreal advance = 0;
        qreal lineSpacing = 0;
    };
    struct BlockSpacing {
        qreal top = 0;
        qreal bottom = 0;
        qreal sides = 0; // left and right margins
    };

    Geometry CurrentGeometry() const;
    qreal Left() const { return geometry_.margin; }
    qreal Right() const;
    qreal Scale() const;
    const CharMetrics &MetricsOf(int charFormatIndex, const QTextCharFormat &format) const;
    const BlockSpacing &SpacingOf(int blockFormatIndex, const QTextBlockFormat &format) const;
    qreal GapBefore(const QTextBlock &block) const;
    // The first piece of a block's paragraph (the block itself if it is no
    // continuation).
    QTextBlock HeadOf(const QTextBlock &block) const;
    void Estimate(const QTextBlock &block, int i) const;
    void EstimateAll() const;
    // Lays a block out; returns its lines' height, and where its last line ends.
    qreal LayOut(const QTextBlock &block, LineEnd *end) const;
    // Of a centred (0.5) or right-aligned (1) paragraph, as the part of the
    // room left on a line that goes before its text; 0 otherwise.
    qreal AlignShare(const QTextBlockFormat &format, Qt::LayoutDirection dir) const;
    // The advance a line is aligned by: without the blanks that end it when
    // the paragraph goes on in the next piece (continues).
    static qreal AlignedAdvance(const QTextLine &line, const QString &text, bool continues);
    // A line that pieces share is aligned as one: the last line of block i
    // is placed with the first line of the piece after it.
    void PlaceSharedLine(const QTextBlock &block, int i) const;
    qreal ListIndent(const QTextBlockFormat &format) const;

    qreal TopOf(int i) const; // the top of block i's slot (its gap above it first)
    int SlotAt(qreal y) const;
    void SetHeight(int i, qreal height) const;
    void Place(const QTextBlock &block, int i) const;
    void PlaceHeld() const;
    void Release(int firstDrawn, int lastDrawn) const;
    bool Unwrapped() const;
    // Whether a continuation of this format may go on on the line before
    // when wrapping: its paragraph runs left to right and may break lines.
    bool MayJoinWrapped(const QTextBlockFormat &format, Qt::LayoutDirection dir) const;
    // Lays out one block whose block before is laid out (or is no piece of
    // its paragraph); returns whether the end of its last line moved.
    bool LayOutOne(const QTextBlock &block, int i) const;
    // A centred or right-aligned block's last line that the piece after it
    // goes on is placed with that piece's first line: that piece is laid
    // out with it (by one block: each lays out the next when it is asked).
    void LayOutSharer(const QTextBlock &block, int i) const;
    // Block i holds no lines and is estimated again, its height kept.
    void Unlay(const QTextBlock &block, int i) const;
    qreal TextBottom(const QTextBlock &block) const;
    void Notify() const;
    void NotifyLater() const;

    void DrawBlock(QPainter *painter, const PaintContext &context, const QTextBlock &block, const QRectF &clip) const;
    void DrawListMarker(QPainter *painter, const PaintContext &context, const QTextBlock &block,
                        const QTextCharFormat *selectionFormat) const;

    int cursorWidth_ = 1;
    Geometry geometry_;
    // Per block: the gap above it, its lines' height, and what is known of it.
    enum Known : unsigned char { kEstimated, kLaidOut, kHeightOnly };
    mutable std::vector<qreal> gap_;
    mutable std::vector<qreal> height_;
    mutable std::vector<unsigned char> exact_;
    // Per block not kEstimated: where its last line ends, which the piece
    // after it goes on from, and whether its own first line went on on the
    // line before. A block laid out anew whose end moved lays out the piece
    // after it anew, if that holds lines or a height, and so on down the
    // paragraph until an end stays: every block not kEstimated agrees with
    // the blocks before it.
    mutable std::vector<LineEnd> end_;
    mutable std::vector<unsigned char> joined_;
    // Per block whose first line went on on the line before: that line's
    // advance, by which a centred or right-aligned line is placed whole.
    mutable std::vector<qreal> sharedAdvance_;
    // The blocks holding lines (kLaidOut), in no order; those from block
    // moved_ on may stand at a stale position until PlaceHeld.
    mutable std::vector<int> held_;
    mutable int moved_ = INT_MAX;
    // tops_[i] is the top of block i's slot, right for i <= validTops_.
    mutable std::vector<qreal> tops_;
    mutable int validTops_ = 0;
    mutable qreal total_ = 0;  // the slots' heights
    mutable qreal widest_ = 0; // the widest line laid out, margins included
    mutable QHash<int, CharMetrics> charMetrics_;
    mutable QHash<int, BlockSpacing> blockSpacing_;
    // The estimator of each character format's font (null: none can count
    // it), one per font.
    WrapEstimator *EstimatorOf(int charFormatIndex, const QTextCharFormat &format) const;
    mutable QHash<int, WrapEstimator *> estimatorOf_;
    mutable QHash<QFont, std::shared_ptr<WrapEstimator>> estimators_;
    // The first piece of the paragraph of block headFor_ at the document's
    // revision headRevision_ (EstimateLines).
    mutable int headRevision_ = -1;
    mutable int headFor_ = -1;
    mutable int headOf_ = -1;
    // The word-width count's state after block passFor_ at the document's
    // revision passRevision_: a continuation's count goes on from it.
    mutable int passRevision_ = -1;
    mutable int passFor_ = -1;
    mutable WrapEstimator::Pass pass_{0, 0};
    // Notifications held: a batch or a paint under way, the size changed,
    // the shift of the view's top.
    mutable int batch_ = 0;
    mutable bool drawing_ = false;
    mutable bool sizeChanged_ = false;
    mutable qreal shift_ = 0;
    mutable bool notifyPosted_ = false;
    mutable QSizeF reportedSize_;
};

} // namespace plat
