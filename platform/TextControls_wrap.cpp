#include "TextControls_wrap.h"

#include <cmath>

namespace plat {

namespace {

constexpr qsizetype kMaxWords = 200000; // distinct words kept before the table starts anew

bool IsBlank(QChar c)
{
    // Blanks a line may wrap after; the no-break spaces are not.
    switch (c.unicode()) {
    case 0x00A0:
    case 0x2007:
    case 0x202F:
    case 0xFEFF:
        return false;
    default:
        return c.isSpace() && c != QChar::LineSeparator;
    }
}

// Ideographs and syllables: a line may wrap before and after each of them.
bool StandsAlone(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xAC00 && u <= 0xD7AF) || (u >= 0xF900 && u <= 0xFAFF)
        || (u >= 0xFF00 && u <= 0xFFEF);
}

// What the scan needs to know of a character, looked up in one table for the
// scripts most text is in.
enum CharClass : unsigned char { kWordChar, kBlankChar, kBreakChar, kAloneChar };

CharClass Classify(QChar c)
{
    if (c == QChar::LineSeparator)
        return kBreakChar;
    if (IsBlank(c))
        return kBlankChar;
    return StandsAlone(c) ? kAloneChar : kWordChar;
}

constexpr char16_t kTabled = 0x500; // Latin, Greek and Cyrillic

const std::array<CharClass, kTabled> &ClassTable()
{
    static const std::array<CharClass, kTabled> table = [] {
        std::array<CharClass, kTabled> t{};
        for (char16_t u = 0; u < kTabled; ++u)
            t[u] = Classify(QChar(u));
        return t;
    }();
    return table;
}

inline CharClass ClassOf(const std::array<CharClass, kTabled> &table, QChar c)
{
    return c.unicode() < kTabled ? table[c.unicode()] : Classify(c);
}

} // namespace

WrapEstimator::WrapEstimator(const QFont &font, qreal width, qreal tabStop, bool anywhere)
    : metrics_(font), width_(width), tabStop_(tabStop > 0 ? tabStop : 80), anywhere_(anywhere)
{
    common_.fill(-1);
}

qreal WrapEstimator::WordWidth(QStringView word)
{
    const QString key = QString::fromRawData(word.data(), word.size()); // no copy for the look-up
    const auto it = words_.constFind(key);
    if (it != words_.constEnd())
        return it.value();
    if (words_.size() >= kMaxWords)
        words_.clear();
    QString owned = word.toString();
    const qreal w = metrics_.horizontalAdvance(owned);
    words_.insert(std::move(owned), w);
    return w;
}

qreal WrapEstimator::CharWidth(QStringView text, qsizetype i, qsizetype *length)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        *length = 2;
        const char32_t code = QChar::surrogateToUcs4(c, text[i + 1]);
        const auto it = others_.constFind(code);
        if (it != others_.constEnd())
            return it.value();
        const qreal w = metrics_.horizontalAdvance(text.sliced(i, 2).toString());
        others_.insert(code, w);
        return w;
    }
    *length = 1;
    const char16_t u = c.unicode();
    if (u < common_.size()) {
        if (common_[u] < 0)
            common_[u] = metrics_.horizontalAdvance(c);
        return common_[u];
    }
    const auto it = others_.constFind(u);
    if (it != others_.constEnd())
        return it.value();
    const qreal w = metrics_.horizontalAdvance(c);
    others_.insert(u, w);
    return w;
}

namespace {

void NewLine(WrapEstimator::Pass &pass)
{
    ++pass.lines;
    pass.x = 0;
    pass.content = false;
    pass.limit = pass.rest;
}

} // namespace

void WrapEstimator::FillAnywhere(QStringView word, Pass &pass)
{
    for (qsizetype i = 0; i < word.size();) {
        qsizetype n = 1;
        const qreal a = CharWidth(word, i, &n);
        if (pass.content && pass.x + a > pass.limit)
            NewLine(pass);
        pass.x += a;
        pass.content = true;
        i += n;
    }
}

int WrapEstimator::Lines(QStringView text)
{
    Pass pass(width_, width_);
    Feed(pass, text);
    return pass.lines;
}

void WrapEstimator::Feed(Pass &pass, QStringView text)
{
    if (pass.limit <= 0 && pass.rest <= 0) {
        for (QChar c : text) {
            if (c == QChar::LineSeparator)
                NewLine(pass);
        }
        return;
    }
    const std::array<CharClass, kTabled> &table = ClassTable();
    const qsizetype n = text.size();
    const QChar *chars = text.data();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = chars[i];
        const CharClass cls = ClassOf(table, c);
        if (cls == kBreakChar) {
            NewLine(pass);
            ++i;
            continue;
        }
        if (cls == kBlankChar) {
            // Blanks hang at the end of a line; they never wrap it, except a
            // tab after another blank that would reach past the line's end:
            // it starts the next line.
            if (c == QLatin1Char('\t')) {
                const qreal next = (std::floor(pass.x / tabStop_) + 1) * tabStop_;
                if (pass.content && next > pass.limit && i > 0 && IsBlank(chars[i - 1])) {
                    NewLine(pass);
                    pass.x = tabStop_;
                } else {
                    pass.x = next;
                }
            } else {
                qsizetype len = 1;
                pass.x += CharWidth(text, i, &len);
            }
            pass.content = true;
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        if (cls == kWordChar)
            while (j < n && ClassOf(table, chars[j]) == kWordChar
                   && !(chars[j - 1] == QLatin1Char('-') && j - 1 > i && chars[j].isLetter()))
                ++j; // a line may also wrap after a hyphen inside a word
        const QStringView word = text.sliced(i, j - i);
        i = j;
        if (anywhere_) {
            FillAnywhere(word, pass);
            continue;
        }
        const qreal w = WordWidth(word);
        if (pass.content && pass.x + w > pass.limit)
            NewLine(pass);
        if (w > pass.limit) {
            FillAnywhere(word, pass);
            continue;
        }
        pass.x += w;
        pass.content = true;
    }
}

} // namespace plat
