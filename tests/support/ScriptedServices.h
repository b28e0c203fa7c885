#pragma once
// The scripted services: a test queues the answers a person would give and
// reads back what happened. A dialog or box that finds no queued answer fails
// the test (ADD_FAILURE) and is answered with Cancel.
#include "TestHelpers.h"
#include "platform/Forms.h"
#include "platform/PrinterDevice.h"
#include "platform/Services.h"
#include "platform/SysUtils.h"

#include <QFont>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace plat::test {

struct MessageRecord {
    QString text;
    TMsgDlgType type;
    TMsgDlgButtons buttons;
};

struct LaunchRecord {
    QString file;
    QString parameters;
    QString workingDir;
    QStringList arguments; // the parameters as the started program gets them
};

struct FontAnswer {
    bool confirmed = false;
    QFont font;
    std::optional<TColor> color; // kept when not given
};

// One print job: its font, its pages of lines (a tab shows as '\t'), and the
// raw text written to the device.
struct PrintJob {
    QFont font;
    std::vector<QStringList> pages;
    QString raw;
    bool ended = false;
};

class ScriptedServices : public IServices {
public:
    // The text device measures of the scripted printer: every character is
    // kCharWidth pixels wide and kTextHeight high on a page of kPageWidth x kPageHeight.
    static constexpr int kCharWidth = 10;
    static constexpr int kTextHeight = 20;
    static constexpr int kPageWidth = 800;
    static constexpr int kPageHeight = 1000;

    ScriptedServices();
    ~ScriptedServices() override;

    // --- answers ---
    void QueueMessageAnswer(int result) { messageAnswers_.push_back(result); }
    void QueueFileAnswer(const FileDialogAnswer &answer) { fileAnswers_.push_back(answer); }
    void QueueFile(const QString &path, int filterIndex = 1) { fileAnswers_.push_back({true, path, filterIndex}); }
    void QueueCancel() { fileAnswers_.push_back({false, QString(), 0}); }
    void QueueFont(const QFont &font, std::optional<TColor> color = std::nullopt)
    {
        fontAnswers_.push_back({true, font, color});
    }
    void QueueFontCancel() { fontAnswers_.push_back({}); }
    void QueueColor(TColor color) { colorAnswers_.push_back(color); }
    void QueueColorCancel() { colorAnswers_.push_back(std::nullopt); }
    void QueuePrintAnswer(bool confirmed) { printAnswers_.push_back(confirmed); }
    void QueuePrinterSetupAnswer(bool confirmed) { setupAnswers_.push_back(confirmed); }
    // Runs while the next ShowModal's form is in its modal state.
    void QueueModal(std::function<void(TForm &)> script) { modalScripts_.push_back(std::move(script)); }

    // The find or replace dialog's buttons (the last dialog shown of that kind),
    // with the texts typed into it.
    void PressFindNext(const QString &findText, bool replaceDialog = false);
    void PressReplace(const QString &findText, const QString &replaceText, bool replaceAll);

    // The index of the button chosen in the next MessageChoice (-1: closed without an answer).
    void QueueChoice(int index) { choiceAnswers_.push_back(index); }

    // Answers nobody used (a test may check they were all consumed).
    size_t PendingAnswers() const;

    // --- what happened ---
    std::vector<MessageRecord> messages;
    struct ChoiceRecord {
        QString text;
        QStringList buttons;
        int defaultButton;
    };
    std::vector<ChoiceRecord> choices; // MessageChoice questions
    QStringList notices;               // ShowNotice texts
    QStringList errors;          // texts of the standard error boxes
    QStringList shownMessages;   // ShowMessage texts
    std::vector<FileDialogRequest> fileRequests;
    std::vector<FindRequest> findRequests;
    int fontDialogs = 0;
    int colorDialogs = 0;
    int printDialogs = 0;
    int printerSetupDialogs = 0;
    std::vector<QString> modalForms; // captions of the forms shown modally
    int beeps = 0;
    std::vector<LaunchRecord> launches;
    QStringList sounds;
    std::vector<PrintJob> printed;
    QString clipboard;
    QStringList progress;          // texts of the progress indicators begun
    std::vector<int> progressSteps; // their steps, in order
    MemoryStatus memory{8ull * 1024 * 1024 * 1024, 42};
    QStringList fonts{QStringLiteral("MS Sans Serif"), QStringLiteral("Tahoma"), QStringLiteral("Wingdings")};

    // --- IServices ---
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
    void Beep() override { ++beeps; }
    QString ClipboardText() override { return clipboard; }
    void SetClipboardText(const QString &text) override { clipboard = text; }
    void ShellExecute(const QString &file, const QString &parameters, const QString &workingDir) override
    {
        launches.push_back({file, parameters, workingDir, SplitParameters(parameters)});
    }
    void PlaySound(const QString &file) override;
    MemoryStatus GlobalMemoryStatus() override { return memory; }
    QStringList ScreenFonts() override { return fonts; }
    void RunModal(TForm &form) override;
    int MessageChoice(const QString &text, TMsgDlgType type, const QStringList &buttons, int defaultButton,
                      QWidget *parent) override;
    void ShowNotice(const QString &text, QWidget *) override { notices.append(text); }
    // Records the indicator's text and its steps (the default lets the windows paint).
    std::unique_ptr<ProgressIndicator> BeginProgress(const QString &text, QWidget *parent) override
    {
        progress.append(text);
        struct Recorder : ProgressIndicator {
            std::vector<int> *steps;
            void Step(int percent) override { steps->push_back(percent); }
        };
        auto recorder = std::make_unique<Recorder>();
        recorder->steps = &progressSteps;
        return recorder;
    }

private:
    class Device;
    std::deque<int> messageAnswers_;
    std::deque<int> choiceAnswers_;
    std::deque<FileDialogAnswer> fileAnswers_;
    std::deque<FontAnswer> fontAnswers_;
    std::deque<std::optional<TColor>> colorAnswers_;
    std::deque<bool> printAnswers_;
    std::deque<bool> setupAnswers_;
    std::deque<std::function<void(TForm &)>> modalScripts_;
    std::unique_ptr<Device> device_;
};

// Installs scripted services for the life of the object and restores the
// previous ones afterwards.
class ScopedScriptedServices {
public:
    ScopedScriptedServices() : previous_(InstalledServices()) { SetServices(&services_); }
    ~ScopedScriptedServices() { SetServices(previous_); }
    ScriptedServices &operator*() { return services_; }
    ScriptedServices *operator->() { return &services_; }

private:
    ScriptedServices services_;
    IServices *previous_;
};

} // namespace plat::test

#include "platform/Application.h"
#include <gtest/gtest.h>

namespace plat::test {

// A test of forms: scripted services and an application object of its own
// (which destroys the forms made by CreateForm before the services go).
class FormTest : public ::testing::Test {
protected:
    ScopedScriptedServices services;
    TApplication app;
};

} // namespace plat::test
