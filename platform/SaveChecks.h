#pragma once
// The question before a save replaces a document's own file that another
// program changed since the document was loaded from it or saved to it.
#include "TextFile.h"

#include <QString>

namespace plat {

// The question's text for the file at path.
QString ChangedOnDiskQuestion(const QString &path);

// When path is the stamped file and it changed on disk since, asks (Yes/No)
// whether to overwrite it; any answer but Yes ends the command silently
// (Abort), and the file stays as the other program left it.
void ConfirmOverwrite(const FileStamp &stamp, const QString &path);

} // namespace plat
