// Formatting on the editor's main window under load: the selection-change
// refresh of the format toolbar and the ruler (it runs on every caret move)
// on a 5 MB formatted document; bold, a font size and a colour applied to the
// whole of a 2 MB formatted RTF document; a marker release on a selection of
// 10,000 paragraphs.
#include "BenchDocuments.h"
#include "BenchWindow.h"
#include "platform/Rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextDocument>
#include <benchmark/benchmark.h>

using namespace plat;

namespace {

TForm1 &Window() { return bench::EditorWindow(781); }

// Makes RTF the content of memo1, laid out completely, as after the first
// seconds of showing it.
void Load(TForm1 &w, const QByteArray &rtf)
{
    auto *doc = new QTextDocument;
    doc->setDefaultFont(w.memo1->document()->defaultFont());
    ReadRtf(rtf, doc);
    w.memo1->AdoptDocument(doc, false);
    (void)w.memo1->document()->documentLayout()->documentSize();
    QApplication::processEvents();
}

void BM_SelectionChangeRefresh(benchmark::State &state)
{
    TForm1 &w = Window();
    static const QByteArray rtf = bench::MakeFormattedRtf(5 * 1024 * 1024);
    Load(w, rtf);
    // Two carets in paragraphs of different fonts, sizes, styles, alignment,
    // indents and bullets: every refresh changes what the toolbar shows.
    const int len = w.memo1->GetTextLen();
    const int a = len / 2, b = w.memo1->LineIndex(w.memo1->LineFromChar(a) + 7) + 3;
    int layouts = 0;
    QObject::connect(w.memo1->document()->documentLayout(), &QAbstractTextDocumentLayout::update,
                     [&layouts] { ++layouts; });
    bool flip = false;
    for (auto _ : state) {
        // The caret moves; the bound selection-change event refreshes.
        w.memo1->SetSelStart((flip = !flip) ? a : b);
    }
    if (w.ComboBox1->Text().isEmpty() || w.Edit1->Text().isEmpty())
        state.SkipWithError("the toolbar was not refreshed");
    state.counters["chars"] = len;
    state.counters["layout_updates"] = layouts;
}
BENCHMARK(BM_SelectionChangeRefresh)->Unit(benchmark::kMicrosecond);

// 0 bold, 1 font size, 2 colour, each applied through its toolbar handler to
// the whole document; relayout 1 also lets the window take in the change.
void BM_FormatWholeDocument(benchmark::State &state)
{
    TForm1 &w = Window();
    static const QByteArray rtf = bench::MakeFormattedRtf();
    const int what = int(state.range(0));
    bool flip = false;
    for (auto _ : state) {
        state.PauseTiming();
        Load(w, rtf);
        w.memo1->SelectAll();
        flip = !flip;
        state.ResumeTiming();
        switch (what) {
        case 0:
            w.ToolButton18->SetDown(flip);
            w.ToolButton18Click(w.ToolButton18);
            break;
        case 1:
            w.Edit1->SetText(flip ? QStringLiteral("14") : QStringLiteral("9"));
            w.Edit1Change(w.Edit1);
            break;
        default:
            w.ColorBox1->SetSelected(flip ? clRed : clBlue);
            w.ColorBox1Change(w.ColorBox1);
            break;
        }
        if (state.range(1) == 0)
            state.PauseTiming();
        QApplication::processEvents();
        if (state.range(1) == 0)
            state.ResumeTiming();
    }
    state.counters["chars"] = w.memo1->GetTextLen();
}
BENCHMARK(BM_FormatWholeDocument)
    ->ArgNames({"what", "relayout"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// A release of the first-line marker with 10,000 paragraphs selected: the
// three indents written to each, then the toolbar refreshed.
void BM_MarkerRelease10kParagraphs(benchmark::State &state)
{
    TForm1 &w = Window();
    QString text;
    for (int i = 0; i < 10'000; ++i)
        text += QStringLiteral("Абзац %1 с текстом средней длины для линейки.\r\n").arg(i);
    w.memo1->SetText(text);
    QApplication::processEvents();
    bool flip = false;
    for (auto _ : state) {
        state.PauseTiming();
        w.memo1->SelectAll();
        w.Label1->SetLeft((flip = !flip) ? 50 : 20); // each release changes the indents
        state.ResumeTiming();
        w.Label1MouseDown(w.Label1, 0, 0, 5, 5);
        w.Label1MouseUp(w.Label1, 0, 0, 5, 5);
        if (state.range(0) == 0)
            state.PauseTiming();
        QApplication::processEvents();
        if (state.range(0) == 0)
            state.ResumeTiming();
    }
    w.memo1->SetSelStart(w.memo1->GetTextLen() - 10);
    if (w.memo1->Paragraph().FirstIndent() != (flip ? 36 : 14))
        state.SkipWithError("the last paragraph did not get the indent");
    state.counters["paragraphs"] = 10'000;
}
BENCHMARK(BM_MarkerRelease10kParagraphs)->ArgName("relayout")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv) { return bench::RunEditorBenchmarks(argc, argv); }
