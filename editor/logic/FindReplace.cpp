/*
 * Searches a text and works out Replace All in separate steps: the positions are collected in the
 * untouched text, and from them the new text is built or the document positions are derived. Both
 * later steps walk the text once and carry their place from one position to the next, so they
 * depend on ascending order.
 */
#include "FindReplace.h"

#include <algorithm>

namespace editor {

int FindNext(const QString &text, const QString &findText, int from)
{
    if (findText.isEmpty())
        return -1;
    from = std::max(from, 0);
    if (from > text.size())
        return -1;
    return int(text.indexOf(findText, from, Qt::CaseSensitive));
}

QList<int> ReplaceAllPositions(const QString &text, int selStart, int selLength, const QString &findText)
{
    QList<int> positions;
    if (findText.isEmpty())
        return positions;
    selStart = std::clamp(selStart, 0, int(text.size()));
    selLength = std::clamp(selLength, 0, int(text.size()) - selStart);
    // An empty selection cannot match here, because findText is known not to be empty.
    if (QStringView(text).mid(selStart, selLength) == findText)
        positions.append(selStart);
    for (int p = FindNext(text, findText, selStart + selLength); p >= 0;
         p = FindNext(text, findText, p + int(findText.size())))
        positions.append(p);
    return positions;
}

QString ApplyReplacements(const QString &text, const QList<int> &positions, int findLength,
                          const QString &replacement)
{
    QString out;
    out.reserve(text.size() + positions.size() * (replacement.size() - findLength));
    qsizetype done = 0;
    for (const int p : positions) {
        out += QStringView(text).mid(done, p - done);
        out += replacement;
        done = p + findLength;
    }
    out += QStringView(text).mid(done);
    return out;
}

QList<int> DocumentPositions(const QString &text, const QList<int> &ascending)
{
    QList<int> out;
    out.reserve(ascending.size());
    int breaks = 0; // CR LF pairs wholly before `scanned`
    qsizetype scanned = 0;
    for (const int p : ascending) {
        const qsizetype to = std::min<qsizetype>(p, text.size());
        for (; scanned < to; ++scanned) {
            if (text[scanned] == u'\r' && scanned + 1 < text.size() && text[scanned + 1] == u'\n') {
                if (scanned + 1 < to) { // the pair ends before p
                    ++breaks;
                    ++scanned;
                } else {
                    // scanned stays on the CR, so a later position still counts this pair.
                    break; // p stands between CR and LF
                }
            }
        }
        // In "a\r\nb", p = 3 has passed the pair and gives 3 - 1 - 0 = 2; p = 2 stops with scanned
        // = 1 and gives 2 - 0 - 1 = 1, the end of the line.
        out.append(p - breaks - int(to - scanned));
    }
    return out;
}

} // namespace editor
