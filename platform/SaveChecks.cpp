/*
 * Words the questions asked before a document overwrites an existing file, and puts them to the
 * user. ConfirmSave takes a fresh stamp of the target and compares it with the one in the form to
 * choose the questions; ConfirmOverwrite makes only the changed-on-disk check. A refusal goes to
 * Abort, so the caller writes only after a normal return.
 */
#include "SaveChecks.h"

#include "Dialogs.h"
#include "Exceptions.h"

#include <QDir>
#include <QFileInfo>

namespace plat {

namespace {

QString Shown(const QString &path) { return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()); }

void AskOrAbort(const QString &question)
{
    // Any result other than mrYes counts as a refusal.
    if (MessageDlg(question, mtConfirmation, mbYes | mbNo | mbDefaultNo) != mrYes)
        Abort();
}

} // namespace

QString ChangedOnDiskQuestion(const QString &path)
{
    return QStringLiteral("Файл \"%1\" был изменён другой программой после того, как вы его открыли "
                          "или сохранили.\n\nЗаменить его содержимое вашим текстом? "
                          "Изменения, сделанные другой программой, будут потеряны.")
        .arg(Shown(path));
}

QString ReplaceFileQuestion(const QString &path)
{
    return QStringLiteral("Файл \"%1\" уже существует.\n\nЗаменить его? Его прежнее содержимое будет потеряно.")
        .arg(Shown(path));
}

QString ReadOnlyFileQuestion(const QString &path)
{
    return QStringLiteral("Файл \"%1\" доступен только для чтения.\n\nВсё равно записать в него документ? "
                          "Файл останется доступным только для чтения.")
        .arg(Shown(path));
}

QString DropContentQuestion(const QString &path, const QStringList &lost)
{
    // Both values go in through one arg call: a file named "a%2.rtf" keeps its "%2", which a
    // second chained arg would replace.
    return QStringLiteral("В файле \"%1\" есть то, что редактор не может показать и сохранить: %2.\n\n"
                          "Если записать документ в этот файл, это содержимое будет из него удалено. "
                          "Всё равно записать?")
        .arg(Shown(path), lost.join(QStringLiteral(", ")));
}

void ConfirmOverwrite(const FileStamp &stamp, const QString &path)
{
    if (ChangedOnDisk(stamp, path))
        AskOrAbort(ChangedOnDiskQuestion(path));
}

void ConfirmSave(const FileForm &form, const QString &path)
{
    const FileStamp now = StampOf(path);
    if (now.path.isEmpty())
        return; // a new file: nothing there to lose
    // A form with an empty stamp path owns no file, so an existing target gets the replace
    // question.
    const bool own = !form.stamp.path.isEmpty() && form.stamp.path == now.path;
    if (!own)
        AskOrAbort(ReplaceFileQuestion(path));
    else if (!(now == form.stamp))
        AskOrAbort(ChangedOnDiskQuestion(path)); // ChangedOnDisk, with the stamp just taken
    if (IsReadOnlyFile(path))
        AskOrAbort(ReadOnlyFileQuestion(path));
    // For another file, the replace question has already covered losing its content.
    if (own && !form.lost.isEmpty())
        AskOrAbort(DropContentQuestion(path, form.lost));
}

} // namespace plat
