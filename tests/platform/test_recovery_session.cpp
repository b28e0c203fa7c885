// The recovery session over real text controls: when copies are written
// and removed, what they hold, what a failure does, and the offer at
// start-up of the copies dead runs left.
#include "platform/Recovery.h"
#include "platform/RecoverySession.h"
#include "platform/TextControls.h"
#include "support/RecoveryCopies.h"
#include "support/ScriptedServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace plat;

namespace {

// Each session here runs under this name, and so do the dead copies meant to be offered. A copy
// under another name, such as OtherProgram in the offer test, has to be left alone.
const QString kProgram = QStringLiteral("TestProgram");

// Each test gets a temporary folder of its own and points the recovery folder at a subfolder of
// it, so copies left by one test are not found by the next. The override is set through a free
// function and outlives the fixture object, which is why TearDown has to set it again.
class RecoverySessionTest : public ::testing::Test {
protected:
    QTemporaryDir state;
    test::ScopedScriptedServices services;

    void SetUp() override { OverrideRecoveryFolder(state.filePath(QStringLiteral("recovery"))); }
    void TearDown() override { OverrideRecoveryFolder(QString()); }

    // Watch takes a function that gives the caption, not a string. The lambda holds its own copy,
    // so it stays valid after the argument is gone.
    static std::function<QString()> Caption(const QString &caption)
    {
        return [caption] { return caption; };
    }
    // A plain file's form, as a load gives it.
    static FileForm PlainForm(const QString &path, TextEncoding encoding, LineEnd ends)
    {
        // Fields not set below keep what NewFileForm gives them, so a test can compare whole forms
        // and not only these three fields.
        FileForm f = NewFileForm(true);
        f.path = path;
        f.encoding = encoding;
        f.lineEnds = ends;
        return f;
    }
    // A copy of a run that has ended (another boot), as a dead run left it.
    static QString WriteDeadCopy(const QString &program, int n, const QString &caption, const QByteArray &body,
                                 const QDateTime &time, qint64 pid = 77)
    {
        RecoveryHeader h;
        h.program = program;
        // The boot id is what makes the owner a dead one: a process with pid 77 may well be
        // running during the test, but none of this boot can carry that id.
        h.owner = {pid, QStringLiteral("deadbeef-0000-0000-0000-000000000000"), 1};
        h.caption = caption;
        h.time = time;
        // Program and owner are the same for several copies in one test, so n has to differ
        // between them, as 1 and 2 do in the offer test; otherwise the names would not.
        const QString name = RecoveryFileName(program, h.owner, n);
        WriteRecoveryFile(RecoveryFolder(), name, EncodeRecoveryFile(h, body));
        // Joined without a separator: RecoveryFolder() has to end in one.
        return RecoveryFolder() + name;
    }
};

} // namespace

TEST_F(RecoverySessionTest, AChangedDocumentIsCopiedAfterThePauseAndAnUnchangedOneNever)
{
    TMemo memo;
    RecoverySession session(kProgram);
    // The first value is well below the 300 waited further down, so a copy scheduled by mistake
    // would have time to show itself.
    session.SetTimings(40, 1000);
    session.Watch(&memo, Caption(QStringLiteral("a.txt")));
    memo.SetText(QStringLiteral("read from a file\r\nline 2")); // not modified
    const FileForm form = PlainForm(QStringLiteral("/docs/a.txt"), TextEncoding::Utf8, LineEnd::Lf);
    memo.SetForm(form);
    // Absence can only be shown by waiting the whole time out, so a passing run spends all 300
    // here. Both SetText and SetForm came after Watch, which shows that neither counts as a
    // change.
    EXPECT_FALSE(test::WaitUntil([] { return !test::RecoveryCopies().isEmpty(); }, 300));

    // The cursor is still at the start, so the typed word comes before the text that was set.
    memo.insertPlainText(QStringLiteral("Набрано "));
    ASSERT_TRUE(test::WaitUntil([] { return !test::RecoveryCopies().isEmpty(); }));
    ASSERT_EQ(test::RecoveryCopies().size(), 1);
    const ParsedRecovery copy = test::ReadRecoveryCopy(session.CopyPath(&memo));
    ASSERT_TRUE(copy.ok) << copy.problem.toStdString();
    EXPECT_EQ(copy.header.program, kProgram);
    EXPECT_EQ(copy.header.owner, CurrentRun());
    EXPECT_EQ(copy.header.caption, QStringLiteral("a.txt"));
    EXPECT_EQ(copy.header.form, form);
    EXPECT_EQ(copy.header.body, RecoveryBody::Text);
    // The form says Lf, yet the text comes back with \r\n as the control gives it: the file's line
    // ends are kept in the header's form, not applied to the copied text.
    EXPECT_EQ(RecoveryBodyText(copy.body), QStringLiteral("Набрано read from a file\r\nline 2"));
}

TEST_F(RecoverySessionTest, TheCopyGoesWhenTheDocumentIsAsItsFileAgain)
{
    TMemo memo;
    RecoverySession session(kProgram);
    session.SetTimings(20, 1000);
    session.Watch(&memo, Caption(QStringLiteral("Безымянный файл 1")));
    const QString path = state.filePath(QStringLiteral("a.txt"));
    // True only when exactly one copy exists. Each use below starts with the copies gone and the
    // memo unmodified, so the typed x has to bring a new copy about.
    const auto typeAndWait = [&] {
        memo.insertPlainText(QStringLiteral("x"));
        return test::WaitUntil([] { return test::RecoveryCopies().size() == 1; });
    };
    // Saved.
    ASSERT_TRUE(typeAndWait());
    memo.Lines().SaveToFile(path);
    // The test clears the flag itself after the save; the removal waited for next hangs on the
    // document being unmodified, not on a file having been written.
    memo.SetModified(false);
    EXPECT_TRUE(test::WaitUntil([] { return test::RecoveryCopies().isEmpty(); }));
    // Read anew.
    ASSERT_TRUE(typeAndWait());
    // No SetModified call follows here: reading the file has to leave the memo unmodified by
    // itself.
    memo.Lines().LoadFromFile(path);
    EXPECT_TRUE(test::WaitUntil([] { return test::RecoveryCopies().isEmpty(); }));
    // The change taken back.
    ASSERT_TRUE(typeAndWait());
    // The load above set the unmodified state, and the x is the one change since, so a single Undo
    // gets back to it.
    memo.Undo();
    EXPECT_FALSE(memo.Modified());
    EXPECT_TRUE(test::WaitUntil([] { return test::RecoveryCopies().isEmpty(); }));
}

TEST_F(RecoverySessionTest, AClosedDocumentsCopyGoesAndANormalEndLeavesNone)
{
    // Held by pointer so that the session can be ended in mid-test, while the second memo is still
    // alive.
    auto session = std::make_unique<RecoverySession>(kProgram);
    // Far longer than the test runs, so the copies counted below can only come from WriteNow.
    session->SetTimings(60000, 60000);
    auto *closed = new TMemo;
    TMemo open;
    session->Watch(closed, Caption(QStringLiteral("one")));
    session->Watch(&open, Caption(QStringLiteral("two")));
    closed->insertPlainText(QStringLiteral("a"));
    open.insertPlainText(QStringLiteral("b"));
    session->WriteNow(); // written before it returns, whatever the pause
    ASSERT_EQ(test::RecoveryCopies().size(), 2);
    // Asked for now because it tells which of the two copies has to be the one left after the
    // delete.
    const QString openCopy = session->CopyPath(&open);
    // The session is not told of the closing; it has to notice the control's destruction. The
    // removal may need a turn of the event loop, hence the wait.
    delete closed;
    EXPECT_TRUE(test::WaitUntil([&] { return test::RecoveryCopies() == QStringList{QFileInfo(openCopy).fileName()}; }));
    session.reset();
    // No wait here, unlike after the delete: the session's destructor has to have removed the copy
    // by the time it returns.
    EXPECT_TRUE(test::RecoveryCopies().isEmpty());
}

TEST_F(RecoverySessionTest, KeptCopiesOutliveTheirDocumentsAndTheSession)
{
    auto session = std::make_unique<RecoverySession>(kProgram);
    session->SetTimings(60000, 60000);
    auto *memo = new TMemo;
    session->Watch(memo, Caption(QStringLiteral("one")));
    memo->insertPlainText(QStringLiteral("unsaved"));
    // The pause is too long for a timed write and WriteNow is not called, so the unsaved text has
    // to reach the disk through KeepCopies and what follows it.
    session->KeepCopies();
    // The path is looked up by control, so it has to be taken before the memo is deleted.
    const QString copy = session->CopyPath(memo);
    // Closing the document and ending the session are the two events that remove a copy in the
    // test above; here the copy has to survive both, in that order.
    delete memo;
    session.reset();
    const ParsedRecovery back = test::ReadRecoveryCopy(copy);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(RecoveryBodyText(back.body), QStringLiteral("unsaved"));
}

TEST_F(RecoverySessionTest, FormattedTextComesBackFormattedAndPlainTextPlain)
{
    // The form's plain flag and the bold run are varied independently. The body is Text in just
    // one of the four combinations, a plain form without formatting; bold text in a plain form has
    // to go to RTF or the bold would be lost.
    const struct {
        const char *what;
        bool plain;
        bool bold;
        RecoveryBody body;
    } cases[] = {
        {"RTF", false, true, RecoveryBody::Rtf},
        {"RTF without formatting", false, false, RecoveryBody::Rtf},
        {"plain", true, false, RecoveryBody::Text},
        {"plain text given formatting", true, true, RecoveryBody::Rtf},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TRichEdit edit;
        FileForm form = PlainForm(QStringLiteral("/docs/b.txt"), TextEncoding::Utf8Bom, LineEnd::Cr);
        form.plain = c.plain;
        edit.SetForm(form);
        RecoverySession session(kProgram);
        session.Watch(&edit, Caption(QStringLiteral("b.txt")));
        edit.insertPlainText(QStringLiteral("обычный жирный"));
        if (c.bold) {
            // The first word has 7 letters and a space follows, so the second word starts at 8 and
            // its 6 letters run to 14.
            edit.SetSelStart(8);
            edit.SetSelLength(6);
            edit.SelAttributes().SetStyle(fsBold);
        }
        session.WriteNow();
        const ParsedRecovery copy = test::ReadRecoveryCopy(session.CopyPath(&edit));
        ASSERT_TRUE(copy.ok);
        EXPECT_EQ(copy.header.body, c.body);
        EXPECT_EQ(copy.body.startsWith("{\\rtf"), c.body == RecoveryBody::Rtf);

        TRichEdit restored;
        // The RecoveryCopy is put together from the parsed file instead of coming from Offer, and
        // the control restored into is not one the session watches.
        session.Restore(restored, {QString(), copy.header, copy.body});
        EXPECT_EQ(restored.Text(), QStringLiteral("обычный жирный"));
        EXPECT_TRUE(restored.Modified());
        EXPECT_EQ(restored.Form(), form);
        // This follows the form and not the kind of body: in the last case the body is RTF, yet
        // the restored control still counts as having a plain source.
        EXPECT_EQ(restored.PlainSource(), c.plain);
        // Position 10 lies inside the second word, 8 to 14, with a letter of it on either side, so
        // the style read is that word's whichever neighbour it is taken from.
        restored.SetSelStart(10);
        EXPECT_EQ(restored.SelAttributes().Style(), c.bold ? fsBold : 0);
    }
}

TEST_F(RecoverySessionTest, AFileThatHeldParagraphSeparatorsKeepsThemWhereTheyWere)
{
    const QString path = state.filePath(QStringLiteral("sep.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("один\r\nдва\u2029три\u2028четыре").toUtf8());
    f.close();
    for (const bool rich : {false, true}) {
        SCOPED_TRACE(rich ? "rich control" : "memo");
        std::unique_ptr<TCustomText> edit;
        if (rich)
            edit = std::make_unique<TRichEdit>();
        else
            edit = std::make_unique<TMemo>();
        edit->Lines().LoadFromFile(path);
        // U+2029 is also what Qt uses between paragraphs in a document's raw text, so the form has
        // to record that the file held it as a character. Without this flag the rest of the test
        // would prove nothing.
        ASSERT_TRUE(edit->Form().separatorsAsText);
        RecoverySession session(kProgram);
        session.Watch(edit.get(), Caption(path));
        edit->SetSelStart(0);
        // Five characters go in before everything else, so separators remembered by their old
        // positions would end up five places off.
        edit->SetSelText(QStringLiteral("ноль "));
        session.WriteNow();
        const ParsedRecovery copy = test::ReadRecoveryCopy(session.CopyPath(edit.get()));
        ASSERT_TRUE(copy.ok);

        std::unique_ptr<TCustomText> restored;
        if (rich)
            restored = std::make_unique<TRichEdit>();
        else
            restored = std::make_unique<TMemo>();
        session.Restore(*restored, {QString(), copy.header, copy.body});
        EXPECT_EQ(restored->Form(), edit->Form());
        // A save writes the same bytes from the restored document as from the one typed in.
        EXPECT_EQ(PlainFileBytes(restored->Document(), restored->Form()),
                  PlainFileBytes(edit->Document(), edit->Form()));
        // These bytes are U+2029 in UTF-8. The comparison above would also hold if both documents
        // had lost the separator, so its presence is checked on its own.
        EXPECT_TRUE(PlainFileBytes(restored->Document(), restored->Form()).contains("\xe2\x80\xa9"));
    }
}

TEST_F(RecoverySessionTest, AControlThatReadsAFileIsStillWatched)
{
    const QString path = state.filePath(QStringLiteral("c.rtf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\\rtf1\\ansi {\\b loaded}\\par}");
    f.close();
    TRichEdit edit;
    RecoverySession session(kProgram);
    session.SetTimings(20, 1000);
    session.Watch(&edit, Caption(QStringLiteral("c.rtf")));
    // Watch was called before this, so the session has to follow the control to the new document
    // and not stay with the one it had at first.
    edit.Lines().LoadFromFile(path); // a new document in the control
    // Delivers whatever the load has queued before the typing starts.
    QCoreApplication::processEvents();
    edit.insertPlainText(QStringLiteral("typed "));
    ASSERT_TRUE(test::WaitUntil([] { return test::RecoveryCopies().size() == 1; }));
    const ParsedRecovery copy = test::ReadRecoveryCopy(session.CopyPath(&edit));
    ASSERT_TRUE(copy.ok);
    // Searched, not compared whole, because a formatted document is stored as RTF with its markup
    // around the text.
    EXPECT_TRUE(copy.body.contains("typed")) << copy.body.toStdString();
}

TEST_F(RecoverySessionTest, AFailedWriteIsReportedOnceAndTypingGoesOn)
{
    QFile blocker(state.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The parent of this folder is an ordinary file, so the folder cannot be created. This fails
    // for a privileged user too, whom read-only permissions would not stop.
    OverrideRecoveryFolder(state.filePath(QStringLiteral("file/recovery")));
    TMemo memo;
    RecoverySession session(kProgram);
    session.Watch(&memo, Caption(QStringLiteral("one")));
    // Each round changes the text and tries again, so three writes fail while one notice is
    // expected.
    for (int i = 0; i < 3; ++i) {
        memo.insertPlainText(QStringLiteral("a"));
        session.WriteNow();
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(test::WaitUntil([&] { return !services->notices.isEmpty(); }));
    // One more turn of the event loop gives a second notice the chance to arrive before they are
    // counted.
    QCoreApplication::processEvents();
    ASSERT_EQ(services->notices.size(), 1);
    EXPECT_TRUE(services->notices[0].startsWith(QStringLiteral("Не удалось записать копию для восстановления")))
        << services->notices[0].toStdString();
    EXPECT_EQ(memo.Text(), QStringLiteral("aaa"));
    EXPECT_TRUE(services->errors.isEmpty());
}

TEST_F(RecoverySessionTest, DeadRunsCopiesAreOfferedAndTheAnswerIsFollowed)
{
    const QDateTime t0 = QDateTime::currentDateTimeUtc().addSecs(-600);
    struct Case {
        const char *what;
        // Index of the button pressed: 0 restores, 1 removes, -1 stands for closing the question
        // without a choice.
        int answer;
        bool restoresOne;
        QStringList restored; // bodies
        // True for restoring as well: Offer only hands the copies over, and a dead file goes when
        // Restore has taken it, as the next test shows.
        bool filesStay;
    };
    const Case cases[] = {
        {"restore all", 0, false, {QStringLiteral("older"), QStringLiteral("newer")}, true},
        {"restore the newest", 0, true, {QStringLiteral("newer")}, true},
        {"remove", 1, false, {}, false},
        {"no answer", -1, false, {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Three of the four cases leave files behind, which would otherwise be offered again in
        // the next one.
        QDir(RecoveryFolder()).removeRecursively();
        const QString older = WriteDeadCopy(kProgram, 1, QStringLiteral("Безымянный файл 1"), "older", t0);
        const QString newer = WriteDeadCopy(kProgram, 2, QStringLiteral("Безымянный файл 2"), "newer", t0.addSecs(5));
        // Not offered: a live run's copy, another program's, and this one's own.
        const QString live = RecoveryFolder() + RecoveryFileName(kProgram, CurrentRun(), 99);
        // The content is the bare word and no encoded copy, so that it belongs to a live run can
        // be told only from the owner in the file name.
        WriteRecoveryFile(RecoveryFolder(), QFileInfo(live).fileName(), "live");
        const QString other = WriteDeadCopy(QStringLiteral("OtherProgram"), 1, QStringLiteral("x"), "other", t0);
        // The scripted services are shared by all the cases, so earlier questions are dropped to
        // let the count below be 1 each time.
        services->choices.clear();
        services->QueueChoice(c.answer);

        RecoverySession session(kProgram);
        const QList<RecoveryCopy> offered = session.Offer(nullptr, c.restoresOne);
        // One question covers both copies, and the check has to stop the test before the first
        // element is read from an empty list.
        ASSERT_EQ(services->choices.size(), 1u);
        const auto &question = services->choices[0];
        EXPECT_EQ(question.buttons, (QStringList{QStringLiteral("Восстановить"), QStringLiteral("Удалить")}));
        EXPECT_TRUE(question.text.contains(QStringLiteral("Безымянный файл 1")));
        EXPECT_TRUE(question.text.contains(QStringLiteral("Безымянный файл 2")));
        // The header's time is in UTC while the question shows local time, down to the second.
        EXPECT_TRUE(question.text.contains(t0.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))));
        QStringList bodies;
        for (const RecoveryCopy &copy : offered)
            bodies.append(QString::fromUtf8(copy.body));
        // The order counts as well: older before newer, although the question may restore only the
        // newest.
        EXPECT_EQ(bodies, c.restored);
        EXPECT_EQ(QFile::exists(older), c.filesStay);
        EXPECT_EQ(QFile::exists(newer), c.filesStay);
        EXPECT_TRUE(QFile::exists(live));
        EXPECT_TRUE(QFile::exists(other));
    }
}

TEST_F(RecoverySessionTest, ARestoredCopyBecomesTheRunsOwnBeforeTheDeadOneGoes)
{
    const QString dead = WriteDeadCopy(kProgram, 1, QStringLiteral("Безымянный файл 1"), "back again",
                                       QDateTime::currentDateTimeUtc());
    services->QueueChoice(0);
    TMemo memo;
    RecoverySession session(kProgram);
    // The timer cannot fire during the test, so the run's own copy has to be written by Restore.
    session.SetTimings(60000, 60000);
    // Watched before the restoring, so that the memo has a copy of its own to be asked for by
    // CopyPath.
    session.Watch(&memo, Caption(QStringLiteral("Безымянный файл 1")));
    const QList<RecoveryCopy> offered = session.Offer(nullptr, false);
    ASSERT_EQ(offered.size(), 1);
    session.Restore(memo, offered[0]);
    EXPECT_EQ(memo.Text(), QStringLiteral("back again"));
    EXPECT_TRUE(memo.Modified());
    EXPECT_FALSE(QFile::exists(dead));
    const ParsedRecovery own = test::ReadRecoveryCopy(session.CopyPath(&memo));
    ASSERT_TRUE(own.ok);
    EXPECT_EQ(own.header.owner, CurrentRun());
    EXPECT_EQ(RecoveryBodyText(own.body), QStringLiteral("back again"));
    // Nothing is offered twice.
    RecoverySession later(kProgram);
    EXPECT_TRUE(later.Offer(nullptr, false).isEmpty());
    EXPECT_EQ(services->choices.size(), 1u);
}

TEST_F(RecoverySessionTest, DamagedCopiesAreReportedAndSetAsideUnfinishedWritesRemoved)
{
    const QString good = WriteDeadCopy(kProgram, 1, QStringLiteral("Новый"), "whole", QDateTime::currentDateTimeUtc());
    const QString cut = WriteDeadCopy(kProgram, 2, QStringLiteral("Новый"), "cut short", QDateTime::currentDateTimeUtc());
    // Only the last 3 bytes go, so the damage has to be noticed although the start of the file is
    // intact.
    QFile::resize(cut, QFileInfo(cut).size() - 3);
    // The suffix has the shape QSaveFile gives its temporary files. The content is a whole valid
    // copy, so the file has to be recognised by its name.
    const QString unfinished = good + QStringLiteral(".Ab12Cd");
    QFile::copy(good, unfinished);

    // With no answer the good copy stays, while the damaged one is still renamed and the
    // unfinished one removed: neither depends on the answer.
    services->QueueChoice(-1);
    RecoverySession session(kProgram);
    EXPECT_TRUE(session.Offer(nullptr, false).isEmpty());
    ASSERT_EQ(services->choices.size(), 1u);
    EXPECT_TRUE(services->choices[0].text.contains(QFileInfo(cut).fileName()));
    EXPECT_TRUE(QFile::exists(good));
    EXPECT_FALSE(QFile::exists(cut));
    EXPECT_TRUE(QFile::exists(cut + QStringLiteral(".damaged")));
    EXPECT_FALSE(QFile::exists(unfinished));

    // Damaged copies alone are told of without a question, once.
    QFile::remove(good);
    const QString cut2 = WriteDeadCopy(kProgram, 3, QStringLiteral("Новый"), "x", QDateTime::currentDateTimeUtc());
    QFile::resize(cut2, 10);
    RecoverySession next(kProgram);
    EXPECT_TRUE(next.Offer(nullptr, false).isEmpty());
    ASSERT_EQ(services->shownMessages.size(), 1);
    EXPECT_TRUE(services->shownMessages[0].contains(QFileInfo(cut2).fileName()));
    // The session before has renamed the cut file, so this one finds nothing to tell of and both
    // counts stay as they were.
    RecoverySession third(kProgram);
    EXPECT_TRUE(third.Offer(nullptr, false).isEmpty());
    EXPECT_EQ(services->shownMessages.size(), 1);
    EXPECT_EQ(services->choices.size(), 1u);
}

TEST_F(RecoverySessionTest, TheEnvironmentTurnsCopiesOff)
{
    const QString dead = WriteDeadCopy(kProgram, 1, QStringLiteral("x"), "dead", QDateTime::currentDateTimeUtc());
    // The variable holds for the whole process. The checks up to qunsetenv are EXPECT and not
    // ASSERT, since an early return would leave copies turned off for later tests.
    qputenv("VELMIRANT_RECOVERY", "off");
    {
        // The inner block ends the session while the variable is still set, so its destructor runs
        // with copies off too.
        TMemo memo;
        RecoverySession session(kProgram);
        session.Watch(&memo, Caption(QStringLiteral("one")));
        memo.insertPlainText(QStringLiteral("no trace"));
        session.WriteNow();
        EXPECT_TRUE(session.Offer(nullptr, false).isEmpty());
    }
    qunsetenv("VELMIRANT_RECOVERY");
    EXPECT_EQ(test::RecoveryCopies(), QStringList{QFileInfo(dead).fileName()}); // nothing written, nothing taken
    EXPECT_TRUE(services->choices.empty());
}
