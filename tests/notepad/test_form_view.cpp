// The View menu: status bar and toolbar switches, word wrap over every
// document, background, font and text colour, and the mended font command
// (each document keeps its text colour).
#include "test_form_fixture.h"

namespace {

// Chooses View menu items on a started form and checks their effect on every open document, on the
// check marks and on the settings written at exit. SetUp has already started the form with one
// document, so each test adds further ones with N1 and reads them back by child index. Colour and
// font dialogs take queued answers, and the services object counts the dialogs shown, which lets a
// test prove that none appeared.
class NotepadView : public NotepadTest {
protected:
    void SetUp() override
    {
        NotepadTest::SetUp();
        Start();
    }
    // One flag for each document in child order, so a single comparison shows both how many are
    // open and which of them wrap.
    static QList<bool> Wraps()
    {
        QList<bool> wraps;
        for (int i = 0; i < Form1->MDIChildCount(); ++i)
            wraps << Form1->Child(i)->Memo1->WordWrap();
        return wraps;
    }
    void CloseAll()
    {
        while (Form1->MDIChildCount() > 0) {
            // A prompt comes only for a document with text. An answer queued for an empty one
            // would stay behind and meet some later dialog.
            if (!Active()->Memo1->Text().isEmpty())
                AnswerPrompt(false);
            Active()->Close();
            // The loop ends on the child count, so the closed child has to be really destroyed
            // before the next pass.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};

TEST_F(NotepadView, StatusBarAndToolbarSwitchesAreSavedAtExit)
{
    Choose(Form1->N25);
    EXPECT_FALSE(Form1->N25->Checked());
    EXPECT_FALSE(Form1->StatusBar1->isVisibleTo(Form1));
    Choose(Form1->N32);
    EXPECT_FALSE(Form1->N32->Checked());
    EXPECT_FALSE(Form1->ToolBar1->isVisibleTo(Form1));
    Choose(Form1->N32);
    EXPECT_TRUE(Form1->N32->Checked());
    EXPECT_TRUE(Form1->ToolBar1->isVisibleTo(Form1));

    Form1->Close();
    // Splitting at LF leaves the CR on each piece, hence "false\r". Pieces 5 and 6 are the status
    // bar and the toolbar, so at least seven are needed.
    const QList<QByteArray> lines = ReadFile("KVQW_data.dat").split('\n');
    ASSERT_GE(lines.size(), 7);
    EXPECT_EQ(lines[5], "false\r");
    EXPECT_EQ(lines[6], "true\r");
}

TEST_F(NotepadView, WordWrapInvertsTheActiveDocumentOverEveryDocument)
{
    Choose(Form1->N1);
    Choose(Form1->N1);
    // Two new documents join the one from the start, which gives three flags.
    Choose(Form1->N21);
    EXPECT_EQ(Wraps(), (QList<bool>{false, false, false}));
    EXPECT_FALSE(Form1->N21->Checked());

    Choose(Form1->N1); // a new document still wraps; the check mark stays off
    EXPECT_EQ(Wraps(), (QList<bool>{false, false, false, true}));
    EXPECT_FALSE(Form1->N21->Checked());
    Choose(Form1->N21); // the active (wrapping) document decides: off everywhere
    EXPECT_EQ(Wraps(), (QList<bool>{false, false, false, false}));
    // Brings a non-wrapping document to the front. The inverse of its state is "on", which then
    // goes to all four, including the one created last.
    Form1->Child(1)->Show();
    Choose(Form1->N21);
    EXPECT_EQ(Wraps(), (QList<bool>{true, true, true, true}));
    EXPECT_TRUE(Form1->N21->Checked());
}

TEST_F(NotepadView, BackgroundAndTextColourOverEveryDocument)
{
    Choose(Form1->N1);
    services->QueueColor(0x00FF00);
    Choose(Form1->N26);
    // The cancel is queued alone and used before the next colour is queued, so each choice of N22
    // meets the answer meant for it.
    services->QueueColorCancel();
    Choose(Form1->N22); // cancelled: nothing changes
    services->QueueColor(0x0000FF);
    Choose(Form1->N22);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Form1->Child(i)->Memo1->Color(), 0x00FF00) << i;
        EXPECT_EQ(Form1->Child(i)->Memo1->FontColor(), 0x0000FF) << i;
    }
    // The shared dialog opens with the colour chosen last by either command.
    EXPECT_EQ(Form1->ColorDialog1->Color(), 0x0000FF);
}

TEST_F(NotepadView, FontGoesToEveryDocumentAndKeepsTheirTextColours)
{
    // The two documents get different colours, so a font command that copied one document's colour
    // to the other would be noticed.
    Form1->Child(0)->Memo1->SetFontColor(0x0000FF);
    Choose(Form1->N1);
    Form1->Child(1)->Memo1->SetFontColor(0x00FF00);
    QFont chosen(QStringLiteral("DejaVu Serif"));
    chosen.setPointSize(15);
    chosen.setItalic(true);
    // The font dialog hands back a colour along with the font; this one must reach neither
    // document.
    services->QueueFont(chosen, plat::clWindowText);
    Choose(Form1->N20);
    for (int i = 0; i < 2; ++i) {
        const QFont f = Form1->Child(i)->Memo1->Font();
        EXPECT_EQ(f.family(), chosen.family()) << i;
        EXPECT_EQ(f.pointSize(), 15) << i;
        EXPECT_TRUE(f.italic()) << i;
    }
    EXPECT_EQ(Form1->Child(0)->Memo1->FontColor(), 0x0000FF);
    EXPECT_EQ(Form1->Child(1)->Memo1->FontColor(), 0x00FF00);

    services->QueueFontCancel();
    Choose(Form1->N20);
    EXPECT_EQ(Form1->Child(0)->Memo1->Font().pointSize(), 15);
    // The count of two shows that the cancelled dialog did open, so the unchanged size comes from
    // the cancel.
    EXPECT_EQ(services->fontDialogs, 2);
}

TEST_F(NotepadView, WithNoDocumentOnlyTheTextColourShowsItsDialog)
{
    CloseAll();
    Choose(Form1->N26);
    Choose(Form1->N20);
    Choose(Form1->N21);
    // No answers were queued for these commands; the zero counts show that background and font
    // stopped before opening a dialog.
    EXPECT_EQ(services->colorDialogs, 0);
    EXPECT_EQ(services->fontDialogs, 0);
    // With no active document to invert, the check mark keeps its starting state.
    EXPECT_TRUE(Form1->N21->Checked());
    services->QueueColor(0x0000FF);
    Choose(Form1->N22);
    EXPECT_EQ(services->colorDialogs, 1);
    EXPECT_TRUE(services->errors.isEmpty());
}

} // namespace
