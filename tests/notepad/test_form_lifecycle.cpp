// The frame's life: start-up from the settings file, each activation's new
// document, the close that asks about edited documents and writes the
// settings file, and the about window.
#include "test_form_fixture.h"

#include "notepad/logic/DocumentRules.h"
#include "notepad/logic/Languages.h"
#include "notepad/logic/Settings.h"

#include <QFileInfo>

using plat::wsMaximized;

namespace {

struct StartCase {
    const char *name;
    const char *settings; // null: no settings file
    int width, height, left, top; // -1: not checked (the default placement)
    bool statusBar, toolBar;
    const char *language; // the caption table applied, null for the design captions
    QStringList errors;
};

class NotepadStart : public NotepadTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(NotepadStart, AppliesTheSettingsFile)
{
    const StartCase &c = GetParam();
    Start(c.settings);
    EXPECT_EQ(services->errors, c.errors);
    if (c.width >= 0) {
        EXPECT_EQ(Form1->Width(), c.width);
        EXPECT_EQ(Form1->Height(), c.height);
        EXPECT_EQ(Form1->Left(), c.left);
        EXPECT_EQ(Form1->Top(), c.top);
    }
    EXPECT_EQ(Form1->StatusBar1->Visible(), c.statusBar);
    EXPECT_EQ(Form1->N25->Checked(), c.statusBar);
    EXPECT_EQ(Form1->ToolBar1->Visible(), c.toolBar);
    EXPECT_EQ(Form1->N32->Checked(), c.toolBar);

    const auto table = c.language ? *notepad::CaptionTableForWord(QString::fromLatin1(c.language))
                                  : notepad::DesignCaptions();
    for (const notepad::MenuCaption &row : table)
        EXPECT_EQ(Form1->MenuItemNamed(row.item)->Caption(), row.caption) << row.item.toStdString();

    // The first activation opened the first document, maximised.
    ASSERT_EQ(Form1->MDIChildCount(), 1);
    EXPECT_EQ(Active()->Caption(), "Безымянный файл 1");
    if (c.errors.isEmpty())
        EXPECT_EQ(Active()->WindowState(), wsMaximized);
}

const StartCase kStartCases[] = {
    {"English", NotepadTest::kSettings, 640, 480, 30, 40, true, true, "english", {}},
    {"FrenchBarsHidden",
     "french\r\nTahoma\r\n10\r\n0\r\n0\r\nfalse\r\nfalse\r\n500\r\n400\r\n-4\r\n0\r\n", 500, 400, 0, 0, false,
     false, "french", {}},
    // Fitted to the offscreen screen's 800 x 800, title bar in reach.
    {"HugeWindowFitsTheScreen",
     "english\r\nTahoma\r\n10\r\n0\r\n0\r\ntrue\r\ntrue\r\n2147483647\r\n2147483647\r\n-100\r\n-100\r\n", 800,
     800, 0, 0, true, true, "english", {}},
    {"FarPlaceComesBackOnScreen",
     "english\r\nTahoma\r\n10\r\n0\r\n0\r\ntrue\r\ntrue\r\n500\r\n400\r\n50000\r\n50000\r\n", 500, 400,
     300, 400, true, true, "english", {}},
    {"RussianShownWordsNotExact",
     "russian\r\nTahoma\r\n10\r\n0\r\n0\r\nTrue\r\nfalse \r\n500\r\n400\r\n10\r\n20\r\n", 500, 400, 10, 20, true,
     true, "russian", {}},
    {"UnknownLanguageKeepsDesign",
     "german\r\nTahoma\r\n10\r\n0\r\n0\r\ntrue\r\nfalse\r\n500\r\n400\r\n10\r\n20\r\n", 500, 400, 10, 20, true,
     false, nullptr, {}},
    // A bad height: the width before it is applied, the marks are not.
    {"BadPlacementValue",
     "english\r\nTahoma\r\n10\r\n0\r\n0\r\nfalse\r\nfalse\r\n500\r\nabc\r\n10\r\n20\r\n", -1, -1, -1, -1, true,
     true, "english", {"'abc' is not a valid integer value."}},
    // No file: the error, then the first New fails on the empty font size and
    // the language is not applied.
    {"MissingFile", nullptr, -1, -1, -1, -1, true, true, nullptr,
     {"File not found.", "'' is not a valid integer value."}},
};

INSTANTIATE_TEST_SUITE_P(Settings, NotepadStart, ::testing::ValuesIn(kStartCases),
                         [](const auto &info) { return std::string(info.param.name); });

class NotepadLife : public NotepadTest {};

TEST_F(NotepadLife, NewDocumentsTakeTheStoredFontAndColours)
{
    Start();
    const plat::TMemo *memo = Active()->Memo1;
    EXPECT_EQ(memo->Font().family(), "Courier New");
    EXPECT_EQ(memo->Font().pointSize(), 12);
    EXPECT_EQ(memo->FontColor(), 255);
    EXPECT_EQ(memo->Color(), 0xFFFFFF);
    EXPECT_FALSE(memo->Modified());
}

TEST_F(NotepadLife, EachActivationAddsADocument)
{
    Start();
    services->QueueModal([](plat::TForm &f) { f.Close(); });
    Form5->ShowModal(); // a modal window closing is no activation of the frame
    EXPECT_EQ(Form1->MDIChildCount(), 1);
    Form4->Show();
    Form1->Show();
    ASSERT_EQ(Form1->MDIChildCount(), 2);
    EXPECT_EQ(Active()->Caption(), "Безымянный файл 2");
}

TEST_F(NotepadLife, CloseWritesTheElevenLinesThatReadBack)
{
    Start();
    Form1->N38->Click(); // French
    Form1->SetBounds(12, 34, 700, 500);
    Choose(Form1->N5);
    EXPECT_TRUE(app.Terminated());
    EXPECT_TRUE(services->errors.isEmpty()) << services->errors.join('|').toStdString();
    EXPECT_EQ(ReadFile("KVQW_data.dat"), "french\r\nMS Sans Serif\r\n8\r\n255\r\n16777215\r\n"
                                         "true\r\ntrue\r\n700\r\n500\r\n12\r\n34\r\n");
    const notepad::SettingsLoad back = notepad::ReadSettingsFile(Path("KVQW_data.dat"));
    EXPECT_TRUE(back.Complete());
    EXPECT_EQ(back.fontSize, "8");
    EXPECT_EQ(back.width, 700);
}

TEST_F(NotepadLife, CloseWithoutDocumentsWritesNothing)
{
    Start();
    Active()->Close(); // empty: closes without a prompt
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Form1->MDIChildCount(), 0);
    Form1->Close();
    EXPECT_TRUE(app.Terminated());
    EXPECT_EQ(ReadFile("KVQW_data.dat"), NotepadTest::kSettings);
}

TEST_F(NotepadLife, UnwritableSettingsFileIsReportedAndTheProgramEnds)
{
    Start();
    QFile::remove(Path("KVQW_data.dat"));
    QDir(folder.path()).mkdir("KVQW_data.dat"); // a folder in the file's place
    Form1->Close();
    ASSERT_EQ(services->errors.size(), 1);
    EXPECT_TRUE(app.Terminated());
}

// A settings file is a few hundred bytes: one of more than 64 KB (good
// lines and a tail of blank lines here) is not read, as a missing one: the
// error box says why, nothing of it is applied, and the close writes a
// settings file of eleven lines anew.
TEST_F(NotepadLife, ASettingsFileOfMoreThan64KBIsNotRead)
{
    QByteArray file = NotepadTest::kSettings;
    while (file.size() <= 64 * 1024)
        file += "\r\n";
    Start(file.constData());
    EXPECT_EQ(services->errors,
              (QStringList{QStringLiteral("Cannot open file \"%1\". The file is larger than 65536 bytes.")
                               .arg(Path("KVQW_data.dat")),
                           "'' is not a valid integer value."}));
    EXPECT_TRUE(Form1->Language.isEmpty());
    EXPECT_NE(Form1->Width(), 640);

    Form1->Close();
    EXPECT_TRUE(app.Terminated());
    const notepad::SettingsLoad written = notepad::ReadSettingsFile(Path("KVQW_data.dat"));
    EXPECT_TRUE(written.Complete()) << written.ErrorMessage().toStdString();
    EXPECT_EQ(written.width, Form1->Width());
    EXPECT_LT(QFileInfo(Path("KVQW_data.dat")).size(), 200);
}

// A stored size below the least the frame can take (negative here) opens the
// frame at that least size, and the close writes the size it has back, not
// the 1 x 1 it never had.
TEST_F(NotepadLife, ASizeBelowTheSmallestIsWrittenBackAsTheFrameIs)
{
    Start("english\r\nTahoma\r\n10\r\n0\r\n0\r\ntrue\r\ntrue\r\n-500\r\n-400\r\n10\r\n20\r\n");
    ASSERT_TRUE(services->errors.isEmpty()) << services->errors.join('|').toStdString();
    const int width = Form1->Width();
    const int height = Form1->Height();
    // The frame as it is shown (its frame counts as zero offscreen); its
    // least height grows by a pixel or two once a maximised document is in it.
    EXPECT_EQ(width, Form1->size().width());
    EXPECT_NEAR(height, Form1->size().height(), 2);
    EXPECT_GT(width, 100);
    EXPECT_GT(height, 100);

    Form1->Close();
    ASSERT_TRUE(app.Terminated());
    const notepad::SettingsLoad written = notepad::ReadSettingsFile(Path("KVQW_data.dat"));
    EXPECT_EQ(written.width, width);
    EXPECT_EQ(written.height, height);
    EXPECT_EQ(written.left, 10);
    EXPECT_EQ(written.top, 20);
}

TEST_F(NotepadLife, ExitAsksForEveryEditedDocumentOnly)
{
    Start();
    Type(Active(), "one");
    Choose(Form1->N1); // 2: not edited
    Choose(Form1->N1); // 3: edited
    Type(Active(), "three");
    AnswerPrompt(false);
    AnswerPrompt(false);
    Choose(Form1->N5);
    EXPECT_TRUE(app.Terminated());
    EXPECT_EQ(services->modalForms, (std::vector<QString>{"Закрыть", "Закрыть"}));
}

TEST_F(NotepadLife, ExitStopsWhenAChosenSaveDoesNotHappen)
{
    Start();
    Type(Active(), "keep me");
    AnswerPrompt(true);
    services->QueueCancel();
    Form1->Close();
    EXPECT_FALSE(app.Terminated());
    ASSERT_EQ(Form1->MDIChildCount(), 1);
    EXPECT_EQ(Active()->Memo1->Text(), "keep me");
    EXPECT_TRUE(Message().isEmpty());
    // The prompt named the document.
    EXPECT_EQ(Form3->Label1->Caption(), notepad::SavePromptText("Безымянный файл 1"));

    // Saving it lets the program end.
    AnswerPrompt(true);
    services->QueueFile(Path("kept.txt"));
    Form1->Close();
    EXPECT_TRUE(app.Terminated());
    EXPECT_EQ(ReadFile("kept.txt"), "keep me");
}

TEST_F(NotepadLife, AboutShowsTheMemoryFiguresOfStartUp)
{
    services->memory = {quint64(16) * 1024 * 1024 * 1024, 37};
    Start();
    services->memory = {1024, 99}; // later changes are not shown
    services->QueueModal([](plat::TForm &f) {
        EXPECT_EQ(Form5->Label1->Caption(), notepad::TotalMemoryText(quint64(16) * 1024 * 1024 * 1024));
        EXPECT_EQ(Form5->Label2->Caption(), "37 %");
        Form5->SpeedButton1->Click();
        EXPECT_FALSE(f.InModalState());
    });
    Choose(Form1->N37);
    EXPECT_EQ(services->modalForms, (std::vector<QString>{"О программе..."}));
}

TEST(NotepadInstall, ShippedSettingsFileIsTheDefaults)
{
    const notepad::SettingsLoad s =
        notepad::ReadSettingsFile(QStringLiteral(TEST_DATA_DIR "/../../data/notepad/KVQW_data.dat"));
    ASSERT_TRUE(s.Complete());
    const notepad::SettingsToWrite d = notepad::DefaultSettings();
    EXPECT_EQ(s.language, d.language);
    EXPECT_EQ(s.fontName, d.fontName);
    EXPECT_EQ(s.fontSize, QString::number(d.fontSize));
    EXPECT_EQ(s.fontColor, d.fontColor);
    EXPECT_EQ(s.memoColor, d.memoColor);
    EXPECT_EQ(s.statusBarShown, d.statusBarShown);
    EXPECT_EQ(s.toolBarShown, d.toolBarShown);
    EXPECT_EQ(s.width, d.width);
    EXPECT_EQ(s.height, d.height);
    EXPECT_EQ(s.left, d.left);
    EXPECT_EQ(s.top, d.top);
}

} // namespace
