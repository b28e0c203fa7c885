// Reading and writing a 2 MB formatted RTF document through QTextDocument.
#include "BenchDocuments.h"
#include "platform/Rtf.h"

#include <QGuiApplication>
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
