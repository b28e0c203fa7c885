// The text-file writer and the atomic file write: CR LF lines, Windows-1251
// bytes, the old file kept until the new one is complete, links and
// permissions kept, failures as input/output errors.
#include "platform/Exceptions.h"
#include "platform/TextFile.h"
#include "support/Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

namespace {

// Gives each test its own temporary folder, removed with the fixture, and helpers that read and
// write raw bytes there. The tests save through TextFileWriter or WriteFileAtomically and then
// compare the bytes on disk, so line ends and encoding are checked exactly. A writer's text
// reaches the target only at Close; until then, and after a failure, the old file must still be
// readable in full.
class TextWriterTest : public ::testing::Test {
protected:
    QString PathOf(const QString &name) const { return dir_.filePath(name); }
    static QByteArray Contents(const QString &path)
    {
        QFile file(path);
        // The marker keeps a missing or locked file from passing for an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    // ASSERT_TRUE needs a void function, and its failure leaves only Put, not the calling test.
    // The QFile destructor closes the file, so the bytes are on disk when Put returns.
    static void Put(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Runs f, expecting the input/output error with the given code.
    template <class F> static void ExpectIoError(F f, int code, const QString &message)
    {
        try {
            f();
            ADD_FAILURE() << "no error raised, expected " << message.toStdString();
        } catch (const plat::EInOutError &e) {
            // Code and text are both compared. An exception of another type is not caught here and
            // fails the test by leaving it.
            EXPECT_EQ(e.ErrorCode(), code);
            EXPECT_EQ(e.Message(), message);
        }
    }
    QTemporaryDir dir_;
};

TEST_F(TextWriterTest, WritesCp1251LinesEndedByCrLf)
{
    const QString path = PathOf("base.dll");
    plat::TextFileWriter writer(path);
    writer.WriteLn(558);
    writer.WriteLn(-2147483640LL);
    writer.WriteLn(QStringLiteral("Шрифт №1"));
    // Write adds no line end, so "a", 5 and the empty WriteLn together make the single line "a5".
    writer.Write(QStringLiteral("a"));
    writer.Write(5);
    writer.WriteLn();
    writer.Close();
    // The literal is split after \xB9 because the hex escape would otherwise take in the digit 1
    // that follows.
    EXPECT_EQ(Contents(path), QByteArray("558\r\n-2147483640\r\n\xD8\xF0\xE8\xF4\xF2 \xB9" "1\r\na5\r\n"));
}

TEST_F(TextWriterTest, TextOutsideCp1251IsWrittenWholeAsUtf8AndReadsBack)
{
    const QString path = PathOf("data.dat");
    // The two Chinese characters have no Windows-1251 code. They switch the whole file to UTF-8,
    // the Cyrillic part included, since one file cannot mix both encodings.
    const QString font = QStringLiteral("Шрифт 漢字");
    {
        plat::TextFileWriter writer(path);
        writer.WriteLn(font);
        writer.WriteLn(12);
        writer.Close();
    }
    EXPECT_EQ(Contents(path), font.toUtf8() + "\r\n12\r\n");
    // The reader is given only the path, so it must work out the encoding from the bytes.
    plat::TextFileReader reader(path);
    EXPECT_EQ(reader.ReadLine(), font);
    EXPECT_EQ(reader.ReadInt(), 12);
}

TEST_F(TextWriterTest, OldFileStaysWholeUntilClose)
{
    const QString path = PathOf("base.dll");
    Put(path, "old\r\n");
    {
        plat::TextFileWriter writer(path);
        writer.WriteLn(QStringLiteral("new"));
        EXPECT_EQ(Contents(path), QByteArray("old\r\n"));
        // destroyed without Close: the new text is discarded
    }
    EXPECT_EQ(Contents(path), QByteArray("old\r\n"));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"base.dll"}) << "no temporary left";

    // A discarded writer must not block the path: a second one replaces the file as usual.
    plat::TextFileWriter writer(path);
    writer.WriteLn(QStringLiteral("new"));
    writer.Close();
    EXPECT_EQ(Contents(path), QByteArray("new\r\n"));
}

TEST_F(TextWriterTest, SymbolicLinkIsWrittenThroughToItsTarget)
{
    QDir(dir_.path()).mkdir("real");
    const QString target = PathOf("real/book.txt");
    const QString link = PathOf("book.txt");
    Put(target, "old");
    // A relative target resolves against the link's own folder, not the working directory, so a
    // save that follows the link must do the same.
    ASSERT_TRUE(QFile::link("real/book.txt", link)); // a relative link
    plat::WriteFileAtomically(link, "new");
    // Replacing the link itself would leave a regular file here and the old text in the target.
    EXPECT_TRUE(QFileInfo(link).isSymbolicLink());
    EXPECT_EQ(Contents(target), QByteArray("new"));
}

TEST_F(TextWriterTest, PermissionsAreKept)
{
    const QString path = PathOf("doc.txt");
    Put(path, "old");
    const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, permissions));
    plat::WriteFileAtomically(path, "new");
    // The mask drops the 0x0700 bits, in which Qt reports the current user's rights and which were
    // not set above. What remains is owner, group and others: 0x6040 for this file.
    EXPECT_EQ(int(QFile::permissions(path) & 0x7077), int(permissions));
    EXPECT_EQ(Contents(path), QByteArray("new"));
}

TEST_F(TextWriterTest, CreationFailuresRaiseTheInputOutputError)
{
    // The constructor alone must raise the error; no line is written and Close is never reached.
    ExpectIoError([&] { plat::TextFileWriter writer(PathOf("no/such/folder/base.dll")); }, 3,
                  QStringLiteral("Path not found"));
    // The target is an existing folder, which a file must not replace.
    ExpectIoError([&] { plat::WriteFileAtomically(dir_.path(), "x"); }, 5,
                  QStringLiteral("File access denied"));
    // A pipe stays a pipe: the save would have put a regular file in its place.
    const QString pipe = PathOf("pipe");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ExpectIoError([&] { plat::WriteFileAtomically(pipe, "x"); }, 5, QStringLiteral("File access denied"));
    EXPECT_FALSE(QFileInfo(pipe).isFile());
}

TEST_F(TextWriterTest, ReadOnlyFolderIsAccessDeniedAndKeepsTheOldFile)
{
    QDir(dir_.path()).mkdir("ro");
    const QString path = PathOf("ro/base.dll");
    Put(path, "old");
    // The folder loses its write permission while the file keeps its own, so the refusal comes
    // from the folder, where a replacement file would have to be created.
    QFile::setPermissions(PathOf("ro"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Permission bits do not hold back root, so the save goes through the helper to be refused
    // there as well.
    const QString message = plat::test::MessageOfUnprivileged({dir_.path()}, [&] {
        plat::TextFileWriter writer(path);
        writer.WriteLn(QStringLiteral("new"));
        writer.Close();
    });
    EXPECT_EQ(message, QStringLiteral("File access denied"));
    EXPECT_EQ(Contents(path), QByteArray("old"));
    // Write permission has to return before the fixture ends, or the temporary folder could not
    // delete the file inside.
    QFile::setPermissions(PathOf("ro"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(IoErrorCodes, SystemErrorsMapToTheRunTimeLibraryCodes)
{
    struct Case {
        int err;
        // The direction matters for EIO, which gives code 29 when writing and 30 when reading.
        bool writing;
        const char *message;
    };
    const Case cases[] = {
        {ENOENT, true, "Path not found"},
        {EACCES, true, "File access denied"},
        {EROFS, true, "File access denied"},
        {ENOSPC, true, "Disk full"},
        {EDQUOT, true, "Disk full"},
        {EMFILE, false, "Too many open files"},
        {EIO, true, "I/O error 29"},
        {EIO, false, "I/O error 30"},
    };
    // Each errno goes through the code to the final message, so the mapping and the text table are
    // checked together.
    for (const Case &c : cases)
        EXPECT_EQ(plat::EInOutError(plat::IoErrorCodeForErrno(c.err, c.writing)).Message(),
                  QString::fromLatin1(c.message))
            << "errno " << c.err;
}

} // namespace
