/*
 * Stands in for the person and the printer: a dialog call records itself, then takes the oldest
 * answer from its own queue, and with none queued fails the test and returns a cancelled result.
 * Find dialogs are only stored, and the Press methods later run the stored callback. Printed text
 * passes from the device to the layout, which calls back into the same device to build the lines
 * and pages kept in the printed list.
 */
#include "ScriptedServices.h"

#include "platform/Dispatch.h"

#include <gtest/gtest.h>

namespace plat::test {

// The scripted printer: the layer's text device rules over fixed measures,
// recording pages of lines.
class ScriptedServices::Device : public PrinterDevice, public TextDeviceSink {
public:
    explicit Device(ScriptedServices &owner) : owner_(owner) {}

    void Begin(const QFont &font) override
    {
        // A job starts with one empty page, so that the first finished line has a page to go to.
        owner_.printed.push_back(PrintJob{font, {QStringList()}, QString(), false});
        job_ = &owner_.printed.back();
        line_.clear();
        lineEnd_ = 0;
        TextDeviceMetrics m;
        m.textWidth = [](const QString &s) { return int(s.size()) * kCharWidth; };
        m.textHeight = kTextHeight;
        m.averageCharWidth = kCharWidth;
        m.pageWidth = kPageWidth;
        m.pageHeight = kPageHeight;
        // The layout reports back through this object's NewPage, DrawText and LineEnd. By the
        // measures above, a page is 80 characters wide and 50 lines high.
        layout_ = std::make_unique<TextDeviceLayout>(m, *this);
    }
    void Write(const QString &text) override
    {
        if (!job_ || !layout_) {
            ADD_FAILURE() << "printer written outside a job";
            return;
        }
        // Taken afresh because the list of jobs is a public vector, whose elements can move when
        // it grows.
        job_ = &owner_.printed.back();
        job_->raw += text;
        layout_->Write(text);
    }
    void End() override
    {
        // Ending twice, or without a job, does nothing, since the layout exists only between Begin
        // and End.
        if (!layout_)
            return;
        job_ = &owner_.printed.back();
        // Text after the last line break has had no LineEnd, so it is added here or it would be
        // missing from the pages.
        if (!line_.isEmpty())
            job_->pages.back().append(line_);
        line_.clear();
        job_->ended = true;
        layout_.reset();
        job_ = nullptr;
    }

private:
    // Leaves the line being built alone, so an unfinished line goes to the new page when it ends.
    void NewPage() override { owner_.printed.back().pages.emplace_back(); }
    void DrawText(int x, int, const QString &text) override
    {
        // A gap before the piece becomes one tab, however wide it is. After "ab" at 0 the line
        // ends at 20: a piece at 80 gets a tab before it, one at 20 follows directly.
        if (x > lineEnd_)
            line_ += QLatin1Char('\t');
        line_ += text;
        lineEnd_ = x + int(text.size()) * kCharWidth;
    }
    void LineEnd() override
    {
        owner_.printed.back().pages.back().append(line_);
        line_.clear();
        lineEnd_ = 0;
    }

    ScriptedServices &owner_;
    PrintJob *job_ = nullptr;
    QString line_;
    int lineEnd_ = 0;
    std::unique_ptr<TextDeviceLayout> layout_;
};

ScriptedServices::ScriptedServices() : device_(std::make_unique<Device>(*this)) {}
// Defined here because destroying the device needs its full type, which the header only declares.
ScriptedServices::~ScriptedServices() = default;

size_t ScriptedServices::PendingAnswers() const
{
    return messageAnswers_.size() + fileAnswers_.size() + fontAnswers_.size() + colorAnswers_.size()
         + printAnswers_.size() + setupAnswers_.size() + modalScripts_.size() + choiceAnswers_.size();
}

int ScriptedServices::MessageChoice(const QString &text, TMsgDlgType, const QStringList &buttons, int defaultButton,
                                    QWidget *)
{
    // Recorded before the queue is looked at, so an unexpected question is listed too.
    choices.push_back({text, buttons, defaultButton});
    if (choiceAnswers_.empty()) {
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return -1;
    }
    const int answer = choiceAnswers_.front();
    choiceAnswers_.pop_front();
    return answer;
}

int ScriptedServices::MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, QWidget *)
{
    messages.push_back({text, type, buttons});
    if (messageAnswers_.empty()) {
        ADD_FAILURE() << "unexpected message box: " << text.toStdString();
        return mrCancel;
    }
    const int answer = messageAnswers_.front();
    messageAnswers_.pop_front();
    return answer;
}

void ScriptedServices::ShowErrorBox(const QString &text) { errors.append(text); }

void ScriptedServices::ShowMessage(const QString &text) { shownMessages.append(text); }

FileDialogAnswer ScriptedServices::ExecuteFileDialog(const FileDialogRequest &request, QWidget *)
{
    fileRequests.push_back(request);
    // What a cancelled dialog returns: the request's own file name and filter, unconfirmed. A
    // queued cancel gives this as well, and its own name and filter are dropped.
    FileDialogAnswer answer{false, request.fileName, request.filterIndex};
    if (fileAnswers_.empty()) {
        ADD_FAILURE() << "unexpected file dialog";
        return answer;
    }
    const FileDialogAnswer queued = fileAnswers_.front();
    fileAnswers_.pop_front();
    if (!queued.confirmed)
        return answer;
    return queued;
}

bool ScriptedServices::ExecuteFontDialog(QFont &font, TColor &color, QWidget *)
{
    ++fontDialogs;
    if (fontAnswers_.empty()) {
        ADD_FAILURE() << "unexpected font dialog";
        return false;
    }
    const FontAnswer answer = fontAnswers_.front();
    fontAnswers_.pop_front();
    if (!answer.confirmed)
        return false;
    font = answer.font;
    // Without a queued colour the caller's colour stays as it was; on a cancel the font does too.
    if (answer.color)
        color = *answer.color;
    return true;
}

bool ScriptedServices::ExecuteColorDialog(TColor &color, QWidget *)
{
    ++colorDialogs;
    if (colorAnswers_.empty()) {
        ADD_FAILURE() << "unexpected colour dialog";
        return false;
    }
    const auto answer = colorAnswers_.front();
    colorAnswers_.pop_front();
    // An empty optional is a queued cancel, unlike an empty queue, which fails the test.
    if (!answer)
        return false;
    color = *answer;
    return true;
}

void ScriptedServices::ShowFindDialog(const FindRequest &request, QWidget *)
{
    findRequests.push_back(request);
}

void ScriptedServices::PressFindNext(const QString &findText, bool replaceDialog)
{
    // Searches from the newest request back, so that the last dialog shown of the wanted kind gets
    // the press.
    for (auto it = findRequests.rbegin(); it != findRequests.rend(); ++it) {
        if (it->replace == replaceDialog) {
            // Copied out because the callback may show another dialog, and the growing list would
            // then invalidate the iterator.
            const auto action = it->onAction;
            if (action)
                Dispatch([&] { action(findText, QString(), false, false); });
            return;
        }
    }
    ADD_FAILURE() << "no find dialog is shown";
}

void ScriptedServices::PressReplace(const QString &findText, const QString &replaceText, bool replaceAll)
{
    for (auto it = findRequests.rbegin(); it != findRequests.rend(); ++it) {
        if (it->replace) {
            const auto action = it->onAction;
            // The callback gets true for a replace, where PressFindNext passes false, and then
            // whether to replace all.
            if (action)
                Dispatch([&] { action(findText, replaceText, true, replaceAll); });
            return;
        }
    }
    ADD_FAILURE() << "no replace dialog is shown";
}

bool ScriptedServices::ExecutePrintDialog(QWidget *)
{
    ++printDialogs;
    if (printAnswers_.empty()) {
        ADD_FAILURE() << "unexpected print dialog";
        return false;
    }
    const bool answer = printAnswers_.front();
    printAnswers_.pop_front();
    return answer;
}

bool ScriptedServices::ExecutePrinterSetupDialog(QWidget *)
{
    ++printerSetupDialogs;
    if (setupAnswers_.empty()) {
        ADD_FAILURE() << "unexpected printer setup dialog";
        return false;
    }
    const bool answer = setupAnswers_.front();
    setupAnswers_.pop_front();
    return answer;
}

PrinterDevice &ScriptedServices::Printer() { return *device_; }

void ScriptedServices::PlaySound(const QString &file)
{
    // Checked before it is recorded: if the check throws, the sound is not listed.
    CheckSoundFile(file);
    sounds.append(file);
}

void ScriptedServices::RunModal(TForm &form)
{
    // The caption is noted before the script runs, as the script may change it.
    modalForms.push_back(form.Caption());
    if (modalScripts_.empty()) {
        ADD_FAILURE() << "unexpected modal window: " << form.Caption().toStdString();
        return;
    }
    // Taken off the queue before it runs, so that a modal window opened inside the script gets the
    // next script and not this one again.
    auto script = std::move(modalScripts_.front());
    modalScripts_.pop_front();
    script(form);
}

} // namespace plat::test
