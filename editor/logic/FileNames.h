#pragma once
// Rules of the file commands that need no window.
#include <QString>

namespace editor {

// The filter of the open and save dialogs: text, RTF, all files.
inline const QString kDocumentFilter = QStringLiteral("Текстовый файл|*.txt|RTF-файл|*.rtf|Все файлы|*.*");

// The path a save dialog's choice writes to: entry 1 appends ".txt", entry 2
// ".rtf", each only when the chosen name does not already end with it
// (letters compared without case); entry 3 (all files) writes to the path as
// typed.
QString SavePathFor(const QString &chosenPath, int filterIndex);

// The form a document is written in: plain text or RTF.
enum class SaveForm { Plain, Rich };
// The form Save as writes for a save dialog's choice: entry 1 plain text,
// entry 2 RTF, entry 3 (all files) by the name's extension (".txt" plain,
// ".rtf" RTF) and otherwise the document's own form.
SaveForm SaveFormFor(const QString &path, int filterIndex, bool documentPlain = false);

// The path Save text writes plain text to: never a ".rtf" name (its ".rtf"
// becomes ".txt"); entries 1 and 2 append ".txt" when the name lacks it,
// entry 3 takes any other name as typed.
QString SaveTextPathFor(const QString &chosenPath, int filterIndex);

// The save dialog's entry proposed for a document's file: the entry of its
// type when the name has that type's extension, else all files (so that no
// extension is added to the name).
int FilterIndexFor(const QString &path, bool plain);

// The first page's tab: the window title from its 27th character on, at most
// 99 characters (empty for a title of 26 characters or fewer).
QString TabCaptionFor(const QString &windowTitle);

} // namespace editor
