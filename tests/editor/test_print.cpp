// Printing memo1's lines on the printer text device, and the setup dialog.
#include "EditorFixture.h"

#include "platform/PrinterDevice.h"

#include <QFontMetrics>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// Printing is checked at two levels. Most tests use the scripted services, which record each job's
// font, pages and end; the last one swaps in services with a real Qt printer device, prints to a
// PDF and reads the words and their positions back with pdftotext. In both cases the answer to the
// print dialog must be queued before printing starts.
class EditorPrint : public EditorTest {
protected:
    void SetUp() override { StartWithGeometry(); }
};

TEST_F(EditorPrint, PrintsTheLinesInTheControlsFont)
{
    Form1->memo1->SetText("first\r\nsecond\r\nthird");
    // A bold first line: the paper still gets the control's plain font.
    Form1->memo1->SetSelStart(0);
    Form1->memo1->SetSelLength(5);
    // The style goes to the selected five characters only, so the control's own font stays plain
    // and differs from that of the first line.
    Form1->memo1->SelAttributes().SetStyle(plat::fsBold);

    // The menu, the toolbar and the task pane must all give the same job, so one body checks the
    // three and names the failing one.
    const struct {
        const char *name;
        std::function<void()> run;
    } ways[] = {
        {"menu", [] { Choose(Form1->Print1); }},
        {"toolbar", [] { Form1->ToolButton4->Click(); }},
        {"task pane", [] { Form1->SpeedButton5->Click(); }},
    };
    for (const auto &w : ways) {
        // Each round drops the previous job and queues one answer, since each print asks the
        // dialog once and printed[0] must be the new job.
        services->printed.clear();
        services->QueuePrintAnswer(true);
        w.run();
        // The size is asserted, not just expected, because the next line indexes the list.
        ASSERT_EQ(services->printed.size(), 1u) << w.name;
        const plat::test::PrintJob &job = services->printed[0];
        EXPECT_TRUE(job.ended) << w.name;
        EXPECT_EQ(job.font, Form1->memo1->Font()) << w.name;
        ASSERT_EQ(job.pages.size(), 1u) << w.name;
        EXPECT_EQ(job.pages[0], (QStringList{"first", "second", "third"})) << w.name;
    }
}

TEST_F(EditorPrint, EmptyDocumentCancelAndSetup)
{
    services->QueuePrintAnswer(false);
    Choose(Form1->Print1);
    EXPECT_TRUE(services->printed.empty());

    // The document is still empty: a confirmed print makes a job that is properly ended but
    // carries no text.
    services->QueuePrintAnswer(true);
    Choose(Form1->Print1);
    ASSERT_EQ(services->printed.size(), 1u);
    EXPECT_TRUE(services->printed[0].ended);
    EXPECT_TRUE(services->printed[0].raw.isEmpty());

    services->QueuePrinterSetupAnswer(true);
    Choose(Form1->PrinterSetup1);
    EXPECT_EQ(services->printerSetupDialogs, 1);
    // Two prints, one of them cancelled, make two print dialogs; the setup dialog is counted apart
    // and starts no job.
    EXPECT_EQ(services->printDialogs, 2);
}

// The scripted services with the Qt printer device writing a PDF file.
class PdfPrinting : public plat::test::ScriptedServices {
public:
    // The device is built from the printer, so printer must stay declared before device: members
    // are constructed in the order of their declaration.
    explicit PdfPrinting(const QString &file) : printer(QPrinter::HighResolution), device(printer)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
    }
    // Only the printer is replaced; the queue of dialog answers and the error list are still those
    // of the scripted services.
    plat::PrinterDevice &Printer() override { return device; }

    QPrinter printer;
    plat::QtPrinterDevice device;
};

// pdftotext's words with their left edges in points, page by page.
struct PdfWord {
    QString text;
    double xMin;
};
// Returns one list of words for each page. If pdftotext does not start, its output is empty and so
// is the result, which the caller's check of the page count catches.
std::vector<std::vector<PdfWord>> ReadPdfWords(const QString &pdftotext, const QString &pdf)
{
    QProcess p;
    p.start(pdftotext, {"-bbox", pdf, "-"});
    p.waitForFinished(20000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    std::vector<std::vector<PdfWord>> pages;
    // One pattern finds both page starts and words, so a single pass keeps them in order. <word
    // xMin="72.0" ...>L3</word> gives the text "L3" and the edge 72.0. Escapes such as &amp; would
    // stay undecoded, so the printed words should be plain letters and digits.
    static const QRegularExpression tag(R"re(<page |<word xMin="([0-9.]+)"[^>]*>([^<]*)</word>)re");
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith("<page"))
            pages.emplace_back();
        else if (!pages.empty())
            pages.back().push_back({m.captured(2), m.captured(1).toDouble()});
    }
    return pages;
}

TEST_F(EditorPrint, PrintsIntoAPdfWithPageBreaksAndTabStops)
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString pdf = Path("job.pdf");
    PdfPrinting pdfServices(pdf);
    pdfServices.QueuePrintAnswer(true);
    const QFont font = plat::PixelFont(QStringLiteral("DejaVu Sans"), 13);
    Form1->memo1->SetFont(font);

    // How many lines the first page takes: a new page starts when less than
    // two line heights would remain.
    const QFontMetrics fm(plat::PrinterFont(font), &pdfServices.printer);
    const int lineHeight = fm.height() + 2;
    const int pageHeight = pdfServices.printer.pageLayout().paintRectPixels(pdfServices.printer.resolution()).height();
    int firstPage = 0;
    // With a page height of 100 and a line height of 20, y runs through 0, 20, 40 and 60 and stops
    // at 80, where only 20 remain: four lines, not five.
    for (int y = 0; pageHeight - y >= 2 * lineHeight; y += lineHeight)
        ++firstPage;
    // Eight average character widths, turned from printer pixels into the points pdftotext
    // reports. A width of 50 at 1200 dots per inch gives 8 * 50 * 72 / 1200 = 24 points.
    const double stop = 8.0 * fm.averageCharWidth() * 72.0 / pdfServices.printer.resolution();

    QStringList lines{"Z0", "\tT1", "\t\tT2"};
    // Two lines more than the first page takes, so that exactly two pages come out. No line holds
    // a space, so each one reads back as one word.
    while (lines.size() < firstPage + 2)
        lines << QStringLiteral("L%1").arg(lines.size());
    Form1->memo1->SetWordWrap(false);
    Form1->memo1->SetText(lines.join("\r\n"));
    // The PDF services are local to this test, so they are in force for the print alone and the
    // fixture's are put back before an assertion can leave the test.
    plat::SetServices(&pdfServices);
    Choose(Form1->Print1);
    plat::SetServices(&*services);
    EXPECT_TRUE(pdfServices.errors.isEmpty());

    const auto pages = ReadPdfWords(pdftotext, pdf);
    ASSERT_EQ(pages.size(), 2u);
    QStringList words[2];
    for (int i = 0; i < 2; ++i)
        for (const PdfWord &w : pages[i])
            words[i] << w.text;
    EXPECT_EQ(words[0], lines.mid(0, firstPage).replaceInStrings("\t", ""));
    EXPECT_EQ(words[1], lines.mid(firstPage).replaceInStrings("\t", ""));
    ASSERT_GE(pages[0].size(), 3u);
    // "Z0" has no tab and gives the left edge of the text; one tab must move a word by one stop
    // from there and two tabs by two, within a point.
    const double left = pages[0][0].xMin;
    EXPECT_NEAR(pages[0][1].xMin - left, stop, 1.0);
    EXPECT_NEAR(pages[0][2].xMin - left, 2 * stop, 1.0);
}

} // namespace
