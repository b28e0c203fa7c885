// Reading and writing a 2 MB formatted RTF document through QTextDocument;
// opening and saving an office document of the same size with 20 pictures
// and a 500-row table, against one of plain formatted text.
#include "BenchDocuments.h"
#include "platform/Rtf.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

const QByteArray &Document()
{
    static const QByteArray doc = bench::MakeFormattedRtf();
    return doc;
}

void BM_ReadRtf(benchmark::State &state)
{
    const QByteArray &rtf = Document();
    QTextDocument doc;
    for (auto _ : state)
        plat::ReadRtf(rtf, &doc);
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(BM_ReadRtf)->Unit(benchmark::kMillisecond);

// The worst case for decoding: every character in a font of another code page.
void BM_ReadRtfMixedCodePages(benchmark::State &state)
{
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 A;}{\\f1\\fcharset238 B;}{\\f2\\fcharset161 C;}}";
    while (rtf.size() < 2 * 1024 * 1024)
        rtf += "\\f0\\'e0\\f1\\'e0\\f2\\'e0";
    rtf += "}";
    QTextDocument doc;
    for (auto _ : state)
        plat::ReadRtf(rtf, &doc);
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(BM_ReadRtfMixedCodePages)->Unit(benchmark::kMillisecond);

void BM_WriteRtf(benchmark::State &state)
{
    QTextDocument doc;
    plat::ReadRtf(Document(), &doc);
    qint64 bytes = 0;
    for (auto _ : state)
        bytes += plat::WriteRtf(&doc).size();
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_WriteRtf)->Unit(benchmark::kMillisecond);

// 2 MB: 20 PNG pictures (noise, about 25 KB each, so about 1 MB of hex), a
// 500-row table of three formatted cells, a header, footnotes and fields,
// then formatted text up to the size.
const QByteArray &OfficeDocument()
{
    static const QByteArray doc = [] {
        const QByteArray text = bench::MakeFormattedRtf();
        // The formatted text's paragraphs, without its closing brace.
        const qsizetype bodyAt = text.indexOf("\\pard");
        QByteArray rtf = text.left(bodyAt);
        rtf += "{\\stylesheet{\\s0 Normal;}}{\\info{\\title Bench}}{\\header \\pard header\\par}\r\n";
        QRandomGenerator random(7);
        for (int p = 0; p < 20; ++p) {
            QImage image(90, 90, QImage::Format_RGB32);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    image.setPixel(x, y, random.generate());
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            rtf += "\\pard\\qc {\\*\\shppict{\\pict\\pngblip\\picw90\\pich90\\picwgoal1350\\pichgoal1350\r\n";
            const QByteArray hex = png.toHex();
            for (qsizetype i = 0; i < hex.size(); i += 128)
                rtf += hex.mid(i, 128) + "\r\n";
            rtf += "}}{\\nonshppict{\\pict\\wmetafile8\\picw2381\\pich2381 010009000003}}"
                   " picture{\\footnote \\pard note\\par}\\par\r\n";
        }
        for (int r = 0; r < 500; ++r) {
            rtf += "\\trowd\\trgaph108\\trleft-108\\clbrdrt\\brdrs\\cellx2000\\clbrdrt\\brdrs\\cellx5000"
                   "\\clbrdrt\\brdrs\\cellx9000\\pard\\intbl {\\b row ";
            rtf += QByteArray::number(r);
            rtf += "}\\cell {\\i\\cf1 \\'d2\\'e5\\'ea\\'f1\\'f2 words}\\cell {\\field{\\*\\fldinst HYPERLINK \"x\"}"
                   "{\\fldrslt link}}\\cell\\row\r\n";
        }
        rtf += "\\pard\\par\r\n";
        for (qsizetype i = bodyAt; rtf.size() < text.size() - 1 && i < text.size() - 1; ++i)
            rtf += text[i];
        rtf += "}";
        return rtf;
    }();
    return doc;
}

// Opening (reading) and saving (writing) one document: 0 plain formatted
// text, 1 the office document.
void BM_OpenAndSaveRtf(benchmark::State &state)
{
    const QByteArray &rtf = state.range(0) == 0 ? Document() : OfficeDocument();
    for (auto _ : state) {
        QTextDocument doc;
        plat::ReadRtf(rtf, &doc);
        benchmark::DoNotOptimize(plat::WriteRtf(&doc));
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
    state.SetLabel(state.range(0) == 0 ? "plain formatted text" : "20 pictures, 500-row table");
}
BENCHMARK(BM_OpenAndSaveRtf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A table of many rows (1.5 MB, 32,000 rows): adding rows one at a time made
// this take minutes (each row mapped the whole table again).
void BM_ReadRtfLongTable(benchmark::State &state)
{
    QByteArray rtf = "{\\rtf1 ";
    for (int i = 0; i < 32000; ++i)
        rtf += "\\trowd\\cellx100\\cellx200\\intbl a\\cell b\\cell\\row";
    rtf += "}";
    for (auto _ : state) {
        QTextDocument doc;
        plat::ReadRtf(rtf, &doc);
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(BM_ReadRtfLongTable)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
