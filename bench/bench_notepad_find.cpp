// The notepad's find and replace on a memo as its commands run them: Find
// Next on a 10 MB text (the memo's text read, then searched from the caret),
// and Replace All of 100,000 occurrences in a 1 MB text (the plan, then the
// memo's one-step replacement of every range).
#include "platform/TextControls.h"
#include "platform/TextSearch.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace plat;

namespace {

QString Lines(const QString &line, qsizetype bytes)
{
    QString text;
    text.reserve(bytes + line.size());
    while (text.size() < bytes)
        text += line;
    return text;
}

// A 10 MB memo, shown, of one repeated line and a needle at its end.
const QString &Haystack10MB()
{
    static const QString text =
        Lines(QStringLiteral("the quick brown fox jumps over the lazy dog\r\n"), 10'000'000) + QStringLiteral("needle");
    return text;
}

struct ShownMemo {
    ShownMemo()
    {
        memo.resize(800, 600);
        memo.show();
    }
    TMemo memo;
};

// Find Next from the caret at the start of a 10 MB memo to an occurrence at
// its end, request after request on the same text.
void BM_FindNext10MB(benchmark::State &state)
{
    ShownMemo shown;
    TMemo &memo = shown.memo;
    memo.SetText(Haystack10MB());
    QApplication::processEvents();
    for (auto _ : state) {
        memo.SetSelStart(0);
        const int from = memo.SelStart() + memo.SelLength();
        const int p = FindNext(memo.Text(), QStringLiteral("needle"), from);
        memo.SetSelStart(p);
        memo.SetSelLength(6);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_FindNext10MB)->Unit(benchmark::kMillisecond);

// Find Next right after an edit: the text changed since the last request.
void BM_FindNext10MBAfterEdit(benchmark::State &state)
{
    ShownMemo shown;
    TMemo &memo = shown.memo;
    memo.SetText(Haystack10MB());
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        memo.SetSelStart(0);
        memo.SetSelText(QStringLiteral("x")); // typed at the start
        state.ResumeTiming();
        const int from = memo.SelStart() + memo.SelLength();
        const int p = FindNext(memo.Text(), QStringLiteral("needle"), from);
        memo.SetSelStart(p);
        memo.SetSelLength(6);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_FindNext10MBAfterEdit)->Unit(benchmark::kMillisecond);

// The first Find Next after the text was set: the memo reads its text whole.
void BM_FindNext10MBFirst(benchmark::State &state)
{
    ShownMemo shown;
    TMemo &memo = shown.memo;
    const QString &text = Haystack10MB();
    for (auto _ : state) {
        state.PauseTiming();
        memo.SetText(text);
        QApplication::processEvents();
        state.ResumeTiming();
        const int p = FindNext(memo.Text(), QStringLiteral("needle"), memo.SelStart() + memo.SelLength());
        memo.SetSelStart(p);
        memo.SetSelLength(6);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_FindNext10MBFirst)->Unit(benchmark::kMillisecond)->Iterations(3);

// Replace All: "fox" ten times in every 100-character line of a 1 MB memo.
void BM_ReplaceAll1MB(benchmark::State &state)
{
    ShownMemo shown;
    TMemo &memo = shown.memo;
    const QString text = Lines(QStringLiteral("fox fox fox fox fox fox fox fox fox fox ") + QString(58, QLatin1Char('.'))
                                   + QStringLiteral("\r\n"),
                               1'000'000);
    qsizetype replaced = 0;
    for (auto _ : state) {
        state.PauseTiming();
        memo.SetText(text);
        QApplication::processEvents();
        state.ResumeTiming();
        const ReplacePlan plan = PlanReplace(memo.Text(), memo.SelStart(), memo.SelLength(),
                                             QStringLiteral("fox"), true);
        memo.ReplaceRanges(plan.ranges, QStringLiteral("wolf"));
        QApplication::processEvents(); // the memo lays out the changed text
        replaced = plan.ranges.size();
    }
    state.counters["occurrences"] = double(replaced);
}
BENCHMARK(BM_ReplaceAll1MB)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
