#include "TextFile.h"
#include "LayerTexts.h"

#include "Exceptions.h"
#include "SysUtils.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace plat {

namespace {

constexpr char kEndOfFile = 26;   // Ctrl+Z ends a text file
constexpr int kMaxTokenLength = 32;
constexpr qsizetype kUtf8BomLength = 3; // EF BB BF
constexpr int kMaxLinkDepth = 40;       // the system's limit on a chain of links

bool FolderExists(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    return QFileInfo(folder).isDir();
}

// A symbolic link is written through to the file it names (following a chain
// of links), so the link itself stays.
QString ResolveLinks(const QString &path)
{
    QString p = path;
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        const QFileInfo info(p);
        if (!info.isSymbolicLink())
            break;
        p = info.symLinkTarget();
    }
    return p;
}

// The new file takes the owner, group and mode of the file it replaces,
// where the process may set them: a read-only file stays read-only.
void KeepOwner(QSaveFile &file, const QString &target)
{
#ifdef Q_OS_UNIX
    struct stat old {};
    if (::stat(QFile::encodeName(target).constData(), &old) != 0)
        return; // a new file
    const int fd = file.handle();
    if (fd < 0)
        return;
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        (void)::fchown(fd, uid_t(-1), old.st_gid); // at least the group, when it is one of ours
    (void)::fchmod(fd, old.st_mode & 07777); // after the owner: a change of owner drops set-id bits
#else
    Q_UNUSED(file);
    Q_UNUSED(target);
#endif
}

[[noreturn]] void RaiseErrno(int err, bool writing)
{
    throw EInOutError(IoErrorCodeForErrno(err, writing));
}

// Whether the file's mode lets nobody write it (a file made read-only on
// purpose, which even the superuser should not replace unasked).
bool ModeIsReadOnly(const QString &target)
{
#ifdef Q_OS_UNIX
    struct stat st {};
    return ::stat(QFile::encodeName(target).constData(), &st) == 0 && S_ISREG(st.st_mode)
           && (st.st_mode & 0222) == 0;
#else
    return !QFileInfo(target).isWritable();
#endif
}

// Opens a save file for the path, raising the run-time library's error when
// the file cannot be created there. A read-only file is refused unless
// readOnlyAllowed (the person has said to write it): then it is replaced by
// a file of the same mode.
std::unique_ptr<QSaveFile> OpenSaveFile(const QString &path, bool readOnlyAllowed = false)
{
    const QString target = ResolveLinks(path);
    const QFileInfo info(target);
    if (target.isEmpty() || !FolderExists(target))
        throw EInOutError(ioPathNotFound);
    // A folder, a pipe, a device or a socket is refused: the save would put
    // a regular file in its place.
    if (info.exists() && !info.isFile())
        throw EInOutError(ioAccessDenied);
    const bool readOnly = info.exists() && ModeIsReadOnly(target);
    if (readOnly && !readOnlyAllowed)
        throw EInOutError(ioAccessDenied);
    if (info.exists() && !readOnly && !info.isWritable())
        throw EInOutError(ioAccessDenied);
    if (!QFileInfo(info.absolutePath()).isWritable())
        throw EInOutError(ioAccessDenied);

    auto file = std::make_unique<QSaveFile>(target);
    file->setDirectWriteFallback(false);
#ifdef Q_OS_UNIX
    // QSaveFile will not open over a file it cannot write: the owner's write
    // bit is lent for the open only (the new file takes the old mode).
    struct stat old {};
    const QByteArray native = QFile::encodeName(target);
    const bool lend = readOnly && ::stat(native.constData(), &old) == 0 && ::chmod(native.constData(), old.st_mode | S_IWUSR) == 0;
#endif
    errno = 0;
    const bool opened = file->open(QIODevice::WriteOnly);
    const int err = errno;
#ifdef Q_OS_UNIX
    if (lend)
        (void)::chmod(native.constData(), old.st_mode & 07777);
#endif
    if (!opened) {
        if (file->error() == QFileDevice::ResourceError)
            throw EInOutError(ioDiskFull);
        RaiseErrno(err, true);
    }
    KeepOwner(*file, target);
    return file;
}

// The number of names the file has (1 for a new file or where unknown).
qint64 HardLinkCount(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode))
        return qint64(st.st_nlink);
#else
    Q_UNUSED(path);
#endif
    return 1;
}

// Overwrites the file's content with bytes, keeping its inode (and so every
// name it has). The room is reserved first: a full disk leaves the old
// content as it was.
void WriteInPlace(const QString &path, const QByteArray &bytes)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        RaiseErrno(errno, true);
    const auto fail = [fd](int err) {
        ::close(fd);
        if (IoErrorCodeForErrno(err, true) == ioDiskFull)
            throw EInOutError(ioDiskFull);
        RaiseErrno(err, true);
    };
    if (!bytes.isEmpty()) {
        const int reserved = ::posix_fallocate(fd, 0, off_t(bytes.size()));
        if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL)
            fail(reserved);
    }
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        done += n;
    }
    if (::ftruncate(fd, off_t(bytes.size())) != 0 || ::fsync(fd) != 0)
        fail(errno);
    if (::close(fd) != 0)
        RaiseErrno(errno, true);
#else
    Q_UNUSED(path);
    Q_UNUSED(bytes);
#endif
}

// Writes the bytes and commits. The write buffer is flushed, and checked,
// before the commit: QSaveFile's commit does not report a final flush that
// fails (a full disk), and would put the short file in place of the old one.
// On any failure the temporary file is dropped and the old file stays whole.
//
// A file with more than one hard link is written in place once the new text
// was complete in the temporary file, so that every name sees it: the
// temporary file goes, the old file's room is first grown to the new size
// (a full disk fails there, with the old text whole), then overwritten.
void CommitSaveFile(QSaveFile &file, const QByteArray &bytes)
{
    errno = 0;
    bool ok = file.write(bytes) == bytes.size();
    int err = errno;
    if (ok) {
        errno = 0;
        ok = file.flush();
        err = errno;
    }
    if (ok && HardLinkCount(file.fileName()) > 1) {
        file.cancelWriting();
        WriteInPlace(file.fileName(), bytes);
        return;
    }
    if (ok) {
        errno = 0;
        if (file.commit())
            return;
        err = errno;
    }
    const bool resource = file.error() == QFileDevice::ResourceError;
    file.cancelWriting();
    if (resource || IoErrorCodeForErrno(err, true) == ioDiskFull)
        throw EInOutError(ioDiskFull);
    RaiseErrno(err, true);
}

} // namespace

bool IsReadOnlyFile(const QString &path)
{
    return !path.isEmpty() && ModeIsReadOnly(ResolveLinks(path));
}

int IoErrorCodeForErrno(int err, bool writing)
{
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return ioPathNotFound;
    case EMFILE:
    case ENFILE:
        return ioTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return ioAccessDenied;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG:
        return ioDiskFull;
    default:
        return writing ? ioWriteFault : ioReadFault;
    }
}

FileStamp StampOf(const QString &path)
{
    FileStamp stamp;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || info.isDir())
        return stamp;
    stamp.path = info.canonicalFilePath();
    stamp.modifiedNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
    stamp.size = info.size();
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(stamp.path).constData(), &st) == 0) {
        stamp.inode = quint64(st.st_ino);
#ifdef Q_OS_LINUX
        stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
#endif
    }
#endif
    return stamp;
}

bool ChangedOnDisk(const FileStamp &stamp, const QString &path)
{
    if (stamp.path.isEmpty())
        return false;
    const FileStamp now = StampOf(path);
    if (now.path.isEmpty() || now.path != stamp.path)
        return false; // another file, or none any more: nothing to lose
    return !(now == stamp);
}

QString TooManyBytesReason(qint64 maxBytes)
{
    return LayerText("The file is larger than %1 bytes").arg(maxBytes);
}

QByteArray ReadWholeFile(const QString &path, qint64 maxBytes)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        throw EInOutError(path.isEmpty() || FolderExists(path) ? ioFileNotFound : ioPathNotFound);
    // Only a regular file is read: a pipe or a device would block or never end.
    if (!info.isFile() || !info.isReadable())
        throw EInOutError(ioAccessDenied);
    // A bounded read refuses a file too large by its size, and reads one byte
    // beyond the bound at most, should the file grow meanwhile.
    if (maxBytes > 0 && info.size() > maxBytes)
        throw EFOpenError(path, TooManyBytesReason(maxBytes));
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        if (errno == ENOENT)
            throw EInOutError(ioFileNotFound);
        RaiseErrno(errno, false);
    }
    errno = 0;
    QByteArray bytes = maxBytes > 0 ? file.read(maxBytes + 1) : file.readAll();
    if (file.error() != QFileDevice::NoError)
        RaiseErrno(errno, false);
    if (maxBytes > 0 && bytes.size() > maxBytes)
        throw EFOpenError(path, TooManyBytesReason(maxBytes));
    return bytes;
}

void WriteFileAtomically(const QString &path, const QByteArray &bytes, bool readOnlyAllowed)
{
    auto file = OpenSaveFile(path, readOnlyAllowed);
    CommitSaveFile(*file, bytes);
}

// --- TextFileReader --------------------------------------------------------

TextFileReader::TextFileReader(const QString &path, qint64 maxBytes) : data_(ReadWholeFile(path, maxBytes))
{
    const qsizetype end = data_.indexOf(kEndOfFile);
    if (end >= 0)
        data_.truncate(end);
    DecodedText decoded = DecodePlainText(data_);
    encoding_ = decoded.encoding;
    if (encoding_ == TextEncoding::Utf8Bom)
        pos_ = kUtf8BomLength;
    if (encoding_ == TextEncoding::Utf16Le || encoding_ == TextEncoding::Utf16Be) {
        // Lines and tokens are read byte by byte: the text goes on as UTF-8.
        data_ = decoded.text.toUtf8();
        encoding_ = TextEncoding::Utf8;
    }
}

TextFileReader::~TextFileReader() = default;

bool TextFileReader::Eof() const
{
    return pos_ >= data_.size();
}

QString TextFileReader::ReadLine()
{
    QByteArray line;
    while (pos_ < data_.size()) {
        const char c = data_[pos_++];
        if (c == '\n')
            break;
        if (c == '\r') {
            if (pos_ < data_.size() && data_[pos_] == '\n') {
                ++pos_;
                break;
            }
            continue; // a lone CR is left out of the line
        }
        line.append(c);
    }
    return encoding_ == TextEncoding::Cp1251 ? FromCp1251(line) : QString::fromUtf8(line);
}

void TextFileReader::SkipLine()
{
    ReadLine();
}

int TextFileReader::ReadInt()
{
    const qsizetype size = data_.size();
    while (pos_ < size && static_cast<unsigned char>(data_[pos_]) <= ' ')
        ++pos_;
    if (pos_ >= size)
        return 0;
    const qsizetype start = pos_;
    while (pos_ < size && pos_ - start < kMaxTokenLength
           && static_cast<unsigned char>(data_[pos_]) > ' ')
        ++pos_;
    const QString token = QString::fromLatin1(data_.constData() + start, pos_ - start);
    int value = 0;
    if (!TryStrToInt(token, &value))
        throw EInOutError(ioInvalidNumericInput);
    return value;
}

// --- TextFileWriter --------------------------------------------------------

TextFileWriter::TextFileWriter(const QString &path) : file_(OpenSaveFile(path)) {}

TextFileWriter::~TextFileWriter() = default; // an uncommitted QSaveFile discards

void TextFileWriter::Write(const QString &text)
{
    text_ += text;
}

void TextFileWriter::Write(long long value)
{
    text_ += QString::number(value);
}

void TextFileWriter::WriteLn(const QString &text)
{
    text_ += text;
    text_ += QLatin1String("\r\n");
}

void TextFileWriter::WriteLn(long long value)
{
    WriteLn(QString::number(value));
}

void TextFileWriter::Close()
{
    if (closed_)
        return;
    closed_ = true;
    CommitSaveFile(*file_, EncodePlainText(text_, TextEncoding::Cp1251));
}

namespace {

// The system's reason for a failed open or create, by the run-time error.
QString ReasonFor(const EInOutError &e)
{
    switch (e.ErrorCode()) {
    case ioFileNotFound: return LayerText("The system cannot find the file specified");
    case ioPathNotFound: return LayerText("The system cannot find the path specified");
    case ioAccessDenied: return LayerText("Access is denied");
    case ioDiskFull: return LayerText("There is not enough space on the disk");
    default: return e.Message();
    }
}

} // namespace

namespace {

QString NotRegularReason(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isFile())
        return QString();
    if (info.isDir())
        return LayerText("Access is denied");
    return LayerText("The file is not a regular file (a pipe, a device or a socket)");
}

} // namespace

QString TooLargeReason(qint64 maxChars)
{
    return LayerText("The file is larger than the text limit of %1 characters").arg(maxChars);
}

QByteArray ReadFileForLoad(const QString &path, qint64 maxChars)
{
    // Refused without reading: special files, and files of more than three
    // bytes a character allowed (plain text takes three at most; an RTF file
    // that large is refused too, which bounds what the reader builds).
    const QString notRegular = NotRegularReason(path);
    if (!notRegular.isEmpty())
        throw EFOpenError(path, notRegular);
    if (maxChars > 0 && QFileInfo(path).size() > 3 * maxChars)
        throw EFOpenError(path, TooLargeReason(maxChars));
    try {
        return ReadWholeFile(path);
    } catch (const EInOutError &e) {
        throw EFOpenError(path, ReasonFor(e));
    }
}

void WriteFileForSave(const QString &path, const QByteArray &bytes, bool readOnlyAllowed)
{
    try {
        WriteFileAtomically(path, bytes, readOnlyAllowed);
    } catch (const EInOutError &e) {
        if (e.ErrorCode() == ioFileNotFound || e.ErrorCode() == ioPathNotFound
            || e.ErrorCode() == ioAccessDenied)
            throw EFCreateError(path, ReasonFor(e));
        throw;
    }
}

} // namespace plat
