// Saves that keep the file as it was: a plain-text document goes back as plain
// text in its encoding and line ends, a formatted one asks before its
// formatting is dropped, a file changed on disk asks before it is replaced.
#include "EditorFixture.h"

#include "platform/Codec.h"
#include "platform/SaveChecks.h"

using plat::mrCancel;
using plat::mrNo;
using plat::mrYes;

namespace {

// Saves real files through the main window and compares the bytes on disk with what the document's
// form and the answers call for. The window is already running when a test begins; the test then
// writes a file, opens it, edits it and saves. Whether a save asks depends on two things:
// formatting in a document kept as plain text, and a file that changed after it was opened.
// Modified, the recorded messages and the file together show whether a save took place.
class EditorSaves : public EditorTest {
protected:
    // Starts with a usable geometry file, so the error list is empty when Open checks it.
    void SetUp() override { StartWithGeometry(); }

    // Opens through the menu command with the dialog's answer queued first. A failed ASSERT ends
    // only this helper, and the calling test carries on.
    void Open(const QString &name)
    {
        services->QueueFile(Path(name), 1);
        Choose(Form1->Open1);
        ASSERT_TRUE(services->errors.isEmpty()) << services->errors.join('\n').toStdString();
    }
    // Makes the word at the document's start bold, as the format toolbar does.
    static void MakeFirstCharactersBold()
    {
        Form1->memo1->SetSelStart(0);
        Form1->memo1->SetSelLength(3);
        Form1->memo1->SelAttributes().SetStyle(plat::fsBold);
        // Setting the start drops the selection, so text typed afterwards goes in at the caret and
        // replaces nothing.
        Form1->memo1->SetSelStart(0);
    }
};

struct PlainFile {
    const char *name;
    QByteArray bytes;
    QByteArray edited; // after typing "Ж" at the start
};

class EditorPlainFiles : public EditorSaves, public ::testing::WithParamInterface<PlainFile> {};

// Compares whole files, so a changed encoding, line end or byte order mark fails as surely as a
// wrong letter.
TEST_P(EditorPlainFiles, CtrlSWritesThePlainFileBackWithOnlyTheEdit)
{
    const PlainFile &c = GetParam();
    WriteFile("doc.txt", c.bytes);
    Open("doc.txt");
    Form1->memo1->SetSelStart(0);
    Type(Form1->memo1, QStringLiteral("Ж"));
    Form1->ToolButton3->click(); // Ctrl+S
    EXPECT_EQ(ReadFile("doc.txt"), c.edited);
    EXPECT_FALSE(Form1->memo1->Modified());
    EXPECT_TRUE(services->messages.empty()) << "a plain document asks nothing";
}

// "Ж" is the single byte C6 in Windows-1251 and two bytes in UTF-8. In the last row it has to go
// after the byte order mark, which stays first, and the lone CR must not become CR LF.
INSTANTIATE_TEST_SUITE_P(
    Files, EditorPlainFiles,
    ::testing::Values(
        PlainFile{"Cp1251Lf", QByteArray("\xEE\xE4\xE8\xED\n\xE4\xE2\xE0\n"), QByteArray("\xC6\xEE\xE4\xE8\xED\n\xE4\xE2\xE0\n")},
        PlainFile{"Utf8CrLf", QStringLiteral("один\r\nдва\r\n\r\n").toUtf8(),
                  QStringLiteral("Жодин\r\nдва\r\n\r\n").toUtf8()},
        PlainFile{"Utf8BomCr", "\xEF\xBB\xBF" + QStringLiteral("один\rдва").toUtf8(),
                  "\xEF\xBB\xBF" + QStringLiteral("Жодин\rдва").toUtf8()}),
    [](const auto &info) { return std::string(info.param.name); });

// The .txt name does not make this a plain document: what was read from the file decides the form
// it is saved in.
TEST_F(EditorSaves, AnRtfDocumentStaysRtf)
{
    WriteFile("doc.txt", "{\\rtf1\\ansi {\\b bold}\\par}");
    Open("doc.txt");
    Type(Form1->memo1, "x");
    Form1->Save1->Click();
    EXPECT_TRUE(ReadFile("doc.txt").startsWith("{\\rtf1"));
    EXPECT_TRUE(services->messages.empty());
}

struct QuestionCase {
    const char *name;
    int answer;         // to the question before formatting is dropped
    const char *form;   // "plain", "rtf" or "none" (nothing written)
};

class EditorFormattedPlain : public EditorSaves, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(EditorFormattedPlain, AsksBeforeTheFormattingIsDropped)
{
    const QuestionCase &c = GetParam();
    WriteFile("doc.txt", "one\ntwo\n");
    Open("doc.txt");
    MakeFirstCharactersBold();
    services->QueueMessageAnswer(c.answer);
    Choose(Form1->Save1);
    ASSERT_EQ(services->messages.size(), 1u);
    EXPECT_TRUE(services->messages[0].text.contains("RTF")) << services->messages[0].text.toStdString();
    EXPECT_EQ(services->messages[0].buttons, plat::mbYes | plat::mbNo | plat::mbCancel);
    const QByteArray bytes = ReadFile("doc.txt");
    // "plain" and "none" expect the same bytes, because bold changes no text. The Modified check
    // below tells them apart: it is cleared by a save and kept on cancel.
    if (QByteArray(c.form) == "plain")
        EXPECT_EQ(bytes, "one\ntwo\n");
    else if (QByteArray(c.form) == "rtf")
        EXPECT_TRUE(bytes.startsWith("{\\rtf1") && bytes.contains("\\b")) << bytes.toStdString();
    else
        EXPECT_EQ(bytes, "one\ntwo\n");
    EXPECT_EQ(Form1->memo1->Modified(), QByteArray(c.form) == "none");
    EXPECT_TRUE(services->errors.isEmpty());

    // The answer is not remembered: the next save of the same form asks again.
    if (QByteArray(c.form) != "rtf") {
        services->QueueMessageAnswer(mrCancel);
        Choose(Form1->Save1);
        EXPECT_EQ(services->messages.size(), 2u);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, EditorFormattedPlain,
                         ::testing::Values(QuestionCase{"YesSavesRtf", mrYes, "rtf"},
                                           QuestionCase{"NoKeepsPlain", mrNo, "plain"},
                                           QuestionCase{"CancelWritesNothing", mrCancel, "none"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(EditorSaves, SaveOfAFileChangedOnDiskAsksFirst)
{
    WriteFile("doc.txt", "mine");
    Open("doc.txt");
    Type(Form1->memo1, "x");
    // Has to come after Open, so that the file no longer matches what the window read.
    WriteFile("doc.txt", "the notepad's text"); // saved meanwhile by another program

    services->QueueMessageAnswer(mrNo);
    Choose(Form1->Save1);
    ASSERT_EQ(services->messages.size(), 1u);
    EXPECT_EQ(services->messages[0].text, plat::ChangedOnDiskQuestion(Path("doc.txt")));
    EXPECT_EQ(ReadFile("doc.txt"), "the notepad's text");
    EXPECT_TRUE(Form1->memo1->Modified());

    services->QueueMessageAnswer(mrYes);
    Choose(Form1->Save1);
    // Yes replaces the other program's text completely: nothing is merged.
    EXPECT_EQ(ReadFile("doc.txt"), "xmine");
    // Saved now: the next save asks nothing.
    Type(Form1->memo1, "y");
    Choose(Form1->Save1);
    // Still the two earlier questions, one answered No and one Yes; the third save added none.
    EXPECT_EQ(services->messages.size(), 2u);
    EXPECT_EQ(ReadFile("doc.txt"), "xymine");
}

TEST_F(EditorSaves, AFormattedDocumentSavedAsTextFileAsksAndCancelKeepsTheDialogsChoiceUnwritten)
{
    Type(Form1->memo1, "abc");
    MakeFirstCharactersBold();
    // The chosen name has no extension, and the check below looks for note.txt, the name a text
    // save would produce.
    services->QueueFile(Path("note"), 1);
    services->QueueMessageAnswer(mrCancel);
    Choose(Form1->Saveas1);
    EXPECT_FALSE(QFile::exists(Path("note.txt")));
    EXPECT_EQ(Form1->Caption(), "Velmirant Text Editor 3 - Новый");
}

// In "one two one two" the matches start at 4 and 12. Each search goes on from the current
// selection, so the second press moves from 4 to 12. The third does not wrap round to 4: it beeps
// and leaves the selection alone.
TEST_F(EditorSaves, ReplaceDialogsFindNextFindsAsTheFindDialogDoes)
{
    SetDocument("one two one two", 0);
    Choose(Form1->Replace1);
    services->PressFindNext("two", true);
    EXPECT_EQ(Form1->memo1->SelStart(), 4);
    EXPECT_EQ(Form1->memo1->SelLength(), 3);
    services->PressFindNext("two", true);
    EXPECT_EQ(Form1->memo1->SelStart(), 12);
    services->PressFindNext("two", true);
    EXPECT_EQ(services->beeps, 1);
    EXPECT_EQ(Form1->memo1->SelStart(), 12) << "nothing further: the selection stays";
    EXPECT_EQ(Form1->memo1->Text(), "one two one two") << "Find Next replaces nothing";
}

} // namespace
