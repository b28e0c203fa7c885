/*
 * Turns a save dialog's choice, a path and a filter entry, into the path and the form to write,
 * and proposes an entry for an existing document. The functions share no state and compare
 * extensions without case; any entry other than 1 and 2 is treated as all files.
 */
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

namespace {
const QString kTxt = QStringLiteral(".txt");
const QString kRtf = QStringLiteral(".rtf");
} // namespace

SaveForm SaveFormFor(const QString &path, int filterIndex, bool documentPlain)
{
    if (filterIndex == 1)
        return SaveForm::Plain;
    if (filterIndex == 2)
        return SaveForm::Rich;
    if (path.endsWith(kTxt, Qt::CaseInsensitive))
        return SaveForm::Plain;
    if (path.endsWith(kRtf, Qt::CaseInsensitive))
        return SaveForm::Rich;
    return documentPlain ? SaveForm::Plain : SaveForm::Rich;
}

QString SaveTextPathFor(const QString &chosenPath, int filterIndex)
{
    QString path = chosenPath;
    const bool wasRtf = path.endsWith(kRtf, Qt::CaseInsensitive);
    if (wasRtf)
        path.chop(kRtf.size());
    // "a.rtf" has been cut to "a" and becomes "a.txt" even under entry 3, while "a.txt.rtf" has
    // become "a.txt" and gets no second extension.
    if ((wasRtf || filterIndex == 1 || filterIndex == 2) && !path.endsWith(kTxt, Qt::CaseInsensitive))
        path += kTxt;
    return path;
}

int FilterIndexFor(const QString &path, bool plain)
{
    if (plain && path.endsWith(kTxt, Qt::CaseInsensitive))
        return 1;
    if (!plain && path.endsWith(kRtf, Qt::CaseInsensitive))
        return 2;
    return 3;
}

// 26 is the length of kTitlePrefix, so a change to the prefix must be matched here.
QString TabCaptionFor(const QString &windowTitle) { return windowTitle.mid(26, 99); }

} // namespace editor
