// Find and replace: the rules over a plain text, and the two dialogs driving
// memo1.
#include "EditorFixture.h"

#include "editor/logic/FindReplace.h"
#include "platform/Dialogs.h"

#include <QTextCursor>

namespace {

// Successive Find Next presses: each search starts after the previous find.
TEST(FindReplaceRules, SuccessiveFindsAndReplaceAll)
{
    const QString longText = QString(70'000, QLatin1Char('x')) + QStringLiteral("needle");
    const struct {
        const char *name;
        QString text, find;
        int from;
        QList<int> finds; // the positions found, press after press, until the beep
    } finds[] = {
        {"caret at the end", "abc", "c", 3, {}},
        {"successive finds", "xabab", "ab", 0, {1, 3}},
        {"finds do not overlap", "aaa", "aa", 0, {0}},
        {"case matters", "abc", "ABC", 0, {}},
        {"line breaks count two", "a\r\nb\r\nb", "b", 0, {3, 6}},
        {"no wrap-around", "ab-ab", "ab", 1, {3}},
        {"empty find text", "abc", "", 0, {}},
        {"texts over 65,534 characters are searched whole", longText, "needle", 0, {70'000}},
    };
    for (const auto &c : finds) {
        QList<int> found;
        for (int p = editor::FindNext(c.text, c.find, c.from); p >= 0;
             p = editor::FindNext(c.text, c.find, p + int(c.find.size())))
            found.append(p);
        EXPECT_EQ(found, c.finds) << c.name;
    }

    const struct {
        const char *name;
        QString text;
        int selStart, selLength;
        QString find, replace, result;
    } replaceAll[] = {
        {"a becomes ab once", "a-a-a", 0, 0, "a", "ab", "ab-ab-ab"},
        {"empty replacement deletes", "xaxax", 0, 0, "a", "", "xxx"},
        {"occurrences before the caret stay", "a-a-a", 2, 0, "a", "b", "a-b-b"},
        {"the selection when it is an occurrence", "a-a-a", 2, 1, "a", "b", "a-b-b"},
        {"an occurrence starting inside the selection stays", "abab", 0, 3, "ab", "X", "abab"},
        {"replacement holding the find text is not searched again", "aa", 0, 0, "a", "aa", "aaaa"},
        {"nothing to replace", "xyz", 0, 0, "a", "b", "xyz"},
    };
    for (const auto &c : replaceAll) {
        const QList<int> at = editor::ReplaceAllPositions(c.text, c.selStart, c.selLength, c.find);
        EXPECT_EQ(editor::ApplyReplacements(c.text, at, int(c.find.size()), c.replace), c.result) << c.name;
    }

    // Control positions (a break counts two) to document positions (one):
    // a position between CR and LF is the end of that line.
    EXPECT_EQ(editor::DocumentPositions("ab\r\ncd\r\n\r\ne", {0, 2, 3, 4, 6, 8, 10, 11}),
              (QList<int>{0, 2, 2, 3, 5, 6, 7, 8}));
}

class EditorFind : public EditorTest {
protected:
    void SetUp() override { StartWithGeometry(); }
    std::pair<int, int> Selection() const { return {Form1->memo1->SelStart(), Form1->memo1->SelLength()}; }
};

TEST_F(EditorFind, FindNextSelectsEachOccurrenceThenBeeps)
{
    SetDocument("xabab", 0);
    Choose(Form1->Find1);
    ASSERT_EQ(services->findRequests.size(), 1u);
    EXPECT_FALSE(services->findRequests[0].replace);

    Form1->FindDialog1->SetOptions(plat::frMatchCase); // direction up: the search still runs forward
    services->PressFindNext("ab");
    EXPECT_EQ(Selection(), std::make_pair(1, 2));
    services->PressFindNext("ab");
    EXPECT_EQ(Selection(), std::make_pair(3, 2));
    EXPECT_EQ(services->beeps, 0);
    services->PressFindNext("ab");
    EXPECT_EQ(services->beeps, 1);
    EXPECT_EQ(Selection(), std::make_pair(3, 2)); // the selection stays
    EXPECT_EQ(Form1->FindDialog1->FindText(), "ab");
}

TEST_F(EditorFind, ToolbarButtonShowsTheFindDialog)
{
    Form1->ToolButton6->Click();
    ASSERT_EQ(services->findRequests.size(), 1u);
    EXPECT_FALSE(services->findRequests[0].replace);
}

TEST_F(EditorFind, ReplaceTakesTheSelectionOrTheNextOccurrence)
{
    const struct {
        const char *name;
        QString text;
        int selStart, selLength;
        QString text1; // after one press of Replace
        std::pair<int, int> selection;
        int beeps;
    } cases[] = {
        {"selection is an occurrence", "a-a-a", 2, 1, "a-b-a", {3, 0}, 0},
        {"next occurrence after the caret", "a-a-a", 1, 0, "a-b-a", {3, 0}, 0},
        {"selection not an occurrence, none after it", "a-a-x", 3, 2, "a-a-x", {3, 2}, 1},
    };
    Choose(Form1->Replace1);
    ASSERT_EQ(services->findRequests.size(), 1u);
    EXPECT_TRUE(services->findRequests[0].replace);
    for (const auto &c : cases) {
        SetDocument(c.text, c.selStart, c.selLength);
        services->beeps = 0;
        services->PressReplace("a", "b", false);
        EXPECT_EQ(Form1->memo1->Text(), c.text1) << c.name;
        EXPECT_EQ(Selection(), c.selection) << c.name;
        EXPECT_EQ(services->beeps, c.beeps) << c.name;
    }
}

TEST_F(EditorFind, ReplaceAllGoesOnFromTheCaretAndKeepsTheFormatting)
{
    SetDocument("a-a\r\na-a", 0);
    // The first character bold: the replacements elsewhere leave it so.
    Form1->memo1->SetSelLength(1);
    Form1->memo1->SelAttributes().SetStyle(plat::fsBold);
    Form1->memo1->SetSelStart(2);
    Choose(Form1->Replace1);
    services->PressReplace("a", "xyz", true);
    EXPECT_EQ(Form1->memo1->Text(), "a-xyz\r\nxyz-xyz");
    EXPECT_EQ(Selection(), std::make_pair(14, 0)); // after the last insertion
    EXPECT_EQ(services->beeps, 1);                  // the last search's beep
    Form1->memo1->SetSelStart(0);
    Form1->memo1->SetSelLength(1);
    EXPECT_EQ(Form1->memo1->SelAttributes().Style(), plat::fsBold);

    Form1->memo1->SetSelStart(14);
    services->PressReplace("a", "xyz", true); // nothing after the caret: only the beep
    EXPECT_EQ(Form1->memo1->Text(), "a-xyz\r\nxyz-xyz");
    EXPECT_EQ(services->beeps, 2);
}

TEST_F(EditorFind, FindNextOfTheReplaceDialogFindsAsTheFindDialogDoes)
{
    SetDocument("one two one two", 0);
    Choose(Form1->Replace1);
    services->PressFindNext("two", true);
    EXPECT_EQ(Selection(), std::make_pair(4, 3));
    services->PressFindNext("two", true);
    EXPECT_EQ(Selection(), std::make_pair(12, 3));
    services->PressFindNext("two", true);
    EXPECT_EQ(services->beeps, 1);
    EXPECT_EQ(Selection(), std::make_pair(12, 3)) << "nothing further: the selection stays";
    EXPECT_EQ(Form1->memo1->Text(), "one two one two") << "Find Next replaces nothing";
}

} // namespace
