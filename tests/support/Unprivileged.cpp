/*
 * Forks a child when started as root, since the drop to another user cannot be undone and the test
 * process must stay root. The child's text comes back through a pipe: the action's exception
 * message or the reason the setup failed, so empty means nothing was raised. In the forked case,
 * variables the action changes stay changed only in the child.
 */
#include "Unprivileged.h"

#include "TestHelpers.h"

#include <QDirIterator>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace plat::test {

namespace {

constexpr uid_t kNobodyId = 65534; // when the user database has no "nobody"

bool GiveTo(const QString &path, uid_t uid, gid_t gid)
{
    const QByteArray native = QFile::encodeName(path);
    // lchown changes a symbolic link itself, so a link in the tree does not hand over its target.
    return lchown(native.constData(), uid, gid) == 0;
}

// In the child: hands the paths over, drops every right of root, runs the
// action. Returns the text for the parent.
QByteArray RunInChild(const QStringList &ownedPaths, const std::function<void()> &action)
{
    uid_t uid = kNobodyId;
    gid_t gid = kNobodyId;
    if (const passwd *pw = getpwnam("nobody")) {
        uid = pw->pw_uid;
        gid = pw->pw_gid;
    }
    for (const QString &root : ownedPaths) {
        if (!GiveTo(root, uid, gid))
            return "cannot give " + QFile::encodeName(root) + " to nobody: " + strerror(errno);
        QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            if (!GiveTo(it.next(), uid, gid))
                return "cannot give " + QFile::encodeName(it.filePath()) + " to nobody: " + strerror(errno);
        }
    }
    // The groups go first, because without root's user id the process may no longer change them.
    // Setting real, effective and saved ids together leaves no root id to switch back to.
    if (setgroups(0, nullptr) != 0 || setresgid(gid, gid, gid) != 0 || setresuid(uid, uid, uid) != 0)
        return QByteArray("cannot drop to nobody: ") + strerror(errno);
    if (geteuid() == 0 || getegid() == 0)
        return "still root after dropping the rights";
    return MessageOf(action).toUtf8();
}

} // namespace

QString MessageOfUnprivileged(const QStringList &ownedPaths, const std::function<void()> &action)
{
    if (geteuid() != 0)
        return MessageOf(action);

    int fds[2];
    if (pipe(fds) != 0)
        return QStringLiteral("pipe failed: %1").arg(QString::fromLocal8Bit(strerror(errno)));
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return QStringLiteral("fork failed: %1").arg(QString::fromLocal8Bit(strerror(errno)));
    }
    if (child == 0) {
        close(fds[0]);
        QByteArray answer;
        try {
            answer = RunInChild(ownedPaths, action);
        } catch (...) {
            answer = "the check raised an exception that is not the layer's";
        }
        const char *p = answer.constData();
        qsizetype left = answer.size();
        // write may take fewer bytes than asked: if 512 of 700 go out, p moves on by 512 and left
        // becomes 188.
        while (left > 0) {
            const ssize_t n = write(fds[1], p, size_t(left));
            if (n <= 0)
                break;
            p += n;
            left -= n;
        }
        close(fds[1]);
        _exit(0); // no exit handlers of the test program in the child
    }

    // While the parent holds this write end, read never reports end of file and the loop below
    // would hang.
    close(fds[1]);
    QByteArray answer;
    char buffer[512];
    for (;;) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0)
            answer.append(buffer, n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A crashed child may have sent nothing, which would otherwise read as no exception raised.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("the unprivileged check ended abnormally");
    return QString::fromUtf8(answer);
}

} // namespace plat::test
