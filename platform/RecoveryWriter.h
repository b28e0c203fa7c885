#pragma once
// The worker that writes recovery copies: a thread of its own, so that
// typing never waits for a disk. A copy is handed over as its header and a
// function that builds its body from a snapshot the GUI thread took (a shared
// copy of the text, or a copy of the document); the worker builds the body,
// writes the file through the layer's atomic writer (the old copy stays whole
// until the new one is complete; mode 0600) and reports a failure through
// OnFailure, on the worker thread.
//
// Per file only the last request waits: a newer copy replaces one not yet
// written, and a removal replaces a waiting copy. Requests run in order.
#include "Recovery.h"

#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

class QThread;

namespace plat {

class RecoveryWriter {
public:
    explicit RecoveryWriter(const QString &folder);
    // Finishes what was asked, then ends the thread.
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter &) = delete;
    RecoveryWriter &operator=(const RecoveryWriter &) = delete;

    QString Folder() const { return folder_; }

    // `name` is a file name inside the folder.
    void Write(const QString &name, const RecoveryHeader &header, std::function<QByteArray()> body);
    void Remove(const QString &name);
    // Returns once every request made so far is done.
    void Flush();

    // Called on the worker thread with the reason of a failed write.
    std::function<void(const QString &reason)> OnFailure;

private:
    struct Request {
        QString name;
        bool remove = false;
        RecoveryHeader header;
        std::function<QByteArray()> body;
    };
    void Enqueue(Request request);
    void Run();
    void Perform(Request &request);

    QString folder_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Request> queue_;
    bool busy_ = false;
    bool stop_ = false;
    QThread *thread_ = nullptr;
};

// Writes one copy where the writer would (the folder made first, the file
// 0600); raises EInOutError.
void WriteRecoveryFile(const QString &folder, const QString &name, const QByteArray &bytes);

} // namespace plat
