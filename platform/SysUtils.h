#pragma once
// Run-time library helpers the programs use.
#include <QString>

namespace plat {

// Signed decimal (or "$"/"0x" hexadecimal) integer; surrounding blanks
// allowed. Raises EConvertError "'%s' is not a valid integer value".
int StrToInt(const QString &text);
QString IntToStr(long long value);
// Path helpers with the host separator: the folder ends with the separator.
QString ExtractFilePath(const QString &path);
QString ExtractFileName(const QString &path);
bool FileExists(const QString &path);
// ParamStr(n): the n-th command-line argument, empty when absent.
QString ParamStr(int n);
// The program folder: the running executable's folder with a trailing separator.
QString ProgramFolder();
// The host's form of a system path: "Bin\book.txt" -> "Bin/book.txt" on Linux.
QString HostPath(const QString &systemPath);
// TimeToStr (long time format) and the date in the short date format.
QString TimeToStr();
QString DateToStr();
// FormatFloat with a thousands-grouped pattern and a unit: "1 234 567 KB".
QString FormatThousands(double value, const QString &unit);

} // namespace plat
