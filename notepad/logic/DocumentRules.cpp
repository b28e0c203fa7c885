/*
 * Stateless functions that turn captions, counts, flags and byte figures into the texts, paths and
 * index the windows use.
 */
#include "DocumentRules.h"

#include "platform/SysUtils.h"

namespace notepad {

QString NewDocumentCaption(int childCountBefore)
{
    return QStringLiteral("Безымянный файл ") + QString::number(childCountBefore + 1);
}

QString SavePromptText(const QString &caption)
{
    return QStringLiteral("Стоит ли сохранять текст из \"") + caption + QStringLiteral("\"?");
}

QString SaveAsProposal(const QString &caption)
{
    const QString extension = QStringLiteral(".txt");
    if (caption.endsWith(extension, Qt::CaseInsensitive))
        return caption;
    // Only .txt counts as an extension here: notes.TXT stays as it is, while notes.md becomes
    // notes.md.txt.
    return caption + extension;
}

// Flags false, true, true give 2. A result of 0 can also mean that no flag is set or the list is
// empty, so it does not prove that a child exists.
int ActiveChildIndex(const QList<bool> &activeFlags)
{
    int result = 0;
    for (int i = 0; i < activeFlags.size(); ++i) {
        if (activeFlags[i])
            result = i;
    }
    return result;
}

QString SavingMessage()
{
    return QStringLiteral("Сохранение...");
}

QString FailedMessage()
{
    return QStringLiteral("Неудачно!!!");
}

QString SaveSoundPath(const QString &programDir)
{
    // Joined without a separator, so programDir must already end with one.
    return programDir + plat::HostPath(QStringLiteral("Media\\save.wav"));
}

QString ActionSoundPath(const QString &programDir)
{
    return programDir + plat::HostPath(QStringLiteral("Media\\action.wav"));
}

QString TotalMemoryText(quint64 totalPhysBytes)
{
    return plat::FormatThousands(double(totalPhysBytes) / 1024.0, QStringLiteral(" KB"));
}

QString TotalMemoryText(quint64 totalPhysBytes, const QString &thousandsSeparator)
{
    return plat::FormatThousands(double(totalPhysBytes) / 1024.0, QStringLiteral(" KB"),
                                 thousandsSeparator);
}

QString MemoryLoadText(int percent)
{
    return QString::number(percent) + QStringLiteral(" %");
}

} // namespace notepad
