#pragma once
// The notepad's command line: every argument after the program's own name is
// a document to open.
#include <QString>
#include <QStringList>

namespace notepad {

// The documents named by `arguments` (the program's name first, as
// QCoreApplication::arguments() gives it), as absolute paths in the order
// given: a relative name is taken from `workingDir`, a "file:" URL (as a file
// manager may pass) gives its local file, an empty argument (the editor passes
// its own first argument, empty when it has none) and a "--" that ends the
// options are skipped, and a document named twice is opened once.
QStringList DocumentsFromArguments(const QStringList &arguments, const QString &workingDir);

} // namespace notepad
