#include "FindReplace.h"

namespace notepad {

std::optional<int> FindNext(const QString &text, const QString &findText, int from)
{
    if (findText.isEmpty() || from < 0 || from > text.size())
        return std::nullopt;
    const qsizetype q = text.indexOf(findText, from, Qt::CaseSensitive);
    if (q < 0)
        return std::nullopt;
    return int(q);
}

ReplaceResult Replace(const QString &text, int selStart, int selLength, const QString &findText,
                      const QString &replacement, bool replaceAll)
{
    // Positions below are in the original text: the text after the caret is
    // still the original, so each search runs there. `shift` maps them to
    // the edited text.
    ReplaceResult result;
    selStart = qBound(0, selStart, int(text.size()));
    selLength = qBound(0, selLength, int(text.size()) - selStart);
    int start = selStart;
    int length = selLength;
    int shift = 0;
    for (;;) {
        if (QStringView(text).mid(start, length) != findText) {
            const auto q = FindNext(text, findText, start + length);
            if (!q) {
                result.beep = true;
                break;
            }
            start = *q;
            length = int(findText.size());
        }
        if (length == 0)
            break;
        result.edits.append({start + shift, length, replacement});
        shift += int(replacement.size()) - length;
        start += length;
        length = 0;
        if (!replaceAll)
            break;
    }
    result.selStart = start + shift;
    result.selLength = length;
    return result;
}

namespace {

QString ApplyEditsOneByOne(QString text, const QList<TextEdit> &edits)
{
    for (const TextEdit &edit : edits)
        text.replace(edit.start, edit.length, edit.replacement);
    return text;
}

} // namespace

QString ApplyEdits(QString text, const QList<TextEdit> &edits)
{
    // The edits come in ascending order without overlap (as Replace gives
    // them), so the result is built in one pass over the original text.
    QString result;
    result.reserve(text.size());
    qsizetype done = 0; // original characters copied or replaced so far
    qsizetype shift = 0;
    for (const TextEdit &edit : edits) {
        const qsizetype start = edit.start - shift;
        if (edit.length < 0 || start < done || start + edit.length > text.size())
            return ApplyEditsOneByOne(text, edits);
        result += QStringView(text).mid(done, start - done);
        result += edit.replacement;
        done = start + edit.length;
        shift += edit.replacement.size() - edit.length;
    }
    result += QStringView(text).mid(done);
    return result;
}

} // namespace notepad
