#pragma once
// The status bar's texts.
#include <QString>

namespace editor {

// " Всего строк: C Строки: L Столбцы: K" followed by ten spaces.
QString StatusText(int lineCount, int line, int column);

// The status bar pop-up's first item: " Всего " + the count text + " символов".
QString CharCountCaption(const QString &countText);

} // namespace editor
