// Print setup, print (into a PDF file, read back with pdftotext) and help.
#include "test_form_fixture.h"

#include "platform/PrinterDevice.h"

#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Prints from the frame's menu along two paths. One swaps in services with a real Qt printer
// device that writes a PDF, whose text pdftotext reads back; the other keeps the scripted
// services, which record the printed pages and count the dialogs. The help test likewise reads the
// recorded launch. Every test begins with the frame shown and one document open.
class NotepadPrint : public NotepadTest {
protected:
    void SetUp() override
    {
        // Must precede Start: it makes the temporary program folder current before the windows are
        // created.
        NotepadTest::SetUp();
        Start();
    }
};

// The scripted services with the Qt printer device writing a PDF file.
class PdfPrinting : public plat::test::ScriptedServices {
public:
    explicit PdfPrinting(const QString &file) : printer(QPrinter::HighResolution), device(printer)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
    }
    plat::PrinterDevice &Printer() override { return device; }

    // Declared before device, since members are initialised in this order and device is built from
    // printer.
    QPrinter printer;
    plat::QtPrinterDevice device;
};

TEST_F(NotepadPrint, PrintsTheActiveDocumentIntoAPdf)
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // Left in the first, inactive document: if that one were printed, this text would show up in
    // the PDF's lines.
    Active()->Memo1->SetText("not this one");
    Choose(Form1->N1);
    Active()->Memo1->SetText(QStringLiteral("Первая строка\r\nsecond line\r\n\r\nпосле пустой"));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(12);
    Active()->Memo1->SetFont(font);

    const QString pdf = Path("note.pdf");
    PdfPrinting pdfServices(pdf);
    pdfServices.QueuePrintAnswer(true);
    plat::SetServices(&pdfServices);
    Form1->N8->Click(); // F7
    // Puts the fixture's services back before the ASSERT below can leave the test, as pdfServices
    // is a local and dies with it.
    plat::SetServices(&*services);
    EXPECT_TRUE(pdfServices.errors.isEmpty());
    EXPECT_EQ(pdfServices.printDialogs, 1);

    QProcess p;
    p.start(pdftotext, {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString pages = QString::fromUtf8(p.readAllStandardOutput());
    // pdftotext ends each page with a form feed, so the count is the number of pages.
    EXPECT_EQ(pages.count('\f'), 1); // one page
    QStringList lines;
    for (const QString &line : pages.split('\n'))
        if (!line.trimmed().remove('\f').isEmpty())
            lines << line.trimmed();
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Первая строка"), "second line", QStringLiteral("после пустой")}));
}

TEST_F(NotepadPrint, CancelledOrWithoutDocumentNothingIsPrinted)
{
    Active()->Memo1->SetText("text");
    services->QueuePrintAnswer(false);
    Choose(Form1->N8);
    EXPECT_TRUE(services->printed.empty());

    services->QueuePrintAnswer(true);
    Choose(Form1->N8);
    ASSERT_EQ(services->printed.size(), 1u);
    EXPECT_EQ(services->printed[0].pages, (std::vector<QStringList>{{"text"}}));
    EXPECT_EQ(services->printed[0].font, Active()->Memo1->Font());

    AnswerPrompt(false);
    Active()->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    services->QueuePrintAnswer(true);
    Choose(Form1->N8);
    EXPECT_EQ(services->printed.size(), 1u);
    // One dialog was cancelled, one accepted and one accepted with no document open: the dialog
    // appears even then, but nothing more is printed.
    EXPECT_EQ(services->printDialogs, 3);

    services->QueuePrinterSetupAnswer(true);
    Choose(Form1->N7);
    EXPECT_EQ(services->printerSetupDialogs, 1);
}

TEST_F(NotepadPrint, HelpOpensThePageBesideTheNotepad)
{
    Choose(Form1->N35);
    ASSERT_EQ(services->launches.size(), 1u);
    EXPECT_EQ(services->launches[0].file, Form1->ProgramDir + "html/index.htm");
    EXPECT_TRUE(services->launches[0].parameters.isEmpty());
}

} // namespace
