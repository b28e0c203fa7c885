#pragma once
// Counting the display lines a paragraph of plain text wraps into from the
// advances of its words, without laying it out.
//
// Qt's layout shapes every character of a paragraph to wrap it; on a
// document of megabytes that is seconds of work for a status bar's line
// count. The estimator measures each distinct word once (shaped alone, with
// its kerning) and wraps the paragraph as Qt's layout does: at blanks, which
// hang at a line's end without wrapping, and anywhere inside a word wider than
// a line. On ordinary text it gives Qt's count; a kerning pair across a blank
// or a last glyph's overhang can make a paragraph differ by a line.
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QStringView>
#include <array>

namespace plat {

class WrapEstimator {
public:
    // width: the width lines wrap at (<= 0: no wrapping); tabStop: the
    // distance between tab stops; anywhere: wrap at any character, not at
    // blanks first.
    WrapEstimator(const QFont &font, qreal width, qreal tabStop, bool anywhere);

    int Lines(QStringView paragraph);

    // A paragraph of several fonts, counted piece by piece: each piece is
    // fed to the estimator of its font, in order. A word across two pieces
    // is measured in two parts. The first line may be narrower or wider than
    // the rest (a first-line indent).
    struct Pass {
        Pass(qreal firstWidth, qreal width) : limit(firstWidth), rest(width) {}
        int lines = 1;
        qreal x = 0;          // the line's width so far, blanks included
        bool content = false; // the line holds anything
        qreal limit;          // this line's width (<= 0: no wrapping)
        qreal rest;           // the width of the lines after it
    };
    void Feed(Pass &pass, QStringView piece);

private:
    qreal WordWidth(QStringView word);
    qreal CharWidth(QStringView text, qsizetype i, qsizetype *length);
    // Wraps a word wider than a line character by character.
    void FillAnywhere(QStringView word, Pass &pass);

    QFontMetricsF metrics_;
    qreal width_;
    qreal tabStop_;
    bool anywhere_;
    QHash<QString, qreal> words_;
    std::array<qreal, 0x500> common_; // Latin, Greek and Cyrillic; < 0: not measured yet
    QHash<char32_t, qreal> others_;
};

} // namespace plat
