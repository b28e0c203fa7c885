// Dictionary-word marking on the word-editor page: the ranges of a 1,000-word
// dictionary in a 1 MB Russian text, the whole marking pass with the
// formatting applied (1 MB and 10 MB), and beside them the anchor
// `grep -F -o -f words.txt` over the same text in Windows-1251 and UTF-8.
#include "BenchWindow.h"
#include "editor/logic/Dictionary.h"
#include "platform/Codec.h"
#include "platform/SysUtils.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QAbstractTextDocumentLayout>
#include <sys/resource.h>
#include <benchmark/benchmark.h>

using namespace plat;

namespace {

// Lower-case Russian words of 2 to 10 letters.
QStringList Vocabulary(int count)
{
    QRandomGenerator rng(1251);
    QStringList words;
    while (words.size() < count) {
        QString w;
        const int length = rng.bounded(2, 11);
        for (int i = 0; i < length; ++i)
            w += QChar(0x0430 + rng.bounded(32));
        if (!words.contains(w))
            words << w;
    }
    return words;
}

const QStringList &Words()
{
    static const QStringList words = Vocabulary(5000);
    return words;
}

// The dictionary: 1,000 words of the vocabulary.
QStringList DictionaryWordsList() { return Words().mid(0, 1000); }

// Text of the vocabulary's words in lines of about ten words, with full
// stops, commas and the other frame characters, quotation marks, brackets
// and capitalised words here and there.
QString RussianText(qsizetype size)
{
    QRandomGenerator rng(866);
    QString text;
    text.reserve(size + 64);
    int inLine = 0;
    while (text.size() < size) {
        QString w = Words()[rng.bounded(int(Words().size()))];
        const int shape = rng.bounded(100);
        if (shape < 5)
            w[0] = w[0].toUpper();
        else if (shape < 8)
            w = QLatin1Char('"') + w + QLatin1Char('"');
        else if (shape < 11)
            w = QLatin1Char('(') + w + QLatin1Char(')');
        text += w;
        const int punct = rng.bounded(100);
        if (punct < 8)
            text += QLatin1Char('.');
        else if (punct < 14)
            text += QLatin1Char(',');
        else if (punct < 16)
            text += QLatin1Char('?');
        else if (punct < 18)
            text += QLatin1Char('!');
        else if (punct < 19)
            text += QLatin1Char(':');
        else if (punct < 20)
            text += QLatin1Char(';');
        if (++inLine == 10) {
            text += QLatin1String("\r\n");
            inLine = 0;
        } else {
            text += QLatin1Char(' ');
        }
    }
    return text;
}

const QString &Text1MB()
{
    static const QString text = RussianText(1'000'000);
    return text;
}

void BM_DictionaryWordRanges_1MB(benchmark::State &state)
{
    const QString &text = Text1MB();
    const QStringList words = DictionaryWordsList();
    qsizetype found = 0;
    for (auto _ : state) {
        const auto ranges = editor::DictionaryWordRanges(text, words);
        found = ranges.size();
        benchmark::DoNotOptimize(ranges.data());
    }
    state.counters["ranges"] = double(found);
    state.counters["MB"] = double(text.size()) / 1e6;
}
BENCHMARK(BM_DictionaryWordRanges_1MB)->Unit(benchmark::kMillisecond);

// The program folder with Bin/book.txt, and the main window.
TForm1 &Window()
{
    static QTemporaryDir folder;
    if (!Form1) {
        QDir(folder.path()).mkpath(QStringLiteral("Bin"));
        QFile book(folder.filePath(QStringLiteral("Bin/book.txt")));
        book.open(QIODevice::WriteOnly);
        book.write(ToCp1251(editor::DictionaryFileText(DictionaryWordsList())));
        book.close();
        OverrideStartup(folder.path(), QStringList{QStringLiteral("KV_TE3")});
    }
    return bench::EditorWindow(781, [](TForm1 &w) { w.PageControl1->setCurrentIndex(1); });
}

// The marking pass on `megabytes` of text, with the relayout it asks for.
void BM_MarkingPass(benchmark::State &state)
{
    TForm1 &w = Window();
    QString text;
    for (int i = 0; i < state.range(0); ++i)
        text += Text1MB();
    for (auto _ : state) {
        state.PauseTiming();
        w.Memo3->SetText(text);
        QApplication::processEvents();
        (void)w.Memo3->document()->documentLayout()->documentSize(); // laid out before, as on screen
        state.ResumeTiming();
        w.ProverkaExecute(&w);
        QApplication::processEvents();
    }
    state.counters["MB"] = double(text.size()) / 1e6;
}
BENCHMARK(BM_MarkingPass)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The anchor: grep -F -o -f words.txt over the same 1 MB text, in
// Windows-1251 and in UTF-8 (the words file in the same encoding).
void BM_GrepAnchor_1MB(benchmark::State &state)
{
    static QTemporaryDir dir;
    const bool utf8 = state.range(0) == 1;
    const auto encode = [utf8](const QString &s) { return utf8 ? s.toUtf8() : ToCp1251(s); };
    const QString textPath = dir.filePath(utf8 ? "text-utf8.txt" : "text-1251.txt");
    const QString wordsPath = dir.filePath(utf8 ? "words-utf8.txt" : "words-1251.txt");
    for (const auto &[path, bytes] : {std::pair{textPath, encode(Text1MB())},
                                       std::pair{wordsPath, encode(DictionaryWordsList().join('\n') + '\n')}}) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    rusage before{};
    getrusage(RUSAGE_CHILDREN, &before);
    for (auto _ : state) {
        QProcess grep;
        grep.setStandardOutputFile(QProcess::nullDevice());
        grep.start(QStringLiteral("grep"), {QStringLiteral("-F"), QStringLiteral("-o"), QStringLiteral("-f"),
                                            wordsPath, textPath});
        if (!grep.waitForFinished(60000)) {
            state.SkipWithError("grep did not run");
            return;
        }
    }
    rusage after{};
    getrusage(RUSAGE_CHILDREN, &after);
    const auto ms = [](const timeval &t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    // grep's own processor time per run (the CPU column counts only this process).
    state.counters["grep_cpu_ms"] = (ms(after.ru_utime) + ms(after.ru_stime) - ms(before.ru_utime) -
                                     ms(before.ru_stime)) / double(state.iterations());
    state.SetLabel(utf8 ? "UTF-8" : "Windows-1251");
}
BENCHMARK(BM_GrepAnchor_1MB)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) { return bench::RunEditorBenchmarks(argc, argv); }
