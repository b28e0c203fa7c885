#include "RecoveryWriter.h"

#include "Exceptions.h"
#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace plat {

void WriteRecoveryFile(const QString &folder, const QString &name, const QByteArray &bytes)
{
    EnsureRecoveryFolder(folder);
    const QString path = QDir(folder).filePath(name);
#ifdef Q_OS_UNIX
    // Made 0600 before the first write: the atomic writer keeps the mode of
    // the file it replaces, so no copy is ever readable by others.
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
#endif
    try {
        WriteFileAtomically(path, bytes);
    } catch (...) {
        if (QFileInfo(path).size() == 0)
            QFile::remove(path); // only the empty file made above: no copy is better than a false one
        throw;
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

RecoveryWriter::RecoveryWriter(const QString &folder) : folder_(folder)
{
    thread_ = QThread::create([this] { Run(); });
    thread_->setObjectName(QStringLiteral("recovery writer"));
    thread_->start(QThread::LowPriority);
}

RecoveryWriter::~RecoveryWriter()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_->wait();
    delete thread_;
}

void RecoveryWriter::Write(const QString &name, const RecoveryHeader &header, std::function<QByteArray()> body)
{
    Enqueue({name, false, header, std::move(body)});
}

void RecoveryWriter::Remove(const QString &name) { Enqueue({name, true, {}, {}}); }

void RecoveryWriter::Enqueue(Request request)
{
    {
        std::lock_guard lock(mutex_);
        // Only the newest request per file waits; the one being carried out
        // is not in the queue and finishes first.
        std::erase_if(queue_, [&](const Request &r) { return r.name == request.name; });
        queue_.push_back(std::move(request));
    }
    wake_.notify_one();
}

void RecoveryWriter::Flush()
{
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void RecoveryWriter::Run()
{
    for (;;) {
        Request request;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (queue_.empty())
                return; // stopping, with nothing left to do
            request = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
        }
        Perform(request);
        request = Request(); // the snapshot goes here, on this thread
        {
            std::lock_guard lock(mutex_);
            busy_ = false;
        }
        idle_.notify_all();
    }
}

void RecoveryWriter::Perform(Request &request)
{
    const QString path = QDir(folder_).filePath(request.name);
    if (request.remove) {
        QFile::remove(path);
        return;
    }
    QString failure;
    try {
        const QByteArray body = request.body ? request.body() : QByteArray();
        WriteRecoveryFile(folder_, request.name, EncodeRecoveryFile(request.header, body));
    } catch (const Exception &e) {
        failure = e.Message();
    } catch (const std::exception &e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    if (!failure.isEmpty() && OnFailure)
        OnFailure(failure);
}

} // namespace plat
