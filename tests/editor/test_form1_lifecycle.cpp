// The main window's start-up, first activation and close.
#include "EditorFixture.h"

#include "platform/Codec.h"
#include "platform/ScreenFit.h"

#include "editor/logic/Geometry.h"
#include "platform/Application.h"

using plat::mrCancel;
using plat::mrNo;
using plat::mrYes;

namespace {

const QString kQuestion = QStringLiteral("Вы хотите закрыть документ перед его закрытием?");

TEST_F(EditorTest, CreatesFiveWindowsInOrderWithTheirCaptions)
{
    StartWithGeometry();
    // Stops the test on a wrong count, because the loop below indexes five forms.
    ASSERT_EQ(app.FormCount(), 5);
    EXPECT_EQ(app.MainForm(), Form1);
    const QStringList captions{"Velmirant Text Editor 3 - Новый", "Символы", "О программе...", "Параметры",
                               "Словарь"};
    // Pairs each caption with a position, so a changed creation order fails even when all five
    // windows exist.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(app.Forms(i)->Caption(), captions[i]) << i;
    EXPECT_FALSE(Form7->isVisible());
    EXPECT_FALSE(Form9->isVisible());
}

TEST_F(EditorTest, StartsWithAnEmptyUnmodifiedNewDocument)
{
    StartWithGeometry();
    EXPECT_EQ(Form1->DocumentName, "Новый");
    EXPECT_TRUE(Form1->memo1->Text().isEmpty());
    EXPECT_FALSE(Form1->memo1->Modified());
    EXPECT_TRUE(Form1->memo1->WordWrap());
    EXPECT_EQ(Form1->memo1->TextLimit(), 9999999);
    EXPECT_EQ(Form1->Label3->Caption().size(), 1010);
    EXPECT_EQ(Form1->ComboBox1->Items().Count(), services->fonts.size());
    EXPECT_TRUE(services->errors.isEmpty());
}

// One start-up: the file's bytes, the bounds they lead to and the one error reported. An empty
// error means that nothing may be reported. When fitted is set it is used instead of expected,
// which such rows leave as {}.
struct GeometryStart {
    const char *name;
    QByteArray file; // null: no file
    editor::WindowGeometry expected;
    QString error;
    // Where the bounds depend on the screen: the expected bounds in its available area.
    editor::WindowGeometry (*fitted)(const QRect &area) = nullptr;
};

class EditorGeometryStart : public EditorTest, public ::testing::WithParamInterface<GeometryStart> {};

TEST_P(EditorGeometryStart, AppliesTheGeometryFile)
{
    const auto &c = GetParam();
    // Tests for null, not empty: an empty but non-null array would still be written, as a file of
    // no bytes, and would not stand for a missing file.
    if (!c.file.isNull())
        WriteFile("base.dll", c.file);
    Start();
    const editor::WindowGeometry actual{Form1->Height(), Form1->Width(), Form1->Left(), Form1->Top()};
    // fitted can only be called after Start, because the available area is asked for through
    // Form1.
    EXPECT_EQ(actual, c.fitted ? c.fitted(plat::AvailableArea(Form1)) : c.expected);
    if (c.error.isEmpty())
        EXPECT_TRUE(services->errors.isEmpty()) << services->errors.join('|').toStdString();
    else
        EXPECT_EQ(services->errors, QStringList{c.error});
    // Start-up went on all the same.
    EXPECT_EQ(Form1->Caption(), "Velmirant Text Editor 3 - Новый");
}

// A bad line discards the whole file: in "not_a_number" the 600 is valid, yet the laid-out height
// is expected too. A blank first line is skipped, so 500 is still the height. A negative place is
// moved to 0, 0 with the size kept.
INSTANTIATE_TEST_SUITE_P(
    Files, EditorGeometryStart,
    // Stored bounds are fitted into the screen's available area.
    ::testing::Values(GeometryStart{"stored", "500\r\n700\r\n40\r\n30\r\n", {500, 700, 40, 30}, {}},
                      GeometryStart{"missing", QByteArray(), editor::kLaidOutGeometry, "File not found."},
                      GeometryStart{"not_a_number", "600\r\nabc\r\n40\r\n30\r\n", editor::kLaidOutGeometry,
                                    "Invalid numeric input."},
                      GeometryStart{"negative_place", "500\r\n700\r\n-20\r\n-10\r\n", {500, 700, 0, 0}, {}},
                      GeometryStart{"beyond_the_screen", "500\r\n700\r\n50000\r\n50000\r\n", {}, {},
                                    [](const QRect &a) {
                                        // QRect::right() is left + width - 1, so 1 is added to
                                        // reach the edge. In an area 800 wide from 0, right() is
                                        // 799 and the window's left is 799 + 1 - 700 = 100.
                                        return editor::WindowGeometry{500, 700, a.right() + 1 - 700,
                                                                      a.bottom() + 1 - 500};
                                    }},
                      GeometryStart{"largest_size", "2147483647\r\n2147483647\r\n233\r\n153\r\n", {}, {},
                                    [](const QRect &a) {
                                        // The largest int is cut down to the area's size. A window
                                        // that fills the area has no room for an offset, so 233
                                        // and 153 give way to the area's corner.
                                        return editor::WindowGeometry{a.height(), a.width(), a.left(), a.top()};
                                    }},
                      GeometryStart{"blank_first_line", "\r\n500\r\n700\r\n40\r\n30\r\n", {500, 700, 40, 30}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(EditorTest, LoadsTheCommandLineDocumentByContent)
{
    WriteFile("base.dll", "558\r\n781\r\n233\r\n153\r\n");
    // RTF under a .txt name: had the name decided, the markup itself would show as text. The bold
    // switch falls inside the word, after its third letter, so both halves must join into one, and
    // the closing \par must add no line end.
    WriteFile("a.txt", "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 \\'cf\\'f0\\'e8\\b \\'e2\\'e5\\'f2\\par}");
    Start(Path("a.txt"));
    EXPECT_EQ(Form1->Caption(), "Velmirant Text Editor 3 - a.txt");
    EXPECT_EQ(Form1->memo1->Text(), "Привет");
    EXPECT_FALSE(Form1->memo1->Modified());
    EXPECT_EQ(Form1->DocumentPath(), Path("a.txt"));
}

TEST_F(EditorTest, UnreadableCommandLineDocumentIsReportedAndStartUpGoesOn)
{
    // A missing geometry file would be reported as well, and the count of exactly one error below
    // would fail.
    WriteFile("base.dll", "558\r\n781\r\n233\r\n153\r\n");
    const QString missing = Path("нет/такого.rtf");
    Start(missing);
    ASSERT_EQ(services->errors.size(), 1);
    EXPECT_TRUE(services->errors[0].startsWith("Cannot open file")) << services->errors[0].toStdString();
    // The name keeps the whole argument, so that Save creates that file.
    EXPECT_EQ(Form1->DocumentName, missing);
    EXPECT_EQ(Form1->Caption(), "Velmirant Text Editor 3 - " + missing);
    EXPECT_FALSE(Form1->memo1->Modified());
    // The font list is filled even though the document could not be opened.
    EXPECT_GT(Form1->ComboBox1->Items().Count(), 0);
}

TEST_F(EditorTest, ActivatesOnlyOnce)
{
    StartWithGeometry();
    // Start-up leaves the name as "Новый", so an "x" that survives shows that the first
    // activation's work did not run again.
    Form1->DocumentName = "x";
    // Gives the modal window a result once it is up, so that ShowModal can return.
    services->QueueModal([](plat::TForm &form) { form.SetModalResult(plat::mrOk); });
    Form7->ShowModal();
    // Activation is tried both ways: by coming back from a modal window and by a direct call.
    Form1->Activate();
    EXPECT_EQ(Form1->DocumentName, "x");
}

TEST_F(EditorTest, ClosingAnUnmodifiedDocumentAsksNothingAndWritesTheGeometry)
{
    StartWithGeometry("500\r\n700\r\n20\r\n10\r\n");
    Form1->Exit1->Click();
    EXPECT_TRUE(services->messages.empty());
    EXPECT_TRUE(app.Terminated());
    // The bytes match the input because these bounds needed no fitting into the screen.
    EXPECT_EQ(ReadFile("base.dll"), QByteArray("500\r\n700\r\n20\r\n10\r\n"));
}

struct CloseAnswer {
    const char *name;
    int answer;
    bool closes;
};

class EditorCloseQuestion : public EditorTest, public ::testing::WithParamInterface<CloseAnswer> {};

TEST_P(EditorCloseQuestion, AsksBeforeAChangedDocumentIsClosed)
{
    const auto &c = GetParam();
    StartWithGeometry();
    // Overwrites the geometry file after start-up has read it. A close that goes through replaces
    // the marker, so finding it intact proves that the close stopped before writing.
    WriteFile("base.dll", "marker");
    // The typing is what brings up the question: an unmodified document closes without one.
    Type(Form1->memo1, "текст");
    services->QueueMessageAnswer(c.answer);
    Form1->Close();
    ASSERT_EQ(services->messages.size(), 1u);
    EXPECT_EQ(services->messages[0].text, kQuestion);
    EXPECT_EQ(services->messages[0].type, plat::mtConfirmation);
    EXPECT_EQ(services->messages[0].buttons, plat::mbYes | plat::mbNo | plat::mbCancel | plat::mbSaveLabels);
    EXPECT_EQ(app.Terminated(), c.closes);
    EXPECT_EQ(ReadFile("base.dll") != "marker", c.closes);
    if (!c.closes) {
        EXPECT_EQ(Form1->memo1->Text(), "текст");
        EXPECT_TRUE(Form1->memo1->Modified());
    }
    EXPECT_TRUE(services->errors.isEmpty());
}

// mrYes is not among the rows because it leads on to a save, whose outcomes the next two tests
// follow.
INSTANTIATE_TEST_SUITE_P(Answers, EditorCloseQuestion,
                         ::testing::Values(CloseAnswer{"No", mrNo, true}, CloseAnswer{"Cancel", mrCancel, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(EditorTest, YesSavesANamedDocumentBeforeClosing)
{
    WriteFile("base.dll", "558\r\n781\r\n233\r\n153\r\n");
    WriteFile("doc.txt", "старый");
    Start(Path("doc.txt"));
    // The caret is at the start after loading, so the typed word lands before the old text.
    Type(Form1->memo1, "новый ");
    services->QueueMessageAnswer(mrYes);
    Form1->Close();
    EXPECT_TRUE(app.Terminated());
    EXPECT_EQ(ReadFile("doc.txt"), QStringLiteral("новый старый").toUtf8()); // still plain text, still UTF-8
    // The document already has a path, so saving it opens no file dialog.
    EXPECT_TRUE(services->fileRequests.empty());
}

TEST_F(EditorTest, YesOnANewDocumentWithSaveAsCancelledKeepsTheWindowOpen)
{
    StartWithGeometry();
    Type(Form1->memo1, "черновик");
    services->QueueMessageAnswer(mrYes);
    // Taken by the Save As dialog, which opens only after the Yes queued above has answered the
    // question. Cancelling it has to stop the close too, or the draft would be lost.
    services->QueueCancel();
    Form1->Close();
    ASSERT_EQ(services->fileRequests.size(), 1u);
    EXPECT_EQ(services->fileRequests[0].fileName, "Новый");
    EXPECT_FALSE(app.Terminated());
    EXPECT_EQ(Form1->memo1->Text(), "черновик");
    EXPECT_TRUE(Form1->memo1->Modified());
    EXPECT_TRUE(services->errors.isEmpty());
}

// A geometry file is a few bytes: one of more than 64 KB (four good lines
// and a tail of blanks here) is not read. The window keeps its laid-out
// bounds, the error box says why, and the close writes the four lines anew.
TEST_F(EditorTest, AGeometryFileOfMoreThan64KBIsNotRead)
{
    QByteArray file = "500\r\n700\r\n40\r\n30\r\n";
    // The four lines take 18 bytes, so the file comes to 65554, just over 65536. As those lines
    // are valid by themselves, only the size can be the reason for refusing it.
    file += QByteArray(64 * 1024, ' ');
    StartWithGeometry(file);
    // The extra parentheses are needed because the preprocessor would split the braced list at its
    // commas into several macro arguments.
    EXPECT_EQ((editor::WindowGeometry{Form1->Height(), Form1->Width(), Form1->Left(), Form1->Top()}),
              editor::kLaidOutGeometry);
    EXPECT_EQ(services->errors,
              QStringList{QStringLiteral("Cannot open file \"%1\". The file is larger than 65536 bytes.")
                              .arg(Path("base.dll"))});
    EXPECT_EQ(Form1->Caption(), "Velmirant Text Editor 3 - Новый"); // start-up went on

    Form1->Exit1->Click();
    EXPECT_TRUE(app.Terminated());
    EXPECT_EQ(ReadFile("base.dll"), QByteArray("558\r\n781\r\n233\r\n153\r\n"));
}

// A stored size below the least the window can take (negative here) opens
// the window at that least size, and the close writes that size back, not
// the 1 x 1 the window never had.
TEST_F(EditorTest, ASizeBelowTheSmallestIsWrittenBackAsTheWindowIs)
{
    StartWithGeometry("-5\r\n-7\r\n40\r\n30\r\n");
    const QSize smallest = plat::SmallestSize(Form1);
    // Makes sure the least size is a real one, so that the comparisons below cannot pass on a
    // window of nearly nothing.
    ASSERT_GT(smallest.width(), 100);
    ASSERT_GT(smallest.height(), 100);
    EXPECT_EQ(Form1->Width(), smallest.width());
    EXPECT_EQ(Form1->Height(), smallest.height());
    EXPECT_EQ(Form1->size(), smallest); // the frame counts as zero offscreen

    Form1->Exit1->Click();
    EXPECT_TRUE(app.Terminated());
    // The file has the height before the width, the reverse of QSize, hence height() for %1.
    EXPECT_EQ(ReadFile("base.dll"),
              QStringLiteral("%1\r\n%2\r\n40\r\n30\r\n").arg(smallest.height()).arg(smallest.width()).toLatin1());
}

TEST_F(EditorTest, AnUnwritableGeometryFileIsReportedAndTheProgramEndsAllTheSame)
{
    StartWithGeometry();
    // mkdir fails while a file of that name exists, so the file goes first.
    QFile::remove(Path("base.dll"));
    ASSERT_TRUE(QDir(folder.path()).mkdir("base.dll")); // a folder in the file's place cannot be written
    Form1->Close();
    EXPECT_EQ(services->errors.size(), 1);
    EXPECT_TRUE(app.Terminated());
}

} // namespace
