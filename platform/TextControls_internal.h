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
// The same for a control's text before ToQtText: each break (CR LF, a lone
// CR or LF) counts two, without building the document text.
qsizetype CrLfLengthOfText(QStringView text);

} // namespace plat::textctl
