/*
 * Formats the status bar's captions; the chained arg calls fill %1, %2 and %3 in turn, so their
 * order matters.
 */
#include "StatusText.h"

namespace editor {

QString StatusText(int lineCount, int line, int column)
{
    return QStringLiteral(" Всего строк: %1 Строки: %2 Столбцы: %3          ").arg(lineCount).arg(line).arg(column);
}

QString CharCountCaption(const QString &countText)
{
    return QStringLiteral(" Всего ") + countText + QStringLiteral(" символов");
}

} // namespace editor
