#pragma once
// A program's recovery copies while it runs (the rules are in Recovery.h).
//
// The session watches the text controls the program hands it. A change
// starts the document's schedule: its copy is taken a pause after the last
// change (2 s), and at least every 30 s while changes go on. On the window
// thread a copy is a quick snapshot (the document's characters in one piece,
// or the RTF of a formatted document: about 10 ms for 10 MB of text or 2 MB
// of RTF); the writer thread builds the body from it and writes it. A document without unsaved changes writes nothing, and its copy
// goes as soon as it is as its file again (saved, loaded anew, changes
// undone) or the person closes it; a normal end of the program removes every
// copy of the run. When the session ends without a person (KeepCopies: a
// signal, a logout) the copies are written at once and stay for the next
// start.
//
// A failed write (a full disk, a folder that cannot be written) is shown once
// per run as a notice that does not take the keyboard; typing goes on.
//
// At start-up the program offers the copies of its own dead runs (Offer) and
// restores the ones the person wants (Restore).
//
// VELMIRANT_RECOVERY=off in the environment turns copies off for the run
// (nothing is watched, written or offered): for documents that must leave no
// trace, and to measure typing without the session.
#include "Recovery.h"
#include "RecoveryWriter.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QTimer;
class QWidget;

namespace plat {

class TCustomText;

// When a document with changes is due for its copy. Times are milliseconds
// of a monotonic clock.
class CopySchedule {
public:
    CopySchedule(int pauseMs, int longestMs) : pause_(pauseMs), longest_(longestMs) {}
    void Changed(qint64 now);
    // A copy was taken: the next change starts a new stretch.
    void Taken();
    bool Pending() const { return pending_; }
    // When the copy is due: the pause after the last change, but no later
    // than `longest` after the first change not yet copied.
    qint64 DueAt() const;

private:
    int pause_;
    int longest_;
    bool pending_ = false;
    qint64 first_ = 0;
    qint64 last_ = 0;
};

// A snapshot of a control taken on the window thread; the body is built from
// it on the writer thread: RTF of the whole document, or its text (UTF-8).
std::function<QByteArray()> SnapshotBody(const TCustomText &control, RecoveryBody body);

class RecoverySession : public QObject {
    Q_OBJECT
public:
    static constexpr int kPauseMs = 2000;
    static constexpr int kLongestMs = 30000;

    explicit RecoverySession(const QString &program, QObject *parent = nullptr);
    // A normal end: every copy of this run goes, unless KeepCopies was called.
    ~RecoverySession() override;

    QString Program() const { return program_; }
    // False when the environment turns recovery copies off.
    static bool Enabled();
    QString Folder() const { return writer_->Folder(); }
    void SetTimings(int pauseMs, int longestMs);

    // Watches a control until it is destroyed (its copy goes with it, unless
    // copies are kept). `caption` tells the name the program shows for the
    // document each time a copy is taken; the file form is the control's.
    // A formatted document (RTF, or plain text given formatting since it was
    // read) is copied as RTF, any other as its text.
    void Watch(TCustomText *control, std::function<QString()> caption);
    // The file of the control's copy (full path), empty when not watched.
    QString CopyPath(const TCustomText *control) const;

    // Takes a copy of every document with unsaved changes now and returns
    // once all are written.
    void WriteNow();
    // The session ends without a person: WriteNow, and every copy stays.
    void KeepCopies();
    bool KeepsCopies() const { return keep_; }

    // --- Start-up ---
    // Offers the copies of this program's dead runs, in Russian, through
    // Services: "Восстановить" returns the ones to restore (the newest only
    // when `restoresOne`), "Удалить" removes them. Closing the question
    // without an answer leaves them for the next start. Damaged copies are
    // reported and set aside; what unfinished writes left is removed.
    QList<RecoveryCopy> Offer(QWidget *parent, bool restoresOne);
    // Puts a copy the person chose into a control (its text or formatted
    // text, and its file form whole; modified); a watched control's own copy
    // is written before the dead run's is removed.
    void Restore(TCustomText &control, const RecoveryCopy &copy);

private:
    struct Watched;
    void Connect(Watched *w);
    void Changed(Watched *w);
    void Settled(Watched *w); // the document is as its file: no copy
    void Forget(Watched *w);
    void Arm();
    void Due();
    void Take(Watched *w);
    void ReportFailure(const QString &reason);
    Watched *Find(const TCustomText *control) const;

    QString program_;
    RunIdentity run_;
    std::unique_ptr<RecoveryWriter> writer_;
    QList<Watched *> watched_;
    QTimer *timer_;
    int pause_ = kPauseMs;
    int longest_ = kLongestMs;
    int nextNumber_ = 1;
    bool keep_ = false;
    bool reported_ = false;
    QPointer<QWidget> noticeParent_;
    RecoveryClaims claims_;
    QStringList toRemove_; // dead runs' copies being restored
};

} // namespace plat
