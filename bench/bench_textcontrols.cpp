// Line queries of the text controls on a 5 MB document of about 100,000
// lines (they run on every timer tick), the query right after an edit, and
// loading a 5 MB plain-text file.
#include "BenchControls.h"
#include "platform/TextControls.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace plat;

namespace {

// About 5 MB: 100,000 lines of 40 to 60 characters, some of 200 (which wrap).
QString MakeText()
{
    QString text;
    text.reserve(5'300'000);
    for (int i = 0; i < 100'000; ++i) {
        text += QStringLiteral("Line %1 of the benchmark text, with words ").arg(i);
        text += QString(i % 50 == 0 ? 150 : i % 7, QLatin1Char('x'));
        text += QLatin1String("\r\n");
    }
    return text;
}

const QString &Text()
{
    static const QString text = MakeText();
    return text;
}

enum Control { kRich = 0, kMemo = 1 };

// A control holding the document, shown 600 pixels wide, its line counts
// fully measured (as after a few timer ticks).
using Fixture = bench::ShownControl;

Fixture Make(int kind, bool wrap)
{
    Fixture f = bench::MakeShownControl(kind == kMemo, 600, 400);
    f.text->SetWordWrap(wrap);
    f.text->SetText(Text());
    (void)f.text->Lines().ToList();
    return f;
}

void Args(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"memo", "wrap"});
    for (int kind : {kRich, kMemo})
        for (int wrap : {0, 1})
            b->Args({kind, wrap});
    b->Unit(benchmark::kMicrosecond);
}

void BM_LineFromChar(benchmark::State &state)
{
    Fixture f = Make(int(state.range(0)), state.range(1) != 0);
    const int len = f.text->GetTextLen();
    int pos = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.text->LineFromChar(pos));
        pos = (pos + 48'611) % len;
    }
}
BENCHMARK(BM_LineFromChar)->Apply(Args);

void BM_LineIndex(benchmark::State &state)
{
    Fixture f = Make(int(state.range(0)), state.range(1) != 0);
    const int lines = f.text->LineCount();
    int line = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.text->LineIndex(line));
        line = (line + 977) % lines;
    }
}
BENCHMARK(BM_LineIndex)->Apply(Args);

void BM_LineCount(benchmark::State &state)
{
    Fixture f = Make(int(state.range(0)), state.range(1) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(f.text->Lines().Count());
}
BENCHMARK(BM_LineCount)->Apply(Args);

// One typed character in the middle, then the status bar's three queries.
void BM_QueriesAfterEdit(benchmark::State &state)
{
    Fixture f = Make(int(state.range(0)), state.range(1) != 0);
    f.text->SetSelStart(f.text->GetTextLen() / 2);
    for (auto _ : state) {
        f.text->SetSelText(QStringLiteral("y"));
        const int line = f.text->LineFromChar(-1);
        benchmark::DoNotOptimize(f.text->LineIndex(line));
        benchmark::DoNotOptimize(f.text->LineCount());
    }
}
BENCHMARK(BM_QueriesAfterEdit)->Apply(Args);

// The edit alone, for comparison: what the widget itself spends.
void BM_EditOnly(benchmark::State &state)
{
    Fixture f = Make(int(state.range(0)), state.range(1) != 0);
    f.text->SetSelStart(f.text->GetTextLen() / 2);
    for (auto _ : state)
        f.text->SetSelText(QStringLiteral("y"));
}
BENCHMARK(BM_EditOnly)->Apply(Args);

// The first tick's queries right after the whole text was replaced: the
// line counts are measured within the per-query budget.
void BM_FirstQueriesAfterLoad(benchmark::State &state)
{
    Fixture f = Make(int(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        f.text->SetText(Text());
        state.ResumeTiming();
        benchmark::DoNotOptimize(f.text->LineCount());
        benchmark::DoNotOptimize(f.text->LineFromChar(-1));
    }
}
BENCHMARK(BM_FirstQueriesAfterLoad)->Apply(Args)->Iterations(5);

// The status bar's ticks after the whole text was replaced, until every
// paragraph is counted: both controls count the paragraphs they have not laid
// out from their word widths (the rich control those that wrap as plain text;
// with VELMIRANT_LAYOUT=qt it reads what Qt's layout laid out, and lays out
// the rest).
void BM_StatusTicksAfterLoad(benchmark::State &state)
{
    Fixture f = Make(int(state.range(0)), true);
    int ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.text->SetText(Text());
        state.ResumeTiming();
        do {
            benchmark::DoNotOptimize(f.text->EstimateLinesAt(0));
            ++ticks;
        } while (!f.text->LineCountsSettled());
    }
    state.counters["ticks"] = benchmark::Counter(ticks, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StatusTicksAfterLoad)->Arg(kRich)->Arg(kMemo)->ArgName("memo")->Unit(benchmark::kMillisecond)->Iterations(3);

// One status bar tick once every paragraph is counted, the caret in the
// middle of the text: what the timer costs while the user reads.
void BM_StatusTickSettled(benchmark::State &state)
{
    Fixture f = Make(int(state.range(0)), true);
    f.text->SetText(Text());
    while (!f.text->LineCountsSettled())
        (void)f.text->EstimateLinesAt(0);
    f.text->SetSelStart(f.text->GetTextLen() / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(f.text->EstimateLinesAt(f.text->SelStart()));
}
BENCHMARK(BM_StatusTickSettled)->Arg(kRich)->Arg(kMemo)->ArgName("memo")->Unit(benchmark::kMicrosecond);

void BM_LoadPlainFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.txt"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(Text().toLatin1());
    file.close();
    Fixture f = Make(int(state.range(0)), true);
    for (auto _ : state)
        f.text->Lines().LoadFromFile(path);
    state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(BM_LoadPlainFile)->Arg(kRich)->Arg(kMemo)->ArgName("memo")->Unit(benchmark::kMillisecond)->Iterations(3);

// Bullets switched on and off over a selection of 10,000 paragraphs.
void BM_BulletsOverParagraphs(benchmark::State &state)
{
    TRichEdit edit;
    edit.resize(765, 420);
    edit.show();
    QString text;
    for (int i = 0; i < state.range(0); ++i)
        text += QStringLiteral("пункт %1\r\n").arg(i);
    edit.SetText(text);
    QApplication::processEvents();
    for (auto _ : state) {
        edit.SelectAll();
        edit.Paragraph().SetNumbering(nsBullet);
        edit.Paragraph().SetNumbering(nsNone);
    }
}
BENCHMARK(BM_BulletsOverParagraphs)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
