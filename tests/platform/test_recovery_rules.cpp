// Recovery copies without windows: the file format, the runs that own
// copies, the folder and the names, which copies a program may take, and
// when a changed document is due for its copy.
#include "platform/Recovery.h"
#include "platform/RecoverySession.h"
#include "support/TestHelpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

using namespace plat;

namespace {

// A complete header that the tests change one field at a time. The owner is process id, boot
// identity and start time, in that order.
RecoveryHeader SampleHeader()
{
    RecoveryHeader h;
    h.program = QStringLiteral("KV_TE3");
    h.owner = {4242, QStringLiteral("0b1e6d3c-9a7f-4f0e-8d43-7c2a11f0e9ab"), 98765};
    h.caption = QStringLiteral("письмо.txt");
    h.form.path = QStringLiteral("/home/u/Документы/письмо.txt");
    h.form.plain = true;
    h.form.encoding = TextEncoding::Utf8;
    h.form.lineEnds = LineEnd::Lf;
    h.form.stamp = {h.form.path, 1700000000123456789, 1234, 987654};
    h.body = RecoveryBody::Text;
    // The 250 milliseconds matter: headers are compared whole, so a time written in whole seconds
    // would fail the round trip.
    h.time = QDateTime(QDate(2024, 5, 1), QTime(10, 31, 2, 250), Qt::UTC);
    return h;
}

// A host where the listed processes run.
HostProcesses Host(const QString &boot, std::map<qint64, qint64> startOfPid)
{
    // The lookup captures the map by value and so outlives this call. An absent id gives no value,
    // which means that no such process runs.
    return {boot, [startOfPid](qint64 pid) -> std::optional<qint64> {
                const auto it = startOfPid.find(pid);
                if (it == startOfPid.end())
                    return std::nullopt;
                return it->second;
            }};
}

} // namespace

// Encodes a header and body, parses the bytes and expects both back unchanged, for encodings, line
// ends, kinds of body and awkward paths.
TEST(RecoveryFile, HeaderAndBodyComeBackAsWritten)
{
    struct Case {
        const char *what;
        std::function<void(RecoveryHeader &)> change;
        QByteArray body;
    };
    // Bodies hold zero bytes and blank lines, which must not be taken for the end of the header.
    // Paths hold line breaks, which must not split a header line, and backslashes, which must not
    // be confused with whatever marks such breaks.
    const Case cases[] = {
        {"plain UTF-8 text", [](RecoveryHeader &) {}, QStringLiteral("Привет\r\nмир\u2028!").toUtf8()},
        {"an empty body", [](RecoveryHeader &) {}, QByteArray()},
        {"a document without a file",
         [](RecoveryHeader &h) {
             h.form = NewFileForm(true);
             h.caption = QStringLiteral("Безымянный файл 3");
         },
         "x"},
        {"RTF, Windows-1251, CR LF, with what its load lost",
         [](RecoveryHeader &h) {
             h.form.plain = false;
             h.form.encoding = TextEncoding::Cp1251;
             h.form.lineEnds = LineEnd::CrLf;
             h.form.lost = QStringList{QStringLiteral("рисунки"), QStringLiteral("таблицы (останется только текст)")};
             h.body = RecoveryBody::Rtf;
         },
         "{\\rtf1 {\\b bold}\\par\n\n}"},
        {"plain text with formatting given since, kept as RTF",
         [](RecoveryHeader &h) { h.body = RecoveryBody::Rtf; }, "{\\rtf1 x}"},
        {"UTF-8 with a byte-order mark, CR",
         [](RecoveryHeader &h) {
             h.form.encoding = TextEncoding::Utf8Bom;
             h.form.lineEnds = LineEnd::Cr;
         },
         QByteArray("\0\x01\xff\n\n", 5)},
        {"UTF-16 LE with separators as text",
         [](RecoveryHeader &h) {
             h.form.encoding = TextEncoding::Utf16Le;
             h.form.separatorsAsText = true;
         },
         "a"},
        {"UTF-16 BE", [](RecoveryHeader &h) { h.form.encoding = TextEncoding::Utf16Be; }, "b"},
        {"a path with line breaks, backslashes and a colon",
         [](RecoveryHeader &h) { h.form.path = QStringLiteral("/tmp/a\\b\nc\rd: e\\n.txt"); },
         "body"},
        {"a run whose host has no boot identity",
         [](RecoveryHeader &h) { h.owner = {7, QString(), 0}; },
         "body"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh sample for each case, so that one case's change does not reach the next.
        RecoveryHeader h = SampleHeader();
        c.change(h);
        const ParsedRecovery back = ParseRecoveryFile(EncodeRecoveryFile(h, c.body));
        ASSERT_TRUE(back.ok) << back.problem.toStdString();
        EXPECT_EQ(back.header, h);
        EXPECT_EQ(back.body, c.body);
    }
}

// Damages one good copy in one way per case. Every case must be refused, and with a problem text,
// since callers can show nothing else.
TEST(RecoveryFile, AnythingButAWholeCopyIsRefusedWithAReason)
{
    const QByteArray good = EncodeRecoveryFile(SampleHeader(), "Текст документа");
    // Guards the cases below: if the undamaged copy were refused too, they would all pass without
    // testing their own damage.
    ASSERT_TRUE(ParseRecoveryFile(good).ok);
    const auto replaced = [&good](const char *from, const char *to) {
        QByteArray b = good;
        // If the header's wording changes, the replacement would find nothing and test an
        // undamaged file; this check names the text that was not found.
        EXPECT_TRUE(b.contains(from)) << from;
        return b.replace(from, to);
    };
    QByteArray flipped = good;
    // Turns byte 0x82 into 0xA2, which leaves the length right and the text valid UTF-8. A check
    // of the content itself is needed to notice it.
    flipped[flipped.size() - 3] = char(flipped[flipped.size() - 3] ^ 0x20);
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"another file", "hello\n\nworld"},
        {"cut in the body", good.chopped(1)},
        {"cut in the header", good.left(60)},
        {"a byte more", good + "x"},
        {"a changed byte in the body", flipped},
        {"without the program", replaced("program: KV_TE3\n", "")},
        {"a process id that is no number", replaced("pid: 4242", "pid: 42x")},
        {"a process id of zero", replaced("pid: 4242", "pid: 0")},
        {"an unknown encoding", replaced("encoding: utf-8", "encoding: koi8-r")},
        {"an unknown form", replaced("form: plain", "form: html")},
        {"an unknown body", replaced("body: text", "body: html")},
        {"without the body's form", replaced("body: text\n", "")},
        {"an unknown line end", replaced("line-ends: lf", "line-ends: nel")},
        {"a time that is no time", replaced("time: 2024", "time: x024")},
        {"a header line without a value", replaced("form: plain\n", "form\n")},
        {"a negative body size", replaced("body-size: ", "body-size: -")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const ParsedRecovery r = ParseRecoveryFile(c.bytes);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.problem.isEmpty());
    }
}

TEST(RecoveryFile, ATextBodyEndsParagraphsInCrLfAndKeepsTheSeparatorsItWasToldOf)
{
    // The document's raw text ends paragraphs in U+2029; U+2028 and the vertical tab break lines
    // within one and pass through unchanged.
    const QChar ps(QChar::ParagraphSeparator), ls(QChar::LineSeparator);
    const struct {
        QString raw;
        // Numbers of the separators to keep, counted from 0 among the paragraph separators and not
        // by character. In "a, b, c" with two separators, {1} keeps the second and turns the first
        // into CR LF; {5} with two separators matches none and changes nothing.
        QList<int> kept;
        QString body;
    } cases[] = {
        {QString(), {}, QString()},
        {QStringLiteral("одна строка"), {}, QStringLiteral("одна строка")},
        {QStringLiteral("a") + ps + "b" + ps + "c", {}, QStringLiteral("a\r\nb\r\nc")},
        {QStringLiteral("a") + ps + "b" + ps + "c", {1}, QStringLiteral("a\r\nb") + ps + "c"},
        {QStringLiteral("a") + ps + "b" + ps + "c", {0, 1}, QStringLiteral("a") + ps + "b" + ps + "c"},
        {QStringLiteral("a") + ls + "b\vc" + ps, {}, QStringLiteral("a") + ls + "b\vc\r\n"},
        {QString(2, ps), {5}, QStringLiteral("\r\n\r\n")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(QString::fromUtf8(TextRecoveryBody(c.raw, c.kept)), c.body);
        // Reading a body back for its text turns kept separators into CR LF as well, so the
        // difference exists in the file but not in the text returned.
        EXPECT_EQ(RecoveryBodyText(TextRecoveryBody(c.raw, c.kept)),
                  QString(c.body).replace(ps, QLatin1String("\r\n")));
    }
}

// The start time is the twentieth field after the name, counting the state letter as the first.
// Too few fields, no name or a value that is no number gives no result.
TEST(RecoveryRuns, StartTimeIsReadFromProcStat)
{
    const struct {
        QByteArray stat;
        std::optional<qint64> start;
    } cases[] = {
        {"1234 (KV_TE3) S 1 1234 1234 0 -1 4194560 5000 0 0 0 120 30 0 0 20 0 4 0 98765 812345344 20000", 98765},
        // The process name may hold blanks and parentheses.
        {"77 (a) b (c)) R 1 77 77 0 -1 0 0 0 0 0 0 0 0 0 20 0 1 0 5 100 10", 5},
        {"77 (short) R 1 2 3", std::nullopt},
        {"no name at all", std::nullopt},
        {"77 (x) R 1 77 77 0 -1 0 0 0 0 0 0 0 0 0 20 0 1 0 soon 100 10", std::nullopt},
    };
    // In the second case the name is "a) b (c)", so the fields have to be counted from the last
    // closing parenthesis; from the first one the count would be off.
    for (const auto &c : cases)
        EXPECT_EQ(ParseProcStatStart(c.stat), c.start) << c.stat.toStdString();
}

// A process in state Z or X still has its stat line and start time, yet no longer runs, so
// LivingProcessStart must give no value for it.
TEST(RecoveryRuns, AKilledProcessWaitingToBeReapedIsNotAlive)
{
    const struct {
        QByteArray stat;
        // No value means not alive, while 0 means alive with an unknown start. ParseProcStatStart
        // differs here: for a short line it gives no value.
        std::optional<qint64> start;
    } cases[] = {
        {"8116 (Quenpad1) S 1 8116 8116 0 -1 0 0 0 0 0 0 0 0 0 20 0 4 0 1593942 100 10", 1593942},
        {"8116 (Quenpad1) Z 1 8116 8116 0 -1 0 0 0 0 0 0 0 0 0 20 0 1 0 1593942 0 0", std::nullopt},
        {"8116 (Quenpad1) X 1 8116 8116 0 -1 0 0 0 0 0 0 0 0 0 20 0 1 0 1593942 0 0", std::nullopt},
        // A name that looks like a state does not count.
        {"8116 (a) Z (b) R 1 8116 8116 0 -1 0 0 0 0 0 0 0 0 0 20 0 1 0 7 0 0", 7},
        // Alive with a start time that cannot be read: alive all the same.
        {"8116 (Quenpad1) R 1 2 3", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LivingProcessStart(c.stat), c.start) << c.stat.toStdString();
}

// Process ids are used again, so a run is matched by id, boot and start time together. Whatever
// either side does not know is not held against the run, which makes doubtful runs count as alive
// and keeps their copies from being taken.
TEST(RecoveryRuns, ARunIsAliveOnlyAsTheSameProcessOfTheSameBoot)
{
    const QString boot = QStringLiteral("0b1e6d3c-9a7f-4f0e-8d43-7c2a11f0e9ab");
    // Process 100 runs with a known start; process 200 runs, but the host cannot tell its start.
    const HostProcesses host = Host(boot, {{100, 5000}, {200, 0}});
    const struct {
        const char *what;
        RunIdentity run;
        bool alive;
    } cases[] = {
        {"the same process", {100, boot, 5000}, true},
        {"the boot as a file name keeps it", {100, QStringLiteral("0b1e6d3c"), 5000}, true},
        {"the process id used again by a later process", {100, boot, 4999}, false},
        {"no process with that id", {300, boot, 5000}, false},
        {"an earlier boot", {100, QStringLiteral("ffffffff-9a7f-4f0e-8d43-7c2a11f0e9ab"), 5000}, false},
        {"a run that knew no boot", {100, QString(), 5000}, true},
        {"a run that knew no start", {100, boot, 0}, true},
        {"a host that tells no start", {200, boot, 123}, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RunAlive(c.run, host), c.alive) << c.what;
    // A host without a boot identity judges by the process alone.
    EXPECT_TRUE(RunAlive({100, boot, 5000}, Host(QString(), {{100, 5000}})));
}

TEST(RecoveryRuns, ThisProcessIsAliveAndAnEndedOneIsNot)
{
    const RunIdentity me = CurrentRun();
    EXPECT_TRUE(RunAlive(me, ThisHost()));
    // Checks the real host through /proc instead of a made-up one, first with this very process
    // and then with a start time that is not its own.
    RunIdentity before = me;
    // Must not become 0, which would mean an unknown start and match by id alone; hence a start of
    // 1 goes up to 2 instead of down.
    before.start = me.start > 1 ? me.start - 1 : me.start + 1; // the same id, another process
    // If the host tells no start for this process, a differing start proves nothing and the run
    // would still count as alive.
    if (me.start != 0)
        EXPECT_FALSE(RunAlive(before, ThisHost()));
}

// A relative state folder is ignored, as the XDG rules ask, and counts like an unset one. The
// result ends in a single slash, with or without one in the input, so a file name can be appended
// directly.
TEST(RecoveryFolder, StateHomeOrTheDefaultBelowHome)
{
    const struct {
        QString xdg;
        QString expected;
    } cases[] = {
        {QStringLiteral("/var/state"), QStringLiteral("/var/state/velmirant/recovery/")},
        {QStringLiteral("/var/state/"), QStringLiteral("/var/state/velmirant/recovery/")},
        {QString(), QStringLiteral("/home/u/.local/state/velmirant/recovery/")},
        {QStringLiteral("relative/state"), QStringLiteral("/home/u/.local/state/velmirant/recovery/")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RecoveryFolderFrom(c.xdg, QStringLiteral("/home/u")), c.expected) << c.xdg.toStdString();
}

TEST(RecoveryFolder, MadeForItsOwnerOnlyAndCopiesReadableByNoOneElse)
{
    QTemporaryDir home;
    // The "state" folder does not exist yet, so the first write has to make the whole path.
    const QString folder = RecoveryFolderFrom(home.filePath(QStringLiteral("state")), home.path());
    WriteRecoveryFile(folder, QStringLiteral("a.rec"), "copy");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
    // The mask takes in the set-id and sticky bits too, so the mode must be exactly 0700 whatever
    // the umask of the test run.
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    ASSERT_EQ(::stat(QFile::encodeName(folder + QStringLiteral("a.rec")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    // A folder opened up by someone is closed again at the next write.
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    WriteRecoveryFile(folder, QStringLiteral("a.rec"), "copy 2");
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    // A file where the folder should be is a failure, not a crash.
    QFile(home.filePath(QStringLiteral("blocked"))).open(QIODevice::WriteOnly);
    // The name is taken by a plain file, so no folder can be made there; the write must report
    // this with a message that is not empty.
    EXPECT_FALSE(MessageOf([&] { WriteRecoveryFile(home.filePath(QStringLiteral("blocked")), "a.rec", "x"); })
                     .isEmpty());
}

// RecoveryFileName and ParseRecoveryFileName must agree, because a folder scan has the name alone
// to judge by before a file is opened.
TEST(RecoveryNames, NamesCarryTheRunAndReadBack)
{
    const RunIdentity run{4242, QStringLiteral("0b1e6d3c-9a7f-4f0e-8d43-7c2a11f0e9ab"), 98765};
    // The second program has dashes of its own. In "Quen-pad-1-4242-98765-0b1e6d3c-12.rec" the
    // fields can be told apart from the end, where the last four are number, boot, start and
    // process id.
    for (const QString program : {QStringLiteral("KV_TE3"), QStringLiteral("Quen-pad-1")}) {
        const QString name = RecoveryFileName(program, run, 12);
        // Claims and unfinished files are built on the same prefix, which ties them to the run.
        EXPECT_TRUE(name.startsWith(RunFilePrefix(program, run)));
        const std::optional<RecoveryName> back = ParseRecoveryFileName(name);
        ASSERT_TRUE(back) << name.toStdString();
        EXPECT_EQ(back->program, program);
        EXPECT_EQ(back->owner.pid, 4242);
        EXPECT_EQ(back->owner.start, 98765);
        // The name carries the first eight characters of the boot identity, so what is read back
        // is shorter than what went in.
        EXPECT_EQ(back->owner.boot, QStringLiteral("0b1e6d3c"));
        EXPECT_EQ(back->n, 12);
    }
    EXPECT_EQ(RecoveryFileName(QStringLiteral("KV_TE3"), run, 1), QStringLiteral("KV_TE3-4242-98765-0b1e6d3c-1.rec"));
    // In turn: an unfinished file, a copy number of zero, one with a leading zero, an id that is
    // no number, no program, a run's claim and an unrelated file.
    for (const char *other : {"KV_TE3-4242-98765-0b1e6d3c-1.rec.Xy12Ab", "KV_TE3-4242-98765-0b1e6d3c-0.rec",
                              "KV_TE3-4242-98765-0b1e6d3c-01.rec", "KV_TE3-42x2-98765-0b1e6d3c-1.rec",
                              "4242-98765-0b1e6d3c-1.rec", "KV_TE3-4242-98765-0b1e6d3c-claim", "notes.txt"})
        EXPECT_FALSE(ParseRecoveryFileName(QString::fromLatin1(other))) << other;
}

// Fills a folder held in memory with copies of living, ended and foreign runs, and checks what
// ClassifyRecoveryFolder takes, reports as damaged, lists as leftovers or passes over.
TEST(RecoveryFolderContents, AProgramTakesOnlyItsOwnDeadRunsCopies)
{
    const QString boot = QStringLiteral("0b1e6d3c-9a7f-4f0e-8d43-7c2a11f0e9ab");
    // Run `earlierBoot` has the id and start of the living run and differs by its boot alone, so a
    // comparison without the boot would miss its copy.
    const RunIdentity live{100, boot, 5000}, dead{200, boot, 6000}, reused{300, boot, 7000},
        earlierBoot{100, QStringLiteral("aaaaaaaa-0000-0000-0000-000000000000"), 5000};
    // Process 300 runs, but it is not the run that wrote its copy.
    const HostProcesses host = Host(boot, {{100, 5000}, {300, 7777}});
    const QString editor = QStringLiteral("KV_TE3");
    std::map<QString, QByteArray> files;
    // Stores a well-formed copy whose name and header agree, and returns the name so that a case
    // can damage or look for it.
    const auto copy = [&](const QString &program, const RunIdentity &run, int n, const QDateTime &time,
                          const QByteArray &body) {
        RecoveryHeader h = SampleHeader();
        h.program = program;
        h.owner = run;
        h.time = time;
        const QString name = RecoveryFileName(program, run, n);
        files[name] = EncodeRecoveryFile(h, body);
        return name;
    };
    const QDateTime t0(QDate(2024, 5, 1), QTime(9, 0), Qt::UTC);
    copy(editor, live, 1, t0, "live run");
    const QString deadLate = copy(editor, dead, 1, t0.addSecs(60), "dead, later");
    const QString deadEarly = copy(editor, dead, 2, t0, "dead, earlier");
    const QString reusedCopy = copy(editor, reused, 1, t0, "pid used again");
    const QString oldBoot = copy(editor, earlierBoot, 1, t0, "earlier boot");
    copy(QStringLiteral("Quenpad1"), dead, 3, t0, "the notepad's");
    const QString cut = copy(editor, dead, 4, t0, "cut short");
    // Two bytes off the end leave the body shorter than its header says.
    files[cut].chop(2);
    // A copy named for one run whose header names another.
    const QString foreign = RecoveryFileName(editor, dead, 5);
    // The inner call also leaves copy 6 of the living run in the folder; its bytes are then stored
    // under the ended run's name. Such a copy is reported as damaged, since its owner is in doubt.
    files[foreign] = files[copy(editor, live, 6, t0, "x")];
    const QString unfinished = RunFilePrefix(editor, dead) + QStringLiteral("1.rec.Xy12Ab");
    files[unfinished] = "half";
    const QString empty = RecoveryFileName(editor, dead, 8); // made for a first write that never came
    files[empty] = QByteArray();
    // The claim and the copy already set aside appear in none of the three lists expected below.
    files[RunFilePrefix(editor, dead) + QStringLiteral("claim")] = "lock";
    files[RunFilePrefix(editor, dead) + QStringLiteral("7.rec.damaged")] = "set aside before";
    files[RunFilePrefix(editor, live) + QStringLiteral("1.rec.Xy12Ab")] = "a live run is writing";
    files[QStringLiteral("notes.txt")] = "not ours";

    QStringList names;
    for (const auto &[name, bytes] : files)
        names.append(name);
    QStringList read;
    const OrphanedCopies found =
        ClassifyRecoveryFolder(QStringLiteral("/r"), names, editor, host, [&](const QString &name) {
            // Records which files are opened, for the check at the end that names alone ruled out
            // the others.
            read.append(name);
            return files.at(name);
        });

    QStringList taken;
    for (const RecoveryCopy &c : found.copies)
        taken.append(QString::fromUtf8(c.body));
    // Oldest first; equal times in name order.
    EXPECT_EQ(taken, (QStringList{QStringLiteral("earlier boot"), QStringLiteral("dead, earlier"),
                                  QStringLiteral("pid used again"), QStringLiteral("dead, later")}));
    EXPECT_EQ(found.copies.last().file, QStringLiteral("/r/") + deadLate);
    // Both belong to an ended run of this program but cannot be trusted as copies, so their paths
    // are handed back apart from the good ones.
    EXPECT_EQ(found.damaged, (QStringList{QStringLiteral("/r/") + cut, QStringLiteral("/r/") + foreign}));
    // A half-written file and an empty one hold nothing to recover, so they count as leftovers and
    // not as damage.
    EXPECT_EQ(found.leftovers, (QStringList{QStringLiteral("/r/") + unfinished, QStringLiteral("/r/") + empty}));
    // Live runs' and other programs' files are not even read.
    for (const QString &name : read) {
        // The prefix includes the boot, so the earlier boot's copy, with the same id and start,
        // may still be read.
        EXPECT_FALSE(name.startsWith(RunFilePrefix(editor, live))) << name.toStdString();
        EXPECT_TRUE(name.startsWith(editor)) << name.toStdString();
    }
    (void)deadEarly;
    (void)reusedCopy;
    (void)oldBoot;
}

// A claim locks one run of one program in a folder. The two objects stand for two programs started
// at the same moment, which must not both offer the same copies.
TEST(RecoveryFolderContents, ARunsCopiesAreClaimedByOneProgramAtATime)
{
    QTemporaryDir dir;
    const RunIdentity dead{2, QStringLiteral("0b1e6d3c"), 1};
    RecoveryClaims first, second;
    EXPECT_TRUE(first.Claim(dir.path(), QStringLiteral("KV_TE3"), dead));
    // Asking again for a claim already held succeeds, so a caller need not remember what it has
    // claimed.
    EXPECT_TRUE(first.Claim(dir.path(), QStringLiteral("KV_TE3"), dead)); // held already
    EXPECT_FALSE(second.Claim(dir.path(), QStringLiteral("KV_TE3"), dead));
    EXPECT_TRUE(second.Claim(dir.path(), QStringLiteral("Quenpad1"), dead)); // another program's run
    // Letting go must free the run at once, so that the second claimant gets it without waiting
    // for the first to be destroyed.
    first.ReleaseAll();
    EXPECT_TRUE(second.Claim(dir.path(), QStringLiteral("KV_TE3"), dead));
}

// A claimant may die while it holds its claim. Its file stays behind and must not lock the copies
// away for good.
TEST(RecoveryFolderContents, ClaimOfAProcessThatDiedIsTakenOver)
{
    QTemporaryDir dir;
    const RunIdentity dead{2, QStringLiteral("0b1e6d3c"), 1};
    // The file has to carry the very name that Claim uses, or the test would pass without meeting
    // the old lock.
    const QString claim = QDir(dir.path()).filePath(RunFilePrefix(QStringLiteral("KV_TE3"), dead) + "claim");
    {
        QFile f(claim); // as QLockFile writes it: pid, application name, host
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The host name must be this machine's, since QLockFile judges by the process id for locks
        // of its own host; the id 999999 is expected to belong to no running process.
        f.write("999999\nKV_TE3\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    RecoveryClaims claims;
    EXPECT_TRUE(claims.Claim(dir.path(), QStringLiteral("KV_TE3"), dead));
}

// When the copies of a document typed at the given times are taken.
static std::vector<qint64> CopiesTaken(const std::vector<qint64> &keys, int pause = 2000, int longest = 30000)
{
    // Plays the schedule on a made-up clock of milliseconds, without timers, so the results do not
    // depend on the machine's speed.
    CopySchedule s(pause, longest);
    std::vector<qint64> taken;
    size_t i = 0;
    // Goes on after the last key until no copy is pending, which is how the final pause gets its
    // copy.
    while (i < keys.size() || s.Pending()) {
        // Handles whichever comes first, the due copy or the next key. At equal times the copy
        // goes first, so that key counts as a change after it.
        if (s.Pending() && (i == keys.size() || s.DueAt() <= keys[i])) {
            taken.push_back(s.DueAt());
            // Ends the stretch; without it the copy would stay pending and the loop would not end.
            s.Taken();
        } else {
            s.Changed(keys[i++]);
        }
    }
    return taken;
}

// Two limits work together: a copy is due 2000 ms after the last key, but no later than 30000 ms
// after the first key not yet copied.
TEST(RecoverySchedule, ACopyFollowsAPauseAndLongTypingIsCopiedEveryThirtySeconds)
{
    // Keys 500 ms apart keep the pause of 2000 ms from running out, so the longer limit has to
    // bring the copies.
    std::vector<qint64> steady; // a key every half second for 65 s
    for (qint64 t = 0; t <= 65000; t += 500)
        steady.push_back(t);
    // In steady typing the copy at 30000 precedes the key of the same moment, which opens a new
    // stretch due at 60000. The key at 60000 opens a third, and the last key at 65000 brings its
    // copy at 67000. With keys at 0, 1000 and 2500 the pause counts from the last: 2500 + 2000 =
    // 4500.
    const struct {
        const char *what;
        std::vector<qint64> keys;
        std::vector<qint64> taken;
    } cases[] = {
        {"one key", {0}, {2000}},
        {"each key moves the pause on", {0, 1000, 2500}, {4500}},
        {"a key just as the copy is due starts a new stretch", {0, 2000}, {2000, 4000}},
        {"two bursts", {0, 500, 1000, 11000}, {3000, 13000}},
        {"steady typing", steady, {30000, 60000, 67000}},
        {"no keys, no copy", {}, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CopiesTaken(c.keys), c.taken) << c.what;
}
