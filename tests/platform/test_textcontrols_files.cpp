// Loading and saving the text controls' files, and Assign.
#include "test_textcontrols_util.h"

#include "platform/Codec.h"
#include "platform/Exceptions.h"
#include "platform/Services.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace plat;
using namespace textctltest;

namespace {

// Drives TRichEdit and TMemo through Lines(), comparing the text, formatting or saved bytes with
// what was written to disk. Write puts bytes into a temporary folder and returns the full path, so
// a call to it can stand as the argument of LoadFromFile; Read fetches what SaveToFile left there.
// The test framework builds a new fixture for each test, so no test sees another's files. The
// ControlLines tests at the end need no files and so no fixture.
class ControlFiles : public ::testing::Test {
protected:
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function returning a
    // value. The file is closed when f goes out of scope, so the bytes are on disk before the
    // caller loads them. WriteOnly truncates, which lets a loop reuse one name.
    QString Write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // If the file can't be opened, the failure is recorded and an empty array comes back, so the
    // caller's comparison still runs.
    QByteArray Read(const QString &name)
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    QTemporaryDir dir;
};

// \fs counts half points, so \fs24 is the size 12 checked below. The six escaped bytes are kPrivet
// in code page 1251. Of the two spaces after \b0 the first only ends the control word; the second
// is text, giving " world".
const QByteArray kRtf = "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}"
                        "\\f0\\fs24 \\b \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2\\b0  world\\par}";
const QString kPrivet = QStringLiteral("Привет");

TEST_F(ControlFiles, RichControlDecidesByContentNotName)
{
    TRichEdit rich;
    rich.Lines().LoadFromFile(Write("rich.txt", kRtf));
    EXPECT_TRUE(rich.Text().startsWith(kPrivet + QStringLiteral(" world"))) << rich.Text().toStdString();
    // Two characters lie wholly inside the bold run, so the selection has one style and one size
    // to report.
    rich.SetSelStart(0);
    rich.SetSelLength(2);
    EXPECT_EQ(rich.SelAttributes().Style(), fsBold);
    EXPECT_EQ(rich.SelAttributes().Size(), 12);
    EXPECT_FALSE(rich.Modified());

    // Opens with a brace but not with {\rtf, so it must stay literal text in spite of its name.
    rich.Lines().LoadFromFile(Write("plain.rtf", "{no rtf\r\nhere"));
    EXPECT_EQ(rich.Text(), QStringLiteral("{no rtf\r\nhere"));
    rich.SetSelStart(0);
    rich.SetSelLength(2);
    EXPECT_EQ(rich.SelAttributes().Style(), 0); // the old formatting is gone
}

// Latin and Cyrillic are drawn without shaping, which halves the cost of
// measuring a big text: a new font or a loaded document must keep that.
TEST_F(ControlFiles, EveryDocumentDrawsSimpleScriptsUnshaped)
{
    // Asks for the document on each call, so a document replaced by a load is the one examined.
    const auto unshaped = [](const TCustomText &t) {
        return (t.Document()->defaultFont().styleStrategy() & QFont::PreferNoShaping) != 0;
    };
    for (const Kind kind : {Kind::Rich, Kind::Memo}) {
        SCOPED_TRACE(KindName(kind));
        Control c = MakeControl(kind); // which sets a font
        EXPECT_TRUE(unshaped(*c.text));
        c.text->Lines().LoadFromFile(Write("doc.rtf", kRtf));
        EXPECT_TRUE(unshaped(*c.text));
        c.text->Lines().LoadFromFile(Write("doc.txt", "plain\r\ntext"));
        EXPECT_TRUE(unshaped(*c.text));
        c.text->SetText(kPrivet);
        EXPECT_TRUE(unshaped(*c.text));
    }
    TRichEdit fresh;
    EXPECT_TRUE(unshaped(fresh));
}

TEST_F(ControlFiles, PlainTextDecodesUtf8AndWindows1251)
{
    struct Case { const char *name; QByteArray bytes; TextEncoding encoding; };
    // The two can be told apart by their bytes: in code page 1251 the word begins CF F0, and F0
    // can't continue the UTF-8 sequence that CF opens.
    const Case cases[] = {
        {"utf8", kPrivet.toUtf8() + "\r\n", TextEncoding::Utf8},
        {"cp1251", ToCp1251(kPrivet) + "\r\n", TextEncoding::Cp1251},
    };
    for (const Case &tc : cases) {
        TRichEdit rich;
        TMemo memo;
        for (TCustomText *t : {static_cast<TCustomText *>(&rich), static_cast<TCustomText *>(&memo)}) {
            t->Lines().LoadFromFile(Write(QString::fromLatin1(tc.name), tc.bytes));
            EXPECT_EQ(t->Text(), kPrivet + QStringLiteral("\r\n")) << tc.name;
            EXPECT_EQ(t->Encoding(), tc.encoding) << tc.name;
        }
    }
}

TEST_F(ControlFiles, FailedLoadKeepsTheContent)
{
    TRichEdit rich;
    TMemo memo;
    for (TCustomText *t : {static_cast<TCustomText *>(&rich), static_cast<TCustomText *>(&memo)}) {
        t->SetText(QStringLiteral("kept"));
        const QString path = dir.filePath("missing.txt");
        // Caught by hand instead of with EXPECT_THROW, since the message, with the path in it, is
        // checked too.
        try {
            t->Lines().LoadFromFile(path);
            ADD_FAILURE() << "no error";
        } catch (const EFOpenError &e) {
            EXPECT_EQ(e.Message(),
                      QStringLiteral("Cannot open file \"%1\". The system cannot find the file specified").arg(path));
        }
        EXPECT_EQ(t->Text(), QStringLiteral("kept"));
    }
}

// A long load reports its way; while it does, the windows may paint, and the
// control must still show its old content whole.
TEST_F(ControlFiles, LongLoadReportsProgressOverTheOldContent)
{
    // Reads the control from inside each Step call, so a load that changed the text early would
    // raise the count above one.
    class Recorder : public ProgressIndicator {
    public:
        explicit Recorder(TRichEdit &rich) : rich_(rich) {}
        void Step(int percent) override
        {
            steps.push_back(percent);
            if (rich_.Text() != QStringLiteral("kept"))
                ++changedDuringLoad;
        }
        std::vector<int> steps;
        int changedDuringLoad = 0;

    private:
        TRichEdit &rich_;
    };
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int i = 0; i < 60'000; ++i)
        rtf += "{\\b a}{\\i b}\\par ";
    rtf += "}";
    QByteArray plain;
    for (int i = 0; i < 60'000; ++i)
        plain += "some words\r\n";
    for (const QString &path : {Write("big.rtf", rtf), Write("big.txt", plain)}) {
        SCOPED_TRACE(path.toStdString());
        TRichEdit rich;
        rich.SetText(QStringLiteral("kept"));
        Recorder progress(rich);
        rich.Lines().LoadFromFile(path, &progress);
        // Fatal, because back() below needs a vector that isn't empty.
        ASSERT_GE(progress.steps.size(), 3u);
        EXPECT_TRUE(std::is_sorted(progress.steps.begin(), progress.steps.end()));
        EXPECT_EQ(progress.steps.back(), 100);
        // Only the last step, after the new content is in, sees it.
        EXPECT_EQ(progress.changedDuringLoad, 1);
        // The break ending the last line opens no further one: 60,000 breaks count as 60,000
        // lines.
        EXPECT_EQ(rich.Lines().Count(), 60'000);
    }
    // A small file loads with the indicator all the same.
    TRichEdit rich;
    Recorder progress(rich);
    rich.Lines().LoadFromFile(Write("small.rtf", kRtf), &progress);
    EXPECT_EQ(progress.steps.back(), 100);
    EXPECT_TRUE(rich.Text().startsWith(kPrivet));
}

// Inside the memo every break is CR LF; the file gets the first kind its
// original held.
TEST_F(ControlFiles, MemoRoundTripWritesTheFirstLineEndFound)
{
    struct Case { QByteArray in, out; };
    // In the first case LF comes first, so the later CR and CR LF are written as LF too; in the
    // second CR LF comes first and wins. The last case keeps its byte order mark.
    const Case cases[] = {
        {"a\nb\rc\r\nd", "a\nb\nc\nd"},
        {"a\r\nb\rc\nd", "a\r\nb\r\nc\r\nd"},
        {"a\r\n\r\n", "a\r\n\r\n"},
        {ToCp1251(kPrivet) + "\n", ToCp1251(kPrivet) + "\n"},
        {"\xEF\xBB\xBF" + kPrivet.toUtf8(), "\xEF\xBB\xBF" + kPrivet.toUtf8()},
    };
    for (const Case &tc : cases) {
        TMemo memo;
        memo.Lines().LoadFromFile(Write("in.txt", tc.in));
        // Matches a CR without an LF after it, or an LF without a CR before it.
        EXPECT_FALSE(memo.Text().contains(QRegularExpression("\r(?!\n)|(?<!\r)\n")));
        memo.Lines().SaveToFile(dir.filePath("out.txt"));
        EXPECT_EQ(Read("out.txt"), tc.out) << tc.in.toStdString();
    }
}

// The .txt name is deliberate: the rich control writes RTF whatever the name, and loading
// recognises it by content.
TEST_F(ControlFiles, RichSaveWritesRtfThatLoadsBack)
{
    TRichEdit rich;
    rich.SetText(kPrivet + QStringLiteral("\r\nline two"));
    rich.Lines().SaveToFile(dir.filePath("doc.txt"));
    EXPECT_TRUE(Read("doc.txt").startsWith("{\\rtf"));
    TRichEdit back;
    back.Lines().LoadFromFile(dir.filePath("doc.txt"));
    EXPECT_TRUE(back.Text().startsWith(kPrivet + QStringLiteral("\r\nline two")));
}

TEST_F(ControlFiles, SaveIntoMissingFolderRaisesCreateError)
{
    TMemo memo;
    memo.SetText(QStringLiteral("x"));
    EXPECT_THROW(memo.Lines().SaveToFile(dir.filePath("no/such/out.txt")), EFCreateError);
}

// The source's last line, "b", has no break, yet the copy ends with one.
TEST(ControlLines, AssignEndsEveryLineWithCrLf)
{
    Control rich = MakeControl(Kind::Rich);
    Control memo = MakeControl(Kind::Memo);
    rich.text->SetText(QStringLiteral("a\r\n\r\nb"));
    memo.text->Lines().Assign(rich.text->Lines());
    EXPECT_EQ(memo.text->Text(), QStringLiteral("a\r\n\r\nb\r\n"));
}

TEST(ControlLines, AddAppendsAParagraph)
{
    Control memo = MakeControl(Kind::Memo);
    // The new text ends with a break only if the old was empty or ended with one: "a" gives
    // "a\r\nx", with "x" left open.
    const std::pair<const char *, const char *> cases[] = {{"", "x\r\n"}, {"a", "a\r\nx"}, {"a\r\n", "a\r\nx\r\n"}};
    for (auto [before, after] : cases) {
        memo.text->SetText(QString::fromLatin1(before));
        memo.text->Lines().Add(QStringLiteral("x"));
        EXPECT_EQ(memo.text->Text(), QString::fromLatin1(after)) << before;
    }
}

} // namespace
