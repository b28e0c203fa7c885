// The text-file reader: integer tokens and lines with the run-time library's
// rules, as the geometry, dictionary and settings files are read.
#include "platform/Exceptions.h"
#include "platform/TextFile.h"
#include "support/Unprivileged.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

class TextReaderTest : public ::testing::Test {
protected:
    // Gives back the full path. The QFile closes on return, so the bytes are on disk before a
    // reader opens them. A second call with the same name overwrites the first file.
    QString FileWith(const QByteArray &bytes, const QString &name = QStringLiteral("data.txt"))
    {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Each test runs on a fixture object of its own, so it gets a fresh folder, which is removed
    // together with the files in it.
    QTemporaryDir dir_;
};

// --- integer tokens, each followed by a skip to the next line ---------------

struct GeometryCase {
    const char *name;
    QByteArray content;
    std::vector<int> values; // read in turn, each with the rest of its line skipped
};

// The fixture already derives from the framework's Test class, so the parameter comes from
// WithParamInterface; TestWithParam would bring in that base a second time.
class GeometryReadTest : public TextReaderTest, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(GeometryReadTest, ReadsTokensThenSkipsTheLine)
{
    const GeometryCase &c = GetParam();
    plat::TextFileReader reader(FileWith(c.content));
    for (size_t i = 0; i < c.values.size(); ++i) {
        EXPECT_EQ(reader.ReadInt(), c.values[i]) << "value " << i;
        // Drops what is left of the line, so in "600 800" the 800 is never read and the next value
        // is the 700 below it.
        reader.SkipLine();
    }
}

// Blank lines before a number are passed over, and past the end each read gives 0 instead of an
// error, so a file with two lines yields 558, 781, 0, 0. Hexadecimal takes $ or 0x and fills 32
// bits, which makes $FFFFFFFF equal to -1. The literal after \x1a is split because the "6" would
// otherwise be read as a further digit of the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeometryReadTest,
    ::testing::Values(
        GeometryCase{"FourLines", "558\r\n781\r\n233\r\n153\r\n", {558, 781, 233, 153}},
        GeometryCase{"BlankLinesBeforeAValue", "\r\n\r\n558\r\n781\r\n233\r\n153\r\n", {558, 781, 233, 153}},
        GeometryCase{"TwoNumbersOnOneLine", "600 800\r\n700\r\n1\r\n2\r\n", {600, 700, 1, 2}},
        GeometryCase{"OnlyTwoLines", "558\r\n781\r\n", {558, 781, 0, 0}},
        GeometryCase{"EmptyFile", "", {0, 0, 0, 0}},
        GeometryCase{"Negative", "-12\r\n-2147483648\r\n2147483647\r\n", {-12, INT_MIN, INT_MAX}},
        GeometryCase{"Hexadecimal", "$1F\r\n0x10\r\n0XfF\r\n-$10\r\n$FFFFFFFF\r\n", {31, 16, 255, -16, -1}},
        GeometryCase{"TabsAndBareLineFeeds", "\t 42 \n\n\n7", {42, 7, 0}},
        GeometryCase{"CtrlZEndsTheFile", "5\r\n\x1a" "6\r\n", {5, 0}},
        GeometryCase{"PlusSignAndLeadingZeros", "+0012\r\n", {12}},
        GeometryCase{"Utf8ByteOrderMark", "\xEF\xBB\xBF" "17\r\n", {17}}),
    [](const auto &info) { return std::string(info.param.name); });

// --- integer tokens read one after the other --------------------------------

struct TokenCase {
    const char *name;
    QByteArray content;
    std::vector<int> values;
};

class TokenReadTest : public TextReaderTest, public ::testing::WithParamInterface<TokenCase> {};

// No SkipLine() between the reads: each token starts where the last one stopped, and line ends
// count as plain space between them.
TEST_P(TokenReadTest, ReadsConsecutiveTokens)
{
    const TokenCase &c = GetParam();
    plat::TextFileReader reader(FileWith(c.content));
    for (size_t i = 0; i < c.values.size(); ++i)
        EXPECT_EQ(reader.ReadInt(), c.values[i]) << "token " << i;
}

// A control character separates tokens just as a space does. In the long case, 32 zeros fill the
// first token and give 0, and the 7 behind them is a token of its own, so the result is not a
// single 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, TokenReadTest,
    ::testing::Values(
        TokenCase{"SpaceEndsAToken", "600 800", {600, 800}},
        TokenCase{"ControlCharacterEndsAToken", "12\x01" "34", {12, 34}},
        // A token is at most 32 characters: the 33rd starts the next token.
        TokenCase{"TokenOfThirtyThreeCharacters", QByteArray(32, '0') + "7", {0, 7}},
        TokenCase{"TokensAcrossLines", "1\r\n\r\n2 3\r\n", {1, 2, 3}},
        TokenCase{"ZeroAtEndOfFile", "9", {9, 0, 0}}),
    [](const auto &info) { return std::string(info.param.name); });

// --- tokens that are no number ----------------------------------------------

struct BadTokenCase {
    const char *name;
    QByteArray content;
};

class BadTokenTest : public TextReaderTest, public ::testing::WithParamInterface<BadTokenCase> {};

TEST_P(BadTokenTest, RaisesInvalidNumericInput)
{
    plat::TextFileReader reader(FileWith(GetParam().content));
    try {
        reader.ReadInt();
        // FAIL() returns from the test and throws nothing, so the handler below cannot swallow it.
        FAIL() << "no error raised";
    } catch (const plat::EInOutError &e) {
        // Code and text are both checked, since a caller may test the number while a person sees
        // the message.
        EXPECT_EQ(e.ErrorCode(), 106);
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid numeric input"));
    }
}

// The whole token must be a number: "12abc" is not read as 12, nor "1.5" as 1. Decimal values stop
// at the 32-bit signed limits, one step beyond the ones accepted above. Hexadecimal may use all 32
// bits, but $100000000 needs a 33rd. Of the 33 ones, the first 32 form the token, which is far too
// large.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTokenTest,
    ::testing::Values(
        BadTokenCase{"Word", "abc\r\n"},
        BadTokenCase{"TrailingLetters", "12abc\r\n"},
        BadTokenCase{"Fraction", "1.5\r\n"},
        BadTokenCase{"AboveInt32", "2147483648\r\n"},
        BadTokenCase{"BelowInt32", "-2147483649\r\n"},
        BadTokenCase{"HexAbove32Bits", "$100000000\r\n"},
        BadTokenCase{"BareSign", "-\r\n"},
        BadTokenCase{"BareDollar", "$\r\n"},
        BadTokenCase{"CyrillicLetters", "\xC7\xCE\r\n"},
        BadTokenCase{"ThirtyTwoDigitsOverflow", QByteArray(33, '1')}),
    [](const auto &info) { return std::string(info.param.name); });

// --- lines ------------------------------------------------------------------

struct LineCase {
    const char *name;
    QByteArray content;
    QStringList lines; // every line up to the end of the file
};

class LineReadTest : public TextReaderTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineReadTest, ReadsEveryLine)
{
    const LineCase &c = GetParam();
    plat::TextFileReader reader(FileWith(c.content));
    QStringList lines;
    // The count of 100 ends the loop if a reader never reports the end of the file; the comparison
    // then fails instead of the test running on forever.
    while (!reader.Eof() && lines.size() < 100)
        lines << reader.ReadLine();
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(reader.ReadLine(), QString()); // at the end a line reads empty
}

// A lone carriage return is dropped without ending the line, so "on\re" reads as "one"; the list
// boxes cut at the same byte. Ctrl+Z ends the file in mid-line, yet the "tw" before it still
// counts as a line. An empty file is at its end from the start and gives no lines. The same word
// is read from Windows-1251 and from UTF-8 bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineReadTest,
    ::testing::Values(
        LineCase{"CrLf", "one\r\ntwo\r\n", {"one", "two"}},
        LineCase{"LastLineWithoutEnd", "one\r\ntwo", {"one", "two"}},
        LineCase{"BareLineFeeds", "one\n\ntwo\n", {"one", "", "two"}},
        LineCase{"LoneCarriageReturnLeftOut", "on\re\r\ntwo", {"one", "two"}},
        LineCase{"CtrlZEndsTheFile", "one\r\ntw\x1ao\r\nthree", {"one", "tw"}},
        LineCase{"Empty", "", {}},
        LineCase{"Cp1251", "\xD8\xF0\xE8\xF4\xF2\r\n", {QStringLiteral("Шрифт")}},
        LineCase{"Utf8", "\xD0\xA8\xD1\x80\xD0\xB8\xD1\x84\xD1\x82\r\n", {QStringLiteral("Шрифт")}},
        LineCase{"Utf8WithByteOrderMark", "\xEF\xBB\xBFok\r\n", {"ok"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TextReaderTest, LinesAndTokensMix)
{
    // The settings-file pattern: whole lines, then integers with their lines skipped.
    plat::TextFileReader reader(FileWith("russian\r\nTahoma\r\n12\r\n-2147483640 x\r\n255\r\ntrue\r\n"));
    EXPECT_EQ(reader.ReadLine(), "russian");
    EXPECT_EQ(reader.ReadLine(), "Tahoma");
    // Text or number is the caller's choice: ReadLine() returns this 12 as a string, since the
    // reader looks for integers only in ReadInt().
    EXPECT_EQ(reader.ReadLine(), "12");
    EXPECT_EQ(reader.ReadInt(), -2147483640);
    // The token ended at the space, so " x" is still waiting. Without this skip, the next
    // ReadInt() would meet the "x" and raise error 106.
    reader.SkipLine();
    EXPECT_EQ(reader.ReadInt(), 255);
    // Needed even though nothing visible follows the 255: its line end is still unread, and
    // ReadLine() would return an empty string instead of "true".
    reader.SkipLine();
    EXPECT_EQ(reader.ReadLine(), "true");
    EXPECT_EQ(reader.ReadLine(), "");
}

TEST_F(TextReaderTest, TokenLeavesTheRestOfItsLine)
{
    // Without a skip, the line read after a token starts right behind it.
    plat::TextFileReader reader(FileWith("600 800\r\nnext\r\n"));
    EXPECT_EQ(reader.ReadInt(), 600);
    // The space that ended the token was not consumed, so it is the first character of the
    // remainder.
    EXPECT_EQ(reader.ReadLine(), " 800");
    EXPECT_EQ(reader.ReadLine(), "next");
}

// --- opening ----------------------------------------------------------------

struct OpenFailure {
    const char *name;
    int code;
    const char *message;
};

TEST_F(TextReaderTest, OpenFailuresRaiseTheInputOutputError)
{
    FileWith("x", QStringLiteral("present.txt"));
    // The first two differ in the folder: if it exists, the error is 2, and if it is missing too,
    // 3. A folder given in place of a file exists but cannot be read as one, which is error 5.
    const std::vector<std::pair<QString, OpenFailure>> cases = {
        {dir_.filePath("missing.txt"), {"missing file", 2, "File not found"}},
        {dir_.filePath("no/such/folder/a.txt"), {"missing folder", 3, "Path not found"}},
        {dir_.path(), {"folder instead of a file", 5, "File access denied"}},
    };
    for (const auto &[path, expected] : cases) {
        try {
            // The error has to come from the constructor, as no read follows it here. A caller can
            // therefore tell a missing file apart before using any value.
            plat::TextFileReader reader(path);
            // ADD_FAILURE records the failure and goes on, so the remaining paths are still tried;
            // FAIL() would leave the loop.
            ADD_FAILURE() << expected.name << ": no error raised";
        } catch (const plat::EInOutError &e) {
            EXPECT_EQ(e.ErrorCode(), expected.code) << expected.name;
            EXPECT_EQ(e.Message(), QString::fromLatin1(expected.message)) << expected.name;
        }
    }
}

// A bounded read takes a file up to its bound and refuses a larger one by
// its size, without reading it: a sparse file of a gigabyte is refused at
// once. Without a bound the same files read whole.
TEST_F(TextReaderTest, BoundedReadRefusesAFileLargerThanItsBound)
{
    const qint64 bound = plat::kSettingsFileLimit;
    // The number comes first and spaces fill the rest: 3 bytes plus 65533 spaces make 65536,
    // exactly the bound, and ReadInt() still finds its 7.
    QByteArray atBound = "7\r\n";
    atBound += QByteArray(bound - atBound.size(), ' ');
    struct Case {
        const char *name;
        qint64 size;
        QByteArray bytes; // null: a sparse file of `size` bytes
    };
    const Case cases[] = {
        {"at the bound", bound, atBound},
        {"one byte more", bound + 1, atBound + ' '},
        {"a gigabyte, sparse", qint64(1) << 30, QByteArray()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = FileWith(c.bytes);
        // The null array left an empty file, which is now stretched to its size without writing
        // any data. The test is for null, which an array with content never is.
        if (c.bytes.isNull())
            ASSERT_TRUE(QFile::resize(path, c.size));
        ASSERT_EQ(QFileInfo(path).size(), c.size);
        // The bound itself is still allowed; 65537 bytes is the first size refused.
        if (c.size <= bound) {
            plat::TextFileReader reader(path, bound);
            EXPECT_EQ(reader.ReadInt(), 7);
            continue;
        }
        try {
            plat::TextFileReader reader(path, bound);
            ADD_FAILURE() << "no error raised";
        } catch (const plat::EFOpenError &e) {
            // This is an EFOpenError with the path in its text, not the numbered EInOutError that
            // the other failures to open raise.
            EXPECT_EQ(e.Message(), QStringLiteral("Cannot open file \"%1\". The file is larger than 65536 bytes")
                                       .arg(path));
        }
        // The gigabyte file is left out, since an unbounded reader may have to take all of it in.
        // The file of 65537 bytes is enough to show that the size alone was the reason for the
        // refusal.
        if (c.size < 1024 * 1024) {
            plat::TextFileReader unbounded(path);
            EXPECT_EQ(unbounded.ReadInt(), 7);
        }
    }
}

TEST_F(TextReaderTest, UnreadableFileIsAccessDenied)
{
    const QString path = FileWith("1");
    // Leaves the owner the right to write but not to read, so the file is there and its folder can
    // be searched, and opening it for reading is what fails.
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    // On Unix systems a process with root rights reads a file whatever its permission bits say, so
    // the read is made through this helper; as root, a direct one would succeed and raise nothing.
    const QString message = plat::test::MessageOfUnprivileged({dir_.path()}, [&] {
        plat::TextFileReader reader(path);
        if (reader.ReadInt() != 1)
            throw plat::Exception(QStringLiteral("read a wrong value"));
    });
    EXPECT_EQ(message, QStringLiteral("File access denied"));
}

} // namespace
