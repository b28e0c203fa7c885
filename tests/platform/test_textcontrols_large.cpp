// Line queries on documents larger than the status bar's measuring budget:
// every query is exact, only the status bar's estimate converges over ticks.
#include "test_textcontrols_util.h"

#include "platform/BoundedBlocks.h"

#include "platform/Exceptions.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <vector>

using namespace plat;
using namespace textctltest;

namespace {

class LargeWrapped : public ::testing::TestWithParam<Kind> {
protected:
    // 9,000 paragraphs that wrap into two lines each at 12 characters:
    // 18,000 display lines, far more text than one budget measures.
    static constexpr int kParagraphs = 9000;
    void SetUp() override
    {
        c = MakeControl(GetParam());
        SetWidthInChars(c, 12);
        QString text;
        for (int i = 0; i < kParagraphs; ++i)
            text += QStringLiteral("aaaa bbbb %1\r\n").arg(i % 10000, 4, 10, QLatin1Char('0'));
        ASSERT_GT(text.size(), 2 * TCustomText::kLineRefreshBudget);
        c.text->SetText(text);
    }
    TCustomText &t() { return *c.text; }
    Control c;
};

INSTANTIATE_TEST_SUITE_P(Kinds, LargeWrapped, ::testing::Values(Kind::Rich, Kind::Memo),
                         [](const auto &info) { return std::string(KindName(info.param)); });

TEST_P(LargeWrapped, LineQueriesAreExactAtOnce)
{
    // Asked straight after the text was set, with nothing measured yet.
    EXPECT_EQ(t().Lines().Count(), 2 * kParagraphs);
    EXPECT_EQ(t().Lines()[17001], QStringLiteral("8500"));
    EXPECT_EQ(t().Lines()[17000], QStringLiteral("aaaa bbbb "));
    EXPECT_THROW((void)t().Lines()[2 * kParagraphs], EStringListError);
}

TEST_P(LargeWrapped, PositionsAndLinesAreExactAfterAnEditNearTheStart)
{
    (void)t().Lines().Count();
    t().SetSelStart(0);
    t().SetSelText(QStringLiteral("zzzz yyyy xxxx wwww vvvv\r\n")); // three lines more
    const int lastLine = 2 * kParagraphs + 3 - 1;
    EXPECT_EQ(t().LineCount(), lastLine + 2); // and the empty last line
    const int lastStart = t().GetTextLen() - 6;  // "8999" CR LF
    EXPECT_EQ(t().LineFromChar(lastStart), lastLine);
    EXPECT_EQ(t().LineIndex(lastLine), lastStart);
    EXPECT_EQ(t().Lines()[lastLine], QStringLiteral("8999"));
}

TEST_P(LargeWrapped, StatusEstimateConvergesOverCalls)
{
    const int end = t().GetTextLen();
    TCustomText::LineEstimate e = t().EstimateLinesAt(end);
    if (GetParam() == Kind::Rich)
        EXPECT_LT(e.count, 2 * kParagraphs) << "the first call measures within its budget";
    for (int i = 0; i < 100 && e.count != 2 * kParagraphs; ++i)
        e = t().EstimateLinesAt(end);
    EXPECT_EQ(e.count, 2 * kParagraphs);
    EXPECT_EQ(e.line, 2 * kParagraphs);
    EXPECT_EQ(e.lineStart, end);
}

// The memo's status estimate counts paragraphs from their word widths, laying
// out none its view did not; an exact query afterwards lays every one out.
TEST(LargeMemo, EstimatesWithoutLayingOutAndMeasuresExactlyWhenAsked)
{
    Control c = MakeControl(Kind::Memo);
    SetWidthInChars(c, 12);
    QString text;
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("aaaa bbbb %1\r\n").arg(i % 10000, 4, 10, QLatin1Char('0'));
    c.text->SetText(text);
    const auto laidOut = [&] {
        int n = 0;
        for (QTextBlock b = c.text->Document()->begin(); b.isValid(); b = b.next())
            n += b.layout()->lineCount() > 0;
        return n;
    };
    TCustomText::LineEstimate e;
    for (int i = 0; i < 20 && e.count != 40000; ++i)
        e = c.text->EstimateLinesAt(0);
    EXPECT_EQ(e.count, 40000);
    EXPECT_LT(laidOut(), 200) << "only what the view shows is laid out";
    EXPECT_EQ(c.text->Lines().Count(), 40000);
    EXPECT_EQ(laidOut(), 20001);
}

// The rich control's status count reads the lines Qt's layout has already
// made (it lays out in the background): a text laid out at the geometry of
// the last count is counted in one call, where laying out takes several.
TEST(LargeRich, CountsWhatIsLaidOutAlreadyInOneCall)
{
    Control c = MakeControl(Kind::Rich);
    SetWidthInChars(c, 12);
    c.text->SetText(QStringLiteral("short"));
    ASSERT_EQ(c.text->Lines().Count(), 1); // the geometry measured
    QString text;
    for (int i = 0; i < 9000; ++i)
        text += QStringLiteral("aaaa bbbb %1\r\n").arg(i, 4, 10, QLatin1Char('0'));
    ASSERT_GT(text.size(), 2 * TCustomText::kLineRefreshBudget);
    c.text->SetText(text);
    QTextDocument *doc = c.text->Document();
    doc->documentLayout()->blockBoundingRect(doc->lastBlock()); // as the background layout would
    const TCustomText::LineEstimate e = c.text->EstimateLinesAt(0);
    EXPECT_TRUE(c.text->LineCountsSettled());
    EXPECT_EQ(e.count, 18000);

    // At a new width, the layout Qt still holds is of the old one: counted
    // within the budget again, and right.
    SetWidthInChars(c, 20);
    (void)c.text->EstimateLinesAt(0);
    EXPECT_FALSE(c.text->LineCountsSettled());
    EXPECT_EQ(c.text->Lines().Count(), 9000);
}

// A paragraph of more than kCachedParagraph characters keeps its shaped text,
// whether set, loaded or typed into; shorter ones do not (the memory goes
// only where reshaping on every caret blink would cost a core). The rich
// control holds such a paragraph in pieces (BoundedBlocks.h), none of them
// long enough to need it.
TEST(LongParagraphs, KeepTheirShapedTextBetweenPaints)
{
    const QString longLine(TCustomText::kCachedParagraph + 10, QLatin1Char('x'));
    Kind kind = Kind::Memo;
    const auto cachedPerBlock = [&kind](const TCustomText &t) {
        std::vector<bool> out;
        for (QTextBlock b = t.Document()->begin(); b.isValid(); b = b.next()) {
            if (kind == Kind::Rich) // in pieces: each within the limit, none kept
                EXPECT_LE(b.length() - 1, kPieceChars);
            else
                out.push_back(b.layout()->cacheEnabled());
        }
        return out;
    };
    for (Kind k : {Kind::Rich, Kind::Memo}) {
        kind = k;
        SCOPED_TRACE(KindName(kind));
        const auto expected = [&](std::vector<bool> memo) { return kind == Kind::Rich ? std::vector<bool>{} : memo; };
        Control c = MakeControl(kind);
        c.text->SetText(QStringLiteral("short\r\n") + longLine + QStringLiteral("\r\nshort"));
        EXPECT_EQ(cachedPerBlock(*c.text), expected({false, true, false}));

        c.text->SetText(QStringLiteral("a\r\nb"));
        c.text->SetSelStart(0);
        c.text->SetSelText(longLine);
        EXPECT_EQ(cachedPerBlock(*c.text), expected({true, false}));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("long.txt"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("x\r\n") + longLine.toLatin1());
        f.close();
        c.text->Lines().LoadFromFile(path);
        EXPECT_EQ(cachedPerBlock(*c.text), expected({false, true}));
    }
}

} // namespace
