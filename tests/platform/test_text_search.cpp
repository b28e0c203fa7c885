// Find and replace: the rules both programs search by, carried out on both
// text controls by ReplaceRanges.
#include "test_textcontrols_util.h"

#include "platform/TextSearch.h"

#include <gtest/gtest.h>

using namespace plat;
using namespace textctltest;

namespace {

// Successive find requests: each search starts at the end of the previous find.
TEST(TextSearch, SuccessiveFindsWalkForwardUntilNothingIsLeft)
{
    // The only occurrence lies beyond position 65,534, so a search that stopped there would miss
    // it.
    const QString longText = QString(70'000, QLatin1Char('x')) + QStringLiteral("needle");
    const struct {
        const char *name;
        QString text, find;
        int from;
        QList<int> finds; // the positions found, request after request, until the beep
    } cases[] = {
        {"caret at the end", "abc", "c", 3, {}},
        {"successive finds", "xabab", "ab", 0, {1, 3}},
        {"from the caret at the start", "abcab", "ab", 0, {0, 3}},
        {"finds do not overlap", "aaa", "aa", 0, {0}},
        {"case matters", "abcab", "AB", 0, {}},
        {"line breaks count two", "a\r\nb\r\nb", "b", 0, {3, 6}},
        {"a line break in the find text", "ab\r\ncd", "\r\nc", 0, {2}},
        {"no wrap-around", "ab-ab", "ab", 1, {3}},
        {"beyond the end", "abc", "c", 99, {}},
        {"empty find text", "abc", "", 0, {}},
        {"texts over 65,534 characters are searched whole", longText, "needle", 0, {70'000}},
    };
    for (const auto &c : cases) {
        QList<int> found;
        // Each request starts behind the previous find, and a negative result ends the walk. In
        // "aaa" the find at 0 sends the next search to 2, where "aa" no longer fits. An empty find
        // text must give a negative result at once, as adding its length of 0 would repeat the
        // same request for ever.
        for (int p = FindNext(c.text, c.find, c.from); p >= 0; p = FindNext(c.text, c.find, p + int(c.find.size())))
            found.append(p);
        EXPECT_EQ(found, c.finds) << c.name;
    }
}

class ReplaceOnControls : public ::testing::TestWithParam<Kind> {};

// The kind's name becomes part of the test's name, so a failure tells which control it happened
// on.
INSTANTIATE_TEST_SUITE_P(Kinds, ReplaceOnControls, ::testing::Values(Kind::Rich, Kind::Memo),
                         [](const auto &info) { return std::string(KindName(info.param)); });

// One replace request on a control: the text, the selection and the beep afterwards.
TEST_P(ReplaceOnControls, ReplaceRequests)
{
    // With all set, the search starts at the selection if that is itself an occurrence, else
    // behind it. In "abab" with "aba" selected it starts at 3, finds nothing and leaves text and
    // selection alone. After a replacement the caret stands behind the last one: "xaxax" without
    // its two "a" leaves it at 2. Replacing all beeps in each case, replacing one only when
    // nothing was found.
    const struct {
        const char *name;
        QString text;
        int selStart, selLength;
        QString find, replacement;
        bool all;
        QString result;
        int resultStart, resultLength;
        bool beep;
    } cases[] = {
        {"all: a growing replacement does not loop", "aXa", 0, 0, "a", "aa", true, "aaXaa", 5, 0, true},
        {"all: every occurrence once", "a-a-a", 0, 0, "a", "ab", true, "ab-ab-ab", 8, 0, true},
        {"all: an empty replacement deletes", "xaxax", 0, 0, "a", "", true, "xxx", 2, 0, true},
        {"all: occurrences before the caret stay", "a-a-a", 2, 0, "a", "b", true, "a-b-b", 5, 0, true},
        {"all: the selection when it is an occurrence", "a-a-a", 2, 1, "a", "b", true, "a-b-b", 5, 0, true},
        {"all: an occurrence starting inside the selection stays", "abab", 0, 3, "ab", "X", true, "abab", 0, 3,
         true},
        {"all: case matters", "Abc", 0, 0, "a", "Z", true, "Abc", 0, 0, true},
        {"all: across line breaks", "a\r\nb\r\n", 0, 0, "\r\n", " ", true, "a b ", 4, 0, true},
        {"all: a replacement holding a line break", "a-b-c", 0, 0, "-", "\r\n", true, "a\r\nb\r\nc", 6, 0, true},
        {"one: the selection when it is an occurrence", "abab", 2, 2, "ab", "Z", false, "abZ", 3, 0, false},
        {"one: else the next occurrence", "xaxa", 0, 1, "a", "b", false, "xbxa", 2, 0, false},
        {"one: none after the selection", "ab-cd", 3, 1, "ab", "Z", false, "ab-cd", 3, 1, true},
        {"one: empty find text", "abc", 1, 0, "", "Z", false, "abc", 1, 0, true},
    };
    // One control serves all the cases, so each has to set text and selection anew.
    Control c = MakeControl(GetParam());
    TCustomText &t = *c.text;
    for (const auto &k : cases) {
        t.SetText(k.text);
        // The start goes before the length, because the length is counted from it.
        t.SetSelStart(k.selStart);
        t.SetSelLength(k.selLength);
        // The plan is made from the text alone, before anything changes. Its ranges are places in
        // the old text, so an "a" put in for "a" is not found again.
        const ReplacePlan plan = PlanReplace(t.Text(), t.SelStart(), t.SelLength(), k.find, k.all);
        t.ReplaceRanges(plan.ranges, k.replacement);
        EXPECT_EQ(t.Text(), k.result) << k.name;
        EXPECT_EQ(std::make_pair(t.SelStart(), t.SelLength()), std::make_pair(k.resultStart, k.resultLength))
            << k.name;
        EXPECT_EQ(plan.beep, k.beep) << k.name;
    }
}

TEST_P(ReplaceOnControls, ReplaceAllIsOneUndoStep)
{
    Control c = MakeControl(GetParam());
    TCustomText &t = *c.text;
    QString text;
    for (int i = 0; i < 2000; ++i)
        text += QStringLiteral("fox and fox\r\n");
    t.SetText(text);
    // Two occurrences in each of the 2000 lines give the 4000 ranges. They go to the control in
    // one call, which is what lets a single Undo bring the old text back.
    const ReplacePlan plan = PlanReplace(text, 0, 0, QStringLiteral("fox"), true);
    ASSERT_EQ(plan.ranges.size(), 4000);
    t.ReplaceRanges(plan.ranges, QStringLiteral("wolf"));
    EXPECT_EQ(t.Text(), QString(text).replace(QStringLiteral("fox"), QStringLiteral("wolf")));
    EXPECT_TRUE(t.Modified());
    t.Undo();
    EXPECT_EQ(t.Text(), text);
    t.Undo(); // a second undo takes the first back
    EXPECT_EQ(t.Text().count(QStringLiteral("wolf")), 4000);
}

// A range that starts or ends between CR and LF stands for the whole break.
TEST_P(ReplaceOnControls, RangesBetweenCrAndLfTakeTheWholeBreak)
{
    Control c = MakeControl(GetParam());
    TCustomText &t = *c.text;
    t.SetText(QStringLiteral("ab\r\ncd\r\n\r\ne"));
    // Position 3 lies between the first CR and its LF, so the range from 3 to 6 grows to start at
    // 2 and takes the break together with "cd". The range from 8 to 10 is already a whole break.
    // Both are counted in the text as it was before the call, so the second is not shifted by the
    // first. The break at 6 belongs to neither and stays.
    t.ReplaceRanges({{3, 3}, {8, 2}}, QStringLiteral("-"));
    EXPECT_EQ(t.Text(), QStringLiteral("ab-\r\n-e"));
}

} // namespace
