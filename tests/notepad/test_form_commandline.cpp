// Files named on the notepad's command line open as documents after the
// first activation's new document; one that cannot be read shows its error
// and leaves no empty document.
#include "test_form_fixture.h"

#include "notepad/logic/CommandLine.h"

namespace {

class NotepadCommandLine : public NotepadTest {
protected:
    // Starts as the program does with these command-line arguments.
    void StartWith(const QStringList &arguments)
    {
        WriteFile(QStringLiteral("KVQW_data.dat"), kSettings);
        plat::OverrideStartup(folder.path(), QStringList{QStringLiteral("Quenpad1")});
        app.SetTitle(QStringLiteral("Quenlow v1.1"));
        app.CreateForm(Form1);
        app.CreateForm(Form3);
        app.CreateForm(Form4);
        app.CreateForm(Form5);
        Form1->CommandLineDocuments =
            notepad::DocumentsFromArguments(QStringList{QStringLiteral("Quenpad1")} + arguments, folder.path());
        Form1->Show();
    }
};

TEST_F(NotepadCommandLine, OpensEveryNamedFileAfterTheNewDocument)
{
    WriteFile(QStringLiteral("план.txt"), "\xcf\xeb\xe0\xed\r\n\xe4\xed\xff"); // Windows-1251
    WriteFile(QStringLiteral("notes.txt"), "utf-8: \xd1\x91\xd0\xb6\n");
    StartWith({QStringLiteral("план.txt"), QString(), Path(QStringLiteral("notes.txt")), QStringLiteral("нет.txt")});

    ASSERT_EQ(Form1->MDIChildCount(), 3);
    EXPECT_EQ(Form1->Child(0)->Caption(), "Безымянный файл 1");
    TForm2 *plan = Form1->Child(1);
    EXPECT_EQ(plan->Caption(), Path(QStringLiteral("план.txt")));
    EXPECT_EQ(plan->FileName(), Path(QStringLiteral("план.txt")));
    EXPECT_EQ(plan->Memo1->Text(), "План\r\nдня");
    EXPECT_FALSE(plan->Memo1->Modified());
    // The new-document style of the settings file.
    EXPECT_EQ(plan->Memo1->Font().family(), "Courier New");
    EXPECT_EQ(plan->Memo1->Font().pointSize(), 12);
    EXPECT_EQ(Form1->Child(2)->Memo1->Text(), "utf-8: ёж\r\n");
    EXPECT_EQ(Form1->ActiveChild(), Form1->Child(2)); // the last one opened is in front

    // The missing file: its error, and no document for it.
    ASSERT_EQ(services->errors.size(), 1);
    EXPECT_EQ(services->errors[0],
              QStringLiteral("Cannot open file \"%1\". File not found.").arg(Path(QStringLiteral("нет.txt"))));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Form1->MDIChildCount(), 3);

    // Saving the opened document writes its own file.
    plan->Show();
    Type(plan, QStringLiteral("!"));
    Choose(Form1->N6);
    EXPECT_TRUE(ReadFile(QStringLiteral("план.txt")).startsWith("!\xcf\xeb\xe0\xed"));
}

TEST_F(NotepadCommandLine, OnlyTheFirstActivationOpensThem)
{
    WriteFile(QStringLiteral("a.txt"), "a");
    StartWith({QStringLiteral("a.txt")});
    ASSERT_EQ(Form1->MDIChildCount(), 2);
    Form4->Show();
    Form1->Show(); // a second activation adds a new document only
    ASSERT_EQ(Form1->MDIChildCount(), 3);
    EXPECT_EQ(Form1->ActiveChild()->Caption(), "Безымянный файл 3");
}

TEST_F(NotepadCommandLine, AFolderIsNoDocument)
{
    QDir(folder.path()).mkdir(QStringLiteral("dir"));
    StartWith({QStringLiteral("dir")});
    EXPECT_EQ(Form1->MDIChildCount(), 1);
    ASSERT_EQ(services->errors.size(), 1);
    EXPECT_TRUE(services->errors[0].startsWith(QStringLiteral("Cannot open file"))) << services->errors[0].toStdString();
}

} // namespace
