// The document commands: New, Open, Save, Save as, the save message and
// sounds, the save prompt of a closing document, and the mended faults
// (each document keeps its own file, no success reported for nothing, the
// prompt keeps a document that was not saved, Open asks first, no doubled
// extension).
#include "test_form_fixture.h"

#include "notepad/logic/DocumentRules.h"
#include "platform/Codec.h"

#include <QFileInfo>

namespace {

class NotepadFiles : public NotepadTest {
protected:
    void SetUp() override
    {
        NotepadTest::SetUp();
        Start();
    }
    QString SaveSound() const { return notepad::SaveSoundPath(Form1->ProgramDir); }
    QString ActionSound() const { return notepad::ActionSoundPath(Form1->ProgramDir); }
    static void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(NotepadFiles, NewNumbersByTheDocumentsOpen)
{
    Form1->SpeedButton1->click();
    Choose(Form1->N39);
    EXPECT_EQ(Active()->Caption(), "Безымянный файл 3");
    Form1->Child(0)->Close();
    Flush();
    Choose(Form1->N1);
    EXPECT_EQ(Active()->Caption(), "Безымянный файл 3"); // two documents share a caption
    EXPECT_EQ(Form1->MDIChildCount(), 3);
}

TEST_F(NotepadFiles, SaveWithoutAFileReportsFailure)
{
    Type(Active(), "text");
    Choose(Form1->N6);
    EXPECT_EQ(Message(), "Неудачно!!!");
    EXPECT_EQ(services->sounds, QStringList{ActionSound()});
    EXPECT_TRUE(services->fileRequests.empty());
    Form1->Timer2Timer(nullptr);
    EXPECT_TRUE(Message().isEmpty());
}

TEST_F(NotepadFiles, SaveAsWritesAndLaterSavesGoToTheSameFile)
{
    Type(Active(), "первая");
    services->QueueFile(Path("doc.txt"));
    Choose(Form1->N3);
    ASSERT_EQ(services->fileRequests.size(), 1u);
    EXPECT_EQ(services->fileRequests[0].fileName, "Безымянный файл 1.txt");
    EXPECT_EQ(services->fileRequests[0].filter, "Текст|*.txt|Все файлы|*.*");
    EXPECT_EQ(ReadFile("doc.txt"), plat::ToCp1251(QStringLiteral("первая")));
    EXPECT_EQ(Active()->Caption(), Path("doc.txt"));
    EXPECT_FALSE(Active()->Memo1->Modified());
    EXPECT_EQ(Message(), "Сохранение...");
    EXPECT_EQ(services->sounds, QStringList{SaveSound()});

    // Save as again proposes the name without a second ".txt".
    services->QueueCancel();
    Choose(Form1->N3);
    EXPECT_EQ(services->fileRequests[1].fileName, Path("doc.txt"));

    Type(Active(), " вторая");
    Form1->SpeedButton4->click();
    EXPECT_EQ(ReadFile("doc.txt"), plat::ToCp1251(QStringLiteral("первая вторая")));
    EXPECT_EQ(services->sounds.size(), 2);
    EXPECT_EQ(services->fileRequests.size(), 2u);
}

TEST_F(NotepadFiles, NothingSavedReportsNoSuccess)
{
    Type(Active(), "x");
    services->QueueCancel();
    Choose(Form1->N3); // cancelled
    services->QueueFile(Path("no/such/folder/x.txt"));
    Choose(Form1->N3); // failed write
    EXPECT_EQ(services->errors.size(), 1);
    EXPECT_TRUE(Message().isEmpty());
    EXPECT_TRUE(services->sounds.isEmpty());
    EXPECT_EQ(Active()->Caption(), "Безымянный файл 1");
    EXPECT_TRUE(Active()->Memo1->Modified());

    Active()->Memo1->SetText(QString()); // emptied: closes without the prompt
    Active()->Close();
    Flush();
    EXPECT_EQ(Form1->MDIChildCount(), 0);
    Choose(Form1->N6); // no document open
    EXPECT_EQ(Message(), "Неудачно!!!");
    EXPECT_EQ(services->sounds, QStringList{ActionSound()});
}

TEST_F(NotepadFiles, EachDocumentKeepsItsOwnFile)
{
    WriteFile("b.txt", "bbb");
    TForm2 *a = Active();
    Type(a, "aaa");
    services->QueueFile(Path("a.txt"));
    Choose(Form1->N3);
    Choose(Form1->N1);
    TForm2 *b = Active();
    services->QueueFile(Path("b.txt"));
    Choose(Form1->N40);
    EXPECT_EQ(b->Caption(), Path("b.txt"));
    EXPECT_EQ(b->Memo1->Text(), "bbb");

    a->Show();
    Type(a, "+");
    Choose(Form1->N6);
    EXPECT_EQ(ReadFile("a.txt"), "aaa+");
    EXPECT_EQ(ReadFile("b.txt"), "bbb");
    // Save as of an opened document offers its own name once.
    services->QueueCancel();
    b->Show();
    Choose(Form1->N3);
    EXPECT_EQ(services->fileRequests.back().fileName, Path("b.txt"));
}

struct OpenCase {
    const char *name;
    const char *typed;  // unsaved edits in the active document, or null
    int answer;         // prompt: 0 "Нет", 1 "Сохранить" with the dialog cancelled
    bool opened;
};

class NotepadOpen : public NotepadFiles, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(NotepadOpen, AsksBeforeReplacingUnsavedEdits)
{
    const OpenCase &c = GetParam();
    WriteFile("in.txt", "from file");
    if (c.typed)
        Type(Active(), c.typed);
    services->QueueFile(Path("in.txt"));
    if (c.typed) {
        AnswerPrompt(c.answer == 1);
        if (c.answer == 1)
            services->QueueCancel();
    }
    Form1->SpeedButton2->click();
    EXPECT_EQ(services->modalForms.size(), c.typed ? 1u : 0u);
    EXPECT_EQ(Active()->Memo1->Text(), c.opened ? "from file" : c.typed);
    EXPECT_EQ(Active()->Caption(), c.opened ? Path("in.txt") : "Безымянный файл 1");
    EXPECT_EQ(services->PendingAnswers(), 0u);
}

const OpenCase kOpenCases[] = {
    {"NoEdits", nullptr, 0, true},
    {"EditsAnsweredNo", "draft", 0, true},
    {"EditsSaveCancelled", "draft", 1, false},
};
INSTANTIATE_TEST_SUITE_P(Open, NotepadOpen, ::testing::ValuesIn(kOpenCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(NotepadFiles, OpenOfAMissingFileChangesNothing)
{
    Type(Active(), "keep");
    services->QueueFile(Path("missing.txt"));
    AnswerPrompt(false);
    Choose(Form1->N2);
    ASSERT_EQ(services->errors.size(), 1);
    EXPECT_TRUE(services->errors[0].startsWith("Cannot open file")) << services->errors[0].toStdString();
    EXPECT_EQ(Active()->Memo1->Text(), "keep");
    EXPECT_EQ(Active()->Caption(), "Безымянный файл 1");
}

TEST_F(NotepadFiles, Utf8FileIsSavedBackAsUtf8)
{
    const QByteArray utf8 = QStringLiteral("Привет, мир\r\n").toUtf8();
    WriteFile("u.txt", utf8);
    services->QueueFile(Path("u.txt"));
    Choose(Form1->N2);
    EXPECT_EQ(Active()->Memo1->Text(), QStringLiteral("Привет, мир\r\n"));
    Choose(Form1->N6);
    EXPECT_EQ(ReadFile("u.txt"), utf8);
}

// The first document opens maximised and each new one with it; closing the
// active one leaves the one before it active and maximised, not a small
// window in an empty frame.
TEST_F(NotepadFiles, DocumentsStayMaximisedWhenOneCloses)
{
    Choose(Form1->N1);
    Choose(Form1->N1);
    ASSERT_EQ(Form1->MDIChildCount(), 3);
    for (const int next : {1, 0}) {
        Active()->Close(); // empty: closes without a prompt
        Flush();
        ASSERT_EQ(Form1->ActiveChildIndex(), next);
        EXPECT_EQ(Active()->WindowState(), plat::wsMaximized);
        EXPECT_EQ(Active()->Caption(), notepad::NewDocumentCaption(next));
    }
}

struct CloseCase {
    const char *name;
    const char *text;   // the document's text
    int answer;         // -1 no prompt expected, 0 "Нет", 1 "Сохранить" + cancel, 2 "Сохранить" + file
    bool closed;
};

class NotepadChildClose : public NotepadFiles, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(NotepadChildClose, AsksWhenTheDocumentHoldsText)
{
    const CloseCase &c = GetParam();
    Active()->Memo1->SetText(QString::fromUtf8(c.text));
    if (c.answer >= 0)
        AnswerPrompt(c.answer >= 1);
    if (c.answer == 1)
        services->QueueCancel();
    if (c.answer == 2)
        services->QueueFile(Path("closed.txt"));
    Active()->Close();
    Flush();
    EXPECT_EQ(services->modalForms.size(), c.answer >= 0 ? 1u : 0u);
    EXPECT_EQ(Form1->MDIChildCount(), c.closed ? 0 : 1);
    EXPECT_EQ(QFileInfo::exists(Path("closed.txt")), c.answer == 2);
    EXPECT_EQ(services->PendingAnswers(), 0u);
}

const CloseCase kCloseCases[] = {
    {"Empty", "", -1, true},
    {"OnlyALineBreak", "\r\n", 0, true},
    {"AnsweredNo", "text", 0, true},
    {"SaveCancelledKeepsIt", "text", 1, false},
    {"SavedThenClosed", "text", 2, true},
};
INSTANTIATE_TEST_SUITE_P(Close, NotepadChildClose, ::testing::ValuesIn(kCloseCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
