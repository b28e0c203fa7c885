/*
 * Reduces the raw arguments to unique absolute paths, in one pass that filters, converts and then
 * compares.
 */
#include "CommandLine.h"

#include <QDir>
#include <QUrl>

namespace notepad {

QStringList DocumentsFromArguments(const QStringList &arguments, const QString &workingDir)
{
    QStringList documents;
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString name = arguments[i];
        if (name.isEmpty())
            continue;
        // Only the first "--" is dropped; a later one is taken as a file name.
        if (name == QLatin1String("--") && !optionsEnded) {
            optionsEnded = true;
            continue;
        }
        if (name.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
            const QUrl url(name);
            if (url.isValid() && url.isLocalFile())
                name = url.toLocalFile();
        }
        const QString path = QDir::cleanPath(QDir(workingDir).absoluteFilePath(name));
        // Compared after cleaning, so a.txt and ./a.txt count as one document.
        if (!documents.contains(path))
            documents.append(path);
    }
    return documents;
}

} // namespace notepad
