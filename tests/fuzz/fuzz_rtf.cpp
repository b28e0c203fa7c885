// Fuzz target of the RTF reader and writer: any bytes give a document or an
// EParserError, and what the writer makes of that document reads back with
// the same text.
#include "platform/Exceptions.h"
#include "platform/Rtf.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument doc;
    try {
        plat::ReadRtf(bytes, &doc);
    } catch (const plat::EParserError &) {
        if (plat::LooksLikeRtf(bytes))
            std::abort(); // RTF is never refused
        return 0;
    }
    const QByteArray out = plat::WriteRtf(&doc);
    QTextDocument back;
    plat::ReadRtf(out, &back);
    if (back.toRawText() != doc.toRawText() || back.blockCount() != doc.blockCount())
        std::abort();
    return 0;
}
