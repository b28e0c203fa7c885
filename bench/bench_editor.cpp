// The editor's main window under load: one status-bar refresh (it runs on
// every timer tick) on a 5 MB document of about 100,000 wrapped lines, and
// Replace All of 100,000 occurrences in a 1 MB text.
#include "BenchWindow.h"
#include "platform/Dialogs.h"

using namespace plat;

namespace {

// About 5 MB in paragraphs of 90 to 110 characters, which the window (620
// pixels wide) wraps onto two lines each: about 100,000 lines.
QString StatusText5MB()
{
    QString text;
    text.reserve(5'300'000);
    for (int i = 0; text.size() < 5'000'000; ++i) {
        text += QStringLiteral("Paragraph %1 of the benchmark text, long enough to be wrapped by the window ").arg(i);
        text += QString(10 + i % 20, QLatin1Char('x'));
        text += QLatin1String("\r\n");
    }
    return text;
}

// 1 MB of 100,000 short lines, each holding the find text once.
QString ReplaceText1MB()
{
    QString text;
    text.reserve(1'000'000);
    for (int i = 0; i < 100'000; ++i)
        text += QLatin1String("abc fox\r\n");
    text += QString(1'000'000 - text.size(), QLatin1Char('-'));
    return text;
}

TForm1 &Window() { return bench::EditorWindow(620); }

void BM_UpdateStatusBar(benchmark::State &state)
{
    TForm1 &w = Window();
    w.memo1->SetWordWrap(true);
    w.memo1->SetText(StatusText5MB());
    (void)w.memo1->Lines().ToList(); // every line measured, as after the first ticks
    const int len = w.memo1->GetTextLen();
    w.memo1->SetSelStart(int(len * state.range(0) / 100));
    for (auto _ : state)
        UpdateStatusBar();
    state.counters["lines"] = w.memo1->Lines().Count();
    state.counters["chars"] = len;
}
BENCHMARK(BM_UpdateStatusBar)->ArgName("caret%")->Arg(0)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_ReplaceAll(benchmark::State &state)
{
    TForm1 &w = Window();
    const QString text = ReplaceText1MB();
    w.ReplaceDialog1->SetFindText(QStringLiteral("fox"));
    w.ReplaceDialog1->SetReplaceText(QStringLiteral("wolf"));
    w.ReplaceDialog1->SetOptions(frDown | frReplaceAll);
    for (auto _ : state) {
        state.PauseTiming();
        w.memo1->SetText(text);
        w.memo1->SetSelStart(0);
        state.ResumeTiming();
        w.ReplaceDialog1Replace(w.ReplaceDialog1);
        if (state.range(0) == 0)
            state.PauseTiming();
        QApplication::processEvents(); // the change event and the relayout it asks for
        if (state.range(0) == 0)
            state.ResumeTiming();
    }
    if (w.memo1->GetTextLen() != text.size() + 100'000)
        state.SkipWithError("not every occurrence was replaced");
    state.counters["chars"] = text.size();
}
// relayout 1: until the window has taken in the change (what the user waits
// for); 0: the replacing alone.
BENCHMARK(BM_ReplaceAll)->ArgName("relayout")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv) { return bench::RunEditorBenchmarks(argc, argv); }
