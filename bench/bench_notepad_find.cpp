// Find and replace over a large notepad document: a replace-all over a
// 10 MB text must stay linear in the text's length.
#include "notepad/logic/FindReplace.h"

#include <benchmark/benchmark.h>

namespace {

QString LargeText(int lines)
{
    QString text;
    const QString line = QStringLiteral("the quick brown fox jumps over the lazy dog\r\n");
    text.reserve(line.size() * lines);
    for (int i = 0; i < lines; ++i)
        text += line;
    return text;
}

void BM_ReplaceAll(benchmark::State &state)
{
    const QString text = LargeText(int(state.range(0)));
    for (auto _ : state) {
        const auto result = notepad::Replace(text, 0, 0, QStringLiteral("fox"),
                                             QStringLiteral("cat"), true);
        benchmark::DoNotOptimize(notepad::ApplyEdits(text, result.edits));
    }
    state.SetBytesProcessed(state.iterations() * text.size() * qint64(sizeof(QChar)));
}
BENCHMARK(BM_ReplaceAll)->Arg(1000)->Arg(230000)->Unit(benchmark::kMillisecond);

void BM_FindNextAtTheEnd(benchmark::State &state)
{
    const QString text = LargeText(230000) + QStringLiteral("needle");
    for (auto _ : state)
        benchmark::DoNotOptimize(notepad::FindNext(text, QStringLiteral("needle"), 0));
}
BENCHMARK(BM_FindNextAtTheEnd)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
