// The full-screen note window: its round trip with a document, its own edit
// buttons, and the mended faults (the note goes back to the document it was
// taken from; F11 while it is shown loses no edits; closing the frame asks
// about the note's text).
#include "test_form_fixture.h"

#include "platform/Application.h"

namespace {

class NotepadNote : public NotepadTest {
protected:
    void SetUp() override
    {
        NotepadTest::SetUp();
        Start();
    }
    static void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    static void EditNote(const QString &text)
    {
        Form4->Memo1->SetSelStart(Form4->Memo1->GetTextLen());
        Form4->Memo1->insertPlainText(text);
    }
};

TEST_F(NotepadNote, ShowsTheDocumentFullScreenAndCopiesTheTextBack)
{
    TForm2 *doc = Active();
    doc->Memo1->SetText("first line\r\nsecond line");
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPointSize(14);
    doc->Memo1->SetFont(font);
    doc->Memo1->SetColor(0x202020);
    doc->Memo1->SetFontColor(0x00FFFF);
    EXPECT_FALSE(Form4->Visible());

    Choose(Form1->N28);
    ASSERT_TRUE(Form4->Visible());
    EXPECT_EQ(Form4->Memo1->Text(), "first line\r\nsecond line");
    // Named for the window manager and the task bar as the document is.
    EXPECT_EQ(Form4->windowTitle(), "Безымянный файл 1");
    EXPECT_EQ(Form4->Left(), 0);
    EXPECT_EQ(Form4->Top(), 0);
    EXPECT_EQ(Form4->Width(), plat::Screen->Width());
    EXPECT_EQ(Form4->Height(), plat::Screen->Height());
    EXPECT_EQ(Form4->Memo1->Font().family(), font.family());
    EXPECT_EQ(Form4->Memo1->Font().pointSize(), 14);
    EXPECT_EQ(Form4->Memo1->Color(), 0x202020);
    EXPECT_EQ(Form4->Memo1->FontColor(), 0x00FFFF);

    EditNote("!");
    EXPECT_EQ(doc->Memo1->Text(), "first line\r\nsecond line"); // a copy until the window closes
    Form4->SpeedButton1->Click();
    EXPECT_FALSE(Form4->Visible());
    EXPECT_EQ(doc->Memo1->Text(), "first line\r\nsecond line!");
    EXPECT_TRUE(doc->Memo1->Modified());
    Choose(Form1->N11); // the note's changes are one undo step of the document
    EXPECT_EQ(doc->Memo1->Text(), "first line\r\nsecond line");
}

TEST_F(NotepadNote, ItsButtonsEditItsOwnMemo)
{
    Active()->Memo1->SetText("doc");
    Choose(Form1->N28);
    plat::TMemo *note = Form4->Memo1;
    note->SetText("one two");
    note->SetSelStart(0);
    note->SetSelLength(4);
    Form4->SpeedButton6->Click(); // copy
    EXPECT_EQ(services->clipboard, "one ");
    Form4->SpeedButton7->Click(); // cut
    EXPECT_EQ(note->Text(), "two");
    note->SetSelStart(3);
    Form4->SpeedButton3->Click(); // paste
    EXPECT_EQ(note->Text(), "twoone ");
    Form4->SpeedButton9->Click(); // undo
    EXPECT_EQ(note->Text(), "two");
    note->SetSelStart(0);
    note->SetSelLength(2);
    Form4->SpeedButton8->Click(); // delete cuts
    EXPECT_EQ(note->Text(), "o");
    EXPECT_EQ(services->clipboard, "tw");
    EXPECT_EQ(Active()->Memo1->Text(), "doc");
}

TEST_F(NotepadNote, TheNoteGoesBackToItsOwnDocumentWhateverIsActive)
{
    TForm2 *source = Active();
    source->Memo1->SetText("source");
    Choose(Form1->N28);
    EditNote(" edited");
    Choose(Form1->N1); // another document is active when the note closes
    TForm2 *other = Active();
    ASSERT_NE(other, source);
    other->Memo1->SetText("other");
    Form4->close(); // the window manager's close
    EXPECT_FALSE(Form4->Visible());
    EXPECT_EQ(source->Memo1->Text(), "source edited");
    EXPECT_EQ(other->Memo1->Text(), "other");
}

TEST_F(NotepadNote, ANoteWhoseDocumentWasClosedOpensAsANewDocument)
{
    Active()->Memo1->SetText("gone");
    Choose(Form1->N28);
    EditNote(" but kept");
    AnswerPrompt(false);
    Active()->Close();
    Flush();
    ASSERT_EQ(Form1->MDIChildCount(), 0);
    Form4->SpeedButton1->Click();
    ASSERT_EQ(Form1->MDIChildCount(), 1);
    EXPECT_EQ(Active()->Memo1->Text(), "gone but kept");
    EXPECT_TRUE(Active()->Memo1->Modified());
}

TEST_F(NotepadNote, FullScreenWhileShownFirstReturnsTheNote)
{
    TForm2 *first = Active();
    first->Memo1->SetText("first");
    Choose(Form1->N28);
    EditNote(" edited");
    Choose(Form1->N1);
    TForm2 *second = Active();
    second->Memo1->SetText("second");
    Choose(Form1->N28); // F11 again: the note goes home, then the active document comes in
    EXPECT_EQ(first->Memo1->Text(), "first edited");
    EXPECT_EQ(Form4->Memo1->Text(), "second");
    EXPECT_EQ(Form4->windowTitle(), "Безымянный файл 2");
    EditNote("!");
    Form4->SpeedButton1->Click();
    EXPECT_EQ(second->Memo1->Text(), "second!");
    EXPECT_EQ(first->Memo1->Text(), "first edited");
}

// Closing the frame while a note is shown: the note goes back to its
// document first, so the save prompt asks about it; the prompt left without
// an answer keeps the frame, with the note's text in the document.
TEST_F(NotepadNote, ClosingTheFrameAsksAboutTheNotesText)
{
    TForm2 *doc = Active();
    doc->Memo1->SetText("saved text");
    doc->Memo1->SetModified(false);
    Choose(Form1->N28);
    EditNote(", typed in the note");

    services->QueueModal([](plat::TForm &f) { f.Close(); }); // the prompt's close box
    Form1->Close();
    EXPECT_FALSE(app.Terminated());
    EXPECT_EQ(services->modalForms, (std::vector<QString>{"Закрыть"}));
    EXPECT_FALSE(Form4->Visible());
    ASSERT_EQ(Form1->MDIChildCount(), 1);
    EXPECT_EQ(doc->Memo1->Text(), "saved text, typed in the note");
    EXPECT_TRUE(doc->Memo1->Modified());

    Choose(Form1->N28); // shown again, and the frame closed with "Сохранить"
    EditNote("!");
    AnswerPrompt(true);
    services->QueueFile(Path("note.txt"));
    Choose(Form1->N5);
    EXPECT_TRUE(app.Terminated());
    EXPECT_EQ(ReadFile("note.txt"), "saved text, typed in the note!");
}

TEST_F(NotepadNote, NothingWithNoDocument)
{
    Active()->Close();
    Flush();
    Choose(Form1->N28);
    EXPECT_FALSE(Form4->Visible());
}

} // namespace
