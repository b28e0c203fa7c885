#pragma once
// Text files with the run-time library's rules and input/output checking.
// Every failure raises EInOutError. Files are Windows-1251 (a file that is
// UTF-8 by the plain-text rule of Codec.h reads as UTF-8; text that Windows-1251
// cannot hold is written whole as UTF-8), lines end in CR LF. When reading, a
// line ends at LF or CR LF, a CR not followed by LF is left out of the line,
// and character 26 ends the file.
#include "Codec.h"
#include <QByteArray>
#include <QString>
#include <memory>

class QSaveFile;

namespace plat {

// The settings files of the programs hold a few short lines: one larger
// than this is damaged or foreign, and is not read.
inline constexpr qint64 kSettingsFileLimit = 64 * 1024;

class TextFileReader {
public:
    // Opens the file for reading (Reset). Missing file: "File not found";
    // no permission: "File access denied". With maxBytes > 0 a file larger
    // than that is refused without being read (EFOpenError with
    // TooManyBytesReason): time and memory stay bounded whatever its size.
    explicit TextFileReader(const QString &path, qint64 maxBytes = 0);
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
    TextEncoding encoding_ = TextEncoding::Cp1251;
};

// Rewrite: the file is created anew, written whole through QSaveFile on
// Close() (the old file stays intact until the new one is complete;
// permissions kept; a symbolic link is written through to its target).
// The constructor already checks that the file can be created.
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
    QString text_;
    std::unique_ptr<QSaveFile> file_;
    bool closed_ = false;
};

// Writes bytes to a file through QSaveFile, raising EInOutError on failure
// (used by the text controls and data files alike). The file keeps its
// owner and mode; a file with several hard links is written in place once
// the new content is complete, so every name sees it. A file whose mode lets
// nobody write it is refused ("File access denied") unless readOnlyAllowed,
// when the person has said to write it: it stays read-only.
void WriteFileAtomically(const QString &path, const QByteArray &bytes, bool readOnlyAllowed = false);
// Reads a whole file, raising EInOutError ("File not found", "File access
// denied", ...) on failure. With maxBytes > 0 no more than maxBytes + 1
// bytes are read, and a file larger than maxBytes raises EFOpenError with
// TooManyBytesReason(maxBytes).
QByteArray ReadWholeFile(const QString &path, qint64 maxBytes = 0);
// The reason given for a file larger than maxBytes.
QString TooManyBytesReason(qint64 maxBytes);

// The component forms of the two above (the controls' and lists'
// LoadFromFile and SaveToFile): a file that cannot be opened raises
// EFOpenError, one that cannot be created EFCreateError, each with the
// system's reason; a failure while writing (a full disk) stays EInOutError.
// Either way the old file is whole.
//
// Only a regular file is read ("Cannot open file "%s". <reason>" for a
// folder, pipe, device or socket). With maxChars > 0 a file too large to
// hold that many characters is refused before it is read.
QByteArray ReadFileForLoad(const QString &path, qint64 maxChars = 0);
// The reason given for a file holding more than maxChars characters.
QString TooLargeReason(qint64 maxChars);
void WriteFileForSave(const QString &path, const QByteArray &bytes, bool readOnlyAllowed = false);
// Whether path names an existing regular file whose mode lets nobody write
// it: a save asks before it replaces one.
bool IsReadOnlyFile(const QString &path);

// A file as it was on disk when a document was loaded from it or saved to
// it: a save asks before it replaces a file that changed since.
struct FileStamp {
    QString path;            // absolute; empty: no file
    qint64 modifiedNs = 0;   // modification time, ns since the epoch
    qint64 size = -1;
    quint64 inode = 0;       // 0 where the host has none
    bool operator==(const FileStamp &) const = default;
};
// The stamp of the file at path now (path empty in the stamp when it does not exist).
FileStamp StampOf(const QString &path);
// Whether path names the stamped file and it is no longer as stamped (changed,
// replaced or removed). A path that names another file gives false.
bool ChangedOnDisk(const FileStamp &stamp, const QString &path);

// The input/output error code (IoErrorCode) for a failed system call's errno:
// path not found, access denied, disk full, too many open files; an unknown
// failure gives the write or read fault.
int IoErrorCodeForErrno(int err, bool writing);

} // namespace plat
