#pragma once
// The text controls: the rich-text control TRichEdit (over QTextEdit) and the
// memo TMemo (over QPlainTextEdit), with the positions and lines of the
// window system they stand in for:
//  - a position counts each line break as two characters (CR LF); Qt counts
//    one. Mapping both ways is O(log n) (block number plus position); a
//    position between CR and LF maps to the end of that line;
//  - lines are display lines: with word wrap on, a wrapped paragraph is
//    several lines. Line queries stay cheap on a 10 MB document.
//
// Choices where the window system leaves freedom:
//  - a line separator inside a paragraph (U+2028: Shift+Enter, RTF \line)
//    reads as the single character "\v" (vertical tab) and counts as one
//    position; it still starts a new display line. Writing "\v" to the rich
//    control gives a line separator back;
//  - display-line counts live in the document's block map
//    (QTextBlock::setLineCount), so line queries are O(log n). They are
//    brought up to date lazily: the paragraphs changed since the last query
//    are measured when a line query needs them. Line queries are exact; only
//    EstimateLinesAt, for a status bar's tick, measures at most
//    kLineRefreshBudget characters of wrapped text per call (a paragraph not
//    measured yet counts its old value, one line at first), so a huge
//    document converges over a few ticks instead of blocking one. The memo
//    counts a paragraph its view has not laid out from its word widths
//    (TextControls_wrap.h), which needs no layout: a 10 MB text is counted in
//    a fraction of a second instead of seconds of shaping;
//  - words wrap at word boundaries, a word longer than a line anywhere; a
//    paragraph holding a run of more than kLongRun characters without a blank
//    (where that rule costs time growing with the square of the run) makes
//    the control wrap anywhere from then on, until its text is set anew;
//  - the rich control's document has pages kPageHeight pixels tall, so that
//    Qt's layout never meets its coordinate ceiling of 2^23 pixels on one
//    page (a document taller than that would never finish laying out);
//  - the rich control lays a text of kOnDemandLayoutFrom characters or more
//    (in 64 paragraphs or more) out on demand (TextControls_layout.h): what
//    shows, what a query asks about and what the status bar's ticks count,
//    and nothing in the background; a shorter text, one in fewer paragraphs
//    or one holding tables, frames or objects is laid out by Qt's own layout;
//  - writing Text, Clear and LoadFromFile clear Modified and the undo history;
//  - SetSelText is an ordinary edit of its own undo step (Qt cannot leave an
//    edit out of its history without dropping the earlier steps);
//  - Undo is single-level as in the system's edit control: an Undo right
//    after an Undo takes it back (redo);
//  - the text limit (SetTextLimit, 0 = none) refuses typing and pasting
//    beyond it; text written from code is not limited.
#include "BoundedBlocks.h"
#include "Codec.h"
#include "DocumentFile.h"
#include "Graphics.h"
#include "TextFile.h"
#include "TextControls_wrap.h"
#include "TextSearch.h"
#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <functional>
#include <memory>

class QKeyEvent;
class QTextLine;
class QMimeData;

namespace plat {

enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = int;
enum TNumberingStyle { nsNone = 0, nsBullet = 1 };

class TCustomText;
class ProgressIndicator;

// Lines of a text control.
class TStrings {
public:
    explicit TStrings(TCustomText *owner) : owner_(owner) {}
    // Number of display lines, less one when the last line is empty.
    int Count() const;
    // Line i without its line break (rich-text control: at most 4,096
    // characters). Out of range raises "List index out of bounds (%d)".
    QString operator[](int i) const;
    QString Strings(int i) const { return (*this)[i]; }
    void Clear();                       // empties; on the rich control also clears Modified
    void Add(const QString &line);      // appends a paragraph
    // Memo: every source line followed by CR LF.
    void Assign(const TStrings &source);
    // Rich control: RTF when the content is RTF, else plain text (decoded by
    // DecodePlainText); memo: the whole file, lone CR or LF turned into CR LF.
    // Raises EFOpenError; the control keeps its content on failure.
    // `progress`, when given, hears how far the load is; the control shows
    // its old content until the new one is complete.
    void LoadFromFile(const QString &path, ProgressIndicator *progress = nullptr);
    // Rich control: the whole content as RTF; memo: the text unchanged, in the
    // control's encoding. Raises EFCreateError / EInOutError.
    void SaveToFile(const QString &path);
    // Every line; cutLongLines applies the rich control's 4,096-character cut.
    QStringList ToList(bool cutLongLines = true) const;

private:
    TCustomText *owner_;
};

// Character attributes of the selection (SelAttributes) or of the control's
// default format (DefAttributes). Sizes are whole points (rounded toward zero).
// A size below 1 point changes nothing; one above kMaxFontSize is written as
// kMaxFontSize. Writing a default attribute is an edit of the document: it
// sets Modified.
class TTextAttributes {
public:
    enum Kind { Selection, Default };
    TTextAttributes(class TRichEdit *owner, Kind kind) : owner_(owner), kind_(kind) {}
    QString Name() const;   void SetName(const QString &name);
    int Size() const;       void SetSize(int points);
    TFontStyles Style() const; void SetStyle(TFontStyles style);
    TColor Color() const;   void SetColor(TColor color);
    static constexpr int kMaxFontSize = 1638;

private:
    TRichEdit *owner_;
    Kind kind_;
};

// Paragraph attributes: read at the selection start, written to every
// paragraph the selection touches. Indents in whole points.
class TParaAttributes {
public:
    explicit TParaAttributes(TRichEdit *owner) : owner_(owner) {}
    TAlignment Alignment() const; void SetAlignment(TAlignment a);
    int FirstIndent() const;      void SetFirstIndent(int points); // first line from the left margin
    int LeftIndent() const;       void SetLeftIndent(int points);  // other lines, from the first-line indent
    int RightIndent() const;      void SetRightIndent(int points);
    // All three at once, in one pass and one undo step: the first line at
    // `first`, the other lines `left` from it, the right indent `right`. The
    // same as SetFirstIndent, SetLeftIndent and SetRightIndent in turn.
    void SetIndents(int first, int left, int right);
    // Bullet first raises LeftIndent to 10 when less; none first sets it to 0.
    TNumberingStyle Numbering() const; void SetNumbering(TNumberingStyle n);

private:
    TRichEdit *owner_;
};

// What the rich-text control and the memo have in common. Implemented over a
// QTextDocument plus its view.
class TCustomText {
public:
    // The document's characters as QTextDocument::toRawText gives them
    // (U+2029 between paragraphs), a paragraph in pieces without the breaks
    // at its joins.
    QString DocumentText() const;
    virtual ~TCustomText() = default;

    QString Text() const;              // line breaks as CR LF
    void SetText(const QString &text); // plain characters; CR LF, CR or LF break lines
    int GetTextLen() const;
    QString GetTextBuf(int n) const;   // at most n-1 characters

    int SelStart() const;  void SetSelStart(int pos);   // caret there, nothing selected
    int SelLength() const; void SetSelLength(int len);  // from the caret, scrolled into view
    QString SelText() const; void SetSelText(const QString &text); // one undo step

    void CutToClipboard();
    void CopyToClipboard();   // empty selection: clipboard left as it was
    void PasteFromClipboard();
    void SelectAll();
    void Undo();              // EM_UNDO

    // Replacing many ranges at once (TextControls_replace.cpp): each of the
    // ascending, non-overlapping ranges (control positions) becomes text, all
    // as one undo step, in one pass; the caret then stands right after the
    // last inserted text, nothing selected. On the rich control the inserted
    // text takes the format of the text it replaces.
    void ReplaceRanges(const QList<TextRange> &ranges, const QString &text);

    int LineFromChar(int pos) const;  // EM_LINEFROMCHAR (pos -1: the caret's line)
    int LineIndex(int line) const;    // EM_LINEINDEX (line -1: the caret's line); -1 beyond the end
    int LineCount() const;            // display lines

    // A status bar's figures for position pos: the line count as
    // Lines().Count() gives it, the line of pos and that line's first
    // position. Measures at most kLineRefreshBudget characters of changed
    // wrapped text, so the figures of a huge document just changed are
    // estimates that converge over a few calls.
    struct LineEstimate {
        int count = 0;
        int line = 0;
        int lineStart = 0;
    };
    LineEstimate EstimateLinesAt(int pos) const;
    // True once EstimateLinesAt has counted every paragraph changed.
    bool LineCountsSettled() const { return !dirty_; }

    bool Modified() const; void SetModified(bool m);
    bool WordWrap() const; void SetWordWrap(bool on);
    bool ReadOnly() const; void SetReadOnly(bool on);
    TColor Color() const;  void SetColor(TColor c);
    QFont Font() const;    void SetFont(const QFont &f);
    TColor FontColor() const; void SetFontColor(TColor c);
    void SetTextLimit(int maxChars); // EM_LIMITTEXT
    int TextLimit() const;

    TStrings &Lines() { return lines_; }
    const TStrings &Lines() const { return lines_; }

    // --- The document's file form (DocumentFile.h) ---
    // What the document's file was when it was last loaded or written: its
    // path, plain or RTF, encoding and line ends, stamp and what the load
    // could not keep. LoadFromFile, the saves and Clear replace it whole; a
    // failed load or save leaves it as it was.
    const FileForm &Form() const { return form_; }
    // The form with what a save over its file would drop now: for a rich
    // document read from RTF, also the kept groups that went with deleted
    // text (Rtf.h).
    FileForm FormForSave() const;
    void SetForm(const FileForm &form) { form_ = form; }
    TextEncoding Encoding() const { return form_.encoding; }
    LineEnd LineEnds() const { return form_.lineEnds; }
    const FileStamp &Stamp() const { return form_.stamp; }
    // Writes the text as plain text in the form's encoding and line ends,
    // each paragraph one line (on the rich control a line separator inside a
    // paragraph also ends a line), and makes the file the document's plain
    // file. Raises EFCreateError / EInOutError.
    void SaveTextToFile(const QString &path);

    std::function<void(QObject *)> OnChange;

    virtual QTextDocument *Document() const = 0;
    virtual QWidget *Widget() = 0;
    virtual bool IsRich() const = 0;

    // Position mapping (public for the layer's tests and the editor's logic).
    int ToQtPos(int pos) const { return ToQtPos(pos, 2); } // CR LF position -> document position
    int FromQtPos(int qtPos) const { return FromQtPos(qtPos, 2); }
    // The same for positions that count each paragraph break breakWidth
    // characters: the control's own count CR LF (2); the accessibility
    // bridge's count one, as the document does. A join counts none in
    // either. O(log n) with the continuations' index.
    int ToQtPos(int pos, int breakWidth) const;
    int FromQtPos(int qtPos, int breakWidth) const;

    // The most characters LoadFromFile takes into a control without a text
    // limit; a larger file is refused before it exhausts memory.
    static constexpr int kLoadCeiling = 64'000'000;

    // Longest run without a blank laid out at word boundaries.
    static constexpr int kLongRun = 4096;
    // True when text holds a run without a blank longer than kLongRun.
    static bool HasLongRun(QStringView text);

    // A paragraph longer than this keeps its shaped text between paints:
    // Qt shapes a paragraph anew for each paint of the caret otherwise, and
    // a caret blinking in a paragraph of megabytes would keep a core busy.
    static constexpr int kCachedParagraph = 65536;
    static void KeepShapedLongParagraphs(const QTextDocument *doc, int from, int to);

    // Characters of wrapped text EstimateLinesAt lays out per call at most;
    // counting from word widths costs a kWordCountSpeedup-th of that.
    static constexpr qsizetype kLineRefreshBudget = 50000;
    static constexpr qsizetype kWordCountSpeedup = 16;

protected:
    TCustomText();
    friend class TStrings;
    friend class RichEditAccessible;

    // What the two widgets provide.
    virtual QTextCursor Cursor() const = 0;
    virtual void SetCursor(const QTextCursor &c) = 0;
    virtual void ScrollToCursor() = 0;
    virtual qreal LayoutWidth() const = 0;   // width the layout wraps at
    // The block numbers the view shows (and has laid out); none by default.
    virtual void ShownBlocks(int *first, int *last) const { *first = 0; *last = -1; }
    virtual void ApplyWrap(bool on) = 0;
    virtual void ResetPlainText(const QString &qtText) = 0; // undo history dropped
    // SetText for text already in the document's form; longRun: it holds a
    // run without a blank longer than kLongRun.
    void SetDocumentText(const QString &qtText, bool longRun);
    virtual void UndoStep(bool redo) = 0;
    virtual void SetBreakAnywhere(bool on) = 0; // wrap anywhere, or at words first

    // Wrapping anywhere once text with a long run comes in; chosen anew
    // (anywhere when the text has a long run) when the text is set anew.
    void NoteLongRuns(QStringView text);
    void NoteChangedRuns(int from, int added);
    // Wraps anywhere or at words first; nothing is laid out again when the
    // rule stays as it is.
    void UseBreakAnywhere(bool on);
    bool breakAnywhere_ = false;

    // Wiring of a (new) document's signals; every subclass calls it.
    void ConnectDocument(QObject *control);
    // After a change that added characters.
    virtual void NoteGrowth() {}
    // Before the lines are counted: a change of layout that an edit made due
    // is made now, so that the lines are those the view will draw.
    virtual void SettleLayout() const {}
    void NoteChange(int from, int removed, int added);
    // After each change of the document (as contentsChange tells it): the
    // rich control tells the accessibility bridge, while it listens, what
    // the change did to the text it reads (TextControls_access.cpp).
    virtual void TellAccessibility(int from, int removed, int added) { (void)from, (void)removed, (void)added; }
    // The widget's own input (typing, pasting) within the text limit.
    bool AcceptsInput(qsizetype adding) const;
    QString LimitInput(const QString &text) const;
    void InsertTyped(const QString &text); // plain text at the caret, limited

    // Paragraphs in pieces (BoundedBlocks.h): the rich control's document may
    // hold continuations, whose breaks count no position and start no line
    // of their own where the piece continues the line before.
    ContinuationIndex pieces_;
    // Continuations among blocks 0..number (none in the memo).
    int JoinsUpTo(int number) const { return IsRich() ? pieces_.UpTo(Document(), number) : 0; }
    int JoinsTotal() const { return IsRich() ? pieces_.Total(Document()) : 0; }
    // ToQtPos for the start of a range: at a join, the end of the piece
    // before it (so that a range from there takes the join with it and the
    // text after joins that piece).
    int ToQtStart(int pos, int breakWidth = 2) const;
    // The document's text of [from, to) without the breaks at joins.
    QString QtTextOf(int from, int to) const;
    // The paragraph breaks just inserted in [from, to] (document positions)
    // start paragraphs: a block split from a continuation took its mark,
    // which goes (in the edit block under way).
    void StartParagraphs(int from, int to);
    // After an edit of [from, to] on the rich control: the breaks inserted
    // start paragraphs, and the pieces touched are split or joined
    // (BoundedBlocks.h), in the edit block under way.
    void SettleEdit(int from, int to);
    // Whether a block's first display line is the last line of the block
    // before it: a continuation in text without word wrap, drawn by the
    // on-demand layout.
    bool ContinuesLine(const QTextBlock &block) const;
    // Whether display line k of a block (counted in the block) is its last.
    bool EndsBlock(const QTextBlock &block, const QString &text, int k) const;

    // Display lines. The ...Now forms answer from the counts as they stand.
    // exact: lay out every paragraph counted; otherwise a memo's paragraph
    // not laid out yet is counted from its word widths (TextControls_wrap.h).
    void RefreshLines(qsizetype budget, bool exact) const;
    void RefreshAllLines() const;
    int LineFromCharNow(int pos) const;
    int LineIndexNow(int line) const;
    int StringsCountNow() const;
    int LinesOfBlock(const QTextBlock &block) const;
    // Line k of a block: [start, start + length) inside the block's text.
    void LineSpan(const QTextBlock &block, const QString &text, int k, int *start, int *length) const;
    // Display line k of a wrapped paragraph (the last when k is past it),
    // laid out if it is not yet; invalid for a paragraph without lines.
    QTextLine WrappedLineAt(const QTextBlock &block, int k) const;
    int LineInBlock(const QTextBlock &block, int offset) const;
    QTextBlock BlockOfLine(int line, int *k) const;
    // layoutsStale: the rich layout may still hold paragraphs laid out at an
    // older width, font or wrapping (it lays the text out again lazily);
    // false for a new text, whose paragraphs are not laid out at all.
    void MarkAllLinesDirty(bool layoutsStale = true) const;

    TStrings lines_;
    FileForm form_;
    int textLimit_ = 0;
    bool wordWrap_ = true;
    TColor color_ = clWindow;
    TColor fontColor_ = clWindowText;
    bool lastWasUndo_ = false;
    bool inUndo_ = false;

    // Paragraphs [dirtyFrom_, dirtyTo_] (document positions) whose line
    // counts may be out of date; the geometry the counts were measured with.
    mutable bool dirty_ = true;
    mutable int dirtyFrom_ = 0;
    mutable int dirtyTo_ = 0;
    mutable qreal measuredWidth_ = -2;
    mutable bool measuredWrap_ = true;
    mutable QFont measuredFont_;
    mutable bool layoutsStale_ = false;
    // Paragraphs [inexactFrom_, inexactTo_] whose counts the status bar's
    // estimate gave from word widths (memo only); an exact query measures
    // them again. The estimator for the geometry measured with.
    mutable bool inexact_ = false;
    mutable int inexactFrom_ = 0;
    mutable int inexactTo_ = 0;
    mutable std::unique_ptr<WrapEstimator> estimator_;

    // The text as Text() reads it, kept until the document changes: the
    // document gives its text up only by copying every paragraph.
    mutable QString textCache_;
    mutable const QTextDocument *textCacheOf_ = nullptr; // null: nothing kept
    void DropTextCache() const;
    // Brings the kept text of a plain document up to date with one change
    // (document positions, as the document reports it); drops it otherwise.
    void PatchTextCache(int from, int removed, int added) const;
};

class TRichEdit : public QTextEdit, public TCustomText {
    Q_OBJECT
public:
    explicit TRichEdit(QWidget *parent = nullptr);
    TTextAttributes &SelAttributes() { return selAttributes_; }
    TTextAttributes &DefAttributes() { return defAttributes_; }
    TParaAttributes &Paragraph() { return paragraph_; }

    QTextDocument *Document() const override { return document(); }
    QWidget *Widget() override { return this; }
    bool IsRich() const override { return true; }

    // Makes a finished document the control's content (LoadFromFile), to be
    // wrapped anywhere or at words first; the control takes ownership and
    // deletes the document it held.
    void AdoptDocument(QTextDocument *doc, bool breakAnywhere);

    // --- Plain or rich document ---
    // Whether the document is plain text rather than RTF: read from a plain
    // file or last written as one (the file form's); the editor saves such a
    // document as plain text.
    bool PlainSource() const { return form_.plain; }
    // Whether any text or paragraph holds a format other than the control's
    // default: a font, size, style, colour, alignment, indent or bullet.
    bool HoldsFormatting() const;

    // Selection change: runs (through dispatch) whenever the caret moves or
    // the selection changes, by the user or from code, and once after a new
    // document was adopted.
    std::function<void(QObject *)> OnSelectionChange;
    ~TRichEdit() override;

protected:
    QTextCursor Cursor() const override { return textCursor(); }
    void SetCursor(const QTextCursor &c) override { setTextCursor(c); }
    void ScrollToCursor() override { ensureCursorVisible(); }
    qreal LayoutWidth() const override;
    void ApplyWrap(bool on) override;
    void ResetPlainText(const QString &qtText) override;
    void UndoStep(bool redo) override;
    void SetBreakAnywhere(bool on) override;
    void keyPressEvent(QKeyEvent *e) override;
    // A double click selects a word and a triple click a paragraph across
    // the joins of a paragraph in pieces too.
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void WidenAcrossJoins(bool paragraph);
    void insertFromMimeData(const QMimeData *source) override;
    // Backspace and Delete at a join act on the characters beside it, as
    // inside one paragraph; true when the key was taken.
    bool KeyAtJoin(QKeyEvent *e);
    // Home and End without wrapping: to the ends of the paragraph's line,
    // across its pieces.
    bool LineEndKey(QKeyEvent *e);
    // Home and End on a wrapped line that pieces share go to its ends.
    bool WrappedLineEndKey(QKeyEvent *e);
    // After Up or Down: onto a line that pieces share, at the x the caret had.
    void OntoSharedLine(qreal goalX, bool select);
    // Up or Down from a line that pieces share: to the line above or below
    // it, at the x the caret has (false: not on such a line).
    bool OffSharedLine(QKeyEvent *e, qreal goalX);
    // Whether a key may grow the caret's piece past the limits or shrink it
    // to little (or edits a selection across blocks).
    bool MaySettlePieces(QKeyEvent *e) const;
    // What copy, cut and drag hand out: a paragraph in pieces as one.
    QMimeData *createMimeDataFromSelection() const override;
    void resizeEvent(QResizeEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;
    // A text grown to kOnDemandLayoutFrom characters by typing or pasting is
    // laid out on demand from then on, switched once the edit is over (or
    // when the lines are counted before that).
    void NoteGrowth() override;
    void SettleLayout() const override;
    void SwitchLayoutIfLarge();
    bool Large() const;
    void TellAccessibility(int from, int removed, int added) override;

public:
    // Height of the document's pages in pixels (see above).
    static constexpr qreal kPageHeight = 1'000'000;
    // A text of at least this many characters, in 64 paragraphs or more, is
    // laid out on demand (TextControls_layout.h), as it shows; a shorter one
    // by Qt's own layout, which lays out the whole text in the background and
    // costs little at that size. Chosen when the text is set, a file is read,
    // or an edit makes the text that large. A document holding tables, frames
    // or objects, or a large text in fewer paragraphs (each laid out whole by
    // either layout), keeps Qt's layout.
    static constexpr int kOnDemandLayoutFrom = 1 << 18;
    static bool OnDemand(const QTextDocument *doc);

private:
    friend class RichEditAccessible;
    // Qt's text control tells the accessibility bridge of each change in
    // document positions, every join counted as a paragraph break; the
    // control tells it in its own (TellAccessibility). Cuts the document's
    // changes off from Qt's control, which hears of a document anew when one
    // is set (setDocument, setPlainText, clear).
    void MuteQtTextEvents();
    QObject *qtControl_ = nullptr; // a child of the widget
    // The continuations as of the last change (the joins the bridge knows
    // of, when it listens): what a change took away is read here (the index
    // may be built anew inside an edit block, before the change is told).
    // Of no document when not known.
    std::vector<int> joinsTold_;
    const QTextDocument *joinsToldOf_ = nullptr;
    void NoteJoinsTold();
    // Once the control is made: the factory of its accessible interface is
    // installed and Qt's control muted (TextControls_access.cpp).
    void StartAccessibility();
    void KeepPageHeight();
    // Gives a document the on-demand layout (TextControls_layout.h).
    void InstallLayout(QTextDocument *doc);
    // Scrolls by the change of the heights above the view's top, without
    // moving what it shows.
    void HoldView(qreal delta);
    qreal heldResidue_ = 0;
    bool holdingView_ = false;
    bool layoutSwitchPosted_ = false;
    TTextAttributes selAttributes_;
    TTextAttributes defAttributes_;
    TParaAttributes paragraph_;
};

class TMemo : public QPlainTextEdit, public TCustomText {
    Q_OBJECT
public:
    explicit TMemo(QWidget *parent = nullptr);
    QTextDocument *Document() const override { return document(); }
    QWidget *Widget() override { return this; }
    bool IsRich() const override { return false; }

protected:
    QTextCursor Cursor() const override { return textCursor(); }
    void SetCursor(const QTextCursor &c) override { setTextCursor(c); }
    void ScrollToCursor() override { ensureCursorVisible(); }
    qreal LayoutWidth() const override;
    void ShownBlocks(int *first, int *last) const override;
    void ApplyWrap(bool on) override;
    void ResetPlainText(const QString &qtText) override;
    void UndoStep(bool redo) override;
    void SetBreakAnywhere(bool on) override;
    void keyPressEvent(QKeyEvent *e) override;
    void insertFromMimeData(const QMimeData *source) override;
};

// Single-line edit box.
class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget *parent = nullptr);
    QString Text() const { return text(); }
    void SetText(const QString &t) { setText(t); }
    void PasteFromClipboard();
    std::function<void(QObject *)> OnChange;
};

} // namespace plat
