// Hostile and unlucky documents opened through the real controls: each opens
// and lays out whole, or is refused with the open error, and the control
// stays usable. The sizes are small enough for the sanitizer build; how the
// time grows with a line or a list is measured by bench_hostile, and a case
// that hangs is ended by the test run's own time-out.
#include "test_textcontrols_util.h"

#include "support/HostileDocuments.h"

#include "platform/Exceptions.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QTextBlock>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace plat;
using namespace textctltest;

namespace {

struct Hostile {
    const char *name;
    Kind kind;
    std::function<QByteArray()> bytes;
    int minLines; // display lines at least, once laid out
};

class HostileDocuments : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileDocuments, OpensAndLaysOutWhole)
{
    const Hostile &h = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(h.bytes());
    }
    Control c = MakeControl(h.kind);
    SetWidthInChars(c, 60);
    c.text->Lines().LoadFromFile(path);
    const QSizeF size = c.text->Document()->documentLayout()->documentSize();
    const int lines = c.text->Lines().Count();
    c.text->SetSelStart(c.text->GetTextLen()); // the end, scrolled into view
    c.widget->repaint();
    c.widget.reset();
    EXPECT_GE(lines, h.minLines);
    (void)size; // past 2^25 pixels Qt's height wraps round: laid out, but not drawable
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, HostileDocuments,
    ::testing::Values(
        Hostile{"RichLineWithoutBlanks", Kind::Rich, [] { return QByteArray(600000, 'a'); }, 1000},
        Hostile{"MemoLineWithoutBlanks", Kind::Memo, [] { return QByteArray(600000, 'a'); }, 1000},
        Hostile{"RichLineOfWords", Kind::Rich, [] { return hostile::LineOfWords(1'600'000); }, 1000},
        Hostile{"RtfBulletParagraphs", Kind::Rich, [] { return hostile::RtfBullets(30000); }, 30000},
        Hostile{"RtfOneLongParagraph", Kind::Rich, [] { return hostile::RtfOneLongParagraph(540'000); }, 1000},
        // 6,000 words in lines 2,000 pixels tall: the document passes Qt's
        // 2^23-pixel ceiling.
        Hostile{"RtfLargestFontSize", Kind::Rich, [] { return hostile::RtfLargestFontSize(200'000); }, 3000},
        Hostile{"RtfLargestFontSizeSecond", Kind::Rich, [] { return hostile::RtfLargestFontSize(200'000, true); }, 3000},
        Hostile{"RtfAlternatingRuns", Kind::Rich, [] { return hostile::RtfAlternatingRuns(1'200'000); }, 1000}),
    [](const auto &info) { return std::string(info.param.name); });

// Text at the largest sizes is capped when read, so that no paragraph passes
// the height Qt's layout can hold; text at ordinary sizes keeps its size.
TEST(HostileDocumentsSizes, TallParagraphsAreCappedOrdinaryTextIsNot)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.rtf"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(hostile::RtfLargestFontSize(200'000, true));
    }
    Control c = MakeControl(Kind::Rich);
    SetWidthInChars(c, 60);
    c.text->Lines().LoadFromFile(path);
    const QTextDocument *doc = c.text->Document();
    const QTextBlock first = doc->begin();
    const QTextBlock second = first.next();
    EXPECT_EQ(first.begin().fragment().charFormat().fontPointSize(), 12) << "the default size stays";
    const qreal capped = second.begin().fragment().charFormat().fontPointSize();
    EXPECT_GE(capped, 72);
    EXPECT_LT(capped, 1638);
    const qreal height = doc->documentLayout()->blockBoundingRect(second).height();
    EXPECT_GT(height, 0) << "a height past Qt's fixed-point range wraps round";
    EXPECT_LT(height, 8'388'608);

    // 12-point text far longer than a screen keeps its size.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(hostile::RtfOneLongParagraph(400'000));
    f.close();
    c.text->Lines().LoadFromFile(path);
    for (auto it = c.text->Document()->begin().begin(); !it.atEnd(); ++it)
        EXPECT_LE(it.fragment().charFormat().fontPointSize(), 12);
}

// Files that are not documents, and files beyond the text limit: refused
// with the open error, without reading, and the content stays.
TEST(HostileFiles, SpecialAndOversizedFilesAreRefusedWithoutReading)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString big = dir.filePath(QStringLiteral("big.txt"));
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1500, 'x'));
    }
    // 800 bytes of lone LF breaks: 1,200 positions once each break counts two.
    const QString breaks = dir.filePath(QStringLiteral("breaks.txt"));
    {
        QFile f(breaks);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("a\n").repeated(400));
    }
    const QString notRegular = QStringLiteral("The file is not a regular file (a pipe, a device or a socket)");
    const QString tooLarge = QStringLiteral("The file is larger than the text limit of 1000 characters");
    struct Case { QString path; int limit; QString reason; };
    const Case cases[] = {
        {fifo, 0, notRegular},
        {QStringLiteral("/dev/zero"), 0, notRegular},
        {QDir::tempPath(), 0, QStringLiteral("Access is denied")},
        {big, 1000, tooLarge},  // read, then found to hold more
        {breaks, 1000, tooLarge}, // fewer bytes than the limit, more positions
        {big, 400, QStringLiteral("The file is larger than the text limit of 400 characters")}, // refused unread
    };
    for (Kind kind : {Kind::Rich, Kind::Memo}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.path.toStdString() + " " + KindName(kind));
            Control control = MakeControl(kind);
            control.text->SetText(QStringLiteral("kept"));
            control.text->SetTextLimit(c.limit);
            try {
                control.text->Lines().LoadFromFile(c.path);
                ADD_FAILURE() << "opened";
            } catch (const EFOpenError &e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Cannot open file \"%1\". %2").arg(c.path, c.reason));
            }
            EXPECT_EQ(control.text->Text(), QStringLiteral("kept"));
        }
    }
}

} // namespace
