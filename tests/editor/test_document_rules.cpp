// The geometry file, the document name rule, the title and the ruler scale.
#include "editor/logic/DocumentName.h"
#include "editor/logic/Geometry.h"
#include "editor/logic/RulerScale.h"
#include "platform/Exceptions.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using editor::WindowGeometry;

namespace {

// The local QFile closes when it goes out of scope, so the bytes are on disk before the caller
// reads the path. The open has no Text flag, so CR LF and LF reach the file exactly as given. The
// path lies inside dir, which the caller must keep alive for as long as it uses the file.
QString WriteFile(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath("base.dll");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

// The name goes into the failure message and also becomes part of the test name, so two cases must
// still differ once their punctuation is replaced by underscores. The four expected numbers stand
// in the order of the file's lines.
struct GeometryCase {
    const char *name;
    QByteArray content;
    WindowGeometry expected;
};

class GeometryFileRead : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(GeometryFileRead, ReadsFourValues)
{
    QTemporaryDir dir;
    const auto &c = GetParam();
    EXPECT_EQ(editor::ReadGeometryFile(WriteFile(dir, c.content)), c.expected) << c.name;
}

// The cases fix how lines turn into values: only the first number of a line counts, so "600 800"
// gives 600 and the next value comes from the next line. Blank lines are passed over, and values
// the file ends before are 0. Hexadecimal is taken with either prefix: $22E is 2*256 + 2*16 + 14 =
// 558, and 0x30D is 3*256 + 13 = 781.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeometryFileRead,
    ::testing::Values(
        GeometryCase{"laid out", "558\r\n781\r\n233\r\n153\r\n", {558, 781, 233, 153}},
        GeometryCase{"rest of line skipped", "600 800\r\n781\r\n233\r\n153\r\n", {600, 781, 233, 153}},
        GeometryCase{"two lines only", "558\r\n781\r\n", {558, 781, 0, 0}},
        GeometryCase{"empty file", "", {0, 0, 0, 0}},
        GeometryCase{"blank line first", "\r\n558\r\n781\r\n233\r\n153\r\n", {558, 781, 233, 153}},
        GeometryCase{"negative place", "558\r\n781\r\n-20\r\n-7\r\n", {558, 781, -20, -7}},
        GeometryCase{"hexadecimal", "$22E\r\n0x30D\r\n233\r\n153", {558, 781, 233, 153}},
        GeometryCase{"LF line ends", "558\n781\n233\n153\n", {558, 781, 233, 153}}),
    [](const auto &info) {
        std::string n = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "laid
        // out" becomes "laid_out". The cast matters because isalnum is undefined for a negative
        // char.
        for (char &ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(GeometryFile, NonNumericValueFailsWithInvalidNumericInput)
{
    QTemporaryDir dir;
    // A missing line reads as 0, but a line that is there and holds no number fails the whole
    // read.
    const QString path = WriteFile(dir, "558\r\nwide\r\n233\r\n153\r\n");
    try {
        editor::ReadGeometryFile(path);
        // Reached only when nothing was thrown; an exception of another type passes the catch and
        // fails the test as well.
        FAIL() << "expected an input error";
    } catch (const plat::EInOutError &e) {
        EXPECT_EQ(e.Message(), "Invalid numeric input");
    }
}

TEST(GeometryFile, MissingFileFailsWithFileNotFound)
{
    QTemporaryDir dir;
    try {
        // The temporary directory is new and empty, so the name is certain not to exist.
        editor::ReadGeometryFile(dir.filePath("base.dll"));
        FAIL() << "expected an input error";
    } catch (const plat::EInOutError &e) {
        EXPECT_EQ(e.Message(), "File not found");
    }
}

TEST(GeometryFile, WritesFourCrLfLinesThatReadBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("base.dll");
    const WindowGeometry g{600, 900, -12, -3};
    editor::WriteGeometryFile(path, g);
    QFile f(path);
    // Opened without the Text flag, so the comparison below sees the real CR LF bytes on every
    // platform.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("600\r\n900\r\n-12\r\n-3\r\n"));
    EXPECT_EQ(editor::ReadGeometryFile(path), g);
}

TEST(DocumentName, NameRule)
{
    // The name is whatever follows the last slash: all of the path when it has none, and empty
    // when the path ends in one.
    const struct {
        QString path, name;
    } cases[] = {
        {"/home/a/b.txt", "b.txt"},
        {"/home/a/", ""},
        {"b.txt", "b.txt"},
        {"", ""},
        {"/x/Отчёт за май.rtf", "Отчёт за май.rtf"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(editor::ExtractDocumentName(c.path), c.name) << c.path.toStdString();
}

TEST(DocumentName, TitleIsPrefixOf26CharactersAndName)
{
    // The prefix ends in a space, which is part of the 26 and stays in the title even when the
    // name is empty.
    EXPECT_EQ(editor::kTitlePrefix.size(), 26);
    EXPECT_EQ(editor::WindowTitle("Новый"), QStringLiteral("Velmirant Text Editor 3 - Новый"));
    EXPECT_EQ(editor::WindowTitle(""), QStringLiteral("Velmirant Text Editor 3 - "));
}

TEST(RulerScale, PiecesAndLength)
{
    const QString scale = editor::RulerScaleText();
    // The length follows from the pieces: 9 pieces of 11 characters for 1 to 9, 90 of 10 for 10 to
    // 99, and one of 11 for 100, so 99 + 900 + 11 = 1010. The piece for 10 therefore starts at
    // index 99, and from there on the spacing is tighter to make room for the second digit.
    EXPECT_EQ(scale.size(), 1010);
    EXPECT_TRUE(scale.startsWith(QStringLiteral("  \u00B7  |  \u00B7 1  \u00B7  |  \u00B7 2")));
    EXPECT_EQ(scale.mid(99, 10), QStringLiteral(" \u00B7 |  \u00B7 10"));
    EXPECT_TRUE(scale.endsWith(QStringLiteral(" \u00B7 |  \u00B7 99 \u00B7 |  \u00B7 100")));
}

} // namespace

#include "editor/logic/FileNames.h"

namespace {

TEST(FileNames, SavePathAppendsTheEntrysExtensionOnce)
{
    // The extension is added unless the name already ends in that same one, compared without
    // regard to case. Another entry's extension does not count, so "letter.txt" under entry 2
    // becomes "letter.txt.rtf". Entry 3 adds nothing.
    const struct {
        QString chosen;
        int entry;
        QString written;
    } cases[] = {
        {"/d/note", 1, "/d/note.txt"},
        {"/d/note", 2, "/d/note.rtf"},
        {"/d/note", 3, "/d/note"},
        {"/d/letter.txt", 1, "/d/letter.txt"},
        {"/d/letter.TXT", 1, "/d/letter.TXT"},
        {"/d/letter.txt", 2, "/d/letter.txt.rtf"},
        {"/d/letter.rtf", 2, "/d/letter.rtf"},
        {"/d/letter.rtf", 3, "/d/letter.rtf"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(editor::SavePathFor(c.chosen, c.entry), c.written)
            << c.chosen.toStdString() << " entry " << c.entry;
}

// Plain text goes to a text name, never into a ".rtf" one.
TEST(FileNames, SaveTextPathIsNeverAnRtfName)
{
    // An ".rtf" ending is replaced, not extended, and entry 2 gives ".txt" just as entry 1 does.
    // Other endings are treated as part of the name: "notes.log" stays under entry 3 and becomes
    // "notes.log.txt" under entry 1.
    const struct {
        QString chosen;
        int entry;
        QString written;
    } cases[] = {
        {"/d/notes", 1, "/d/notes.txt"},      {"/d/notes", 2, "/d/notes.txt"},
        {"/d/notes", 3, "/d/notes"},          {"/d/notes.txt", 2, "/d/notes.txt"},
        {"/d/notes.rtf", 2, "/d/notes.txt"},  {"/d/notes.RTF", 3, "/d/notes.txt"},
        {"/d/notes.log", 3, "/d/notes.log"},  {"/d/notes.log", 1, "/d/notes.log.txt"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(editor::SaveTextPathFor(c.chosen, c.entry), c.written)
            << c.chosen.toStdString() << " entry " << c.entry;
}

// The entry proposed for a document's own file, and the form the all-files
// entry writes: the name's type first, else the document's own.
TEST(FileNames, TheAllFilesEntryKeepsTheDocumentsOwnForm)
{
    using editor::SaveForm;
    const struct {
        QString path;
        bool plain;
        int proposed;
        SaveForm allFiles;
    } cases[] = {
        {"/d/a.txt", true, 1, SaveForm::Plain},  {"/d/a.txt", false, 3, SaveForm::Plain},
        {"/d/a.rtf", false, 2, SaveForm::Rich},  {"/d/a.rtf", true, 3, SaveForm::Rich},
        {"/d/a.log", true, 3, SaveForm::Plain},  {"/d/a", false, 3, SaveForm::Rich},
    };
    for (const auto &c : cases) {
        // Entry 1 or 2 is proposed only when the extension and the document's form agree; a
        // formatted document named "a.txt" gets entry 3.
        EXPECT_EQ(editor::FilterIndexFor(c.path, c.plain), c.proposed) << c.path.toStdString();
        EXPECT_EQ(editor::SaveFormFor(c.path, 3, c.plain), c.allFiles) << c.path.toStdString();
    }
}

TEST(FileNames, TabCaptionShowsTheNameCutAt99)
{
    EXPECT_EQ(editor::TabCaptionFor(editor::WindowTitle("a.rtf")), "a.rtf");
    // The prefix is taken off before the cut: a title of 26 + 120 characters still yields 99 of
    // the name.
    EXPECT_EQ(editor::TabCaptionFor(editor::WindowTitle(QString(120, 'x'))), QString(99, 'x'));
    EXPECT_EQ(editor::TabCaptionFor(editor::WindowTitle("")), "");
    EXPECT_EQ(editor::TabCaptionFor(editor::kLaidOutCaption), "");
}

} // namespace
