#pragma once
// The services on Qt, for the programs: message boxes, the error box, the
// common dialogs, the printer, the beep, the clipboard, the shell launch,
// the sound, the memory status and the screen fonts.
//
// Choices of this implementation:
// - the font dialog changes the font only; the colour is kept (Qt's font
//   dialog has no colour);
// - the find and replace dialogs are small modeless windows of their own
//   ("Найти далее", "Заменить", "Заменить все", "Отмена"); their buttons call
//   the request's onAction through Dispatch;
// - a confirmed file dialog makes the chosen file's folder the process's
//   current folder.
#include "PrinterDevice.h"
#include "Services.h"

#include <QByteArray>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <memory>

class QDialog;
class QPrinter;

namespace plat {

class SoundPlayer;

class QtServices : public IServices {
public:
    QtServices();
    ~QtServices() override;

    int MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, QWidget *parent) override;
    void ShowErrorBox(const QString &text) override;
    void ShowMessage(const QString &text) override;
    FileDialogAnswer ExecuteFileDialog(const FileDialogRequest &request, QWidget *parent) override;
    bool ExecuteFontDialog(QFont &font, TColor &color, QWidget *parent) override;
    bool ExecuteColorDialog(TColor &color, QWidget *parent) override;
    void ShowFindDialog(const FindRequest &request, QWidget *parent) override;
    bool ExecutePrintDialog(QWidget *parent) override;
    bool ExecutePrinterSetupDialog(QWidget *parent) override;
    PrinterDevice &Printer() override;
    void Beep() override;
    QString ClipboardText() override;
    void SetClipboardText(const QString &text) override;
    void ShellExecute(const QString &file, const QString &parameters, const QString &workingDir) override;
    void PlaySound(const QString &file) override;
    MemoryStatus GlobalMemoryStatus() override;
    QStringList ScreenFonts() override;
    void RunModal(TForm &form) override;
    std::unique_ptr<ProgressIndicator> BeginProgress(const QString &text, QWidget *parent) override;
    int MessageChoice(const QString &text, TMsgDlgType type, const QStringList &buttons, int defaultButton,
                      QWidget *parent) override;
    void ShowNotice(const QString &text, QWidget *parent) override;

    // The printer the jobs go to (set it to PDF output to print into a file).
    QPrinter &QtPrinter();

private:
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QtPrinterDevice> device_;
    std::unique_ptr<SoundPlayer> sound_;
    QPointer<QDialog> findDialog_;    // FindReplaceDialog
    QPointer<QDialog> replaceDialog_;
};

// "Текстовый файл|*.txt|Все файлы|*.*" -> {"Текстовый файл (*.txt)", "Все файлы (*.*)"};
// several patterns "*.txt;*.log" become "(*.txt *.log)".
QStringList QtNameFilters(const QString &filter);

// Total physical memory and the load in percent from the text of /proc/meminfo.
MemoryStatus ParseMemInfo(const QByteArray &text);

// How ShellExecute starts a file: an executable program with its parameters
// as separate arguments, or a document (or URL) opened with the desktop's viewer.
struct LaunchPlan {
    bool program = false;
    QString executable;
    QStringList arguments;
    QString workingDir;
    QUrl document;
};
LaunchPlan PlanShellExecute(const QString &file, const QString &parameters, const QString &workingDir);

// The caption of a message box of the type; mtCustom takes the application's title.
QString MessageDlgCaption(TMsgDlgType type);

} // namespace plat
