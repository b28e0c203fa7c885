// The text controls: text, selection, clipboard, undo and the look
// of the rich-text control and the memo. Positions and lines are in
// TextControls_positions.cpp, character and paragraph attributes in
// TextControls_rich.cpp, loading and saving in TextControls_files.cpp.
#include "TextControls.h"
#include "TextControls_access.h"

#include "Controls_lists.h"
#include "RichFormat.h"
#include "Dispatch.h"
#include "Services.h"
#include "TextControls_internal.h"
#include "TextControls_layout.h"
#include "RichFormat.h"

#include <QTextDocumentFragment>
#include <QTextList>

#include <QKeyEvent>
#include <QMimeData>
#include <QPalette>
#include <QPointer>
#include <QRegularExpression>
#include <QMouseEvent>
#include <QScrollBar>
#include <QAbstractTextDocumentLayout>
#include <QSignalBlocker>
#include <QTextDocument>
#include <algorithm>

namespace plat {

namespace {

// VELMIRANT_LAYOUT=qt keeps Qt's own layout for texts of any size: the
// on-demand layout measured against it, in the benchmarks and the installed
// editor alike.
bool OnDemandWanted()
{
    return qEnvironmentVariable("VELMIRANT_LAYOUT") != QLatin1String("qt");
}

// A large text in fewer paragraphs than this keeps Qt's layout: its few long
// paragraphs are laid out whole by either layout (a paragraph of megabytes
// costs its whole length on each key whatever lays it out), and Qt's does it
// with less around it.
constexpr int kOnDemandParagraphs = 64;

// Text in scripts that need no shaping (Latin, Cyrillic, Greek) is drawn
// glyph by glyph, without ligatures or kerning, as the system's own controls
// draw it; a paragraph of megabytes is then measured in half the time.
// Scripts that need shaping are shaped all the same.
QFont Unshaped(QFont f)
{
    f.setStyleStrategy(QFont::StyleStrategy(f.styleStrategy() | QFont::PreferNoShaping));
    return f;
}

} // namespace

// --- text conversions --------------------------------------------------------

namespace textctl {

QString FromQtText(QString text)
{
    // One pass into a text of its final size: replacing each of many breaks
    // in place moves the rest of a long text again and again.
    // A table's cell starts (U+FDD0) and its end (U+FDD1) are paragraph
    // breaks too: each of them starts a paragraph of the document.
    const auto isBreak = [](QChar c) {
        return c == QChar::ParagraphSeparator || c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1;
    };
    const qsizetype breaks = std::count_if(text.cbegin(), text.cend(), isBreak);
    if (breaks == 0) {
        text.replace(QChar(QChar::LineSeparator), QLatin1Char('\v'));
        return text;
    }
    QString out(text.size() + breaks, Qt::Uninitialized);
    QChar *d = out.data();
    for (const QChar c : std::as_const(text)) {
        if (isBreak(c)) {
            *d++ = QLatin1Char('\r');
            *d++ = QLatin1Char('\n');
        } else {
            *d++ = c == QChar::LineSeparator ? QChar(QLatin1Char('\v')) : c;
        }
    }
    return out;
}

QString ToQtText(QString text, bool rich, QtTextFacts *facts)
{
    // One pass, in place: the text only ever shrinks (CR LF to one break).
    QChar *const begin = text.data();
    const QChar *s = begin;
    const QChar *const end = begin + text.size();
    QChar *d = begin;
    qsizetype breaks = 0;
    qsizetype run = 0;
    bool longRun = false;
    while (s < end) {
        QChar c = *s++;
        if (c == QLatin1Char('\r')) {
            if (s < end && *s == QLatin1Char('\n'))
                ++s;
            c = QLatin1Char('\n');
        } else if (c == QLatin1Char('\v') && rich) {
            c = QChar(QChar::LineSeparator);
        }
        *d++ = c;
        breaks += c == QLatin1Char('\n');
        run = IsSpaceQuick(c) ? 0 : run + 1;
        longRun = longRun || run > TCustomText::kLongRun;
    }
    text.truncate(d - begin);
    if (facts) {
        facts->crLfLength = text.size() + breaks;
        facts->longRun = longRun;
    }
    return text;
}

qsizetype CrLfLength(const QString &text)
{
    return text.size() + text.count(QLatin1Char('\n'));
}

} // namespace textctl

using namespace textctl;

// --- TCustomText -----------------------------------------------------------------

TCustomText::TCustomText() : lines_(this) {}

bool TCustomText::HasLongRun(QStringView text)
{
    qsizetype run = 0;
    for (const QChar c : text) {
        run = IsSpaceQuick(c) ? 0 : run + 1;
        if (run > kLongRun)
            return true;
    }
    return false;
}

void TCustomText::NoteLongRuns(QStringView text)
{
    if (!breakAnywhere_ && HasLongRun(text))
        UseBreakAnywhere(true);
}

void TCustomText::UseBreakAnywhere(bool on)
{
    if (on == breakAnywhere_)
        return;
    breakAnywhere_ = on;
    SetBreakAnywhere(on);
    MarkAllLinesDirty(); // lines break elsewhere now
}

void TCustomText::NoteChangedRuns(int from, int added)
{
    if (breakAnywhere_ || added <= 0)
        return;
    // A long run the new text is part of lies within kLongRun characters of
    // it on either side: only that much of a paragraph is read, not all of
    // a paragraph of megabytes at each keystroke.
    QTextDocument *doc = Document();
    const int last = doc->characterCount() - 1;
    const int windowFrom = std::max(0, from - kLongRun);
    const int windowTo = std::min(last, from + added + kLongRun);
    QTextBlock b = doc->findBlock(std::clamp(from, 0, last));
    // The position is carried along: asking each block walks the block map.
    for (int pos = b.position(); b.isValid() && pos <= from + added; b = b.next()) {
        const int length = b.length();
        if (IsRich() && JoinsTotal() > 0 && (IsContinuation(b) || IsContinuation(b.next()))) {
            // A paragraph in pieces: the window is read across its joins.
            NoteLongRuns(QtTextOf(windowFrom, windowTo));
            return;
        }
        if (length > kLongRun) {
            QTextCursor part(doc);
            part.setPosition(std::max(pos, windowFrom));
            part.setPosition(std::min(pos + length - 1, windowTo), QTextCursor::KeepAnchor);
            NoteLongRuns(part.selectedText());
        }
        if (breakAnywhere_)
            return;
        pos += length;
    }
}

void TCustomText::KeepShapedLongParagraphs(const QTextDocument *doc, int from, int to)
{
    const int last = doc->characterCount() - 1;
    QTextBlock b = doc->findBlock(std::clamp(from, 0, std::max(0, last)));
    for (int pos = b.position(); b.isValid() && pos <= to; b = b.next()) {
        const int length = b.length();
        if (length > kCachedParagraph)
            b.layout()->setCacheEnabled(true);
        pos += length;
    }
}

void TCustomText::ConnectDocument(QObject *control)
{
    QTextDocument *doc = Document();
    DropTextCache();
    pieces_.Drop();
    QObject::connect(doc, &QTextDocument::contentsChange, control, [this](int from, int removed, int added) {
        pieces_.Changed(Document(), from, removed, added);
        TellAccessibility(from, removed, added);
        PatchTextCache(from, removed, added);
        NoteChange(from, removed, added);
        NoteChangedRuns(from, added);
        KeepShapedLongParagraphs(Document(), from, from + added);
        // A new layout tells of the whole text as added: no growth.
        if (added > 0 && !(from == 0 && removed == 0 && added == Document()->characterCount()))
            NoteGrowth();
    });
    QObject::connect(doc, &QTextDocument::contentsChanged, control, [this, control] {
        WakeIdleTimers();
        if (OnChange)
            Dispatch([this, control] { OnChange(control); });
    });
    MarkAllLinesDirty(false);
}

QString TCustomText::Text() const
{
    const QTextDocument *doc = Document();
    // The length check also catches a change still inside an edit block,
    // whose signal comes when the block ends.
    if (textCacheOf_ != doc || textCache_.size() != GetTextLen()) {
        textCache_ = FromQtText(DocumentText());
        textCacheOf_ = doc;
    }
    return textCache_;
}

void TCustomText::StartParagraphs(int from, int to)
{
    if (!IsRich() || JoinsTotal() == 0)
        return;
    QTextDocument *doc = Document();
    QTextCursor edit(doc);
    for (QTextBlock b = doc->findBlock(from).next(); b.isValid() && b.position() <= to; b = b.next()) {
        if (!IsContinuation(b))
            continue;
        QTextBlockFormat f = b.blockFormat();
        f.clearProperty(kContinuation);
        edit.setPosition(b.position());
        edit.setBlockFormat(f);
    }
}

void TCustomText::SettleEdit(int from, int to)
{
    if (!IsRich())
        return;
    StartParagraphs(from, to);
    SettlePieces(Document(), from, to);
}

QString TCustomText::DocumentText() const
{
    const QTextDocument *doc = Document();
    return JoinsTotal() > 0 ? QtTextOf(0, doc->characterCount() - 1) : doc->toRawText();
}

QString TCustomText::QtTextOf(int from, int to) const
{
    return TextWithoutJoins(Document(), from, to, IsRich() ? &pieces_ : nullptr);
}

void TCustomText::DropTextCache() const
{
    textCacheOf_ = nullptr;
    textCache_ = QString();
}

void TCustomText::PatchTextCache(int from, int removed, int added) const
{
    const QTextDocument *doc = Document();
    if (textCacheOf_ != doc)
        return;
    // Rich documents hold frame and object characters; a large change costs
    // as much as reading the text again when it is next asked for.
    constexpr int kPatchLimit = 1 << 16;
    const int end = doc->characterCount() - 1; // the final paragraph end is no text
    if (IsRich() || from < 0 || added < 0 || removed < 0 || added > kPatchLimit || removed > kPatchLimit
        || from + added > end) {
        DropTextCache();
        return;
    }
    // The text before the change is as it was: its breaks are counted by
    // the block the change starts in. In the kept text a break is CR LF.
    const qsizetype start = qsizetype(from) + doc->findBlock(from).blockNumber();
    qsizetype oldEnd = start;
    for (int n = 0; n < removed; ++n) {
        if (oldEnd >= textCache_.size()) {
            DropTextCache();
            return;
        }
        oldEnd += textCache_.at(oldEnd) == QLatin1Char('\r') ? 2 : 1;
    }
    QTextCursor span(const_cast<QTextDocument *>(doc));
    span.setPosition(from);
    span.setPosition(from + added, QTextCursor::KeepAnchor);
    textCache_.replace(start, oldEnd - start, FromQtText(span.selectedText()));
    if (textCache_.size() != GetTextLen())
        DropTextCache();
}

void TCustomText::SetText(const QString &text)
{
    QtTextFacts facts;
    SetDocumentText(ToQtText(text, IsRich(), &facts), facts.longRun);
}

void TCustomText::SetDocumentText(const QString &qtText, bool longRun)
{
    // The wrap rule is chosen before the new text is laid out, and once the
    // old one is gone: Qt would lay the old text out again under the new
    // rule, and the word rule takes minutes over a long run.
    if (longRun != breakAnywhere_)
        ResetPlainText(QString());
    UseBreakAnywhere(longRun);
    ResetPlainText(qtText);
    DropTextCache();
    Document()->setModified(false);
    lastWasUndo_ = false;
    MarkAllLinesDirty(false); // every paragraph is new
}

int TCustomText::GetTextLen() const
{
    const QTextDocument *doc = Document();
    return doc->characterCount() - 1 + doc->blockCount() - 1 - 2 * JoinsTotal();
}

QString TCustomText::GetTextBuf(int n) const
{
    if (n <= 0)
        return QString();
    return Text().left(n - 1);
}

int TCustomText::SelStart() const
{
    return FromQtPos(Cursor().selectionStart());
}

void TCustomText::SetSelStart(int pos)
{
    QTextCursor c = Cursor();
    c.setPosition(ToQtPos(pos));
    SetCursor(c);
}

int TCustomText::SelLength() const
{
    const QTextCursor c = Cursor();
    return FromQtPos(c.selectionEnd()) - FromQtPos(c.selectionStart());
}

void TCustomText::SetSelLength(int len)
{
    QTextCursor c = Cursor();
    const int start = FromQtPos(c.selectionStart());
    c.setPosition(len > 0 ? ToQtStart(start) : ToQtPos(start));
    c.setPosition(ToQtPos(start + len), QTextCursor::KeepAnchor);
    SetCursor(c);
    ScrollToCursor();
}

QString TCustomText::SelText() const
{
    const QTextCursor c = Cursor();
    if (JoinsTotal() == 0)
        return FromQtText(c.selectedText());
    return FromQtText(QtTextOf(c.selectionStart(), c.selectionEnd()));
}

void TCustomText::SetSelText(const QString &text)
{
    // An edit block: a step of its own, never merged with typing next to it.
    QTextCursor c = Cursor();
    c.beginEditBlock();
    const int from = c.selectionStart();
    c.insertText(ToQtText(text, IsRich()));
    SettleEdit(from, c.position());
    c.endEditBlock();
    SetCursor(c);
}

void TCustomText::CutToClipboard()
{
    QTextCursor c = Cursor();
    if (!c.hasSelection() || ReadOnly())
        return;
    Services().SetClipboardText(SelText());
    c.beginEditBlock();
    c.removeSelectedText();
    SettleEdit(c.position(), c.position());
    c.endEditBlock();
    SetCursor(c);
}

void TCustomText::CopyToClipboard()
{
    if (Cursor().hasSelection())
        Services().SetClipboardText(SelText());
}

void TCustomText::PasteFromClipboard()
{
    if (ReadOnly())
        return;
    const QString text = Services().ClipboardText();
    if (!text.isEmpty())
        InsertTyped(ToQtText(text, IsRich()));
}

void TCustomText::InsertTyped(const QString &qtText)
{
    const QString text = LimitInput(qtText);
    if (text.isEmpty())
        return;
    QTextCursor c = Cursor();
    c.beginEditBlock();
    const int from = c.selectionStart();
    c.insertText(text);
    SettleEdit(from, c.position());
    c.endEditBlock();
    SetCursor(c);
    ScrollToCursor();
}

void TCustomText::SelectAll()
{
    QTextCursor c = Cursor();
    c.select(QTextCursor::Document);
    SetCursor(c);
}

void TCustomText::Undo()
{
    QTextDocument *doc = Document();
    const bool redo = lastWasUndo_ && doc->isRedoAvailable();
    if (!redo && !doc->isUndoAvailable())
        return;
    inUndo_ = true;
    UndoStep(redo);
    inUndo_ = false;
    lastWasUndo_ = !redo;
}

bool TCustomText::Modified() const { return Document()->isModified(); }
void TCustomText::SetModified(bool m) { Document()->setModified(m); }

bool TCustomText::WordWrap() const { return wordWrap_; }
void TCustomText::SetWordWrap(bool on)
{
    wordWrap_ = on;
    ApplyWrap(on);
    MarkAllLinesDirty();
}

bool TCustomText::ReadOnly() const
{
    const QWidget *w = const_cast<TCustomText *>(this)->Widget();
    if (auto *e = qobject_cast<const QTextEdit *>(w))
        return e->isReadOnly();
    if (auto *p = qobject_cast<const QPlainTextEdit *>(w))
        return p->isReadOnly();
    return false;
}

void TCustomText::SetReadOnly(bool on)
{
    QWidget *w = Widget();
    if (auto *e = qobject_cast<QTextEdit *>(w))
        e->setReadOnly(on);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        p->setReadOnly(on);
}

TColor TCustomText::Color() const { return color_; }
void TCustomText::SetColor(TColor c)
{
    color_ = c;
    QWidget *w = Widget();
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, ColorFromTColor(c));
    w->setPalette(pal);
}

QFont TCustomText::Font() const { return const_cast<TCustomText *>(this)->Widget()->font(); }
void TCustomText::SetFont(const QFont &font)
{
    const QFont f = Unshaped(font);
    Widget()->setFont(f);
    Document()->setDefaultFont(f);
    MarkAllLinesDirty();
}

TColor TCustomText::FontColor() const { return fontColor_; }
void TCustomText::SetFontColor(TColor c)
{
    fontColor_ = c;
    QWidget *w = Widget();
    QPalette pal = w->palette();
    pal.setColor(QPalette::Text, ColorFromTColor(c));
    w->setPalette(pal);
}

void TCustomText::SetTextLimit(int maxChars) { textLimit_ = maxChars > 0 ? maxChars : 0; }
int TCustomText::TextLimit() const { return textLimit_; }

bool TCustomText::AcceptsInput(qsizetype adding) const
{
    if (textLimit_ <= 0)
        return true;
    return GetTextLen() - SelLength() + adding <= textLimit_;
}

QString TCustomText::LimitInput(const QString &text) const
{
    if (textLimit_ <= 0)
        return text;
    qsizetype room = qsizetype(textLimit_) - (GetTextLen() - SelLength());
    if (room <= 0)
        return QString();
    if (CrLfLength(text) <= room)
        return text;
    // Cut where the room ends; a line break takes two.
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const qsizetype need = text[i] == QLatin1Char('\n') ? 2 : 1;
        if (need > room)
            break;
        room -= need;
    }
    return text.left(i);
}

namespace {

// The text a key press would insert, in positions (Enter inserts a line
// break), or 0 for keys that insert nothing.
qsizetype TypedLength(const QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return 2;
    const QString t = e->text();
    if (t.isEmpty() || t.at(0) < QLatin1Char(' ') || t.at(0) == QChar(0x7F))
        return 0;
    return t.size();
}

} // namespace

// --- TRichEdit ---------------------------------------------------------------------

TRichEdit::TRichEdit(QWidget *parent)
    : QTextEdit(parent),
      selAttributes_(this, TTextAttributes::Selection),
      defAttributes_(this, TTextAttributes::Default),
      paragraph_(this)
{
    setAcceptRichText(false);
    setFont(Unshaped(font())); // the document takes the widget's font
    setLineWrapMode(QTextEdit::WidgetWidth);
    document()->setIndentWidth(kBulletRoomPx);
    // The vertical scroll bar is always there (disabled while the text fits):
    // one that appeared once the text outgrew the window would narrow the
    // wrapping width and lay the whole text out a second time.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // wrapped (see ApplyWrap)
    ConnectDocument(this);
    connect(this, &QTextEdit::cursorPositionChanged, this, [] { WakeIdleTimers(); });
    const auto selectionChanged = [this] {
        if (OnSelectionChange)
            Dispatch([this] { OnSelectionChange(this); });
    };
    connect(this, &QTextEdit::cursorPositionChanged, this, selectionChanged);
    connect(this, &QTextEdit::selectionChanged, this, selectionChanged);
    KeepPageHeight();
    StartAccessibility();
}

bool TRichEdit::OnDemand(const QTextDocument *doc)
{
    return qobject_cast<const OnDemandLayout *>(doc->documentLayout()) != nullptr;
}

void TRichEdit::InstallLayout(QTextDocument *doc)
{
    auto *layout = new OnDemandLayout(doc);
    layout->setPaintDevice(viewport());
    layout->viewTop = [this] { return qreal(verticalScrollBar()->value()); };
    layout->onShiftAbove = [this](qreal delta) { HoldView(delta); };
    doc->setDocumentLayout(layout); // the view hears of it
}

bool TRichEdit::Large() const
{
    const QTextDocument *doc = document();
    return (doc->characterCount() >= kOnDemandLayoutFrom && doc->blockCount() >= kOnDemandParagraphs)
           || JoinsTotal() > 0;
}

void TRichEdit::NoteGrowth()
{
    if (layoutSwitchPosted_ || !Large() || OnDemand(document()) || !OnDemandWanted())
        return;
    layoutSwitchPosted_ = true;
    QMetaObject::invokeMethod(this, &TRichEdit::SwitchLayoutIfLarge, Qt::QueuedConnection);
}

void TRichEdit::SettleLayout() const
{
    if (layoutSwitchPosted_)
        const_cast<TRichEdit *>(this)->SwitchLayoutIfLarge();
}

void TRichEdit::SwitchLayoutIfLarge()
{
    if (!layoutSwitchPosted_)
        return; // switched when the lines were counted
    layoutSwitchPosted_ = false;
    QTextDocument *doc = document();
    if (!Large() || OnDemand(doc) || !OnDemandLayout::Suits(doc))
        return;
    const bool wasUndo = lastWasUndo_;
    InstallLayout(doc); // tells of the whole text as changed
    lastWasUndo_ = wasUndo; // which it is not: an Undo next still takes back the last step
    KeepShapedLongParagraphs(doc, 0, doc->characterCount());
}

void TRichEdit::HoldView(qreal delta)
{
    heldResidue_ += delta;
    const int step = int(std::lround(heldResidue_));
    if (step == 0)
        return;
    heldResidue_ -= step;
    holdingView_ = true;
    verticalScrollBar()->setValue(verticalScrollBar()->value() + step);
    holdingView_ = false;
}

void TRichEdit::scrollContentsBy(int dx, int dy)
{
    // Held: the text moved as far as the view, and shows where it was.
    if (holdingView_) {
        viewport()->update();
        return;
    }
    QTextEdit::scrollContentsBy(dx, dy);
}

void TRichEdit::KeepPageHeight()
{
    // The view sets the page width on every relayout, with no page height.
    QTextDocument *doc = document();
    if (doc->pageSize().height() != kPageHeight)
        doc->setPageSize(QSizeF(doc->pageSize().width(), kPageHeight));
}

void TRichEdit::resizeEvent(QResizeEvent *e)
{
    if (lineWrapMode() != QTextEdit::WidgetWidth) {
        QTextEdit::resizeEvent(e);
        KeepPageHeight();
        return;
    }
    // The view would lay the document out again with pages of no height, from
    // the top down to what shows: past 2^23 pixels that may never end. The new
    // width goes to the document with the page height kept instead.
    QAbstractScrollArea::resizeEvent(e);
    QTextDocument *doc = document();
    const QSizeF page(viewport()->width(), kPageHeight);
    if (doc->pageSize() != page)
        doc->setPageSize(page);
    QMetaObject::invokeMethod(this, "_q_adjustScrollbars");
}

void TRichEdit::SetBreakAnywhere(bool on)
{
    setWordWrapMode(on ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
}

// The owner's handler must not run while the control is taken apart.
TRichEdit::~TRichEdit() { OnSelectionChange = nullptr; }

qreal TRichEdit::LayoutWidth() const { return document()->textWidth(); }

void TRichEdit::ApplyWrap(bool on)
{
    // Wrapped text never needs a horizontal scroll bar; one that came and
    // went with the last line's width changed the view's height each time,
    // and each change laid the whole text out again.
    setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setLineWrapMode(on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    KeepPageHeight();
}

void TRichEdit::ResetPlainText(const QString &qtText)
{
    QTextDocument *doc = document();
    // The layout that suits the new text's size, chosen while the document
    // holds the smaller of the two texts: neither layout lays out a text
    // meant for the other.
    // A paragraph in pieces is drawn as one by the on-demand layout alone.
    const bool pieces = HasLongParagraph(qtText);
    const bool onDemand = OnDemandWanted()
                          && (pieces || (qtText.size() >= kOnDemandLayoutFrom
                                         && qtText.count(QLatin1Char('\n')) + 1 >= kOnDemandParagraphs));
    if (onDemand != OnDemand(doc)) {
        if (onDemand) {
            InstallLayout(doc);
        } else {
            doc->setPlainText(QString());
            doc->setDocumentLayout(nullptr); // the view asks for Qt's own at once
            (void)doc->documentLayout();
        }
    }
    // Plain characters in the default format: the old formatting goes, and
    // what an RTF file read before kept for the whole document with it.
    doc->setPlainText(qtText);
    if (pieces) {
        // Made with the text, not steps of its history.
        doc->setUndoRedoEnabled(false);
        SplitLongParagraphs(doc);
        doc->setUndoRedoEnabled(true);
    }
    for (const char *kept : {kRtfPrologue, kRtfFonts, kRtfColors})
        doc->setProperty(kept, QVariant());
    setTextCursor(QTextCursor(doc));
}

void TRichEdit::UndoStep(bool redo)
{
    if (redo)
        this->redo();
    else
        this->undo();
}

void TRichEdit::AdoptDocument(QTextDocument *doc, bool breakAnywhere)
{
    QPointer<QTextDocument> old = document();
    if (doc == old)
        return;
    QObject::disconnect(old, nullptr, this, nullptr);
    doc->setParent(this);
    // The document is laid out once, with its final options and page size.
    doc->setDocumentLayout(new textctl::InertLayout(doc));
    setDocument(doc); // deletes the control's own first document
    if (old && old->parent() == this)
        delete old;
    // The wrap rule is set while the old document is gone and the new one is
    // not laid out yet: neither is laid out under the other's rule.
    UseBreakAnywhere(breakAnywhere);
    doc->setPageSize(QSizeF(viewport()->width(), kPageHeight));
    const bool large = doc->characterCount() >= kOnDemandLayoutFrom && doc->blockCount() >= kOnDemandParagraphs;
    if ((large || ContinuationIndex().Total(doc) > 0) && OnDemandWanted() && OnDemandLayout::Suits(doc)) {
        InstallLayout(doc); // lays out nothing until the view draws; drops the paragraphs' layouts
        KeepShapedLongParagraphs(doc, 0, doc->characterCount());
    } else {
        {
            // Dropped quietly: told of the change, the view would ask for the
            // real layout inside the drop and have it laid out twice.
            const QSignalBlocker quiet(doc);
            doc->setDocumentLayout(nullptr); // which drops the paragraphs' layouts too
        }
        KeepShapedLongParagraphs(doc, 0, doc->characterCount());
        (void)doc->documentLayout(); // Qt's own layout, made and laid out once; the view hears of it
    }
    setTextCursor(QTextCursor(doc));
    lastWasUndo_ = false;
    ConnectDocument(this);
    MuteQtTextEvents();
    NoteJoinsTold();
    KeepPageHeight();
    if (OnChange)
        Dispatch([this] { OnChange(this); });
    if (OnSelectionChange)
        Dispatch([this] { OnSelectionChange(this); });
}

void TRichEdit::keyPressEvent(QKeyEvent *e)
{
    if (!isReadOnly() && !AcceptsInput(TypedLength(e))) {
        e->accept();
        return;
    }
    // Backspace at the start of a bulleted paragraph takes its bullet off, as
    // Qt does, and the bullet's room with it.
    QTextCursor c = textCursor();
    if (!isReadOnly() && e->key() == Qt::Key_Backspace && !(e->modifiers() & ~Qt::ShiftModifier) && !c.hasSelection() && c.atBlockStart() && c.currentList()) {
        c.beginEditBlock();
        textctl::LeaveList(c.currentList(), c.block());
        c.endEditBlock();
        e->accept();
        return;
    }
    const int revision = document()->revision();
    const int before = c.position();
    const int anchor = c.anchor();
    // A key that may grow a piece past the limits or shrink one to little
    // edits inside an edit block of ours, so that splitting or joining the
    // pieces is part of its undo step. Other keys are left to Qt, which
    // merges typing into one step.
    const bool settles = MaySettlePieces(e);
    QTextCursor step = textCursor();
    if (settles)
        step.beginEditBlock();
    const bool lineEnd = e->key() == Qt::Key_Home || e->key() == Qt::Key_End;
    const bool upDown = (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) && !(e->modifiers() & ~Qt::ShiftModifier);
    const qreal goalX = upDown && JoinsTotal() > 0 ? cursorRect().center().x() : 0;
    if (upDown && JoinsTotal() > 0 && OffSharedLine(e, goalX)) {
        // handled: from a line that pieces share to the line above or below
    } else if (!((lineEnd || !c.hasSelection()) && JoinsTotal() > 0 && KeyAtJoin(e))) {
        QTextEdit::keyPressEvent(e);
    }
    // Up and Down onto a line that pieces share land where the caret's x
    // falls on it, in whichever piece that is.
    if (upDown && JoinsTotal() > 0 && textCursor().position() != before)
        OntoSharedLine(goalX, e->modifiers() & Qt::ShiftModifier);
    // Left and Right step over the break at a join: it takes no position.
    if ((e->key() == Qt::Key_Left || e->key() == Qt::Key_Right) && JoinsTotal() > 0) {
        for (int i = 0; i < 2; ++i) {
            const int now = textCursor().position();
            if (now == before || FromQtPos(now) != FromQtPos(before))
                break;
            QTextEdit::keyPressEvent(e);
        }
    }
    // Enter in a continuation starts a paragraph: the new block took the mark.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & Qt::ShiftModifier)) {
        QTextCursor after = textCursor();
        if (after.atBlockStart() && IsContinuation(after.block())) {
            after.joinPreviousEditBlock();
            StartParagraphs(after.position() - 1, after.position());
            after.endEditBlock();
        }
    }
    // A piece the key grew past the limits is split, one it shrank joined,
    // in the key's own undo step.
    if (document()->revision() != revision || settles) {
        QTextCursor after = textCursor();
        const int from = std::min({before, anchor, after.position()});
        const int to = std::max(from, after.position());
        if (!settles)
            after.joinPreviousEditBlock();
        SettlePieces(document(), std::min(from, document()->characterCount() - 1), to);
        if (!settles)
            after.endEditBlock();
    }
    if (settles)
        step.endEditBlock();
}

bool TRichEdit::MaySettlePieces(QKeyEvent *e) const
{
    if (isReadOnly())
        return false;
    const QTextCursor c = textCursor();
    if (c.hasSelection() && c.selectionStart() < c.block().position())
        return JoinsTotal() > 0;
    const int length = c.block().length() - 1;
    const qsizetype typed = TypedLength(e);
    const bool deleting = e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete
                          || e->matches(QKeySequence::Cut) || c.hasSelection();
    if (typed > 0 && length + typed > kPieceChars - 2)
        return true;
    return deleting && JoinsTotal() > 0 && length - (c.selectionEnd() - c.selectionStart()) <= kSmallPiece + 2;
}

void TRichEdit::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly() || !source || !source->hasText())
        return;
    InsertTyped(ToQtText(source->text(), true));
}

bool TRichEdit::KeyAtJoin(QKeyEvent *e)
{
    if (e->modifiers() & ~Qt::ShiftModifier)
        return false;
    if (e->key() == Qt::Key_Home || e->key() == Qt::Key_End) {
        if (!OnDemand(document()))
            return false;
        return wordWrap_ ? WrappedLineEndKey(e) : LineEndKey(e);
    }
    if (isReadOnly())
        return false;
    const bool back = e->key() == Qt::Key_Backspace;
    if (!back && e->key() != Qt::Key_Delete)
        return false;
    QTextCursor c = textCursor();
    // Backspace at a continuation's start takes the character before the
    // join, Delete at a piece's end the one after it, past empty pieces;
    // at the paragraph's own ends they do what they always do.
    QTextBlock b = c.block();
    if (back) {
        if (!c.atBlockStart() || !IsContinuation(b))
            return false;
        while (IsContinuation(b) && b.previous().length() == 1)
            b = b.previous();
        if (IsContinuation(b))
            c.setPosition(b.position() - 1);
        else
            c.setPosition(b.position());
        c.deletePreviousChar();
    } else {
        if (!c.atBlockEnd() || !IsContinuation(b.next()))
            return false;
        b = b.next();
        while (b.length() == 1 && IsContinuation(b.next()))
            b = b.next();
        c.setPosition(b.position());
        c.deleteChar();
    }
    setTextCursor(c);
    e->accept();
    return true;
}

bool TRichEdit::LineEndKey(QKeyEvent *e)
{
    // Without wrapping a paragraph's line runs through its pieces, from a
    // line separator (or the paragraph's start) to the next (or its end).
    const QChar separator(QChar::LineSeparator);
    QTextCursor c = textCursor();
    QTextBlock b = c.block();
    int offset = c.positionInBlock();
    int target = -1;
    if (e->key() == Qt::Key_Home) {
        for (;;) {
            const qsizetype at = b.text().left(offset).lastIndexOf(separator);
            if (at >= 0 || !IsContinuation(b)) {
                target = b.position() + int(at + 1);
                break;
            }
            b = b.previous();
            offset = b.length() - 1;
        }
    } else {
        for (;;) {
            const qsizetype at = b.text().indexOf(separator, offset);
            if (at >= 0 || !IsContinuation(b.next())) {
                target = at >= 0 ? b.position() + int(at) : b.position() + b.length() - 1;
                break;
            }
            b = b.next();
            offset = 0;
        }
    }
    c.setPosition(target, e->modifiers() & Qt::ShiftModifier ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    setTextCursor(c);
    e->accept();
    return true;
}

void TRichEdit::mousePressEvent(QMouseEvent *e)
{
    QTextEdit::mousePressEvent(e);
    if (e->button() == Qt::LeftButton && JoinsTotal() > 0)
        WidenAcrossJoins(true); // a triple click selected one piece
}

void TRichEdit::mouseDoubleClickEvent(QMouseEvent *e)
{
    QTextEdit::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton && JoinsTotal() > 0)
        WidenAcrossJoins(false);
}

void TRichEdit::WidenAcrossJoins(bool paragraph)
{
    QTextCursor c = textCursor();
    if (!c.hasSelection())
        return;
    int from = c.selectionStart();
    int to = c.selectionEnd();
    const QTextDocument *doc = document();
    QTextBlock first = doc->findBlock(from);
    QTextBlock last = doc->findBlock(to);
    if (paragraph) {
        // Qt selects the block under a triple click, with the break after
        // it: its paragraph instead.
        const int blockEnd = first.position() + first.length() - 1;
        if (to == blockEnd + 1 && last != first)
            last = first;
        const bool wholeBlock = first == last && from == first.position() && (to == blockEnd || to == blockEnd + 1);
        if (!wholeBlock || !(IsContinuation(first) || IsContinuation(first.next())))
            return;
        while (IsContinuation(first))
            first = first.previous();
        while (IsContinuation(last.next()))
            last = last.next();
        const bool withBreak = to == blockEnd + 1;
        from = first.position();
        to = std::min(last.position() + last.length() - 1 + (withBreak ? 1 : 0), doc->characterCount() - 1);
    } else {
        // Qt selects a word within a block: a word cut by a join (a run
        // without blanks longer than a piece) goes on in the pieces beside.
        const auto wordChar = [](QChar ch) { return ch.isLetterOrNumber() || ch == QLatin1Char('_') || ch.isMark(); };
        while (from == first.position() && IsContinuation(first)) {
            const QTextBlock before = first.previous();
            const QString text = before.text();
            qsizetype k = text.size();
            while (k > 0 && wordChar(text.at(k - 1)))
                --k;
            if (k == text.size())
                break;
            from = before.position() + int(k);
            first = before;
        }
        while (to == last.position() + last.length() - 1 && IsContinuation(last.next())) {
            const QTextBlock after = last.next();
            const QString text = after.text();
            qsizetype k = 0;
            while (k < text.size() && wordChar(text.at(k)))
                ++k;
            if (k == 0)
                break;
            to = after.position() + int(k);
            last = after;
        }
    }
    if (from == c.selectionStart() && to == c.selectionEnd())
        return;
    const bool forward = c.position() >= c.anchor();
    c.setPosition(forward ? from : to);
    c.setPosition(forward ? to : from, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

bool TRichEdit::WrappedLineEndKey(QKeyEvent *e)
{
    // A display line that pieces share runs from a piece's last line into
    // the next piece's first line (OnDemandLayout::JoinsLine): Home and End
    // go to its ends across the joins. Elsewhere Qt's keys do.
    const auto *layout = qobject_cast<const OnDemandLayout *>(document()->documentLayout());
    QTextCursor c = textCursor();
    QTextBlock b = c.block();
    const auto lineOf = [](const QTextBlock &block, int offset) {
        const QTextLayout *tl = block.layout();
        const QTextLine line = tl->lineForTextPosition(offset);
        return line.isValid() ? line.lineNumber() : tl->lineCount() - 1;
    };
    (void)document()->documentLayout()->blockBoundingRect(b); // laid out
    const int line = lineOf(b, c.positionInBlock());
    QTextCursor t(c);
    if (e->key() == Qt::Key_Home) {
        if (line != 0 || !layout->JoinsLine(b))
            return false;
        // Back to the piece where the line starts.
        QTextBlock p = b.previous();
        while (p.layout()->lineCount() == 1 && layout->JoinsLine(p))
            p = p.previous();
        t.setPosition(p.position() + p.length() - 1);
        t.movePosition(QTextCursor::StartOfLine);
    } else {
        if (line != b.layout()->lineCount() - 1 || !IsContinuation(b.next()))
            return false;
        // On to the piece where the line ends: before the blank that ends
        // it, as on any line but a paragraph's last.
        QTextBlock n = b;
        while (layout->JoinsLine(n.next()) && (n == b || n.layout()->lineCount() == 1))
            n = n.next();
        const QTextLine end = n.layout()->lineAt(n == b ? line : 0);
        int at = end.textStart() + end.textLength();
        const QString text = n.text();
        if (IsContinuation(n.next()) && at > 0 && at <= text.size() && text.at(at - 1).isSpace())
            --at;
        t.setPosition(n.position() + at);
    }
    c.setPosition(t.position(), e->modifiers() & Qt::ShiftModifier ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    setTextCursor(c);
    e->accept();
    return true;
}

namespace {

// Whether the caret is on a line that pieces share: on a piece's last line
// that the next piece goes on (left), or on a piece's first line that goes
// on the line before (right).
bool OnSharedLine(const OnDemandLayout &layout, const QTextCursor &c, bool *left, bool *right)
{
    const QTextBlock b = c.block();
    (void)layout.blockBoundingRect(b); // laid out
    const QTextLayout *tl = b.layout();
    const QTextLine line = tl->lineForTextPosition(c.positionInBlock());
    if (!line.isValid())
        return false;
    *right = line.lineNumber() == 0 && layout.JoinsLine(b);
    *left = line.lineNumber() == tl->lineCount() - 1 && layout.JoinsLine(b.next());
    return *left || *right;
}

} // namespace

bool TRichEdit::OffSharedLine(QKeyEvent *e, qreal goalX)
{
    const auto *layout = qobject_cast<const OnDemandLayout *>(document()->documentLayout());
    if (!layout || !wordWrap_)
        return false;
    QTextCursor c = textCursor();
    const QTextBlock b = c.block();
    bool left = false;
    bool right = false;
    if (!OnSharedLine(*layout, c, &left, &right))
        return false;
    // The pieces at the shared line's ends, then the line above or below it.
    QTextBlock target;
    int k = 0;
    if (e->key() == Qt::Key_Down) {
        QTextBlock r = left ? b.next() : b;
        while (r.layout()->lineCount() <= 1 && layout->JoinsLine(r.next()))
            r = r.next();
        if (r.layout()->lineCount() >= 2) {
            target = r;
            k = 1;
        } else {
            target = r.next();
        }
    } else {
        QTextBlock l = right ? b.previous() : b;
        while (l.layout()->lineCount() <= 1 && layout->JoinsLine(l))
            l = l.previous();
        if (l.layout()->lineCount() >= 2) {
            target = l;
            k = -2;
        } else {
            target = l.previous();
            k = -1;
        }
    }
    if (!target.isValid())
        return false; // the text's first or last line: Qt's keys
    (void)layout->blockBoundingRect(target);
    const QTextLayout *tl = target.layout();
    const QTextLine to = tl->lineAt(k < 0 ? tl->lineCount() + k : k);
    if (!to.isValid())
        return false;
    const qreal y = tl->position().y() + to.y() + to.height() / 2 - verticalScrollBar()->value();
    const int position = cursorForPosition(QPoint(int(goalX), int(y))).position();
    c.setPosition(position, e->modifiers() & Qt::ShiftModifier ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    setTextCursor(c);
    e->accept();
    return true;
}

void TRichEdit::OntoSharedLine(qreal goalX, bool select)
{
    const auto *layout = qobject_cast<const OnDemandLayout *>(document()->documentLayout());
    if (!layout || !wordWrap_)
        return;
    QTextCursor c = textCursor();
    bool left = false;
    bool right = false;
    if (!OnSharedLine(*layout, c, &left, &right))
        return;
    // The layout's hit test finds the piece under a point of a shared line.
    const QPoint at(int(goalX), cursorRect().center().y());
    const int target = cursorForPosition(at).position();
    if (target == c.position())
        return;
    c.setPosition(target, select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    setTextCursor(c);
}

QMimeData *TRichEdit::createMimeDataFromSelection() const
{
    const QTextCursor c = textCursor();
    const QTextDocument *doc = document();
    const int from = doc->findBlock(c.selectionStart()).blockNumber();
    const int to = doc->findBlock(c.selectionEnd()).blockNumber();
    if (JoinsUpTo(to) == JoinsUpTo(from))
        return QTextEdit::createMimeDataFromSelection();
    // The selection in a document of its own, its pieces joined.
    QTextDocument copy;
    copy.setDefaultFont(doc->defaultFont());
    QTextCursor(&copy).insertFragment(c.selection());
    JoinPieces(&copy);
    auto *data = new QMimeData;
    data->setHtml(copy.toHtml());
    data->setText(copy.toPlainText());
    return data;
}

// --- TMemo -------------------------------------------------------------------------

TMemo::TMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    form_ = NewFileForm(true);
    setFont(Unshaped(font())); // the document takes the widget's font
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn); // as the rich-text control's
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ConnectDocument(this);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [] { WakeIdleTimers(); });
}

qreal TMemo::LayoutWidth() const
{
    // The memo wraps at its viewport's width (set in the same resize).
    return lineWrapMode() == QPlainTextEdit::WidgetWidth ? viewport()->width() : 0;
}

void TMemo::ShownBlocks(int *first, int *last) const
{
    const int lineHeight = std::max(1, fontMetrics().lineSpacing());
    *first = firstVisibleBlock().blockNumber();
    *last = *first + viewport()->height() / lineHeight + 1;
}

void TMemo::SetBreakAnywhere(bool on)
{
    setWordWrapMode(on ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void TMemo::ApplyWrap(bool on)
{
    setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded); // as the rich-text control's
    setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMemo::ResetPlainText(const QString &qtText)
{
    setPlainText(qtText);
}

void TMemo::UndoStep(bool redo)
{
    if (redo)
        this->redo();
    else
        this->undo();
}

void TMemo::keyPressEvent(QKeyEvent *e)
{
    if (!isReadOnly() && !AcceptsInput(TypedLength(e))) {
        e->accept();
        return;
    }
    // A plain-text memo has one kind of line break: the keys that would put
    // a line separator inside a paragraph (Shift+Enter) break the line as
    // Enter does. A separator would be saved as a vertical tab, not a break.
    if (!isReadOnly() && e->matches(QKeySequence::InsertLineSeparator)) {
        InsertTyped(QStringLiteral("\n"));
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void TMemo::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly() || !source || !source->hasText())
        return;
    InsertTyped(ToQtText(source->text(), false));
}

// --- TEdit -------------------------------------------------------------------------

TEdit::TEdit(QWidget *parent) : QLineEdit(parent)
{
    QObject::connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange)
            Dispatch([this] { OnChange(this); });
    });
}

void TEdit::PasteFromClipboard()
{
    if (isReadOnly())
        return;
    QString text = Services().ClipboardText();
    // A single-line box keeps the first line.
    const qsizetype br = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (br >= 0)
        text.truncate(br);
    insert(text);
}

} // namespace plat
