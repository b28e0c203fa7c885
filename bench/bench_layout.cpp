// The rich-text control's layout on the large shapes: opening (read, first
// paint, and for Qt's own layout its background pass to the end: the CPU a
// user waits for), one typed key with its paint at the start and at the end
// of the text, Ctrl+End right after opening, and one paint of the caret (its
// blink). Each with the control's on-demand layout (layout:0) and with Qt's
// own (layout:1, as VELMIRANT_LAYOUT=qt chooses); keys and the caret also
// without word wrap (wrap:0). In process CPU time. Run with --benchmark_filter to pick shapes.
#include "platform/TextControls.h"
#include "tests/support/HostileDocuments.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

using namespace plat;

namespace {

struct Shape {
    const char *name;
    std::function<QByteArray()> bytes;
};

const Shape kShapes[] = {
    {"text_5MB_lines", [] { return hostile::Cp1251Text(5'000'000); }},
    {"text_5MB_one_line", [] { return hostile::LineOfWords(5'000'000); }},
    {"rtf_10MB_runs", [] { return hostile::RtfAlternatingRuns(10'000'000); }},
};

enum LayoutKind { kOnDemand = 0, kStock = 1 };

struct Opened {
    QTemporaryDir dir;
    std::unique_ptr<TRichEdit> edit;
};

QString WriteShape(const QTemporaryDir &dir, const Shape &shape)
{
    const QString path = dir.filePath(QStringLiteral("doc"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(shape.bytes());
    return path;
}

// Opens the file into a shown control the size of the editor's and paints it;
// with Qt's layout, lays the whole text out as its background pass would.
void Open(TRichEdit &edit, const QString &path, int kind)
{
    qputenv("VELMIRANT_LAYOUT", kind == kStock ? "qt" : "");
    edit.Lines().LoadFromFile(path);
    QTextDocument *doc = edit.document();
    edit.viewport()->repaint();
    QApplication::processEvents();
    if (kind == kStock)
        doc->documentLayout()->blockBoundingRect(doc->lastBlock());
}

std::unique_ptr<TRichEdit> MakeEdit(bool wrap = true)
{
    auto edit = std::make_unique<TRichEdit>();
    edit->SetWordWrap(wrap);
    edit->resize(765, 420); // the editor's memo1
    edit->show();
    QApplication::processEvents();
    return edit;
}

void BM_Open(benchmark::State &state, const Shape &shape)
{
    QTemporaryDir dir;
    const QString path = WriteShape(dir, shape);
    for (auto _ : state) {
        std::unique_ptr<TRichEdit> edit = MakeEdit();
        Open(*edit, path, int(state.range(0)));
        state.PauseTiming();
        edit.reset();
        state.ResumeTiming();
    }
}

void TypeKey(TRichEdit &edit)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(&edit, &press);
    edit.viewport()->repaint();
    QApplication::processEvents();
}

// One key typed at the text's start (at:0) or end (at:1), with its paint.
void BM_Key(benchmark::State &state, const Shape &shape)
{
    QTemporaryDir dir;
    const QString path = WriteShape(dir, shape);
    std::unique_ptr<TRichEdit> edit = MakeEdit(state.range(2) != 0);
    Open(*edit, path, int(state.range(0)));
    QTextCursor c = edit->textCursor();
    c.movePosition(state.range(1) ? QTextCursor::End : QTextCursor::Start);
    edit->setTextCursor(c);
    edit->ensureCursorVisible();
    TypeKey(*edit); // the caret's paragraph laid out as it shows
    for (auto _ : state)
        TypeKey(*edit);
}

// Ctrl+End pressed right after opening, with its paint: the view jumps to
// the text's end (a paragraph in pieces lays out the pieces before the last
// one to learn where its lines go on).
void BM_JumpToEnd(benchmark::State &state, const Shape &shape)
{
    QTemporaryDir dir;
    const QString path = WriteShape(dir, shape);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TRichEdit> edit = MakeEdit();
        Open(*edit, path, int(state.range(0)));
        state.ResumeTiming();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        QApplication::sendEvent(edit.get(), &press);
        edit->viewport()->repaint();
        QApplication::processEvents();
        state.PauseTiming();
        edit.reset();
        state.ResumeTiming();
    }
}

// What Qt alone takes to build the 10 MB RTF's document: its one-letter runs
// of two formats inserted with QTextCursor inside one edit block, undo off,
// no layout (the floor under BM_Open/rtf_10MB_runs on Qt's public API).
void BM_QtInsertsRuns(benchmark::State &state)
{
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    const QString a = QStringLiteral("a");
    const QString b = QStringLiteral("b");
    for (auto _ : state) {
        QTextDocument doc;
        doc.setUndoRedoEnabled(false);
        QTextCursor c(&doc);
        c.beginEditBlock();
        for (int64_t i = 0; i < state.range(0); ++i)
            c.insertText(i % 2 ? b : a, i % 2 ? italic : bold);
        c.endEditBlock();
        benchmark::DoNotOptimize(doc.characterCount());
    }
}

// The caret's blink: its rectangle painted again.
void BM_CaretBlink(benchmark::State &state, const Shape &shape)
{
    QTemporaryDir dir;
    const QString path = WriteShape(dir, shape);
    std::unique_ptr<TRichEdit> edit = MakeEdit(state.range(1) != 0);
    Open(*edit, path, int(state.range(0)));
    const QRect caret = edit->cursorRect().adjusted(-2, -2, 2, 2);
    for (auto _ : state) {
        edit->viewport()->repaint(caret);
        QApplication::processEvents();
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const Shape &s : kShapes) {
        const std::string name = s.name;
        benchmark::RegisterBenchmark(("BM_Open/" + name).c_str(), BM_Open, s)
            ->ArgName("layout")
            ->Arg(kOnDemand)
            ->Arg(kStock)
            ->Iterations(1)
            ->MeasureProcessCPUTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_Key/" + name).c_str(), BM_Key, s)
            ->ArgNames({"layout", "at", "wrap"})
            ->Args({kOnDemand, 0, 1})
            ->Args({kOnDemand, 1, 1})
            ->Args({kStock, 0, 1})
            ->Args({kStock, 1, 1})
            ->Args({kOnDemand, 0, 0})
            ->Args({kOnDemand, 1, 0})
            ->Iterations(5)
            ->MeasureProcessCPUTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_JumpToEnd/" + name).c_str(), BM_JumpToEnd, s)
            ->ArgName("layout")
            ->Arg(kOnDemand)
            ->Arg(kStock)
            ->Iterations(1)
            ->MeasureProcessCPUTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_CaretBlink/" + name).c_str(), BM_CaretBlink, s)
            ->ArgNames({"layout", "wrap"})
            ->Args({kOnDemand, 1})
            ->Args({kStock, 1})
            ->Args({kOnDemand, 0})
            ->Iterations(10)
            ->MeasureProcessCPUTime()
            ->Unit(benchmark::kMillisecond);
    }
    // As many runs as hostile::RtfAlternatingRuns(10'000'000) holds.
    benchmark::RegisterBenchmark("BM_QtInsertsRuns", BM_QtInsertsRuns)
        ->ArgName("runs")
        ->Arg(10'000'000 / 12 * 2)
        ->Iterations(1)
        ->MeasureProcessCPUTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
