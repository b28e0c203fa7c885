#pragma once
// Dialogs and services behind one interface: the Qt implementation
// (QtServices) serves the programs, the scripted one (ScriptedServices, in
// tests/support) lets a test queue a person's answers and read back what
// happened. Forms reach them only through Services().
#include "Graphics.h"
#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace plat {

class TForm;

// MessageDlg results.
enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4,
                    mrIgnore = 5, mrYes = 6, mrNo = 7, mrAll = 8 };
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8, mbHelp = 16,
                  // Not a button: No is the default (Enter), for a question
                  // whose Yes cannot be taken back.
                  mbDefaultNo = 256,
                  // Not a button: a question between saving and losing text,
                  // whose Yes reads "Сохранить" and No "Не сохранять".
                  mbSaveLabels = 512 };
using TMsgDlgButtons = int;

struct FileDialogRequest {
    bool save = false;
    QString filter;      // "Текстовый файл|*.txt|RTF-файл|*.rtf|Все файлы|*.*"
    int filterIndex = 1; // 1-based
    QString fileName;    // proposed name (full path or bare name)
    QString title;
};
struct FileDialogAnswer {
    bool confirmed = false;
    QString fileName;    // full path as chosen, no extension added
    int filterIndex = 1;
};

struct FindRequest {
    bool replace = false;       // replace dialog
    QString findText;
    QString replaceText;
    // Called on Find Next (replaceAll false, replace false), Replace, Replace All.
    // The services call it through Dispatch (it is an entry from the window system).
    std::function<void(const QString &findText, const QString &replaceText, bool replace, bool replaceAll)> onAction;
};

struct MemoryStatus {
    quint64 totalPhys = 0; // bytes
    int memoryLoad = 0;    // percent in use
};

// Printer text device: a job of lines drawn in a font under the device's line,
// tab and page rules. Begin starts a job on the printer chosen in the print
// dialog (or a PDF file), Write sends text (may hold '\t', '\n', '\f'), End
// finishes the job.
class PrinterDevice {
public:
    virtual ~PrinterDevice() = default;
    virtual void Begin(const QFont &font) = 0;
    virtual void Write(const QString &text) = 0;
    virtual void End() = 0;
};

// Progress of a long command (IServices::BeginProgress). Step reports the
// share done and lets the windows paint; the indicator goes with the object.
class ProgressIndicator {
public:
    virtual ~ProgressIndicator() = default;
    virtual void Step(int percent) = 0; // 0 to 100
};

class IServices {
public:
    virtual ~IServices() = default;

    virtual int MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, QWidget *parent) = 0;
    // The standard error box: message (full stop rule applied by the caller),
    // error icon, OK, the application's title as caption.
    virtual void ShowErrorBox(const QString &text) = 0;
    // A plain information box (ShowMessage).
    virtual void ShowMessage(const QString &text) = 0;

    virtual FileDialogAnswer ExecuteFileDialog(const FileDialogRequest &request, QWidget *parent) = 0;
    virtual bool ExecuteFontDialog(QFont &font, TColor &color, QWidget *parent) = 0;
    virtual bool ExecuteColorDialog(TColor &color, QWidget *parent) = 0;
    // Modeless: returns at once; answers come through request.onAction.
    virtual void ShowFindDialog(const FindRequest &request, QWidget *parent) = 0;
    virtual bool ExecutePrintDialog(QWidget *parent) = 0;
    virtual bool ExecutePrinterSetupDialog(QWidget *parent) = 0;
    virtual PrinterDevice &Printer() = 0;

    virtual void Beep() = 0;
    virtual QString ClipboardText() = 0;
    virtual void SetClipboardText(const QString &text) = 0;
    // Starts a program (file with parameters, as separate arguments, never
    // through a shell) or opens a document with the desktop's viewer.
    virtual void ShellExecute(const QString &file, const QString &parameters, const QString &workingDir) = 0;
    // Opens and plays a sound file; raises EMCIDeviceError when it cannot be opened.
    virtual void PlaySound(const QString &file) = 0;
    virtual MemoryStatus GlobalMemoryStatus() = 0;
    virtual QStringList ScreenFonts() = 0;

    // The modal state of a form (TForm::ShowModal has shown it, set its modal
    // flag and run its activation). The Qt services run a modal event loop
    // until the form leaves the modal state; the scripted services run the
    // test's next modal script. TForm::ShowModal closes a form that is still
    // modal afterwards.
    virtual void RunModal(TForm &form) = 0;

    // A progress indicator for a command that may run long: it shows once the
    // command has run for 0.3 s, keeps the windows painting on each Step
    // (the person's input waits) and goes when the object is destroyed. This
    // default shows nothing and only lets the windows paint.
    virtual std::unique_ptr<ProgressIndicator> BeginProgress(const QString &text, QWidget *parent);

    // --- Questions with answers of their own, and notices ---
    // A question captioned with the application's title whose buttons carry
    // the given texts, left to right; returns
    // the index of the button chosen, -1 when the box went without an answer.
    // `defaultButton` is the index Enter chooses.
    virtual int MessageChoice(const QString &text, TMsgDlgType type, const QStringList &buttons, int defaultButton,
                              QWidget *parent) = 0;
    // A notice that does not take the keyboard: shown at the window for a
    // while, and typing goes on.
    virtual void ShowNotice(const QString &text, QWidget *parent) = 0;
};

IServices &Services();
// The installed services, or null when none is installed.
IServices *InstalledServices();
// Installs the services (the program installs QtServices, a test its script);
// the layer does not take ownership.
void SetServices(IServices *services);

// The media player's open check, run before playback starts: a missing or
// unreadable file, or one that is not a WAV file, raises EMCIDeviceError with
// the system's text.
void CheckSoundFile(const QString &file);
QString SoundFileNotFoundText();
QString SoundFileInvalidText();

} // namespace plat
