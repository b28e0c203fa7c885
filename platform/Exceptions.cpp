#include "Exceptions.h"

#include <QFileDevice>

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
    case 2: return QStringLiteral("File not found");
    case 3: return QStringLiteral("Path not found");
    case 4: return QStringLiteral("Too many open files");
    case 5: return QStringLiteral("File access denied");
    case 100: return QStringLiteral("Read beyond end of file");
    case 101: return QStringLiteral("Disk full");
    case 106: return QStringLiteral("Invalid numeric input");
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

QString SystemReasonText(int qtFileError)
{
    switch (qtFileError) {
    case QFileDevice::NoError:
        return QStringLiteral("The operation completed successfully");
    case QFileDevice::ReadError:
        return QStringLiteral("The system cannot read from the specified device");
    case QFileDevice::WriteError:
        return QStringLiteral("The system cannot write to the specified device");
    case QFileDevice::OpenError:
        return QStringLiteral("The system cannot find the file specified");
    case QFileDevice::PermissionsError:
        return QStringLiteral("Access is denied");
    case QFileDevice::ResourceError:
        return QStringLiteral("There is not enough space on the disk");
    case QFileDevice::AbortError:
        return QStringLiteral("The operation was canceled by the user");
    case QFileDevice::TimeOutError:
        return QStringLiteral("This operation returned because the timeout period expired");
    case QFileDevice::RemoveError:
    case QFileDevice::RenameError:
    case QFileDevice::CopyError:
        return QStringLiteral("Access is denied");
    case QFileDevice::PositionError:
        return QStringLiteral("An attempt was made to move the file pointer before the beginning of the file");
    case QFileDevice::ResizeError:
        return QStringLiteral("The disk is full");
    case QFileDevice::FatalError:
    case QFileDevice::UnspecifiedError:
    default:
        return QStringLiteral("The parameter is incorrect");
    }
}

} // namespace plat
