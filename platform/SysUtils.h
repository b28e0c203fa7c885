#pragma once
// Run-time library helpers the programs use.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <QTime>

namespace plat {

// The run-time library's integer conversion (Val): leading spaces, an
// optional sign, then decimal digits, or hexadecimal digits after "$", "0x"
// or "x" (any case). Decimal must fit a 32-bit signed integer; hexadecimal may
// use all 32 bits ("$FFFFFFFF" is -1). Nothing may follow the digits, not even
// a blank. Returns false for anything else.
bool TryStrToInt(QStringView text, int *value);
// TryStrToInt or EConvertError "'%s' is not a valid integer value".
int StrToInt(const QString &text);
QString IntToStr(long long value);
// Path helpers with the host separator only (on Linux a backslash is an
// ordinary file-name character): the folder ends with the separator.
QString ExtractFilePath(const QString &path);
QString ExtractFileName(const QString &path);
bool FileExists(const QString &path);
// ParamStr(n): the n-th command-line argument, empty when absent.
QString ParamStr(int n);
// The folder the program was started in, which relative arguments name
// files under (the file dialogs move the current folder later).
QString StartupFolder();
// Parameters of a program start, as one text: SplitParameters cuts it into
// the separate arguments the program gets (blanks part them; double quotes
// group, and three double quotes in a row stand for one); ShellParameter
// makes one argument into such a text, unchanged when it holds no blank and
// no double quote, so that SplitParameters gives it back whole. No shell is
// involved either way.
QStringList SplitParameters(const QString &parameters);
QString ShellParameter(const QString &argument);
// The program folder: the running executable's folder with a trailing separator.
QString ProgramFolder();
// Form tests start a program as if from another folder with other
// arguments (arguments[0] stands for the program). An empty folder and no
// arguments restore the real ones.
void OverrideStartup(const QString &programFolder, const std::optional<QStringList> &arguments);
// The host's form of a system path: "Bin\book.txt" -> "Bin/book.txt" on Linux;
// an executable's ".exe" suffix is dropped outside Windows
// ("Bin\QW v1.2\Quenpad1.exe" -> "Bin/QW v1.2/Quenpad1").
QString HostPath(const QString &systemPath);
// TimeToStr (the system's long time format, without a time-zone field) and
// the date in the system's short date format; without an argument, now.
QString TimeToStr();
QString DateToStr();
QString TimeToStr(const QTime &time);
QString DateToStr(const QDate &date);
// FormatFloat with the picture #,###"<unit>": the value rounded to a whole
// number (halves away from zero), its digits grouped with the system's
// thousands separator, then the unit copied as given (so it carries its own
// leading blank): FormatThousands(524288, " KB") is "524,288 KB" with a comma
// separator. As the picture has no mandatory digit, zero gives just the unit.
QString FormatThousands(double value, const QString &unit);
// The same with an explicit thousands separator.
QString FormatThousands(double value, const QString &unit, const QString &separator);

} // namespace plat
