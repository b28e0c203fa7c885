// Counting wrapped lines from word widths: the count Qt's own layout gives,
// for ordinary text in proportional fonts at several widths.
#include "platform/TextControls_wrap.h"

#include <QFont>
#include <QFontDatabase>
#include <QRandomGenerator>
#include <QTextLayout>
#include <QTextOption>
#include <gtest/gtest.h>

using plat::WrapEstimator;

namespace {

// Holds the line counts of WrapEstimator::Lines against those of a real QTextLayout given the same
// text, font, width and tab distance. LaidOutLines is the reference: it breaks the text line by
// line and counts. Fixed paragraphs in four fonts must match exactly, while generated prose may be
// one line off in a few paragraphs. The estimator's last constructor argument has to go with the
// reference's wrap mode: false with WrapAtWordBoundaryOrAnywhere, true with WrapAnywhere.
int LaidOutLines(const QString &text, const QFont &font, qreal width, QTextOption::WrapMode mode)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(mode);
    // Must equal the 80 the tests hand to WrapEstimator, or text after a tab would start elsewhere
    // and the counts for the paragraph with tabs could differ.
    option.setTabStopDistance(80);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    // A line takes in its text when its width is set, so the width has to be given before the next
    // createLine, which goes on from where that line ended.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    // A text counts as one line at least, even if the layout were to create none.
    return std::max(1, lines);
}

QList<QFont> Fonts()
{
    QFont serif(QStringLiteral("serif"));
    serif.setPointSize(13);
    QFont bold = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    bold.setBold(true);
    return {QFontDatabase::systemFont(QFontDatabase::GeneralFont), serif, bold,
            QFontDatabase::systemFont(QFontDatabase::FixedFont)};
}

// Tests pick entries by index (2 prose, 5 the overlong word, 7 the line separators), so a new
// entry belongs at the end.
const QString kParagraphs[] = {
    QString(),
    QStringLiteral("Слово"),
    QStringLiteral("Съешь же ещё этих мягких французских булок, да выпей чаю. "
                   "В чащах юга жил бы цитрус? Да, но фальшивый экземпляр!"),
    QStringLiteral("The quick brown fox jumps over the lazy dog; 1234567890 (x+y)/2 = 3,14."),
    QStringLiteral("Столбцы\tчерез\t\tтабуляцию\tи  двойные  пробелы   в   тексте"),
    QStringLiteral("Короткие слова, затем очень-очень-длинноесловобезпробеловкотороенепомещаетсявстрокунивкакую "
                   "ширину и продолжение после него"),
    QStringLiteral("Неразрывные\u00A0пробелы\u00A0держат\u00A0слова\u00A0вместе, а обычные — нет."),
    QStringLiteral("Перевод\u2028строки внутри абзаца\u2028и ещё одна строка"),
    QStringLiteral("Пробелы в конце строки висят                                                      "),
    QStringLiteral("日本語の文章は文字ごとに折り返すことができます。中文也是一样的。"),
};

} // namespace

TEST(WrapEstimate, CountsTheLinesQtLaysOut)
{
    for (const QFont &font : Fonts())
        for (qreal width : {60.0, 137.0, 250.0, 480.0})
            for (const QString &text : kParagraphs) {
                WrapEstimator estimate(font, width, 80, false);
                EXPECT_EQ(estimate.Lines(text), LaidOutLines(text, font, width, QTextOption::WrapAtWordBoundaryOrAnywhere))
                    << font.family().toStdString() << " at " << width << ": " << text.toStdString();
            }
}

TEST(WrapEstimate, CountsLinesWrappedAnywhere)
{
    // With no blank to break at, 3000 characters can be split only between letters.
    const QString run(3000, QLatin1Char('x'));
    for (const QFont &font : Fonts())
        for (const QString &text : {run, kParagraphs[2], kParagraphs[5]}) {
            WrapEstimator estimate(font, 137, 80, true);
            EXPECT_EQ(estimate.Lines(text), LaidOutLines(text, font, 137, QTextOption::WrapAnywhere))
                << font.family().toStdString() << ": " << text.left(40).toStdString();
        }
}

TEST(WrapEstimate, WithoutAWidthCountsOnlyLineSeparators)
{
    WrapEstimator estimate(QFont(), 0, 80, false);
    // Two separators make three lines; the width of 0 adds no wrapping, so the long prose of entry
    // 2 stays at one.
    EXPECT_EQ(estimate.Lines(kParagraphs[7]), 3);
    EXPECT_EQ(estimate.Lines(kParagraphs[2]), 1);
}

// Many paragraphs of generated prose: the estimate is Qt's count for all but
// a few paragraphs, and never more than a line off.
TEST(WrapEstimate, AgreesWithTheLayoutOverGeneratedProse)
{
    const QStringList words = QStringLiteral(
        "и в не на что он с как а то это по к но все она так его за бы от же из вы мы "
        "человек время жизнь дело день рука работа слово место лицо друг глаз вопрос дом сторона "
        "страна мир случай голова ребёнок сила конец вид система часть город отношение женщина деньги "
        "говорить сказать знать стать хотеть видеть думать понимать спросить сидеть стоять жить "
        "Москва, Россия. «кавычки» — тире; (скобки) 2026 года 15,5% e-mail test@example.org")
                                  .split(QLatin1Char(' '));
    // A fixed seed gives the same paragraphs on each run, so a failure can be repeated on the same
    // fonts.
    QRandomGenerator random(20261215);
    const QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    int differing = 0;
    int paragraphs = 0;
    for (qreal width : {173.0, 311.0, 640.0}) {
        WrapEstimator estimate(font, width, 80, false);
        for (int p = 0; p < 400; ++p, ++paragraphs) {
            QString text;
            // Gives 1 to 119 words. Each is followed by a blank, so the text also ends in one that
            // may hang past the width.
            const int n = random.bounded(1, 120);
            for (int i = 0; i < n; ++i)
                text += words[random.bounded(int(words.size()))] + QLatin1Char(' ');
            const int expected = LaidOutLines(text, font, width, QTextOption::WrapAtWordBoundaryOrAnywhere);
            const int got = estimate.Lines(text);
            EXPECT_LE(std::abs(got - expected), 1) << text.toStdString();
            differing += got != expected;
        }
    }
    // Three widths of 400 paragraphs make 1200, so up to 12 may differ.
    EXPECT_LE(differing, paragraphs / 100) << differing << " of " << paragraphs << " paragraphs differ";
}
