// The hostile and unlucky documents, each opened into a shown rich-text
// control (or the notepad's memo) the size of the editor's, painted once,
// its line count taken exactly, and closed: the time of the whole, one run a
// case. Run with --benchmark_filter to pick cases.
#include "platform/TextControls.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <random>

using namespace plat;

namespace {

QByteArray Repeat(const QByteArray &piece, qsizetype bytes)
{
    QByteArray out;
    out.reserve(bytes + piece.size());
    while (out.size() < bytes)
        out += piece;
    return out;
}

const QByteArray kRtfHead = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset204 Arial;}}";

QByteArray Bullets(int n)
{
    QByteArray out = kRtfHead;
    for (int i = 0; i < n; ++i)
        out += "{\\pntext\\bullet\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\bullet}}\\fi-360\\li720 item " + QByteArray::number(i)
               + "\\par\n";
    return out + "}";
}

// Windows-1251 words in lines of 5 to 15 words.
QByteArray Cp1251Text(qsizetype bytes)
{
    std::mt19937 rng(1);
    std::vector<QByteArray> words;
    for (int i = 0; i < 500; ++i) {
        QByteArray w;
        for (int k = 2 + int(rng() % 8); k > 0; --k)
            w += char(0xE0 + rng() % 32);
        words.push_back(w);
    }
    QByteArray out;
    out.reserve(bytes + 200);
    while (out.size() < bytes) {
        for (int k = 5 + int(rng() % 11); k > 0; --k) {
            out += words[rng() % words.size()];
            out += k > 1 ? " " : "\r\n";
        }
    }
    return out;
}

struct Case {
    const char *name;
    bool memo;
    std::function<QByteArray()> bytes;
};

const Case kCases[] = {
    {"text_line_1MB_no_blank", false, [] { return QByteArray(1'000'000, 'a'); }},
    {"text_line_2MB_no_blank", false, [] { return Repeat("ab", 2'000'000); }},
    {"text_line_5MB_words", false, [] { return Repeat("abcdefg ", 5'000'000); }},
    {"text_line_5MB_no_blank", false, [] { return QByteArray(5'000'000, 'x'); }},
    {"rtf_bullets_100000", false, [] { return Bullets(100'000); }},
    {"rtf_paragraph_1M_chars", false,
     [] { return kRtfHead + "\\pard " + Repeat("lorem ipsum dolor sit amet ", 1'000'000) + "\\par}"; }},
    {"rtf_fs3276_4000_words", false, [] { return kRtfHead + "\\fs3276 " + Repeat("word ", 20'000) + "\\par}"; }},
    {"rtf_fs3276_40000_words", false, [] { return kRtfHead + "\\fs3276 " + Repeat("word ", 200'000) + "\\par}"; }},
    {"rtf_runs_10MB", false, [] { return kRtfHead + Repeat("{\\b a}{\\i b}", 10'000'000) + "}"; }},
    {"text_5MB_cp1251", false, [] { return Cp1251Text(5'000'000); }},
    {"text_20MB_cp1251", false, [] { return Cp1251Text(20'000'000); }},
    {"memo_line_1MB_no_blank", true, [] { return QByteArray(1'000'000, 'a'); }},
    {"memo_text_5MB_cp1251", true, [] { return Cp1251Text(5'000'000); }},
};

void BM_OpenPaintClose(benchmark::State &state, const Case &c)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc"));
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(c.bytes());
    }
    int lines = 0;
    for (auto _ : state) {
        std::unique_ptr<QWidget> widget;
        TCustomText *text = nullptr;
        if (c.memo) {
            auto *m = new TMemo;
            widget.reset(m);
            text = m;
        } else {
            auto *r = new TRichEdit;
            widget.reset(r);
            text = r;
        }
        widget->resize(765, 420); // the editor's memo1
        widget->show();
        QApplication::processEvents();
        text->Lines().LoadFromFile(path);
        widget->repaint();
        QApplication::processEvents();
        lines = text->Lines().Count();
        widget.reset();
    }
    state.counters["lines"] = lines;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const Case &c : kCases)
        benchmark::RegisterBenchmark(c.name, BM_OpenPaintClose, c)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
