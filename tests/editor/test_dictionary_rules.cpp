// The dictionary file's two reading rules, its written form, and the ranges
// of dictionary words that the marking passes act on.
#include "editor/logic/Dictionary.h"
#include "support/TestHelpers.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <ostream>

using editor::WordRange;

namespace editor {
// GoogleTest finds PrintTo by argument-dependent lookup, so it stands in the namespace that
// declares WordRange and not in the unnamed one below. Failed comparisons then show ranges as
// {start,length}.
inline void PrintTo(const WordRange &r, std::ostream *os) { *os << '{' << r.start << ',' << r.length << '}'; }
} // namespace editor

namespace {

// --- the ranges -------------------------------------------------------------

struct RangeCase {
    const char *name;
    QString text;
    QStringList words;
    // Compared as a list, so order and repeats count: ranges come by kind of frame first, then by
    // word in list order, then by position.
    QList<WordRange> expected;
};

class DictionaryRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(DictionaryRanges, FindsTheFramedWords)
{
    const auto &c = GetParam();
    EXPECT_EQ(editor::DictionaryWordRanges(c.text, c.words), c.expected) << c.name;
}

const QStringList kDom{QStringLiteral("дом")};

// Some frames look at one side of the word only: "и гордом)" matches by the bracket after it, at
// 5, although letters stand before it. A line break is not a space, so "мой дом" before CR LF
// gives nothing. In the row of seven marks the words start at 0, 5, ... 30, yet the range at 30
// comes first because the kind framed by spaces is tried first.
INSTANTIATE_TEST_SUITE_P(
    Dom, DictionaryRanges,
    ::testing::Values(
        RangeCase{"whole text", "дом", kDom, {{0, 3}}},
        RangeCase{"full stop at the start", "дом. Дальше", kDom, {{0, 3}}},
        RangeCase{"full stop after a space", "мой дом.", kDom, {{4, 3}}},
        RangeCase{"capitals", "ДОМ. Дом.", kDom, {}},
        RangeCase{"after CR LF", "крыша\r\nдом стоит", kDom, {}},
        RangeCase{"before CR LF", "мой дом\r\nстоит", kDom, {}},
        RangeCase{"full stop before CR LF", "мой дом.\r\nстоит", kDom, {{4, 3}}},
        RangeCase{"longer word before )", "(домик) и", kDom, {{1, 3}}},
        RangeCase{"end of a longer word before )", "и гордом)", kDom, {{5, 3}}},
        RangeCase{"start of a longer word after (", "(домик", kDom, {{1, 3}}},
        RangeCase{"inside a longer word", "гордомик", kDom, {}},
        RangeCase{"in brackets: kind 8, then kind 9", "(дом)", kDom, {{1, 3}, {1, 3}}},
        RangeCase{"in quotation marks", "он сказал \"дом\"", kDom, {{11, 3}}},
        RangeCase{"each frame of kinds 1 to 6 and 10", "дом; дом: дом! дом, дом? дом. дом ",
                  kDom, {{30, 3}, {25, 3}, {20, 3}, {15, 3}, {10, 3}, {5, 3}, {0, 3}}},
        RangeCase{"lone CR is a character like any other", "мой\rдом.", kDom, {}}));

// Overlapping matches are all kept: "а а" in "а а а" stands at 0 and at 2, sharing the middle
// letter. Nothing is merged at this stage; that is the task of CoveredRanges.
INSTANTIATE_TEST_SUITE_P(
    Words, DictionaryRanges,
    ::testing::Values(
        RangeCase{"word order within a kind", "а б", {"б", "а"}, {{2, 1}, {0, 1}}},
        RangeCase{"duplicate words give the range twice", "дом", {"дом", "дом"}, {{0, 3}, {0, 3}}},
        RangeCase{"overlapping phrase occurrences", "а а а", {"а а"}, {{0, 3}, {2, 3}}},
        RangeCase{"a word and its own prefix", "дома дом", {"дом", "дома"}, {{5, 3}, {0, 4}}},
        RangeCase{"empty words find nothing", "дом", {"", "дом", ""}, {{0, 3}}},
        RangeCase{"a word ending in a space is cut to the text", "(дом", {"дом "}, {{1, 3}}},
        RangeCase{"a range only in the added spaces is left out", ")(", {" "}, {}},
        RangeCase{"no words", "дом", {}, {}},
        RangeCase{"empty text", "", kDom, {}}));

// The rule read literally: for each kind and word, every position of the
// padded text where the whole frame stands.
QList<WordRange> LiteralRanges(const QString &text, const QStringList &words)
{
    // The added spaces let a word at either edge of the text match a frame that needs a space
    // there. They also shift positions by one: index p here is index p - 1 in the text.
    const QString padded = QLatin1Char(' ') + text + QLatin1Char(' ');
    QList<WordRange> out;
    for (const auto &frame : editor::kWordFrames) {
        // Words are the inner loop, so one kind is finished for the whole list before the next
        // begins. Swapping the loops would find the same ranges in another order and fail the
        // comparison.
        for (const QString &w : words) {
            if (w.isEmpty())
                continue;
            QString f = w;
            // Counts the framing character before the word, 0 or 1, so that the range can start at
            // the word and not at its frame.
            int lead = 0;
            if (frame.before) {
                f.prepend(QChar(frame.before));
                lead = 1;
            }
            if (frame.after)
                f.append(QChar(frame.after));
            // Moving by one position, not by the frame's length, is what finds overlapping
            // occurrences. A frame longer than the padded text never enters the loop.
            for (qsizetype p = 0; p + f.size() <= padded.size(); ++p) {
                if (QStringView(padded).mid(p, f.size()) != f)
                    continue;
                const qsizetype from = std::max<qsizetype>(p + lead - 1, 0);
                // A word may itself take in an added space, so the range is cut to the text. For
                // "дом " in "(дом" the frame "(дом " stands at p = 1 with lead = 1: from = 1, to =
                // min(5, 4) = 4, giving {1, 3}.
                const qsizetype to = std::min<qsizetype>(p + lead - 1 + w.size(), text.size());
                // Drops ranges that lay wholly in the padding: for the word " " in ")(" the frame
                // "( " stands at p = 2, so from and to are both 2.
                if (to > from)
                    out.append({int(from), int(to - from)});
            }
        }
    }
    return out;
}

TEST(DictionaryRangesAgainstTheRule, RandomTextsAndWords)
{
    const QString alphabet = QStringLiteral("дом Д.,()\"!?:;\r\nа");
    // Words with spaces or framing marks of their own are here to reach the cutting at the edges,
    // and the second "дом" makes repeated words more likely.
    const QStringList pool{"дом", "до", "м", "ом", "д", "дом ", " дом", "(д", "м)", "а а", ".", " ", "о м", "дом"};
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    QRandomGenerator rng(20261215);
    for (int round = 0; round < 400; ++round) {
        QString text;
        // The upper bound is excluded: lengths run from 0, the empty text, to 39, and the word
        // count below from 1 to 5.
        const int length = rng.bounded(40);
        for (int i = 0; i < length; ++i)
            text += alphabet[rng.bounded(int(alphabet.size()))];
        QStringList words;
        const int count = rng.bounded(1, 6);
        for (int i = 0; i < count; ++i)
            words << pool[rng.bounded(int(pool.size()))];
        ASSERT_EQ(editor::DictionaryWordRanges(text, words), LiteralRanges(text, words))
            << "text: " << text.toStdString() << " words: " << words.join('|').toStdString();
    }
}

TEST(CoveredRanges, MergesOverlappingAndTouchingRangesInPositionOrder)
{
    // Sorted, {0,3}, {0,3} and {2,2} join to cover 0 to 3; {5,3}, {8,1} and {9,1} only touch, yet
    // join to cover 5 to 9. Position 4 is in no range, so the two runs stay apart.
    const QList<WordRange> ranges{{5, 3}, {0, 3}, {2, 2}, {9, 1}, {8, 1}, {20, 2}, {0, 3}};
    const QList<WordRange> expected{{0, 4}, {5, 5}, {20, 2}};
    EXPECT_EQ(editor::CoveredRanges(ranges), expected);
    EXPECT_TRUE(editor::CoveredRanges({}).isEmpty());
}

// --- the passes' reading rule -------------------------------------------------

struct WordsCase {
    const char *name;
    QString file;
    QStringList expected;
};

class DictionaryWordsRead : public ::testing::TestWithParam<WordsCase> {};

TEST_P(DictionaryWordsRead, CutsLines)
{
    const auto &c = GetParam();
    EXPECT_EQ(editor::DictionaryWords(c.file), c.expected) << c.name;
}

QString Lines(int emptyLines, const QString &last) { return QString(emptyLines, QLatin1Char('\n')) + last; }

// Empty lines give no word but still count towards the limit of 1000. Text before character 26 on
// its line is kept, hence "ко".
INSTANTIATE_TEST_SUITE_P(
    Cases, DictionaryWordsRead,
    ::testing::Values(
        WordsCase{"CR LF and LF", "дом\r\nкот\nмир", {"дом", "кот", "мир"}},
        WordsCase{"a lone CR is left out of the line", "до\rм\r\nкот\r", {"дом", "кот"}},
        WordsCase{"empty lines skipped", "\r\nдом\r\n\r\n\nкот\r\n", {"дом", "кот"}},
        WordsCase{"phrases keep their spaces", " мой дом \r\n", {" мой дом "}},
        WordsCase{"character 26 ends the file", "дом\r\nко\x1aт\r\nмир", {"дом", "ко"}},
        WordsCase{"empty file", "", {}},
        WordsCase{"line 1000 is the last one read", Lines(999, "дом\r\nкот"), {"дом"}},
        WordsCase{"line 1001 is never read", Lines(1000, "дом"), {}},
        WordsCase{"duplicates stay", "дом\nдом", {"дом", "дом"}}));

// --- the dictionary window's reading rule and the written form -----------------

struct EntriesCase {
    const char *name;
    QString file;
    QStringList expected;
};

class DictionaryEntriesRead : public ::testing::TestWithParam<EntriesCase> {};

TEST_P(DictionaryEntriesRead, CutsEntries)
{
    const auto &c = GetParam();
    EXPECT_EQ(editor::DictionaryEntries(c.file), c.expected) << c.name;
}

// Unlike the rule above, a lone CR ends an entry here, empty entries stay, and character 0 ends
// the list. A line end closes an entry and does not open another, so a final CR LF adds no empty
// one.
INSTANTIATE_TEST_SUITE_P(
    Cases, DictionaryEntriesRead,
    ::testing::Values(
        EntriesCase{"CR LF", "дом\r\nкот\r\n", {"дом", "кот"}},
        EntriesCase{"LF", "дом\nкот\n", {"дом", "кот"}},
        EntriesCase{"lone CR", "дом\rкот\r", {"дом", "кот"}},
        EntriesCase{"no final line end", "дом\r\nкот", {"дом", "кот"}},
        EntriesCase{"empty entries kept", "дом\r\n\r\n\nкот", {"дом", "", "", "кот"}},
        EntriesCase{"character 0 ends the list", QStringLiteral("дом\r\nк") + QChar(0) + QStringLiteral("т\r\nмир"), {"дом", "к"}},
        EntriesCase{"a single line end is one empty entry", "\r\n", {""}},
        EntriesCase{"empty file", "", {}}));

TEST(DictionaryFileText, EveryEntryEndsWithCrLf)
{
    // The empty entry is written as a bare CR LF, which the entries rule reads back as an empty
    // entry.
    EXPECT_EQ(editor::DictionaryFileText({"дом", "", "мой дом"}), QStringLiteral("дом\r\n\r\nмой дом\r\n"));
    EXPECT_EQ(editor::DictionaryFileText({}), QString());
    // An entry holding a line break comes back as several entries.
    EXPECT_EQ(editor::DictionaryEntries(editor::DictionaryFileText({"дом\r\nкот", "мир"})),
              (QStringList{"дом", "кот", "мир"}));
}

} // namespace
