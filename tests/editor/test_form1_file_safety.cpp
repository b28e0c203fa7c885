// Nothing the person made is lost or changed behind their back by the file
// commands: a refused file is never the document's, Save text makes the
// document plain, sizes come back as typed, a cancelled save keeps the
// changes, and what an office document holds is not dropped unasked.
#include "EditorFixture.h"

#include "platform/SaveChecks.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

using namespace plat;

namespace {

// There is no SetUp here because some tests must start the editor with a file on the command line.
// Each test therefore calls Start or StartWithGeometry itself before it touches Form1.
class EditorFileSafety : public EditorTest {
protected:
    void Open(const QString &name)
    {
        // The dialog's answer has to be queued before the command runs. The ASSERT below ends only
        // this helper, not the test that called it.
        services->QueueFile(Path(name), 1);
        Choose(Form1->Open1);
        ASSERT_TRUE(services->errors.isEmpty()) << services->errors.join('\n').toStdString();
    }
    static void TypeIntoSizeBox(const QString &keys)
    {
        // Selecting everything first makes the keys replace the size shown instead of adding to
        // it. No Enter follows, so the typed size has to take effect without one.
        Form1->Edit1->lineEdit()->selectAll();
        for (const QChar c : keys) {
            QKeyEvent press(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(Form1->Edit1, &press);
        }
    }
};

TEST_F(EditorFileSafety, AFileRefusedAtStartIsNeverWrittenByCtrlS)
{
    WriteFile("base.dll", "558\r\n781\r\n233\r\n153\r\n");
    // Larger than the editor takes: refused before it is read.
    WriteFile("big.rtf", "{\\rtf1 big}");
    // Growing the file keeps its first bytes, so the checks at the end can tell an untouched file
    // from a rewritten one by both its size and its start.
    ASSERT_TRUE(QFile::resize(Path("big.rtf"), 40'000'000));
    Start(Path("big.rtf"));
    ASSERT_EQ(services->errors.size(), 1);
    EXPECT_EQ(Form1->DocumentName, "Новый");
    // With no path held for the document, Save has to ask for one. That is what keeps the refused
    // file from being overwritten.
    EXPECT_TRUE(Form1->DocumentPath().isEmpty());

    Type(Form1->memo1, "typed");
    services->QueueCancel();
    Choose(Form1->Save1);
    ASSERT_EQ(services->fileRequests.size(), 1u) << "Save asks where to write";
    EXPECT_EQ(QFileInfo(Path("big.rtf")).size(), 40'000'000);
    EXPECT_TRUE(ReadFile("big.rtf").startsWith("{\\rtf1 big}"));
    EXPECT_TRUE(Form1->memo1->Modified()) << "a cancelled save keeps the changes to be asked about";
}

TEST_F(EditorFileSafety, AMissingCommandLineFileIsCreatedByCtrlS)
{
    WriteFile("base.dll", "558\r\n781\r\n233\r\n153\r\n");
    // Unlike a refused file, one that does not exist yet leaves its path with the document, so
    // Save writes there without a dialog.
    Start(Path("new.txt"));
    Type(Form1->memo1, "first");
    Choose(Form1->Save1);
    EXPECT_TRUE(services->fileRequests.empty());
    EXPECT_EQ(ReadFile("new.txt"), "first");
}

TEST_F(EditorFileSafety, AfterSaveTextTheDocumentIsThatPlainFile)
{
    struct Case {
        const char *name;
        const char *typed; // into the save dialog
        int entry;
        const char *written;
    };
    const Case cases[] = {
        {"text entry", "notes.txt", 1, "notes.txt"},
        {"rtf entry left from Save as", "notes", 2, "notes.txt"},
        {"rtf name", "notes.rtf", 3, "notes.txt"},
    };
    StartWithGeometry();
    for (const Case &c : cases) {
        // Files left from the case before would bring up a replace question or satisfy the checks
        // by accident, so all three possible names are cleared first.
        for (const char *name : {"notes", "notes.txt", "notes.rtf"})
            QFile::remove(Path(name));
        // The save that ended the previous case cleared the modified flag, so New asks nothing;
        // the empty message list at the end relies on this.
        Choose(Form1->Create1);
        Type(Form1->memo1, "line");
        services->QueueFile(Path(c.typed), c.entry);
        Choose(Form1->N18);
        // Save text puts a line end after each line, hence "line\r\n". The later Save writes the
        // text as it stands, with no line end added, hence "line more".
        EXPECT_EQ(ReadFile(c.written), "line\r\n") << c.name;

        Type(Form1->memo1, " more");
        Choose(Form1->Save1); // Ctrl+S
        EXPECT_EQ(ReadFile(c.written), "line more") << c.name << ": plain text again, in the same file";
        EXPECT_FALSE(QFile::exists(Path("notes.rtf"))) << c.name;
        EXPECT_FALSE(QFile::exists(Path("notes"))) << c.name;
        EXPECT_FALSE(Form1->memo1->Modified()) << c.name;
        EXPECT_TRUE(services->errors.isEmpty()) << c.name;
    }
    EXPECT_TRUE(services->messages.empty());
}

TEST_F(EditorFileSafety, SaveAsProposesTheDocumentsOwnFolderNameAndType)
{
    StartWithGeometry();
    WriteFile("letter.rtf", "{\\rtf1 text\\par}");
    Open("letter.rtf");
    services->QueueCancel();
    Choose(Form1->Saveas1);
    ASSERT_EQ(services->fileRequests.size(), 2u);
    // Request 0 came from opening the file; request 1 is the one Save as made.
    EXPECT_EQ(services->fileRequests[1].fileName, Path("letter.rtf"));
    EXPECT_EQ(services->fileRequests[1].filterIndex, 2);
}

TEST_F(EditorFileSafety, SaveTextProposesTheDocumentsNameAsATextFile)
{
    StartWithGeometry();
    WriteFile("letter.rtf", "{\\rtf1 text\\par}");
    Open("letter.rtf");
    services->QueueCancel();
    Choose(Form1->N18);
    ASSERT_EQ(services->fileRequests.size(), 2u);
    // The document is RTF, but this command writes plain text, so the proposal swaps the extension
    // and uses the text entry.
    EXPECT_EQ(services->fileRequests[1].fileName, Path("letter.txt"));
    EXPECT_EQ(services->fileRequests[1].filterIndex, 1);
}

TEST_F(EditorFileSafety, SaveAsAsksBeforeReplacingAnotherFile)
{
    StartWithGeometry();
    WriteFile("taken.rtf", "someone else's");
    Type(Form1->memo1, "mine");
    services->QueueFile(Path("taken.rtf"), 2);
    // Answering No must leave both sides alone: the other file keeps its bytes and the document
    // does not take over its name.
    services->QueueMessageAnswer(mrNo);
    Choose(Form1->Saveas1);
    ASSERT_EQ(services->messages.size(), 1u);
    EXPECT_EQ(services->messages[0].text, ReplaceFileQuestion(Path("taken.rtf")));
    EXPECT_EQ(ReadFile("taken.rtf"), "someone else's");
    EXPECT_EQ(Form1->DocumentName, "Новый");
}

TEST_F(EditorFileSafety, TheSizeTypedIntoTheSizeBoxComesBackFromTheFile)
{
    StartWithGeometry();
    TypeIntoSizeBox("9");
    Type(Form1->memo1, "nine points");
    services->QueueFile(Path("nine"), 2);
    Choose(Form1->Saveas1);
    const QByteArray rtf = ReadFile("nine.rtf");
    // RTF gives font sizes in half points, so 9 points is \fs18; \fs24 would mean that 12 points
    // had been written instead.
    EXPECT_TRUE(rtf.contains("\\fs18")) << rtf.toStdString();
    EXPECT_FALSE(rtf.contains("\\fs24")) << rtf.toStdString();

    services->QueueMessageAnswer(mrNo); // the document is still modified: Save as leaves the flag
    Open("nine.rtf");
    // The size is read from characters inside the reloaded text, which shows that it went through
    // the file and not just through the size box.
    Form1->memo1->SetSelStart(2);
    Form1->memo1->SetSelLength(3);
    EXPECT_EQ(Form1->memo1->SelAttributes().Size(), 9);
}

TEST_F(EditorFileSafety, CtrlSOnANewDocumentCancelledKeepsItModified)
{
    StartWithGeometry();
    Type(Form1->memo1, "draft");
    services->QueueCancel();
    Choose(Form1->Save1);
    // Save on a new document turns into Save as, and cancelling that must not count as saved. If
    // the flag were cleared here, the close below would drop the draft without asking.
    EXPECT_TRUE(Form1->memo1->Modified());
    // So the close still asks, and Cancel keeps the window.
    services->QueueMessageAnswer(mrCancel);
    Form1->Close();
    EXPECT_EQ(services->messages.size(), 1u);
    EXPECT_FALSE(app.Terminated());
}

TEST_F(EditorFileSafety, AnOfficeDocumentsMergedCellsAreNotDroppedUnasked)
{
    StartWithGeometry();
    // The picture and the hidden text are kept; the cells' merging is what
    // the save would drop.
    const QByteArray office =
        "{\\rtf1\\ansi text{\\*\\shppict{\\pict\\pngblip 89504e470d0a}}\\par"
        "\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\intbl a\\cell\\cell\\row\\pard shown{\\v hidden}\\par}";
    WriteFile("office.rtf", office);
    Open("office.rtf");
    Type(Form1->memo1, "x");
    services->QueueMessageAnswer(mrNo);
    Choose(Form1->Save1);
    ASSERT_EQ(services->messages.size(), 1u);
    // No is the default button, so pressing Enter without reading does not drop anything.
    EXPECT_EQ(services->messages[0].buttons, mbYes | mbNo | mbDefaultNo);
    EXPECT_TRUE(services->messages[0].text.contains(QStringLiteral("объединение ячеек"))) << services->messages[0].text.toStdString();
    // The whole file is compared, since a No must not rewrite it even in an equivalent form.
    EXPECT_EQ(ReadFile("office.rtf"), office);
    EXPECT_TRUE(Form1->memo1->Modified());

    // Saved elsewhere, the original stays; the question is about that file only.
    services->QueueFile(Path("copy"), 2);
    Choose(Form1->Saveas1);
    EXPECT_TRUE(QFile::exists(Path("copy.rtf")));
    EXPECT_EQ(ReadFile("office.rtf"), office);
    // The count is still 1: writing to another name brought up no second question, because the
    // file with the merged cells is not overwritten.
    EXPECT_EQ(services->messages.size(), 1u);
}

TEST_F(EditorFileSafety, AFootnoteDeletedWithItsTextIsNotDroppedUnasked)
{
    StartWithGeometry();
    const QByteArray office = "{\\rtf1\\ansi one{\\footnote note} two\\par}";
    WriteFile("office.rtf", office);
    Open("office.rtf");
    // The text reads "one two", so positions 3 to 6 are " two". Once they are deleted, nothing in
    // the remaining text points to the footnote.
    Form1->memo1->SetSelStart(3);
    Form1->memo1->SetSelLength(4);
    Form1->memo1->SetSelText(QString()); // " two", the text the footnote goes with
    services->QueueMessageAnswer(mrNo);
    Choose(Form1->Save1);
    ASSERT_EQ(services->messages.size(), 1u);
    // The question must still name footnotes. It therefore cannot depend only on what the text
    // holds at the time of the save; the file about to be overwritten still has one.
    EXPECT_TRUE(services->messages[0].text.contains(QStringLiteral("сноски"))) << services->messages[0].text.toStdString();
    EXPECT_EQ(ReadFile("office.rtf"), office);
}

} // namespace
