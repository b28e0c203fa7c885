// Saves under faults: a disk that fills up while the file is written raises
// "Disk full" and leaves the old file whole; a save keeps the file's owner.
#include "platform/Exceptions.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void Put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The error a write raises: its code, or 0 when it succeeded.
template <class F> int IoErrorOf(F f)
{
    try {
        f();
        return 0;
    } catch (const plat::EInOutError &e) {
        return e.ErrorCode();
    }
}

// A limit on the size of any file the process writes, with SIGXFSZ ignored so
// that a write beyond it fails with EFBIG instead of ending the process. The
// old limit and signal handling come back afterwards.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ok_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    bool ok() const { return ok_; }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
    bool ok_ = false;
};

const QByteArray kOld = "a small document of thirty-five b\r\n";
const QByteArray kNew = "the new text, forty bytes long: 12345678";

struct WriteCase {
    const char *name;
    void (*write)(const QString &path, const QByteArray &bytes);
};

class DiskFull : public ::testing::TestWithParam<WriteCase> {};

TEST_P(DiskFull, AWriteThatOutgrowsTheSpaceRaisesDiskFullAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.txt");
    Put(path, kOld);
    int code = 0;
    {
        FileSizeLimit limit(20); // room for 20 of the 40 bytes
        ASSERT_TRUE(limit.ok());
        code = IoErrorOf([&] { GetParam().write(path, kNew); });
    }
    EXPECT_EQ(code, 101);
    EXPECT_EQ(plat::EInOutError(101).Message(), "Disk full");
    EXPECT_EQ(Contents(path), kOld);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"doc.txt"}) << "no temporary left";
    // With room again the same write goes through.
    GetParam().write(path, kNew);
    EXPECT_EQ(Contents(path), kNew);
}

INSTANTIATE_TEST_SUITE_P(
    Writers, DiskFull,
    ::testing::Values(WriteCase{"atomic", [](const QString &p, const QByteArray &b) { plat::WriteFileAtomically(p, b); }},
                      WriteCase{"component_save", [](const QString &p, const QByteArray &b) { plat::WriteFileForSave(p, b); }},
                      WriteCase{"text_file", [](const QString &p, const QByteArray &b) {
                                    plat::TextFileWriter writer(p);
                                    writer.Write(QString::fromLatin1(b));
                                    writer.Close();
                                }}),
    [](const auto &info) { return std::string(info.param.name); });

// The same on a real filesystem that has run out of space: a 64 KB tmpfs in a
// private mount namespace of a child process (needs root).
TEST(DiskFullTmpfs, ASaveOntoAFullFilesystemRaisesDiskFullAndKeepsTheOldFile)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a tmpfs needs root";
    QTemporaryDir dir;
    const QByteArray mountPoint = QFile::encodeName(dir.path());
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child reports by its exit code: 0 passed, 77 could not set up.
        if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0)
            _exit(77);
        const QString path = dir.filePath("doc.txt");
        QFile old(path);
        if (!old.open(QIODevice::WriteOnly) || old.write(kOld) != kOld.size())
            _exit(77);
        old.close();
        QFile filler(dir.filePath("filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            _exit(77);
        const QByteArray block(4096, 'x');
        while (filler.write(block) > 0) {
        }
        filler.close();
        const int code = IoErrorOf([&] { plat::WriteFileForSave(path, kNew); });
        if (code != 101)
            _exit(10);
        if (Contents(path) != kOld)
            _exit(11);
        if (QDir(dir.path()).entryList(QDir::Files).size() != 2)
            _exit(12);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no private tmpfs could be mounted here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: wrong error, 11: old file changed, 12: temporary left";
}

TEST(SaveOwner, ASaveKeepsTheOwnerAndGroupOfTheFileItReplaces)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    QTemporaryDir dir;
    const QString path = dir.filePath("their.txt");
    Put(path, "old");
    const QByteArray native = QFile::encodeName(path);
    ASSERT_EQ(chown(native.constData(), 65534, 65534), 0);
    plat::WriteFileForSave(path, "new");
    struct stat st {};
    ASSERT_EQ(stat(native.constData(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(Contents(path), QByteArray("new"));
}

} // namespace
