// The rich-text control as screen readers read it (TextControls_access.h):
// its accessible interface, which reads the document through the control's
// one-paragraph view, and the text-change events it sends in place of Qt's.
//
// Positions here count as the document does (one character for a paragraph
// break) less the joins before them: TCustomText::ToQtPos/FromQtPos with a
// break width of 1. Without joins they are the document's own positions, and
// every answer is the one Qt's interface for a QTextEdit gives.
#include "TextControls_access.h"

#include "BoundedBlocks.h"
#include "TextControls.h"
#include "TextControls_internal.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextLayout>
#include <algorithm>
#include <memory>
#include <utility>

namespace plat {

namespace {

RichTextEventListener g_listener = nullptr;

void Deliver(QAccessibleEvent *event)
{
    if (g_listener)
        g_listener(event);
    else if (QAccessible::isActive())
        QAccessible::updateAccessibility(event);
}

// A font family as a text attribute's value: quoted, its separators escaped.
QString QuotedFamily(QString family)
{
    family.replace(u'\\', QStringLiteral("\\\\"));
    family.replace(u':', QStringLiteral("\\:"));
    family.replace(u',', QStringLiteral("\\,"));
    family.replace(u'=', QStringLiteral("\\="));
    family.replace(u';', QStringLiteral("\\;"));
    family.replace(u'"', QStringLiteral("\\\""));
    return u'"' + family + u'"';
}

QString Rgb(const QColor &c)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// The text attributes of a run (the names screen readers know from
// IAccessible2 and AT-SPI), in the order Qt's text edit gives them.
QString AttributesOf(const QTextCharFormat &format, const QTextBlock &block, const QTextBlockFormat &blockFormat)
{
    QString out;
    const auto add = [&out](const char *key, const QString &value) {
        out += QLatin1String(key) + u':' + value + u';';
    };
    const QFont font = format.font();
    const QString family = font.families().value(0);
    if (!family.isEmpty())
        add("font-family", QuotedFamily(family));
    if (const int size = int(font.pointSize()))
        add("font-size", QStringLiteral("%1pt").arg(size));
    add("font-weight", font.weight() > QFont::Normal ? QStringLiteral("bold") : QStringLiteral("normal"));
    add("font-style", font.style() == QFont::StyleItalic    ? QStringLiteral("italic")
                      : font.style() == QFont::StyleOblique ? QStringLiteral("oblique")
                                                            : QStringLiteral("normal"));
    QTextCharFormat::UnderlineStyle underline = format.underlineStyle();
    if (underline == QTextCharFormat::NoUnderline && font.underline())
        underline = QTextCharFormat::SingleUnderline;
    QString underlineName;
    switch (underline) {
    case QTextCharFormat::SingleUnderline:
        underlineName = QStringLiteral("solid");
        break;
    case QTextCharFormat::DashUnderline:
    case QTextCharFormat::DotLine:
        underlineName = QStringLiteral("dash");
        break;
    case QTextCharFormat::DashDotLine:
        underlineName = QStringLiteral("dot-dash");
        break;
    case QTextCharFormat::DashDotDotLine:
        underlineName = QStringLiteral("dot-dot-dash");
        break;
    case QTextCharFormat::WaveUnderline:
    case QTextCharFormat::SpellCheckUnderline:
        underlineName = QStringLiteral("wave");
        break;
    default:
        break;
    }
    if (!underlineName.isNull()) {
        add("text-underline-style", underlineName);
        add("text-underline-type", QStringLiteral("single"));
    }
    if (block.textDirection() == Qt::RightToLeft)
        add("writing-mode", QStringLiteral("rl"));
    const QTextCharFormat::VerticalAlignment raised = format.verticalAlignment();
    add("text-position", raised == QTextCharFormat::AlignSubScript     ? QStringLiteral("sub")
                         : raised == QTextCharFormat::AlignSuperScript ? QStringLiteral("super")
                                                                       : QStringLiteral("baseline"));
    const QBrush background = format.background();
    if (background.style() == Qt::SolidPattern)
        add("background-color", Rgb(background.color()));
    const QBrush foreground = format.foreground();
    if (foreground.style() == Qt::SolidPattern)
        add("color", Rgb(foreground.color()));
    switch (blockFormat.alignment() & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify)) {
    case Qt::AlignLeft:
        add("text-align", QStringLiteral("left"));
        break;
    case Qt::AlignRight:
        add("text-align", QStringLiteral("right"));
        break;
    case Qt::AlignHCenter:
        add("text-align", QStringLiteral("center"));
        break;
    case Qt::AlignJustify:
        add("text-align", QStringLiteral("justify"));
        break;
    default:
        break;
    }
    return out;
}

} // namespace

class RichEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit RichEditAccessible(TRichEdit *edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectableText = true;
        s.multiLine = true;
        if (Edit()->isReadOnly())
            s.readOnly = true;
        else
            s.editable = true;
        return s;
    }

    // The value is the whole text, a paragraph break a line end.
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Value)
            return QAccessibleWidget::text(t);
        TRichEdit *edit = Edit();
        const QString text = edit->toPlainText(); // a character for each of the document's
        if (!Joins())
            return text;
        const QTextDocument *doc = edit->document();
        const std::vector<int> &numbers = edit->pieces_.Numbers(doc);
        QString out;
        out.reserve(text.size() - qsizetype(numbers.size()));
        qsizetype kept = 0;
        for (const int number : numbers) {
            const qsizetype join = doc->findBlockByNumber(number).position() - 1;
            out += QStringView(text).sliced(kept, join - kept);
            kept = join + 1;
        }
        out += QStringView(text).sliced(kept);
        return out;
    }

    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        if (!Edit()->isReadOnly())
            Edit()->SetText(text); // split into pieces as any text set
    }

    // --- QAccessibleTextInterface --------------------------------------------

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        const QTextCursor c = Edit()->textCursor();
        if (selectionIndex != 0 || !c.hasSelection())
            return;
        *startOffset = FromDoc(c.selectionStart());
        *endOffset = FromDoc(c.selectionEnd());
    }

    int selectionCount() const override { return Edit()->textCursor().hasSelection() ? 1 : 0; }

    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }

    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor c = Edit()->textCursor();
        c.clearSelection();
        Edit()->setTextCursor(c);
    }

    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor c = Edit()->textCursor();
        // As the control selects: a selection from a join takes the join.
        c.setPosition(startOffset < endOffset ? ToDocStart(startOffset) : ToDoc(startOffset));
        c.setPosition(endOffset < startOffset ? ToDocStart(endOffset) : ToDoc(endOffset), QTextCursor::KeepAnchor);
        Edit()->setTextCursor(c);
    }

    int cursorPosition() const override { return FromDoc(Edit()->textCursor().position()); }

    void setCursorPosition(int position) override
    {
        QTextCursor c = Edit()->textCursor();
        c.setPosition(ToDoc(position));
        Edit()->setTextCursor(c);
    }

    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset)
            std::swap(startOffset, endOffset);
        return Edit()->QtTextOf(ToDoc(startOffset), ToDoc(endOffset)).replace(QChar(QChar::ParagraphSeparator), u'\n');
    }

    int characterCount() const override
    {
        const TRichEdit *edit = Edit();
        return edit->document()->characterCount() - 1 - edit->JoinsTotal();
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                         int *endOffset) const override
    {
        return TextOf(Boundaries(offset, type), startOffset, endOffset);
    }

    // The unit before the one at offset; at the text's start, the one there.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                             int *endOffset) const override
    {
        std::pair<int, int> b = Boundaries(offset, type);
        if (b.first > 0)
            b = Boundaries(b.first - 1, type);
        return TextOf(b, startOffset, endOffset);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                            int *endOffset) const override
    {
        return TextOf(Boundaries(Boundaries(offset, type).second, type), startOffset, endOffset);
    }

    QRect characterRect(int offset) const override
    {
        if (offset < 0 || offset > characterCount())
            return QRect();
        const int pos = ToDoc(offset);
        const QTextBlock block = Edit()->document()->findBlock(pos);
        if (!block.isValid())
            return QRect();
        // As laid out now: a paragraph the layout has not laid out yet has
        // no lines, and no rectangle.
        QTextLayout *layout = block.layout();
        const QPointF origin = layout->position();
        const int inBlock = pos - block.position();
        const QTextLine line = layout->lineForTextPosition(inBlock);
        if (!line.isValid())
            return QRect();
        const qreal x = line.cursorToX(inBlock);
        QTextCharFormat format;
        QTextBlock::iterator it = block.begin();
        if (it.atEnd()) {
            format = block.charFormat();
        } else {
            while (!it.atEnd() && !it.fragment().contains(pos))
                ++it;
            if (it.atEnd()) // a paragraph's end has the format of the character before it
                --it;
            format = it.fragment().charFormat();
        }
        QRect r;
        const QFontMetrics fm(format.font());
        const QString ch = text(offset, offset + 1);
        if (!ch.isEmpty()) {
            const int h = fm.height();
            r = QRect(int(origin.x() + x), int(origin.y() + line.y() + line.ascent() + fm.descent() - h),
                      fm.horizontalAdvance(ch), h);
            r.moveTo(Edit()->viewport()->mapToGlobal(r.topLeft()));
        }
        r.translate(-ScrollBarPosition());
        return r;
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        TRichEdit *edit = Edit();
        const QPoint p = edit->viewport()->mapFromGlobal(point) + ScrollBarPosition();
        const int hit = edit->document()->documentLayout()->hitTest(p, Qt::ExactHit);
        return hit < 0 ? hit : FromDoc(hit);
    }

    void scrollToSubstring(int startIndex, int endIndex) override
    {
        TRichEdit *edit = Edit();
        QTextCursor c = edit->textCursor();
        c.setPosition(ToDoc(startIndex));
        QRect r = edit->cursorRect(c);
        c.setPosition(ToDoc(endIndex));
        r.setBottomRight(edit->cursorRect(c).bottomRight());
        r.moveTo(r.x() + edit->horizontalScrollBar()->value(), r.y() + edit->verticalScrollBar()->value());
        const QRectF inContent(r);
        // QTextEdit's own scrolling to a rectangle of its content.
        QMetaObject::invokeMethod(edit, "_q_ensureVisible", Q_ARG(QRectF, inContent));
    }

    // The run of one format at offset, within its paragraph piece.
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        if (offset == -2) // the caret (IAccessible2)
            offset = cursorPosition();
        const int count = characterCount();
        if (offset == -1 || offset == count)
            offset = count - 1;
        if (offset < 0 || offset > count) {
            *startOffset = *endOffset = -1;
            return QString();
        }
        const int pos = ToDoc(offset);
        QTextCursor c(Edit()->document());
        c.setPosition(pos);
        const QTextBlock block = c.block();
        const int blockStart = block.position();
        const int blockEnd = blockStart + block.length();
        QTextBlock::iterator it = block.begin();
        int afterLast = blockStart;
        while (!it.atEnd()) {
            const QTextFragment f = it.fragment();
            if (f.contains(pos))
                break;
            afterLast = f.position() + f.length();
            ++it;
        }
        QTextCharFormat format;
        int from = afterLast;
        int to = blockEnd;
        if (!it.atEnd()) {
            const QTextFragment f = it.fragment();
            format = f.charFormat();
            from = std::max(f.position(), blockStart);
            to = std::min(f.position() + f.length(), blockEnd);
        } else {
            format = block.charFormat();
        }
        *startOffset = FromDoc(from);
        *endOffset = FromDoc(to);
        return AttributesOf(format, block, c.blockFormat());
    }

    // --- QAccessibleEditableTextInterface --------------------------------------
    // Edits as the control's own: one undo step each, pieces grown or shrunk
    // by it split or joined in it. A read-only control takes none.

    void deleteText(int startOffset, int endOffset) override { Replace(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString &text) override { Replace(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        Replace(startOffset, endOffset, text);
    }

private:
    TRichEdit *Edit() const { return static_cast<TRichEdit *>(widget()); }
    bool Joins() const { return Edit()->JoinsTotal() > 0; }
    int ToDoc(int offset) const { return Edit()->ToQtPos(offset, 1); }
    int ToDocStart(int offset) const { return Edit()->ToQtStart(offset, 1); }
    int FromDoc(int pos) const { return Edit()->FromQtPos(pos, 1); }

    QPoint ScrollBarPosition() const
    {
        const TRichEdit *edit = Edit();
        return {edit->horizontalScrollBar() ? edit->horizontalScrollBar()->sliderPosition() : 0,
                edit->verticalScrollBar() ? edit->verticalScrollBar()->sliderPosition() : 0};
    }

    QString TextOf(std::pair<int, int> b, int *startOffset, int *endOffset) const
    {
        *startOffset = b.first;
        *endOffset = b.second;
        return text(b.first, b.second);
    }

    // The unit of text at offset: [start, end).
    std::pair<int, int> Boundaries(int offset, QAccessible::TextBoundaryType type) const
    {
        TRichEdit *edit = Edit();
        QTextDocument *doc = edit->document();
        QTextCursor c(doc);
        c.setPosition(ToDoc(offset));
        if (!Joins()) {
            const QPair<int, int> b = QAccessible::qAccessibleTextBoundaryHelper(c, type);
            return {b.first, b.second};
        }
        const QTextBlock block = c.block();
        switch (type) {
        case QAccessible::LineBoundary:
            return LineAt(c.position());
        case QAccessible::ParagraphBoundary: {
            QTextBlock first = block;
            while (IsContinuation(first))
                first = first.previous();
            QTextBlock last = block;
            while (IsContinuation(last.next()))
                last = last.next();
            return {FromDoc(first.position()), FromDoc(last.position() + last.length() - 1)};
        }
        case QAccessible::WordBoundary:
        case QAccessible::SentenceBoundary: {
            // Found in the piece; where the unit reaches a join, it may go on
            // in the piece beside it, and is looked for in the three pieces
            // around as one.
            const QPair<int, int> b = QAccessible::qAccessibleTextBoundaryHelper(c, type);
            const QTextBlock next = block.next();
            if ((b.first == block.position() && IsContinuation(block))
                || (b.second == block.position() + block.length() - 1 && IsContinuation(next)))
                return AcrossJoins(block, offset, type);
            return {FromDoc(b.first), FromDoc(b.second)};
        }
        case QAccessible::NoBoundary:
            return {0, characterCount()};
        default: { // a character
            const QPair<int, int> b = QAccessible::qAccessibleTextBoundaryHelper(c, type);
            return {FromDoc(b.first), FromDoc(b.second)};
        }
        }
    }

    // A word or sentence found in the text of the pieces around `block`
    // joined (a scratch document of one paragraph): the piece before, the
    // block and the piece after, more pieces on a side where the unit
    // reaches the end of what was read, up to kUnitChars characters (a unit
    // longer than that is cut there, so that a paragraph of megabytes
    // without a sentence's end is not read whole for each question).
    static constexpr int kUnitChars = 32 * kPieceChars;
    std::pair<int, int> AcrossJoins(const QTextBlock &block, int offset, QAccessible::TextBoundaryType type) const
    {
        QTextBlock first = block;
        QTextBlock last = block;
        int back = 1;
        int ahead = 1;
        for (;;) {
            for (int k = 0; k < back && IsContinuation(first); ++k)
                first = first.previous();
            for (int k = 0; k < ahead && IsContinuation(last.next()); ++k)
                last = last.next();
            const int from = first.position();
            const QString text = Edit()->QtTextOf(from, last.position() + last.length() - 1);
            const int base = FromDoc(from);
            QTextDocument scratch;
            scratch.setDocumentLayout(new textctl::InertLayout(&scratch));
            QTextCursor c(&scratch);
            c.insertText(text);
            c.setPosition(std::clamp(offset - base, 0, int(text.size())));
            const QPair<int, int> b = QAccessible::qAccessibleTextBoundaryHelper(c, type);
            const bool more = text.size() < kUnitChars;
            back = more && b.first == 0 && IsContinuation(first) ? 2 * back : 0;
            ahead = more && b.second == text.size() && IsContinuation(last.next()) ? 2 * ahead : 0;
            if (back == 0 && ahead == 0)
                return {base + b.first, base + b.second};
        }
    }

    // The display line at document position pos, across the joins where a
    // piece's first line goes on on the line before (TCustomText::ContinuesLine).
    std::pair<int, int> LineAt(int pos) const
    {
        TRichEdit *edit = Edit();
        QTextDocument *doc = edit->document();
        QTextCursor c(doc);
        c.setPosition(pos);
        c.movePosition(QTextCursor::StartOfLine);
        int start = c.position();
        for (QTextBlock b = doc->findBlock(pos); start == b.position() && edit->ContinuesLine(b);) {
            b = b.previous();
            c.setPosition(b.position() + b.length() - 1);
            c.movePosition(QTextCursor::StartOfLine);
            start = c.position();
        }
        c.setPosition(pos);
        c.movePosition(QTextCursor::EndOfLine);
        int end = c.position();
        for (QTextBlock b = doc->findBlock(pos); end == b.position() + b.length() - 1;) {
            const QTextBlock next = b.next();
            if (!IsContinuation(next))
                break;
            if (!edit->ContinuesLine(next)) {
                // The piece after starts a line: this one ends as a wrapped
                // line does, before the blank it was broken after.
                if (end > b.position() && doc->characterAt(end - 1).isSpace())
                    --end;
                break;
            }
            b = next;
            c.setPosition(b.position());
            c.movePosition(QTextCursor::EndOfLine);
            end = c.position();
        }
        return {FromDoc(start), FromDoc(end)};
    }

    void Replace(int startOffset, int endOffset, const QString &text)
    {
        TRichEdit *edit = Edit();
        if (edit->isReadOnly())
            return;
        if (startOffset > endOffset)
            std::swap(startOffset, endOffset);
        QTextCursor c(edit->document());
        c.setPosition(startOffset < endOffset ? ToDocStart(startOffset) : ToDoc(startOffset));
        c.setPosition(ToDoc(endOffset), QTextCursor::KeepAnchor);
        c.beginEditBlock();
        const int from = c.selectionStart();
        if (text.isEmpty())
            c.removeSelectedText();
        else
            c.insertText(text);
        edit->SettleEdit(from, c.position());
        c.endEditBlock();
    }
};

namespace {

QAccessibleInterface *RichEditFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String(TRichEdit::staticMetaObject.className()))
        if (auto *edit = qobject_cast<TRichEdit *>(object))
            return new RichEditAccessible(edit);
    return nullptr;
}

} // namespace

void InstallRichEditAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(RichEditFactory);
}

bool RichTextEventsWanted()
{
    return g_listener || QAccessible::isActive();
}

RichTextEventListener ListenToRichTextEvents(RichTextEventListener listener)
{
    return std::exchange(g_listener, listener);
}

void TRichEdit::StartAccessibility()
{
    InstallRichEditAccessibility();
    MuteQtTextEvents();
    NoteJoinsTold();
    if (!QAccessible::isActive())
        return;
    // Asked for while the widget was still a QTextEdit under construction,
    // the bridge was given Qt's interface: it goes, and the next question
    // makes the control's own.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(this);
    if (iface && !dynamic_cast<RichEditAccessible *>(iface))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

void TRichEdit::MuteQtTextEvents()
{
    if (!qtControl_) {
        for (QObject *child : children()) {
            if (child->inherits("QWidgetTextControl")) {
                qtControl_ = child;
                break;
            }
        }
    }
    // Its only use of the signal is the accessibility bridge's text events.
    if (qtControl_)
        QObject::disconnect(document(), &QTextDocument::contentsChange, qtControl_, nullptr);
}

void TRichEdit::NoteJoinsTold()
{
    joinsTold_ = pieces_.Numbers(document());
    joinsToldOf_ = document();
}

void TRichEdit::TellAccessibility(int from, int removed, int added)
{
    if (!RichTextEventsWanted()) {
        // Followed all the same: a screen reader may start listening at any
        // change.
        NoteJoinsTold();
        return;
    }
    MuteQtTextEvents(); // Qt's control hears of a document anew whenever one is set
    const QTextDocument *doc = document();
    const int last = doc->characterCount() - 1; // the final paragraph end is no text
    const int joins = JoinsTotal();
    const bool known = joinsToldOf_ == doc;
    int joinsBefore = known ? int(joinsTold_.size()) : -1;
    std::unique_ptr<QAccessibleEvent> event;
    if (joins == 0 && joinsBefore <= 0) {
        // No joins before the change or after it: as Qt's control tells it
        // (the removed text as blanks, the document's breaks as U+2029).
        QTextCursor c(const_cast<QTextDocument *>(doc));
        c.setPosition(from);
        c.setPosition(std::min(last, from + added), QTextCursor::KeepAnchor);
        const QString inserted = c.selectedText();
        const QString gone(removed, u' ');
        if (removed == 0)
            event = std::make_unique<QAccessibleTextInsertEvent>(this, from, inserted);
        else if (added == 0)
            event = std::make_unique<QAccessibleTextRemoveEvent>(this, from, gone);
        else
            event = std::make_unique<QAccessibleTextUpdateEvent>(this, from, gone, inserted);
    } else {
        // In the text without joins, the text before the change and the text
        // after it are as they were: what lies between was replaced. The
        // break before the change's first block belongs to it when it became
        // a join or stopped being one.
        int start = std::clamp(from, 0, last);
        const int end = std::clamp(from + added, start, last);
        const QTextBlock block = doc->findBlock(start);
        const bool wasJoin = known && std::binary_search(joinsTold_.begin(), joinsTold_.end(), block.blockNumber());
        if (known && start > 0 && start == block.position() && IsContinuation(block) != wasJoin)
            --start;
        const int at = FromQtPos(start, 1);
        const int after = (last - joins) - FromQtPos(end, 1);
        if (!known) // none went with the removed text, as far as is known
            joinsBefore = joins - (JoinsUpTo(doc->findBlock(end).blockNumber()) - JoinsUpTo(block.blockNumber()));
        const int lengthBefore = (last - added + removed) - joinsBefore;
        const int gone = std::max(0, lengthBefore - after - at);
        const QString inserted = QtTextOf(start, end);
        if (gone > 0 || !inserted.isEmpty()) {
            if (gone == 0)
                event = std::make_unique<QAccessibleTextInsertEvent>(this, at, inserted);
            else if (inserted.isEmpty())
                event = std::make_unique<QAccessibleTextRemoveEvent>(this, at, QString(gone, u' '));
            else
                event = std::make_unique<QAccessibleTextUpdateEvent>(this, at, QString(gone, u' '), inserted);
        }
    }
    NoteJoinsTold();
    if (event)
        Deliver(event.get());
}

} // namespace plat
