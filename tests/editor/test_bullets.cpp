// Bulleted and indented paragraphs on the real main window: the bullet drawn
// whole, the paragraph format kept when the paragraph's start is cut, deleted
// or typed over, and the bullets button following the caret.
#include "EditorFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextLayout>
#include <QTextBlock>

using namespace plat;

namespace {

class EditorBullets : public EditorTest {
protected:
    void SetUp() override { StartWithGeometry(); }
    static TRichEdit *Memo() { return Form1->memo1; }

    static void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(Memo(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(Memo(), &release);
    }
    struct Para {
        TNumberingStyle numbering;
        int first, left, right;
    };
    static Para ParaAt(int pos)
    {
        Memo()->SetSelStart(pos);
        Memo()->SetSelLength(0);
        TParaAttributes &p = Memo()->Paragraph();
        return {p.Numbering(), p.FirstIndent(), p.LeftIndent(), p.RightIndent()};
    }
};

} // namespace

// The start of a bulleted, indented paragraph cut, deleted or typed over: the
// paragraph keeps its bullet and its three indents, the first paragraph as
// every later one.
TEST_F(EditorBullets, ThePrefixOfAFormattedParagraphGoesAndItsFormatStays)
{
    struct Case {
        const char *name;
        std::function<void()> remove;
    };
    const std::vector<Case> cases = {
        {"cut", [] { Form1->Cut1->Click(); }},
        {"delete", [] { Key(Qt::Key_Delete); }},
        {"backspace", [] { Key(Qt::Key_Backspace); }},
        {"typed over", [] { Key(Qt::Key_X, Qt::NoModifier, QStringLiteral("x")); }},
    };
    for (const Case &c : cases) {
        for (const int para : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (para == 0 ? " in the first paragraph" : " in the second"));
            SetDocument("first word\r\nsecond word\r\nthird", 0);
            Memo()->SetSelStart(0);
            Memo()->SetSelLength(int(Memo()->Text().size()));
            Memo()->Paragraph().SetIndents(6, 12, 9);
            Memo()->Paragraph().SetNumbering(nsBullet);
            const int start = para == 0 ? 0 : 12;
            Memo()->SetSelStart(start);
            Memo()->SetSelLength(para == 0 ? 6 : 7); // "first " / "second "
            c.remove();
            const Para p = ParaAt(start);
            EXPECT_EQ(p.numbering, nsBullet);
            EXPECT_EQ(p.first, 6);
            EXPECT_EQ(p.left, 12 > 10 ? 12 : 10);
            EXPECT_EQ(p.right, 9);
        }
    }
}

// The bullets button shows the paragraph the caret is in, however the caret
// got there: by code, by arrow keys, by a click.
TEST_F(EditorBullets, TheBulletsButtonFollowsTheCaretsParagraph)
{
    SetDocument("plain\r\nbullet\r\nplain", 7);
    Memo()->Paragraph().SetNumbering(nsBullet);
    Memo()->SetSelStart(0);
    EXPECT_FALSE(Form1->ToolButton25->Down());
    Key(Qt::Key_Down);
    EXPECT_TRUE(Form1->ToolButton25->Down()) << "Down into the bulleted paragraph";
    Key(Qt::Key_Down);
    EXPECT_FALSE(Form1->ToolButton25->Down()) << "Down out of it";
    Key(Qt::Key_Up);
    EXPECT_TRUE(Form1->ToolButton25->Down()) << "Up into it";
    Key(Qt::Key_Home);
    Key(Qt::Key_Left);
    EXPECT_FALSE(Form1->ToolButton25->Down()) << "Left out of it";
    Key(Qt::Key_Right);
    EXPECT_TRUE(Form1->ToolButton25->Down()) << "Right into it";
}

// A bullet is drawn whole: at the leftmost first-line indents the ruler
// gives (its marker at the band's left end before and after the first-line
// marker was grabbed, -3 and 0 points), the first paragraph shows as many
// bullet pixels left of its text as the second paragraph does at an indent
// well inside the page, for text up to 20 points.
TEST_F(EditorBullets, TheBulletIsDrawnWholeAtTheRulersLeftmostIndents)
{
    // Dark pixels of a paragraph's first line left of its text.
    const auto bulletPixels = [](int paragraph, int firstIndent, int size) {
        SetDocument("Первый абзац\r\nвторой\r\n", 0, 22);
        Memo()->SelAttributes().SetSize(size);
        Memo()->SetSelStart(0);
        Memo()->SetSelLength(22);
        Memo()->Paragraph().SetIndents(firstIndent, 10, 0);
        Memo()->Paragraph().SetNumbering(nsBullet);
        Memo()->SetSelStart(24); // the caret in the third paragraph
        QApplication::processEvents();
        const QTextBlock block = Memo()->document()->findBlockByNumber(paragraph);
        const QTextLine line = block.layout()->lineAt(0);
        const QPointF origin = block.layout()->position() - QPointF(0, Memo()->verticalScrollBar()->value());
        const int textLeft = int(origin.x() + line.naturalTextRect().left());
        const int top = int(origin.y() + line.y());
        const QImage shot = Memo()->viewport()->grab().toImage();
        int dark = 0;
        for (int y = std::max(0, top); y < top + int(line.height()) && y < shot.height(); ++y)
            for (int x = 0; x < textLeft - 1 && x < shot.width(); ++x)
                dark += qGray(shot.pixel(x, y)) < 160;
        return dark;
    };
    for (const int size : {8, 12, 16, 20}) {
        SCOPED_TRACE("size " + std::to_string(size));
        const int whole = bulletPixels(1, 30, size);
        ASSERT_GT(whole, 4) << "no bullet drawn inside the page";
        EXPECT_EQ(bulletPixels(0, 30, size), whole) << "the first paragraph inside the page";
        EXPECT_EQ(bulletPixels(0, -3, size), whole) << "first-line indent -3";
        EXPECT_EQ(bulletPixels(0, 0, size), whole) << "first-line indent 0";
        EXPECT_EQ(bulletPixels(1, -3, size), whole) << "the second paragraph at -3";
    }
}

// A bullet that goes takes its room with it: the paragraph's text stands
// where the paragraph's indents put it, as in a paragraph never bulleted,
// whether the bullets button, Backspace at its start or a move into the
// list before it took it off.
TEST_F(EditorBullets, ABulletThatGoesTakesItsRoomWithIt)
{
    const auto textLeft = [](int paragraph) {
        QApplication::processEvents();
        const QTextBlock b = Memo()->document()->findBlockByNumber(paragraph);
        return b.layout()->position().x() + b.layout()->lineAt(0).naturalTextRect().left();
    };
    SetDocument("never\r\nbutton\r\nbackspace", 0, 30);
    Memo()->Paragraph().SetIndents(6, 0, 0);
    const qreal plain = textLeft(0);
    Memo()->SetSelStart(7);
    Memo()->SetSelLength(20);
    Form1->ToolButton25->click(); // on for the second and third
    ASSERT_EQ(Memo()->Paragraph().Numbering(), nsBullet);
    ASSERT_GT(textLeft(1), plain);
    Form1->ToolButton25->click(); // off again for both
    EXPECT_EQ(Memo()->Paragraph().Numbering(), nsNone);
    EXPECT_EQ(textLeft(1), plain);
    EXPECT_EQ(textLeft(2), plain);

    Memo()->SetSelStart(15);
    Memo()->SetSelLength(0);
    Memo()->Paragraph().SetNumbering(nsBullet);
    Memo()->Paragraph().SetLeftIndent(0);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Memo()->Paragraph().Numbering(), nsNone);
    EXPECT_EQ(Memo()->Text(), "never\r\nbutton\r\nbackspace"); // nothing joined
    EXPECT_EQ(textLeft(2), plain);

    // Two bulleted paragraphs of separate lists made one list: still one room.
    SetDocument("a\r\nb\r\nc", 0, 10);
    Memo()->Paragraph().SetIndents(6, 10, 0);
    Memo()->SetSelStart(0);
    Memo()->Paragraph().SetNumbering(nsBullet);
    const qreal bulleted = textLeft(0);
    Memo()->SetSelStart(6);
    Memo()->Paragraph().SetNumbering(nsBullet);
    Memo()->SetSelStart(3);
    Memo()->Paragraph().SetNumbering(nsBullet);
    Memo()->SetSelStart(0);
    Memo()->SetSelLength(7);
    Memo()->Paragraph().SetNumbering(nsBullet);
    for (int p : {0, 1, 2})
        EXPECT_EQ(textLeft(p), bulleted) << "paragraph " << p;
}
