// The notepad's settings file: reading with the run-time library's rules,
// the partial reads when a value is bad, writing and the program folder.
#include "notepad/logic/Settings.h"
#include "platform/Exceptions.h"
#include "support/Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using notepad::SettingsLoad;
using notepad::SettingsToWrite;

namespace {

// Writes settings files byte by byte into a temporary folder of each test's own, reads them with
// ReadSettingsFile and checks both the values and the error kept in the result. The other
// direction compares the exact bytes that WriteSettingsFile leaves and then reads them back. A
// failed read is reported in the returned object and keeps what came before the failure, while a
// failed write throws. The parameterised tests reuse the same folder and helpers to show how far a
// damaged file gets.
class SettingsFile : public ::testing::Test {
protected:
    // Returns the path so that a test can write and read in one expression. The file object is
    // destroyed on return, which flushes and closes it before the reader opens the path.
    QString Write(const QByteArray &bytes)
    {
        QFile f(path_);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path_;
    }
    QByteArray Bytes() const
    {
        // Opened without text mode, so CR LF arrives unchanged and can be compared.
        QFile f(path_);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    // Must be declared before path_, whose initialiser uses it: members are built in order of
    // declaration. The folder and its content are removed when the test ends.
    QTemporaryDir dir_;
    QString path_ = dir_.filePath("KVQW_data.dat");
};

// The lines are, in order: language, font name, font size, text colour, background, status bar,
// toolbar, width, height, left and top. Each value differs from its neighbours, so a shifted line
// is noticed.
const QByteArray kGood = "english\r\nCourier New\r\n12\r\n-2147483640\r\n16777215\r\n"
                         "false\r\ntrue\r\n640\r\n480\r\n-8\r\n20\r\n";

TEST_F(SettingsFile, ReadsAllElevenValues)
{
    const SettingsLoad s = notepad::ReadSettingsFile(Write(kGood));
    EXPECT_TRUE(s.Complete());
    EXPECT_EQ(s.language, "english");
    EXPECT_EQ(s.fontName, "Courier New");
    // The font size stays text at this stage; the colours and the frame values are numbers
    // already.
    EXPECT_EQ(s.fontSize, "12");
    // Colours may be negative: this is the value written for clWindowText in the next test, so the
    // reader must accept a sign.
    EXPECT_EQ(s.fontColor, -2147483640);
    EXPECT_EQ(s.memoColor, 0xFFFFFF);
    EXPECT_EQ(s.statusBarShown, false);
    EXPECT_EQ(s.toolBarShown, true);
    EXPECT_EQ(s.width, 640);
    EXPECT_EQ(s.height, 480);
    EXPECT_EQ(s.left, -8);
    EXPECT_EQ(s.top, 20);
}

TEST_F(SettingsFile, WrittenFileHoldsTheElevenLinesAndReadsBack)
{
    SettingsToWrite w;
    // No interface language has this word. The file code stores it and returns it unchanged, so
    // deciding what to do with it is left to the caller.
    w.language = "german";
    w.fontName = "Шрифт Тест";
    w.fontSize = 14;
    w.fontColor = plat::clWindowText;
    // Written in decimal: FF8000 hexadecimal is 16711680 + 32768 = 16744448, as in the bytes
    // below.
    w.memoColor = 0x00FF8000;
    w.statusBarShown = true;
    w.toolBarShown = false;
    w.width = 1024;
    w.height = 700;
    w.left = -4;
    w.top = 0;
    notepad::WriteSettingsFile(path_, w);

    // The Cyrillic font name takes one byte for each letter, not UTF-8, and every line ends in CR
    // LF, the last one included.
    EXPECT_EQ(Bytes(), QByteArray("german\r\n\xD8\xF0\xE8\xF4\xF2 \xD2\xE5\xF1\xF2\r\n14\r\n"
                                  "-2147483640\r\n16744448\r\ntrue\r\nfalse\r\n"
                                  "1024\r\n700\r\n-4\r\n0\r\n"));

    const SettingsLoad r = notepad::ReadSettingsFile(path_);
    EXPECT_TRUE(r.Complete()) << r.ErrorMessage().toStdString();
    EXPECT_EQ(r.language, w.language);
    EXPECT_EQ(r.fontName, w.fontName);
    EXPECT_EQ(r.fontSize, "14");
    EXPECT_EQ(r.fontColor, w.fontColor);
    EXPECT_EQ(r.memoColor, w.memoColor);
    EXPECT_EQ(r.statusBarShown, true);
    EXPECT_EQ(r.toolBarShown, false);
    EXPECT_EQ(r.width, 1024);
    EXPECT_EQ(r.height, 700);
    EXPECT_EQ(r.left, -4);
    EXPECT_EQ(r.top, 0);
}

TEST_F(SettingsFile, DefaultsReadBackComplete)
{
    // The defaults must be readable by the program's own rules, or a file written from them would
    // fail at the next start.
    notepad::WriteSettingsFile(path_, notepad::DefaultSettings());
    const SettingsLoad r = notepad::ReadSettingsFile(path_);
    EXPECT_TRUE(r.Complete());
    EXPECT_EQ(r.language, "russian");
    EXPECT_EQ(r.fontName, "MS Sans Serif");
    EXPECT_EQ(r.fontSize, "8");
    EXPECT_EQ(r.statusBarShown, true);
    EXPECT_EQ(r.toolBarShown, true);
}

TEST_F(SettingsFile, WriteIntoAMissingFolderRaises)
{
    // The missing folder is not created on the way; the caller gets an exception.
    EXPECT_THROW(notepad::WriteSettingsFile(dir_.filePath("missing/KVQW_data.dat"),
                                            notepad::DefaultSettings()),
                 plat::EInOutError);
}

TEST_F(SettingsFile, FailedWriteKeepsThePreviousFile)
{
    Write(kGood);
    // Takes write permission from the folder, not from the file, so no new file can be created
    // beside the old one and none there can be replaced.
    ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::ExeOwner));
    // A superuser is not held back by permission bits, so the write goes through the helper for
    // unprivileged runs, which is told the folder it needs.
    const QString message = plat::test::MessageOfUnprivileged(
        {dir_.path()}, [&] { notepad::WriteSettingsFile(path_, notepad::DefaultSettings()); });
    EXPECT_EQ(message, QStringLiteral("File access denied"));
    // Write permission must come back before the test ends, because the temporary folder could not
    // delete its content without it.
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(Bytes(), kGood);
}

TEST_F(SettingsFile, MissingFileAppliesNothing)
{
    const SettingsLoad s = notepad::ReadSettingsFile(dir_.filePath("absent.dat"));
    EXPECT_FALSE(s.Complete());
    EXPECT_EQ(s.ErrorMessage(), "File not found");
    // The reader itself did not throw: the error waits in the result until the caller asks for it
    // to be raised.
    EXPECT_THROW(s.RaiseError(), plat::EInOutError);
    EXPECT_TRUE(s.language.isEmpty());
    EXPECT_TRUE(s.fontSize.isEmpty());
    // Colours not read are those of a plain window, never black on black.
    EXPECT_EQ(s.fontColor, plat::clWindowText);
    EXPECT_EQ(s.memoColor, plat::clWindow);
    // An empty optional means "not read", which a caller can tell apart from a width of 0 or a bar
    // switched off.
    EXPECT_FALSE(s.width.has_value());
    EXPECT_FALSE(s.statusBarShown.has_value());
}

// How far a bad or short file gets: which values reach the program and the
// frame, and which failure is reported.
struct PartialCase {
    // The expected result for one file content. The frame values come before the two bars here,
    // though the file has the bars first, so the arguments of each case follow this order and not
    // that of the lines.
    const char *name;
    QByteArray content;
    const char *error;          // empty: complete
    const char *language;
    const char *fontSize;
    int fontColor;
    int memoColor;
    std::optional<int> width, height, left, top;
    std::optional<bool> statusBar, toolBar;
};

void PrintTo(const PartialCase &c, std::ostream *os)
{
    *os << c.name;
}

// Combines the temporary file of SettingsFile with a parameter, so the case runs through the same
// Write helper as the tests above.
class SettingsPartialRead : public SettingsFile,
                            public ::testing::WithParamInterface<PartialCase> {};

TEST_P(SettingsPartialRead, AppliesWhatWasReadBeforeTheFailure)
{
    const auto &c = GetParam();
    const SettingsLoad s = notepad::ReadSettingsFile(Write(c.content));
    // An empty expected error means that the read was complete, even if some value was left out.
    EXPECT_EQ(s.ErrorMessage(), QString::fromLatin1(c.error));
    EXPECT_EQ(s.language, QString::fromLatin1(c.language));
    EXPECT_EQ(s.fontSize, QString::fromLatin1(c.fontSize));
    EXPECT_EQ(s.fontColor, c.fontColor);
    EXPECT_EQ(s.memoColor, c.memoColor);
    // Both sides are optional, so this checks whether the value was read as well as the value
    // itself.
    EXPECT_EQ(s.width, c.width);
    EXPECT_EQ(s.height, c.height);
    EXPECT_EQ(s.left, c.left);
    EXPECT_EQ(s.top, c.top);
    EXPECT_EQ(s.statusBarShown, c.statusBar);
    EXPECT_EQ(s.toolBarShown, c.toolBar);
}

constexpr auto kNone = std::nullopt;

// A bad colour ends the read, so nothing after it is applied. A bad frame value keeps those before
// it: 640, then "abc", gives a width only. The bars are then left unset too, although their lines
// came earlier and were valid. Lines missing at the end count as empty text, hence the error about
// ''. A bar word in another form, such as "True", is no error and just leaves that bar unset.
// Colours follow looser rules than frame values: "$FF 9" is read as 255, while "640 " is refused
// for its blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsPartialRead,
    ::testing::Values(
        PartialCase{"bad_text_colour",
                    "french\r\nArial\r\n10\r\nred\r\n5\r\ntrue\r\ntrue\r\n1\r\n2\r\n3\r\n4\r\n",
                    "Invalid numeric input", "french", "10", plat::clWindowText, plat::clWindow,
                    kNone, kNone, kNone, kNone, kNone, kNone},
        PartialCase{"bad_background_colour",
                    "french\r\nArial\r\n10\r\n255\r\n12x\r\ntrue\r\ntrue\r\n1\r\n2\r\n3\r\n4\r\n",
                    "Invalid numeric input", "french", "10", 255, plat::clWindow,
                    kNone, kNone, kNone, kNone, kNone, kNone},
        PartialCase{"bad_height_keeps_width",
                    "russian\r\nArial\r\n10\r\n1\r\n2\r\nfalse\r\nfalse\r\n640\r\nabc\r\n3\r\n4\r\n",
                    "'abc' is not a valid integer value", "russian", "10", 1, 2,
                    640, kNone, kNone, kNone, kNone, kNone},
        PartialCase{"empty_top",
                    "russian\r\nArial\r\n10\r\n1\r\n2\r\nfalse\r\nfalse\r\n640\r\n480\r\n7\r\n\r\n",
                    "'' is not a valid integer value", "russian", "10", 1, 2,
                    640, 480, 7, kNone, kNone, kNone},
        PartialCase{"blank_after_number",
                    "russian\r\nArial\r\n10\r\n1\r\n2\r\ntrue\r\ntrue\r\n640 \r\n480\r\n7\r\n8\r\n",
                    "'640 ' is not a valid integer value", "russian", "10", 1, 2,
                    kNone, kNone, kNone, kNone, kNone, kNone},
        PartialCase{"seven_lines_only",
                    "english\r\nArial\r\n10\r\n1\r\n2\r\nfalse\r\nfalse\r\n",
                    "'' is not a valid integer value", "english", "10", 1, 2,
                    kNone, kNone, kNone, kNone, kNone, kNone},
        PartialCase{"empty_file",
                    "",
                    "'' is not a valid integer value", "", "", plat::clWindowText, plat::clWindow,
                    kNone, kNone, kNone, kNone, kNone, kNone},
        PartialCase{"words_must_match_exactly",
                    "german\r\nArial\r\n10\r\n1\r\n2\r\nTrue\r\ntrue \r\n1\r\n2\r\n3\r\n4\r\n",
                    "", "german", "10", 1, 2, 1, 2, 3, 4, kNone, kNone},
        PartialCase{"colour_rest_of_line_skipped",
                    "english\r\nArial\r\n10\r\n$FF 9\r\n-1 x\r\ntrue\r\nfalse\r\n1\r\n2\r\n3\r\n4",
                    "", "english", "10", 255, -1, 1, 2, 3, 4, true, false},
        // The integer read skips line ends: an empty line 4 takes line 5's
        // number, and the second colour read then meets "true".
        PartialCase{"blank_colour_line_takes_the_next_number",
                    "english\r\nArial\r\n10\r\n\r\n77\r\ntrue\r\nfalse\r\n1\r\n2\r\n3\r\n4\r\n",
                    "Invalid numeric input", "english", "10", 77, plat::clWindow,
                    kNone, kNone, kNone, kNone, kNone, kNone},
        PartialCase{"lf_line_ends",
                    "english\nArial\n10\n1\n2\nfalse\ntrue\n5\n6\n7\n8\n",
                    "", "english", "10", 1, 2, 5, 6, 7, 8, false, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SettingsFilePath, IsInTheProgramFolder)
{
    // The folder is passed with its closing slash, and the fixed file name follows it directly.
    EXPECT_EQ(notepad::SettingsFilePath(QStringLiteral("/a/")), QStringLiteral("/a/KVQW_data.dat"));
}

} // namespace
