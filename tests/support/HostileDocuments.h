#pragma once
// Hostile and unlucky documents, made in memory: the shapes that once cost
// time growing with the square of a line or a list, or pixels beyond what Qt
// lays out. The tests open them at sizes the sanitizer build can bear, the
// benchmark at full size.
#include <QByteArray>
#include <random>
#include <vector>

namespace hostile {

// `piece` repeated until the result holds at least `bytes`.
inline QByteArray Repeat(const QByteArray &piece, qsizetype bytes)
{
    QByteArray out;
    out.reserve(bytes + piece.size());
    while (out.size() < bytes)
        out += piece;
    return out;
}

inline const QByteArray kRtfHead = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset204 Arial;}}";

// One line of words without a line break, `bytes` long.
inline QByteArray LineOfWords(qsizetype bytes) { return Repeat("abcdefg ", bytes); }

// `n` bulleted paragraphs.
inline QByteArray RtfBullets(int n)
{
    QByteArray out = kRtfHead;
    for (int i = 0; i < n; ++i)
        out += "{\\pntext\\bullet\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\bullet}}\\fi-360\\li720 item " + QByteArray::number(i)
               + "\\par\n";
    return out + "}";
}

// One paragraph of words, `bytes` of text.
inline QByteArray RtfOneLongParagraph(qsizetype bytes)
{
    return kRtfHead + "\\pard " + Repeat("lorem ipsum dolor sit amet ", bytes) + "\\par}";
}

// Words at the largest font size the format holds (1638 points), `bytes` of
// text ("word " five bytes a word), after a short paragraph at the default
// size if `second`.
inline QByteArray RtfLargestFontSize(qsizetype bytes, bool second = false)
{
    return kRtfHead + (second ? "Short\\par" : "") + "\\fs3276 " + Repeat("word ", bytes) + "\\par}";
}

// Bold and italic one-letter runs in turn, `bytes` of RTF groups.
inline QByteArray RtfAlternatingRuns(qsizetype bytes) { return kRtfHead + Repeat("{\\b a}{\\i b}", bytes) + "}"; }

// Windows-1251 words in lines of 5 to 15 words, `bytes` long at least.
inline QByteArray Cp1251Text(qsizetype bytes)
{
    std::mt19937 rng(1);
    std::vector<QByteArray> words;
    for (int i = 0; i < 500; ++i) {
        QByteArray w;
        for (int k = 2 + int(rng() % 8); k > 0; --k)
            w += char(0xE0 + rng() % 32);
        words.push_back(w);
    }
    QByteArray out;
    out.reserve(bytes + 200);
    while (out.size() < bytes) {
        for (int k = 5 + int(rng() % 11); k > 0; --k) {
            out += words[rng() % words.size()];
            out += k > 1 ? " " : "\r\n";
        }
    }
    return out;
}

} // namespace hostile
