// A control's text to document text: the breaks, the positions the text takes
// with each break counted two, and the long runs that switch on wrapping
// anywhere, all learned in the one pass over a loaded file.
#include "platform/TextControls.h"
#include "platform/TextControls_internal.h"

#include <gtest/gtest.h>

using namespace plat;
using namespace plat::textctl;

namespace {

// QTextDocument parts its blocks by this character in its raw text, while a line separator breaks
// a line inside a block.
const QChar kPara(QChar::ParagraphSeparator);
const QChar kLine(QChar::LineSeparator);

// crLfLength is the length the text has when each line break counts as two characters, whatever
// form it had in the source.
struct Case {
    const char *name;
    QString text;
    bool rich;
    QString expected;
    qsizetype crLfLength;
};

TEST(TextConversion, BreaksBecomeDocumentBreaksAndCountTwo)
{
    // A CR directly before an LF makes one break with it; in any other order each stands for its
    // own. So "a\n\rb" has two breaks and the length 2 + 2 * 2 = 6, and "a\rb\nc" has 3 + 2 * 2 =
    // 7. A vertical tab becomes a line separator only on the rich control, and on both it counts
    // one.
    const Case cases[] = {
        {"empty", QString(), true, QString(), 0},
        {"CR LF", QStringLiteral("ab\r\ncd"), false, QStringLiteral("ab\ncd"), 6},
        {"lone CR and LF", QStringLiteral("a\rb\nc"), false, QStringLiteral("a\nb\nc"), 7},
        {"LF CR is two breaks", QStringLiteral("a\n\rb"), false, QStringLiteral("a\n\nb"), 6},
        {"CR CR LF", QStringLiteral("a\r\r\nb"), false, QStringLiteral("a\n\nb"), 6},
        {"trailing CR", QStringLiteral("ab\r"), false, QStringLiteral("ab\n"), 4},
        {"vertical tab on the rich control", QStringLiteral("a\vb"), true, QStringLiteral("a") + kLine + "b", 3},
        {"vertical tab in the memo", QStringLiteral("a\vb"), false, QStringLiteral("a\vb"), 3},
        {"Cyrillic", QStringLiteral("строка\r\nещё"), true, QStringLiteral("строка\nещё"), 11},
    };
    for (const Case &c : cases) {
        QtTextFacts facts;
        EXPECT_EQ(ToQtText(c.text, c.rich, &facts), c.expected) << c.name;
        EXPECT_EQ(facts.crLfLength, c.crLfLength) << c.name;
        // The length learned during the conversion must equal the one counted afterwards on the
        // converted text.
        EXPECT_EQ(facts.crLfLength, CrLfLength(c.expected)) << c.name;
        EXPECT_FALSE(facts.longRun) << c.name;
    }
}

TEST(TextConversion, FindsRunsWithoutBlanksLongerThanTheLimit)
{
    // Taken from the class, so the cases follow if the limit changes. A run of exactly this length
    // is not yet long; one more character makes it so.
    const int limit = TCustomText::kLongRun;
    const struct {
        const char *name;
        QString text;
        bool longRun;
    } cases[] = {
        {"at the limit", QString(limit, QLatin1Char('x')), false},
        {"one past", QString(limit + 1, QLatin1Char('x')), true},
        {"Cyrillic, one past", QString(limit + 1, QChar(0x0436)), true},
        {"broken by a blank", QString(limit, QLatin1Char('x')) + " " + QString(limit, QLatin1Char('x')), false},
        {"broken by a break", QString(limit, QLatin1Char('x')) + "\r\n" + QString(limit, QLatin1Char('x')), false},
        {"broken by a no-break space", QString(limit, QLatin1Char('x')) + QChar(0xA0) + QString(limit, QLatin1Char('x')),
         false},
        {"broken by an ogham space", QString(limit, QLatin1Char('x')) + QChar(0x1680) + QString(limit, QLatin1Char('x')),
         false},
        {"after a short word", QStringLiteral("a ") + QString(limit + 1, QLatin1Char('x')), true},
    };
    for (const auto &c : cases) {
        QtTextFacts facts;
        ToQtText(c.text, true, &facts);
        EXPECT_EQ(facts.longRun, c.longRun) << c.name;
        // The same question is answered by the conversion's pass and by a scan of its own, and the
        // two must agree.
        EXPECT_EQ(TCustomText::HasLongRun(c.text), c.longRun) << c.name;
    }
}

TEST(TextConversion, QuickBlankTestAgreesWithUnicode)
{
    // The counter is wider than 16 bits on purpose: a char16_t would wrap from 0xFFFF to 0 and the
    // loop would not end. ASSERT stops at the first difference and prints its code in hex.
    for (char32_t u = 0; u <= 0xFFFF; ++u) {
        const QChar c{char16_t(u)};
        ASSERT_EQ(IsSpaceQuick(c), c.isSpace()) << std::hex << unsigned(u);
    }
}

TEST(TextConversion, LoadedTextKeepsItsBreaksAndLength)
{
    TMemo memo;
    memo.SetText(QStringLiteral("one\rtwo\nthree\r\nfour"));
    EXPECT_EQ(memo.Text(), QStringLiteral("one\r\ntwo\r\nthree\r\nfour"));
    // 3 + 3 + 5 + 4 = 15 letters and three breaks of two characters each make 21.
    EXPECT_EQ(memo.GetTextLen(), 21);
    EXPECT_EQ(memo.Document()->blockCount(), 4);
    // The breaks have become real blocks of the document, not characters inside one block.
    EXPECT_NE(memo.Document()->toRawText().indexOf(kPara), -1);
}

} // namespace
