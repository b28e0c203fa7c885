// The dialog components and the system's message and shell routines, all
// through the services.
#include "Dialogs.h"
#include "LayerTexts.h"
#include "Dispatch.h"
#include "Exceptions.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace plat {

namespace {

QWidget *Owner(QWidget *parent)
{
    // Every dialog with a parent argument resolves its owner here, at the moment it is shown.
    return parent ? parent : QApplication::activeWindow();
}

} // namespace

bool TFileDialog::Execute(QWidget *parent)
{
    FileDialogRequest request;
    request.save = save_;
    request.filter = filter_;
    request.filterIndex = filterIndex_;
    request.fileName = fileName_;
    request.title = title_;
    const FileDialogAnswer answer = Services().ExecuteFileDialog(request, Owner(parent));
    if (!answer.confirmed)
        return false;
    fileName_ = answer.fileName;
    filterIndex_ = answer.filterIndex;
    // A relative name is resolved against the current folder here, before setCurrent changes that
    // folder.
    const QString folder = QFileInfo(fileName_).absolutePath();
    if (!folder.isEmpty())
        QDir::setCurrent(folder);
    return true;
}

TFontDialog::TFontDialog(QObject *parent) : QObject(parent)
{
    // The design font of the window system: "MS Sans Serif", height -11.
    font_ = QFont(QStringLiteral("MS Sans Serif"));
    // At 96 dots per inch, 8 points are 8 * 96 / 72 = 10.67 pixels, which rounds to the height of
    // 11.
    font_.setPointSize(8);
}

bool TFontDialog::Execute(QWidget *parent)
{
    // The service edits copies, so whatever it writes before a cancel never reaches the fields.
    QFont font = font_;
    TColor color = color_;
    if (!Services().ExecuteFontDialog(font, color, Owner(parent)))
        return false;
    font_ = font;
    color_ = color;
    return true;
}

bool TColorDialog::Execute(QWidget *parent)
{
    TColor color = color_;
    if (!Services().ExecuteColorDialog(color, Owner(parent)))
        return false;
    color_ = color;
    return true;
}

bool TFindDialog::Execute(QWidget *parent)
{
    FindRequest request;
    request.replace = replace_;
    request.findText = findText_;
    request.replaceText = replaceText_;
    // The dialog is modeless, so a press may arrive after this component is destroyed; the
    // QPointer is null by then and the press is dropped.
    const QPointer<TFindDialog> self = this;
    request.onAction = [self](const QString &findText, const QString &replaceText, bool replace,
                              bool replaceAll) {
        // Dispatch runs the lambda before it returns, so capturing the arguments by reference is
        // sound, and an exception from OnFind or OnReplace stops there.
        if (self)
            Dispatch([&] { self->Answer(findText, replaceText, replace, replaceAll); });
    };
    Services().ShowFindDialog(request, Owner(parent));
    return true;
}

void TFindDialog::Answer(const QString &findText, const QString &replaceText, bool replace, bool replaceAll)
{
    findText_ = findText;
    // A plain find dialog keeps its replace text whatever the service reports.
    if (replace_)
        replaceText_ = replaceText;
    // Clears the last action but keeps the search options, so exactly one action flag is set
    // afterwards. With frDown and frFindNext (0x9), a Replace press gives 0x1 and then 0x11.
    options_ &= ~(frFindNext | frReplace | frReplaceAll);
    if (replaceAll)
        options_ |= frReplaceAll;
    else if (replace)
        options_ |= frReplace;
    else
        options_ |= frFindNext;
    if (replace || replaceAll) {
        if (OnReplace)
            OnReplace(this);
    } else if (OnFind) {
        OnFind(this);
    }
}

bool TPrintDialog::Execute(QWidget *parent)
{
    return Services().ExecutePrintDialog(Owner(parent));
}

bool TPrinterSetupDialog::Execute(QWidget *parent)
{
    return Services().ExecutePrinterSetupDialog(Owner(parent));
}

void TMediaPlayer::Open()
{
    // Clearing first leaves the player closed when CheckSoundFile throws, even if another file was
    // open before.
    open_.clear();
    CheckSoundFile(fileName_);
    open_ = fileName_;
}

void TMediaPlayer::Play()
{
    if (open_.isEmpty())
        throw EMCIDeviceError(LayerText("The specified device is not open or is not recognized by MCI."));
    // Plays the file that Open accepted; a name set since then has no effect until the next Open.
    Services().PlaySound(open_);
}

int MessageDlg(const QString &msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx)
{
    Q_UNUSED(helpCtx);
    return Services().MessageDlg(msg, type, buttons, QApplication::activeWindow());
}

void ShowMessage(const QString &msg)
{
    Services().ShowMessage(msg);
}

void MessageBeep(int type)
{
    Q_UNUSED(type);
    Services().Beep();
}

void ShellExecute(QWidget *owner, const QString &verb, const QString &file, const QString &params,
                  const QString &dir, int showCmd)
{
    Q_UNUSED(owner);
    Q_UNUSED(verb);
    Q_UNUSED(showCmd);
    // Only the file, its parameters and the folder reach the services; owner, verb and showCmd
    // change nothing.
    Services().ShellExecute(file, params, dir);
}

MemoryStatus GlobalMemoryStatus()
{
    return Services().GlobalMemoryStatus();
}

} // namespace plat
