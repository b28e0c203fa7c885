#pragma once
// The dictionary "Bin/book.txt" and the marking of its words: the two ways the
// file is cut into lines, the file's written form, and the ranges of a text
// that the marking and unmarking passes of the word-editor page act on.
#include <QList>
#include <QString>
#include <QStringList>

namespace editor {

// The dictionary file below the program folder.
inline constexpr const char *kDictionaryFileName = "Bin/book.txt";

// The words the marking passes use, from the file's decoded text: a line ends
// at LF or CR LF, a CR not followed by LF is left out of the line, character
// 26 ends the file; only lines 1 to 1000 count and empty lines are skipped.
// Duplicates stay, in file order.
inline constexpr int kDictionaryLineLimit = 1000;
QStringList DictionaryWords(const QString &fileText);

// The entries the dictionary window lists, from the file's decoded text: cut
// at CR LF, LF and a lone CR; a last line without a line end is an entry, the
// line end after the last entry makes no extra one; character 0 ends the
// list. Empty entries and duplicates stay.
QStringList DictionaryEntries(const QString &fileText);

// The file's text as the editor writes it: every entry followed by CR LF, the
// last one too; no entries give an empty text.
QString DictionaryFileText(const QStringList &entries);

// One range of a text, in the text control's positions (a line break counts
// as the two characters CR LF, as in the text read from the control).
struct WordRange {
    int start = 0;
    int length = 0;
    friend bool operator==(const WordRange &, const WordRange &) = default;
};

// The frames a word is looked for in, in the order they are tried: the
// character before the word and the one after it (0 for none).
struct WordFrame {
    char16_t before;
    char16_t after;
};
inline constexpr WordFrame kWordFrames[10] = {
    {u' ', u' '}, {u' ', u'.'}, {u' ', u'?'}, {u' ', u','}, {u' ', u'!'},
    {u' ', u':'}, {u'"', u'"'}, {0, u')'},    {u'(', 0},    {u' ', u';'},
};

// The ranges of dictionary words in `text` (as read from the control, CR LF
// line breaks), in the order the passes apply them: frame kind by frame kind,
// within a kind word by word in the order of `words`, within a word by
// ascending position. The text is looked at with one space added at each end,
// so a word at the very start or end of the text has a space beside it.
// Overlapping occurrences each give a range; the same range may come more
// than once (several kinds or duplicate words). A range reaching into the
// added spaces is cut to the text, and one that becomes empty is left out.
// Empty words find nothing.
QList<WordRange> DictionaryWordRanges(const QString &text, const QStringList &words);

// The ranges merged into the fewest ordered, disjoint ranges that cover the
// same characters (marking every range alike gives the same result).
QList<WordRange> CoveredRanges(QList<WordRange> ranges);

} // namespace editor
