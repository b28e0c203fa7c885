/*
 * Carries out the programs' requests for boxes, launches, sound, memory figures, progress and
 * notices with Qt. Message boxes are built for one call and block in their own event loop until
 * answered, while the sound player is made on first use and kept. Launching and memory status are
 * split in two: a free function works out the result from its arguments, and the method does the
 * system call around it. Progress and notices do not block; the first lives as long as the
 * caller's pointer, the second closes itself.
 */
#include "QtServices.h"
#include "LayerTexts.h"

#include "Application.h"
#include "Forms.h"
#include "SysUtils.h"

#include <QApplication>
#include <QAudioOutput>
#include <QClipboard>
#include <QDialog>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMediaPlayer>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <algorithm>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QStandardPaths>

namespace plat {

// QMediaPlayer with its audio output: the sound device behind PlaySound.
class SoundPlayer : public QObject {
public:
    // In Qt 6 a QMediaPlayer without an audio output plays no sound.
    SoundPlayer() { player.setAudioOutput(&output); }
    QMediaPlayer player;
    QAudioOutput output;
};

QtServices::QtServices() = default;

QtServices::~QtServices()
{
    // The QPointers turn null when a dialog has already been deleted, for instance with its parent
    // window, so nothing is deleted twice.
    delete findDialog_.data();
    delete replaceDialog_.data();
}

QString MessageDlgCaption(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return LayerText("Warning");
    case mtError: return LayerText("Error");
    case mtInformation: return LayerText("Information");
    case mtConfirmation: return LayerText("Confirm");
    case mtCustom: break;
    }
    // Reached by mtCustom; Qt's application name stands in while there is no Application object.
    return Application ? Application->Title() : QCoreApplication::applicationName();
}

namespace {

QString ApplicationTitle()
{
    return Application ? Application->Title() : QCoreApplication::applicationName();
}

QWidget *BoxParent(QWidget *parent)
{
    // With no active window either, this is null and the box opens without a parent.
    return parent ? parent : QApplication::activeWindow();
}

QMessageBox::Icon BoxIcon(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return QMessageBox::Warning;
    case mtError: return QMessageBox::Critical;
    case mtInformation: return QMessageBox::Information;
    case mtConfirmation: return QMessageBox::Question;
    case mtCustom: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

int QtServices::MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, QWidget *parent)
{
    QMessageBox box(BoxParent(parent));
    box.setWindowTitle(MessageDlgCaption(type));
    box.setText(text);
    box.setIcon(BoxIcon(type));
    // Ties a request bit to Qt's button and to the result returned for it; the loops below all go
    // through this table, so a new button needs just one more row.
    struct Map { int bit; QMessageBox::StandardButton qt; int result; };
    static const Map map[] = {{mbYes, QMessageBox::Yes, mrYes}, {mbNo, QMessageBox::No, mrNo},
                              {mbOK, QMessageBox::Ok, mrOk}, {mbCancel, QMessageBox::Cancel, mrCancel},
                              {mbHelp, QMessageBox::Help, mrNone}};
    if (buttons == 0)
        buttons = mbOK;
    for (const Map &m : map)
        if (buttons & m.bit)
            box.addButton(m.qt);
    // Esc and the close box: Cancel, else No, else OK.
    for (int bit : {int(mbCancel), int(mbNo), int(mbOK)}) {
        // The first bit present wins, hence the break: Yes, No and Cancel give Cancel on Esc, Yes
        // and No give No. With Yes alone nothing is set and Qt decides.
        if (buttons & bit) {
            for (const Map &m : map)
                if (m.bit == bit)
                    box.setEscapeButton(box.button(m.qt));
            break;
        }
    }
    // mbDefaultNo counts only together with mbNo. Otherwise Enter means Yes if offered, else OK.
    const bool defaultNo = (buttons & mbDefaultNo) && (buttons & mbNo);
    for (int bit : {defaultNo ? int(mbNo) : int(mbYes), int(mbOK)}) {
        if (buttons & bit) {
            for (const Map &m : map)
                if (m.bit == bit)
                    box.setDefaultButton(m.qt);
            break;
        }
    }
    // Only the captions change, so the results are still mrYes and mrNo. Both bits are tested
    // because button() returns null for a button that was not added.
    if ((buttons & mbSaveLabels) && (buttons & mbYes) && (buttons & mbNo)) {
        box.button(QMessageBox::Yes)->setText(QStringLiteral("Сохранить"));
        box.button(QMessageBox::No)->setText(QStringLiteral("Не сохранять"));
    }
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    for (const Map &m : map)
        if (clicked && clicked == box.button(m.qt))
            return m.result;
    // No known button was clicked; this is returned even if the box offered no Cancel.
    return mrCancel;
}

void QtServices::ShowErrorBox(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok, BoxParent(nullptr));
    box.exec();
}

void QtServices::ShowMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), text, QMessageBox::Ok, BoxParent(nullptr));
    box.exec();
}

void QtServices::RunModal(TForm &form)
{
    // A form whose modal state is already over would not signal its end again, and the loop below
    // would wait for it in vain.
    if (!form.InModalState())
        return;
    QEventLoop loop;
    QObject::connect(&form, &TForm::ModalEnded, &loop, &QEventLoop::quit);
    // Ends the wait as well when the form is deleted without ending its modal state. The form must
    // therefore not be touched after the loop.
    QObject::connect(&form, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::DialogExec);
}

void QtServices::Beep() { QApplication::beep(); }

QString QtServices::ClipboardText() { return QGuiApplication::clipboard()->text(); }

void QtServices::SetClipboardText(const QString &text) { QGuiApplication::clipboard()->setText(text); }

// Tries the kinds in a fixed order: URL, document, folder, program. Parameters go into the plan
// for a program alone.
LaunchPlan PlanShellExecute(const QString &file, const QString &parameters, const QString &workingDir)
{
    LaunchPlan plan;
    plan.workingDir = workingDir;
    const QUrl url(file);
    // The scheme must be longer than one letter so that a drive as in "C:/x" is not taken for a
    // URL, and an existing file with a colon in its name stays a file.
    if (url.isValid() && url.scheme().size() > 1 && !QFileInfo(file).exists()) {
        plan.document = url; // http:, mailto: and the like
        return plan;
    }
    const QFileInfo info(file);
    if (info.exists() && !info.isDir() && !info.isExecutable()) {
        plan.document = QUrl::fromLocalFile(info.absoluteFilePath());
        return plan;
    }
    // Must come before the program case: folders normally carry the execute permission and so fail
    // the document test above.
    if (info.isDir()) {
        plan.document = QUrl::fromLocalFile(info.absoluteFilePath());
        return plan;
    }
    // A program: by its path, or found on the search path by its bare name.
    // A missing program is started all the same (and fails unreported).
    plan.program = true;
    plan.executable = file;
    // A file of that name in the current folder wins over the search path. If neither has it, the
    // name stays as given.
    if (!info.exists() && !file.contains(QLatin1Char('/'))) {
        const QString found = QStandardPaths::findExecutable(file);
        if (!found.isEmpty())
            plan.executable = found;
    } else if (info.exists()) {
        // Made absolute because a bare name would be sought on the search path, and a relative one
        // could miss once the working folder changes.
        plan.executable = info.absoluteFilePath();
    }
    plan.arguments = SplitParameters(parameters);
    return plan;
}

void QtServices::ShellExecute(const QString &file, const QString &parameters, const QString &workingDir)
{
    const LaunchPlan plan = PlanShellExecute(file, parameters, workingDir);
    if (plan.program)
        QProcess::startDetached(plan.executable, plan.arguments, plan.workingDir);
    else
        QDesktopServices::openUrl(plan.document);
}

void QtServices::PlaySound(const QString &file)
{
    // Comes before the player is created or the current sound is stopped.
    CheckSoundFile(file);
    // Kept as a member because play() returns at once; a local player would be destroyed and cut
    // the sound off. Sharing one player also means that a new sound replaces the old.
    if (!sound_)
        sound_ = std::make_unique<SoundPlayer>();
    sound_->player.stop();
    sound_->player.setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    sound_->player.play();
}

MemoryStatus ParseMemInfo(const QByteArray &text)
{
    // -1 marks a missing entry, since 0 is a possible value for available memory.
    qint64 total = -1, available = -1, free = 0, buffers = 0, cached = 0;
    for (const QByteArray &line : text.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray key = line.left(colon).trimmed();
        QByteArray value = line.mid(colon + 1).trimmed();
        // Cuts the unit off: "16000 kB" would not convert as a number and would yield 0.
        const int space = value.indexOf(' ');
        if (space >= 0)
            value.truncate(space);
        const qint64 kb = value.toLongLong();
        if (key == "MemTotal")
            total = kb;
        else if (key == "MemAvailable")
            available = kb;
        else if (key == "MemFree")
            free = kb;
        else if (key == "Buffers")
            buffers = kb;
        else if (key == "Cached")
            cached = kb;
    }
    MemoryStatus status;
    // Without a total the default status is returned, which also keeps the division below from
    // dividing by zero.
    if (total <= 0)
        return status;
    // Estimate for kernels that do not report MemAvailable.
    if (available < 0)
        available = free + buffers + cached;
    // Keeps the load within 0 to 100. With a total of 8000 and 6000 available it is 2000 * 100 /
    // 8000 = 25; multiplying first matters, as 2000 / 8000 is 0 in integers.
    available = std::clamp<qint64>(available, 0, total);
    status.totalPhys = quint64(total) * 1024;
    status.memoryLoad = int((total - available) * 100 / total);
    return status;
}

MemoryStatus QtServices::GlobalMemoryStatus()
{
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return ParseMemInfo(f.readAll());
}

QStringList QtServices::ScreenFonts() { return QFontDatabase::families(); }

} // namespace plat

namespace plat {

namespace {

// A window-modal progress dialog without a cancel button, shown once the
// command has run for 0.3 s. From then on the pointer shows the program busy:
// between two steps the windows may not paint.
class DialogProgress : public ProgressIndicator {
public:
    // The null label is what leaves out the cancel button.
    DialogProgress(const QString &text, QWidget *parent) : dialog_(text, QString(), 0, 100, parent)
    {
        dialog_.setWindowTitle(QApplication::applicationDisplayName());
        dialog_.setWindowModality(Qt::WindowModal);
        dialog_.setMinimumDuration(300);
        // With Qt's defaults, reaching 100 would reset and hide the dialog; here it stays until
        // the indicator is destroyed.
        dialog_.setAutoClose(false);
        dialog_.setAutoReset(false);
        // Setting the minimum starts the clock for the delay.
        dialog_.setValue(0);
    }
    ~DialogProgress() override
    {
        // Override cursors form a stack, so one is popped only if Step pushed one.
        if (busy_)
            QApplication::restoreOverrideCursor();
    }
    void Step(int percent) override
    {
        dialog_.setValue(std::clamp(percent, 0, 100));
        if (!busy_ && dialog_.isVisible()) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            busy_ = true;
        }
        // Lets painting and timers run, while this call leaves keys and mouse clicks queued.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    QProgressDialog dialog_;
    bool busy_ = false;
};

} // namespace

std::unique_ptr<ProgressIndicator> QtServices::BeginProgress(const QString &text, QWidget *parent)
{
    // The dialog is a member of the indicator, not a heap object its parent could delete, so the
    // parent must outlive the indicator.
    return std::make_unique<DialogProgress>(text, parent);
}

int QtServices::MessageChoice(const QString &text, TMsgDlgType type, const QStringList &buttons, int defaultButton,
                              QWidget *parent)
{
    QMessageBox box(BoxParent(parent));
    box.setWindowTitle(ApplicationTitle());
    box.setText(text);
    box.setIcon(BoxIcon(type));
    QList<QPushButton *> pushed;
    // All share one role, so with two or more buttons Qt finds no escape button and Esc does not
    // close the box.
    for (const QString &caption : buttons)
        pushed.append(box.addButton(caption, QMessageBox::AcceptRole));
    // An index out of range, such as -1, leaves the default to Qt.
    if (defaultButton >= 0 && defaultButton < pushed.size())
        box.setDefaultButton(pushed[defaultButton]);
    box.exec();
    // The position in the caller's list: the second caption gives 1. If no button was clicked, the
    // null pointer is not found and the result is -1.
    return int(pushed.indexOf(qobject_cast<QPushButton *>(box.clickedButton())));
}

void QtServices::ShowNotice(const QString &text, QWidget *parent)
{
    // A window that takes no focus, at the bottom left of the program's
    // window, gone after a while.
    auto *notice = new QLabel(text, nullptr, Qt::ToolTip | Qt::WindowDoesNotAcceptFocus);
    notice->setAttribute(Qt::WA_ShowWithoutActivating);
    // The label has no parent to delete it, so closing it must free it.
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->setWordWrap(true);
    notice->setMargin(8);
    notice->setFrameStyle(QFrame::Box | QFrame::Plain);
    notice->setAutoFillBackground(true);
    notice->setAccessibleName(text);
    notice->setMaximumWidth(480);
    // Sizes the label now, because its height is needed for the position: with the window's bottom
    // at 899 and a height of 30, the top goes to 899 - 30 - 40 = 829.
    notice->adjustSize();
    if (QWidget *window = parent ? parent->window() : QApplication::activeWindow()) {
        const QRect r = window->frameGeometry();
        notice->move(r.left() + 16, r.bottom() - notice->height() - 40);
    }
    notice->show();
    // With the label as context, the 20-second timer does nothing if the label is already gone.
    QTimer::singleShot(20000, notice, &QWidget::close);
}

} // namespace plat
