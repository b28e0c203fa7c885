#pragma once
// Find and replace over a plain text as a text control holds it: line breaks
// as CR LF, positions 0-based, each break counting two. The search compares
// exactly (case matters, no whole-word test), runs only forward and never
// wraps round to the start. Texts of any length are searched whole. An empty
// find text is never found.
//
// Both programs' find and replace commands follow these rules; the text
// control's ReplaceRanges carries out what PlanReplace decides.
#include <QList>
#include <QString>

namespace plat {

// A run of characters of a text: [start, start + length).
struct TextRange {
    int start = 0;
    int length = 0;
    bool operator==(const TextRange &) const = default;
};

// The first position p >= from at which every character of findText stands
// in text; -1 when there is none.
int FindNext(const QString &text, const QString &findText, int from);

// What one replace request replaces in a text with the selection
// [selStart, selStart + selLength):
//  - Replace: the selection when it is exactly findText, else the next
//    occurrence after the selection; nothing when there is none (a beep);
//  - Replace All: the selection when it is exactly findText, then every
//    occurrence from the end of the selection on, each search starting after
//    the previous occurrence (so occurrences never overlap and inserted text
//    is never searched again); it always ends with the beep of its last,
//    failed search.
// Occurrences that start before the end of the selection are left alone.
struct ReplacePlan {
    QList<TextRange> ranges; // ascending, non-overlapping
    bool beep = false;
};
ReplacePlan PlanReplace(const QString &text, int selStart, int selLength, const QString &findText,
                        bool replaceAll);

} // namespace plat
