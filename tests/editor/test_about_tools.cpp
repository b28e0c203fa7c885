// The about window with its memory figures, and the programs the editor
// starts: the help page, the notepad, the magnifier, the on-screen keyboard
// and the system monitor.
#include "EditorFixture.h"

#include "editor/logic/Tools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLocale>
#include <QMouseEvent>
#include <functional>

using namespace plat;
using plat::test::LaunchRecord;

namespace {

TEST(MemoryTexts, KilobytesGroupedWithTheSeparator)
{
    // Bytes are divided by 1024 before grouping: 536870912 / 1024 = 524288, shown as 524,288 with
    // a comma. The separator is passed in, so the rows do not depend on the locale of the machine.
    const struct {
        quint64 bytes;
        const char *separator;
        const char *text;
    } cases[] = {
        {536870912ull, ",", "524,288 КБ"},
        {536870912ull, " ", "524 288 КБ"},
        {536870912ull, "\u00A0", "524\u00A0288 КБ"},
        {1023ull * 1024, ",", "1,023 КБ"},
        {1536, ",", "2 КБ"},      // 1.5 KB rounds half away from zero
        {1024ull * 1024 * 1024 * 16, ",", "16,777,216 КБ"}, // beyond 32 bits
        {0, ",", " КБ"},          // no mandatory digit in the picture
    };
    // Both strings are decoded as UTF-8 because the no-break space and the Cyrillic unit take more
    // than one byte each.
    for (const auto &c : cases)
        EXPECT_EQ(editor::TotalMemoryText(c.bytes, QString::fromUtf8(c.separator)), QString::fromUtf8(c.text))
            << c.bytes;
    EXPECT_EQ(editor::MemoryLoadText(37), "37 %");
    EXPECT_EQ(editor::MemoryLoadText(0), "0 %");
}

TEST(ToolLaunches, PathsParametersAndFoldersOfEachTool)
{
    // The folder ends in a slash and the expected paths add another one, as in "/opt/editor/" +
    // "/html/index.htm". Paths are compared as plain strings, so the double slash is part of the
    // expected result.
    const QString folder = QStringLiteral("/opt/editor/");
    const QString doc = QStringLiteral("/home/u/a.rtf");
    const struct {
        editor::Tool tool;
        const char *file;
        const char *parameters;
        const char *workingDir;
    } cases[] = {
        {editor::Tool::HelpPage, "/opt/editor//html/index.htm", "", ""},
        {editor::Tool::Notepad, "/opt/editor//Bin/QW v1.2/Quenpad1", "/home/u/a.rtf", "/opt/editor//Bin/QW v1.2/"},
        {editor::Tool::Magnifier, "/opt/editor//Bin/magnify", "/home/u/a.rtf", "/opt/editor//Bin/"},
        {editor::Tool::Keyboard, "/opt/editor//Bin/osk", "/home/u/a.rtf", "/opt/editor//Bin/"},
        {editor::Tool::SystemInfo, "/opt/editor//Bin/sysinfo", "", ""},
    };
    for (const auto &c : cases) {
        const editor::ToolLaunch launch = editor::LaunchFor(c.tool, folder, doc);
        EXPECT_EQ(launch.file, QString::fromUtf8(c.file));
        EXPECT_EQ(launch.parameters, QString::fromUtf8(c.parameters)) << c.file;
        EXPECT_EQ(launch.workingDir, QString::fromUtf8(c.workingDir)) << c.file;
    }
    // A document path with blanks stays one argument.
    const QString spaced = QStringLiteral("/home/u/Мои документы/a b.rtf");
    // The parameter string is split back instead of being compared, so the check accepts whatever
    // quoting SplitParameters undoes. A path broken at its blanks would give more than one
    // element.
    EXPECT_EQ(SplitParameters(editor::LaunchFor(editor::Tool::Notepad, folder, spaced).parameters),
              QStringList{spaced});
    // With no document the string must be wholly empty: a quoted empty name would reach the tool
    // as an argument.
    EXPECT_TRUE(editor::LaunchFor(editor::Tool::Notepad, folder, QString()).parameters.isEmpty());
}

// The tools run in folders of their own: a document named relative to the
// folder the editor started in reaches them as a full path.
TEST(ToolLaunches, RelativeDocumentNamesBecomeFullPaths)
{
    QTemporaryDir start;
    QDir(start.path()).mkdir(QStringLiteral("docs"));
    QFile file(start.filePath(QStringLiteral("docs/a b.rtf")));
    // Opening for writing creates the file, and its existence matters: the row for
    // docs/missing.rtf expects a name without a file to come back unchanged, still relative.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString full = QFileInfo(file).absoluteFilePath();
    const struct {
        QString argument;
        QString expected;
    } cases[] = {
        {QStringLiteral("docs/a b.rtf"), full},
        {QStringLiteral("./docs/../docs/a b.rtf"), full},
        {full, full},
        {QStringLiteral("docs/missing.rtf"), QStringLiteral("docs/missing.rtf")},
        {QString(), QString()},
    };
    // The start folder is passed explicitly, so the test needs no change of the process's current
    // folder.
    for (const auto &c : cases)
        EXPECT_EQ(editor::DocumentArgument(c.argument, start.path()), c.expected) << c.argument.toStdString();
}

class AboutAndTools : public EditorTest {
protected:
    // Ends in a slash, and the expected names appended to it begin with one, which gives the same
    // double slash as in the LaunchFor cases above.
    QString Folder() const { return QDir::fromNativeSeparators(folder.path()) + QLatin1Char('/'); }

    // A person's click on a label.
    static void ClickLabel(QWidget *label)
    {
        const QPointF at(2, 2);
        QMouseEvent press(QEvent::MouseButtonPress, at, label->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(label, &press);
        // On release the left button is the cause of the event but is no longer held, hence
        // NoButton as the button state. sendEvent delivers at once, so whatever the click launches
        // directly is recorded before ClickLabel returns.
        QMouseEvent release(QEvent::MouseButtonRelease, at, label->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(label, &release);
    }

    // The one launch recorded since the last call.
    LaunchRecord TakeLaunch()
    {
        EXPECT_EQ(services->launches.size(), 1u);
        // The EXPECT above records a failure but does not stop the function, and back() on an
        // empty list is undefined, so an empty record is returned instead. An ASSERT cannot be
        // used here because the function returns a value.
        if (services->launches.empty())
            return {};
        const LaunchRecord launch = services->launches.back();
        // Emptying the list lets the next call demand exactly one launch again; a launch left
        // untaken would make that call fail.
        services->launches.clear();
        return launch;
    }
};

TEST_F(AboutAndTools, AboutWindowShowsTheMemoryTakenAtStartUp)
{
    // The figures must be in place before the windows are created. 536870912 * 16 = 8589934592
    // bytes, and divided by 1024 that is 8388608 KB, the number expected in Label7.
    services->memory = {536870912ull * 16, 37}; // 8 GB: more than 32 bits hold
    StartWithGeometry();
    // The window groups digits by the system locale, so the expected text is built with that
    // separator and not with a fixed one.
    const QString sep = QLocale::system().groupSeparator();
    EXPECT_EQ(Form3->Label7->Caption(), "8" + sep + "388" + sep + QStringLiteral("608 КБ"));
    EXPECT_EQ(Form3->Label9->Caption(), "37 %");

    // Changed after the start on purpose: a window that read the memory again on opening would
    // show 99 % in place of 37 %.
    services->memory = {1024, 99};
    const auto showAbout = [this](const std::function<void()> &open) {
        // The script has to be queued before open() is called, because it runs while the window is
        // modal. It closes the window itself through BitBtn1.
        services->QueueModal([](TForm &form) {
            EXPECT_EQ(&form, Form3);
            EXPECT_EQ(Form3->Label9->Caption(), "37 %") << "the figures are those of the start";
            Form3->BitBtn1->click(); // "ОК"
            EXPECT_FALSE(Form3->InModalState());
        });
        open();
    };
    showAbout([] { Choose(Form1->About1); });
    showAbout([] { Form1->SpeedButton7->click(); });
    // One title for each way of opening, menu item and speed button, which also proves that both
    // really showed the window.
    EXPECT_EQ(services->modalForms, (std::vector<QString>{"О программе...", "О программе..."}));
}

TEST_F(AboutAndTools, HelpPageFromTheMenuAndTheAboutWindowsLink)
{
    StartWithGeometry();
    Choose(Form1->N16);
    // Taken before the about window opens, so that the link's launch is the only one in the list
    // when the script below counts it.
    const LaunchRecord menu = TakeLaunch();
    EXPECT_EQ(menu.file, Folder() + "/html/index.htm");
    EXPECT_TRUE(menu.parameters.isEmpty());
    EXPECT_TRUE(menu.workingDir.isEmpty());

    services->QueueModal([this, menu](TForm &) {
        ClickLabel(Form3->Label11); // "Информация"
        const LaunchRecord link = TakeLaunch();
        EXPECT_EQ(link.file, menu.file);
        EXPECT_TRUE(Form3->InModalState()) << "the about window stays open";
    });
    Choose(Form1->About1);
}

TEST_F(AboutAndTools, ProgramsGetTheEditorsArgumentAsOneArgumentInTheirFolder)
{
    // The blanks in the name are what make the argument check below meaningful: a path split at
    // them would give three arguments, not one.
    const QString doc = Path(QStringLiteral("Мои документы a.rtf"));
    WriteFile(QStringLiteral("Мои документы a.rtf"), "{\\rtf1 abc\\par}");
    // Written by hand because StartWithGeometry starts the editor without an argument, and this
    // test needs one.
    WriteFile(QStringLiteral("base.dll"), "558\r\n781\r\n233\r\n153\r\n");
    Start(doc);

    using Run = std::function<void()>;
    // Each lambda reaches its control through the global form pointer when it runs, and the
    // expected names are relative to Folder().
    const struct {
        const char *name;
        Run run;
        const char *file;
        const char *dir;
    } cases[] = {
        {"Quenlow", [] { Choose(Form1->Quenlow1); }, "/Bin/QW v1.2/Quenpad1", "/Bin/QW v1.2/"},
        {"task pane", [] { Form1->SpeedButton13->click(); }, "/Bin/QW v1.2/Quenpad1", "/Bin/QW v1.2/"},
        {"magnifier", [] { Choose(Form1->N24); }, "/Bin/magnify", "/Bin/"},
        {"keyboard", [] { Choose(Form1->MS1); }, "/Bin/osk", "/Bin/"},
    };
    for (const auto &c : cases) {
        c.run();
        const LaunchRecord launch = TakeLaunch();
        EXPECT_EQ(launch.file, Folder() + c.file) << c.name;
        EXPECT_EQ(launch.arguments, QStringList{doc}) << c.name;
        EXPECT_EQ(launch.workingDir, Folder() + c.dir) << c.name;
    }
    // Choose sends errors to the error box and does not throw, so a failed launch could otherwise
    // go unnoticed here.
    EXPECT_TRUE(services->errors.isEmpty());
}

TEST_F(AboutAndTools, WithoutAnArgumentProgramsGetNone)
{
    StartWithGeometry();
    Choose(Form1->Quenlow1);
    const LaunchRecord launch = TakeLaunch();
    EXPECT_EQ(launch.file, Folder() + "/Bin/QW v1.2/Quenpad1");
    EXPECT_TRUE(launch.parameters.isEmpty());
    EXPECT_TRUE(launch.arguments.isEmpty());
}

TEST_F(AboutAndTools, OptionsWindowStartsTheTools)
{
    StartWithGeometry();
    // Queues the script, then opens the options window from the menu, so the script runs while
    // that window is modal. The inner lambda copies the function, so the queue does not depend on
    // the lifetime of the caller's argument.
    const auto withOptions = [this](const std::function<void()> &script) {
        services->QueueModal([script](TForm &) { script(); });
        Choose(Form1->N14);
    };
    withOptions([this] {
        Form2->BitBtn5->click(); // "Сведенья о ситеме"
        const LaunchRecord launch = TakeLaunch();
        EXPECT_EQ(launch.file, Folder() + "/Bin/sysinfo");
        EXPECT_TRUE(launch.parameters.isEmpty());
        EXPECT_TRUE(launch.workingDir.isEmpty());
        EXPECT_TRUE(Form2->InModalState()) << "the options window stays open";
    });
    // The button pointers are read when the table is built, so this must come after
    // StartWithGeometry has created Form2.
    const struct {
        TBitBtn *button;
        const char *file;
    } cases[] = {{Form2->BitBtn6, "/Bin/magnify"}, {Form2->BitBtn7, "/Bin/osk"}};
    for (const auto &c : cases) {
        withOptions([this, c] {
            c.button->click();
            EXPECT_EQ(TakeLaunch().file, Folder() + c.file);
            EXPECT_FALSE(Form2->InModalState());
        });
        // Checked once the window has closed: these two buttons end the options window with mrYes,
        // while the system information button above leaves it open.
        EXPECT_EQ(Form2->ModalResult(), mrYes) << c.file;
    }
}

} // namespace
