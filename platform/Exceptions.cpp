/*
 * Builds the message texts of the exception types and prepares a message for the error box. The
 * constructors format their text and pass it to Exception, which holds it both as a QString and as
 * UTF-8. The closing full stop is added only by ErrorBoxText, so the stored messages stay without
 * it.
 */
#include "Exceptions.h"
#include "LayerTexts.h"

namespace plat {

// utf8_ is made from message_, not from the moved-from parameter, so message_ has to be declared
// first.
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
    case ioFileNotFound: return LayerText("File not found");
    case ioPathNotFound: return LayerText("Path not found");
    case ioTooManyOpenFiles: return LayerText("Too many open files");
    case ioAccessDenied: return LayerText("File access denied");
    case ioReadBeyondEnd: return LayerText("Read beyond end of file");
    case ioDiskFull: return LayerText("Disk full");
    case ioInvalidNumericInput: return LayerText("Invalid numeric input");
    default: return LayerText("I/O error %1").arg(code);
    }
}

EInOutError::EInOutError(int code) : Exception(MessageFor(code)), code_(code) {}

EStringListError EStringListError::IndexOutOfBounds(int index)
{
    return EStringListError(LayerText("List index out of bounds (%1)").arg(index));
}

// The two-argument arg fills both places at once, so a "%2" inside a file name stays as it is.
EFOpenError::EFOpenError(const QString &fileName, const QString &reason)
    : Exception(LayerText("Cannot open file \"%1\". %2").arg(fileName, reason))
{
}

EFCreateError::EFCreateError(const QString &fileName, const QString &reason)
    : Exception(LayerText("Cannot create file \"%1\". %2").arg(fileName, reason))
{
}

QString ErrorBoxText(const QString &message)
{
    // The comparison is by character code, as the system compares characters:
    // letters, digits, ")" (0x29) and "." itself sort as they do in ASCII.
    if (message.isEmpty() || message.back() <= QLatin1Char('.'))
        return message;
    // "Disk full" becomes "Disk full.", while a message ending in ")" was returned unchanged
    // above.
    return message + QLatin1Char('.');
}

} // namespace plat
