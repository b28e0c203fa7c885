/*
 * Encodes unsaved documents as recovery copies and finds those whose process has ended. A copy is
 * a text header followed by the body, with the body's length and MD5, so that ParseRecoveryFile
 * can undo EncodeRecoveryFile and notice damage. Its file name carries the program, pid, start
 * time and boot of the run that made it. FindOrphanedCopies drops living runs by those names,
 * locks each dead run through RecoveryClaims, and has ClassifyRecoveryFolder read and sort the
 * rest. The claims object must stay until the copies are dealt with, since releasing it lets
 * another process take them.
 */
#include "Recovery.h"

#include "Exceptions.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QLocale>
#include <algorithm>
#include <memory>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace plat {

namespace {

// The first line of a copy. Parsing compares it byte for byte, so changing it makes copies already
// on disk unreadable.
constexpr char kMagic[] = "VELMIRANT-RECOVERY 1";
constexpr int kBootChars = 8;              // of the boot identity in file names
constexpr qsizetype kMaxHeader = 64 * 1024; // a header is a few lines
const QLatin1String kCopySuffix(".rec");
const QLatin1String kClaim("claim");

QString g_folderOverride;

// Asks for up to 4096 bytes instead of going by the file's size, because files under /proc report
// a size of 0. A failed open gives an empty array.
QByteArray ReadSmallFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(4096);
}

// Header values are single lines: a backslash, CR and LF are escaped.
QByteArray Escape(const QString &value)
{
    QByteArray out;
    // Working byte by byte is enough: in UTF-8 the bytes of non-ASCII characters are all above 127
    // and cannot be taken for a backslash, CR or LF.
    for (const char c : value.toUtf8()) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

QString Unescape(QByteArrayView value)
{
    QByteArray out;
    out.reserve(value.size());
    // Each backslash takes the next byte with it, so two backslashes and an n become a backslash
    // and an n, not a line break. A lone backslash at the end stays.
    for (qsizetype i = 0; i < value.size(); ++i) {
        char c = value[i];
        if (c == '\\' && i + 1 < value.size()) {
            const char n = value[++i];
            c = n == 'n' ? '\n' : (n == 'r' ? '\r' : n);
        }
        out += c;
    }
    return QString::fromUtf8(out);
}

struct NamedEncoding {
    TextEncoding encoding;
    const char *name;
};
// These names go into the files, and both directions use the table. An encoding without a row
// would write no line, and parsing would then refuse the copy for a missing field.
constexpr NamedEncoding kEncodings[] = {
    {TextEncoding::Cp1251, "cp1251"},       {TextEncoding::Utf8, "utf-8"},
    {TextEncoding::Utf8Bom, "utf-8-bom"},   {TextEncoding::Utf16Le, "utf-16le"},
    {TextEncoding::Utf16Be, "utf-16be"},
};
struct NamedLineEnd {
    LineEnd ends;
    const char *name;
};
constexpr NamedLineEnd kLineEnds[] = {{LineEnd::CrLf, "crlf"}, {LineEnd::Lf, "lf"}, {LineEnd::Cr, "cr"}};

QByteArray Md5(QByteArrayView body)
{
    return QCryptographicHash::hash(body, QCryptographicHash::Md5).toHex();
}

bool ToInt64(QByteArrayView text, qint64 *value)
{
    bool ok = false;
    *value = text.toLongLong(&ok);
    return ok;
}

QString BootPrefix(const QString &boot)
{
    // Hyphens separate the parts of a file name, so they go before the cut: "1a2b3c4d-5e6f" gives
    // "1a2b3c4d". Cutting an already cut value changes nothing, so full and short identities can
    // be compared.
    QString b = boot;
    b.remove(QLatin1Char('-'));
    return b.left(kBootChars);
}

} // namespace

// --- Runs --------------------------------------------------------------------

std::optional<qint64> ParseProcStatStart(QByteArrayView stat)
{
    // The process name stands in parentheses and may itself hold spaces and ")", so counting
    // starts after the last one.
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    // Fields after the name: 3 (state) onwards; the start time is field 22.
    const QList<QByteArray> fields = stat.sliced(close + 1).toByteArray().simplified().split(' ');
    // Index 0 is field 3, so field 22 is index 19 and at least 20 entries are needed.
    constexpr int kStartField = 22 - 3;
    if (fields.size() <= kStartField)
        return std::nullopt;
    qint64 start = 0;
    if (!ToInt64(fields[kStartField], &start) || start < 0)
        return std::nullopt;
    return start;
}

std::optional<qint64> LivingProcessStart(QByteArrayView stat)
{
    // A zombie still has its stat line although the program has ended, so states Z, X and x count
    // as gone. For a living process an unreadable start time becomes 0, meaning unknown.
    const qsizetype close = stat.lastIndexOf(')');
    if (close >= 0) {
        const QByteArray state = stat.sliced(close + 1).toByteArray().trimmed().left(1);
        if (state == "Z" || state == "X" || state == "x")
            return std::nullopt;
    }
    return ParseProcStatStart(stat).value_or(0);
}

HostProcesses ThisHost()
{
    // Contract of startOf: nullopt means no such process, 0 a living one with unknown start,
    // anything else its start time. An unread boot identity stays empty, and RunAlive then skips
    // that comparison.
    HostProcesses host;
#ifdef Q_OS_LINUX
    QFile boot(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    if (boot.open(QIODevice::ReadOnly))
        host.boot = QString::fromLatin1(boot.readAll().trimmed());
    host.startOf = [](qint64 pid) -> std::optional<qint64> {
        if (pid <= 0)
            return std::nullopt;
        const QByteArray stat = ReadSmallFile(QStringLiteral("/proc/%1/stat").arg(pid));
        if (stat.isEmpty())
            return std::nullopt;
        return LivingProcessStart(stat);
    };
#elif defined(Q_OS_UNIX)
    host.startOf = [](qint64 pid) -> std::optional<qint64> {
        if (pid <= 0)
            return std::nullopt;
        // Signal 0 sends nothing and only checks the process. EPERM still proves that it exists,
        // under another user.
        if (::kill(pid_t(pid), 0) == 0 || errno == EPERM)
            return qint64(0);
        return std::nullopt;
    };
#else
    // Without a process table only this process is known to be alive.
    host.startOf = [](qint64 pid) -> std::optional<qint64> {
        if (pid == QCoreApplication::applicationPid())
            return qint64(0);
        return std::nullopt;
    };
#endif
    return host;
}

RunIdentity CurrentRun()
{
    static const RunIdentity run = [] {
        RunIdentity r;
#ifdef Q_OS_UNIX
        r.pid = ::getpid();
#endif
        const HostProcesses host = ThisHost();
        r.boot = host.boot;
        r.start = host.startOf ? host.startOf(r.pid).value_or(0) : 0;
        return r;
    }();
    return run;
}

bool RunAlive(const RunIdentity &run, const HostProcesses &host)
{
    // Pids and start times begin again after a boot, so a different boot settles it: the run is
    // dead, even if a process with that pid exists.
    if (!run.boot.isEmpty() && !host.boot.isEmpty()) {
        // A file name carries only the start of the boot identity.
        const QString a = BootPrefix(run.boot), b = BootPrefix(host.boot);
        if (a != b)
            return false;
    }
    const std::optional<qint64> start = host.startOf ? host.startOf(run.pid) : std::nullopt;
    if (!start)
        return false;
    // A pid can be given to a new process: a run recorded with start 81250 is dead if the pid now
    // has start 990400. When either start is unknown the run counts as alive, so its copies are
    // left alone.
    return run.start == 0 || *start == 0 || *start == run.start;
}

// --- Copies ------------------------------------------------------------------

QByteArray EncodeRecoveryFile(const RecoveryHeader &h, QByteArrayView body)
{
    QByteArray out = kMagic;
    out += '\n';
    // Values must hold no line break, or the header would be read wrongly. Free text therefore
    // goes through Escape; the rest are numbers, fixed words, hex digits and the time.
    const auto line = [&out](const char *key, const QByteArray &value) {
        out += key;
        out += ": ";
        out += value;
        out += '\n';
    };
    const FileForm &f = h.form;
    line("program", Escape(h.program));
    line("pid", QByteArray::number(h.owner.pid));
    line("boot", Escape(h.owner.boot));
    line("start", QByteArray::number(h.owner.start));
    line("caption", Escape(h.caption));
    line("path", Escape(f.path));
    line("form", f.plain ? "plain" : "rtf");
    for (const NamedEncoding &e : kEncodings)
        if (e.encoding == f.encoding)
            line("encoding", e.name);
    for (const NamedLineEnd &e : kLineEnds)
        if (e.ends == f.lineEnds)
            line("line-ends", e.name);
    line("separators-as-text", f.separatorsAsText ? "yes" : "no");
    line("stamp-path", Escape(f.stamp.path));
    line("stamp-mtime-ns", QByteArray::number(f.stamp.modifiedNs));
    line("stamp-size", QByteArray::number(f.stamp.size));
    line("stamp-inode", QByteArray::number(f.stamp.inode));
    // An empty list and a list of one empty string both read back as empty.
    line("lost", Escape(f.lost.join(QLatin1Char('\n'))));
    line("body", h.body == RecoveryBody::Rtf ? "rtf" : "text");
    line("time", h.time.toUTC().toString(Qt::ISODateWithMs).toLatin1());
    line("body-size", QByteArray::number(body.size()));
    line("body-md5", Md5(body));
    // The blank line ends the header. The body follows unescaped, and its recorded size counts
    // bytes, not characters.
    out += '\n';
    out += body;
    return out;
}

ParsedRecovery ParseRecoveryFile(const QByteArray &bytes)
{
    ParsedRecovery r;
    // The result keeps whatever was filled in before the failure, so header and body count only
    // when ok is true.
    const auto fail = [&r](const QString &problem) {
        r.ok = false;
        r.problem = problem;
        return r;
    };
    const QByteArray magic = QByteArray(kMagic) + '\n';
    if (!bytes.startsWith(magic))
        return fail(QStringLiteral("это не копия для восстановления"));
    // The search begins at the magic line's own newline, so a blank line directly after it also
    // ends the header; that file is then refused at its empty first line. Blank lines in the body
    // come later than the first match.
    const qsizetype end = bytes.indexOf("\n\n", magic.size() - 1);
    if (end < 0 || end > kMaxHeader)
        return fail(QStringLiteral("заголовок оборван"));
    QHash<QByteArray, QByteArray> fields;
    for (const QByteArray &l : bytes.mid(magic.size(), end - magic.size()).split('\n')) {
        // The first ": " divides key and value, so a value may contain more of them. An empty
        // value still has the separator, and a repeated key keeps the last value.
        const qsizetype colon = l.indexOf(": ");
        if (colon <= 0)
            return fail(QStringLiteral("строка заголовка не читается"));
        fields.insert(l.left(colon), l.mid(colon + 2));
    }
    // The remaining fields may be absent: texts then become empty, numbers keep their initial
    // values, and separators-as-text counts as no.
    for (const char *required :
         {"program", "pid", "encoding", "line-ends", "form", "body", "time", "body-size", "body-md5"})
        if (!fields.contains(required))
            return fail(QStringLiteral("в заголовке нет поля %1").arg(QLatin1String(required)));
    RecoveryHeader &h = r.header;
    FileForm &f = h.form;
    h.program = Unescape(fields.value("program"));
    h.owner.boot = Unescape(fields.value("boot"));
    h.caption = Unescape(fields.value("caption"));
    f.path = Unescape(fields.value("path"));
    f.stamp.path = Unescape(fields.value("stamp-path"));
    const QString lost = Unescape(fields.value("lost"));
    if (!lost.isEmpty())
        f.lost = lost.split(QLatin1Char('\n'));
    qint64 bodySize = -1, inode = 0;
    if (!ToInt64(fields.value("pid"), &h.owner.pid) || h.owner.pid <= 0
        || (fields.contains("start") && !ToInt64(fields.value("start"), &h.owner.start))
        || (fields.contains("stamp-mtime-ns") && !ToInt64(fields.value("stamp-mtime-ns"), &f.stamp.modifiedNs))
        || (fields.contains("stamp-size") && !ToInt64(fields.value("stamp-size"), &f.stamp.size))
        || (fields.contains("stamp-inode") && !ToInt64(fields.value("stamp-inode"), &inode))
        || !ToInt64(fields.value("body-size"), &bodySize) || bodySize < 0)
        return fail(QStringLiteral("число в заголовке не читается"));
    f.stamp.inode = quint64(inode);
    const QByteArray encoding = fields.value("encoding");
    const auto enc = std::find_if(std::begin(kEncodings), std::end(kEncodings),
                                  [&](const NamedEncoding &e) { return encoding == e.name; });
    const QByteArray ends = fields.value("line-ends");
    const auto le = std::find_if(std::begin(kLineEnds), std::end(kLineEnds),
                                 [&](const NamedLineEnd &e) { return ends == e.name; });
    const QByteArray form = fields.value("form"), body = fields.value("body");
    const QByteArray separators = fields.value("separators-as-text", "no");
    if (enc == std::end(kEncodings) || le == std::end(kLineEnds) || (form != "plain" && form != "rtf")
        || (body != "text" && body != "rtf") || (separators != "yes" && separators != "no"))
        return fail(QStringLiteral("неизвестная кодировка или форма документа"));
    f.encoding = enc->encoding;
    f.lineEnds = le->ends;
    f.plain = form == "plain";
    f.separatorsAsText = separators == "yes";
    h.body = body == "rtf" ? RecoveryBody::Rtf : RecoveryBody::Text;
    h.time = QDateTime::fromString(QString::fromLatin1(fields.value("time")), Qt::ISODateWithMs);
    if (!h.time.isValid())
        return fail(QStringLiteral("время в заголовке не читается"));
    h.time = h.time.toUTC();
    const qsizetype bodyStart = end + 2;
    // The length is checked before the checksum, so a cut-off file gets its own message: with
    // body-size 500, 480 bytes are too few and 520 too many.
    if (bytes.size() - bodyStart != bodySize)
        return fail(bytes.size() - bodyStart < bodySize ? QStringLiteral("файл оборван")
                                                        : QStringLiteral("файл длиннее, чем записано"));
    r.body = bytes.mid(bodyStart);
    if (Md5(r.body) != fields.value("body-md5"))
        return fail(QStringLiteral("содержимое повреждено"));
    r.ok = true;
    return r;
}

QByteArray TextRecoveryBody(const QString &rawText, const QList<int> &keptSeparators)
{
    // A separator becomes at most two characters, so one extra place for each is room enough for
    // the bare pointer. With paragraphs "a", "b", "c" and {1} kept, 5 + 2 characters are reserved;
    // the first separator becomes CR LF, the second stays, and truncate cuts 7 to 6.
    const qsizetype breaks = rawText.count(QChar(QChar::ParagraphSeparator));
    QString text(rawText.size() + breaks, Qt::Uninitialized);
    QChar *d = text.data();
    int paragraph = 0;
    auto kept = keptSeparators.cbegin();
    for (const QChar c : rawText) {
        if (c != QChar::ParagraphSeparator) {
            *d++ = c;
            continue;
        }
        // Both sequences are walked once, so keptSeparators must ascend. Entries below the current
        // paragraph, repeats included, are skipped; numbers past the last separator have no
        // effect.
        while (kept != keptSeparators.cend() && *kept < paragraph)
            ++kept;
        if (kept != keptSeparators.cend() && *kept == paragraph) {
            *d++ = c;
        } else {
            *d++ = QLatin1Char('\r');
            *d++ = QLatin1Char('\n');
        }
        ++paragraph;
    }
    text.truncate(d - text.data());
    return text.toUtf8();
}

QString RecoveryBodyText(QByteArrayView body)
{
    // The kept separators become line ends too, so the result no longer tells which ones they
    // were.
    QString text = QString::fromUtf8(body);
    text.replace(QChar(QChar::ParagraphSeparator), QLatin1String("\r\n"));
    return text;
}

// --- Folder and names ---------------------------------------------------------

QString RecoveryFolderFrom(const QString &xdgStateHome, const QString &home)
{
    QString base = xdgStateHome;
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = home + QLatin1String("/.local/state");
    // cleanPath also removes a trailing slash, so it is put back: "/data//" as base gives
    // "/data/velmirant/recovery/".
    QString folder = QDir::cleanPath(base + QLatin1String("/velmirant/recovery"));
    return folder + QLatin1Char('/');
}

QString RecoveryFolder()
{
    if (!g_folderOverride.isEmpty())
        return g_folderOverride;
    return RecoveryFolderFrom(qEnvironmentVariable("XDG_STATE_HOME"), QDir::homePath());
}

void OverrideRecoveryFolder(const QString &folder)
{
    g_folderOverride = folder;
    if (!g_folderOverride.isEmpty() && !g_folderOverride.endsWith(QLatin1Char('/')))
        g_folderOverride += QLatin1Char('/');
}

void EnsureRecoveryFolder(const QString &folder)
{
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir())
        throw EInOutError(ioAccessDenied);
    if (!info.exists() && !QDir().mkpath(folder))
        throw EInOutError(ioAccessDenied);
#ifdef Q_OS_UNIX
    struct stat st {};
    const QByteArray native = QFile::encodeName(folder);
    if (::stat(native.constData(), &st) != 0)
        throw EInOutError(IoErrorCodeForErrno(errno, true));
    if (st.st_uid != ::getuid())
        throw EInOutError(ioAccessDenied); // not this user's: nothing of theirs goes in
    // The copies hold document text, so only the owner may enter. The mask covers the set-id and
    // sticky bits too, so the mode must be exactly 0700.
    if ((st.st_mode & 07777) != 0700 && ::chmod(native.constData(), 0700) != 0)
        throw EInOutError(IoErrorCodeForErrno(errno, true));
#endif
}

QString RunFilePrefix(const QString &program, const RunIdentity &run)
{
    // For example "edit-4211-81250-1a2b3c4d-". ParseRunPrefix takes it apart again, so both must
    // change together. An unknown boot leaves its part empty, but the hyphen stays.
    return QStringLiteral("%1-%2-%3-%4-").arg(program).arg(run.pid).arg(run.start).arg(BootPrefix(run.boot));
}

QString RecoveryFileName(const QString &program, const RunIdentity &run, int n)
{
    return RunFilePrefix(program, run) + QString::number(n) + kCopySuffix;
}

namespace {

// "<program>-<pid>-<start>-<boot8>-" at the start of a name; the rest after it.
std::optional<RecoveryName> ParseRunPrefix(const QString &name, QString *rest)
{
    // The program's name may hold '-': the four fields are taken from the end
    // of the prefix, which ends at the last '-' before the rest.
    const qsizetype last = name.lastIndexOf(QLatin1Char('-'));
    if (last <= 0)
        return std::nullopt;
    const QStringList parts = name.left(last).split(QLatin1Char('-'));
    if (parts.size() < 4)
        return std::nullopt;
    RecoveryName r;
    // In "my-edit-4211-81250-1a2b3c4d-3.rec" the five parts give the pid at index 2, the start at
    // 3 and the boot at 4, and indexes 0 and 1 join to "my-edit". What follows the last hyphen
    // must therefore hold none itself.
    const qsizetype n = parts.size();
    bool pidOk = false, startOk = false;
    r.owner.pid = parts[n - 3].toLongLong(&pidOk);
    r.owner.start = parts[n - 2].toLongLong(&startOk);
    r.owner.boot = parts[n - 1];
    r.program = parts.mid(0, n - 3).join(QLatin1Char('-'));
    if (!pidOk || !startOk || r.owner.pid <= 0 || r.owner.start < 0 || r.program.isEmpty()
        || r.owner.boot.size() > kBootChars)
        return std::nullopt;
    *rest = name.mid(last + 1);
    return r;
}

} // namespace

std::optional<RecoveryName> ParseRecoveryFileName(const QString &name)
{
    QString rest;
    std::optional<RecoveryName> r = ParseRunPrefix(name, &rest);
    if (!r || !rest.endsWith(kCopySuffix))
        return std::nullopt;
    bool ok = false;
    r->n = rest.chopped(kCopySuffix.size()).toInt(&ok);
    // toInt also reads "007" and "+7". Writing the number back and comparing refuses such names,
    // so each n has one spelling.
    if (!ok || r->n <= 0 || QString::number(r->n) + kCopySuffix != rest)
        return std::nullopt;
    return r;
}

// --- Copies of dead runs -----------------------------------------------------

OrphanedCopies ClassifyRecoveryFolder(const QString &folder, const QStringList &names, const QString &program,
                                      const HostProcesses &host,
                                      const std::function<QByteArray(const QString &name)> &read)
{
    OrphanedCopies out;
    QString dir = folder;
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    // Each run is judged once and all its files share that verdict, even if the process ends
    // during the loop.
    QHash<QString, bool> aliveByPrefix;
    const auto deadRunOf = [&](const QString &name, RecoveryName *run) {
        QString rest;
        const std::optional<RecoveryName> r = ParseRunPrefix(name, &rest);
        if (!r || r->program != program)
            return false;
        *run = *r;
        const QString prefix = name.left(name.size() - rest.size());
        auto it = aliveByPrefix.find(prefix);
        if (it == aliveByPrefix.end())
            it = aliveByPrefix.insert(prefix, RunAlive(r->owner, host));
        return !*it;
    };
    for (const QString &name : names) {
        RecoveryName run;
        if (!deadRunOf(name, &run))
            continue;
        QString rest;
        ParseRunPrefix(name, &rest);
        if (rest.startsWith(kClaim))
            continue; // a run's claim: its lock, taken over or left by QLockFile
        // A file already set aside as damaged is passed over, so it is not reported again at every
        // start.
        if (!ParseRecoveryFileName(name)) {
            if (!name.endsWith(QLatin1String(".damaged")))
                out.leftovers.append(dir + name); // an unfinished write
            continue;
        }
        const QByteArray bytes = read(name);
        if (bytes.isEmpty()) {
            out.leftovers.append(dir + name); // made for a first write that never came
            continue;
        }
        const ParsedRecovery parsed = ParseRecoveryFile(bytes);
        const RunIdentity &h = parsed.header.owner;
        // The header has the full boot identity and the name only its start, so the header's is
        // cut first. A copy renamed to another run goes to damaged.
        const bool sameRun = h.pid == run.owner.pid && h.start == run.owner.start
                             && BootPrefix(h.boot) == run.owner.boot;
        if (!parsed.ok || parsed.header.program != program || !sameRun) {
            out.damaged.append(dir + name);
            continue;
        }
        out.copies.append({dir + name, parsed.header, parsed.body});
    }
    // Oldest first; copies with equal times keep the order of the names passed in.
    std::stable_sort(out.copies.begin(), out.copies.end(),
                     [](const RecoveryCopy &a, const RecoveryCopy &b) { return a.header.time < b.header.time; });
    return out;
}

// Destroying the QLockFile releases the lock and removes its file, so deleting a Lock gives up the
// claim.
struct RecoveryClaims::Lock {
    QString prefix;
    std::unique_ptr<QLockFile> file;
};

RecoveryClaims::RecoveryClaims() = default;

RecoveryClaims::~RecoveryClaims() { ReleaseAll(); }

void RecoveryClaims::ReleaseAll()
{
    qDeleteAll(locks_);
    locks_.clear();
}

bool RecoveryClaims::Claim(const QString &folder, const QString &program, const RunIdentity &run)
{
    const QString prefix = QDir(folder).filePath(RunFilePrefix(program, run));
    // Claiming again must succeed here: a second QLockFile on the same file would find it held, by
    // this very process, and fail.
    for (const Lock *l : locks_)
        if (l->prefix == prefix)
            return true;
    auto lock = std::make_unique<QLockFile>(prefix + kClaim);
    lock->setStaleLockTime(0); // held as long as the offer is open; a dead holder's claim is taken over
    // Does not wait. False means that another process holds the run or the lock file could not be
    // made; FindOrphanedCopies leaves the run out either way.
    if (!lock->tryLock(0))
        return false;
    locks_.append(new Lock{prefix, std::move(lock)});
    return true;
}

OrphanedCopies FindOrphanedCopies(const QString &program, RecoveryClaims &claims, const QString &folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return {};
    // The list is taken before any claim, so lock files made below are not in it.
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    const HostProcesses host = ThisHost();
    QHash<QString, bool> claimed;
    // Only runs this process claims are read: another program offers the rest.
    QStringList mine;
    for (const QString &name : names) {
        QString rest;
        const std::optional<RecoveryName> run = ParseRunPrefix(name, &rest);
        if (!run || run->program != program || RunAlive(run->owner, host))
            continue;
        const QString prefix = name.left(name.size() - rest.size());
        auto it = claimed.find(prefix);
        if (it == claimed.end())
            it = claimed.insert(prefix, claims.Claim(folder, program, run->owner));
        if (*it)
            mine.append(name);
    }
    return ClassifyRecoveryFolder(folder, mine, program, host, [&dir](const QString &name) {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    });
}

void RemoveRecoveryFiles(const QStringList &files)
{
    for (const QString &f : files)
        QFile::remove(f);
}

void SetAsideDamaged(const QStringList &files)
{
    for (const QString &f : files) {
        // QFile::rename does not replace an existing file, so an older one set aside under that
        // name goes first.
        QFile::remove(f + QLatin1String(".damaged"));
        QFile::rename(f, f + QLatin1String(".damaged"));
    }
}

// --- Texts -------------------------------------------------------------------

QString RecoveryQuestion(const QList<RecoveryCopy> &copies, const QStringList &damaged, bool restoresOne)
{
    QString text;
    if (!copies.isEmpty()) {
        text = QStringLiteral("Прошлая работа программы закончилась аварийно. Остались несохранённые изменения "
                              "в документах:\n");
        for (const RecoveryCopy &c : copies) {
            const QString &path = c.header.form.path;
            const QString name = path.isEmpty() ? c.header.caption : QDir::toNativeSeparators(path);
            text += QStringLiteral("\n  • %1 — %2")
                        .arg(name, c.header.time.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
        }
        text += QLatin1String("\n\n");
        // The last copy is the newest when the list comes sorted from ClassifyRecoveryFolder. With
        // a single copy the plain wording is used even when restoresOne is set.
        if (restoresOne && copies.size() > 1)
            text += QStringLiteral("«Восстановить» — открыть последний из них с несохранёнными изменениями; "
                                   "остальные будут предложены при следующем запуске.\n");
        else
            text += QStringLiteral("«Восстановить» — открыть их с несохранёнными изменениями.\n");
        text += QStringLiteral("«Удалить» — удалить эти копии; изменения будут потеряны.");
    }
    if (!damaged.isEmpty()) {
        if (!text.isEmpty())
            text += QLatin1String("\n\n");
        QStringList names;
        // Files are listed by name alone under the folder of the first, so they must all lie in
        // one folder, as those from ClassifyRecoveryFolder do.
        for (const QString &f : damaged)
            names.append(QFileInfo(f).fileName());
        text += QStringLiteral("Повреждённые копии для восстановления пропущены и отложены с расширением "
                               "«.damaged» в папке «%1»: %2.")
                    .arg(QDir::toNativeSeparators(QFileInfo(damaged.first()).absolutePath()),
                         names.join(QLatin1String(", ")));
    }
    return text;
}

QStringList RecoveryAnswers() { return {QStringLiteral("Восстановить"), QStringLiteral("Удалить")}; }

QString RecoveryWriteFailedText(const QString &folder, const QString &reason)
{
    // Both values go in with one arg call, so a percent sign in the folder is not taken for a
    // placeholder.
    return QStringLiteral("Не удалось записать копию для восстановления в папку «%1»: %2. Набранный текст "
                          "пока не защищён от сбоя — сохраните документ.")
        .arg(QDir::toNativeSeparators(folder), reason);
}

} // namespace plat
