/*
 * Cuts a path at the platform's own separator and puts a document name behind the window title's
 * prefix.
 */
#include "DocumentName.h"

#include <QDir>

namespace editor {

QString ExtractDocumentName(const QString &path)
{
    const int sep = path.lastIndexOf(QDir::separator());
    return sep < 0 ? path : path.mid(sep + 1);
}

QString WindowTitle(const QString &documentName) { return kTitlePrefix + documentName; }

} // namespace editor
