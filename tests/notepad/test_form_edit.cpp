// The Edit menu's undo, clipboard and select-all commands and their toolbar
// buttons, on the active document.
#include "test_form_fixture.h"

#include <functional>

namespace {

// Drives the edit commands through menu items and toolbar buttons, then reads the results from the
// active document's memo and the clipboard held by the test services. SetUp starts the notepad, so
// a test begins with a new document already active. The commands take no target: what they change
// depends on which document is active and on the selection made just before.
class NotepadEdit : public NotepadTest {
protected:
    void SetUp() override
    {
        NotepadTest::SetUp();
        Start();
    }
    static void Select(TForm2 *child, int start, int length)
    {
        child->Memo1->SetSelStart(start);
        child->Memo1->SetSelLength(length);
    }
};

TEST_F(NotepadEdit, MenuAndToolbarActOnTheActiveDocument)
{
    const struct {
        const char *name;
        std::function<void()> cut, copy, paste, del;
    } ways[] = {
        {"menu", [] { Choose(Form1->N14); }, [] { Choose(Form1->N13); }, [] { Choose(Form1->N15); },
         [] { Choose(Form1->N16); }},
        {"toolbar", [] { Form1->SpeedButton7->click(); }, [] { Form1->SpeedButton6->click(); },
         [] { Form1->SpeedButton3->click(); }, [] { Form1->SpeedButton8->click(); }},
    };
    for (const auto &w : ways) {
        // The first document stays Child(0) in both passes, so text leaking into an inactive
        // document would show there.
        Choose(Form1->N1); // a second document, the active one: the first stays as it was
        TForm2 *other = Form1->Child(0);
        other->Memo1->SetText("untouched");
        TForm2 *doc = Active();
        ASSERT_NE(doc, other);
        doc->Memo1->SetText("one two three");

        Select(doc, 4, 3);
        w.copy();
        EXPECT_EQ(services->clipboard, "two") << w.name;
        Select(doc, 0, 4);
        w.cut();
        EXPECT_EQ(doc->Memo1->Text(), "two three") << w.name;
        EXPECT_EQ(services->clipboard, "one ") << w.name;
        // The cut took four characters and left "two three", nine long, so position 9 is its end
        // and the paste appends "one ".
        Select(doc, 9, 0);
        w.paste();
        EXPECT_EQ(doc->Memo1->Text(), "two threeone ") << w.name;
        // Delete cuts: the deleted text replaces the clipboard's.
        Select(doc, 0, 3);
        w.del();
        EXPECT_EQ(doc->Memo1->Text(), " threeone ") << w.name;
        EXPECT_EQ(services->clipboard, "two") << w.name;
        EXPECT_EQ(other->Memo1->Text(), "untouched") << w.name;
    }
}

TEST_F(NotepadEdit, UndoIsSingleLevelAndSelectAllSelectsTheText)
{
    TForm2 *doc = Active();
    Type(doc, "abc");
    Select(doc, 1, 1);
    // Cuts the "b" at position 1, giving the undo a single edit to reverse.
    Choose(Form1->N14);
    EXPECT_EQ(doc->Memo1->Text(), "ac");
    Choose(Form1->N11);
    EXPECT_EQ(doc->Memo1->Text(), "abc");
    Form1->SpeedButton9->click(); // a second undo takes the first back
    EXPECT_EQ(doc->Memo1->Text(), "ac");

    Choose(Form1->N18);
    EXPECT_EQ(doc->Memo1->SelStart(), 0);
    EXPECT_EQ(doc->Memo1->SelLength(), 2);
}

TEST_F(NotepadEdit, NothingHappensWithNoDocument)
{
    Type(Active(), "text");
    // The typed text makes closing ask about saving; answering no lets the document go.
    AnswerPrompt(false);
    Active()->Close();
    // The closed window is deleted through a posted event, which must run before the count is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Form1->MDIChildCount(), 0);
    // A known value makes an unwanted copy or cut visible.
    services->clipboard = "kept";
    for (plat::TMenuItem *item : {Form1->N11, Form1->N14, Form1->N13, Form1->N15, Form1->N16, Form1->N18})
        Choose(item);
    Form1->SpeedButton3->click();
    EXPECT_EQ(services->clipboard, "kept");
    EXPECT_EQ(Form1->MDIChildCount(), 0);
    EXPECT_TRUE(services->errors.isEmpty());
}

} // namespace
