// The services: the printer text device, the Qt services' plain rules, the
// sound check.
#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "platform/LayerTexts.h"
#include "platform/PrinterDevice.h"
#include "platform/QtServices.h"
#include <QAbstractButton>
#include <QTimer>
#include <QMessageBox>
#include <QPushButton>
#include "support/ScriptedServices.h"

#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace plat;

namespace {

// --- the text device rules, over fixed measures ---

struct Drawn {
    int page, x, y;
    QString text;
};

// The page counter starts at 0 and moves on only in NewPage, so each recorded text carries the
// number of page changes that came before it.
class RecordingSink : public TextDeviceSink {
public:
    void NewPage() override { ++page; }
    void DrawText(int x, int y, const QString &text) override { drawn.push_back({page, x, y, text}); }
    int page = 0;
    std::vector<Drawn> drawn;
};

// With these measures a line holds 800 / 10 = 80 characters, a tab stop comes every 8 * 10 = 80
// units, and a line of text takes 20 + 2 = 22 units of height.
constexpr int kChar = 10, kHeight = 20, kPageW = 800, kPageH = 1000;

// Runs the whole text through a fresh layout in one Write and returns what reached the sink. The
// results are plain positions, so the tests need no printer and no font.
std::vector<Drawn> Layout(const QString &text)
{
    RecordingSink sink;
    TextDeviceMetrics m;
    // The width depends on the number of characters alone, which lets the tests work out each x by
    // hand.
    m.textWidth = [](const QString &s) { return int(s.size()) * kChar; };
    m.textHeight = kHeight;
    m.averageCharWidth = kChar;
    m.pageWidth = kPageW;
    m.pageHeight = kPageH;
    TextDeviceLayout layout(m, sink);
    layout.Write(text);
    return sink.drawn;
}

TEST(TextDevice, LinesGoDownByTheTallestTextPlusTwoAndEmptyLinesByTheCharacterHeight)
{
    // CR LF and a lone LF each end one line. The texts stand at 0, 22 and 2 * 22 + 20 = 64, and
    // the empty line moves the position without drawing anything, so four lines give three texts.
    const auto d = Layout("one\r\ntwo\n\nthree");
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].y, 0);
    EXPECT_EQ(d[1].y, kHeight + 2);
    EXPECT_EQ(d[2].y, 2 * (kHeight + 2) + kHeight) << "the empty line is one character height";
    for (const Drawn &x : d)
        EXPECT_EQ(x.x, 0);
}

TEST(TextDevice, TabMovesToTheNextStopOfEightAverageCharacters)
{
    // "ab" ends at 20, so the first tab goes to 80. "c" ends at 90, so the next two tabs go to 160
    // and then 240.
    const auto d = Layout("ab\tc\t\td");
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[1].x, 8 * kChar);
    EXPECT_EQ(d[2].x, 3 * 8 * kChar);
}

TEST(TextDevice, APieceWiderThanThePageIsCutAndGoesOnInTheNextLine)
{
    // A line holds 80 characters and the long text has 85. After the tab it starts at 80, where 72
    // characters still fit, and the other 13 go on at the left edge of the next line.
    const int perLine = kPageW / kChar;
    const QString longText = QString(perLine + 5, QLatin1Char('x'));
    const auto d = Layout("ab\t" + longText);
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].text, "ab");
    EXPECT_EQ(d[1].x, 8 * kChar);
    EXPECT_EQ(d[1].text, longText.left(perLine - 8));
    EXPECT_EQ(d[2].text, longText.mid(perLine - 8));
    EXPECT_EQ(d[2].x, 0);
    EXPECT_EQ(d[2].y, kHeight + 2);
}

TEST(TextDevice, NewPageWhenLessThanTwoLineHeightsRemain)
{
    QString text;
    for (int i = 0; i < 100; ++i)
        text += QString::number(i) + "\n";
    const auto d = Layout(text);
    ASSERT_EQ(d.size(), 100u);
    // The first line of page 2 follows the last line that left two line heights free.
    int firstOnPage2 = 0;
    // The loop counts on a second page being there: 100 lines of 22 units take 2200, more than
    // twice the page height of 1000.
    while (d[firstOnPage2].page == 0)
        ++firstOnPage2;
    const int lastY = d[firstOnPage2 - 1].y;
    EXPECT_GE(kPageH - lastY, 2 * (kHeight + 2));
    EXPECT_LT(kPageH - (lastY + kHeight + 2), 2 * (kHeight + 2));
    EXPECT_EQ(d[firstOnPage2].y, 0);
}

TEST(TextDevice, FormFeedStartsAPageAndAJobEndsWithoutAnEmptyPage)
{
    // A form feed is not drawn as text, and "b" begins at the top of the page after it.
    const auto d = Layout("a\fb\f");
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].page, 0);
    EXPECT_EQ(d[1].page, 1);
    EXPECT_EQ(d[1].y, 0);
}

TEST(ScriptedPrinter, RecordsPagesOfLines)
{
    // While this object lives, Services() hands out the scripted services, and their record is
    // read through the object itself.
    test::ScopedScriptedServices services;
    PrinterDevice &printer = Services().Printer();
    printer.Begin(QFont("Tahoma"));
    printer.Write("one\r\n");
    printer.Write("a\tb\r\n");
    printer.End();
    // A job in which nothing is written is still recorded, as one page without lines.
    printer.Begin(QFont("Tahoma"));
    printer.End();
    ASSERT_EQ(services->printed.size(), 2u);
    EXPECT_EQ(services->printed[0].pages, (std::vector<QStringList>{QStringList{"one", "a\tb"}}));
    EXPECT_TRUE(services->printed[0].ended);
    EXPECT_EQ(services->printed[1].pages, (std::vector<QStringList>{QStringList{}}));
}

// --- printing into a PDF file through Qt ---

TEST(QtPrinter, PrintsLinesAndPagesIntoAPdf)
{
    // The check reads the PDF back with an outside tool, so without that tool the test is skipped
    // and does not fail.
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir dir;
    const QString pdf = dir.filePath("job.pdf");
    QtServices qt;
    // Format and file name have to be set before Begin, because QPrinter does not let them change
    // while a job is being printed.
    qt.QtPrinter().setOutputFormat(QPrinter::PdfFormat);
    qt.QtPrinter().setOutputFileName(pdf);
    PrinterDevice &printer = qt.Printer();
    printer.Begin(PixelFont(QStringLiteral("Tahoma"), 13));
    printer.Write("Первая строка\r\n");
    // The form feed comes after the line's own break, so the text of the next Write belongs to the
    // second page.
    printer.Write("second\tline\r\n\f");
    printer.Write("page two\r\n");
    printer.End();

    QProcess p;
    // The final "-" sends the text to standard output, and "-layout" keeps words of one printed
    // line together on one line.
    p.start(pdftotext, {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // pdftotext closes each page with a form feed, the last one too. Without SkipEmptyParts the
    // split would give a third, empty page.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2) << text.toStdString();
    EXPECT_TRUE(pages[0].contains("Первая строка"));
    // The tab was turned into a distance on paper, and the tool gives it back as some number of
    // blanks, hence the loose pattern.
    EXPECT_TRUE(pages[0].contains(QRegularExpression("second\\s+line")));
    EXPECT_TRUE(pages[1].contains("page two"));
}

// --- the message box's buttons through Qt ---

// Shows a box with the given buttons, reads it while it is open and presses Enter.
struct ShownBox {
    QStringList texts;
    QString defaultText;
    QString escapeText;
    int result = -1;
};
// MessageDlg does not return until its box is closed, so the reading has to be queued before the
// call. The zero timer fires inside the box's own event loop, notes the buttons and clicks the
// default one in place of Enter, which ends the loop. The lambda may hold shown by reference
// because the function is still waiting in MessageDlg when it runs.
ShownBox ShowBoxAndPressEnter(TMsgDlgButtons buttons)
{
    ShownBox shown;
    QTimer::singleShot(0, [&shown] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton *b : box->buttons())
            shown.texts << b->text();
        shown.defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
        shown.escapeText = box->escapeButton() ? box->escapeButton()->text() : QString();
        box->defaultButton()->click();
    });
    QtServices qt;
    shown.result = qt.MessageDlg(QStringLiteral("?"), mtConfirmation, buttons, nullptr);
    return shown;
}

TEST(QtMessageBox, ASaveQuestionsButtonsSayWhatTheyDo)
{
    // mbSaveLabels changes what the buttons say, not what they return: the button labelled as
    // saving still answers mrYes.
    const ShownBox save = ShowBoxAndPressEnter(mbYes | mbNo | mbCancel | mbSaveLabels);
    EXPECT_TRUE(save.texts.contains(QStringLiteral("Сохранить"))) << save.texts.join('|').toStdString();
    EXPECT_TRUE(save.texts.contains(QStringLiteral("Не сохранять"))) << save.texts.join('|').toStdString();
    EXPECT_EQ(save.defaultText, QStringLiteral("Сохранить"));
    EXPECT_EQ(save.result, mrYes) << "Enter saves";

    // With mbDefaultNo, Enter and Escape lead to the same button, so neither key can say Yes by
    // accident.
    const ShownBox risky = ShowBoxAndPressEnter(mbYes | mbNo | mbDefaultNo);
    EXPECT_EQ(risky.result, mrNo) << "Enter answers No where Yes cannot be taken back";
    EXPECT_EQ(risky.escapeText, risky.defaultText);
}

// --- plain rules of the Qt services ---

TEST(QtServicesRules, FilterBecomesQtNameFilters)
{
    EXPECT_EQ(QtNameFilters("Текстовый файл|*.txt|RTF-файл|*.rtf|Все файлы|*.*"),
              (QStringList{"Текстовый файл (*.txt)", "RTF-файл (*.rtf)", "Все файлы (*.*)"}));
    // Several masks of one entry are parted by semicolons in the request but by blanks inside the
    // parentheses of a Qt name filter.
    EXPECT_EQ(QtNameFilters("Тексты|*.txt;*.log"), QStringList{"Тексты (*.txt *.log)"});
    EXPECT_TRUE(QtNameFilters("").isEmpty());
}

TEST(QtServicesRules, MemoryStatusFromMeminfo)
{
    // The load is the part not available: (8000000 - 2000000) / 8000000 = 75 %. MemFree plays no
    // part when MemAvailable is there; with its 100 kB the load would come out near 100.
    const MemoryStatus s = ParseMemInfo("MemTotal:        8000000 kB\nMemFree:  100 kB\n"
                                        "MemAvailable:    2000000 kB\n");
    EXPECT_EQ(s.totalPhys, 8000000ull * 1024);
    EXPECT_EQ(s.memoryLoad, 75);
    // Older kernels have no MemAvailable: free, buffers and cache count as available.
    const MemoryStatus old = ParseMemInfo("MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 100 kB\nCached: 300 kB\n");
    // 100 + 100 + 300 = 500 of 1000 kB count as available, which leaves a load of 50 %.
    EXPECT_EQ(old.memoryLoad, 50);
    EXPECT_EQ(ParseMemInfo("").totalPhys, 0u);
}

TEST(QtServicesRules, ShellExecuteStartsProgramsAndOpensDocuments)
{
    QTemporaryDir dir;
    const QString program = dir.filePath("tool");
    const QString page = dir.filePath("index.htm");
    // Both files stay empty. They differ only in their names and in the execute permission that
    // the tool gets below.
    for (const QString &f : {program, page}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const LaunchPlan run = PlanShellExecute(program, "\"a b\" c", dir.path());
    EXPECT_TRUE(run.program);
    EXPECT_EQ(run.executable, program);
    EXPECT_EQ(run.arguments, (QStringList{"a b", "c"})) << "parameters are separate arguments, no shell";
    EXPECT_EQ(run.workingDir, dir.path());

    const LaunchPlan open = PlanShellExecute(page, "", "");
    EXPECT_FALSE(open.program);
    EXPECT_EQ(open.document, QUrl::fromLocalFile(page));

    const LaunchPlan missing = PlanShellExecute(dir.filePath("absent"), "", "");
    EXPECT_TRUE(missing.program) << "a missing program is started and fails unreported";
}

TEST(QtServicesRules, MessageBoxCaptions)
{
    TApplication app;
    app.SetTitle("KV Text Editor 3");
    EXPECT_EQ(MessageDlgCaption(mtConfirmation), "Confirm");
    EXPECT_EQ(MessageDlgCaption(mtWarning), "Warning");
    EXPECT_EQ(MessageDlgCaption(mtError), "Error");
    EXPECT_EQ(MessageDlgCaption(mtInformation), "Information");
    // A custom box has no word of its own and takes the title of the application, so app has to be
    // alive here.
    EXPECT_EQ(MessageDlgCaption(mtCustom), "KV Text Editor 3");
}

// A long command's indicator: nothing for a short one; after 0.3 s a dialog
// and the busy pointer, both gone with the indicator.
TEST(QtServicesRules, ProgressShowsLateAndTakesTheBusyPointerAlong)
{
    QtServices services;
    QWidget owner;
    owner.show();
    // Counts by class name and visibility, since the indicator does not hand out its dialog. A
    // dialog that exists but is still hidden does not count.
    const auto dialogs = [] {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += w->inherits("QProgressDialog") && w->isVisible();
        return n;
    };
    {
        auto quick = services.BeginProgress(QStringLiteral("Проверка..."), &owner);
        quick->Step(50);
        EXPECT_EQ(dialogs(), 0);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    {
        auto slow = services.BeginProgress(QStringLiteral("Проверка..."), &owner);
        // 350 ms is past the 0.3 s limit. The sleep handles no events, so it is the Step after it
        // that has to bring up the dialog.
        QThread::msleep(350);
        slow->Step(50);
        EXPECT_EQ(dialogs(), 1);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        slow->Step(100);
    }
    // These checks stand after the block because the indicator is destroyed at its end, and that
    // is what must take the dialog and the pointer away.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(dialogs(), 0);
}

// --- the media player's open check ---

TEST(SoundFile, MissingOrNonWaveFilesRaiseTheMediaError)
{
    QTemporaryDir dir;
    const QString wav = dir.filePath("save.wav");
    // The name ends in .wav but the content is plain text, so the name alone must not be enough to
    // pass.
    const QString text = dir.filePath("notes.wav");
    {
        // The inner block closes both files at its end, so their bytes are on disk before the
        // check reads them.
        QFile f(wav);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The length is given because the header holds zero bytes, at which a plain C string would
        // end. These 16 bytes are enough for the check, which asks for no sound data.
        f.write(QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16));
        QFile t(text);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("hello, world");
    }
    EXPECT_NO_THROW(CheckSoundFile(wav));
    // A try block is used in place of EXPECT_THROW because the message is compared as well: a
    // missing file and a wrong one raise the same type with different texts.
    try {
        CheckSoundFile(dir.filePath("action.wav"));
        ADD_FAILURE() << "no error for a missing file";
    } catch (const EMCIDeviceError &e) {
        EXPECT_EQ(e.Message(), SoundFileNotFoundText());
    }
    try {
        CheckSoundFile(text);
        ADD_FAILURE() << "no error for a file that is not WAV";
    } catch (const EMCIDeviceError &e) {
        EXPECT_EQ(e.Message(), SoundFileInvalidText());
    }

    // The scripted player raises the same error for a missing file, and the refused call leaves no
    // entry in the list of sounds.
    test::ScopedScriptedServices services;
    EXPECT_THROW(Services().PlaySound(dir.filePath("action.wav")), EMCIDeviceError);
    Services().PlaySound(wav);
    EXPECT_EQ(services->sounds, QStringList{wav});
}

} // namespace

// --- the file dialog through Qt ---

// A file dialog opens in the proposed file's folder, at 800 x 500 (the test
// screen is 800 x 600), and shows each of its four columns whole for a file
// with a long name and a folder; sizes and the folder's type
// read in the layer's language, without binary units.
TEST(QtFileDialog, OpensInTheFilesFolderWideEnoughForItsColumns)
{
    SetLayerLanguage(LayerLanguage::Russian);
    QTemporaryDir dir;
    const QString name = QStringLiteral("Отчёт за декабрь 2026 года.rtf");
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 123456 / 1024 = 120.56, shown as "120,6 кБ" with the Russian decimal comma.
    f.write(QByteArray(123456, 'x'));
    f.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Письма")));

    QString folder;
    QSize size;
    QStringList cut;
    QString sizeText, folderType;
    int rows = 0;
    // Runs inside the dialog's modal loop and calls itself again through a timer until both rows
    // are there, which is why it is a std::function held by reference. Forty tries at 50 ms give
    // the folder about two seconds to load. After that it goes on with what it has, so the dialog
    // is closed and the checks below report what was lacking.
    std::function<void(int)> look = [&](int triesLeft) {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        auto *view = dialog ? dialog->findChild<QTreeView *>(QStringLiteral("treeView")) : nullptr;
        rows = view ? view->model()->rowCount(view->rootIndex()) : 0;
        if (rows < 2 && triesLeft > 0) { // the folder is read on a thread
            // triesLeft is copied, since the parameter of this call is gone when the timer fires.
            QTimer::singleShot(50, [&look, triesLeft] { look(triesLeft - 1); });
            return;
        }
        if (!dialog)
            return;
        folder = dialog->directory().absolutePath();
        size = dialog->size();
        if (view) {
            // Each text of the file's row, with room for the name's icon.
            const QFontMetrics fm(view->font());
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < 4; ++c) {
                    const QString text = view->model()->index(r, c, view->rootIndex()).data().toString();
                    // The name column also has to hold the icon and a wider margin; the other
                    // columns get 8 pixels.
                    const int need = fm.horizontalAdvance(text) + (c == 0 ? view->iconSize().width() + 16 : 8);
                    const QString rowName = view->model()->index(r, 0, view->rootIndex()).data().toString();
                    // Rows are told apart by their name and not by their number, so the sorting of
                    // the view does not matter.
                    if (c == 1 && rowName == name)
                        sizeText = text;
                    if (c == 2 && rowName == QStringLiteral("Письма"))
                        folderType = text;
                    if (need > view->header()->sectionSize(c))
                        cut << QStringLiteral("'%1' %2 > %3").arg(text).arg(need).arg(view->header()->sectionSize(c));
                }
        }
        // Ends the modal loop. Without it ExecuteFileDialog would not return, and it is also why
        // the answer is not confirmed.
        dialog->reject();
    };
    // The timer has to be set before ExecuteFileDialog, which blocks until the dialog is closed.
    QTimer::singleShot(100, [&look] { look(40); });
    QtServices qt;
    FileDialogRequest request;
    request.title = QStringLiteral("Сохранить как");
    request.save = true;
    request.filter = QStringLiteral("RTF|*.rtf");
    request.filterIndex = 1;
    request.fileName = dir.filePath(name);
    const FileDialogAnswer answer = qt.ExecuteFileDialog(request, nullptr);
    // The language is shared by the whole process. The texts were already read while the dialog
    // was open, so it can go back before the checks.
    SetLayerLanguage(LayerLanguage::English);
    EXPECT_FALSE(answer.confirmed);
    EXPECT_EQ(sizeText, QStringLiteral("120,6 кБ"));
    EXPECT_EQ(folderType, QStringLiteral("Папка"));
    EXPECT_EQ(folder, QDir(dir.path()).absolutePath());
    EXPECT_GE(size.width(), 800);
    EXPECT_GE(size.height(), 500);
    // The file and the folder. This also keeps the check for cut texts from passing merely because
    // no row was read.
    EXPECT_EQ(rows, 2);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(", ").toStdString();
}
