/*
 * Finds exact occurrences of a string and works out which ranges a replace request covers; the
 * text itself is only read, so carrying out the plan is left to the caller.
 */
#include "TextSearch.h"

#include <algorithm>

namespace plat {

int FindNext(const QString &text, const QString &findText, int from)
{
    if (findText.isEmpty())
        return -1;
    from = std::max(from, 0);
    if (from > text.size())
        return -1;
    return int(text.indexOf(findText, from, Qt::CaseSensitive));
}

ReplacePlan PlanReplace(const QString &text, int selStart, int selLength, const QString &findText,
                        bool replaceAll)
{
    ReplacePlan plan;
    if (findText.isEmpty()) {
        plan.beep = true;
        return plan;
    }
    const int size = int(text.size());
    const int length = int(findText.size());
    selStart = std::clamp(selStart, 0, size);
    selLength = std::clamp(selLength, 0, size - selStart);
    if (QStringView(text).mid(selStart, selLength) == findText) {
        plan.ranges.append({selStart, length});
        if (!replaceAll)
            return plan;
    }
    // Starting at p + length keeps matches apart: "aa" in "aaaa" with an empty selection at 0
    // gives 0 and 2, then the search from 4 returns -1.
    for (int p = FindNext(text, findText, selStart + selLength); p >= 0;
         p = FindNext(text, findText, p + length)) {
        plan.ranges.append({p, length});
        if (!replaceAll)
            return plan;
    }
    plan.beep = true;
    return plan;
}

} // namespace plat
