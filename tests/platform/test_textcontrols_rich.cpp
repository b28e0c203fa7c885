// The rich-text control's character attributes (selection, typing format,
// default format) and paragraph attributes.
#include "platform/RichFormat.h"
#include "platform/TextControls.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <gtest/gtest.h>

using namespace plat;

namespace {

// Exercises a rich-text control's attribute objects by writing through them, then reading back
// either through the same objects or straight from the Qt document. Selection comes first in these
// tests, because SelAttributes and Paragraph act on whatever is selected at the moment of the
// call. The base fixture supplies a control with a known font, and a derived one adds three
// paragraphs with a selection spanning two of them. Character tests cover selected text, the
// typing format and the document default; paragraph tests cover alignment, indents, bullets and
// clearing.
class RichAttributes : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(12);
        edit.SetFont(f);
    }
    // Start is set before length, since moving the start collapses an earlier selection; tests
    // that call SetSelStart alone rely on that to get a bare caret.
    void Select(int start, int length)
    {
        edit.SetSelStart(start);
        edit.SetSelLength(length);
    }
    TRichEdit edit;
};

TEST_F(RichAttributes, WritingOnePropertyChangesOnlyThatOne)
{
    edit.SetText(QStringLiteral("abcdef"));
    Select(0, 6);
    // Style goes on all six characters first, so the later writes to the first three would lose it
    // if a setter replaced the whole format instead of merging one property.
    edit.SelAttributes().SetStyle(fsBold | fsUnderline);
    Select(0, 3);
    edit.SelAttributes().SetSize(20);
    edit.SelAttributes().SetName(QStringLiteral("Courier New"));
    edit.SelAttributes().SetColor(0x0000FF);

    Select(0, 3);
    EXPECT_EQ(edit.SelAttributes().Name(), QStringLiteral("Courier New"));
    EXPECT_EQ(edit.SelAttributes().Size(), 20);
    EXPECT_EQ(edit.SelAttributes().Style(), fsBold | fsUnderline);
    EXPECT_EQ(edit.SelAttributes().Color(), 0x0000FF);

    Select(3, 3); // untouched by the size, name and colour
    EXPECT_EQ(edit.SelAttributes().Name(), QStringLiteral("Arial"));
    EXPECT_EQ(edit.SelAttributes().Size(), 12);
    EXPECT_EQ(edit.SelAttributes().Style(), fsBold | fsUnderline);
    EXPECT_EQ(edit.SelAttributes().Color(), edit.FontColor());
}

TEST_F(RichAttributes, SizeIsWholePointsRoundedTowardZero)
{
    edit.SetText(QStringLiteral("ab"));
    Select(0, 2);
    QTextCharFormat f;
    f.setFontPointSize(10.5);
    // Qt's own merge puts a fractional size on the selection; 10.5 must read as 10, where rounding
    // to nearest would give 11.
    edit.mergeCurrentCharFormat(f);
    EXPECT_EQ(edit.SelAttributes().Size(), 10);
}

TEST_F(RichAttributes, WithNothingSelectedTheTypingFormatChanges)
{
    edit.SetText(QStringLiteral("abc"));
    edit.SetSelStart(3);
    edit.SelAttributes().SetStyle(fsItalic);
    EXPECT_EQ(edit.SelAttributes().Style(), fsItalic);
    Select(0, 3);
    EXPECT_EQ(edit.SelAttributes().Style(), 0); // the text kept its format

    // The three characters are still selected here, so this call has to drop the selection;
    // otherwise the strike-out would land on "abc" and the insertion would replace it.
    edit.SetSelStart(3);
    edit.SelAttributes().SetStyle(fsStrikeOut);
    edit.insertPlainText(QStringLiteral("d"));
    Select(3, 1);
    EXPECT_EQ(edit.SelAttributes().Style(), fsStrikeOut);
}

TEST_F(RichAttributes, DefaultFormatIsTheDocumentFontAndTextColour)
{
    edit.SetText(QStringLiteral("abc"));
    EXPECT_EQ(edit.DefAttributes().Name(), QStringLiteral("Arial")); // set by SetFont
    EXPECT_EQ(edit.DefAttributes().Size(), 12);
    // Size, style and colour are written one after another, and the checks below show that none of
    // them resets the font name or each other.
    edit.DefAttributes().SetSize(14);
    edit.DefAttributes().SetStyle(fsItalic);
    edit.DefAttributes().SetColor(clGray);
    EXPECT_EQ(edit.DefAttributes().Name(), QStringLiteral("Arial"));
    EXPECT_EQ(edit.DefAttributes().Size(), 14);
    EXPECT_EQ(edit.DefAttributes().Style(), fsItalic);
    EXPECT_EQ(edit.DefAttributes().Color(), clGray);
    Select(0, 3); // text without a format of its own shows the default
    EXPECT_EQ(edit.SelAttributes().Size(), 14);
    EXPECT_EQ(edit.SelAttributes().Color(), clGray);
}

// Three paragraphs; the selection runs from the first into the second.
class RichParagraphs : public RichAttributes {
protected:
    void SetUp() override
    {
        // GoogleTest runs only the most derived SetUp, so the font would not be set without this
        // call.
        RichAttributes::SetUp();
        edit.SetText(QStringLiteral("one\r\ntwo\r\nthree"));
        // Offsets 1 to 6 start inside "one" and end inside "two", so both paragraphs are only
        // partly selected, yet paragraph writes must cover them whole.
        Select(1, 5);
    }
    // Reads the stored Qt format of one paragraph, counted from 0, so a check can look at
    // paragraphs individually and outside the selection.
    QTextBlockFormat Block(int n) { return edit.document()->findBlockByNumber(n).blockFormat(); }
};

TEST_F(RichParagraphs, WritesReachEveryTouchedParagraph)
{
    edit.Paragraph().SetAlignment(taCenter);
    edit.Paragraph().SetRightIndent(7);
    EXPECT_EQ(edit.Paragraph().Alignment(), taCenter);
    EXPECT_EQ(edit.Paragraph().RightIndent(), 7);
    // The mask leaves out vertical alignment bits, which would otherwise upset the comparison.
    for (int b : {0, 1})
        EXPECT_EQ(Block(b).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter) << b;
    EXPECT_EQ(Block(2).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(PxToTwips(Block(2).rightMargin()), 0);
}

TEST_F(RichParagraphs, FirstAndLeftIndentMoveTheirOwnLines)
{
    edit.Paragraph().SetFirstIndent(30);
    edit.Paragraph().SetLeftIndent(10); // other lines 10 points right of the first
    EXPECT_EQ(edit.Paragraph().FirstIndent(), 30);
    EXPECT_EQ(edit.Paragraph().LeftIndent(), 10);
    // The stored margin is first plus left indent, 30 + 10 = 40 points or 800 twips, and the text
    // indent is minus the left indent, -10 points or -200 twips.
    EXPECT_EQ(PxToTwips(Block(1).leftMargin()), 800);
    EXPECT_EQ(PxToTwips(Block(1).textIndent()), -200);

    // The left indent is relative to the first line, so it stays 10 while the margin becomes 20 +
    // 10 = 30 points, or 600 twips.
    edit.Paragraph().SetFirstIndent(20); // the whole paragraph moves left
    EXPECT_EQ(edit.Paragraph().LeftIndent(), 10);
    EXPECT_EQ(PxToTwips(Block(0).leftMargin()), 600);
}

// The one-pass write of all three indents leaves every paragraph as the three
// single writes in turn do (paragraphs with indents and bullets of their own,
// negative values), touches no paragraph outside the selection, and is undone
// in one step.
TEST_F(RichParagraphs, SetIndentsWritesWhatTheThreeSingleWritesDo)
{
    struct Case { int first, left, right; };
    // The signs vary on purpose: -3 and -6 give a margin of -9 points with a text indent of 6,
    // while 12 and -12 give a margin of 0 with a text indent of 12.
    const Case cases[] = {{36, 36, 0}, {-3, -6, 73}, {0, 0, 77}, {12, -12, -5}};
    const auto prepare = [](TRichEdit &r) {
        r.SetText(QStringLiteral("one\r\ntwo\r\nthree\r\nfour"));
        r.SetSelStart(5); // the second paragraph: bullets, indents of its own
        r.Paragraph().SetNumbering(nsBullet);
        r.Paragraph().SetFirstIndent(9);
        r.Paragraph().SetRightIndent(4);
        r.SetSelStart(1);
        r.SetSelLength(9); // the first three paragraphs
    };
    for (const Case &tc : cases) {
        SCOPED_TRACE(testing::Message() << tc.first << " " << tc.left << " " << tc.right);
        // New controls for each case keep indents and undo history from carrying over into the
        // next.
        TRichEdit one, three;
        prepare(one);
        prepare(three);
        // Taken after the preparation, so the single undo must return exactly here, with the
        // second paragraph's bullet and own indents back in place.
        const QString before = one.document()->toHtml();
        one.Paragraph().SetIndents(tc.first, tc.left, tc.right);
        three.Paragraph().SetFirstIndent(tc.first);
        three.Paragraph().SetLeftIndent(tc.left);
        three.Paragraph().SetRightIndent(tc.right);
        for (int b = 0; b < 4; ++b) {
            const QTextBlockFormat got = one.document()->findBlockByNumber(b).blockFormat();
            const QTextBlockFormat want = three.document()->findBlockByNumber(b).blockFormat();
            EXPECT_EQ(PxToTwips(got.leftMargin()), PxToTwips(want.leftMargin())) << b;
            EXPECT_EQ(PxToTwips(got.textIndent()), PxToTwips(want.textIndent())) << b;
            EXPECT_EQ(PxToTwips(got.rightMargin()), PxToTwips(want.rightMargin())) << b;
            // Writing indents must neither remove the second paragraph's bullet nor spread it to
            // its neighbours.
            EXPECT_EQ(one.document()->findBlockByNumber(b).textList() != nullptr, b == 1) << b;
        }
        EXPECT_EQ(one.Paragraph().FirstIndent(), tc.first);
        EXPECT_EQ(one.Paragraph().LeftIndent(), tc.left);
        EXPECT_EQ(one.Paragraph().RightIndent(), tc.right);
        one.Undo();
        EXPECT_EQ(one.document()->toHtml(), before);
    }
}

TEST_F(RichParagraphs, IndentsReadRoundTowardZero)
{
    QTextBlockFormat f;
    f.setLeftMargin(TwipsToPx(0));
    f.setTextIndent(TwipsToPx(-215)); // first line 215 twips left of the others
    QTextCursor(edit.document()->findBlockByNumber(0)).setBlockFormat(f);
    // -215 twips is -10.75 points, which reads as -10, not -11; the left indent is the opposite,
    // 10.75, and reads as 10.
    EXPECT_EQ(edit.Paragraph().FirstIndent(), -10);
    EXPECT_EQ(edit.Paragraph().LeftIndent(), 10);
}

TEST_F(RichParagraphs, BulletRaisesLeftIndentAndNoneResetsIt)
{
    struct Case { int leftBefore; TNumberingStyle numbering; int leftAfter; };
    // Ten points act as a minimum for bullets: 0 and 4 are raised to 10, while 20 stays. The order
    // matters, because the last case needs the bullets left by the one before it to show that
    // nsNone removes them.
    const Case cases[] = {{0, nsBullet, 10}, {4, nsBullet, 10}, {20, nsBullet, 20}, {20, nsNone, 0}};
    for (const Case &tc : cases) {
        edit.Paragraph().SetFirstIndent(5);
        edit.Paragraph().SetLeftIndent(tc.leftBefore);
        edit.Paragraph().SetNumbering(tc.numbering);
        EXPECT_EQ(edit.Paragraph().LeftIndent(), tc.leftAfter) << tc.leftBefore;
        EXPECT_EQ(edit.Paragraph().FirstIndent(), 5);
        EXPECT_EQ(edit.Paragraph().Numbering(), tc.numbering);
        const QTextBlock second = edit.document()->findBlockByNumber(1);
        EXPECT_EQ(second.textList() != nullptr, tc.numbering == nsBullet);
        EXPECT_EQ(edit.document()->findBlockByNumber(2).textList(), nullptr);
        if (second.textList()) {
            // Both selected paragraphs must belong to one list object, not to two separate lists
            // that look alike.
            EXPECT_EQ(second.textList(), edit.document()->findBlockByNumber(0).textList());
            EXPECT_EQ(second.textList()->format().style(), QTextListFormat::ListDisc);
        }
    }
}

TEST_F(RichParagraphs, ClearEmptiesAndClearsModified)
{
    edit.SetSelText(QStringLiteral("x"));
    // Without this precondition the final check could pass on a control that was never marked
    // modified.
    ASSERT_TRUE(edit.Modified());
    edit.Lines().Clear();
    EXPECT_EQ(edit.Text(), QString());
    EXPECT_FALSE(edit.Modified());
}

} // namespace
