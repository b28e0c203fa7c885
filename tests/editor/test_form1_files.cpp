// The file commands: New, Open, Save, Save as, Save text and the tab caption.
#include "EditorFixture.h"

#include "platform/Codec.h"

using plat::mrCancel;
using plat::mrNo;
using plat::mrYes;

namespace {

class EditorFiles : public EditorTest {
protected:
    void SetUp() override { StartWithGeometry(); }
    QString Title() const { return Form1->Caption(); }
};

TEST_F(EditorFiles, NewAsksFirstAndCancelKeepsTheDocument)
{
    Type(Form1->memo1, "abc");
    services->QueueMessageAnswer(mrCancel);
    Choose(Form1->Create1);
    EXPECT_EQ(Form1->memo1->Text(), "abc");
    services->QueueMessageAnswer(mrNo);
    Form1->ToolButton1->click();
    EXPECT_EQ(Form1->memo1->Text(), "");
    EXPECT_FALSE(Form1->memo1->Modified());
    EXPECT_EQ(Title(), "Velmirant Text Editor 3 - Новый");
    EXPECT_EQ(services->messages.size(), 2u);
}

TEST_F(EditorFiles, OpenLoadsByContentAndSaveWritesBackToTheOpenedFile)
{
    WriteFile("letter.rtf", plat::ToCp1251(QStringLiteral("просто текст")));
    services->QueueFile(Path("letter.rtf"), 2);
    Form1->Open1->Click();
    ASSERT_EQ(services->fileRequests.size(), 1u);
    EXPECT_EQ(services->fileRequests[0].filter, "Текстовый файл|*.txt|RTF-файл|*.rtf|Все файлы|*.*");
    EXPECT_EQ(Form1->memo1->Text(), "просто текст");
    EXPECT_EQ(Title(), "Velmirant Text Editor 3 - letter.rtf");
    EXPECT_FALSE(Form1->memo1->Modified());

    // Another dialog moves the current folder elsewhere; Save still writes the opened file.
    QTemporaryDir elsewhere;
    QDir::setCurrent(elsewhere.path());
    Type(Form1->memo1, "ещё ");
    Form1->Save1->Click();
    EXPECT_FALSE(Form1->memo1->Modified());
    // Plain text read is written back as plain text, whatever the name says.
    EXPECT_EQ(ReadFile("letter.rtf"), plat::ToCp1251(QStringLiteral("ещё просто текст")));
    EXPECT_FALSE(QFile::exists(elsewhere.filePath("letter.rtf")));
    EXPECT_EQ(services->fileRequests.size(), 1u);
}

TEST_F(EditorFiles, FailedOpenLeavesEverythingAsItWas)
{
    Type(Form1->memo1, "keep");
    services->QueueMessageAnswer(mrNo);
    services->QueueFile(Path("missing.txt"));
    Choose(Form1->Open1);
    ASSERT_EQ(services->errors.size(), 1);
    EXPECT_TRUE(services->errors[0].startsWith("Cannot open file")) << services->errors[0].toStdString();
    EXPECT_EQ(Form1->memo1->Text(), "keep");
    EXPECT_TRUE(Form1->memo1->Modified());
    EXPECT_EQ(Title(), "Velmirant Text Editor 3 - Новый");
}

TEST_F(EditorFiles, FailedSaveKeepsTheFlagAndReportsTheError)
{
    Type(Form1->memo1, "x");
    services->QueueFile(Path("no/such/folder/x"), 2);
    Choose(Form1->Saveas1);
    ASSERT_EQ(services->errors.size(), 1);
    EXPECT_TRUE(Form1->memo1->Modified());
    EXPECT_EQ(Title(), "Velmirant Text Editor 3 - Новый");
}

struct SaveCase {
    const char *name;
    bool saveText;      // Save text instead of Save as
    QString typed;
    int entry;
    QString written;    // file that must exist afterwards
    QString title;      // document name shown
    bool plain;         // written as plain text, else RTF
    int proposedEntry;  // the entry the next save dialog proposes for the file written
};

class EditorSaveEntries : public EditorFiles, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(EditorSaveEntries, WritesTheFormTheCommandSaysToThePathTheEntrySays)
{
    const auto &c = GetParam();
    Type(Form1->memo1, "строка");
    services->QueueFile(Path(c.typed), c.entry);
    (c.saveText ? Form1->N18 : Form1->Saveas1)->Click();
    ASSERT_TRUE(QFile::exists(Path(c.written))) << c.written.toStdString();
    const QByteArray bytes = ReadFile(c.written);
    if (c.saveText) // display lines, each followed by a line end
        EXPECT_EQ(bytes, plat::ToCp1251(QStringLiteral("строка\r\n")));
    else if (c.plain)
        EXPECT_EQ(bytes, plat::ToCp1251(QStringLiteral("строка")));
    else
        EXPECT_TRUE(bytes.startsWith("{\\rtf1"));
    EXPECT_EQ(Title(), "Velmirant Text Editor 3 - " + c.title);
    EXPECT_TRUE(Form1->memo1->Modified()); // Save as and Save text leave the flag alone
    // The next save dialog proposes the file written, with its own type
    // (all files where the name has no extension of that type).
    services->QueueCancel();
    Form1->Saveas1->Click();
    EXPECT_EQ(services->fileRequests.back().filterIndex, c.proposedEntry);
    EXPECT_EQ(services->fileRequests.back().fileName, Path(c.written));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, EditorSaveEntries,
    ::testing::Values(SaveCase{"as_txt", false, "note", 1, "note.txt", "note", true, 1},
                      SaveCase{"as_rtf", false, "note", 2, "note.rtf", "note", false, 2},
                      SaveCase{"as_all", false, "note.doc", 3, "note.doc", "note.doc", false, 3},
                      SaveCase{"as_all_txt", false, "note.Txt", 3, "note.Txt", "note.Txt", true, 1},
                      SaveCase{"as_no_double", false, "letter.TXT", 1, "letter.TXT", "letter.TXT", true, 1},
                      SaveCase{"text_txt", true, "plain", 1, "plain.txt", "plain", true, 1},
                      // Plain text never goes into a ".rtf" name.
                      SaveCase{"text_rtf", true, "plain", 2, "plain.txt", "plain", true, 1},
                      SaveCase{"text_all", true, "plain.text", 3, "plain.text", "plain.text", true, 3}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(EditorFiles, SaveAfterSaveAsWritesTheSameFile)
{
    Type(Form1->memo1, "x");
    services->QueueFile(Path("note"), 2);
    Form1->Saveas1->Click();
    Type(Form1->memo1, "y");
    Form1->Save1->Click();
    EXPECT_FALSE(Form1->memo1->Modified());
    EXPECT_FALSE(QFile::exists(Path("note")));
    EXPECT_TRUE(ReadFile("note.rtf").contains("xy"));
}

TEST_F(EditorFiles, SaveOfANewDocumentRunsSaveAsAndKeepsTheFlagWhenCancelled)
{
    Type(Form1->memo1, "x");
    services->QueueCancel();
    Form1->ToolButton3->click();
    EXPECT_EQ(services->fileRequests.size(), 1u);
    EXPECT_TRUE(Form1->memo1->Modified());
    EXPECT_TRUE(services->errors.isEmpty());
}

TEST_F(EditorFiles, SaveTextWritesLongLinesWholeInTheDocumentsEncoding)
{
    const QString longLine = QString(5000, QLatin1Char('a')) + QStringLiteral("ā"); // not in Windows-1251
    Form1->memo1->SetWordWrap(false);
    Form1->memo1->SetText(longLine);
    services->QueueFile(Path("long"), 1);
    Form1->N18->Click();
    EXPECT_EQ(QString::fromUtf8(ReadFile("long.txt")), longLine + "\r\n");
}

TEST_F(EditorFiles, TabShowsTheDocumentName)
{
    services->QueueFile(Path("report"), 2);
    Form1->Saveas1->Click();
    Form1->Timer2Timer(Form1->Timer2);
    EXPECT_EQ(Form1->TabSheet1->Caption(), "report");
}

} // namespace
