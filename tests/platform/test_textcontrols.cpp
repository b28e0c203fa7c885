// The text controls' positions, display lines, selection, clipboard, undo
// and colours, on both the rich-text control and the memo.
#include "test_textcontrols_util.h"

#include "platform/Exceptions.h"
#include "support/ScriptedServices.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QPalette>
#include <functional>
#include <gtest/gtest.h>

using namespace plat;
using namespace textctltest;

namespace {

class BothControls : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override { c = MakeControl(GetParam()); }
    TCustomText &t() { return *c.text; }
    Control c;
};

INSTANTIATE_TEST_SUITE_P(Kinds, BothControls, ::testing::Values(Kind::Rich, Kind::Memo),
                         [](const auto &info) { return std::string(KindName(info.param)); });

// "ab" CR LF "cde" CR LF CR LF "f": control positions and document positions.
const QString kParagraphs = QStringLiteral("ab\r\ncde\r\n\r\nf");

TEST_P(BothControls, PositionsCountEachBreakAsTwo)
{
    t().SetText(kParagraphs);
    EXPECT_EQ(t().Text(), kParagraphs);
    EXPECT_EQ(t().GetTextLen(), 12);
    EXPECT_EQ(t().GetTextBuf(4), QStringLiteral("ab\r"));

    struct { int pos, qt; } toQt[] = {
        {-5, 0}, {0, 0}, {2, 2}, {3, 2} /* between CR and LF */, {4, 3}, {7, 6}, {8, 6},
        {9, 7}, {10, 7}, {11, 8}, {12, 9}, {99, 9},
    };
    for (const auto &tc : toQt)
        EXPECT_EQ(t().ToQtPos(tc.pos), tc.qt) << "position " << tc.pos;

    struct { int qt, pos; } fromQt[] = {{0, 0}, {2, 2}, {3, 4}, {6, 7}, {7, 9}, {8, 11}, {9, 12}, {50, 12}};
    for (const auto &tc : fromQt)
        EXPECT_EQ(t().FromQtPos(tc.qt), tc.pos) << "document position " << tc.qt;
}

TEST_P(BothControls, LineBreaksOfEveryKindBecomeCrLf)
{
    t().SetText(QStringLiteral("a\nb\rc\r\nd"));
    EXPECT_EQ(t().Text(), QStringLiteral("a\r\nb\r\nc\r\nd"));
    EXPECT_EQ(t().Document()->blockCount(), 4);
}

TEST(RichText, LineSeparatorReadsAsVerticalTab)
{
    Control c = MakeControl(Kind::Rich);
    c.text->SetWordWrap(false);
    c.text->SetText(QStringLiteral("a\vb\r\nc"));
    EXPECT_EQ(c.text->Text(), QStringLiteral("a\vb\r\nc"));
    EXPECT_EQ(c.text->GetTextLen(), 6);
    EXPECT_EQ(c.text->LineCount(), 3); // the separator starts a display line
    EXPECT_EQ(c.text->LineIndex(1), 2);
    EXPECT_EQ(c.text->LineFromChar(5), 2);
    EXPECT_EQ(c.text->Lines()[0], QStringLiteral("a"));
}

// Four-character words on a text area twelve characters wide: the first
// paragraph wraps into "aaaa bbbb ", "cccc dddd ", "eeee".
const QString kWrapped = QStringLiteral("aaaa bbbb cccc dddd eeee\r\nxy\r\n");

TEST_P(BothControls, DisplayLinesFollowWordWrap)
{
    SetWidthInChars(c, 12);
    t().SetText(kWrapped);

    struct Case { bool wrap; int lineCount, count; std::vector<std::pair<int, int>> fromChar; std::vector<int> index; };
    const Case cases[] = {
        {true, 5, 4, {{0, 0}, {9, 0}, {10, 1}, {20, 2}, {24, 2}, {25, 2}, {26, 3}, {30, 4}}, {0, 10, 20, 26, 30, -1}},
        {false, 3, 2, {{0, 0}, {20, 0}, {25, 0}, {26, 1}, {30, 2}}, {0, 26, 30, -1}},
    };
    for (const Case &tc : cases) {
        SCOPED_TRACE(tc.wrap ? "wrap on" : "wrap off");
        t().SetWordWrap(tc.wrap);
        EXPECT_EQ(t().LineCount(), tc.lineCount);
        EXPECT_EQ(t().Lines().Count(), tc.count);
        for (auto [pos, line] : tc.fromChar)
            EXPECT_EQ(t().LineFromChar(pos), line) << "position " << pos;
        for (int i = 0; i < int(tc.index.size()); ++i)
            EXPECT_EQ(t().LineIndex(i), tc.index[i]) << "line " << i;
    }
    t().SetWordWrap(true);
    EXPECT_EQ(t().Lines()[1], QStringLiteral("cccc dddd "));
    EXPECT_EQ(t().Lines().ToList(), (QStringList{"aaaa bbbb ", "cccc dddd ", "eeee", "xy"}));
}

TEST_P(BothControls, LineCountsFollowEditsAndWidth)
{
    SetWidthInChars(c, 12);
    t().SetText(kWrapped);
    ASSERT_EQ(t().LineCount(), 5);

    t().SetSelStart(0);
    t().SetSelText(QStringLiteral("zzzz yyyy ")); // one wrapped line more
    EXPECT_EQ(t().LineCount(), 6);
    EXPECT_EQ(t().LineIndex(3), 30);
    EXPECT_EQ(t().LineFromChar(36), 4); // "xy"

    SetWidthInChars(c, 40); // the paragraph fits on one line
    EXPECT_EQ(t().LineCount(), 3);
    EXPECT_EQ(t().LineFromChar(36), 1);
    // The caret's line.
    t().SetSelStart(37);
    EXPECT_EQ(t().LineFromChar(-1), 1);
    EXPECT_EQ(t().LineIndex(-1), 36);
}

TEST_P(BothControls, CountLeavesOutAnEmptyLastLine)
{
    const std::pair<const char *, int> cases[] = {
        {"", 0}, {"a", 1}, {"a\r\n", 1}, {"a\r\nb", 2}, {"a\r\n\r\n", 2},
    };
    for (auto [text, count] : cases) {
        t().SetText(QString::fromLatin1(text));
        EXPECT_EQ(t().Lines().Count(), count) << '"' << text << '"';
    }
}

TEST_P(BothControls, LineOutOfRangeRaisesListError)
{
    t().SetText(QStringLiteral("a\r\nb\r\n"));
    for (int i : {-1, 2}) {
        try {
            (void)t().Lines()[i];
            ADD_FAILURE() << "no error for line " << i;
        } catch (const EStringListError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("List index out of bounds (%1)").arg(i));
        }
    }
}

TEST_P(BothControls, LongLineIsCutOnlyInTheRichControl)
{
    t().SetWordWrap(false);
    t().SetText(QString(5000, QLatin1Char('x')) + QStringLiteral("\r\nb"));
    EXPECT_EQ(t().Lines()[0].size(), GetParam() == Kind::Rich ? 4096 : 5000);
    EXPECT_EQ(t().Lines()[1], QStringLiteral("b"));
}

// An edit that makes a run without blanks longer than kLongRun switches
// wrapping anywhere on, also when it joins two shorter runs far into a long
// paragraph; typing among words does not.
TEST_P(BothControls, EditMakingALongRunSwitchesWrappingAnywhereOn)
{
    const auto anywhere = [this] {
        const QTextOption::WrapMode mode = GetParam() == Kind::Rich
                                               ? static_cast<QTextEdit *>(c.widget.get())->wordWrapMode()
                                               : static_cast<QPlainTextEdit *>(c.widget.get())->wordWrapMode();
        return mode == QTextOption::WrapAnywhere;
    };
    const int half = TCustomText::kLongRun / 2 + 10;
    QString words;
    while (words.size() < 3 * TCustomText::kLongRun)
        words += QStringLiteral("word ");
    t().SetText(words + QString(half, QLatin1Char('a')) + QLatin1Char(' ') + QString(half, QLatin1Char('b')) +
                QLatin1Char(' ') + words);
    EXPECT_FALSE(anywhere());

    t().SetSelStart(10);
    t().SetSelText(QStringLiteral("typed"));
    t().SetSelStart(int(words.size()) + 2 * half + 10);
    t().SetSelText(QStringLiteral("more"));
    EXPECT_FALSE(anywhere());

    t().SetSelStart(int(words.size()) + 5 + half); // the blank between the runs
    t().SetSelLength(1);
    t().SetSelText(QStringLiteral("x"));
    EXPECT_TRUE(anywhere());
}

// Qt's word rule is quadratic on a run without blanks, so a text with a long
// run is laid out only under the anywhere rule: a new text without one, set
// or loaded, must not have the old text laid out again under the word rule
// before it goes (a 5 MB run took minutes).
TEST_P(BothControls, OldLongRunIsNeverLaidOutUnderTheWordRule)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("words.txt"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("short words\r\nand more");
    }
    const std::function<void()> replacements[] = {
        [this] { t().SetText(QStringLiteral("short words\r\nand more")); },
        [this, &file] { t().Lines().LoadFromFile(file); },
    };
    for (const auto &replace : replacements) {
        const QString run(3 * TCustomText::kLongRun, QLatin1Char('a'));
        t().SetText(run);
        ASSERT_EQ(t().Lines().Count(), t().LineCount()); // laid out
        QTextDocument *old = t().Document();
        int wordRuleLayouts = 0;
        const auto check = [old, &run, &wordRuleLayouts] {
            if (old->defaultTextOption().wrapMode() != QTextOption::WrapAnywhere && old->toPlainText() == run)
                ++wordRuleLayouts;
        };
        QAbstractTextDocumentLayout *layout = old->documentLayout();
        const auto a = QObject::connect(layout, &QAbstractTextDocumentLayout::update, check);
        const auto b = QObject::connect(layout, &QAbstractTextDocumentLayout::updateBlock, check);
        replace();
        QObject::disconnect(a);
        QObject::disconnect(b);
        EXPECT_EQ(wordRuleLayouts, 0);
        EXPECT_EQ(t().Text(), QStringLiteral("short words\r\nand more"));
    }
}

// Wrapping anywhere, switched on by an edit, moves the breaks of every
// paragraph: the line count follows, as for the same text set at once.
TEST_P(BothControls, LineCountFollowsWhenAnEditSwitchesWrappingAnywhereOn)
{
    SetWidthInChars(c, 12);
    t().SetText(QStringLiteral("aa bbbbbbbbbbb cc\r\nx"));
    ASSERT_EQ(t().LineCount(), 4); // "aa ", "bbbbbbbbbbb ", "cc", "x"
    t().SetSelStart(t().GetTextLen());
    t().SetSelText(QString(TCustomText::kLongRun + 1, QLatin1Char('y')));
    Control once = MakeControl(GetParam());
    SetWidthInChars(once, 12);
    once.text->SetText(t().Text());
    EXPECT_EQ(t().LineCount(), once.text->LineCount());
    EXPECT_EQ(t().Lines()[1], QStringLiteral("bb cc")); // after "aa bbbbbbbbb"
}

TEST_P(BothControls, SelectionReadsAndReplacesInControlPositions)
{
    int changes = 0;
    t().OnChange = [&](QObject *) { ++changes; };
    t().SetText(QStringLiteral("hello\r\nworld"));
    t().SetModified(false);
    changes = 0;

    t().SetSelStart(3);
    t().SetSelLength(6);
    EXPECT_EQ(t().SelStart(), 3);
    EXPECT_EQ(t().SelLength(), 6);
    EXPECT_EQ(t().SelText(), QStringLiteral("lo\r\nwo"));

    t().SetSelText(QStringLiteral("p\r\nne"));
    EXPECT_EQ(t().Text(), QStringLiteral("help\r\nnerld"));
    EXPECT_EQ(t().SelStart(), 8); // caret after the new text
    EXPECT_EQ(t().SelLength(), 0);
    EXPECT_TRUE(t().Modified());
    EXPECT_EQ(changes, 1);
}

TEST_P(BothControls, UndoIsSingleLevel)
{
    t().SetText(QStringLiteral("abc"));
    t().SetSelStart(3);
    t().SetSelText(QStringLiteral("d"));
    t().Undo();
    EXPECT_EQ(t().Text(), QStringLiteral("abc"));
    t().Undo(); // takes the undo back
    EXPECT_EQ(t().Text(), QStringLiteral("abcd"));
}

// Typing is one step; a paste, a cut or a replaced selection right after it
// is a step of its own, so Undo takes back only that.
TEST_P(BothControls, EditsAfterTypingAreUndoneAlone)
{
    test::ScopedScriptedServices services;
    const auto type = [&](const QString &keys) {
        for (const QChar ch : keys) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(c.widget.get(), &press);
        }
    };
    struct Case {
        const char *what;
        std::function<void()> edit;
    };
    const Case cases[] = {
        {"paste", [&] { services->clipboard = QStringLiteral("cd"); t().PasteFromClipboard(); }},
        {"replaced selection", [&] { t().SetSelText(QStringLiteral("cd")); }},
        {"cut", [&] { t().SetSelStart(1); t().SetSelLength(1); t().CutToClipboard(); }},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        t().SetText(QString());
        type(QStringLiteral("ab"));
        ASSERT_EQ(t().Text(), QStringLiteral("ab"));
        k.edit();
        EXPECT_NE(t().Text(), QStringLiteral("ab"));
        t().Undo();
        EXPECT_EQ(t().Text(), QStringLiteral("ab"));
    }
}

TEST_P(BothControls, ClipboardCommands)
{
    test::ScopedScriptedServices services;
    services->clipboard = QStringLiteral("kept");
    t().SetText(QStringLiteral("abc\r\ndef"));

    t().SetSelStart(1);
    t().CopyToClipboard(); // nothing selected
    EXPECT_EQ(services->clipboard, QStringLiteral("kept"));

    t().SetSelLength(5);
    t().CutToClipboard();
    EXPECT_EQ(services->clipboard, QStringLiteral("bc\r\nd"));
    EXPECT_EQ(t().Text(), QStringLiteral("aef"));

    services->clipboard = QStringLiteral("X\r\nYZ");
    t().SetTextLimit(7); // room for "X", CR LF and "Y"
    t().PasteFromClipboard();
    EXPECT_EQ(t().Text(), QStringLiteral("aX\r\nYef"));
}

TEST_P(BothControls, TextLimitRefusesTypingBeyondIt)
{
    t().SetTextLimit(3);
    t().SetText(QStringLiteral("abcd")); // text from code is not limited
    const auto type = [&](QChar ch) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(c.widget.get(), &press);
    };
    t().SetSelStart(4);
    type(QLatin1Char('x'));
    EXPECT_EQ(t().Text(), QStringLiteral("abcd"));

    t().SetText(QStringLiteral("ab"));
    t().SetSelStart(2);
    type(QLatin1Char('x'));
    type(QLatin1Char('y'));
    EXPECT_EQ(t().Text(), QStringLiteral("abx"));
}

// Enter with Shift (either Enter key): the memo breaks the line as Enter
// does, so the break is saved as one; the rich control keeps a line break
// inside the paragraph. Undo takes the break back as one step.
TEST_P(BothControls, ShiftEnterBreaksTheLineOfTheMemo)
{
    const bool memo = GetParam() == Kind::Memo;
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Return" : "Enter");
        t().SetText(QStringLiteral("ab"));
        t().SetSelStart(1);
        const Qt::KeyboardModifiers modifiers =
            key == Qt::Key_Enter ? Qt::ShiftModifier | Qt::KeypadModifier : Qt::ShiftModifier;
        QKeyEvent press(QEvent::KeyPress, key, modifiers, QStringLiteral("\r"));
        QApplication::sendEvent(c.widget.get(), &press);
        EXPECT_TRUE(press.isAccepted());
        EXPECT_EQ(t().Text(), memo ? QStringLiteral("a\r\nb") : QStringLiteral("a\vb"));
        EXPECT_EQ(t().SelStart(), memo ? 3 : 2);
        EXPECT_EQ(t().Document()->blockCount(), memo ? 2 : 1);
        t().Undo();
        EXPECT_EQ(t().Text(), QStringLiteral("ab"));
    }
}

TEST(Colors, ConvertBothWays)
{
    EXPECT_EQ(ColorFromTColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ColorFromTColor(clGray), QColor(128, 128, 128));
    EXPECT_EQ(ColorFromTColor(0x123456), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(TColorFromColor(QColor(1, 2, 3)), 0x030201);
    EXPECT_EQ(ColorFromTColor(clWindow), QApplication::palette().color(QPalette::Base));
    EXPECT_EQ(ColorFromTColor(clWindowText), QApplication::palette().color(QPalette::Text));
    EXPECT_EQ(ColorFromTColor(TColor(0x8000000F)), QApplication::palette().color(QPalette::Button));
}

TEST(EditBox, PastesTheFirstLineOfTheClipboard)
{
    test::ScopedScriptedServices services;
    services->clipboard = QStringLiteral("word\r\nnext");
    TEdit edit;
    int changes = 0;
    edit.OnChange = [&](QObject *) { ++changes; };
    edit.SetText(QStringLiteral("a "));
    edit.PasteFromClipboard();
    EXPECT_EQ(edit.Text(), QStringLiteral("a word"));
    EXPECT_EQ(changes, 2);
}

} // namespace
