#pragma once
// The questions before a document is written over a file: a file that is not
// the document's own, one another program changed since, a read-only one,
// and the document's own file when its load left something out.
#include "DocumentFile.h"
#include "TextFile.h"

#include <QString>

namespace plat {

// The question's text for the file at path.
QString ChangedOnDiskQuestion(const QString &path);
QString ReplaceFileQuestion(const QString &path);
QString ReadOnlyFileQuestion(const QString &path);
QString DropContentQuestion(const QString &path, const QStringList &lost);

// When path is the stamped file and it changed on disk since, asks (Yes/No)
// whether to overwrite it; any answer but Yes ends the command silently
// (Abort), and the file stays as the other program left it.
void ConfirmOverwrite(const FileStamp &stamp, const QString &path);

// Asks what writing the document of the given form to path would destroy,
// each question with No as the default; any answer but Yes ends the command
// silently (Abort) and the file stays as it is:
//  - path names an existing file that is not the document's own file;
//  - the document's own file changed on disk since it was loaded or saved;
//  - the file is read-only (written, it stays read-only);
//  - path is the document's own file and its load could not keep something.
void ConfirmSave(const FileForm &form, const QString &path);

} // namespace plat
