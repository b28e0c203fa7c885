// Recovery copies: what taking a copy costs the window thread (the
// snapshot) for a 10 MB plain document (in the memo and in the rich
// control) and a 2 MB formatted RTF document, what the writer thread then
// spends on the whole copy (body, header, the atomic write), and what a
// keystroke in a 5 MB document costs with the session watching and without.
#include "BenchControls.h"
#include "BenchDocuments.h"
#include "platform/Recovery.h"
#include "platform/RecoverySession.h"
#include "platform/RecoveryWriter.h"
#include "platform/Rtf.h"
#include "platform/TextControls.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <memory>

using namespace plat;

namespace {

// About 10 MB (or `chars`) of Russian prose in lines of 60 to 80 characters.
QString MakePlainText(qsizetype chars)
{
    QString text;
    text.reserve(chars + 100);
    const QString words[] = {QStringLiteral("слово"), QStringLiteral("текст"), QStringLiteral("document"),
                             QStringLiteral("строка"), QStringLiteral("и"), QStringLiteral("восстановление")};
    for (int line = 0; text.size() < chars; ++line) {
        const qsizetype start = text.size();
        for (int w = line; text.size() - start < 60 + line % 20; ++w) {
            text += words[w % 6];
            text += QLatin1Char(' ');
        }
        text += QLatin1String("\r\n");
    }
    return text;
}

const QString &Plain10MB()
{
    static const QString text = MakePlainText(10'000'000);
    return text;
}

enum Kind { kMemo = 0, kRichPlain = 1, kRichRtf = 2 };

using Document = bench::ShownControl;

Document Make(int kind)
{
    Document d = bench::MakeShownControl(kind == kMemo, 600, 400);
    if (kind == kRichRtf) {
        auto *doc = new QTextDocument;
        ReadRtf(bench::MakeFormattedRtf(), doc);
        static_cast<TRichEdit *>(d.text)->AdoptDocument(doc, false);
    } else {
        d.text->SetText(Plain10MB());
    }
    QApplication::processEvents();
    d.text->SetSelStart(d.text->GetTextLen() / 2);
    d.text->SetSelText(QStringLiteral("x")); // modified, as when a copy is due
    return d;
}

void Kinds(benchmark::internal::Benchmark *b)
{
    b->ArgName("kind")->Arg(kMemo)->Arg(kRichPlain)->Arg(kRichRtf)->Unit(benchmark::kMillisecond);
}

const char *KindName(int kind)
{
    return kind == kMemo ? "10 MB plain, memo" : kind == kRichPlain ? "10 MB plain, rich control" : "2 MB RTF";
}

// The window thread's share: the snapshot a copy is built from. A keystroke
// comes between two copies, as in use.
void BM_Snapshot(benchmark::State &state)
{
    Document d = Make(int(state.range(0)));
    const RecoveryBody kind = state.range(0) == kRichRtf ? RecoveryBody::Rtf : RecoveryBody::Text;
    for (auto _ : state) {
        auto body = SnapshotBody(*d.text, kind);
        benchmark::DoNotOptimize(body);
        state.PauseTiming();
        body = {};
        d.text->SetSelText(QStringLiteral("y"));
        state.ResumeTiming();
    }
    state.SetLabel(KindName(int(state.range(0))));
}
BENCHMARK(BM_Snapshot)->Apply(Kinds);

// The other way to hand a formatted document to the writer: a copy of the
// whole document, from which the writer would build the RTF.
void BM_CloneDocument(benchmark::State &state)
{
    Document d = Make(int(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<QTextDocument> copy(d.text->Document()->clone());
        benchmark::DoNotOptimize(copy.get());
        state.PauseTiming();
        copy.reset();
        state.ResumeTiming();
    }
    state.SetLabel(KindName(int(state.range(0))));
}
BENCHMARK(BM_CloneDocument)->Apply(Kinds);

// The writer thread's share: the body from the snapshot, the header, and
// the atomic write of the whole copy.
void BM_WriteCopy(benchmark::State &state)
{
    Document d = Make(int(state.range(0)));
    const RecoveryBody kind = state.range(0) == kRichRtf ? RecoveryBody::Rtf : RecoveryBody::Text;
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("recovery"));
    RecoveryHeader header;
    header.program = QStringLiteral("bench");
    header.owner = CurrentRun();
    header.form = d.text->Form();
    header.body = kind;
    header.time = QDateTime::currentDateTimeUtc();
    const auto body = SnapshotBody(*d.text, kind);
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray file = EncodeRecoveryFile(header, body());
        WriteRecoveryFile(folder, QStringLiteral("copy.rec"), file);
        bytes += file.size();
    }
    state.SetBytesProcessed(bytes);
    state.SetLabel(KindName(int(state.range(0))));
}
BENCHMARK(BM_WriteCopy)->Apply(Kinds);

// A keystroke in the middle of a 5 MB plain document, in the memo and in
// the rich control, with the session watching (recovery 1) and without (0);
// the copies themselves wait for a pause that never comes within the
// measurement.
void BM_KeyWithRecovery(benchmark::State &state)
{
    QTemporaryDir dir;
    OverrideRecoveryFolder(dir.filePath(QStringLiteral("recovery")));
    bench::ShownControl shown = bench::MakeShownControl(state.range(0) == kMemo, 600, 400);
    std::unique_ptr<QWidget> &widget = shown.widget;
    TCustomText *text = shown.text;
    text->SetText(MakePlainText(5'000'000));
    QApplication::processEvents();
    std::unique_ptr<RecoverySession> session;
    if (state.range(1)) {
        session = std::make_unique<RecoverySession>(QStringLiteral("bench"));
        session->Watch(text, [] { return QStringLiteral("bench"); });
    }
    text->SetSelStart(text->GetTextLen() / 2);
    for (auto _ : state) {
        text->SetSelText(QStringLiteral("a"));
        benchmark::DoNotOptimize(text->Modified());
    }
    session.reset();
    widget.reset();
    OverrideRecoveryFolder(QString());
}
BENCHMARK(BM_KeyWithRecovery)
    ->ArgNames({"kind", "recovery"})
    ->Args({kMemo, 0})
    ->Args({kMemo, 1})
    ->Args({kRichPlain, 0})
    ->Args({kRichPlain, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace
