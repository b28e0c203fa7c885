#pragma once
// The notepad's document rules that need no window: the caption of a new
// document, the save prompt's text, the name Save as proposes, the active
// child, the save messages and sound files, and the about window's memory
// figures.
#include <QList>
#include <QString>
#include <QtGlobal>

namespace notepad {

// "Безымянный файл " followed by the number of documents open before New
// plus one; two documents can share a caption after one was closed.
QString NewDocumentCaption(int childCountBefore);

// The save prompt's question for a document caption:
// Стоит ли сохранять текст из "<caption>"?
QString SavePromptText(const QString &caption);

// The name Save as proposes: the caption with ".txt" appended, unless the
// caption already ends with ".txt" (in any letter case).
QString SaveAsProposal(const QString &caption);

// The document most frame commands act on: the index of the last child
// whose Active flag is set, or 0 (also with no children at all).
int ActiveChildIndex(const QList<bool> &activeFlags);

// The messages of status panel 1.
QString SavingMessage();   // "Сохранение..."
QString FailedMessage();   // "Неудачно!!!"

// Files below the program folder (host separators).
QString SaveSoundPath(const QString &programDir);   // Media/save.wav
QString ActionSoundPath(const QString &programDir); // Media/action.wav

// The about window's memory figures: the total physical memory in KB,
// rounded, digits grouped in thousands, then " KB" ("524,288 KB" for
// 512 MB with a comma separator); the full 64-bit figure is used, so
// machines with more than 4 GB show their real size.
QString TotalMemoryText(quint64 totalPhysBytes);
QString TotalMemoryText(quint64 totalPhysBytes, const QString &thousandsSeparator);
// The memory load as "<n> %".
QString MemoryLoadText(int percent);

} // namespace notepad
