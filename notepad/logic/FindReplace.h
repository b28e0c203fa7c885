#pragma once
// Find and replace over a document's text as the memo holds it (line
// breaks as CR LF, positions 0-based). The search is exact (case-sensitive,
// no whole-word test), always forward from the end of the selection, with
// no wrap-around; an empty find text is never found.
#include <QList>
#include <QString>
#include <optional>

namespace notepad {

// The first occurrence of `findText` in `text` starting at or after `from`.
std::optional<int> FindNext(const QString &text, const QString &findText, int from);

// One replacement: `length` characters at `start` become `replacement`.
// Positions are those of the text as it is when this edit is applied (after
// the edits before it).
struct TextEdit {
    int start = 0;
    int length = 0;
    QString replacement;
    bool operator==(const TextEdit &) const = default;
};

struct ReplaceResult {
    QList<TextEdit> edits;  // in the order to apply them
    int selStart = 0;       // the selection afterwards
    int selLength = 0;
    bool beep = false;      // a search found nothing
};

// A replace request on a memo holding `text` with the given selection:
// when the selected text is not exactly `findText`, the next occurrence
// after the selection is selected (or the request beeps and ends); the
// selection is replaced and the caret stands after the inserted text.
// With `replaceAll` this repeats until a search fails (ending with the
// beep); otherwise it stops after one replacement.
ReplaceResult Replace(const QString &text, int selStart, int selLength, const QString &findText,
                      const QString &replacement, bool replaceAll);

// The text after applying the edits in order (one pass for the ascending,
// non-overlapping edits Replace gives).
QString ApplyEdits(QString text, const QList<TextEdit> &edits);

} // namespace notepad
