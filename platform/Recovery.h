#pragma once
// Recovery copies: the rules without windows.
//
// While a document has changes that are not saved, the program keeps a copy
// of it in the recovery folder, $XDG_STATE_HOME/velmirant/recovery/
// (~/.local/state/velmirant/recovery/ when the variable is unset or not an
// absolute path). The folder is the user's own (mode 0700, each copy 0600),
// never the program folder, so a read-only installation still recovers.
//
// One file per document: a header of "key: value" lines in UTF-8, an empty
// line, then the body: the document's text in UTF-8 (paragraphs end in
// CR LF; a paragraph whose file break was U+2029 keeps it) or, for a
// formatted document, RTF. The header names the program, the run that wrote
// it, the document's caption and its whole file form (file, plain or RTF,
// encoding, line ends, stamp, what its load could not keep), the time of the
// copy, and the body's size and MD5, so a truncated or damaged copy is
// recognised.
//
// A run is known by its process id, the host's boot and the process's start
// time, so a process id used again later (after a reboot, or by another
// program) is not taken for the run that wrote a copy. A copy belongs to a
// dead run when that run is no longer alive; only such copies are offered at
// the next start, and only to the program that wrote them.
//
// File names: "<program>-<pid>-<start>-<boot>-<n>.rec", the boot as the first
// eight characters of its identity; the prefix up to <n> is the run's.
#include "Codec.h"
#include "DocumentFile.h"
#include "TextFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace plat {

// --- Runs ------------------------------------------------------------------

struct RunIdentity {
    qint64 pid = 0;
    QString boot;     // the host's boot identity; empty where the host has none
    qint64 start = 0; // the process's start, in clock ticks since boot; 0: unknown
    bool operator==(const RunIdentity &) const = default;
};

// What the host says now: its boot identity, and the start time of the
// process with a given id (nullopt when there is none).
struct HostProcesses {
    QString boot;
    std::function<std::optional<qint64>(qint64 pid)> startOf;
};

// This process's run, and the host as it is now (Linux: /proc).
RunIdentity CurrentRun();
HostProcesses ThisHost();

// Whether the run is still alive on the host: same boot (when both are
// known), a process with its id, and that process started when the run did
// (when both are known).
bool RunAlive(const RunIdentity &run, const HostProcesses &host);

// The start time (field 22) of a /proc/<pid>/stat text; the process name in
// field 2 may hold blanks and parentheses.
std::optional<qint64> ParseProcStatStart(QByteArrayView stat);
// What a /proc/<pid>/stat text says of a run: its start time (0 when it
// cannot be read), or nothing for a process that has ended and waits to be
// reaped (state Z or X): a killed program's process stays such a zombie as
// long as its parent does not wait for it, and its copies are a dead run's.
std::optional<qint64> LivingProcessStart(QByteArrayView stat);

// --- Copies ----------------------------------------------------------------

// How a copy's body is written: the document's text (UTF-8), or RTF.
enum class RecoveryBody { Text, Rtf };

struct RecoveryHeader {
    QString program;   // "KV_TE3", "Quenpad1"
    RunIdentity owner; // the run that wrote the copy
    QString caption;   // the name the program shows for the document ("Новый", "Безымянный файл 2")
    FileForm form;     // the document's file form: its file, plain or RTF, encoding, line ends, stamp, losses
    RecoveryBody body = RecoveryBody::Text;
    QDateTime time;    // when the copy was taken (UTC)
    bool operator==(const RecoveryHeader &) const = default;
};

// The whole file: header, empty line, body.
QByteArray EncodeRecoveryFile(const RecoveryHeader &header, QByteArrayView body);

struct ParsedRecovery {
    bool ok = false;
    QString problem; // why it is not a usable copy (in Russian), when not ok
    RecoveryHeader header;
    QByteArray body;
};
// Reads a file's bytes back. Anything but a whole copy (no header, a missing
// field, a value out of range, a body shorter or longer than the header says,
// or with another checksum) gives ok = false and a reason.
ParsedRecovery ParseRecoveryFile(const QByteArray &bytes);

// A text body from the document's raw text (paragraphs end in U+2029, as
// QTextDocument::toRawText gives them): each paragraph break becomes CR LF
// except after the paragraphs listed (their numbers, ascending), which keep
// U+2029; line separators (U+2028) stay. UTF-8.
QByteArray TextRecoveryBody(const QString &rawText, const QList<int> &keptSeparators = {});
// A text body as the control's text: breaks as CR LF.
QString RecoveryBodyText(QByteArrayView body);

// --- Folder and names ---------------------------------------------------------

// The folder from the environment's XDG_STATE_HOME and HOME (a relative
// XDG_STATE_HOME is ignored, as the XDG rules say); ends with '/'.
QString RecoveryFolderFrom(const QString &xdgStateHome, const QString &home);
// The folder for this process (tests may put it elsewhere); ends with '/'.
QString RecoveryFolder();
// Tests: the folder to use instead; an empty text restores the real one.
void OverrideRecoveryFolder(const QString &folder);
// Creates the folder when missing (mode 0700, and 0700 set again when it
// exists with more), raising EInOutError when it cannot be made or is not a
// folder of this user.
void EnsureRecoveryFolder(const QString &folder);

// "<program>-<pid>-<start>-<boot8>-": every file of the run begins with it.
QString RunFilePrefix(const QString &program, const RunIdentity &run);
// The copy of the run's n-th document.
QString RecoveryFileName(const QString &program, const RunIdentity &run, int n);

struct RecoveryName {
    QString program;
    RunIdentity owner; // boot: only the first eight characters are known
    int n = 0;
};
// A copy's file name back; nullopt for any other name.
std::optional<RecoveryName> ParseRecoveryFileName(const QString &name);

// --- Copies of dead runs -----------------------------------------------------

struct RecoveryCopy {
    QString file; // full path
    RecoveryHeader header;
    QByteArray body;
};


struct OrphanedCopies {
    QList<RecoveryCopy> copies; // whole copies of dead runs of the program, oldest first
    QStringList damaged;        // copies of dead runs that cannot be read (full paths)
    QStringList leftovers;      // anything else a dead run of the program left (full paths)
};

// Which of the folder's files (names) the program may take: the copies of
// its own dead runs, read through `read` (called for those only). A copy is
// judged by its name first, then by its header, which must name the same
// run; an empty one is what a first write left unfinished. Copies of live runs, of other programs, a run's claim and files that
// are not the program's are left alone.
OrphanedCopies ClassifyRecoveryFolder(const QString &folder, const QStringList &names, const QString &program,
                                      const HostProcesses &host,
                                      const std::function<QByteArray(const QString &name)> &read);

// Claims of dead runs: while one program offers a dead run's copies, another
// started at the same time leaves them alone. A claim is a lock file beside
// the copies ("<run prefix>claim"), held until the object goes; the claim of
// a process that died is taken over.
class RecoveryClaims {
public:
    RecoveryClaims();
    ~RecoveryClaims();
    RecoveryClaims(const RecoveryClaims &) = delete;
    RecoveryClaims &operator=(const RecoveryClaims &) = delete;
    // True when this process holds the claim of the run (now or already).
    bool Claim(const QString &folder, const QString &program, const RunIdentity &run);
    void ReleaseAll();

private:
    struct Lock;
    QList<Lock *> locks_;
};

// The copies of the program's dead runs in the folder on disk whose runs
// this process could claim. Files are read only for dead runs.
OrphanedCopies FindOrphanedCopies(const QString &program, RecoveryClaims &claims,
                                  const QString &folder = RecoveryFolder());
// Removes files (copies, damaged copies, leftovers); missing ones are no fault.
void RemoveRecoveryFiles(const QStringList &files);
// A damaged copy is set aside ("<name>.damaged") so that it is not offered
// again; the bytes stay for whoever wants to look.
void SetAsideDamaged(const QStringList &files);

// The question offered at start-up: what is there, with the times (local
// time), and what each answer does. `restoresOne`: the program has one
// document and restores the newest copy only.
QString RecoveryQuestion(const QList<RecoveryCopy> &copies, const QStringList &damaged, bool restoresOne);
// The answers, in this order.
QStringList RecoveryAnswers(); // "Восстановить", "Удалить"

// The report of a recovery copy that could not be written.
QString RecoveryWriteFailedText(const QString &folder, const QString &reason);

} // namespace plat
