#pragma once
// Find and replace over the document's plain text as read from the rich-text
// control: line breaks as CR LF, positions 0-based, each break counting two.
// The search compares exactly (case matters, no whole-word test), runs only
// forward and never wraps round to the start. Texts of any length are
// searched whole. An empty find text is never found.
#include <QList>
#include <QString>

namespace editor {

// The first position p >= from at which every character of findText stands
// in text; -1 when there is none.
int FindNext(const QString &text, const QString &findText, int from);

// What Replace All replaces in a text with the selection [selStart,
// selStart + selLength): the selection itself when it is exactly findText,
// then every occurrence from the end of the selection on, each search
// starting after the previous occurrence (occurrences never overlap, and
// the inserted text is never searched again). Ascending positions.
QList<int> ReplaceAllPositions(const QString &text, int selStart, int selLength, const QString &findText);

// The text with the findLength characters at each of the ascending,
// non-overlapping positions replaced by replacement (one pass).
QString ApplyReplacements(const QString &text, const QList<int> &positions, int findLength,
                          const QString &replacement);

// The document positions of ascending control positions in text: the
// document counts a line break (CR LF in the text) as one character. A
// position between CR and LF maps to the end of that line. One pass.
QList<int> DocumentPositions(const QString &text, const QList<int> &ascending);

} // namespace editor
