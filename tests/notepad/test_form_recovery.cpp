// Crash and logout recovery of the notepad's documents through the real
// frame: each document's copy while it has unsaved changes, the offer at
// the next start and the restored documents with their files and forms,
// and what a signal or the desktop's logout keeps.
#include "test_form_fixture.h"

#include "support/RecoveryCopies.h"

#include <QFileInfo>
#include <csignal>

using namespace plat;
using plat::test::RecoveryCopies;
using plat::test::WaitUntil;

namespace {

class NotepadRecoveryTest : public NotepadTest {
protected:
    void SetUp() override
    {
        NotepadTest::SetUp();
        OverrideRecoveryFolder(Path(QStringLiteral("state/recovery")));
    }
    void TearDown() override
    {
        OverrideRecoveryFolder(QString());
        NotepadTest::TearDown();
    }
    static void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    static QStringList CopiedCaptions()
    {
        QStringList captions;
        for (const QString &name : RecoveryCopies())
            captions.append(test::ReadRecoveryCopy(RecoveryFolder() + name).header.caption);
        captions.sort();
        return captions;
    }
};

} // namespace

TEST_F(NotepadRecoveryTest, EachDocumentsCopyFollowsItsChangesAndGoesWithSaveOrClose)
{
    Start();
    Form1->Recovery()->SetTimings(20, 1000);
    EXPECT_TRUE(services->choices.empty());
    TForm2 *a = Active();
    Type(a, QStringLiteral("первый"));
    Choose(Form1->N1);
    TForm2 *b = Active();
    Type(b, QStringLiteral("второй"));
    ASSERT_TRUE(WaitUntil([] { return RecoveryCopies().size() == 2; }));
    EXPECT_EQ(CopiedCaptions(),
              (QStringList{QStringLiteral("Безымянный файл 1"), QStringLiteral("Безымянный файл 2")}));
    const ParsedRecovery copyB = test::ReadRecoveryCopy(Form1->Recovery()->CopyPath(b->Memo1));
    EXPECT_EQ(copyB.header.program, QStringLiteral("Quenpad1"));
    EXPECT_EQ(RecoveryBodyText(copyB.body), QStringLiteral("второй"));

    a->Show();
    services->QueueFile(Path(QStringLiteral("a.txt")));
    Choose(Form1->N3); // Save as
    ASSERT_TRUE(WaitUntil([] { return RecoveryCopies().size() == 1; }));
    EXPECT_EQ(CopiedCaptions(), QStringList{QStringLiteral("Безымянный файл 2")});

    b->Show();
    AnswerPrompt(false); // "Нет": closed without saving, by the person's choice
    b->Close();
    Flush();
    EXPECT_TRUE(WaitUntil([] { return RecoveryCopies().isEmpty(); }));
}

TEST_F(NotepadRecoveryTest, RestoredDocumentsOpenWithTheirFilesAndForms)
{
    WriteFile(QStringLiteral("note.txt"), "старое\n");
    RecoveryHeader withFile;
    withFile.program = QStringLiteral("Quenpad1");
    withFile.caption = Path(QStringLiteral("note.txt"));
    withFile.form.path = QFileInfo(Path(QStringLiteral("note.txt"))).absoluteFilePath();
    withFile.form.plain = true;
    withFile.form.encoding = TextEncoding::Utf8;
    withFile.form.lineEnds = LineEnd::Lf;
    withFile.form.stamp = StampOf(withFile.form.path);
    const QString deadA = test::WriteDeadCopy(withFile, QStringLiteral("новое\r\nстрока").toUtf8(), 1);
    RecoveryHeader untitled;
    untitled.program = QStringLiteral("Quenpad1");
    untitled.caption = QStringLiteral("Безымянный файл 3");
    untitled.form = NewFileForm(true);
    untitled.time = QDateTime::currentDateTimeUtc().addSecs(-60);
    const QString deadB = test::WriteDeadCopy(untitled, QStringLiteral("черновик").toUtf8(), 2);
    // The editor's copy is not the notepad's to offer.
    RecoveryHeader editors = untitled;
    editors.program = QStringLiteral("KV_TE3");
    const QString editorCopy = test::WriteDeadCopy(editors, "editor", 3);

    services->QueueChoice(0); // "Восстановить"
    Start();
    ASSERT_EQ(services->choices.size(), 1u);
    EXPECT_TRUE(services->choices[0].text.contains(QDir::toNativeSeparators(withFile.form.path)));
    EXPECT_TRUE(services->choices[0].text.contains(QStringLiteral("Безымянный файл 3")));

    // The new document of the start, then the copies, oldest first.
    ASSERT_EQ(Form1->MDIChildCount(), 3);
    TForm2 *draft = Form1->Child(1);
    TForm2 *note = Form1->Child(2);
    EXPECT_EQ(draft->Caption(), QStringLiteral("Безымянный файл 3"));
    EXPECT_TRUE(draft->FileName().isEmpty());
    EXPECT_EQ(draft->Memo1->Text(), QStringLiteral("черновик"));
    EXPECT_TRUE(draft->Memo1->Modified());
    EXPECT_EQ(note->Caption(), Path(QStringLiteral("note.txt")));
    EXPECT_EQ(note->FileName(), withFile.form.path);
    EXPECT_EQ(note->Memo1->Form(), withFile.form);
    EXPECT_EQ(note->Memo1->Text(), QStringLiteral("новое\r\nстрока"));
    EXPECT_TRUE(note->Memo1->Modified());
    EXPECT_FALSE(QFile::exists(deadA));
    EXPECT_FALSE(QFile::exists(deadB));
    EXPECT_TRUE(QFile::exists(editorCopy));

    // Save writes the file in its own encoding and line ends.
    note->Show();
    Choose(Form1->N6);
    EXPECT_EQ(ReadFile(QStringLiteral("note.txt")), QStringLiteral("новое\nстрока").toUtf8());
    EXPECT_FALSE(note->Memo1->Modified());
    EXPECT_TRUE(services->errors.isEmpty()) << services->errors.join(QLatin1Char('\n')).toStdString();
    // The saved document's copy goes; the draft's stays.
    const QString noteCopy = Form1->Recovery()->CopyPath(note->Memo1);
    EXPECT_TRUE(WaitUntil([&] { return !QFile::exists(noteCopy); }));
    EXPECT_TRUE(QFile::exists(Form1->Recovery()->CopyPath(draft->Memo1)));
}

// How the session ends without a person: a signal, or the logout request
// where no one may be asked (0).
class NotepadSessionEndTest : public NotepadRecoveryTest, public ::testing::WithParamInterface<int> {};

TEST_P(NotepadSessionEndTest, EveryUnsavedDocumentsCopyStaysAndTheSettingsFileIsWritten)
{
    Start();
    Form1->Recovery()->SetTimings(60000, 60000); // no copy before the end
    app.WatchEndOfSession();
    Type(Active(), QStringLiteral("один"));
    Choose(Form1->N1);
    Type(Active(), QStringLiteral("два"));
    Choose(Form1->N1); // unchanged: no copy
    QFile::remove(Path(QStringLiteral("KVQW_data.dat")));
    if (GetParam())
        ::raise(GetParam());
    else
        EXPECT_TRUE(app.CommitData(false));
    ASSERT_TRUE(WaitUntil([&] { return app.Terminated(); }));
    EXPECT_EQ(ReadFile(QStringLiteral("KVQW_data.dat")).count("\r\n"), 11);
    EXPECT_TRUE(services->errors.isEmpty());
    delete Form1; // the program's windows go: the copies stay for the next start
    Form1 = nullptr;
    EXPECT_EQ(CopiedCaptions(),
              (QStringList{QStringLiteral("Безымянный файл 1"), QStringLiteral("Безымянный файл 2")}));
}

INSTANTIATE_TEST_SUITE_P(Forms, NotepadSessionEndTest, ::testing::Values(SIGTERM, SIGHUP, 0),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(info.param == SIGTERM  ? "SIGTERM"
                                                : info.param == SIGHUP ? "SIGHUP"
                                                                       : "logout");
                         });

TEST_F(NotepadRecoveryTest, ANormalExitLeavesNoCopy)
{
    Start();
    Type(Active(), QStringLiteral("not wanted"));
    Form1->Recovery()->WriteNow();
    ASSERT_EQ(RecoveryCopies().size(), 1);
    AnswerPrompt(false); // "Нет" for the edited document
    Form1->Close();
    ASSERT_TRUE(app.Terminated());
    delete Form1;
    Form1 = nullptr;
    EXPECT_TRUE(RecoveryCopies().isEmpty());
}
