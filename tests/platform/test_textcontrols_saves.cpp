// Plain text saved back as it was read: encoding and line ends survive a load
// and save in both controls; the rich control tells formatted documents from
// plain ones; the file's stamp shows a change made on disk by another program.
#include "test_textcontrols_util.h"

#include "platform/Codec.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

using namespace plat;
using namespace textctltest;

namespace {

class PlainSaves : public ::testing::Test, protected TempFiles {};

TEST(LineEnds, TheFirstBreakDecides)
{
    struct Case { QByteArray bytes; LineEnd ends; };
    const Case cases[] = {
        {"a\r\nb\nc\r", LineEnd::CrLf}, {"a\nb\r\nc", LineEnd::Lf}, {"a\rb\r\n", LineEnd::Cr},
        {"a\r", LineEnd::Cr},           {"no break", LineEnd::CrLf}, {"", LineEnd::CrLf},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DetectLineEnd(QString::fromLatin1(c.bytes)), c.ends) << c.bytes.toStdString();
    EXPECT_EQ(WithLineEnds(QStringLiteral("a\r\nb\r\n"), LineEnd::Lf), "a\nb\n");
    EXPECT_EQ(WithLineEnds(QStringLiteral("a\r\nb\r\n"), LineEnd::Cr), "a\rb\r");
    EXPECT_EQ(WithLineEnds(QStringLiteral("a\r\nb"), LineEnd::CrLf), "a\r\nb");
}

struct RoundTrip {
    const char *name;
    QByteArray bytes;
    TextEncoding encoding;
    LineEnd ends;
};

class PlainRoundTrip : public PlainSaves,
                       public ::testing::WithParamInterface<std::tuple<Kind, RoundTrip>> {};

// A file loaded and saved unchanged comes back byte for byte; an edit
// changes only itself.
TEST_P(PlainRoundTrip, EncodingAndLineEndsSurvive)
{
    const auto &[kind, c] = GetParam();
    Control control = MakeControl(kind);
    TCustomText *text = control.text;
    text->Lines().LoadFromFile(Write("in.txt", c.bytes));
    EXPECT_EQ(text->Encoding(), c.encoding);
    EXPECT_EQ(text->LineEnds(), c.ends);
    // Inside the control every break still counts as CR LF.
    EXPECT_FALSE(text->Text().contains(QRegularExpression("\r(?!\n)|(?<!\r)\n")));

    text->SaveTextToFile(dir.filePath("out.txt"));
    EXPECT_EQ(Read("out.txt"), c.bytes);

    text->SetSelStart(0);
    text->SetSelText(QStringLiteral("Ж"));
    text->SaveTextToFile(dir.filePath("edited.txt"));
    const QByteArray edited = Read("edited.txt");
    // "Ж" is U+0416.
    struct Letter { qsizetype bomLength; QByteArray bytes; };
    const Letter letter = c.encoding == TextEncoding::Cp1251    ? Letter{0, "\xC6"}
                          : c.encoding == TextEncoding::Utf8Bom ? Letter{3, "\xD0\x96"}
                          : c.encoding == TextEncoding::Utf16Le ? Letter{2, QByteArray("\x16\x04", 2)}
                          : c.encoding == TextEncoding::Utf16Be ? Letter{2, QByteArray("\x04\x16", 2)}
                                                                : Letter{0, "\xD0\x96"};
    EXPECT_EQ(edited, c.bytes.left(letter.bomLength) + letter.bytes + c.bytes.mid(letter.bomLength));
}

QByteArray Utf16(const QString &text, bool littleEndian)
{
    QStringEncoder encoder(littleEndian ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                           QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

const RoundTrip kRoundTrips[] = {
    {"Cp1251Lf", QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2\n\xEC\xE8\xF0\n\nend\n"), TextEncoding::Cp1251, LineEnd::Lf},
    {"Utf8CrLf", QStringLiteral("Привет\r\nмир\r\n").toUtf8(), TextEncoding::Utf8, LineEnd::CrLf},
    {"Utf8BomCr", "\xEF\xBB\xBF" + QStringLiteral("один\rдва").toUtf8(), TextEncoding::Utf8Bom, LineEnd::Cr},
    {"AsciiNoBreak", "plain", TextEncoding::Cp1251, LineEnd::CrLf},
    {"Utf16LeCrLf", Utf16(QStringLiteral("один\r\nдва\r\n"), true), TextEncoding::Utf16Le, LineEnd::CrLf},
    {"Utf16BeLf", Utf16(QStringLiteral("один\nдва"), false), TextEncoding::Utf16Be, LineEnd::Lf},
    // Line and paragraph separators held as characters, beside ordinary breaks.
    {"Utf8Separators", QStringLiteral("a\u2028b\r\nc\u2029d\r\ne").toUtf8(), TextEncoding::Utf8, LineEnd::CrLf},
    {"Utf8ParagraphSeparatorOnly", QStringLiteral("один\u2029два").toUtf8(), TextEncoding::Utf8, LineEnd::CrLf},
    // Every byte of Windows-1251, a vertical tab among them, comes back.
    {"Cp1251AllBytes", [] {
         QByteArray b;
         for (int i = 1; i < 256; ++i)
             if (i != '\r' && i != '\n' && i != 26)
                 b.append(char(i));
         return b + "\r\n";
     }(), TextEncoding::Cp1251, LineEnd::CrLf},
};

INSTANTIATE_TEST_SUITE_P(Files, PlainRoundTrip,
                         ::testing::Combine(::testing::Values(Kind::Rich, Kind::Memo), ::testing::ValuesIn(kRoundTrips)),
                         [](const auto &info) {
                             return std::string(KindName(std::get<0>(info.param))) + std::get<1>(info.param).name;
                         });

TEST_F(PlainSaves, MemoSaveToFileKeepsTheLineEndsAndTextOutsideCp1251TurnsTheFileIntoUtf8)
{
    TMemo memo;
    memo.Lines().LoadFromFile(Write("unix.txt", "one\ntwo\n"));
    memo.SetSelStart(0);
    memo.SetSelText(QStringLiteral("漢 "));
    memo.Lines().SaveToFile(dir.filePath("unix.txt"));
    EXPECT_EQ(Read("unix.txt"), QStringLiteral("漢 one\ntwo\n").toUtf8());
    EXPECT_EQ(memo.Encoding(), TextEncoding::Utf8);
}

TEST_F(PlainSaves, RichControlWritesALineSeparatorAsALineEnd)
{
    TRichEdit rich;
    rich.Lines().LoadFromFile(Write("lf.txt", "a\nb"));
    rich.SetSelStart(1);
    rich.SetSelText(QStringLiteral("\v")); // Shift+Enter
    rich.SaveTextToFile(dir.filePath("lf.txt"));
    EXPECT_EQ(Read("lf.txt"), "a\n\nb");
}

TEST_F(PlainSaves, RichControlKnowsWhetherItsContentCameFromPlainText)
{
    TRichEdit rich;
    rich.Lines().LoadFromFile(Write("doc.txt", "text"));
    EXPECT_TRUE(rich.PlainSource());
    rich.Lines().LoadFromFile(Write("doc.rtf", "{\\rtf1\\ansi text\\par}"));
    EXPECT_FALSE(rich.PlainSource());
    EXPECT_EQ(rich.LineEnds(), LineEnd::CrLf);
}

// Each kind of formatting the rich control holds counts; plain text, also
// when typed with the control's own font, does not.
TEST(HoldsFormatting, AnyFormatOtherThanTheDefaultCounts)
{
    struct Case {
        const char *name;
        std::function<void(TRichEdit &)> apply;
        bool formatted;
    };
    const Case cases[] = {
        {"plain", [](TRichEdit &) {}, false},
        {"default_font_named", [](TRichEdit &r) { r.SelAttributes().SetName(r.document()->defaultFont().family()); }, false},
        {"font", [](TRichEdit &r) { r.SelAttributes().SetName(QStringLiteral("Wingdings")); }, true},
        {"size", [](TRichEdit &r) { r.SelAttributes().SetSize(31); }, true},
        {"bold", [](TRichEdit &r) { r.SelAttributes().SetStyle(fsBold); }, true},
        {"strike", [](TRichEdit &r) { r.SelAttributes().SetStyle(fsStrikeOut); }, true},
        {"colour", [](TRichEdit &r) { r.SelAttributes().SetColor(0x0000FF); }, true},
        {"centred", [](TRichEdit &r) { r.Paragraph().SetAlignment(taCenter); }, true},
        {"indent", [](TRichEdit &r) { r.Paragraph().SetFirstIndent(12); }, true},
        {"right_indent", [](TRichEdit &r) { r.Paragraph().SetRightIndent(5); }, true},
        {"bullet", [](TRichEdit &r) { r.Paragraph().SetNumbering(nsBullet); }, true},
    };
    for (const Case &c : cases) {
        TRichEdit rich;
        rich.SetText(QStringLiteral("one\r\ntwo words\r\nthree"));
        rich.SetSelStart(5);
        rich.SetSelLength(3);
        c.apply(rich);
        EXPECT_EQ(rich.HoldsFormatting(), c.formatted) << c.name;
    }
}

// Sets a file's modification time to the one given.
void SetModified(const QString &path, const timespec &when)
{
    const timespec times[2] = {when, when};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

TEST_F(PlainSaves, StampShowsAChangeByAnotherProgramAndOurOwnSaveIsNone)
{
    const QString path = Write("doc.txt", "first");
    TMemo memo;
    memo.Lines().LoadFromFile(path);
    EXPECT_FALSE(ChangedOnDisk(memo.Stamp(), path));
    EXPECT_FALSE(ChangedOnDisk(memo.Stamp(), dir.filePath("other.txt"))) << "another file is not this one";
    struct stat loaded {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &loaded), 0);

    // Each of time, size and identity alone shows a change.
    Write("doc.txt", "fifth"); // the same size, a later time
    SetModified(path, {loaded.st_mtim.tv_sec + 1, loaded.st_mtim.tv_nsec});
    EXPECT_TRUE(ChangedOnDisk(memo.Stamp(), path)) << "time";
    Write("doc.txt", "longer text");
    SetModified(path, loaded.st_mtim);
    EXPECT_TRUE(ChangedOnDisk(memo.Stamp(), path)) << "size";
    Write("new.txt", "first"); // replaced by another file of the same size and time
    SetModified(dir.filePath("new.txt"), loaded.st_mtim);
    ASSERT_EQ(::rename(QFile::encodeName(dir.filePath("new.txt")).constData(), QFile::encodeName(path).constData()), 0);
    EXPECT_TRUE(ChangedOnDisk(memo.Stamp(), path)) << "identity";
    // A link to the file is the same file.
    ASSERT_TRUE(QFile::link(path, dir.filePath("link.txt")));
    EXPECT_TRUE(ChangedOnDisk(memo.Stamp(), dir.filePath("link.txt")));

    // Our own save takes a new stamp.
    memo.Lines().SaveToFile(path);
    EXPECT_FALSE(ChangedOnDisk(memo.Stamp(), path));
    // A file removed since has nothing to lose.
    QFile::remove(path);
    EXPECT_FALSE(ChangedOnDisk(memo.Stamp(), path));
    // Clear forgets the file.
    memo.Lines().SaveToFile(path);
    memo.Lines().Clear();
    Write("doc.txt", "changed again");
    EXPECT_FALSE(ChangedOnDisk(memo.Stamp(), path));
}

} // namespace
