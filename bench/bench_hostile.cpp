// The hostile and unlucky documents, each opened into a shown rich-text
// control (or the notepad's memo) the size of the editor's, painted once,
// its line count taken exactly, and closed: the time of the whole, one run a
// case. Run with --benchmark_filter to pick cases.
#include "BenchControls.h"
#include "platform/TextControls.h"
#include "tests/support/HostileDocuments.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>

using namespace plat;

namespace {

struct Case {
    const char *name;
    bool memo;
    // A function rather than the bytes themselves, so a document of up to 20 MB is built only when
    // its case runs, and a case left out by the filter costs nothing.
    std::function<QByteArray()> bytes;
};

const Case kCases[] = {
    {"text_line_1MB_no_blank", false, [] { return QByteArray(1'000'000, 'a'); }},
    {"text_line_2MB_no_blank", false, [] { return hostile::Repeat("ab", 2'000'000); }},
    {"text_line_5MB_words", false, [] { return hostile::LineOfWords(5'000'000); }},
    {"text_line_5MB_no_blank", false, [] { return QByteArray(5'000'000, 'x'); }},
    {"rtf_bullets_100000", false, [] { return hostile::RtfBullets(100'000); }},
    {"rtf_paragraph_1M_chars", false, [] { return hostile::RtfOneLongParagraph(1'000'000); }},
    {"rtf_fs3276_4000_words", false, [] { return hostile::RtfLargestFontSize(20'000); }},
    {"rtf_fs3276_40000_words", false, [] { return hostile::RtfLargestFontSize(200'000); }},
    {"rtf_runs_1MB", false, [] { return hostile::RtfAlternatingRuns(1'000'000); }},
    {"rtf_runs_10MB", false, [] { return hostile::RtfAlternatingRuns(10'000'000); }},
    {"text_5MB_cp1251", false, [] { return hostile::Cp1251Text(5'000'000); }},
    {"text_20MB_cp1251", false, [] { return hostile::Cp1251Text(20'000'000); }},
    {"memo_line_1MB_no_blank", true, [] { return QByteArray(1'000'000, 'a'); }},
    {"memo_text_5MB_cp1251", true, [] { return hostile::Cp1251Text(5'000'000); }},
};

// Generating and writing the document comes before the timed loop, so only the work on the control
// is measured. The folder and its file go when the function returns.
void BM_OpenPaintClose(benchmark::State &state, const Case &c)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc"));
    {
        // The inner block closes the file, which flushes it to disk, before the control opens it
        // by path.
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(c.bytes());
    }
    int lines = 0;
    for (auto _ : state) {
        bench::ShownControl shown = bench::MakeShownControl(c.memo, 765, 420); // the editor's memo1
        // A reference, so the reset below destroys the control that shown owns.
        std::unique_ptr<QWidget> &widget = shown.widget;
        TCustomText *text = shown.text;
        QApplication::processEvents();
        text->Lines().LoadFromFile(path);
        widget->repaint();
        QApplication::processEvents();
        lines = text->Lines().Count();
        // Closing counts in the measured time. text points into the same control and must not be
        // used after this, which is why the line count is taken first.
        widget.reset();
    }
    state.counters["lines"] = lines;
}

} // namespace

int main(int argc, char **argv)
{
    // Set before the application is constructed, since Qt picks its platform plugin there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The cases must be registered before the run starts. Each takes its table name, which is what
    // --benchmark_filter matches.
    for (const Case &c : kCases)
        benchmark::RegisterBenchmark(c.name, BM_OpenPaintClose, c)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
