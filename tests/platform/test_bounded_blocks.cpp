// Paragraphs held in pieces: where a paragraph is cut, and that everything
// reading the document from outside (positions, lines, text, find and
// replace, the files written, the clipboard) sees one paragraph.
#include "support/ScriptedServices.h"

#include "platform/BoundedBlocks.h"
#include "platform/DocumentFile.h"
#include "platform/RichFormat.h"
#include "platform/RecoverySession.h"
#include "platform/Rtf.h"
#include "platform/TextControls.h"
#include "platform/TextControls_layout.h"
#include "test_pieces_util.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QMimeData>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <gtest/gtest.h>

using namespace plat;

namespace {

// --- where paragraphs are cut --------------------------------------------------

TEST(PieceCuts, AfterTheLastBlankNearTheLimitElseAnywhere)
{
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    struct Case {
        const char *what;
        QString text;
        std::vector<int> runStarts;
        int maxChars;
        int maxRuns;
        std::vector<int> cuts;
    };
    const Case cases[] = {
        {"fits", QStringLiteral("aaaa bbbb"), {}, 10, 100, {}},
        {"exactly the limit", QStringLiteral("aaaa bbbbb"), {}, 10, 100, {}},
        {"after the blank", QStringLiteral("aaaa bbbb cccc"), {}, 10, 100, {10}},
        {"a word is not cut", QStringLiteral("aaaaaa bbbbbb"), {}, 10, 100, {7}},
        {"line separator is a blank", QStringLiteral("aaaaaa") + QChar(QChar::LineSeparator) + "bbbbbb", {}, 10, 100,
         {7}},
        {"a no-break space is not", QStringLiteral("aaaaaa\u00A0bbbbbb"), {}, 10, 100, {10}},
        {"no blank: anywhere", QString(25, QLatin1Char('a')), {}, 10, 100, {10, 20}},
        {"a blank too early: anywhere", QStringLiteral("aaa bbbbbbbbbbbbbbbbbb"), {}, 10, 100, {10, 20}},
        {"never inside a surrogate pair", QString(9, QLatin1Char('a')) + smile + "bbb", {}, 10, 100, {9}},
        {"runs", QStringLiteral("abcdefghij"), {1, 2, 3, 4, 5, 6, 7, 8, 9}, 100, 3, {3, 6, 9}},
        {"runs, at a blank", QStringLiteral("ab cdefghij"), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 100, 4, {3, 7}},
        {"few runs", QStringLiteral("abcdefghij"), {5}, 100, 2, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PieceCuts(c.text, c.runStarts, c.maxChars, c.maxRuns), c.cuts);
    }
}

TEST(PieceCuts, LongParagraphIsFoundInPlainText)
{
    const QString longLine(kPieceChars + 1, QLatin1Char('x'));
    const QString fits(kPieceChars, QLatin1Char('x'));
    EXPECT_FALSE(HasLongParagraph(fits + '\n' + fits));
    EXPECT_TRUE(HasLongParagraph(longLine));
    EXPECT_TRUE(HasLongParagraph(fits + '\n' + longLine + '\n'));
    EXPECT_FALSE(HasLongParagraph(QString()));
}

// --- a document with pieces made by hand -------------------------------------

// The control's text of a text with joins: one paragraph, CR LF between
// paragraphs.
QString Joined(const QString &text)
{
    QString out = text;
    out.remove(QLatin1Char('|'));
    out.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return out;
}

class Pieces : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override
    {
        raw = QString::fromUtf8(GetParam());
        SetPieces(edit, raw);
        text = Joined(raw);
    }
    // Positions between CR and LF stand for the end of their line.
    bool InsideBreak(int p) const { return p > 0 && p < text.size() && text[p - 1] == QLatin1Char('\r'); }
    TRichEdit edit;
    QString raw;
    QString text;
};

TEST_P(Pieces, TextAndPositionsAreThoseOfOneParagraph)
{
    ASSERT_GT(edit.document()->blockCount(), raw.count(QLatin1Char('\n')) + 1) << "no pieces were made";
    EXPECT_EQ(edit.Text(), text);
    EXPECT_EQ(edit.GetTextLen(), text.size());
    for (int p = 0; p <= text.size(); ++p) {
        const int back = edit.FromQtPos(edit.ToQtPos(p));
        EXPECT_EQ(back, InsideBreak(p) ? p - 1 : p) << "position " << p;
    }
    // Every document position maps onto the control's positions in order,
    // the two ends of a join onto one.
    const QTextDocument *doc = edit.document();
    for (int q = 1; q < doc->characterCount(); ++q) {
        const QTextBlock b = doc->findBlock(q);
        const int step = edit.FromQtPos(q) - edit.FromQtPos(q - 1);
        const int expected = q != b.position() ? 1 : IsContinuation(b) ? 0 : 2;
        EXPECT_EQ(step, expected) << "document position " << q;
    }
}

TEST_P(Pieces, SelectedTextLeavesJoinsOut)
{
    for (int s = 0; s <= text.size(); ++s) {
        for (int e = s; e <= text.size(); ++e) {
            if (InsideBreak(s) || InsideBreak(e))
                continue;
            edit.SetSelStart(s);
            edit.SetSelLength(e - s);
            ASSERT_EQ(edit.SelStart(), s);
            ASSERT_EQ(edit.SelLength(), e - s) << s << ".." << e;
            ASSERT_EQ(edit.SelText(), text.mid(s, e - s)) << s << ".." << e;
        }
    }
}

TEST_P(Pieces, WithoutWrapEachParagraphIsOneLine)
{
    edit.SetWordWrap(false);
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\v")));
    // Lines counts no last empty line.
    const int count = int(lines.size()) - (lines.last().isEmpty() ? 1 : 0);
    ASSERT_EQ(edit.LineCount(), int(lines.size()));
    ASSERT_EQ(edit.Lines().Count(), count);
    EXPECT_EQ(edit.Lines().ToList(), lines.mid(0, count));
    int start = 0;
    for (int i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        if (i < count)
            EXPECT_EQ(edit.Lines()[i], lines[i]);
        EXPECT_EQ(edit.LineIndex(i), start);
        for (int p = start; p <= start + lines[i].size(); ++p)
            EXPECT_EQ(edit.LineFromChar(p), i) << "position " << p;
        start += int(lines[i].size()) + (text.mid(start + lines[i].size(), 1) == QLatin1String("\v") ? 1 : 2);
    }
}

TEST_P(Pieces, WrappedLinesAndPositionsAgree)
{
    edit.resize(200, 200);
    edit.show();
    const int lines = edit.LineCount();
    for (int i = 0; i < lines; ++i) {
        const int from = edit.LineIndex(i);
        const int to = i + 1 < lines ? edit.LineIndex(i + 1) : edit.GetTextLen() + 1;
        ASSERT_LE(from, to) << "line " << i;
        for (int p = from; p < to; ++p)
            if (!InsideBreak(p))
                EXPECT_EQ(edit.LineFromChar(p), i) << "position " << p;
    }
}

// Find runs over Text(); what it finds is replaced where it stands, across
// joins too, in one undo step.
TEST_P(Pieces, ReplaceAllAcrossJoins)
{
    for (const QString &find : {QStringLiteral("bc"), QStringLiteral("e"), QStringLiteral("\r\n"),
                                QStringLiteral("o t"), QStringLiteral("b|c")}) {
        SCOPED_TRACE(find.toStdString());
        SetPieces(edit, raw);
        const QString needle = QString(find).remove(QLatin1Char('|'));
        const ReplacePlan plan = PlanReplace(edit.Text(), 0, 0, needle, true);
        edit.ReplaceRanges(plan.ranges, QStringLiteral("<>"));
        QString expected = text;
        expected.replace(needle, QStringLiteral("<>"));
        EXPECT_EQ(edit.Text(), expected);
        EXPECT_EQ(edit.GetTextLen(), expected.size());
        edit.Undo();
        EXPECT_EQ(edit.Text(), text);
    }
}

TEST_P(Pieces, PlainFileHasNoBreakAtAJoin)
{
    for (const LineEnd ends : {LineEnd::CrLf, LineEnd::Lf}) {
        FileForm form = NewFileForm(true);
        form.lineEnds = ends;
        form.encoding = TextEncoding::Utf8;
        QString expected = Joined(raw).replace(QLatin1Char('\v'), QStringLiteral("\r\n"));
        if (ends == LineEnd::Lf)
            expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_EQ(PlainFileBytes(edit.document(), form), expected.toUtf8());
    }
}

// The recovery copy of a text holds a paragraph in pieces as one, as the
// file it stands for.
TEST_P(Pieces, RecoveryCopyHasNoBreakAtAJoin)
{
    const QString expected = Joined(raw).replace(QLatin1Char('\v'), QChar(QChar::LineSeparator));
    EXPECT_EQ(SnapshotBody(edit, RecoveryBody::Text)(), expected.toUtf8());
}

// The same document with and without pieces is written the same, but for
// the line ends the writer puts between pieces (which RTF ignores).
TEST_P(Pieces, RtfIsWrittenAsOneParagraph)
{
    TRichEdit whole;
    whole.SetText(QString(raw).remove(QLatin1Char('|')));
    QByteArray expected = WriteRtf(whole.document());
    QByteArray written = WriteRtf(edit.document());
    expected.replace("\r\n", "");
    written.replace("\r\n", "");
    EXPECT_EQ(written, expected);
}

TEST_P(Pieces, ClipboardHasOneParagraph)
{
    test::ScopedScriptedServices services;
    edit.SelectAll();
    edit.CopyToClipboard();
    EXPECT_EQ(services->clipboard, text);

    edit.copy(); // the widget's own copy, as Ctrl+C and drag take it
    const QMimeData *data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\v'), QLatin1Char('\n'));
    EXPECT_EQ(data->text(), plain);
    QTextDocument back;
    back.setHtml(data->html());
    EXPECT_EQ(back.blockCount(), raw.count(QLatin1Char('\n')) + 1);
    EXPECT_EQ(back.toPlainText(), plain);
}

INSTANTIATE_TEST_SUITE_P(Texts, Pieces, ::testing::ValuesIn(kPieceTexts));


// --- splitting ------------------------------------------------------------------

// Every piece within the limits, the first the paragraph's, and the text as
// it was.
void ExpectWithinLimits(const QTextDocument *doc)
{
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        EXPECT_LE(b.length() - 1, kPieceChars) << "block " << b.blockNumber();
        int runs = 0;
        for (auto it = b.begin(); !it.atEnd(); ++it)
            ++runs;
        EXPECT_LE(runs, kPieceRuns) << "block " << b.blockNumber();
    }
}

QString Words(int count, int seed = 0)
{
    QString s;
    for (int i = 0; i < count; ++i)
        s += QStringLiteral("w%1 ").arg((i * 7919 + seed) % 100000);
    return s;
}

TEST(Splitting, SettingTextMakesPiecesAndKeepsTheText)
{
    struct Case {
        const char *what;
        QString text;
    };
    const Case cases[] = {
        {"words", Words(2000)},
        {"no blank", QString(7000, QLatin1Char('x'))},
        {"between short lines", QStringLiteral("a\r\n") + Words(1500) + QStringLiteral("\r\nb\r\n")},
        {"with line separators", Words(600) + QStringLiteral("\v") + Words(600)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TRichEdit edit;
        edit.SetText(c.text);
        EXPECT_GT(edit.document()->blockCount(), c.text.count(QLatin1Char('\n')) + 1);
        ExpectWithinLimits(edit.document());
        EXPECT_EQ(edit.Text(), c.text);
        EXPECT_EQ(edit.GetTextLen(), c.text.size());
        EXPECT_FALSE(edit.document()->isUndoAvailable());
        // No word is cut where the text has blanks.
        for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next())
            if (IsContinuation(b.next()) && c.text.contains(QLatin1Char(' ')))
                EXPECT_TRUE(b.text().endsWith(QLatin1Char(' '))) << b.text().right(10).toStdString();
    }
}

TEST(Splitting, FormatsListsAndWhatEndsTheParagraphStayWithTheirPiece)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setLeftMargin(20);
    centred.setProperty(kRtfKeptAtEnd, QByteArray("{\\*\\bkmkend x}"));
    centred.setProperty(kRtfKeptEndId, 7);
    c.setBlockFormat(centred);
    c.createList(BulletListFormat());
    // 3,000 runs: bold and plain letters in turn, a blank every fifth.
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (int i = 0; i < 3000; ++i)
        c.insertText(i % 5 == 4 ? QStringLiteral("b ") : QStringLiteral("a"), i % 2 ? bold : QTextCharFormat());
    QTextBlock first = doc.begin();
    first.setUserState(kParagraphSeparatorBreak);
    c.insertBlock(QTextBlockFormat());
    c.insertText(QStringLiteral("short"));
    const QByteArray before = WriteRtf(&doc);
    const QString text = doc.toPlainText();

    EXPECT_GT(SplitLongParagraphs(&doc), 1);
    ExpectWithinLimits(&doc);
    EXPECT_EQ(TextWithoutJoins(&doc, 0, doc.characterCount() - 1).replace(QChar::ParagraphSeparator, '\n'), text);
    QByteArray after = WriteRtf(&doc);
    after.replace("\r\n", "");
    EXPECT_EQ(after, QByteArray(before).replace("\r\n", ""));
    EXPECT_EQ(after.count("bkmkend"), 1);

    first = doc.begin();
    ASSERT_TRUE(first.textList());
    EXPECT_EQ(first.userState(), -1);
    EXPECT_FALSE(first.blockFormat().hasProperty(kRtfKeptAtEnd));
    QTextBlock b = first.next();
    for (; IsContinuation(b.next()); b = b.next()) {
        EXPECT_TRUE(IsContinuation(b));
        EXPECT_EQ(b.textList(), nullptr);
        EXPECT_EQ(b.blockFormat().alignment(), Qt::AlignHCenter);
        EXPECT_EQ(b.blockFormat().leftMargin(), 20);
        EXPECT_FALSE(b.blockFormat().hasProperty(kRtfKeptAtEnd));
    }
    EXPECT_TRUE(IsContinuation(b));
    EXPECT_EQ(b.userState(), kParagraphSeparatorBreak);
    EXPECT_TRUE(b.blockFormat().hasProperty(kRtfKeptAtEnd));
    EXPECT_FALSE(IsContinuation(b.next()));
    EXPECT_EQ(b.next().text(), QStringLiteral("short"));
}

TEST(Splitting, TableCellsStayWhole)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertTable(1, 1);
    c.insertText(Words(1000));
    const int blocks = doc.blockCount();
    EXPECT_EQ(SplitLongParagraphs(&doc), 0);
    EXPECT_EQ(doc.blockCount(), blocks);
}

class SplitFiles : public ::testing::Test {
protected:
    QString Write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QByteArray Read(const QString &path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    QTemporaryDir dir;
};

// A plain file with long lines is read into pieces and written back byte
// for byte.
TEST_F(SplitFiles, PlainFileComesBackAsItWas)
{
    const QByteArray words = Words(1200).toUtf8();
    struct Case {
        const char *what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"one long line", words},
        {"CR LF", "a\r\n" + words + "\r\n" + words + "\r\nz"},
        {"LF, ending in a break", words + "\n" + words + "\n"},
        {"CR", words + "\rb"},
        {"paragraph separators kept", words + "\xE2\x80\xA9" + words + "\r\n" + words},
        {"Windows-1251", QByteArray(5000, '\xE0')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TRichEdit edit;
        edit.Lines().LoadFromFile(Write(QStringLiteral("in.txt"), c.bytes));
        EXPECT_GT(ContinuationIndex().Total(edit.document()), 0);
        ExpectWithinLimits(edit.document());
        const QString out = dir.filePath(QStringLiteral("out.txt"));
        edit.SaveTextToFile(out);
        EXPECT_EQ(Read(out), c.bytes);
    }
}

// An RTF paragraph of thousands of characters or runs is read into pieces
// and written as one paragraph again.
TEST_F(SplitFiles, RtfParagraphIsWrittenBackAsOne)
{
    QByteArray runs;
    for (int i = 0; i < 3000; ++i)
        runs += i % 2 ? "{\\b x}" : "{\\i y }";
    struct Case {
        const char *what;
        QByteArray body;
    };
    const Case cases[] = {
        {"long words", Words(1500).toLatin1()},
        {"many runs", runs},
        {"a bullet", "{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}\\fi-200\\li400 " + Words(1000).toLatin1()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TRichEdit edit;
        const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard " + c.body + "\\par\\pard end\\par}";
        edit.Lines().LoadFromFile(Write(QStringLiteral("in.rtf"), rtf));
        EXPECT_GT(ContinuationIndex().Total(edit.document()), 0);
        ExpectWithinLimits(edit.document());
        const QString text = edit.Text();
        EXPECT_EQ(text.count(QStringLiteral("\r\n")), 1);
        const QString out = dir.filePath(QStringLiteral("out.rtf"));
        edit.Lines().SaveToFile(out);
        const QByteArray written = Read(out);
        EXPECT_EQ(written.count("\\par\r\n") + written.count("\\par "), 2) << written.left(400).toStdString();
        TRichEdit back;
        back.Lines().LoadFromFile(out);
        EXPECT_EQ(back.Text(), text);
        QTextDocument whole;
        ReadRtf(written, &whole);
        JoinPieces(&whole);
        EXPECT_EQ(whole.blockCount(), 2);
    }
}


// --- edits that break paragraphs ------------------------------------------------

// A paragraph break typed, pasted or replaced into a piece starts a
// paragraph there, whichever piece it lands in; Undo takes it back whole.
TEST(PieceEdits, BreaksInsertedStartParagraphs)
{
    test::ScopedScriptedServices services;
    const QString raw = QStringLiteral("abc |def |ghi\nz");
    const QString text = Joined(raw); // "abc def ghi\r\nz"
    struct Case {
        const char *what;
        int at;
        std::function<void(TRichEdit &)> edit;
        QString inserted;
    };
    const auto enter = [](TRichEdit &e) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(&e, &press);
    };
    const Case cases[] = {
        {"Enter inside a continuation", 6, enter, QStringLiteral("\r\n")},
        {"Enter at a join", 8, enter, QStringLiteral("\r\n")},
        {"Enter in the first piece", 1, enter, QStringLiteral("\r\n")},
        {"Enter at the last piece's end", 11, enter, QStringLiteral("\r\n")},
        {"paste", 9, [&](TRichEdit &e) { services->clipboard = QStringLiteral("x\r\ny"); e.PasteFromClipboard(); },
         QStringLiteral("x\r\ny")},
        {"replaced selection", 5, [](TRichEdit &e) { e.SetSelText(QStringLiteral("1\r\n2\r\n")); },
         QStringLiteral("1\r\n2\r\n")},
        {"replace all", 9, [](TRichEdit &e) { e.ReplaceRanges({{9, 0}}, QStringLiteral("\r\n")); },
         QStringLiteral("\r\n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TRichEdit edit;
        SetPieces(edit, raw);
        edit.SetSelStart(c.at);
        c.edit(edit);
        EXPECT_EQ(edit.Text(), QString(text).insert(c.at, c.inserted));
        EXPECT_EQ(edit.GetTextLen(), text.size() + c.inserted.size());
        edit.Undo();
        EXPECT_EQ(edit.Text(), text);
    }
}


// Keys at a join act as inside one paragraph, from either side of the break
// (the end of the piece before, the start of the continuation).
TEST(PieceEdits, KeysAtAJoin)
{
    struct Case {
        const char *what;
        const char *raw;
        int at;           // control position, at a join
        Qt::Key key;
        const char *text; // afterwards
        int caret;
    };
    const Case cases[] = {
        {"Backspace", "abc |def", 4, Qt::Key_Backspace, "abcdef", 3},
        {"Delete", "abc |def", 4, Qt::Key_Delete, "abc ef", 4},
        {"Left", "abc |def", 4, Qt::Key_Left, "abc def", 3},
        {"Right", "abc |def", 4, Qt::Key_Right, "abc def", 5},
        {"Backspace past empty pieces", "ab|||cd", 2, Qt::Key_Backspace, "acd", 1},
        {"Delete past empty pieces", "ab|||cd", 2, Qt::Key_Delete, "abd", 2},
        {"Backspace at a paragraph's start", "x\nab|cd", 3, Qt::Key_Backspace, "xabcd", 1},
        {"Delete at a paragraph's end", "ab|cd\nx", 4, Qt::Key_Delete, "abcdx", 4},
    };
    for (const Case &c : cases) {
        for (const bool pieceEnd : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (pieceEnd ? ", from the piece's end" : ", from the continuation"));
            TRichEdit edit;
            SetPieces(edit, QString::fromUtf8(c.raw));
            QTextCursor cursor(edit.document());
            const int qt = edit.ToQtPos(c.at);
            const bool join = IsContinuation(edit.document()->findBlock(qt)) && edit.document()->findBlock(qt).position() == qt;
            cursor.setPosition(pieceEnd && join ? qt - 1 : qt);
            edit.setTextCursor(cursor);
            ASSERT_EQ(edit.SelStart(), c.at);
            QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
            QApplication::sendEvent(&edit, &press);
            EXPECT_EQ(edit.Text(), QString::fromUtf8(c.text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
            EXPECT_EQ(edit.SelStart(), c.caret);
        }
    }
}


// Pieces grown past the limits are split and pieces shrunk to little are
// joined by the edit that did it, in its undo step: Undo brings back the
// text and its pieces as they were.
TEST(PieceEdits, GrownPiecesSplitShrunkPiecesJoinInTheSameUndoStep)
{
    test::ScopedScriptedServices services;
    const QString words = Words(900); // about 4,500 characters: three pieces
    struct Case {
        const char *what;
        std::function<void(TRichEdit &)> setup;
        std::function<void(TRichEdit &)> edit;
        bool more; // more blocks afterwards, or fewer
    };
    const auto none = [](TRichEdit &) {};
    const auto selectMostOfSecond = [](TRichEdit &e) {
        const QTextBlock second = e.document()->begin().next();
        e.SetSelStart(e.FromQtPos(second.position()) + 5);
        e.SetSelLength(second.length() - 10);
    };
    const Case cases[] = {
        {"text replacing the selection", none, [](TRichEdit &e) { e.SetSelStart(10); e.SetSelText(Words(700)); },
         true},
        {"pasted", none,
         [&](TRichEdit &e) { services->clipboard = Words(700); e.SetSelStart(10); e.PasteFromClipboard(); }, true},
        {"typed at the limit",
         [](TRichEdit &e) {
             const QTextBlock first = e.document()->begin();
             QTextCursor c(e.document());
             c.setPosition(first.position() + 5);
             c.insertText(QString(kPieceChars - (first.length() - 1), QLatin1Char('y')));
             e.document()->clearUndoRedoStacks();
             e.setTextCursor(c);
         },
         [](TRichEdit &e) {
             QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
             QApplication::sendEvent(&e, &press);
         },
         true},
        {"cut", selectMostOfSecond, [](TRichEdit &e) { e.CutToClipboard(); }, false},
        {"deleted by a key", selectMostOfSecond,
         [](TRichEdit &e) {
             QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
             QApplication::sendEvent(&e, &press);
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TRichEdit edit;
        edit.SetText(words);
        c.setup(edit);
        const QString base = edit.Text();
        const int baseBlocks = edit.document()->blockCount();
        c.edit(edit);
        const QString text = edit.Text();
        ASSERT_NE(text, base);
        ExpectWithinLimits(edit.document());
        EXPECT_EQ(edit.GetTextLen(), text.size());
        EXPECT_EQ(edit.document()->blockCount() > baseBlocks, c.more) << edit.document()->blockCount();
        // No two pieces in a row that would fit one with a small one.
        for (QTextBlock b = edit.document()->begin().next(); b.isValid(); b = b.next())
            if (IsContinuation(b) && (b.length() - 1 < kSmallPiece || b.previous().length() - 1 < kSmallPiece))
                EXPECT_GT(b.length() + b.previous().length() - 2, kPieceChars) << "block " << b.blockNumber();
        edit.Undo();
        EXPECT_EQ(edit.Text(), base);
        EXPECT_EQ(edit.document()->blockCount(), baseBlocks);
        edit.Undo(); // redo
        EXPECT_EQ(edit.Text(), text);
    }
}



// Paragraph attributes read and written with the caret in any piece apply
// to the whole paragraph: the document is written as the same document
// without pieces, given the same command, is.
TEST(PieceEdits, ParagraphAttributesTakeTheWholeParagraph)
{
    struct Case {
        const char *what;
        std::function<void(TRichEdit &)> command;
    };
    const Case cases[] = {
        {"centred", [](TRichEdit &e) { e.Paragraph().SetAlignment(taCenter); }},
        {"indents", [](TRichEdit &e) { e.Paragraph().SetIndents(10, 20, 5); }},
        {"first indent", [](TRichEdit &e) { e.Paragraph().SetFirstIndent(15); }},
        {"bullet", [](TRichEdit &e) { e.Paragraph().SetNumbering(nsBullet); }},
        {"bullet and back", [](TRichEdit &e) {
             e.Paragraph().SetNumbering(nsBullet);
             e.Paragraph().SetNumbering(nsNone);
         }},
    };
    const QString raw = QStringLiteral("before\nabc |def |ghi\nafter");
    for (const Case &c : cases) {
        for (const int at : {8, 13}) { // in the second piece, in the last
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(at));
            TRichEdit edit;
            SetPieces(edit, raw);
            edit.SetSelStart(at);
            c.command(edit);
            TRichEdit whole;
            whole.SetText(QString(raw).remove(QLatin1Char('|')));
            whole.SetSelStart(at);
            c.command(whole);
            QByteArray written = WriteRtf(edit.document());
            QByteArray expected = WriteRtf(whole.document());
            EXPECT_EQ(written.replace("\r\n", ""), expected.replace("\r\n", ""));
            EXPECT_EQ(edit.Paragraph().Alignment(), whole.Paragraph().Alignment());
            EXPECT_EQ(edit.Paragraph().FirstIndent(), whole.Paragraph().FirstIndent());
            EXPECT_EQ(edit.Paragraph().LeftIndent(), whole.Paragraph().LeftIndent());
            EXPECT_EQ(edit.Paragraph().Numbering(), whole.Paragraph().Numbering());
            for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next())
                if (IsContinuation(b))
                    EXPECT_EQ(b.textList(), nullptr);
        }
    }
}


// Without wrapping Home and End go to the ends of the paragraph's line
// across its pieces; Shift selects to there.
TEST(PieceEdits, HomeAndEndReachTheLinesEndsAcrossPieces)
{
    struct Case {
        const char *raw;
        int at;
        Qt::Key key;
        int caret;
    };
    const Case cases[] = {
        {"abc |def |ghi\nz", 9, Qt::Key_Home, 0},
        {"abc |def |ghi\nz", 1, Qt::Key_End, 11},
        {"abc |def |ghi\nz", 4, Qt::Key_End, 11},
        {"ab\vcd |ef\vgh|ij", 7, Qt::Key_Home, 3},
        {"ab\vcd |ef\vgh|ij", 4, Qt::Key_End, 8},
        {"ab\vcd |ef\vgh|ij", 10, Qt::Key_End, 13},
        {"x\nabc |def", 8, Qt::Key_Home, 3},
    };
    for (const Case &c : cases) {
        for (const bool shift : {false, true}) {
            SCOPED_TRACE(std::string(c.raw) + " at " + std::to_string(c.at) + (shift ? " with Shift" : ""));
            TRichEdit edit;
            edit.SetWordWrap(false);
            SetPieces(edit, QString::fromUtf8(c.raw));
            edit.SetSelStart(c.at);
            QKeyEvent press(QEvent::KeyPress, c.key, shift ? Qt::ShiftModifier : Qt::NoModifier);
            QApplication::sendEvent(&edit, &press);
            EXPECT_EQ(edit.FromQtPos(edit.textCursor().position()), c.caret);
            EXPECT_EQ(edit.SelLength(), shift ? std::abs(c.caret - c.at) : 0);
        }
    }
}

// --- drawn as one paragraph ----------------------------------------------------

// A document laid out on demand at a page width, as the control's: its
// layout.
OnDemandLayout *LayOutOnDemand(QTextDocument &doc, qreal width, QTextOption::WrapMode wrap)
{
    doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    doc.setIndentWidth(kBulletRoomPx);
    doc.setPageSize(QSizeF(width, TRichEdit::kPageHeight));
    QTextOption option = doc.defaultTextOption();
    option.setWrapMode(wrap);
    doc.setDefaultTextOption(option);
    auto *layout = new OnDemandLayout(&doc);
    doc.setDocumentLayout(layout);
    return layout;
}

// The on-demand layout puts a continuation right under the piece before it:
// no spacing between pieces, no first-line indent, indented as the
// paragraph's other lines (its list indent too).
TEST(PieceLayout, ContinuationsGoOnUnderThePieceBefore)
{
    struct Case {
        const char *what;
        QTextBlockFormat format;
        bool bullet;
    };
    QTextBlockFormat spaced;
    spaced.setTopMargin(10);
    spaced.setBottomMargin(12);
    spaced.setLeftMargin(20);
    spaced.setTextIndent(30);
    QTextBlockFormat hanging;
    hanging.setLeftMargin(40);
    hanging.setTextIndent(-25);
    const Case cases[] = {
        {"plain", QTextBlockFormat(), false},
        {"spacing and indents", spaced, false},
        {"hanging, in a list", hanging, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTextDocument doc;
        OnDemandLayout *layout = LayOutOnDemand(doc, 400, QTextOption::WrapAtWordBoundaryOrAnywhere);
        QTextCursor cursor(&doc);
        cursor.setBlockFormat(c.format);
        if (c.bullet)
            cursor.createList(BulletListFormat());
        cursor.insertText(Words(1000));
        cursor.insertBlock(c.format);
        cursor.insertText(QStringLiteral("next"));
        ASSERT_GE(SplitLongParagraphs(&doc), 2);

        const QTextBlock head = doc.begin();
        const QRectF headRect = layout->blockBoundingRect(head);
        ASSERT_GE(head.layout()->lineCount(), 2);
        const qreal otherLinesX = head.layout()->lineAt(1).x();
        QRectF above = headRect;
        for (QTextBlock b = head.next(); IsContinuation(b); b = b.next()) {
            SCOPED_TRACE(b.blockNumber());
            const QRectF r = layout->blockBoundingRect(b);
            EXPECT_NEAR(r.top(), above.bottom(), 0.1);
            // Its own lines (not one on the line before) start where the
            // paragraph's other lines start.
            const int own = layout->JoinsLine(b) ? 1 : 0;
            ASSERT_GE(b.layout()->lineCount(), own + 1);
            EXPECT_DOUBLE_EQ(b.layout()->lineAt(own).x(), otherLinesX);
            EXPECT_EQ(b.textList(), nullptr);
            above = r;
        }
        // The paragraph after: spaced as after the paragraph's last piece.
        const QTextBlock next = doc.lastBlock();
        EXPECT_NEAR(layout->blockBoundingRect(next).top() - above.bottom(),
                    std::max(c.format.topMargin(), c.format.bottomMargin()), 0.1);
    }
}


// With wrapping a paragraph in pieces is drawn as the paragraph whole: a
// piece's first line goes on on the last line of the piece before where its
// first word fits there; the same lines hold the same text at the same
// places, and a point hits the same character.
struct DisplayLine {
    QString text;
    QPointF at; // the line's top left in the document
};

std::vector<DisplayLine> DisplayLines(const QTextDocument &doc, OnDemandLayout *layout)
{
    std::vector<DisplayLine> lines;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        layout->blockBoundingRect(b);
        const QTextLayout *tl = b.layout();
        const QString text = b.text();
        for (int k = 0; k < tl->lineCount(); ++k) {
            const QTextLine line = tl->lineAt(k);
            const QString part = text.mid(line.textStart(), line.textLength());
            // Where its text is drawn: aligned within the line.
            const QPointF at = tl->position() + QPointF(line.cursorToX(line.textStart()), line.y());
            if (k == 0 && layout->JoinsLine(b) && !lines.empty()) {
                EXPECT_NEAR(at.y(), lines.back().at.y(), 0.01) << "block " << b.blockNumber();
                lines.back().text += part;
                continue;
            }
            lines.push_back({part, at});
        }
    }
    return lines;
}

// The position in the paragraph whole of a position in the document in pieces.
int WholePosition(const QTextDocument &pieces, int pos)
{
    int joins = 0;
    for (QTextBlock b = pieces.begin().next(); b.isValid() && b.position() <= pos; b = b.next())
        joins += IsContinuation(b);
    return pos - joins;
}

// Compares the display lines and hit tests of a paragraph in pieces with the
// same paragraph whole.
void ExpectDrawnAsWhole(const QTextDocument &whole, OnDemandLayout *wholeLayout, const QTextDocument &pieces,
                        OnDemandLayout *piecesLayout)
{
    const qreal width = whole.pageSize().width();
    const std::vector<DisplayLine> expected = DisplayLines(whole, wholeLayout);
    const std::vector<DisplayLine> actual = DisplayLines(pieces, piecesLayout);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(actual[k].text, expected[k].text);
        EXPECT_NEAR(actual[k].at.x(), expected[k].at.x(), 0.01);
        EXPECT_NEAR(actual[k].at.y(), expected[k].at.y(), 0.01);
    }
    EXPECT_EQ(piecesLayout->documentSize(), wholeLayout->documentSize());
    // A point hits the same character: at each line's start, middle and
    // past its end.
    for (size_t k = 0; k < expected.size(); k += 23) {
        for (const qreal dx : {1.0, width / 2, width - 2}) {
            const QPointF p(dx, expected[k].at.y() + 5);
            SCOPED_TRACE(QStringLiteral("line %1 x %2").arg(k).arg(dx).toStdString());
            EXPECT_EQ(WholePosition(pieces, piecesLayout->hitTest(p, Qt::FuzzyHit)), wholeLayout->hitTest(p, Qt::FuzzyHit));
        }
    }
}

// The position in the document in pieces of a position in the paragraph
// whole (at a join: the start of the piece after it).
int PiecesPosition(const QTextDocument &pieces, int pos)
{
    int joins = 0;
    for (QTextBlock b = pieces.begin().next(); b.isValid() && b.position() - joins - 1 <= pos; b = b.next())
        joins += IsContinuation(b);
    return pos + joins;
}

TEST(PieceLayout, WrappedPiecesBreakLinesAsTheParagraphWhole)
{
    struct Case {
        const char *what;
        qreal width;
        QTextOption::WrapMode wrap;
        QString text;
        QTextBlockFormat format;
        bool bullet = false;
        bool runs = false; // bold every third word
    };
    QTextBlockFormat indented;
    indented.setLeftMargin(20);
    indented.setRightMargin(15);
    indented.setTextIndent(30);
    QTextBlockFormat justified;
    justified.setAlignment(Qt::AlignJustify);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    right.setTextIndent(25);
    const QTextOption::WrapMode words = QTextOption::WrapAtWordBoundaryOrAnywhere;
    const QString run = QStringLiteral("abcdefghij").repeated(500);
    const Case cases[] = {
        {"plain", 400, words, Words(1500), {}},
        {"narrow", 301, words, Words(1500, 7), {}},
        {"wide", 777, words, Words(1500, 3), {}},
        {"indents", 400, words, Words(1500, 1), indented},
        {"bullet", 400, words, Words(1500, 2), {}, true},
        {"justified", 400, words, Words(1500, 5), justified},
        {"centred", 400, words, Words(1500, 8), centred},
        {"right-aligned", 350, words, Words(1500, 9), right},
        {"bold runs", 400, words, Words(1500, 4), {}, false, true},
        {"a run without blanks", 400, words, QStringLiteral("lead ") + run + QStringLiteral(" tail"), {}},
        {"wrapping anywhere", 333, QTextOption::WrapAnywhere, Words(1500, 6), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto make = [&](QTextDocument &doc) {
            OnDemandLayout *layout = LayOutOnDemand(doc, c.width, c.wrap);
            QTextCursor cursor(&doc);
            cursor.setBlockFormat(c.format);
            if (c.bullet)
                cursor.createList(BulletListFormat());
            if (c.runs) {
                QTextCharFormat bold;
                bold.setFontWeight(QFont::Bold);
                const QStringList parts = c.text.split(QLatin1Char(' '));
                for (int k = 0; k < parts.size(); ++k)
                    cursor.insertText(parts[k] + (k + 1 < parts.size() ? QStringLiteral(" ") : QString()),
                                      k % 3 == 0 ? bold : QTextCharFormat());
            } else {
                cursor.insertText(c.text);
            }
            cursor.insertBlock();
            cursor.insertText(QStringLiteral("next paragraph"));
            return layout;
        };
        QTextDocument whole;
        OnDemandLayout *wholeLayout = make(whole);
        QTextDocument pieces;
        OnDemandLayout *piecesLayout = make(pieces);
        ASSERT_GE(SplitLongParagraphs(&pieces), 2);

        ExpectDrawnAsWhole(whole, wholeLayout, pieces, piecesLayout);
        // Edits of a piece move the lines of the pieces after it, laid out
        // before: typing into the first piece, removing text from the
        // second, a long word right before a join; then all taken back.
        const int firstEnd = pieces.begin().length() - 1;
        struct Edit {
            int at;
            int remove;
            QString insert;
        };
        const Edit edits[] = {
            {firstEnd / 3, 0, QStringLiteral("typed words here ")},
            {firstEnd + 300, 40, QString()},
            {firstEnd - 1, 0, QStringLiteral("Averyveryverylongwordindeed")},
        };
        for (const Edit &e : edits) {
            SCOPED_TRACE(e.at);
            for (QTextDocument *doc : {&whole, &pieces}) {
                QTextCursor cursor(doc);
                const int at = doc == &whole ? e.at : PiecesPosition(pieces, e.at);
                cursor.setPosition(at);
                cursor.setPosition(doc == &whole ? e.at + e.remove : PiecesPosition(pieces, e.at + e.remove),
                                   QTextCursor::KeepAnchor);
                cursor.insertText(e.insert);
            }
            // What the pieces holding lines hold right after the edit, read
            // without asking the layout (as the accessibility bridge reads
            // it): the lines they will be drawn with.
            const auto held = [&] {
                QStringList lines;
                for (QTextBlock b = pieces.begin(); b.isValid(); b = b.next()) {
                    if (!piecesLayout->IsLaidOut(b.blockNumber()))
                        continue;
                    const QTextLayout *tl = b.layout();
                    for (int k = 0; k < tl->lineCount(); ++k) {
                        const QTextLine line = tl->lineAt(k);
                        const QPointF at = tl->position() + line.position();
                        lines << QStringLiteral("%1 %2,%3 %4")
                                     .arg(b.blockNumber())
                                     .arg(at.x())
                                     .arg(at.y())
                                     .arg(b.text().mid(line.textStart(), line.textLength()));
                    }
                }
                return lines;
            };
            const QStringList before = held();
            ExpectDrawnAsWhole(whole, wholeLayout, pieces, piecesLayout);
            const QStringList after = held();
            for (const QString &line : before)
                EXPECT_TRUE(after.contains(line)) << line.toStdString();
        }
        for (QTextDocument *doc : {&whole, &pieces}) {
            for (size_t k = 0; k < std::size(edits); ++k)
                doc->undo();
        }
        EXPECT_EQ(pieces.toPlainText().remove(QChar(u'\n')), c.text.mid(0) + QStringLiteral("next paragraph"));
        ExpectDrawnAsWhole(whole, wholeLayout, pieces, piecesLayout);
        if (::testing::Test::HasFailure())
            return;
    }
}

// Shows a text in a control of the given width, wrapped or not; its
// on-demand layout (null if it has Qt's).
const OnDemandLayout *ShowText(TRichEdit &edit, int width, bool wrap, const QString &text)
{
    edit.resize(width, 300);
    edit.show();
    edit.SetWordWrap(wrap);
    edit.SetText(text);
    QApplication::processEvents();
    return qobject_cast<const OnDemandLayout *>(edit.document()->documentLayout());
}

// The control's lines of a text with paragraphs in pieces are the display
// lines of the same text whole: the status bar's count from word widths, the
// exact count, each line's text and where it starts.
TEST(PieceLayout, LinesOfAParagraphInPiecesAreItsDisplayLines)
{
    TRichEdit edit;
    const QString text = Words(3000) + QStringLiteral("\n") + Words(2000, 5) + QStringLiteral("\nshort");
    const OnDemandLayout *layout = ShowText(edit, 420, true, text);
    ASSERT_NE(layout, nullptr);
    QTextDocument *doc = edit.document();
    ASSERT_GE(doc->blockCount(), 8);

    QTextDocument whole;
    whole.setDefaultFont(doc->defaultFont());
    whole.setDocumentMargin(doc->documentMargin());
    whole.setIndentWidth(doc->indentWidth());
    whole.setDefaultTextOption(doc->defaultTextOption());
    whole.setPageSize(doc->pageSize());
    auto *wholeLayout = new OnDemandLayout(&whole);
    whole.setDocumentLayout(wholeLayout);
    QTextCursor(&whole).insertText(text);
    const std::vector<DisplayLine> expected = DisplayLines(whole, wholeLayout);

    TCustomText::LineEstimate estimate;
    for (int tick = 0; tick < 100000 && (tick == 0 || !edit.LineCountsSettled()); ++tick)
        estimate = edit.EstimateLinesAt(0);
    EXPECT_EQ(estimate.count, int(expected.size()));
    EXPECT_LT(layout->LaidOutBlocks(), doc->blockCount() - 1); // counted without laying every piece out

    ASSERT_EQ(edit.Lines().Count(), int(expected.size()));
    const QString shown = edit.Text();
    for (int k = 0; k < int(expected.size()); ++k) {
        SCOPED_TRACE(k);
        const QString line = expected[k].text;
        EXPECT_EQ(edit.Lines()[k], line);
        const int start = edit.LineIndex(k);
        EXPECT_EQ(shown.mid(start, line.size()), line);
        EXPECT_EQ(edit.LineFromChar(start), k);
        EXPECT_EQ(edit.LineFromChar(start + int(line.size()) - 1), k);
    }
    EXPECT_EQ(edit.Lines().ToList().size(), qsizetype(expected.size()));
}

// Home, End, Up and Down walk the display lines of a paragraph in pieces as
// those of a short paragraph, the lines that pieces share included: Home to
// a line's start, End before the blank that ends it, Up and Down to the line
// above or below at about the same x.
TEST(PieceLayout, LineKeysWalkTheDisplayLinesAcrossJoins)
{
    TRichEdit edit;
    const QString text = Words(1200) + QStringLiteral("\nshort");
    ASSERT_NE(ShowText(edit, 420, true, text), nullptr);
    ASSERT_GE(edit.document()->blockCount(), 4);
    const auto press = [&](Qt::Key key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&edit, &e);
    };
    const int count = edit.Lines().Count();
    const int paragraphLines = count - 1; // "short" is the last
    for (int k = 0; k < paragraphLines; ++k) {
        SCOPED_TRACE(k);
        const QString line = edit.Lines()[k];
        const int start = edit.LineIndex(k);
        const int middle = start + int(line.size()) / 2;
        edit.SetSelStart(middle);
        press(Qt::Key_End);
        const bool last = k == paragraphLines - 1;
        EXPECT_EQ(edit.SelStart(), start + int(line.size()) - (last ? 0 : 1));
        edit.SetSelStart(middle);
        press(Qt::Key_Home);
        EXPECT_EQ(edit.SelStart(), start);
        for (const auto &[key, step] : {std::pair{Qt::Key_Down, 1}, std::pair{Qt::Key_Up, -1}}) {
            if (k + step < 0)
                continue;
            edit.SetSelStart(middle);
            edit.ensureCursorVisible();
            const int x = edit.cursorRect().center().x();
            press(key);
            EXPECT_EQ(edit.LineFromChar(edit.SelStart()), k + step) << (step > 0 ? "Down" : "Up");
            if (k + step < paragraphLines - 1)
                EXPECT_NEAR(edit.cursorRect().center().x(), x, 16) << (step > 0 ? "Down" : "Up");
        }
    }
}

// A double click selects a word across a join (a run without blanks longer
// than a piece is cut inside it) and a triple click the whole paragraph.
TEST(PieceEdits, ClicksSelectWordsAndParagraphsAcrossJoins)
{
    TRichEdit edit;
    const QString run = QStringLiteral("abcdefghij").repeated(300); // 3,000 letters
    const QString text = QStringLiteral("lead ") + run + QStringLiteral(" tail ") + Words(400) + QStringLiteral("\nnext");
    ASSERT_NE(ShowText(edit, 420, true, text), nullptr);
    ASSERT_GE(edit.document()->blockCount(), 4);
    TRichEdit shortOne;
    ShowText(shortOne, 420, true, QStringLiteral("lead tail\nnext"));
    const auto click = [&](TRichEdit &edit, QEvent::Type type, int position) {
        edit.SetSelStart(position);
        edit.ensureCursorVisible();
        const QPointF at = edit.cursorRect().center() + QPointF(1, 0);
        QMouseEvent e(type, at, edit.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit.viewport(), &e);
        if (type == QEvent::MouseButtonPress) {
            QMouseEvent up(QEvent::MouseButtonRelease, at, edit.viewport()->mapToGlobal(at), Qt::LeftButton,
                           Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(edit.viewport(), &up);
        }
    };
    // Near each end of the run: the run is cut after 2,000 of its letters.
    for (const int at : {10, 2100, 2900}) {
        SCOPED_TRACE(at);
        click(edit, QEvent::MouseButtonPress, 5 + at);
        click(edit, QEvent::MouseButtonDblClick, 5 + at);
        EXPECT_EQ(edit.SelText(), run);
    }
    // A word of the words after it, and the paragraph, as in a short one
    // (with its break or without).
    const auto tripleClick = [&](TRichEdit &edit, int at) {
        click(edit, QEvent::MouseButtonPress, at);
        click(edit, QEvent::MouseButtonDblClick, at);
        const QString word = edit.SelText();
        click(edit, QEvent::MouseButtonPress, at);
        return std::pair{word, edit.SelText()};
    };
    const auto [shortWord, shortParagraph] = tripleClick(shortOne, 6);
    ASSERT_EQ(shortWord, QStringLiteral("tail"));
    ASSERT_TRUE(shortParagraph.startsWith(QStringLiteral("lead tail")));
    const QString brk = shortParagraph.mid(9);
    const auto [word, paragraph] = tripleClick(edit, int(text.indexOf(QStringLiteral(" tail "))) + 2);
    EXPECT_EQ(word, QStringLiteral("tail"));
    EXPECT_EQ(paragraph, text.left(text.indexOf(QLatin1Char('\n'))) + brk);
}

// Without wrapping a paragraph is one line: each continuation goes on where
// the piece before it ends, on the same line; a click there finds the
// character under it, and the caret at a join stands in one place.
TEST(PieceLayout, WithoutWrapPiecesShareTheLine)
{
    TRichEdit edit;
    edit.resize(400, 300);
    edit.show();
    edit.SetWordWrap(false);
    SetPieces(edit, QStringLiteral("first piece |second |third\nnext line"));
    QTextDocument *doc = edit.document();
    auto *layout = qobject_cast<OnDemandLayout *>(doc->documentLayout());
    ASSERT_NE(layout, nullptr);
    const QTextBlock head = doc->begin();
    const QRectF headRect = layout->blockBoundingRect(head);
    const QTextLine headLine = head.layout()->lineAt(0);
    qreal x = headLine.x() + headLine.horizontalAdvance();
    for (QTextBlock b = head.next(); IsContinuation(b); b = b.next()) {
        SCOPED_TRACE(b.text().toStdString());
        layout->blockBoundingRect(b);
        ASSERT_EQ(b.layout()->lineCount(), 1);
        const QTextLine line = b.layout()->lineAt(0);
        EXPECT_NEAR(line.x(), x, 0.01);
        const qreal baseline = b.layout()->position().y() + line.y() + line.ascent();
        EXPECT_NEAR(baseline, head.layout()->position().y() + headLine.y() + headLine.ascent(), 0.01);
        // A click on its second character finds it.
        const QPointF at = b.layout()->position() + QPointF(line.cursorToX(1) + 1, line.y() + line.height() / 2);
        EXPECT_EQ(layout->hitTest(at, Qt::FuzzyHit), b.position() + 1);
        x = line.x() + line.horizontalAdvance();
    }
    // The paragraph after starts a line of its own, right under the first.
    EXPECT_NEAR(layout->blockBoundingRect(doc->lastBlock()).top(), headRect.bottom(), 0.01);
    EXPECT_EQ(edit.LineCount(), 2);
    // Both ends of a join show the caret in one place.
    const QTextBlock second = head.next();
    QTextCursor c(doc);
    c.setPosition(second.position() - 1);
    edit.setTextCursor(c);
    const QRect atEnd = edit.cursorRect();
    c.setPosition(second.position());
    edit.setTextCursor(c);
    EXPECT_EQ(edit.cursorRect(), atEnd);
}

// Without wrapping a paragraph of many pieces is one line as tall as a short
// one; drawing it lays out only the pieces in view, and the caret at its end
// shows where the text ends.
TEST(PieceLayout, WithoutWrapOnlyPiecesInViewAreLaidOut)
{
    TRichEdit edit;
    const OnDemandLayout *layout = ShowText(edit, 400, false, Words(20000) + QStringLiteral("\nnext line"));
    ASSERT_NE(layout, nullptr);
    QTextDocument *doc = edit.document();
    ASSERT_GE(doc->blockCount(), 50);
    TRichEdit shortOne;
    ShowText(shortOne, 400, false, QStringLiteral("short\nnext line"));
    EXPECT_EQ(doc->documentLayout()->documentSize().height(),
              shortOne.document()->documentLayout()->documentSize().height()); // before and after laying out
    edit.viewport()->repaint();
    EXPECT_LT(layout->LaidOutBlocks(), 6);

    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(&edit, &end);
    edit.viewport()->repaint();
    const int laidOut = layout->LaidOutBlocks();
    edit.viewport()->repaint();
    EXPECT_LE(layout->LaidOutBlocks(), laidOut); // a paint lays out nothing more
    const QRect caret = edit.cursorRect();
    EXPECT_TRUE(edit.viewport()->rect().contains(caret.center()));
    EXPECT_EQ(edit.cursorForPosition(caret.center()).position(), edit.textCursor().position());
    EXPECT_EQ(doc->documentLayout()->documentSize().height(),
              shortOne.document()->documentLayout()->documentSize().height());
}

// --- the index of continuations follows edits --------------------------------

TEST(ContinuationIndex, FollowsEditsAndUndo)
{
    TRichEdit edit;
    QTextDocument *doc = edit.document();
    ContinuationIndex index;
    QObject::connect(doc, &QTextDocument::contentsChange,
                     [&](int from, int removed, int added) { index.Changed(doc, from, removed, added); });
    const auto at = [&](int pos) {
        QTextCursor c(doc);
        c.setPosition(pos);
        return c;
    };
    struct Case {
        const char *what;
        std::function<void()> edit;
    };
    const Case cases[] = {
        {"a break before the pieces", [&] { at(1).insertText(QStringLiteral("\n\n")); }},
        {"a break inside a piece", [&] { at(10).insertBlock(); }},
        {"a join deleted", [&] {
             QTextCursor c = at(doc->findBlockByNumber(3).position() - 1);
             c.deleteChar();
         }},
        {"a continuation made", [&] {
             QTextBlockFormat f;
             f.setProperty(kContinuation, true);
             at(doc->findBlockByNumber(1).position()).mergeBlockFormat(f);
         }},
        {"a span over several pieces deleted", [&] {
             QTextCursor c = at(3);
             c.setPosition(14, QTextCursor::KeepAnchor);
             c.removeSelectedText();
         }},
        {"in one edit block", [&] {
             QTextCursor c = at(2);
             c.beginEditBlock();
             c.insertText(QStringLiteral("x\ny\nz"));
             (void)index.Total(doc); // asked in the middle of it
             c.setPosition(doc->findBlockByNumber(2).position());
             QTextBlockFormat f;
             f.setProperty(kContinuation, true);
             c.mergeBlockFormat(f);
             c.endEditBlock();
         }},
        {"undo", [&] { doc->undo(); }},
        {"undo again", [&] { doc->undo(); }},
        {"redo", [&] { doc->redo(); }},
    };
    SetPieces(edit, QStringLiteral("abc|def|ghi\njkl|mno\npqr|stu|vwx"));
    (void)index.Total(doc);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.edit();
        ContinuationIndex fresh;
        EXPECT_EQ(index.Numbers(doc), fresh.Numbers(doc));
        EXPECT_GT(fresh.Total(doc), 0);
    }
}

} // namespace
