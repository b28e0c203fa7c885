#include "SaveChecks.h"

#include "Dialogs.h"
#include "Exceptions.h"

#include <QDir>
#include <QFileInfo>

namespace plat {

QString ChangedOnDiskQuestion(const QString &path)
{
    return QStringLiteral("Файл \"%1\" был изменён другой программой после того, как вы его открыли "
                          "или сохранили.\n\nЗаменить его содержимое вашим текстом? "
                          "Изменения, сделанные другой программой, будут потеряны.")
        .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

void ConfirmOverwrite(const FileStamp &stamp, const QString &path)
{
    if (!ChangedOnDisk(stamp, path))
        return;
    if (MessageDlg(ChangedOnDiskQuestion(path), mtConfirmation, mbYes | mbNo) != mrYes)
        Abort();
}

} // namespace plat
