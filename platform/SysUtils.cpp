/*
 * Converts between numbers, dates and text, splits paths, and answers where and with what
 * arguments the program was started. Startup questions go through two overrides kept here: while
 * OverrideStartup has set them, ParamStr and ProgramFolder answer from them, otherwise from the
 * application object. The startup folder is separate and is not overridden. The conversions keep
 * no state except the clock text, which is cached.
 */
#include "SysUtils.h"
#include "LayerTexts.h"

#include <optional>

#include "Exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTime>
#include <algorithm>
#include <cmath>

namespace plat {

namespace {

int HexDigit(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// On Windows a colon delimits too, so "C:book.txt" splits into "C:" and "book.txt".
bool IsPathDelimiter(QChar ch)
{
#ifdef Q_OS_WIN
    return ch == QLatin1Char('\\') || ch == QLatin1Char('/') || ch == QLatin1Char(':');
#else
    return ch == QLatin1Char('/');
#endif
}

qsizetype LastDelimiter(const QString &path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (IsPathDelimiter(path[i]))
            return i;
    return -1;
}

// Removes the time-zone field ("t") from a time format, keeping quoted text.
QString WithoutTimeZone(const QString &format)
{
    QString out;
    bool quoted = false;
    for (QChar ch : format) {
        // A doubled quote toggles twice and so leaves the state as it was.
        if (ch == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && ch == QLatin1Char('t'))
            continue;
        out += ch;
    }
    // Removes the blank the dropped field leaves: "HH:mm:ss t" becomes "HH:mm:ss".
    return out.simplified();
}

} // namespace

// Moves one index through blanks, sign, prefix and digits, collecting the magnitude without its
// sign. On failure *value is left untouched; value may be null when only the check is wanted.
bool TryStrToInt(QStringView text, int *value)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    bool hex = false;
    if (i < n && (text[i] == QLatin1Char('$') || text[i] == QLatin1Char('x')
                  || text[i] == QLatin1Char('X'))) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == QLatin1Char('0')
               && (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        hex = true;
        i += 2;
    }
    // A sign or prefix alone, such as "-" or "$", is no number.
    if (i >= n)
        return false;

    quint64 magnitude = 0;
    // The negative limit is one higher, so that "-2147483648" is accepted.
    const quint64 limit = hex ? 0xFFFFFFFFull : (negative ? 2147483648ull : 2147483647ull);
    for (; i < n; ++i) {
        int digit = hex ? HexDigit(text[i]) : -1;
        if (!hex && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'))
            digit = text[i].unicode() - '0';
        if (digit < 0)
            return false;
        magnitude = magnitude * (hex ? 16 : 10) + digit;
        // Checked after each digit, so the 64-bit magnitude cannot overflow however long the text
        // is: before the next step it is at most 0xFFFFFFFF.
        if (magnitude > limit)
            return false;
    }
    // Hexadecimal takes all 32 bits: "$FFFFFFFF" is -1.
    auto bits = static_cast<quint32>(magnitude);
    // Unsigned negation is defined for every value: "-5" gives 0xFFFFFFFB, read below as -5, and
    // "-$FFFFFFFF" gives 1.
    if (negative)
        bits = 0u - bits;
    if (value)
        *value = static_cast<qint32>(bits);
    return true;
}

int StrToInt(const QString &text)
{
    int value = 0;
    if (!TryStrToInt(text, &value))
        throw EConvertError(LayerText("'%1' is not a valid integer value").arg(text));
    return value;
}

QString IntToStr(long long value)
{
    return QString::number(value);
}

QString ExtractFilePath(const QString &path)
{
    // Without a delimiter the index is -1, so the path part is empty and ExtractFileName returns
    // the whole text. For "a/b.txt" the index is 1, giving "a/" and "b.txt".
    return path.left(LastDelimiter(path) + 1);
}

QString ExtractFileName(const QString &path)
{
    return path.mid(LastDelimiter(path) + 1);
}

bool FileExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

namespace {
// Unset means the real arguments; a list that is set but empty means none at all, so even
// ParamStr(0) is empty.
std::optional<QStringList> g_arguments;
QString g_programFolder;
// Taken before main runs: nothing has moved the current folder yet.
const QString g_startupFolder = QDir::currentPath();
} // namespace

QString StartupFolder() { return g_startupFolder; }

QString ParamStr(int n)
{
    // value(n) gives an empty string past the end of the list.
    if (g_arguments)
        return n < 0 ? QString() : g_arguments->value(n);
    if (n < 0 || !QCoreApplication::instance())
        return QString();
    return QCoreApplication::arguments().value(n);
}

QStringList SplitParameters(const QString &parameters) { return QProcess::splitCommand(parameters); }

QString ShellParameter(const QString &argument)
{
    const bool plain = !argument.isEmpty() &&
                       std::none_of(argument.begin(), argument.end(),
                                    [](QChar c) { return c.isSpace() || c == QLatin1Char('"'); });
    if (plain || argument.isEmpty())
        return argument;
    QString quoted = argument;
    // Inner quotes are tripled before the outer pair is added, or the outer pair would be tripled
    // too. The argument a "b" becomes "a """b"""", which splits back into one argument.
    quoted.replace(QLatin1String("\""), QLatin1String("\"\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString ProgramFolder()
{
    if (!g_programFolder.isEmpty())
        return g_programFolder;
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + QDir::separator();
}

void OverrideStartup(const QString &programFolder, const std::optional<QStringList> &arguments)
{
    g_programFolder = programFolder;
    // Ends the folder with a separator as the real one does, so a file name can be appended
    // directly in both cases.
    if (!g_programFolder.isEmpty() && !g_programFolder.endsWith(QDir::separator()))
        g_programFolder += QDir::separator();
    g_arguments = arguments;
}

QString HostPath(const QString &systemPath)
{
#ifdef Q_OS_WIN
    return systemPath;
#else
    QString path = systemPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // An executable's name carries no suffix on this host.
    if (path.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        path.chop(4);
    return path;
#endif
}

QString TimeToStr(const QTime &time)
{
    // The clock asks on every timer tick: look the format up once.
    static const QLocale locale = QLocale::system();
    // Being static, the format stays as first read, even if the system's settings change while the
    // program runs.
    static const QString format = WithoutTimeZone(locale.timeFormat(QLocale::LongFormat));
    return locale.toString(time, format);
}

QString DateToStr(const QDate &date)
{
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

QString TimeToStr()
{
    // The clock asks a hundred times a second; the text changes once.
    static int lastSecond = -1;
    static QString lastText;
    const QTime now = QTime::currentTime();
    // Whole seconds since midnight, 0 to 86399, so the initial -1 never matches and the first call
    // fills the cache.
    const int second = now.msecsSinceStartOfDay() / 1000;
    if (second != lastSecond) {
        lastSecond = second;
        lastText = TimeToStr(now);
    }
    return lastText;
}

QString DateToStr()
{
    return DateToStr(QDate::currentDate());
}

QString FormatThousands(double value, const QString &unit, const QString &separator)
{
    const double rounded = std::round(value); // halves away from zero
    // Negative values that round to zero, such as -0.4, end here too and show no minus sign;
    // infinities and NaN also give just the unit.
    if (rounded == 0 || !std::isfinite(rounded))
        return unit;
    // The sign is left out so that it does not count as a digit in the grouping; format 'f' avoids
    // an exponent for large values.
    const QString digits = QString::number(std::fabs(rounded), 'f', 0);
    QString grouped;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A separator goes where a multiple of three digits remains: "1234567" gets one at i = 1
        // and i = 4. The test i > 0 keeps "524288" from starting with one.
        if (i > 0 && (n - i) % 3 == 0)
            grouped += separator;
        grouped += digits[i];
    }
    return (rounded < 0 ? QStringLiteral("-") : QString()) + grouped + unit;
}

QString FormatThousands(double value, const QString &unit)
{
    return FormatThousands(value, unit, QLocale::system().groupSeparator());
}

} // namespace plat
