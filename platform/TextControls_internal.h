#pragma once
// Helpers shared by the text controls' source files.
#include <QString>

namespace plat::textctl {

// Document text (paragraph separators, line separators) to the control's
// text (CR LF, "\v"), and back: CR LF, a lone CR or LF break paragraphs; on the
// rich control "\v" becomes a line separator.
QString FromQtText(QString text);
QString ToQtText(QString text, bool rich);
// Positions a document text takes once its breaks count two.
qsizetype CrLfLength(const QString &qtText);

} // namespace plat::textctl
