// Find and replace in the active document through the two modeless dialogs.
// The rules themselves (the edge cases of both programs) are tested with the
// text controls.
#include "test_form_fixture.h"

#include "platform/Dialogs.h"

namespace {

class NotepadFind : public NotepadTest {
protected:
    void SetUp() override
    {
        NotepadTest::SetUp();
        Start();
    }
    static void SetDocument(const QString &text, int selStart = 0, int selLength = 0)
    {
        TMemoOf(Active())->SetText(text);
        TMemoOf(Active())->SetSelStart(selStart);
        TMemoOf(Active())->SetSelLength(selLength);
    }
    static plat::TMemo *TMemoOf(TForm2 *child) { return child->Memo1; }
    static std::pair<int, int> Selection()
    {
        return {Active()->Memo1->SelStart(), Active()->Memo1->SelLength()};
    }
};

TEST_F(NotepadFind, FindNextWalksThroughTheOccurrencesThenBeeps)
{
    SetDocument("abcab");
    Choose(Form1->N41);
    ASSERT_EQ(services->findRequests.size(), 1u);
    EXPECT_FALSE(services->findRequests[0].replace);
    Form1->FindDialog1->SetOptions(plat::frMatchCase); // the dialog's settings are not consulted
    services->PressFindNext("ab");
    EXPECT_EQ(Selection(), std::make_pair(0, 2));
    services->PressFindNext("ab");
    EXPECT_EQ(Selection(), std::make_pair(3, 2));
    EXPECT_EQ(services->beeps, 0);
    services->PressFindNext("ab");
    EXPECT_EQ(services->beeps, 1);
    EXPECT_EQ(Selection(), std::make_pair(3, 2));
    services->PressFindNext("AB");
    EXPECT_EQ(services->beeps, 2);
}

TEST_F(NotepadFind, EachRequestActsOnTheDocumentActiveThen)
{
    SetDocument("xx needle");
    Choose(Form1->N41);
    Choose(Form1->N1);
    SetDocument("needle");
    services->PressFindNext("needle");
    EXPECT_EQ(Selection(), std::make_pair(0, 6));
    Form1->Child(0)->Show();
    services->PressFindNext("needle");
    EXPECT_EQ(Selection(), std::make_pair(3, 6));
}

TEST_F(NotepadFind, ReplaceAndReplaceAll)
{
    Choose(Form1->N43);
    ASSERT_EQ(services->findRequests.size(), 1u);
    EXPECT_TRUE(services->findRequests[0].replace);

    SetDocument("aXa");
    services->PressReplace("a", "aa", true); // does not loop
    EXPECT_EQ(Active()->Memo1->Text(), "aaXaa");
    EXPECT_EQ(Selection(), std::make_pair(5, 0));
    EXPECT_EQ(services->beeps, 1);
    Choose(Form1->N11); // one undo takes the whole Replace All back
    EXPECT_EQ(Active()->Memo1->Text(), "aXa");

    SetDocument("ab-ab", 0, 2); // the selection is an occurrence: it alone is replaced
    services->PressReplace("ab", "Z", false);
    EXPECT_EQ(Active()->Memo1->Text(), "Z-ab");
    EXPECT_EQ(Selection(), std::make_pair(1, 0));
    EXPECT_EQ(services->beeps, 1);

    SetDocument("ab-cd", 3, 1); // not an occurrence and none after it
    services->PressReplace("ab", "Z", false);
    EXPECT_EQ(Active()->Memo1->Text(), "ab-cd");
    EXPECT_EQ(Selection(), std::make_pair(3, 1));
    EXPECT_EQ(services->beeps, 2);
}

TEST_F(NotepadFind, FindNextOfTheReplaceDialogFindsItsOwnText)
{
    SetDocument("a-b-b");
    Form1->FindDialog1->SetFindText("a");
    Choose(Form1->N43);
    services->PressFindNext("b", true);
    EXPECT_EQ(Selection(), std::make_pair(2, 1));
    services->PressReplace("b", "c", false); // the found occurrence is replaced
    EXPECT_EQ(Active()->Memo1->Text(), "a-c-b");
}

TEST_F(NotepadFind, RequestsWithNoDocumentDoNothing)
{
    Choose(Form1->N41);
    Choose(Form1->N43);
    Active()->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Form1->MDIChildCount(), 0);
    services->PressFindNext("a");
    services->PressReplace("a", "b", true);
    EXPECT_EQ(services->beeps, 0);
    EXPECT_TRUE(services->errors.isEmpty());
}

} // namespace
