#pragma once
// Recovery copies in tests: a folder of the test's own, copies as a dead run
// left them, and waiting for the writer.
#include "platform/Recovery.h"
#include "platform/RecoveryWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <functional>

namespace plat::test {

// Lets the event loop and the writer thread run until `done` holds.
inline bool WaitUntil(const std::function<bool()> &done, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

// The copies (*.rec) written in the recovery folder, by name (a copy's file
// is made empty, 0600, just before its first write).
inline QStringList RecoveryCopies()
{
    QStringList names;
    for (const QFileInfo &f : QDir(RecoveryFolder()).entryInfoList({QStringLiteral("*.rec")}, QDir::Files, QDir::Name))
        if (f.size() > 0)
            names.append(f.fileName());
    return names;
}

inline ParsedRecovery ReadRecoveryCopy(const QString &path)
{
    QFile f(path);
    return ParseRecoveryFile(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
}

// A run that ended: another boot of the host.
inline RunIdentity DeadRun(qint64 pid = 77)
{
    return {pid, QStringLiteral("deadbeef-0000-0000-0000-000000000000"), 1};
}

// Writes a copy as a dead run left it; the header's program and owner are
// filled in when empty. Returns the copy's full path.
inline QString WriteDeadCopy(RecoveryHeader header, const QByteArray &body, int n = 1)
{
    if (header.owner.pid == 0)
        header.owner = DeadRun();
    if (!header.time.isValid())
        header.time = QDateTime::currentDateTimeUtc();
    const QString name = RecoveryFileName(header.program, header.owner, n);
    WriteRecoveryFile(RecoveryFolder(), name, EncodeRecoveryFile(header, body));
    return RecoveryFolder() + name;
}

} // namespace plat::test
