// A document's file: what an RTF load could not keep, the questions before a
// file is written over, and the writer keeping a file's mode and hard links.
#include "platform/DocumentFile.h"
#include "platform/Exceptions.h"
#include "platform/Rtf.h"
#include "platform/SaveChecks.h"
#include "platform/TextControls.h"
#include "support/ScriptedServices.h"
#include "test_textcontrols_util.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace plat;

namespace {

class DocumentFiles : public test::FormTest, protected textctltest::TempFiles {
protected:
    static struct stat Stat(const QString &path)
    {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        return st;
    }
};

TEST(RtfLosses, WhatTheReaderLeavesOutIsNamed)
{
    struct Case {
        const char *name;
        const char *rtf;
        unsigned losses;
    };
    const Case cases[] = {
        {"plain text", "{\\rtf1\\ansi {\\b bold} text\\par}", 0},
        // Pictures, objects, tables, headers, footers, footnotes and fields are kept.
        {"WordPad picture", "{\\rtf1 a{\\pict\\wmetafile8\\picw10\\pich10 0102}\\par}", 0},
        {"Word picture", "{\\rtf1 a{\\*\\shppict{\\pict\\pngblip 89504e47}}{\\nonshppict{\\pict\\wmetafile8 01}}\\par}",
         0},
        {"table", "{\\rtf1 \\trowd\\cellx1000\\cellx2000 a\\cell b\\cell\\row}", 0},
        {"merged cells", "{\\rtf1 \\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000 a\\cell\\cell\\row}", rlMergedCells},
        {"nested table", "{\\rtf1 \\trowd\\cellx1000\\intbl a\\nestcell\\nestrow\\cell\\row}", rlTables},
        {"header and footnote", "{\\rtf1 {\\header top}text{\\footnote note}\\par}", 0},
        {"hidden text", "{\\rtf1 a{\\v secret}b\\par}", 0},
        {"hyperlink", "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt link}}\\par}", 0},
        // Hidden text in a field's result cannot be kept apart from the field,
        // nor a field whose result shows nothing.
        {"hidden in a field's result", "{\\rtf1 {\\field{\\*\\fldinst X}{\\fldrslt a{\\v b}}}\\par}", rlHidden},
        {"a field's result all hidden", "{\\rtf1 {\\field{\\*\\fldinst X}{\\fldrslt \\v b}}\\par}",
         rlHidden | rlFields},
        {"text before a field's result", "{\\rtf1 {\\field{\\*\\fldinst X} a{\\fldrslt b}}\\par}", rlFields},
        {"object", "{\\rtf1 {\\object\\objemb{\\*\\objdata 01}{\\result x}}\\par}", 0},
        // Inside a group the reader skips anyway, nothing more is lost.
        {"inside the style sheet", "{\\rtf1 {\\stylesheet{\\v hidden style;}}text\\par}", 0},
    };
    for (const Case &c : cases) {
        QTextDocument doc;
        unsigned losses = 99;
        ReadRtf(QByteArray(c.rtf), &doc, {}, &losses);
        EXPECT_EQ(losses, c.losses) << c.name;
    }
    EXPECT_EQ(RtfLossNames(rlPictures | rlTables | rlMergedCells).size(), 3);
    EXPECT_TRUE(RtfLossNames(0).isEmpty());
}

TEST_F(DocumentFiles, ALoadTellsWhatItLeftOutAndASaveOverTheFileAsksWithNoAsTheDefault)
{
    // The picture and the hidden text are kept, the merged cells are not.
    const QByteArray original = "{\\rtf1 text{\\pict\\pngblip 89504e47} and {\\v secret}\\par"
                                "\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\intbl a\\cell\\cell\\row}";
    const QString path = Write("office.rtf", original);
    TRichEdit rich;
    rich.Lines().LoadFromFile(path);
    ASSERT_EQ(rich.Form().lost, RtfLossNames(rlMergedCells));

    services->QueueMessageAnswer(mrNo);
    EXPECT_THROW(ConfirmSave(rich.Form(), path), EAbort);
    ASSERT_EQ(services->messages.size(), 1u);
    EXPECT_EQ(services->messages[0].text, DropContentQuestion(path, rich.Form().lost));
    EXPECT_EQ(services->messages[0].buttons, mbYes | mbNo | mbDefaultNo);
    EXPECT_EQ(Read("office.rtf"), original);

    // Yes: written once, the file holds what the document shows, and the
    // next save asks nothing.
    services->QueueMessageAnswer(mrYes);
    ConfirmSave(rich.Form(), path);
    rich.Lines().SaveToFile(path);
    EXPECT_TRUE(rich.Form().lost.isEmpty());
    ConfirmSave(rich.Form(), path);
    EXPECT_EQ(services->messages.size(), 2u);
    EXPECT_EQ(services->PendingAnswers(), 0u);
}

// A footnote, a bookmark or another kept group goes with the text it stands
// in: deleting that text (or joining its paragraph to the one before) is
// named before a save over the file, undoing it is not, and once saved the
// file holds what the document holds.
TEST_F(DocumentFiles, KeptGroupsThatWentWithDeletedTextAreNamedBeforeASave)
{
    const QString path = Write("office.rtf", "{\\rtf1 one{\\footnote note} two\\par three{\\*\\bkmkend m}\\par}");
    TRichEdit rich;
    rich.Lines().LoadFromFile(path);
    EXPECT_TRUE(rich.FormForSave().lost.isEmpty());
    rich.SetSelStart(3);
    rich.SetSelLength(2);
    rich.SetSelText(QStringLiteral("X")); // part of the footnote's text
    EXPECT_TRUE(rich.FormForSave().lost.isEmpty());
    ASSERT_EQ(rich.Text(), "oneXwo\r\nthree");
    rich.SetSelStart(3);
    rich.SetSelLength(3);
    rich.SetSelText(QString()); // all of it, with what was typed in it
    EXPECT_EQ(rich.FormForSave().lost, RtfLossNames(rlKeptDeleted));
    rich.Undo();
    EXPECT_TRUE(rich.FormForSave().lost.isEmpty());
    rich.SetSelStart(6);
    rich.SetSelLength(2);
    rich.SetSelText(QString()); // the second paragraph's end goes with its break
    EXPECT_EQ(rich.FormForSave().lost, RtfLossNames(rlKeptDeleted));

    services->QueueMessageAnswer(mrNo);
    EXPECT_THROW(ConfirmSave(rich.FormForSave(), path), EAbort);
    services->QueueMessageAnswer(mrYes);
    ConfirmSave(rich.FormForSave(), path);
    rich.Lines().SaveToFile(path);
    EXPECT_TRUE(rich.FormForSave().lost.isEmpty());
    EXPECT_EQ(services->messages.size(), 2u);
}

TEST_F(DocumentFiles, QuestionsBeforeAWriteByWhatItWouldDestroy)
{
    TMemo memo;
    const QString own = Write("own.txt", "own");
    memo.Lines().LoadFromFile(own);
    Write("other.txt", "other");

    struct Case {
        const char *name;
        QString path;
        QString question; // empty: none
    };
    const Case cases[] = {
        {"a new file", dir.filePath("new.txt"), QString()},
        {"its own file", own, QString()},
        {"another existing file", dir.filePath("other.txt"), ReplaceFileQuestion(dir.filePath("other.txt"))},
    };
    for (const Case &c : cases) {
        services->messages.clear();
        if (!c.question.isEmpty())
            services->QueueMessageAnswer(mrNo);
        if (c.question.isEmpty()) {
            EXPECT_NO_THROW(ConfirmSave(memo.Form(), c.path)) << c.name;
            EXPECT_TRUE(services->messages.empty()) << c.name;
        } else {
            EXPECT_THROW(ConfirmSave(memo.Form(), c.path), EAbort) << c.name;
            ASSERT_EQ(services->messages.size(), 1u) << c.name;
            EXPECT_EQ(services->messages[0].text, c.question) << c.name;
        }
    }
    // A document without a file finds every existing file foreign.
    TMemo fresh;
    services->messages.clear();
    services->QueueMessageAnswer(mrYes);
    ConfirmSave(fresh.Form(), own);
    EXPECT_EQ(services->messages.size(), 1u);
}

TEST_F(DocumentFiles, AReadOnlyFileIsAskedAboutAndStaysReadOnly)
{
    const QString path = Write("locked.txt", "old\r\n");
    TMemo memo;
    memo.Lines().LoadFromFile(path);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    memo.SetText(QStringLiteral("new"));

    services->QueueMessageAnswer(mrNo);
    EXPECT_THROW(ConfirmSave(memo.Form(), path), EAbort);
    EXPECT_EQ(services->messages.back().text, ReadOnlyFileQuestion(path));
    EXPECT_EQ(Read("locked.txt"), "old\r\n");

    services->QueueMessageAnswer(mrYes);
    ConfirmSave(memo.Form(), path);
    memo.Lines().SaveToFile(path);
    EXPECT_EQ(Read("locked.txt"), "new");
    EXPECT_EQ(Stat(path).st_mode & 07777, 0444u);

    // A data file is never written over a read-only file, not even by the superuser.
    EXPECT_THROW(WriteFileAtomically(path, "data"), EInOutError);
    EXPECT_EQ(Read("locked.txt"), "new");
}

TEST_F(DocumentFiles, AFileWithSeveralNamesIsWrittenInPlaceAndKeepsItsMode)
{
    const QString path = Write("first.txt", "old text\r\n");
    const QString second = dir.filePath("second.txt");
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    const ino_t inode = Stat(path).st_ino;

    TMemo memo;
    memo.Lines().LoadFromFile(path);
    memo.SetText(QStringLiteral("a new and longer text"));
    memo.Lines().SaveToFile(path);
    EXPECT_EQ(Read("second.txt"), "a new and longer text");
    EXPECT_EQ(Stat(path).st_ino, inode);
    EXPECT_EQ(Stat(path).st_mode & 07777, 0640u);
    memo.SetText(QStringLiteral("short"));
    memo.Lines().SaveToFile(second);
    EXPECT_EQ(Read("first.txt"), "short");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "no temporary file is left";
}

TEST_F(DocumentFiles, ASingleNamedFileKeepsItsModeAcrossAReplace)
{
    const QString path = Write("mode.txt", "x");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0604), 0);
    WriteFileAtomically(path, "y");
    EXPECT_EQ(Stat(path).st_mode & 07777, 0604u);
}

TEST(PlainFileBytes, SeparatorsFollowTheForm)
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("a\u2028b\nc"));
    FileForm form = NewFileForm(true);
    form.lineEnds = LineEnd::Lf;
    EXPECT_EQ(PlainFileBytes(&doc, form), "a\nb\nc");
    form.separatorsAsText = true;
    EXPECT_EQ(PlainFileBytes(&doc, form), QStringLiteral("a\u2028b\nc").toUtf8());
    MarkParagraphSeparators(&doc, QStringLiteral("a\u2028b\u2029c"));
    EXPECT_EQ(PlainFileBytes(&doc, form), QStringLiteral("a\u2028b\u2029c").toUtf8());
}

} // namespace
