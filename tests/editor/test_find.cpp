// Find and replace: the two dialogs driving memo1 (the rules and the
// replacing of ranges are tested with the text controls).
#include "EditorFixture.h"

#include "platform/Dialogs.h"

#include <QTextCursor>

namespace {

// Start and length are compared as one pair, so a failed check shows both. A pair with length 0 is
// a bare caret.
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
    // In "xabab" the matches start at 1 and 3. Each search goes on from the end of the selection,
    // so the second starts at 3 and the third at 5, where nothing is left; it does not wrap round
    // to the first match.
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
    // After a replacement the caret stands behind the inserted text with nothing selected: "b"
    // goes in at 2, so the selection is {3, 0}. In the last case "-x" is selected and the search
    // goes on behind it, so the two earlier occurrences are not touched and the press only beeps.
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
        // The dialog stays open across the cases, so the count is reset to make each expectation
        // stand for one press.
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
    // The caret is at 2, so the "a" at 0 lies before the search and survives; the three after it
    // are replaced.
    Form1->memo1->SetSelStart(2);
    Choose(Form1->Replace1);
    services->PressReplace("a", "xyz", true);
    EXPECT_EQ(Form1->memo1->Text(), "a-xyz\r\nxyz-xyz");
    // The new text is 2 + 3 characters, a line break of 2, then 3 + 1 + 3, which makes 14.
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

TEST_F(EditorFind, FindNextOfTheReplaceDialogDoesNothing)
{
    SetDocument("a-a", 0);
    Choose(Form1->Replace1);
    // The last argument sends the press to the replace dialog. Its Find Next neither moves the
    // selection nor beeps, even though "a" occurs in the text.
    services->PressFindNext("a", true);
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
    EXPECT_EQ(services->beeps, 0);
}

} // namespace
