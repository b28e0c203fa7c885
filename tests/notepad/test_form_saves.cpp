// Saves and prompts that lose nothing: a prompt closed without an answer keeps
// the document, plain files keep their line ends, a file changed on disk is
// only replaced when the person says so, a damaged settings file never gives
// invisible text, and the about window's figures stand clear of their
// captions.
#include "test_form_fixture.h"

#include "notepad/logic/Settings.h"
#include "platform/SaveChecks.h"
#include "platform/TextFile.h"

#include <array>
#include <QFileInfo>
#include <QKeyEvent>

namespace {

// Drives the notepad's form through saves, closes and the about window, with queued answers in
// place of a person at the dialogs, and then compares the bytes on disk, the text still open and
// the dialogs recorded. Each test calls Start first, and queues its answers before the menu choice
// or close that needs them, because the dialog runs inside that call. The form globals and the
// fixture's services object are the shared state, so an answer left in the queue would meet the
// next dialog. Tests that close a document must also flush deferred deletions before they count
// what remains open.
class NotepadSaves : public NotepadTest {
protected:
    // Objects released with deleteLater go away only when their DeferredDelete event is handled,
    // and no event loop runs between two lines of a test. The null receiver delivers that event to
    // every object waiting for it.
    static void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // The prompt left without "Сохранить" or "Нет": its close box, or Esc.
    void ClosePromptWithoutAnswer(bool escape)
    {
        // The callback runs later, when the prompt opens, so it takes the flag by value: the
        // parameter is gone by then.
        services->QueueModal([escape](plat::TForm &f) {
            if (escape) {
                // The key goes to a button on the prompt, where a real key press lands when that
                // button has the focus. Qt passes an ignored key on to the parent widget, so the
                // form can still react.
                QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(Form3->SpeedButton1, &key);
            } else {
                f.Close(); // the close box a window manager adds
            }
            EXPECT_FALSE(f.InModalState());
        });
    }
};

// The parameter picks the way out of the prompt: false is the close box, true is Escape.
class NotepadPromptUnanswered : public NotepadSaves, public ::testing::WithParamInterface<bool> {};

TEST_P(NotepadPromptUnanswered, ClosingThePromptKeepsTheDocumentAtCloseAndAtExit)
{
    Start();
    Type(Active(), "precious");
    ClosePromptWithoutAnswer(GetParam());
    Active()->Close();
    // Without this a document wrongly closed could still be counted below, and the check would
    // pass for the wrong reason.
    Flush();
    ASSERT_EQ(Form1->MDIChildCount(), 1) << "the document was closed unsaved";
    EXPECT_EQ(Active()->Memo1->Text(), "precious");

    // The first callback was used up by the first prompt, so leaving the program needs one of its
    // own.
    ClosePromptWithoutAnswer(GetParam());
    Choose(Form1->N5); // Exit
    // An unanswered prompt has to stop the whole exit, not just the closing of one child window.
    EXPECT_FALSE(app.Terminated());
    ASSERT_EQ(Form1->MDIChildCount(), 1);
    EXPECT_EQ(Active()->Memo1->Text(), "precious");
    EXPECT_TRUE(services->fileRequests.empty()) << "no save was offered for a closed prompt";
    EXPECT_EQ(services->modalForms, (std::vector<QString>{"Закрыть", "Закрыть"}));
    // An empty queue shows that both prompts really opened; a prompt that was skipped would leave
    // its callback waiting.
    EXPECT_EQ(services->PendingAnswers(), 0u);
}

// The names follow the flag, so a failure reads as Ways/…/CloseBox or Ways/…/Escape instead of a
// bare index.
INSTANTIATE_TEST_SUITE_P(Ways, NotepadPromptUnanswered, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Escape" : "CloseBox"; });

TEST_F(NotepadSaves, LinuxLineEndsAndEncodingSurviveASave)
{
    Start();
    WriteFile("unix.txt", "\xEE\xE4\xE8\xED\n\xE4\xE2\xE0\n");
    services->QueueFile(Path("unix.txt"));
    Choose(Form1->N2);
    // With the caret at the start, the typed letter becomes the first character, and the rest of
    // the file can be compared byte for byte.
    Active()->Memo1->SetSelStart(0);
    Type(Active(), QStringLiteral("Ж"));
    Choose(Form1->N6);
    // The new letter must come back as the single byte C6; a save in UTF-8 would give the two
    // bytes D0 96. Both line ends stay a lone LF, with no CR added.
    EXPECT_EQ(ReadFile("unix.txt"), "\xC6\xEE\xE4\xE8\xED\n\xE4\xE2\xE0\n");
    EXPECT_TRUE(services->errors.isEmpty());
}

TEST_F(NotepadSaves, SaveAsOntoAnotherFileAsksAndNoKeepsIt)
{
    Start();
    WriteFile("taken.txt", "someone else's");
    Type(Active(), "mine");
    services->QueueFile(Path("taken.txt"));
    // The refusal is queued after the file name, for the question that follows the choice of an
    // existing file.
    services->QueueMessageAnswer(plat::mrNo);
    Choose(Form1->N3); // Save as
    ASSERT_EQ(services->messages.size(), 1u);
    EXPECT_EQ(services->messages[0].text, plat::ReplaceFileQuestion(Path("taken.txt")));
    // No is the default button, so a hasty Enter keeps the other file.
    EXPECT_EQ(services->messages[0].buttons, plat::mbYes | plat::mbNo | plat::mbDefaultNo);
    EXPECT_EQ(ReadFile("taken.txt"), "someone else's");
    // The text has still not been saved anywhere, so it must go on counting as modified, or a
    // later close could drop it without a prompt.
    EXPECT_TRUE(Active()->Memo1->Modified());

    services->QueueFile(Path("taken.txt"));
    services->QueueMessageAnswer(plat::mrYes);
    Choose(Form1->N3);
    EXPECT_EQ(ReadFile("taken.txt"), "mine");
    EXPECT_EQ(Active()->FileName(), Path("taken.txt"));
}

// U+2028 and U+2029 held in a file are characters of the file: an unedited
// save writes them back as they were.
TEST_F(NotepadSaves, SeparatorCharactersOfAFileSurviveASave)
{
    Start();
    // Qt's text documents use these two characters for their own line and paragraph breaks, so a
    // plain conversion to text turns them into newlines. The CR LF between them shows that real
    // line ends are kept apart from them.
    const QByteArray bytes = QStringLiteral("a\u2028b\r\nc\u2029d").toUtf8();
    WriteFile("sep.txt", bytes);
    services->QueueFile(Path("sep.txt"));
    Choose(Form1->N2);
    // Marks the document as changed without touching its text, so the save handles exactly what
    // was read.
    Active()->Memo1->SetModified(true);
    Choose(Form1->N6);
    EXPECT_EQ(ReadFile("sep.txt"), bytes);
}

// Shift+Enter makes the line break Enter makes: saved as CR LF, read back as
// two lines (not a vertical tab that joins them).
TEST_F(NotepadSaves, ShiftEnterIsSavedAsALineBreak)
{
    Start();
    plat::TMemo *memo = Active()->Memo1;
    // Sends one key press straight to the memo. The text argument matters, since Qt's editors
    // insert the event's text and not the key code.
    const auto key = [memo](Qt::Key k, Qt::KeyboardModifiers modifiers, const QString &text) {
        QKeyEvent press(QEvent::KeyPress, k, modifiers, text);
        QCoreApplication::sendEvent(memo, &press);
    };
    key(Qt::Key_O, Qt::NoModifier, "o");
    // Qt's own editors answer Shift+Enter with U+2028 instead of a new paragraph, which is why
    // this key needs a test beside plain Enter.
    key(Qt::Key_Return, Qt::ShiftModifier, "\r");
    key(Qt::Key_T, Qt::NoModifier, "t");
    key(Qt::Key_Return, Qt::NoModifier, "\r");
    key(Qt::Key_E, Qt::NoModifier, "e");
    services->QueueFile(Path("lines.txt"));
    Choose(Form1->N3);
    EXPECT_EQ(ReadFile("lines.txt"), "o\r\nt\r\ne");

    services->QueueFile(Path("lines.txt"));
    Choose(Form1->N2);
    // Three lines from two breaks: "o", "t" and "e", with no empty line at the end because the
    // file does not end in CR LF.
    EXPECT_EQ(Active()->Memo1->Lines().Count(), 3);
    EXPECT_EQ(Active()->Memo1->Lines()[1], "t");
}

TEST_F(NotepadSaves, SaveOfAFileChangedOnDiskAsksAndNoKeepsTheOtherText)
{
    Start();
    WriteFile("shared.txt", "mine");
    services->QueueFile(Path("shared.txt"));
    Choose(Form1->N2);
    Type(Active(), "x");
    // Rewrites the file behind the open document. The new text differs in length as well as
    // content, so the change is visible even if both writes fall within one time stamp.
    WriteFile("shared.txt", "the editor's text, saved meanwhile");

    services->QueueMessageAnswer(plat::mrNo);
    Choose(Form1->N6);
    ASSERT_EQ(services->messages.size(), 1u);
    EXPECT_EQ(services->messages[0].text, plat::ChangedOnDiskQuestion(Path("shared.txt")));
    EXPECT_EQ(ReadFile("shared.txt"), "the editor's text, saved meanwhile");
    // Refusing must leave the document as unsaved as before, so the same save can be tried again
    // below.
    EXPECT_TRUE(Active()->Memo1->Modified());
    EXPECT_TRUE(Message().isEmpty()) << "nothing was saved";

    services->QueueMessageAnswer(plat::mrYes);
    Choose(Form1->N6);
    // Yes replaces the file with the document's whole text, "x" typed before "mine"; nothing of
    // the other text is merged in.
    EXPECT_EQ(ReadFile("shared.txt"), "xmine");
    EXPECT_FALSE(Active()->Memo1->Modified());
}

TEST_F(NotepadSaves, ADamagedSettingsFileLeavesReadableColoursAndWritesUsableOnes)
{
    // The fourth line, "red", should be a number. Reading stops there, so the valid 5 on the next
    // line must not become the background either.
    Start("russian\r\nArial\r\n10\r\nred\r\n5\r\ntrue\r\ntrue\r\n1\r\n2\r\n3\r\n4\r\n");
    ASSERT_FALSE(services->errors.isEmpty());
    const plat::TMemo *memo = Active()->Memo1;
    EXPECT_EQ(memo->FontColor(), plat::clWindowText);
    EXPECT_EQ(memo->Color(), plat::clWindow);

    // Closing the form writes the settings again, so the fallback colours must reach the file in a
    // form that the next start can read.
    Form1->Close();
    ASSERT_TRUE(app.Terminated());
    const notepad::SettingsLoad written = notepad::ReadSettingsFile(Path("KVQW_data.dat"));
    EXPECT_EQ(written.fontColor, plat::clWindowText);
    EXPECT_EQ(written.memoColor, plat::clWindow);
}

// The parameter is an index into the language items chosen in the test and into the names in
// LanguageName; both must keep the same order.
class NotepadAboutLayout : public NotepadSaves, public ::testing::WithParamInterface<int> {};

TEST_P(NotepadAboutLayout, EveryLabelStandsApartInsideTheWindow)
{
    // A large total and a full load give long figures, the hard case for the layout. The cast
    // comes before the multiplication because 24683548 * 1024 is about 25.3 thousand million,
    // beyond 32 bits.
    services->memory = {quint64(24683548) * 1024, 100};
    Start();
    plat::TMenuItem *language[] = {Form1->N29, Form1->N30, Form1->N38};
    Choose(language[GetParam()]);
    // The geometry is measured inside the callback, while the about window is open with its texts
    // in the chosen language.
    services->QueueModal([](plat::TForm &) {
        const plat::TLabel *labels[] = {Form5->StaticText3, Form5->StaticText4, Form5->StaticText6, Form5->StaticText5,
                                        Form5->StaticText7, Form5->Label1,      Form5->StaticText8, Form5->Label2};
        const QRect client = Form5->centralWidget()->rect();
        for (const plat::TLabel *a : labels) {
            // The text's own extent, not only the label's box.
            const QRect drawn(a->pos(), QSize(a->fontMetrics().horizontalAdvance(a->text()), a->height()));
            EXPECT_TRUE(client.contains(drawn)) << a->text().toStdString();
            EXPECT_FALSE(drawn.intersects(Form5->SpeedButton1->geometry())) << a->text().toStdString();
            // Compares every label with every other one. The label itself is skipped, since a
            // rectangle with any area intersects itself.
            for (const plat::TLabel *b : labels) {
                if (a == b)
                    continue;
                const QRect other(b->pos(), QSize(b->fontMetrics().horizontalAdvance(b->text()), b->height()));
                EXPECT_FALSE(drawn.intersects(other)) << a->text().toStdString() << " / " << b->text().toStdString();
            }
        }
        // Not overlapping is not enough here: the figure must begin to the right of its caption's
        // last letter, not above or below it.
        EXPECT_GT(Form5->Label1->x(), Form5->StaticText7->x() + Form5->StaticText7->fontMetrics().horizontalAdvance(
                                                                    Form5->StaticText7->text()));
        Form5->SpeedButton1->Click();
    });
    Choose(Form1->N37);
}

// Turns the index into a test name. It does no range check, so a value added to the suite needs a
// name here too.
std::string LanguageName(const ::testing::TestParamInfo<int> &info)
{
    static const char *const names[] = {"Russian", "English", "French"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Languages, NotepadAboutLayout, ::testing::Values(0, 1, 2), LanguageName);

} // namespace
