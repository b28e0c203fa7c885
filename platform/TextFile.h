#pragma once
// Text files with the run-time library's rules and input/output checking.
// Every failure raises EInOutError. Files are Windows-1251, lines end in CR LF
// (a lone LF or CR also ends a line when reading).
#include <QByteArray>
#include <QString>
#include <memory>

class QSaveFile;

namespace plat {

class TextFileReader {
public:
    // Opens the file for reading (Reset). Missing file: "File not found";
    // no permission: "File access denied".
    explicit TextFileReader(const QString &path);
    ~TextFileReader();

    bool Eof() const;
    // ReadLn into a string: the rest of the current line, then moves past its
    // end. At end of file gives an empty string.
    QString ReadLine();
    // Read of an integer: skips blanks (space, tab) and line ends, takes up to
    // 32 characters up to the next space or control character, converts them
    // as a signed integer (decimal, "$" or "0x" hexadecimal). At end of file
    // gives 0. Anything else: "Invalid numeric input".
    int ReadInt();
    // ReadLn with no variable: skips to the start of the next line.
    void SkipLine();
    void Close() {}

private:
    QByteArray data_;
    qsizetype pos_ = 0;
};

// Rewrite: the file is created anew, written whole through QSaveFile on
// Close() (the old file stays intact until the new one is complete;
// permissions kept; a symbolic link is written through to its target).
// Failures: "File access denied", "Disk full", "I/O error %d".
class TextFileWriter {
public:
    explicit TextFileWriter(const QString &path);
    ~TextFileWriter(); // discards when Close() was not called

    void Write(const QString &text);   // Windows-1251
    void Write(long long value);       // decimal
    void WriteLn(const QString &text = QString()); // text then CR LF
    void WriteLn(long long value);
    void Close();                      // commits; raises on failure

private:
    QString path_;
    QByteArray buffer_;
    bool closed_ = false;
};

// Writes bytes to a file through QSaveFile, raising EInOutError on failure
// (used by the text controls and data files alike).
void WriteFileAtomically(const QString &path, const QByteArray &bytes);
// Reads a whole file, raising EInOutError ("File not found", "File access
// denied", ...) on failure.
QByteArray ReadWholeFile(const QString &path);

} // namespace plat
