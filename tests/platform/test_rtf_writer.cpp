// The RTF writer: what it writes, and that every corpus file survives
// load, save, load with the same text and formats. Hostile input never crashes.
#include "test_rtf_util.h"

#include "platform/Exceptions.h"
#include "platform/RichFormat.h"

#include <QDir>
#include <QFile>
#include <QTextCursor>
#include <gtest/gtest.h>

using namespace rtftest;

namespace {

// Writes documents with plat::WriteRtf, then either searches the bytes for expected RTF words or
// loads them again and compares the two documents by Snapshot. The documents come from
// BuildSample, from short RTF strings or from files under TEST_DATA_DIR. Several tests also write
// the reloaded document and expect identical bytes, so that repeated saves settle. A file that
// cannot be opened is read as an empty array, which the reader refuses with EParserError.
QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A document built as the rich-text control builds it.
void BuildSample(QTextDocument &doc)
{
    QTextCursor c(&doc);
    QTextCharFormat plain;
    plain.setFontFamilies({"Arial"});
    plain.setFontPointSize(10);
    QTextCharFormat fancy = plain;
    fancy.setFontFamilies({"Times New Roman"});
    fancy.setFontPointSize(14.5);
    fancy.setFontWeight(QFont::Bold);
    fancy.setFontItalic(true);
    fancy.setFontUnderline(true);
    fancy.setFontStrikeOut(true);
    fancy.setForeground(QColor(0x12, 0x34, 0x56));
    // Braces and the backslash need escaping in RTF. The next run mixes characters that the
    // Cyrillic code page has with ones it lacks, and adds a surrogate pair, a tab and a line
    // separator.
    c.insertText(QString::fromUtf16(u"Привет, {мир} \\ "), plain);
    c.insertText(QString::fromUtf16(u"ąé€\U0001F600\tx\u2028y"), fancy);
    QTextBlockFormat bf;
    bf.setAlignment(Qt::AlignHCenter);
    bf.setTextIndent(-24);
    bf.setLeftMargin(48);
    bf.setRightMargin(10);
    c.insertBlock(bf, plain);
    c.insertText("bullet one", plain);
    // This puts the current block into a new list, and the plain insertBlock() after it copies the
    // block format, so the second bullet joins the same list.
    c.createList(plat::BulletListFormat());
    c.insertBlock();
    c.insertText("bullet two", fancy);
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    // A format built from scratch carries no list, so this paragraph ends the bullets.
    c.insertBlock(right, plain);
    // The reader adds no block for a \par at the end of the text, so the writer has to mark this
    // paragraph in some way that survives loading.
    c.insertBlock(QTextBlockFormat(), plain); // an empty last paragraph
}

TEST(RtfWriter, WritesSevenBitRtfWithCyrillicFonts)
{
    QTextDocument doc;
    BuildSample(doc);
    const QByteArray rtf = plat::WriteRtf(&doc);
    // Where char is signed, bytes from 0x80 up are negative and would pass the comparison without
    // the cast.
    for (const char ch : rtf)
        ASSERT_LT(static_cast<unsigned char>(ch), 0x80);
    for (const char *piece : {"{\\rtf1\\ansi\\ansicpg1251", "\\fcharset204 Arial;", "\\'cf\\'f0\\'e8",
                              "\\{\\'ec\\'e8\\'f0\\} \\\\", "\\u261?", "\\'88", "\\u-10179?\\u-8704?",
                              "\\tab x\\line y", "\\qc", "\\fi-360", "\\li720", "\\ri150", "\\qr",
                              "{\\*\\pn\\pnlvlblt", "{\\pntext", "\\listoverridetable", "\\ls1",
                              "\\red18\\green52\\blue86;", "\\fs29", "\\b", "\\i", "\\ul", "\\strike"})
        EXPECT_TRUE(rtf.contains(piece)) << piece;
}

TEST(RtfWriter, RoundTripKeepsTextAndFormats)
{
    QTextDocument doc;
    BuildSample(doc);
    QTextDocument back;
    Load(back, plat::WriteRtf(&doc));
    EXPECT_EQ(back.toPlainText(), doc.toPlainText());
    // BuildSample names a font for all its text, so families can be compared without resolving
    // defaults.
    const auto want = Snapshot(doc), got = Snapshot(back);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(got[i], want[i]) << "block " << i;
}

TEST(RtfWriter, UnformattedTextTakesTheDocumentDefaults)
{
    QTextDocument doc;
    doc.setDefaultFont(QFont("Tahoma", 9));
    doc.setPlainText("abc");
    const QByteArray rtf = plat::WriteRtf(&doc);
    EXPECT_TRUE(rtf.contains("{\\f0\\fnil\\fcharset204 Tahoma;}"));
    QTextDocument back;
    Load(back, rtf);
    // The defaults come back as formats of the text itself, since the new document has a default
    // font of its own.
    EXPECT_EQ(CharAt(back, 1), (CharInfo{"Tahoma", 9, false, false, false, false, ""}));
}

// A font name spelt with \u escapes may hold what no font table can: those
// characters are dropped when it is read, so saving gives the same name back.
TEST(RtfWriter, FontNamesWithUnwritableCharactersReadBackTheSame)
{
    // 59 is the semicolon that ends a font table entry, 65532 the object replacement character,
    // and 8232 and 8233 the line and paragraph separators. 1058 is a Cyrillic letter that can be
    // written.
    for (const char *name : {"Ar\\u65532?ial", "Ar\\u59?ial", "Ar\\u8232?ial", "Ar\\u8233?ial", "\\u1058?ahoma"}) {
        SCOPED_TRACE(name);
        QTextDocument doc;
        Load(doc, QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil ") + name + ";}}\\f0 abc\\par}");
        QTextDocument back;
        Load(back, plat::WriteRtf(&doc));
        EXPECT_EQ(Snapshot(back, true), Snapshot(doc, true));
    }
    QTextDocument doc;
    Load(doc, "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Ar\\u65532?ial;}}\\f0 abc\\par}");
    // The loop only shows that both readings agree; this pins down the name itself.
    EXPECT_EQ(CharAt(doc, 1).family, "Arial");
}

// Every corpus file: load, save, load gives the same text and formats.
TEST(RtfCorpus, RoundTrip)
{
    const QDir dir(QStringLiteral(TEST_DATA_DIR "/rtf"));
    // The listing does not go into subfolders, so files in "regress" are left to their own test.
    const QStringList files = dir.entryList({"*.rtf"}, QDir::Files);
    // With no files the loop would pass without testing anything.
    ASSERT_FALSE(files.isEmpty());
    for (const QString &name : files) {
        SCOPED_TRACE(name.toStdString());
        QTextDocument first;
        Load(first, ReadFile(dir.filePath(name)));
        EXPECT_FALSE(first.toPlainText().isEmpty());
        const QByteArray saved = plat::WriteRtf(&first);
        QTextDocument second;
        Load(second, saved);
        EXPECT_EQ(Snapshot(second), Snapshot(first));
        EXPECT_EQ(plat::WriteRtf(&second), saved);
    }
}

// Hostile input: each returns (a document or EParserError) without a crash.
TEST(RtfHostile, ReturnsWithoutCrash)
{
    // "y" stands after all the inner groups have closed, so it comes through only if the reader
    // still matches braces correctly at a depth of 100000.
    const QByteArray deep = "{\\rtf1 " + QByteArray(100000, '{') + "x" + QByteArray(100000, '}') + "y}";
    const QByteArray inputs[] = {
        deep,
        "{\\rtf1 " + QByteArray(100000, '{'),
        "{\\rtf1\\fs99999999999999999999 \\li-9999999999999 \\u99999999 \\uc2147483647 a\\cf99999999 b}",
        "{\\rtf1 a\\'",
        "{\\rtf1 a\\'x",
        "{\\rtf1 a\\'4",
        "{\\rtf1 a\\",
        "{\\rtf1 a\\bin999999999 xyz}",
        "{\\rtf1 a\\bin-5 xyz}",
        "{\\rtf1{\\fonttbl{\\f999999999999\\fcharset999999 X;}}\\f999999999999 \\'e0}",
        "{\\rtf1{\\colortbl;;;;\\red999\\green-1;}\\cf4 a\\cf2 b}",
        "{\\rtf1 " + QByteArray(70000, 'a') + "bcdefghijklmnopqrstuvwxyz99 z}",
        "{\\rtf1 \\u-10179\\u-10179\\u-8704 \\'00\\u0 \\u8233 \\u65020 \\u-1}",
    };
    for (const QByteArray &in : inputs) {
        QTextDocument doc;
        // All these inputs begin with {\rtf1, so they count as RTF and must load without an
        // exception, however broken the rest is.
        EXPECT_NO_THROW(Load(doc, in)) << in.left(40).toStdString();
        EXPECT_NO_THROW(plat::WriteRtf(&doc));
    }
    QTextDocument doc;
    Load(doc, deep);
    EXPECT_TRUE(doc.toPlainText().endsWith('y'));
}

// Inputs that once crashed or hung the reader.
// The kept RTF of a document where it stands: each paragraph's groups
// before its text runs and at its end, and the prologue.
QStringList KeptText(const QTextDocument &doc)
{
    QStringList out{QString::fromLatin1(doc.property(plat::kRtfPrologue).toByteArray())};
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QString para;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // The bar closes each text run, so a kept group that moves to another run changes the
            // result even if its bytes stay the same.
            para += QString::fromLatin1(f.property(plat::kRtfKeptBefore).toByteArray()) + QLatin1Char('|');
        }
        out << para + QString::fromLatin1(b.blockFormat().property(plat::kRtfKeptAtEnd).toByteArray());
    }
    return out;
}

TEST(RtfHostile, RegressionFiles)
{
    const QDir dir(QStringLiteral(TEST_DATA_DIR "/rtf/regress"));
    for (const QString &name : dir.entryList(QDir::Files)) {
        SCOPED_TRACE(name.toStdString());
        QTextDocument doc;
        const QByteArray bytes = ReadFile(dir.filePath(name));
        try {
            Load(doc, bytes);
            const QByteArray out = plat::WriteRtf(&doc);
            QTextDocument back;
            Load(back, out);
            EXPECT_EQ(Snapshot(back, true), Snapshot(doc, true));
            // Snapshot does not look at the kept groups, so their loss or movement would show up
            // only here.
            EXPECT_EQ(KeptText(back), KeptText(doc));
        } catch (const plat::EParserError &) {
            // The reader may refuse a file only if it does not look like RTF. For the others an
            // exception is a failure.
            EXPECT_FALSE(plat::LooksLikeRtf(bytes));
        }
    }
}

} // namespace
