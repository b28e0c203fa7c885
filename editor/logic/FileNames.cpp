#include "FileNames.h"

namespace editor {

QString SavePathFor(const QString &chosenPath, int filterIndex)
{
    QString extension;
    if (filterIndex == 1)
        extension = QStringLiteral(".txt");
    else if (filterIndex == 2)
        extension = QStringLiteral(".rtf");
    if (extension.isEmpty() || chosenPath.endsWith(extension, Qt::CaseInsensitive))
        return chosenPath;
    return chosenPath + extension;
}

SaveForm SaveFormFor(const QString &path, int filterIndex)
{
    if (filterIndex == 1)
        return SaveForm::Plain;
    if (filterIndex == 2)
        return SaveForm::Rich;
    return path.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive) ? SaveForm::Plain : SaveForm::Rich;
}

QString TabCaptionFor(const QString &windowTitle) { return windowTitle.mid(26, 99); }

} // namespace editor
