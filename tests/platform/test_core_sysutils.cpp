// Run-time helpers and the layer's exceptions: integer conversion, the error
// box's full-stop rule, message texts, paths and number pictures.
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <climits>

namespace {

// --- StrToInt ---------------------------------------------------------------

struct IntCase {
    const char *text;
    int value;
};

// Values in this suite go in as Latin-1 and must come back as the paired int. What must be refused
// is in StrToIntInvalid, so a change to the accepted syntax usually touches both lists.
class StrToIntValid : public ::testing::TestWithParam<IntCase> {};

TEST_P(StrToIntValid, Converts)
{
    EXPECT_EQ(plat::StrToInt(QString::fromLatin1(GetParam().text)), GetParam().value);
}

// Hexadecimal takes a $, 0x or X prefix, with any minus sign before it: "-$10" is -(16). Hex
// digits fill a 32-bit pattern, so "$FFFFFFFF" wraps to -1 and "$80000000" to INT_MIN, while
// decimal never wraps and stops at 2147483647. Leading zeros do not mean octal, as "007" is 7.
INSTANTIATE_TEST_SUITE_P(Cases, StrToIntValid,
                         ::testing::Values(IntCase{"0", 0}, IntCase{"42", 42}, IntCase{"-42", -42},
                                           IntCase{"+7", 7}, IntCase{"  12", 12}, IntCase{"007", 7},
                                           IntCase{"2147483647", INT_MAX}, IntCase{"-2147483648", INT_MIN},
                                           IntCase{"$FF", 255}, IntCase{"0x1a", 26}, IntCase{"X10", 16},
                                           IntCase{"-$10", -16}, IntCase{"$FFFFFFFF", -1},
                                           IntCase{"$80000000", INT_MIN}));

class StrToIntInvalid : public ::testing::TestWithParam<const char *> {};

TEST_P(StrToIntInvalid, RaisesConvertErrorQuotingTheText)
{
    // Decoded as UTF-8 because the list holds full-width digits and Cyrillic letters; Latin-1
    // would turn them into different characters.
    const QString text = QString::fromUtf8(GetParam());
    try {
        plat::StrToInt(text);
        // FAIL returns from the test at once, so the TryStrToInt checks below run only after the
        // exception was raised and caught.
        FAIL() << "no error raised";
    } catch (const plat::EConvertError &e) {
        // The text is quoted exactly as given, blanks included: "12 " yields "'12 ' is not a valid
        // integer value".
        EXPECT_EQ(e.Message(), QStringLiteral("'") + text + QStringLiteral("' is not a valid integer value"));
    }
    // A non-zero start value shows up a failed conversion that still stores 0 or a half-parsed
    // number such as the 12 of "12a".
    int untouched = 99;
    EXPECT_FALSE(plat::TryStrToInt(text, &untouched));
    EXPECT_EQ(untouched, 99);
}

// Blanks may lead but not trail, and a leading tab is refused. A prefix or sign without digits is
// no number. The limits sit one step past the valid ones: 2147483648 and -2147483649 in decimal,
// and "$100000000", which needs 33 bits.
INSTANTIATE_TEST_SUITE_P(Cases, StrToIntInvalid,
                         ::testing::Values("", " ", "12 ", "\t5", "1.0", "1e3", "2147483648", "-2147483649",
                                           "$", "0x", "-", "abc", "$100000000", "12a", "１２", "сто"));

// --- the error box ----------------------------------------------------------

TEST(ErrorBoxText, AddsAFullStopWhenTheLastCharacterSortsAfterIt)
{
    // The rule compares character codes with '.', 0x2E. Letters, digits and '/' (0x2F) lie above
    // it and gain a full stop; ')', '%', '!', '-' and ',' lie below it and do not, nor does '.'
    // itself. Cyrillic letters lie above it too. Empty text stays empty, having no last character
    // to compare.
    const std::pair<QString, QString> cases[] = {
        {"Disk full", "Disk full."},
        {"I/O error 29", "I/O error 29."},
        {"Ends with a dot.", "Ends with a dot."},
        {"List index out of bounds (5)", "List index out of bounds (5)"},
        {"Cannot open file \"a.txt\". Access is denied", "Cannot open file \"a.txt\". Access is denied."},
        {"100 %", "100 %"},
        {"Really!", "Really!"},
        {"a-", "a-"},
        {"a,", "a,"},
        {"1/2", "1/2."},
        {"word 0", "word 0."},
        {QStringLiteral("Ошибка"), QStringLiteral("Ошибка.")},
        {"", ""},
    };
    for (const auto &[message, shown] : cases)
        EXPECT_EQ(plat::ErrorBoxText(message), shown) << message.toStdString();
}

// --- exception texts --------------------------------------------------------

TEST(LayerExceptions, CarryTheSystemsMessageTexts)
{
    // Known codes have their own text, and an unlisted one such as 42 falls back to its number.
    // The texts carry no closing full stop; ErrorBoxText adds that when a message is shown, so
    // adding it here would change what Message() returns to callers.
    const std::pair<QString, QString> cases[] = {
        {plat::EInOutError(2).Message(), "File not found"},
        {plat::EInOutError(5).Message(), "File access denied"},
        {plat::EInOutError(101).Message(), "Disk full"},
        {plat::EInOutError(106).Message(), "Invalid numeric input"},
        {plat::EInOutError(42).Message(), "I/O error 42"},
        {plat::EStringListError::IndexOutOfBounds(3).Message(), "List index out of bounds (3)"},
        {plat::EStringListError::IndexOutOfBounds(-1).Message(), "List index out of bounds (-1)"},
        {plat::EFOpenError("/tmp/a.txt", "Access is denied").Message(),
         "Cannot open file \"/tmp/a.txt\". Access is denied"},
        {plat::EFCreateError("b.rtf", "Access is denied").Message(),
         "Cannot create file \"b.rtf\". Access is denied"},
    };
    for (const auto &[actual, expected] : cases)
        EXPECT_EQ(actual, expected);
    // what() has to hand out the same UTF-8 bytes as the narrow literal, so non-Latin messages
    // survive in code that knows only std::exception.
    EXPECT_STREQ(plat::EConvertError(QStringLiteral("Ошибка")).what(), "Ошибка");
}

TEST(LayerExceptions, AbortIsSilentAndDistinct)
{
    // The type matters as well as the throw: EXPECT_THROW fails on any exception that is not an
    // EAbort.
    EXPECT_THROW(plat::Abort(), plat::EAbort);
    try {
        plat::Abort();
    } catch (const plat::Exception &e) {
        // Catching by base reference keeps the dynamic type, so the cast can tell an abort from an
        // input/output error. If Abort threw something outside the Exception family, it would pass
        // this catch and fail the test.
        EXPECT_EQ(dynamic_cast<const plat::EInOutError *>(&e), nullptr);
    }
}

// --- paths and files --------------------------------------------------------

TEST(HostPaths, SplitAtTheHostSeparator)
{
    // In each row folder + name gives the path back, because the folder keeps its trailing
    // separator. A path without a separator is all name, and one ending in a separator has an
    // empty name.
    struct Case {
        QString path, folder, name;
    };
    const Case cases[] = {
        {"/home/u/b.txt", "/home/u/", "b.txt"},
        {"/home/u/", "/home/u/", ""},
        {"b.txt", "", "b.txt"},
        {"", "", ""},
#ifndef Q_OS_WIN
        {"C:\\a\\b.txt", "", "C:\\a\\b.txt"}, // a backslash is a name character here
#endif
    };
    for (const Case &c : cases) {
        EXPECT_EQ(plat::ExtractFilePath(c.path), c.folder) << c.path.toStdString();
        EXPECT_EQ(plat::ExtractFileName(c.path), c.name) << c.path.toStdString();
    }
}

#ifndef Q_OS_WIN
TEST(HostPaths, SystemPathsTakeTheHostForm)
{
    EXPECT_EQ(plat::HostPath("Bin\\book.txt"), "Bin/book.txt");
    // Besides turning backslashes into slashes, the ".exe" ending is dropped. Other endings such
    // as .txt and .wav stay, and so do the blank and the dot inside "QW v1.2".
    EXPECT_EQ(plat::HostPath("\\Bin\\QW v1.2\\Quenpad1.exe"), "/Bin/QW v1.2/Quenpad1");
    EXPECT_EQ(plat::HostPath("Media\\save.wav"), "Media/save.wav");
}
#endif

TEST(HostPaths, ProgramFolderIsTheExecutablesFolderWithASeparator)
{
    const QString folder = plat::ProgramFolder();
    EXPECT_TRUE(folder.endsWith(QDir::separator()));
    // Both sides are canonical folders with links resolved, so the check holds even when the test
    // program is started through a symbolic link.
    EXPECT_EQ(QDir(folder).canonicalPath(), QFileInfo(plat::ParamStr(0)).canonicalPath());
    // An index past the last argument gives an empty string and does not raise an error.
    EXPECT_EQ(plat::ParamStr(10000), QString());
}

TEST(HostPaths, FileExistsOnlyForFiles)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("a.txt");
    QFile f(file);
    // Opening for writing is what creates the file. It stays empty, so the check below also shows
    // that a zero-length file counts as existing.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(plat::FileExists(file));
    // The folder is there on disk, yet it must not count as a file.
    EXPECT_FALSE(plat::FileExists(dir.path()));
    EXPECT_FALSE(plat::FileExists(dir.filePath("missing.txt")));
    EXPECT_FALSE(plat::FileExists(QString()));
}

// --- numbers and times ------------------------------------------------------

TEST(FormatThousands, RoundsAndGroupsWithTheSeparator)
{
    struct Case {
        double value;
        // Decoded as UTF-8 in the loop, since one unit is Cyrillic. The unit brings its own
        // leading blank.
        const char *unit;
        QString separator;
        QString text;
    };
    // Rounding comes before grouping: 4294967295 / 1024.0 is just under 4194304 and shows as
    // "4,194,304 KB". A half goes away from zero, so 1234.5 gives 1,235 and not the even 1,234. A
    // value that rounds to 0 shows no digit at all, only the unit.
    const Case cases[] = {
        {536870912 / 1024.0, " КБ", ",", QStringLiteral("524,288 КБ")},
        {4294967295 / 1024.0, " KB", ",", "4,194,304 KB"},
        {999, " KB", ",", "999 KB"},
        {1000, " KB", ",", "1,000 KB"},
        {1234.5, "", ",", "1,235"},
        {-1234567, "", ",", "-1,234,567"},
        {123456, " KB", QString(QChar(0xA0)), QStringLiteral("123") + QChar(0xA0) + QStringLiteral("456 KB")},
        {0, " KB", ",", " KB"},
        {0.4, " KB", ",", " KB"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(plat::FormatThousands(c.value, QString::fromUtf8(c.unit), c.separator), c.text) << c.value;
    // Without a third argument the separator comes from the system locale. The expected text is
    // built from the same source, so the test does not depend on the machine's settings.
    const QString sep = QLocale::system().groupSeparator();
    EXPECT_EQ(plat::FormatThousands(1234567, " KB"), "1" + sep + "234" + sep + "567 KB");
}

TEST(TimeAndDate, TimeShowsSecondsAndNoZone)
{
    const QString time = plat::TimeToStr(QTime(13, 5, 9));
    // Only minutes and seconds are checked, because the locale decides between 13 and 1 for the
    // hour and between a colon and a dot.
    EXPECT_TRUE(time.contains("05:09") || time.contains("05.09")) << time.toStdString();
    // A locale's long time format can append the zone abbreviation, which must not appear here.
    EXPECT_FALSE(time.contains(QTimeZone::systemTimeZone().abbreviation(QDateTime::currentDateTime())))
        << time.toStdString();
    // The order and form of the date depend on the locale. The digit 7 occurs in neither 2024 nor
    // month 3, so finding it means the day is shown.
    EXPECT_TRUE(plat::DateToStr(QDate(2024, 3, 7)).contains("7")) << plat::DateToStr(QDate(2024, 3, 7)).toStdString();
}

} // namespace
