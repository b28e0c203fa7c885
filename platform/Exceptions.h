#pragma once
// Failures of the layer. Every failure is a C++ exception carrying the exact
// message text the user sees; the event dispatch (Dispatch.h) catches them
// and shows the standard error box. EAbort is the silent abort: it ends the
// running command and shows nothing.
#include <QString>
#include <exception>

namespace plat {

class Exception : public std::exception {
public:
    explicit Exception(QString message);
    const QString &Message() const { return message_; }
    const char *what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// The silent abort (Abort()).
class EAbort : public Exception {
public:
    EAbort() : Exception(QStringLiteral("Operation aborted")) {}
};
[[noreturn]] void Abort();

// The error codes of the run-time library's file routines.
enum IoErrorCode : int {
    ioFileNotFound = 2,         // "File not found"
    ioPathNotFound = 3,         // "Path not found"
    ioTooManyOpenFiles = 4,     // "Too many open files"
    ioAccessDenied = 5,         // "File access denied"
    ioWriteFault = 29,          // "I/O error 29"
    ioReadFault = 30,           // "I/O error 30"
    ioReadBeyondEnd = 100,      // "Read beyond end of file"
    ioDiskFull = 101,           // "Disk full"
    ioFileNotOpen = 103,        // "I/O error 103"
    ioInvalidNumericInput = 106 // "Invalid numeric input"
};

// Input/output error of the run-time library's file routines; a code
// without a text of its own reads "I/O error %d".
class EInOutError : public Exception {
public:
    explicit EInOutError(int code);
    int ErrorCode() const { return code_; }
    static QString MessageFor(int code);

private:
    int code_;
};

// "'%s' is not a valid integer value"
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// "List index out of bounds (%d)"
class EStringListError : public Exception {
public:
    using Exception::Exception;
    static EStringListError IndexOutOfBounds(int index);
};

// "Cannot open file \"%s\". %s" and "Cannot create file \"%s\". %s"
class EFOpenError : public Exception {
public:
    EFOpenError(const QString &fileName, const QString &reason);
};
class EFCreateError : public Exception {
public:
    EFCreateError(const QString &fileName, const QString &reason);
};

// The media player's error, with the system's text.
class EMCIDeviceError : public Exception {
public:
    using Exception::Exception;
};

// A file that is not a document the control can read (malformed RTF).
class EParserError : public Exception {
public:
    using Exception::Exception;
};

// The text of the standard error box for a message: a full stop is added
// when the last character sorts after "." by character code (so "Disk full"
// gets one, "x." and "(5)" do not); an empty message stays empty.
QString ErrorBoxText(const QString &message);

} // namespace plat
