// Fuzz target of the RTF reader and writer: any bytes give a document or an
// EParserError, and what the writer makes of that document reads back with
// the same text and formats.
#include "platform/Exceptions.h"
#include "platform/Rtf.h"
#include "platform/RichFormat.h"

#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The text with every attribute the format keeps, one entry per fragment and
// block; characters without a font family of their own show the default font.
// A table's cell is named by its row and column, a picture by its size and
// the group it was read from; the kept groups and the fields' openings are
// shown where they start.
QString Signature(const QTextDocument &doc)
{
    QString sig;
    int lastKeptId = 0;
    QString lastChain;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat bf = b.blockFormat();
        sig += QStringLiteral("\n[%1 %2 %3 %4 %5]")
                   .arg(int(bf.alignment() & Qt::AlignHorizontal_Mask))
                   .arg(bf.textIndent())
                   .arg(bf.leftMargin())
                   .arg(bf.rightMargin())
                   .arg(b.textList() != nullptr);
        if (const QTextTable *t = QTextCursor(b).currentTable()) {
            const QTextTableCell cell = t->cellAt(b.position());
            sig += QStringLiteral("(cell %1 %2 of %3)").arg(cell.row()).arg(cell.column()).arg(t->columns());
        }
        QString last;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QStringList fams = f.fontFamilies().toStringList();
            const QString attrs = QStringLiteral("{%1 %2 %3%4%5%6 %7}")
                       .arg(fams.isEmpty() ? doc.defaultFont().family() : fams.first())
                       .arg(f.fontPointSize())
                       .arg(f.fontWeight() >= QFont::Bold)
                       .arg(f.fontItalic())
                       .arg(f.fontUnderline())
                       .arg(f.fontStrikeOut())
                       .arg(f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name()
                                                                          : QString());
            if (f.isImageFormat())
                sig += QStringLiteral("<picture %1x%2 %3>")
                           .arg(f.toImageFormat().width())
                           .arg(f.toImageFormat().height())
                           .arg(QString::fromLatin1(f.property(plat::kRtfObject).toByteArray().toHex()));
            if (attrs != last)
                sig += attrs;
            last = attrs;
            // A kept group shows where the run it goes with starts, the fields
            // where the chain of their openings changes: how far a run or a
            // field's text reaches in fragments may differ.
            const int keptId = f.intProperty(plat::kRtfKeptId);
            if (keptId != lastKeptId && f.hasProperty(plat::kRtfKeptBefore))
                sig += QStringLiteral("<kept %1>").arg(QString::fromLatin1(f.property(plat::kRtfKeptBefore).toByteArray()));
            lastKeptId = keptId;
            QString chain;
            for (const QVariant &v : f.property(plat::kRtfFields).toList())
                if (v.typeId() == QMetaType::QByteArray)
                    chain += QStringLiteral("<field %1>").arg(QString::fromLatin1(v.toByteArray()));
            if (chain != lastChain)
                sig += chain.isEmpty() ? QStringLiteral("<no field>") : chain;
            lastChain = chain;
            sig += it.fragment().text();
        }
        if (bf.hasProperty(plat::kRtfKeptAtEnd))
            sig += QStringLiteral("<kept at end %1>").arg(QString::fromLatin1(bf.property(plat::kRtfKeptAtEnd).toByteArray()));
    }
    sig += QStringLiteral("\n<prologue %1>").arg(QString::fromLatin1(doc.property(plat::kRtfPrologue).toByteArray()));
    return sig;
}

} // namespace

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
    const QString before = Signature(doc);
    const QString after = Signature(back);
    if (after != before) {
        // Bytes of kept groups may hold any character: NUL shows as \0.
        const auto shown = [](QString sig) { return sig.replace(QChar(0), QLatin1String("\\0")).toUtf8(); };
        fprintf(stderr, "read:\n%s\n\nwritten and read again:\n%s\n", shown(before).constData(),
                shown(after).constData());
        std::abort();
    }
    return 0;
}
