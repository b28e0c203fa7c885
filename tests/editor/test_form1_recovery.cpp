// Crash and logout recovery of the editor's document through the real
// main window: the copy while memo1 has unsaved changes, the offer at the
// next start, the restored document's text, formatting and file form, and
// what a signal or the desktop's logout keeps.
#include "EditorFixture.h"

#include "editor/logic/DocumentName.h"
#include "platform/SaveChecks.h"
#include "support/RecoveryCopies.h"

#include <csignal>

using namespace plat;
using plat::test::RecoveryCopies;
using plat::test::WaitUntil;

namespace {

// Follows the recovery copy of memo1 from its writing to its offer at a later start. The fixture
// moves the recovery folder into the test's own folder, and that has to happen before the program
// starts. Some tests let the running window write the copy, after a pause, on WriteNow or at the
// end of the session; others plant one with WriteDeadCopy, as an ended run would leave it, and
// then start. The answer to the offer is queued before Start, which is where the offer appears. A
// save or an answered close removes the copy, while a signal or logout keeps it.
class EditorRecoveryTest : public EditorTest {
protected:
    // Starts nothing yet, so that a test can first put files and copies in place.
    void SetUp() override { OverrideRecoveryFolder(Path(QStringLiteral("state/recovery"))); }
    void TearDown() override
    {
        // The override is not held by the fixture and would otherwise last into later tests of the
        // same process.
        OverrideRecoveryFolder(QString());
        EditorTest::TearDown();
    }
};

} // namespace

TEST_F(EditorRecoveryTest, TypedTextIsCopiedAfterThePauseAndTheCopyGoesWithSave)
{
    WriteFile(QStringLiteral("a.txt"), "\xcf\xf0\xe8\xe2\xe5\xf2\r\n"); // "Привет" in Windows-1251
    Start(Path(QStringLiteral("a.txt")));
    Form1->Recovery()->SetTimings(20, 1000);
    EXPECT_TRUE(services->choices.empty()); // nothing to offer
    // Passes only after the full wait, since it expects that nothing appears. The 200 is ten times
    // the first timing set above.
    EXPECT_FALSE(WaitUntil([] { return !RecoveryCopies().isEmpty(); }, 200)); // not modified: no copy

    Form1->memo1->SetSelStart(0);
    Type(Form1->memo1, QStringLiteral("Новое "));
    ASSERT_TRUE(WaitUntil([] { return RecoveryCopies().size() == 1; }));
    const ParsedRecovery copy = test::ReadRecoveryCopy(Form1->Recovery()->CopyPath(Form1->memo1));
    ASSERT_TRUE(copy.ok) << copy.problem.toStdString();
    EXPECT_EQ(copy.header.program, QStringLiteral("KV_TE3"));
    EXPECT_EQ(copy.header.caption, QStringLiteral("a.txt"));
    EXPECT_EQ(copy.header.form, Form1->memo1->Form()); // the file, plain, Windows-1251, its stamp
    EXPECT_EQ(copy.header.form.path, QFileInfo(Path(QStringLiteral("a.txt"))).absoluteFilePath());
    EXPECT_TRUE(copy.header.form.plain);
    EXPECT_EQ(copy.header.body, RecoveryBody::Text);
    // The body holds the edited text with its CR LF, and the Windows-1251 of the file is kept only
    // in header.form, for the next save.
    EXPECT_EQ(RecoveryBodyText(copy.body), QStringLiteral("Новое Привет\r\n"));

    Choose(Form1->Save1);
    // Polled, so the copy may disappear slightly after the save command returns.
    EXPECT_TRUE(WaitUntil([] { return RecoveryCopies().isEmpty(); }));
}

// A planted copy and what must come of it. onDisk differs from body, so the text in the window
// shows which of the two was loaded.
struct RestoreCase {
    const char *what;
    QString file;
    QByteArray onDisk;
    bool plain;
    TextEncoding encoding;
    LineEnd ends;
    QByteArray body;
    QString text;
    int boldAt;       // a position in bold, -1: none
    QByteArray saved; // what Ctrl+S writes (RTF: a part of it)
    // GoogleTest finds this by argument-dependent lookup and prints the short name in place of the
    // raw bytes.
    friend void PrintTo(const RestoreCase &c, std::ostream *os) { *os << c.what; }
};

class EditorRestoreTest : public EditorRecoveryTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(EditorRestoreTest, TheDocumentComesBackWithItsFormattingAndFileForm)
{
    const RestoreCase &c = GetParam();
    WriteFile(c.file, c.onDisk);
    RecoveryHeader h;
    h.program = QStringLiteral("KV_TE3");
    h.caption = c.file;
    h.form.path = Path(c.file);
    h.form.plain = c.plain;
    h.form.encoding = c.encoding;
    h.form.lineEnds = c.ends;
    // Taken after the file is written and left unchanged from then on. With another stamp the save
    // further down would ask about a changed file and not simply write.
    h.form.stamp = StampOf(Path(c.file));
    h.body = c.plain ? RecoveryBody::Text : RecoveryBody::Rtf;
    const QString dead = test::WriteDeadCopy(h, c.body);
    // The restored document has to win over this one, whose text must not appear in the window.
    WriteFile(QStringLiteral("argument.txt"), "the command-line document");
    WriteFile(QStringLiteral("base.dll"), "558\r\n781\r\n233\r\n153\r\n");
    services->QueueChoice(0); // "Восстановить"
    Start(Path(QStringLiteral("argument.txt")));

    ASSERT_EQ(services->choices.size(), 1u);
    EXPECT_TRUE(services->choices[0].text.contains(QDir::toNativeSeparators(Path(c.file))));
    EXPECT_EQ(Form1->memo1->Text(), c.text);
    // Modified without any typing, because the file on disk does not have the restored text yet.
    EXPECT_TRUE(Form1->memo1->Modified());
    EXPECT_EQ(Form1->DocumentPath(), Path(c.file));
    EXPECT_EQ(Form1->Caption(), editor::WindowTitle(c.file));
    EXPECT_EQ(Form1->memo1->Form(), h.form);
    // In "обычный жирный" the bold word starts at 8, so 10 is inside it and 3 is in the plain
    // word.
    if (c.boldAt >= 0) {
        Form1->memo1->SetSelStart(c.boldAt);
        EXPECT_EQ(Form1->memo1->SelAttributes().Style(), fsBold);
        Form1->memo1->SetSelStart(3);
        EXPECT_EQ(Form1->memo1->SelAttributes().Style(), 0);
    }
    EXPECT_FALSE(QFile::exists(dead));
    EXPECT_EQ(RecoveryCopies().size(), 1); // the run's own copy of the restored document

    // Ctrl+S writes where the person meant, in the document's own form.
    Choose(Form1->Save1);
    // A plain file is compared byte for byte. For RTF only the opening and one control word are
    // checked, as the rest is up to the writer.
    const QByteArray saved = ReadFile(c.file);
    if (c.plain)
        EXPECT_EQ(saved, c.saved);
    else
        EXPECT_TRUE(saved.startsWith("{\\rtf") && saved.contains(c.saved)) << saved.toStdString();
    EXPECT_TRUE(WaitUntil([] { return RecoveryCopies().isEmpty(); }));
    EXPECT_TRUE(services->errors.isEmpty()) << services->errors.join(QLatin1Char('\n')).toStdString();
}

// In the plain row the body has CR LF but the form says Lf, so the save must turn "строка
// 1\r\nстрока 2" into "строка 1\nстрока 2".
INSTANTIATE_TEST_SUITE_P(
    Forms, EditorRestoreTest,
    ::testing::Values(
        RestoreCase{"rtf", QStringLiteral("doc.rtf"), "{\\rtf1\\ansi old\\par}", false,
                    TextEncoding::Cp1251, LineEnd::CrLf,
                    "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 "
                    "\\'ee\\'e1\\'fb\\'f7\\'ed\\'fb\\'e9 {\\b \\'e6\\'e8\\'f0\\'ed\\'fb\\'e9}\\par}",
                    QStringLiteral("обычный жирный"), 10, "\\b"},
        RestoreCase{"plain", QStringLiteral("doc.txt"), "old\n", true, TextEncoding::Utf8,
                    LineEnd::Lf, QStringLiteral("строка 1\r\nстрока 2").toUtf8(),
                    QStringLiteral("строка 1\r\nстрока 2"), -1, QByteArray("строка 1\nстрока 2")}),
    [](const ::testing::TestParamInfo<RestoreCase> &info) { return std::string(info.param.what); });

TEST_F(EditorRecoveryTest, ARestoredDocumentsFileChangedSinceIsAskedAboutBeforeItIsReplaced)
{
    WriteFile(QStringLiteral("doc.txt"), "as it was\r\n");
    RecoveryHeader h;
    h.program = QStringLiteral("KV_TE3");
    h.caption = QStringLiteral("doc.txt");
    h.form.path = Path(QStringLiteral("doc.txt"));
    h.form.plain = true;
    // Records the file as it was when the copy was made. The text written after it also has
    // another length, so the difference does not rest on the time alone.
    h.form.stamp = StampOf(h.form.path);
    test::WriteDeadCopy(h, "my unsaved text");
    WriteFile(QStringLiteral("doc.txt"), "another program wrote this, longer\r\n");
    services->QueueChoice(0);
    Start();
    ASSERT_EQ(Form1->memo1->Text(), QStringLiteral("my unsaved text"));
    // No must leave the other program's text on disk and the restored text unsaved in the window.
    services->QueueMessageAnswer(mrNo);
    Choose(Form1->Save1);
    ASSERT_EQ(services->messages.size(), 1u);
    EXPECT_EQ(services->messages[0].text, ChangedOnDiskQuestion(h.form.path));
    EXPECT_EQ(ReadFile(QStringLiteral("doc.txt")), QByteArray("another program wrote this, longer\r\n"));
    EXPECT_TRUE(Form1->memo1->Modified());
}

TEST_F(EditorRecoveryTest, DeleteRemovesTheCopyAndTheProgramStartsAsUsual)
{
    RecoveryHeader h;
    h.program = QStringLiteral("KV_TE3");
    h.caption = editor::kNewDocumentName;
    const QString dead = test::WriteDeadCopy(h, "lost on purpose");
    // Another program's copy is not this program's to offer or remove.
    RecoveryHeader other = h;
    other.program = QStringLiteral("Quenpad1");
    const QString notepads = test::WriteDeadCopy(other, "the notepad's");
    WriteFile(QStringLiteral("a.txt"), "argument");
    services->QueueChoice(1); // "Удалить"
    Start(Path(QStringLiteral("a.txt")));
    // Two copies lie in the folder, but only one is offered.
    ASSERT_EQ(services->choices.size(), 1u);
    EXPECT_FALSE(services->choices[0].text.contains(QStringLiteral("the notepad")));
    EXPECT_EQ(Form1->memo1->Text(), QStringLiteral("argument"));
    EXPECT_FALSE(Form1->memo1->Modified());
    EXPECT_FALSE(QFile::exists(dead));
    EXPECT_TRUE(QFile::exists(notepads));
}

// How the session ends without a person: a signal, or the logout request
// where no one may be asked (0).
class EditorSessionEndTest : public EditorRecoveryTest, public ::testing::WithParamInterface<int> {};

TEST_P(EditorSessionEndTest, TheCopyStaysAndTheGeometryFileIsWritten)
{
    StartWithGeometry();
    Form1->Recovery()->SetTimings(60000, 60000); // no copy before the end
    // Has to come before the raise below: by default SIGTERM and SIGHUP end the process, and the
    // test run with it.
    app.WatchEndOfSession();
    Type(Form1->memo1, QStringLiteral("unsaved work"));
    // A left edge that was not in the starting file, so finding it there proves the file was
    // written at the end.
    Form1->SetLeft(111);
    if (GetParam())
        ::raise(GetParam());
    else
        EXPECT_TRUE(app.CommitData(false));
    // Waits because the program need not have finished ending when raise returns.
    ASSERT_TRUE(WaitUntil([&] { return app.Terminated(); }));
    EXPECT_TRUE(services->messages.empty()); // nothing was asked
    EXPECT_TRUE(ReadFile(QStringLiteral("base.dll")).contains("\r\n111\r\n"))
        << ReadFile(QStringLiteral("base.dll")).toStdString();
    // Read before the delete, since both the recovery object and memo1 are reached through Form1.
    const QString copy = Form1->Recovery()->CopyPath(Form1->memo1);
    delete Form1; // the program's windows go: the copy stays for the next start
    // Leaves no pointer to the deleted window for later code to use or delete again.
    Form1 = nullptr;
    const ParsedRecovery kept = test::ReadRecoveryCopy(copy);
    ASSERT_TRUE(kept.ok);
    EXPECT_FALSE(kept.header.form.plain); // a new document of the editor is saved as RTF
    EXPECT_EQ(kept.header.body, RecoveryBody::Rtf);
    EXPECT_TRUE(kept.body.contains("unsaved work")) << kept.body.toStdString();
}

// 0 is no signal number here; it selects the logout branch of the test.
INSTANTIATE_TEST_SUITE_P(Forms, EditorSessionEndTest, ::testing::Values(SIGTERM, SIGHUP, 0),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(info.param == SIGTERM  ? "SIGTERM"
                                                : info.param == SIGHUP ? "SIGHUP"
                                                                       : "logout");
                         });

TEST_F(EditorRecoveryTest, ANormalCloseLeavesNoCopyWhateverTheAnswer)
{
    StartWithGeometry();
    Type(Form1->memo1, QStringLiteral("not wanted"));
    // Writes the copy at once, without the pause, so that there is certainly one for the close to
    // remove.
    Form1->Recovery()->WriteNow();
    ASSERT_EQ(RecoveryCopies().size(), 1);
    services->QueueMessageAnswer(mrNo); // "Нет" in the save question
    Form1->Close();
    ASSERT_TRUE(app.Terminated());
    // Destroying the window must not bring the copy back either, in contrast to the session end
    // above, where it stays.
    delete Form1;
    Form1 = nullptr;
    EXPECT_TRUE(RecoveryCopies().isEmpty());
}
