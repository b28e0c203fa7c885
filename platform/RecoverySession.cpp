#include "RecoverySession.h"

#include "Dialogs.h"
#include "Exceptions.h"
#include "BoundedBlocks.h"
#include "Rtf.h"
#include "Services.h"
#include "TextControls.h"
#include "TextControls_internal.h"

#include <QAtomicInt>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>

namespace plat {

namespace {

qint64 Now()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

// Copies of one process are numbered across all its sessions, so that two
// sessions of a program in one process never share a file.
QAtomicInt g_nextCopy(1);

} // namespace

// --- CopySchedule --------------------------------------------------------------

void CopySchedule::Changed(qint64 now)
{
    if (!pending_) {
        pending_ = true;
        first_ = now;
    }
    last_ = now;
}

void CopySchedule::Taken() { pending_ = false; }

qint64 CopySchedule::DueAt() const { return std::min(last_ + pause_, first_ + longest_); }

// --- Snapshots ---------------------------------------------------------------

std::function<QByteArray()> SnapshotBody(const TCustomText &control, RecoveryBody body)
{
    const QTextDocument *doc = control.Document();
    if (body == RecoveryBody::Rtf) {
        // Measured cheaper than a copy of the document for the writer thread
        // to write from (bench_recovery: BM_Snapshot, BM_CloneDocument).
        const TColor color = control.FontColor();
        const QByteArray rtf = WriteRtf(doc, color >= 0 ? ColorFromTColor(color) : QColor());
        return [rtf] { return rtf; };
    }
    // The document's own characters, one copy (a paragraph in pieces whole);
    // the breaks become CR LF on the writer thread. A file that held U+2029
    // keeps it where it was: the mark is on a paragraph's last piece.
    const QString raw = control.DocumentText();
    QList<int> kept;
    if (control.Form().separatorsAsText) {
        int n = 0;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            if (IsContinuation(b.next()))
                continue;
            if (b.userState() == kParagraphSeparatorBreak)
                kept.append(n);
            ++n;
        }
    }
    return [raw, kept] { return TextRecoveryBody(raw, kept); };
}

// --- RecoverySession -----------------------------------------------------------

struct RecoverySession::Watched {
    int id = 0;
    TCustomText *control = nullptr;
    QPointer<QObject> widget;
    QPointer<QTextDocument> document;
    std::function<QString()> caption;
    int formatsRead = 0; // the formats the document held when it was read
    QString name;
    CopySchedule schedule{kPauseMs, kLongestMs};
    bool current = false; // the copy on disk (or on its way) holds the document as it is
    QList<QMetaObject::Connection> connections;
};

RecoverySession::RecoverySession(const QString &program, QObject *parent)
    : QObject(parent), program_(program), run_(CurrentRun()),
      writer_(std::make_unique<RecoveryWriter>(RecoveryFolder())), timer_(new QTimer(this))
{
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] { Due(); });
    writer_->OnFailure = [this](const QString &reason) {
        QMetaObject::invokeMethod(this, [this, reason] { ReportFailure(reason); }, Qt::QueuedConnection);
    };
}

RecoverySession::~RecoverySession()
{
    timer_->stop();
    if (!keep_)
        for (const Watched *w : watched_)
            writer_->Remove(w->name);
    writer_.reset(); // finishes every request
    for (Watched *w : watched_) {
        for (const auto &c : w->connections)
            disconnect(c);
        delete w;
    }
}

void RecoverySession::SetTimings(int pauseMs, int longestMs)
{
    pause_ = pauseMs;
    longest_ = longestMs;
    for (Watched *w : watched_)
        w->schedule = CopySchedule(pause_, longest_);
}

RecoverySession::Watched *RecoverySession::Find(const TCustomText *control) const
{
    for (Watched *w : watched_)
        if (w->control == control)
            return w;
    return nullptr;
}

QString RecoverySession::CopyPath(const TCustomText *control) const
{
    const Watched *w = Find(control);
    return w ? QDir(Folder()).filePath(w->name) : QString();
}

bool RecoverySession::Enabled()
{
    return qEnvironmentVariable("VELMIRANT_RECOVERY").compare(QLatin1String("off"), Qt::CaseInsensitive) != 0;
}

void RecoverySession::Watch(TCustomText *control, std::function<QString()> caption)
{
    if (!Enabled() || Find(control))
        return;
    auto *w = new Watched;
    static int ids = 0;
    w->id = ++ids;
    w->control = control;
    w->widget = control->Widget();
    w->caption = std::move(caption);
    w->name = RecoveryFileName(program_, run_, g_nextCopy.fetchAndAddRelaxed(1));
    w->schedule = CopySchedule(pause_, longest_);
    watched_.append(w);
    if (!noticeParent_)
        noticeParent_ = control->Widget()->window();
    const int id = w->id;
    // The widget goes: so does its document's copy, unless copies are kept.
    connect(control->Widget(), &QObject::destroyed, this, [this, id] {
        for (Watched *x : watched_)
            if (x->id == id)
                return Forget(x);
    });
    Connect(w);
    if (control->Modified())
        Changed(w);
}

void RecoverySession::Connect(Watched *w)
{
    for (const auto &c : w->connections)
        disconnect(c);
    w->connections.clear();
    QTextDocument *doc = w->control->Document();
    w->document = doc;
    const int id = w->id;
    // Formatting given to the document adds formats to its collection.
    w->formatsRead = int(doc->allFormats().size());
    w->connections << connect(doc, &QTextDocument::contentsChanged, this, [this, w] { Changed(w); });
    w->connections << connect(doc, &QTextDocument::modificationChanged, this, [this, w](bool modified) {
        if (!modified)
            Settled(w);
    });
    // A control that loads a file gets a new document: the old one goes
    // while the control stays, and the new one is watched instead.
    w->connections << connect(doc, &QObject::destroyed, this, [this, id] {
        QMetaObject::invokeMethod(
            this,
            [this, id] {
                for (Watched *x : watched_) {
                    if (x->id != id || !x->widget)
                        continue;
                    Connect(x);
                    if (x->control->Modified())
                        Changed(x);
                    else
                        Settled(x);
                }
            },
            Qt::QueuedConnection);
    });
}

void RecoverySession::Changed(Watched *w)
{
    w->current = false;
    w->schedule.Changed(Now());
    // An armed timer is never later than a document's due time: a change
    // only moves that time on, so a keystroke costs no timer work.
    if (!timer_->isActive())
        Arm();
}

void RecoverySession::Settled(Watched *w)
{
    w->schedule.Taken();
    w->current = false;
    writer_->Remove(w->name);
}

void RecoverySession::Forget(Watched *w)
{
    if (!keep_)
        writer_->Remove(w->name);
    for (const auto &c : w->connections)
        disconnect(c);
    watched_.removeOne(w);
    delete w;
}

void RecoverySession::Arm()
{
    qint64 due = -1;
    for (const Watched *w : watched_)
        if (w->schedule.Pending() && (due < 0 || w->schedule.DueAt() < due))
            due = w->schedule.DueAt();
    if (due < 0)
        return;
    timer_->start(int(std::max<qint64>(0, due - Now())));
}

void RecoverySession::Due()
{
    const qint64 now = Now();
    for (Watched *w : watched_)
        if (w->schedule.Pending() && w->schedule.DueAt() <= now)
            Take(w);
    Arm();
}

void RecoverySession::Take(Watched *w)
{
    w->schedule.Taken();
    if (!w->widget || !w->control->Modified())
        return; // as its file: nothing to keep
    RecoveryHeader h;
    h.program = program_;
    h.owner = run_;
    h.caption = w->caption ? w->caption() : QString();
    h.form = w->control->Form();
    const bool formatted = w->control->Document()->allFormats().size() > w->formatsRead;
    h.body = w->control->IsRich() && (!h.form.plain || formatted) ? RecoveryBody::Rtf : RecoveryBody::Text;
    h.time = QDateTime::currentDateTimeUtc();
    writer_->Write(w->name, h, SnapshotBody(*w->control, h.body));
    w->current = true;
}

void RecoverySession::WriteNow()
{
    for (Watched *w : watched_)
        if (w->widget && w->control->Modified() && !w->current)
            Take(w);
    writer_->Flush();
    Arm();
}

void RecoverySession::KeepCopies()
{
    WriteNow();
    keep_ = true;
}

void RecoverySession::ReportFailure(const QString &reason)
{
    qWarning("%s", qPrintable(RecoveryWriteFailedText(Folder(), reason)));
    if (reported_)
        return;
    reported_ = true;
    Services().ShowNotice(RecoveryWriteFailedText(Folder(), reason), noticeParent_);
}

// --- Start-up ------------------------------------------------------------------

QList<RecoveryCopy> RecoverySession::Offer(QWidget *parent, bool restoresOne)
{
    if (!Enabled())
        return {};
    OrphanedCopies found = FindOrphanedCopies(program_, claims_, Folder());
    RemoveRecoveryFiles(found.leftovers);
    if (found.copies.isEmpty() && found.damaged.isEmpty()) {
        claims_.ReleaseAll();
        return {};
    }
    const QString text = RecoveryQuestion(found.copies, found.damaged, restoresOne);
    SetAsideDamaged(found.damaged);
    if (found.copies.isEmpty()) {
        claims_.ReleaseAll();
        Services().ShowMessage(text);
        return {};
    }
    const int answer = Services().MessageChoice(text, mtWarning, RecoveryAnswers(), 0, parent);
    QList<RecoveryCopy> chosen;
    if (answer == 0) {
        chosen = restoresOne ? QList<RecoveryCopy>{found.copies.last()} : found.copies;
        for (const RecoveryCopy &c : chosen)
            toRemove_.append(c.file);
    } else if (answer == 1) {
        QStringList files;
        for (const RecoveryCopy &c : found.copies)
            files.append(c.file);
        RemoveRecoveryFiles(files);
    }
    if (toRemove_.isEmpty())
        claims_.ReleaseAll();
    return chosen;
}

namespace {

// The copy's body read the way the control reads its files: text marked as
// UTF-8 (so that no text is mistaken for RTF, and U+2029 comes back as a
// marked break), RTF as it is. The file form is set afterwards.
void LoadBody(TCustomText &control, const RecoveryCopy &copy, const QString &folder)
{
    EnsureRecoveryFolder(folder);
    QTemporaryFile scratch(QDir(folder).filePath(QStringLiteral("restore-XXXXXX")));
    if (!scratch.open())
        throw EInOutError(ioAccessDenied);
    if (copy.header.body == RecoveryBody::Text || !control.IsRich())
        scratch.write("\xEF\xBB\xBF");
    scratch.write(copy.body);
    if (!scratch.flush())
        throw EInOutError(ioDiskFull);
    scratch.close();
    control.Lines().LoadFromFile(scratch.fileName());
}

} // namespace

void RecoverySession::Restore(TCustomText &control, const RecoveryCopy &copy)
{
    LoadBody(control, copy, Folder());
    control.SetForm(copy.header.form);
    control.SetModified(true);
    // The document is this run's now: its copy is written before the dead
    // run's goes, so that a crash in between loses nothing.
    if (Watched *w = Find(&control)) {
        Connect(w);
        w->current = false;
        WriteNow();
    }
    if (!copy.file.isEmpty())
        QFile::remove(copy.file);
    toRemove_.removeAll(copy.file);
    if (toRemove_.isEmpty())
        claims_.ReleaseAll();
}

} // namespace plat
