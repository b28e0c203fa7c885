/*
 * Builds strings for insertion: bytes decoded one by one through the Windows-1251 table, and a
 * time joined to a date.
 */
#include "InsertedText.h"

#include "platform/Codec.h"

namespace editor {

QString BytesAsText(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes) {
        if (b != '\0')
            text += plat::Cp1251Char(static_cast<unsigned char>(b));
    }
    return text;
}

QString DateTimeStamp(const QString &time, const QString &date) { return time + QLatin1Char(' ') + date; }

} // namespace editor
