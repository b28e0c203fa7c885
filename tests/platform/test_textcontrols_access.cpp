// The rich-text control as screen readers read it: a paragraph held in
// pieces is one paragraph of the accessible text (positions, text, units,
// caret, selection, geometry, edits and change events), and a document
// without pieces reads as through Qt's own interface.
#include "platform/TextControls.h"
#include "platform/TextControls_access.h"
#include "test_pieces_util.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontDatabase>
#include <QScrollBar>
#include <QTextEdit>
#include <iterator>
#include <vector>
#include <QTextFrame>
#include <gtest/gtest.h>
#include <functional>
#include <vector>

using namespace plat;

namespace {

// The documents with joins ("|"; "\n" a paragraph break, "\v" a line
// separator): the pieces' texts, and sentences and words across joins.
std::vector<const char *> Documents()
{
    std::vector<const char *> documents(std::begin(kPieceTexts), std::end(kPieceTexts));
    // Here the joins fall inside words: the accessible text reads "Words runon here. A sentence
    // ends. Next one", and its word and sentence units have to span two blocks.
    documents.push_back("Words run|on here. A sen|tence ends. Next one");
    return documents;
}

// The accessible text of a document with joins: one character for each
// paragraph break, none for a join.
QString Accessible(const char *raw)
{
    QString s = QString::fromUtf8(raw);
    s.remove(QLatin1Char('|'));
    // One character replaces another, so offsets stay as they were; a line separator counts as one
    // in the accessible text and in the control's positions alike.
    s.replace(QLatin1Char('\v'), QChar(QChar::LineSeparator));
    return s;
}

// The control's own position (CR LF between paragraphs) of an accessible one.
int ControlPos(const QString &text, int offset)
{
    // In "x\nab", offset 3 is the "b"; one break lies before it, so the control's position is 4 (x
    // 0, CR 1, LF 2, a 3, b 4).
    return offset + int(text.left(offset).count(QLatin1Char('\n')));
}

// Null when the widget has no interface or its interface offers no text. Qt keeps the interface,
// so the caller must not delete it.
QAccessibleTextInterface *TextOf(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->textInterface() : nullptr;
}

// Lays out and paints the widget before geometry or lines are asked for. Events are run before the
// repaint, so that the resize and show have taken effect, and again after it for whatever these
// posted. A control and its reference shown with the same width get the same size.
void Show(QAbstractScrollArea &w, int width = 420)
{
    w.resize(width, 240);
    w.show();
    QApplication::processEvents();
    w.viewport()->repaint();
    QApplication::processEvents();
}

// A QTextEdit set up as the control is, for Qt's own answers.
void LikeTheControl(QTextEdit &ref, const TRichEdit &edit)
{
    // Font, wrapping and scroll bar policies together decide where lines break and how wide the
    // viewport is, so a difference in one would show up as a false mismatch. The text is left to
    // the caller. Wrapping must be set on the control before this call, as its values are copied
    // once.
    ref.setFont(edit.font());
    ref.setLineWrapMode(edit.lineWrapMode());
    ref.setWordWrapMode(edit.wordWrapMode());
    ref.setVerticalScrollBarPolicy(edit.verticalScrollBarPolicy());
    ref.setHorizontalScrollBarPolicy(edit.horizontalScrollBarPolicy());
}

// NoBoundary asks for the text as a whole; UnitName prints it as "all" through its default branch.
const QAccessible::TextBoundaryType kUnits[] = {QAccessible::CharBoundary,     QAccessible::WordBoundary,
                                                QAccessible::SentenceBoundary, QAccessible::ParagraphBoundary,
                                                QAccessible::LineBoundary,     QAccessible::NoBoundary};

const char *UnitName(QAccessible::TextBoundaryType t)
{
    switch (t) {
    case QAccessible::CharBoundary: return "char";
    case QAccessible::WordBoundary: return "word";
    case QAccessible::SentenceBoundary: return "sentence";
    case QAccessible::ParagraphBoundary: return "paragraph";
    case QAccessible::LineBoundary: return "line";
    default: return "all";
    }
}

// What a text interface answers for a unit at an offset, before, at and after.
struct Unit {
    QString text;
    // Both ends start at -1, so an interface that leaves them unwritten compares equal only to one
    // that does the same.
    int start = -1;
    int end = -1;
    bool operator==(const Unit &o) const { return text == o.text && start == o.start && end == o.end; }
};

// Lets gtest print both units when a comparison fails; being in the namespace of Unit, it is found
// by argument lookup.
std::ostream &operator<<(std::ostream &os, const Unit &u)
{
    return os << '"' << u.text.toStdString() << "\" [" << u.start << ", " << u.end << ')';
}

// Failure messages print the number: 0 before, 1 at, 2 after.
enum class Where { Before, At, After };

// Gathers the returned text and the two offsets written through pointers into one value, so that
// the answers of two interfaces can be compared with a single ==.
Unit UnitOf(QAccessibleTextInterface *t, Where where, int offset, QAccessible::TextBoundaryType type)
{
    Unit u;
    switch (where) {
    case Where::Before: u.text = t->textBeforeOffset(offset, type, &u.start, &u.end); break;
    case Where::At: u.text = t->textAtOffset(offset, type, &u.start, &u.end); break;
    case Where::After: u.text = t->textAfterOffset(offset, type, &u.start, &u.end); break;
    }
    return u;
}

// Each parameter is a document written with joins. SetUp builds the control from it and keeps in
// text what a reader should see, so the tests compare t, the control's interface, with a string
// that was worked out without the control.
class AccessiblePieces : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override
    {
        edit.SetFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        SetPieces(edit, QString::fromUtf8(GetParam()));
        text = Accessible(GetParam());
        // A document with k breaks held whole has k + 1 blocks, so more than that proves a split:
        // "ab|cd" has no break but two blocks. Without this check the tests could pass on a
        // document that has no join.
        ASSERT_GT(edit.document()->blockCount(), text.count(QLatin1Char('\n')) + 1) << "no pieces were made";
        t = TextOf(&edit);
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests use t
        // without checking it again.
        ASSERT_NE(t, nullptr);
    }
    TRichEdit edit;
    QString text;
    QAccessibleTextInterface *t = nullptr;
};

TEST_P(AccessiblePieces, TextHasNoBreakAtAJoin)
{
    const int n = int(text.size());
    ASSERT_EQ(t->characterCount(), n);
    // Takes each range, the empty ones with i == j and the full text included. The work grows with
    // the square of the length or faster, so the documents should stay short.
    for (int i = 0; i <= n; ++i)
        for (int j = i; j <= n; ++j)
            ASSERT_EQ(t->text(i, j), text.mid(i, j - i)) << i << ".." << j;
    // The Value text differs from text() in one point: a line separator is given as a newline.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&edit)->text(QAccessible::Value),
              QString(text).replace(QChar(QChar::LineSeparator), QLatin1Char('\n')));
}

// Characters, words, sentences and paragraphs are those of the same text
// held whole, as Qt's interface finds them; without wrapping, so are lines.
TEST_P(AccessiblePieces, UnitsAreThoseOfTheTextWhole)
{
    // Comes before LikeTheControl, which copies the wrap settings. Without wrapping, line units
    // depend on breaks and separators and not on widths, so Qt's answer for the whole paragraph
    // can serve as the measure.
    edit.SetWordWrap(false);
    QTextEdit ref;
    LikeTheControl(ref, edit);
    ref.setPlainText(text);
    Show(edit);
    Show(ref);
    QAccessibleTextInterface *whole = TextOf(&ref);
    ASSERT_NE(whole, nullptr);
    for (const QAccessible::TextBoundaryType type : kUnits) {
        for (const Where where : {Where::Before, Where::At, Where::After}) {
            for (int i = 0; i <= text.size(); ++i) {
                if (where == Where::Before && i == 0)
                    continue; // Qt's interface warns of a position before the text
                ASSERT_EQ(UnitOf(t, where, i, type), UnitOf(whole, where, i, type))
                    << UnitName(type) << ' ' << int(where) << " at " << i;
            }
        }
    }
}

// Goes through the caret and the selection in both directions, control to interface and back. The
// expected numbers come from ControlPos, so two mapping errors that cancel each other would still
// be noticed.
TEST_P(AccessiblePieces, CaretAndSelectionAreOneParagraphs)
{
    const int n = int(text.size());
    for (int i = 0; i <= n; ++i) {
        edit.SetSelStart(ControlPos(text, i));
        ASSERT_EQ(t->cursorPosition(), i);
        t->setCursorPosition(i);
        ASSERT_EQ(edit.SelStart(), ControlPos(text, i)) << i;
        ASSERT_EQ(t->cursorPosition(), i);
    }
    for (int i = 0; i <= n; ++i) {
        for (int j = i; j <= n; ++j) {
            // With i == j this leaves a bare caret, which must count as no selection; the offsets
            // are compared just for a selection that holds something.
            t->setSelection(0, i, j);
            int s = -1;
            int e = -1;
            t->selection(0, &s, &e);
            ASSERT_EQ(t->selectionCount(), j > i ? 1 : 0) << i << ".." << j;
            if (j > i) {
                ASSERT_EQ(s, i);
                ASSERT_EQ(e, j);
            }
            QString selected = text.mid(i, j - i);
            // SelText speaks the control's own form: CR LF for a paragraph break and a vertical
            // tab for a line separator. A join inside the selection must add nothing.
            selected.replace(QLatin1Char('\n'), QStringLiteral("\r\n")).replace(QChar(QChar::LineSeparator), '\v');
            ASSERT_EQ(edit.SelText(), selected) << i << ".." << j;
        }
    }
    t->removeSelection(0);
    EXPECT_EQ(t->selectionCount(), 0);
}

// characterRect answers in screen coordinates and offsetAtPoint takes them, so the centre of a
// character's rectangle can be passed straight back and must lead to the same offset, also for
// characters next to a join.
TEST_P(AccessiblePieces, PointOfACharacterFindsIt)
{
    Show(edit);
    for (int i = 0; i < text.size(); ++i) {
        // Breaks and separators have no visible glyph of their own, so no rectangle is demanded
        // for them.
        if (text[i] == QLatin1Char('\n') || text[i] == QChar(QChar::LineSeparator))
            continue;
        const QRect r = t->characterRect(i);
        ASSERT_FALSE(r.isEmpty()) << i;
        EXPECT_EQ(t->offsetAtPoint(r.center()), i) << "character " << i << " at " << r.x() << ',' << r.y();
    }
}

// Runs the tests of AccessiblePieces for each document; the number at the end of a test's name is
// the index in the list Documents() returns.
INSTANTIATE_TEST_SUITE_P(Documents, AccessiblePieces, ::testing::ValuesIn(Documents()));

// With wrapping, a line of the accessible text is a display line of the
// control's line model, which goes on across a join where the piece's first
// word fits on the line before.
TEST(AccessibleLines, AreTheControlsDisplayLines)
{
    TRichEdit edit;
    edit.SetFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QString words;
    // Words of two to four characters in a mixed but repeatable order (w0, w919, w838 and so on)
    // make the lines end at varying places, so some words before a join leave room for the next
    // piece's first word.
    for (int i = 0; i < 1400; ++i)
        words += QStringLiteral("w%1 ").arg((i * 7919) % 1000);
    edit.SetText(words + QStringLiteral("\nsecond paragraph"));
    Show(edit, 330);
    // Two paragraphs held whole would be two blocks; four or more show that text was split into
    // pieces.
    ASSERT_GE(edit.document()->blockCount(), 4) << "the paragraph is held in pieces";
    QAccessibleTextInterface *t = TextOf(&edit);
    ASSERT_NE(t, nullptr);
    const QString text = t->text(0, t->characterCount());
    ASSERT_EQ(text, words + QStringLiteral("\nsecond paragraph"));
    int joinedLines = 0;
    // Samples the text instead of trying each offset: 0, 1, 14, 27 and on in steps of 13, with a
    // step of 1 after a multiple of 97 to shift the pattern.
    for (int i = 0; i <= text.size(); i += (i % 97 == 0 ? 1 : 13)) {
        const int line = edit.LineFromChar(ControlPos(text, i));
        const int lineStart = edit.LineIndex(line);
        int s = -1;
        int e = -1;
        const QString got = t->textAtOffset(i, QAccessible::LineBoundary, &s, &e);
        // LineIndex answers in control positions, so the accessible start is converted first; in
        // the second paragraph the two differ by one.
        ASSERT_EQ(ControlPos(text, s), lineStart) << "offset " << i << " line " << line;
        // The control's line keeps the blank it breaks after.
        const QString shown = edit.Lines()[line];
        ASSERT_TRUE(shown == got || shown == got + QLatin1Char(' ')) << "offset " << i << ": " << got.toStdString();
        // Where the line crosses a join.
        const QTextDocument *doc = edit.document();
        const QTextBlock startBlock = doc->findBlock(edit.ToQtPos(ControlPos(text, s)));
        const QTextBlock endBlock = doc->findBlock(edit.ToQtPos(ControlPos(text, e)));
        // Counts a sampled offset when its line starts in one block and ends in another. Several
        // offsets can fall in the same line, so this is no count of lines; it matters only that it
        // is above zero.
        joinedLines += startBlock != endBlock && e < text.size();
    }
    // Guards the test itself: if no sampled line crossed a join, the comparisons above would say
    // nothing about joins.
    EXPECT_GT(joinedLines, 0) << "no line went on across a join";
}

// Edits through the editable interface: positions mapped, the control's
// pieces settled, one undo step each.
TEST(AccessibleEdits, MapPositionsAndUndoAsOneStep)
{
    // One edit: doc is written with joins, while start, end and expected are in the accessible
    // text, where a join takes no position.
    struct Case {
        const char *doc;
        const char *what;
        int start;
        int end; // start == end: an insertion
        const char *text;
        const char *expected;
    };
    // In "one |two |three" the reader sees "one two three", so 3 to 8 covers " two " and both
    // joins, and the result is "one-three". Deleting 1 to 2 in "x\nab|cd\ny" takes out the break
    // alone and leaves the join unseen: "xabcd\ny".
    const Case cases[] = {
        {"ab|cd", "insert at the join", 2, 2, "X", "abXcd"},
        {"ab|cd", "insert after the join", 3, 3, "X", "abcXd"},
        {"ab|cd", "delete across the join", 1, 3, "", "ad"},
        {"ab|cd", "delete from the join", 2, 4, "", "ab"},
        {"ab|cd", "replace across the join", 1, 3, "YZ", "aYZd"},
        {"x\nab|cd\ny", "delete a paragraph break", 1, 2, "", "xab" "cd\ny"},
        {"x\nab|cd\ny", "insert a paragraph at the join", 4, 4, "\n", "x\nab\ncd\ny"},
        {"one |two |three", "replace a word across joins", 3, 8, "-", "one-three"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.doc) + ": " + c.what);
        // A new control for each case, so no undo step is left over from the one before.
        TRichEdit edit;
        SetPieces(edit, QString::fromUtf8(c.doc));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&edit);
        ASSERT_NE(iface, nullptr);
        QAccessibleEditableTextInterface *editable = iface->editableTextInterface();
        QAccessibleTextInterface *t = iface->textInterface();
        ASSERT_NE(editable, nullptr);
        const QString before = t->text(0, t->characterCount());
        // The shape of the case picks the method: equal ends insert, an empty text deletes, and
        // the rest replace.
        if (c.start == c.end)
            editable->insertText(c.start, QString::fromUtf8(c.text));
        else if (*c.text == 0)
            editable->deleteText(c.start, c.end);
        else
            editable->replaceText(c.start, c.end, QString::fromUtf8(c.text));
        EXPECT_EQ(t->text(0, t->characterCount()), QString::fromUtf8(c.expected));
        EXPECT_EQ(t->characterCount(), int(QString::fromUtf8(c.expected).size()));
        // A single Undo must bring back the whole text, so a replacement may not be recorded as a
        // removal and an insertion to be undone apart.
        edit.Undo();
        EXPECT_EQ(t->text(0, t->characterCount()), before);
    }
    // A read-only control has to ignore edits that come through the interface, which do not pass
    // through the keyboard, and its state must tell the reader so.
    TRichEdit readOnly;
    SetPieces(readOnly, QStringLiteral("ab|cd"));
    readOnly.SetReadOnly(true);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&readOnly);
    iface->editableTextInterface()->insertText(1, QStringLiteral("X"));
    iface->editableTextInterface()->deleteText(0, 2);
    EXPECT_EQ(iface->textInterface()->text(0, 4), QStringLiteral("abcd"));
    EXPECT_TRUE(iface->state().readOnly);
    EXPECT_FALSE(iface->state().editable);
}

// --- text-change events -----------------------------------------------------------

struct Heard {
    // A text change copied out of its event. An insertion leaves removed empty, a removal leaves
    // inserted empty, and an update fills both for the same position.
    QAccessible::Event type;
    int position;
    QString removed;
    QString inserted;
};
// Listen is a plain function with no object to write to, so the events gather here. They stay
// after a Listening ends and are cleared when the next one starts.
std::vector<Heard> g_heard;

void Listen(QAccessibleEvent *event)
{
    Heard h{event->type(), -1, {}, {}};
    // The type decides which event class the cast may name, so each case reads only the fields its
    // class has.
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto *e = static_cast<QAccessibleTextInsertEvent *>(event);
        h.position = e->changePosition();
        h.inserted = e->textInserted();
        break;
    }
    case QAccessible::TextRemoved: {
        const auto *e = static_cast<QAccessibleTextRemoveEvent *>(event);
        h.position = e->changePosition();
        h.removed = e->textRemoved();
        break;
    }
    case QAccessible::TextUpdated: {
        const auto *e = static_cast<QAccessibleTextUpdateEvent *>(event);
        h.position = e->changePosition();
        h.removed = e->textRemoved();
        h.inserted = e->textInserted();
        break;
    }
    default:
        // Events of other types are dropped before they are recorded, so the first entry of
        // g_heard is the first text change and not, say, a caret move.
        return;
    }
    g_heard.push_back(h);
}

// Installs Listen for its lifetime. ListenToRichTextEvents hands back the listener it replaces,
// and the destructor puts that one in place again, also when a failed ASSERT leaves the test
// early.
struct Listening {
    Listening() : before(ListenToRichTextEvents(Listen)) { g_heard.clear(); }
    ~Listening() { ListenToRichTextEvents(before); }
    RichTextEventListener before;
};

// What a screen reader that keeps the text makes of the events: the text
// before, changed as each event says.
QString Applied(QString text, const std::vector<Heard> &events)
{
    // Order matters, as each position refers to the text left by the events before it. An update
    // at 1 that removes "bc" from "abcd" and inserts "123" gives "a123d".
    for (const Heard &h : events) {
        // An event must fit the text it applies to; an insertion right at the end still does. The
        // message returned instead of a text makes the caller's comparison fail and shows the
        // position.
        if (h.position < 0 || h.position + h.removed.size() > text.size())
            return QStringLiteral("<event out of the text: %1>").arg(h.position);
        text.remove(h.position, h.removed.size());
        // Events carry a paragraph break as U+2029 while the expected text has a newline, so it is
        // converted before the texts are compared.
        text.insert(h.position, QString(h.inserted).replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n')));
    }
    return text;
}

// Every change, by whatever path, is told in the accessible text's
// positions and text: a reader keeping the text follows it exactly.
TEST(AccessibleEvents, FollowTheTextWithoutJoins)
{
    struct Case {
        const char *doc;
        const char *what;
        std::function<void(TRichEdit &)> change;
        int position;     // of the first event; -1: not checked
        const char *text; // its text inserted; null: not checked
    };
    // Takes document positions, where a join counts as one character, unlike the accessible
    // positions in the cases. Equal ends give a bare caret.
    const auto cursorAt = [](TRichEdit &edit, int from, int to) {
        QTextCursor c(edit.document());
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        return c;
    };
    // In "ab|cd" the document has a 0, b 1, the join 2, c 3 and d 4. Typing at 4 is therefore told
    // as position 3, and typing at 3, the start of the second piece, as 2.
    const Case cases[] = {
        {"ab|cd", "typed after the join", [&](TRichEdit &e) { cursorAt(e, 4, 4).insertText("X"); }, 3, "X"},
        {"ab|cd", "typed at the join", [&](TRichEdit &e) { cursorAt(e, 3, 3).insertText("X"); }, 2, "X"},
        {"x\nab|cd\ny", "typed in the second paragraph's piece", [&](TRichEdit &e) { cursorAt(e, 6, 6).insertText("Z"); },
         5, "Z"},
        {"ab|cd", "removed across the join", [&](TRichEdit &e) { cursorAt(e, 1, 4).removeSelectedText(); }, 1, ""},
        {"ab|cd", "the control's text replaced", [](TRichEdit &e) {
             // These are control positions, which skip the join, so the selection is "bc" across
             // it and the text becomes "a123d".
             e.SetSelStart(1);
             e.SetSelLength(2);
             e.SetSelText(QStringLiteral("123"));
         }, 1, "123"},
        {"a|b|c\n\nd|e", "a break typed at a join", [](TRichEdit &e) {
             e.SetSelStart(1);
             e.SetSelText(QStringLiteral("\r\n"));
         }, 1, nullptr},
        {"a|b|c\n\nd|e", "undo of a removal across joins", [&](TRichEdit &e) {
             // The events of the removal and of its undo are both heard; applied one after the
             // other they must lead back to the starting text.
             cursorAt(e, 0, 5).removeSelectedText();
             e.Undo();
         }, -1, ""},
        {"one |two |three", "a join made a paragraph break", [&](TRichEdit &e) {
             // Position 5 is the start of the second block, after the four characters of "one "
             // and the join. setBlockFormat replaces the block's format instead of merging, and
             // with a default format the join becomes a paragraph break, so the reader's text
             // gains a newline.
             QTextBlockFormat plain;
             cursorAt(e, 5, 5).setBlockFormat(plain);
         }, -1, ""},
        {"one |two |three", "a bold run across a join", [&](TRichEdit &e) {
             // Positions 2 to 7 lie on both sides of the join at 4. The text stays the same, so
             // the events heard must cancel out when applied.
             QTextCharFormat bold;
             bold.setFontWeight(QFont::Bold);
             cursorAt(e, 2, 7).mergeCharFormat(bold);
         }, -1, ""},
        {"one two\nthree", "no joins: typed", [&](TRichEdit &e) { cursorAt(e, 9, 9).insertText("Q"); }, 9, "Q"},
        {"one two\nthree", "no joins: removed", [&](TRichEdit &e) { cursorAt(e, 2, 9).removeSelectedText(); }, 2, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.doc) + ": " + c.what);
        TRichEdit edit;
        SetPieces(edit, QString::fromUtf8(c.doc));
        QAccessibleTextInterface *t = TextOf(&edit);
        const QString before = t->text(0, t->characterCount());
        // Starts after the document is built and the text before is read, so events of the setup
        // are not recorded.
        Listening listening;
        c.change(edit);
        const QString after = t->text(0, t->characterCount());
        // Without this, a case that leaves the text as it was would pass with no event sent at
        // all.
        ASSERT_FALSE(g_heard.empty());
        EXPECT_EQ(Applied(before, g_heard), after);
        // The inserted text is compared only together with a position, so cases with -1 rest on
        // the outcome of Applied.
        if (c.position >= 0) {
            EXPECT_EQ(g_heard.front().position, c.position);
            if (c.text)
                EXPECT_EQ(g_heard.front().inserted, QString::fromUtf8(c.text));
        }
    }
}

// Qt's text control would tell the bridge of each change in document
// positions, joins counted: the control cuts it off from the document, the
// one it was made with, one adopted later and one Qt's control set anew.
TEST(AccessibleEvents, QtsControlHearsNoChange)
{
    // The class is private to Qt and cannot be named as a type here, so the child object is found
    // by its class name; null if there is none.
    const auto qtControl = [](QTextEdit &edit) -> QObject * {
        for (QObject *child : edit.children())
            if (child->inherits("QWidgetTextControl"))
                return child;
        return nullptr;
    };
    // How Qt's control hears of changes: found on a plain QTextEdit.
    QTextEdit plain;
    ASSERT_NE(qtControl(plain), nullptr);
    // disconnect returns true only when it found a connection to remove. Success on a plain
    // QTextEdit proves the probe works, so a false for the control below means that its text
    // control was not connected. If Qt wired this differently, the test would stop here instead of
    // passing for the wrong reason.
    ASSERT_TRUE(QObject::disconnect(plain.document(), &QTextDocument::contentsChange, qtControl(plain), nullptr));

    Listening listening;
    TRichEdit edit;
    QObject *control = qtControl(edit);
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(QObject::disconnect(edit.document(), &QTextDocument::contentsChange, control, nullptr));
    auto *adopted = new QTextDocument;
    adopted->setPlainText(QStringLiteral("adopted"));
    edit.AdoptDocument(adopted, false);
    EXPECT_FALSE(QObject::disconnect(edit.document(), &QTextDocument::contentsChange, control, nullptr));
    edit.clear(); // Qt's control takes the document anew
    edit.SetSelText(QStringLiteral("typed"));
    EXPECT_FALSE(QObject::disconnect(edit.document(), &QTextDocument::contentsChange, control, nullptr));
}

// --- without joins: Qt's own answers ----------------------------------------------

// A document without joins reads as the same document does in a QTextEdit
// through Qt's interface: text, units, caret, selection, geometry, formats.
TEST(AccessibleWithoutJoins, AnswersAsQtsInterface)
{
    struct Case {
        const char *what;
        QString text;
        // Adds character and block formats after the text is set, for the attributes compared
        // further down.
        bool formatted;
    };
    const Case cases[] = {
        {"sentences", QStringLiteral("Hello world. Second sentence, here!\nNext paragraph\n\nafter an empty one"), false},
        {"tabs and line separators", QStringLiteral("tab\there\vline two  spaced"), false},
        {"formats", QStringLiteral("bold and underlined, coloured\ncentred paragraph"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TRichEdit edit;
        edit.SetText(c.text);
        if (c.formatted) {
            QTextCursor cursor(edit.document());
            QTextCharFormat bold;
            bold.setFontWeight(QFont::Bold);
            // 0 to 4 covers "bold" and 9 to 19 covers "underlined", so the attribute runs begin
            // and end inside the first paragraph; the last paragraph gets the centring.
            cursor.setPosition(0);
            cursor.setPosition(4, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(bold);
            QTextCharFormat under;
            under.setFontUnderline(true);
            under.setForeground(QColor(200, 10, 30));
            under.setBackground(QColor(250, 250, 0));
            cursor.setPosition(9);
            cursor.setPosition(19, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(under);
            QTextBlockFormat centred;
            centred.setAlignment(Qt::AlignHCenter);
            cursor.setPosition(edit.document()->lastBlock().position());
            cursor.mergeBlockFormat(centred);
        }
        QTextEdit ref;
        LikeTheControl(ref, edit);
        // A clone keeps blocks and formats while each widget has a layout and cursor of its own.
        // Its parent is the reference, which frees it.
        ref.setDocument(edit.document()->clone(&ref));
        // Rectangles are compared character by character, so both documents have to be laid out in
        // the same font.
        ref.document()->setDefaultFont(edit.document()->defaultFont());
        Show(edit);
        Show(ref);
        QAccessibleInterface *ours = QAccessible::queryAccessibleInterface(&edit);
        QAccessibleInterface *qts = QAccessible::queryAccessibleInterface(&ref);
        ASSERT_NE(ours, nullptr);
        ASSERT_NE(qts, nullptr);
        QAccessibleTextInterface *t = ours->textInterface();
        QAccessibleTextInterface *q = qts->textInterface();
        ASSERT_NE(t, nullptr);
        ASSERT_NE(q, nullptr);
        // The control's interface has to remain a QAccessibleWidget as well as answer for the
        // text.
        ASSERT_NE(dynamic_cast<QAccessibleWidget *>(ours), nullptr);

        EXPECT_EQ(ours->role(), qts->role());
        const QAccessible::State a = ours->state();
        const QAccessible::State b = qts->state();
        EXPECT_EQ(a.editable, b.editable);
        EXPECT_EQ(a.readOnly, b.readOnly);
        EXPECT_EQ(a.multiLine, b.multiLine);
        EXPECT_EQ(a.selectableText, b.selectableText);
        EXPECT_EQ(a.focusable, b.focusable);
        EXPECT_EQ(a.invisible, b.invisible);
        EXPECT_EQ(ours->text(QAccessible::Value), qts->text(QAccessible::Value));
        EXPECT_EQ(ours->text(QAccessible::Name), qts->text(QAccessible::Name));
        EXPECT_NE(ours->actionInterface(), nullptr);

        const int n = q->characterCount();
        ASSERT_EQ(t->characterCount(), n);
        for (int i = 0; i <= n; ++i)
            for (int j = i; j <= n; ++j)
                ASSERT_EQ(t->text(i, j), q->text(i, j)) << i << ".." << j;
        for (const QAccessible::TextBoundaryType type : kUnits)
            for (const Where where : {Where::Before, Where::At, Where::After})
                for (int i = where == Where::Before ? 1 : 0; i <= n; ++i)
                    ASSERT_EQ(UnitOf(t, where, i, type), UnitOf(q, where, i, type))
                        << UnitName(type) << ' ' << int(where) << " at " << i;
        // The two windows may stand at different places on the screen, so each rectangle is taken
        // relative to its own viewport before they are compared.
        const QPoint ourOrigin = edit.viewport()->mapToGlobal(QPoint(0, 0));
        const QPoint qtOrigin = ref.viewport()->mapToGlobal(QPoint(0, 0));
        // The negative offsets are tried for attributes only; rectangles and points start at 0.
        for (int i = -2; i <= n; ++i) {
            int s1 = 0, e1 = 0, s2 = 0, e2 = 0;
            const QString ourAttributes = t->attributes(i, &s1, &e1);
            EXPECT_EQ(ourAttributes, q->attributes(i, &s2, &e2)) << "attributes at " << i;
            EXPECT_EQ(s1, s2) << "attributes at " << i;
            EXPECT_EQ(e1, e2) << "attributes at " << i;
            if (i < 0)
                continue;
            const QRect ourRect = t->characterRect(i);
            const QRect qtRect = q->characterRect(i);
            EXPECT_EQ(ourRect.translated(-ourOrigin), qtRect.translated(-qtOrigin)) << "character " << i;
            // Each interface gets a point from its own rectangle, as the points are on the screen
            // and belong to one window.
            EXPECT_EQ(t->offsetAtPoint(ourRect.center()), q->offsetAtPoint(qtRect.center())) << "character " << i;
        }
        // Steps of 3 and 4 keep the number of pairs down and still give pairs with i above j, such
        // as 3 and 0, where the selection runs backwards.
        for (int i = 0; i <= n; i += 3) {
            for (int j = 0; j <= n; j += 4) {
                t->setSelection(0, i, j);
                q->setSelection(0, i, j);
                // Anchor and position are compared apart, so a selection with the right range but
                // the wrong direction is noticed.
                EXPECT_EQ(edit.textCursor().anchor(), ref.textCursor().anchor());
                EXPECT_EQ(edit.textCursor().position(), ref.textCursor().position());
                int s1 = 0, e1 = 0, s2 = 0, e2 = 0;
                t->selection(0, &s1, &e1);
                q->selection(0, &s2, &e2);
                EXPECT_EQ(std::make_pair(s1, e1), std::make_pair(s2, e2)) << i << ".." << j;
                EXPECT_EQ(t->selectionCount(), q->selectionCount());
                EXPECT_EQ(t->cursorPosition(), q->cursorPosition());
            }
        }
    }
}

} // namespace
