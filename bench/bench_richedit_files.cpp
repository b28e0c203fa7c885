// Opening and saving documents through the rich-text control, as the editor
// does: a 2 MB formatted RTF file and a 5 MB plain Windows-1251 text file
// loaded with Lines().LoadFromFile into a shown control and painted once (the
// visible part laid out), a key typed right after, saved with Lines().SaveToFile (the rich form) and
// through the plain form the editor's Save text writes (every line into the
// hidden memo, then the memo's SaveToFile).
#include "platform/Codec.h"
#include "BenchDocuments.h"
#include "platform/Rtf.h"
#include "platform/TextControls.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace plat;

namespace {

// About 5 MB of Windows-1251 Russian text: 60,000 lines of 40 to 120
// characters, every tenth with 220 more characters, so that it wraps.
QByteArray MakeCp1251()
{
    QString text;
    for (int i = 0; text.size() < 5 * 1024 * 1024; ++i) {
        text += QStringLiteral("Строка %1: съешь же ещё этих мягких французских булок, да выпей чаю. ").arg(i);
        if (i % 10 == 0)
            text += QStringLiteral("длинный абзац ").repeated(16);
        text += QLatin1String("\r\n");
    }
    return ToCp1251(text);
}

struct Files {
    QTemporaryDir dir;
    QString rtf = dir.filePath(QStringLiteral("big.rtf"));
    QString text = dir.filePath(QStringLiteral("big.txt"));
    Files()
    {
        Write(rtf, bench::MakeFormattedRtf());
        Write(text, MakeCp1251());
    }
    static void Write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            std::abort();
    }
};

const Files &TheFiles()
{
    static const Files files;
    return files;
}

enum Kind { kRtf = 0, kText = 1 };

QString PathOf(int kind) { return kind == kRtf ? TheFiles().rtf : TheFiles().text; }

// The editor's memo1: shown, word wrap on, in a window of its size.
struct Shown {
    TRichEdit edit;
    Shown()
    {
        edit.resize(780, 480);
        edit.show();
        QApplication::processEvents();
    }
};

void ArgsOfKind(benchmark::internal::Benchmark *b)
{
    b->ArgName("text")->Arg(kRtf)->Arg(kText)->Unit(benchmark::kMillisecond)->Iterations(5);
}

// Open: the file read and decoded into memo1, the first screen painted.
void BM_RichOpen(benchmark::State &state)
{
    const QString path = PathOf(int(state.range(0)));
    Shown s;
    for (auto _ : state) {
        s.edit.Lines().LoadFromFile(path);
        s.edit.repaint();
        QApplication::processEvents();
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(BM_RichOpen)->Apply(ArgsOfKind);

// The first key typed right after Open, painted: the layout the open left
// for later must not make typing wait.
void BM_RichTypeAfterOpen(benchmark::State &state)
{
    const QString path = PathOf(int(state.range(0)));
    Shown s;
    for (auto _ : state) {
        state.PauseTiming();
        s.edit.Lines().LoadFromFile(path);
        s.edit.repaint();
        QApplication::processEvents();
        state.ResumeTiming();
        s.edit.SetSelText(QStringLiteral("y"));
        s.edit.repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_RichTypeAfterOpen)->Apply(ArgsOfKind);

// Save: the rich form (RTF) of the loaded document.
void BM_RichSave(benchmark::State &state)
{
    Shown s;
    s.edit.Lines().LoadFromFile(PathOf(int(state.range(0))));
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.rtf"));
    for (auto _ : state)
        s.edit.Lines().SaveToFile(out);
    state.SetBytesProcessed(state.iterations() * QFile(out).size());
}
BENCHMARK(BM_RichSave)->Apply(ArgsOfKind);

// Save text: every line whole, written in the encoding
// the document was read with.
void BM_RichSaveText(benchmark::State &state)
{
    Shown s;
    s.edit.Lines().LoadFromFile(PathOf(int(state.range(0))));
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    for (auto _ : state)
        WritePlainLines(out, s.edit.Lines().ToList(false), s.edit.Form());
    state.SetBytesProcessed(state.iterations() * QFile(out).size());
}
BENCHMARK(BM_RichSaveText)->Apply(ArgsOfKind);

} // namespace
