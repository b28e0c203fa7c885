#include "Exceptions.h"

namespace plat {

Exception::Exception(QString message)
    : message_(std::move(message)), utf8_(message_.toUtf8())
{
}

void Abort()
{
    throw EAbort();
}

QString EInOutError::MessageFor(int code)
{
    switch (code) {
    case ioFileNotFound: return QStringLiteral("File not found");
    case ioPathNotFound: return QStringLiteral("Path not found");
    case ioTooManyOpenFiles: return QStringLiteral("Too many open files");
    case ioAccessDenied: return QStringLiteral("File access denied");
    case ioReadBeyondEnd: return QStringLiteral("Read beyond end of file");
    case ioDiskFull: return QStringLiteral("Disk full");
    case ioInvalidNumericInput: return QStringLiteral("Invalid numeric input");
    default: return QStringLiteral("I/O error %1").arg(code);
    }
}

EInOutError::EInOutError(int code) : Exception(MessageFor(code)), code_(code) {}

EStringListError EStringListError::IndexOutOfBounds(int index)
{
    return EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

EFOpenError::EFOpenError(const QString &fileName, const QString &reason)
    : Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, reason))
{
}

EFCreateError::EFCreateError(const QString &fileName, const QString &reason)
    : Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, reason))
{
}

QString ErrorBoxText(const QString &message)
{
    // The comparison is by character code, as the system compares characters:
    // letters, digits, ")" (0x29) and "." itself sort as they do in ASCII.
    if (message.isEmpty() || message.back() <= QLatin1Char('.'))
        return message;
    return message + QLatin1Char('.');
}

} // namespace plat
