#pragma once
// The document name and the window title.
#include <QString>

namespace editor {

// The name of a document that has no file yet.
inline const QString kNewDocumentName = QStringLiteral("Новый");
// The caption as laid out, before the first activation.
inline const QString kLaidOutCaption = QStringLiteral("Velmirant Text Editor 3");
// The title prefix: 26 characters, ending in a space.
inline const QString kTitlePrefix = kLaidOutCaption + QStringLiteral(" - ");

// Everything after the last path separator; a path ending in a separator
// gives an empty name; a path without one is returned whole.
QString ExtractDocumentName(const QString &path);

// "Velmirant Text Editor 3 - " followed by the document name.
QString WindowTitle(const QString &documentName);

} // namespace editor
