// RTF tables: read as tables of the text control with their cells' widths
// and text, written back as RTF rows, and counted by the control's positions
// with each cell end as a paragraph end.
#include "test_rtf_util.h"
#include "test_textcontrols_util.h"

#include "platform/RichFormat.h"
#include "platform/TextControls.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace rtftest;
using namespace Qt::StringLiterals;

namespace {

// The tables of a document: each cell's text (paragraphs joined by '\n').
using Grid = std::vector<std::vector<QString>>;

// Looks only at direct children of the root frame, so a table nested in a cell is not listed. The
// cast drops frames that are not tables. The pointers belong to the document and are valid only
// while it keeps those tables.
std::vector<QTextTable *> Tables(const QTextDocument &doc)
{
    std::vector<QTextTable *> out;
    for (QTextFrame *f : doc.rootFrame()->childFrames())
        if (auto *t = qobject_cast<QTextTable *>(f))
            out.push_back(t);
    return out;
}

Grid Cells(const QTextTable *t)
{
    Grid g(size_t(t->rows()));
    for (int r = 0; r < t->rows(); ++r)
        for (int c = 0; c < t->columns(); ++c) {
            QTextCursor cur = t->cellAt(r, c).firstCursorPosition();
            // Selecting from the first to the last position of the cell takes in all its
            // paragraphs, which selectedText() joins with U+2029. In an empty cell both positions
            // are the same and the text is empty. A picture comes out as U+FFFC.
            cur.setPosition(t->cellAt(r, c).lastCursorPosition().position(), QTextCursor::KeepAnchor);
            g[size_t(r)].push_back(cur.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
        }
    return g;
}

// Column widths are held in pixels, so they are turned back into twips to be compared with the
// distances between \cellx edges.
std::vector<int> WidthsInTwips(const QTextTable *t)
{
    std::vector<int> out;
    for (const QTextLength &l : t->format().columnWidthConstraints())
        out.push_back(plat::PxToTwips(l.rawValue()));
    return out;
}

// The paragraphs outside tables, in order.
QStringList Outside(const QTextDocument &doc)
{
    QStringList out;
    // The walk passes through the blocks of cells too, and currentTable() is null only for those
    // outside a table.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (!QTextCursor(b).currentTable())
            out << b.text();
    return out;
}

TEST(RtfTables, ReadAsTablesFromEachOfficeProgram)
{
    struct Case {
        const char *name;
        QByteArray rtf;
        Grid cells;
        std::vector<int> widths;
        QStringList outside;
    };
    // A column is as wide as the distance between its edges, and the first starts at \trleft: 1000
    // - (-108) = 1108, then 3000 - 1000 = 2000. The Word case repeats the row's properties before
    // \row, which must not double its columns. Cells beyond the last \cellx get a column too, 1000
    // wide in the last case. Qt keeps a paragraph before and after a table, hence the empty
    // strings in "outside" where the RTF has no text there.
    const Case cases[] = {
        {"WordPad",
         "{\\rtf1 before\\par\\trowd\\trgaph108\\trleft-108\\cellx1000\\cellx3000\\pard\\intbl A1\\cell B1\\cell\\row"
         "\\trowd\\trgaph108\\trleft-108\\cellx1000\\cellx3000\\pard\\intbl A2\\cell B2\\cell\\row\\pard after\\par}",
         {{"A1", "B1"}, {"A2", "B2"}}, {1108, 2000}, {"before", "after"}},
        {"LibreOffice",
         "{\\rtf1\\pard\\plain before\\par\\trowd\\trql\\trleft-55\\ltrrow\\trpaddft3\\trpaddt55"
         "\\clbrdrt\\brdrs\\brdrw10\\brdrcf1\\cellx4819\\clbrdrt\\brdrs\\brdrw10\\cellx9638"
         "\\pard\\plain \\s20\\intbl{\\b A1}\\par second\\cell\\pard\\plain \\s20\\intbl B1\\cell\\row\\pard\\plain after\\par}",
         {{"A1\nsecond", "B1"}}, {4874, 4819}, {"before", "after"}},
        {"Word, properties again before \\row",
         "{\\rtf1 before\\par\\trowd\\cellx2000\\cellx4000\\cellx6000\\pard\\intbl{a\\cell}{b\\cell}{\\cell}"
         "\\pard\\intbl{\\trowd\\cellx2000\\cellx4000\\cellx6000\\row}\\pard after\\par}",
         {{"a", "b", ""}}, {2000, 2000, 2000}, {"before", "after"}},
        {"no \\intbl, first in the document", "{\\rtf1 \\trowd\\cellx1000\\cellx2000 a\\cell b\\cell\\row}",
         {{"a", "b"}}, {1000, 1000}, {"", ""}},
        {"more cells than \\cellx", "{\\rtf1 \\trowd\\cellx1000\\intbl a\\cell b\\cell c\\cell\\row\\pard x\\par}",
         {{"a", "b", "c"}}, {1000, 1000, 1000}, {"", "x"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument doc;
        plat::ReadRtf(c.rtf, &doc);
        const auto tables = Tables(doc);
        // Rows that each have their own \trowd must still join into a single table.
        ASSERT_EQ(tables.size(), 1u);
        EXPECT_EQ(Cells(tables[0]), c.cells);
        EXPECT_EQ(WidthsInTwips(tables[0]), c.widths);
        // Only the LibreOffice case has border words, so the other tables must get a border
        // without being told to.
        EXPECT_GT(tables[0]->format().border(), 0);
        EXPECT_EQ(Outside(doc), c.outside);
    }
}

TEST(RtfTables, CellTextKeepsItsFormat)
{
    QTextDocument doc;
    // The first cell sets its alignment on the paragraph and bold inside a group. The second
    // follows a \pard, so neither may reach it, and its \fs32 means 16 points.
    plat::ReadRtf("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}\\trowd\\cellx2000\\cellx4000\\pard\\intbl\\qc "
                  "{\\b bold}\\cell\\pard\\intbl\\f1\\fs32 big\\cell\\row}",
                  &doc);
    const auto tables = Tables(doc);
    ASSERT_EQ(tables.size(), 1u);
    const QTextBlock first = tables[0]->cellAt(0, 0).firstCursorPosition().block();
    EXPECT_EQ(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_TRUE(Info(first.begin().fragment().charFormat()).bold);
    const QTextBlock second = tables[0]->cellAt(0, 1).firstCursorPosition().block();
    EXPECT_EQ(Info(second.begin().fragment().charFormat()).family, "Courier New");
    EXPECT_EQ(Info(second.begin().fragment().charFormat()).points, 16);
}

TEST(RtfTables, WrittenAsRowsThatReadBackTheSame)
{
    // Covers a cell with two paragraphs, an empty cell and a bookmark group that the reader has to
    // keep in its place before B2.
    const QByteArray rtf = "{\\rtf1 before\\par\\trowd\\cellx1500\\cellx4500\\cellx6000\\pard\\intbl {\\b A1}\\cell "
                           "B1\\par B1b\\cell\\cell\\row\\trowd\\cellx1500\\cellx4500\\cellx6000\\pard\\intbl A2\\cell"
                           " {\\*\\bkmkstart m}B2\\cell C2\\cell\\row\\pard after\\par}";
    QTextDocument doc;
    plat::ReadRtf(rtf, &doc);
    const QByteArray out = plat::WriteRtf(&doc);
    EXPECT_EQ(out.count("\\trowd"), 2);
    // This does not count \trowd, where the backslash stands before the t.
    EXPECT_EQ(out.count("\\row"), 2);
    // The line end in the pattern keeps \cellx out of the count, leaving two rows of three cells.
    EXPECT_EQ(out.count("\\cell\r\n"), 6);
    EXPECT_EQ(out.count("\\cellx1500"), 2);
    EXPECT_EQ(out.count("\\cellx4500"), 2);
    EXPECT_EQ(out.count("\\cellx6000"), 2);
    EXPECT_TRUE(out.contains("\\clbrdrt\\brdrs"));
    EXPECT_TRUE(out.contains("\\pard\\intbl"));
    EXPECT_TRUE(out.contains("{\\*\\bkmkstart m}B2")) << out.constData();

    QTextDocument back;
    plat::ReadRtf(out, &back);
    ASSERT_EQ(Tables(back).size(), 1u);
    EXPECT_EQ(Cells(Tables(back)[0]), (Grid{{"A1", "B1\nB1b", ""}, {"A2", "B2", "C2"}}));
    // The edges 1500, 4500 and 6000 give widths of 1500, 3000 and 1500.
    EXPECT_EQ(WidthsInTwips(Tables(back)[0]), (std::vector<int>{1500, 3000, 1500}));
    EXPECT_EQ(Outside(back), (QStringList{"before", "after"}));
    // The source names no font while the written RTF does, so families are resolved to the
    // document's default before comparing.
    EXPECT_EQ(Snapshot(back, true), Snapshot(doc, true));
    // Writing what was read back must give the same bytes, or a file would change a little with
    // each save.
    EXPECT_EQ(plat::WriteRtf(&back), out);
}

TEST(RtfTables, ATableTypedIntoStaysATable)
{
    QTextDocument doc;
    plat::ReadRtf("{\\rtf1 \\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row\\pard end\\par}", &doc);
    // The cursor moves along with what it inserts, so cell "b" becomes "bx", a paragraph end and
    // "y".
    QTextCursor c = Tables(doc)[0]->cellAt(0, 1).lastCursorPosition();
    c.insertText("x");
    c.insertBlock();
    c.insertText("y");
    // This row comes from Qt and never had any RTF behind it. The writer must still give it its
    // two empty cells.
    Tables(doc)[0]->appendRows(1);
    QTextDocument back;
    plat::ReadRtf(plat::WriteRtf(&doc), &back);
    ASSERT_EQ(Tables(back).size(), 1u);
    EXPECT_EQ(Cells(Tables(back)[0]), (Grid{{"a", "bx\ny"}, {"", ""}}));
    EXPECT_EQ(Outside(back), (QStringList{"", "end"}));
}

// A picture of a document: its size shown, its image's bytes (none for a
// placeholder) and its pixel size.
struct Picture {
    int width = 0, height = 0;
    QByteArray bytes;
    QSize pixels;
    bool operator==(const Picture &) const = default;
};

std::vector<Picture> Pictures(const QTextDocument &doc)
{
    std::vector<Picture> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            // Qt keeps an inline picture as a fragment whose character format is an image format.
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat())
                continue;
            const QTextImageFormat image = f.toImageFormat();
            Picture p{int(image.width()), int(image.height())};
            // Only images with this name prefix have their bytes stored as a resource of the
            // document. Others are placeholders, whose bytes and pixel size stay empty.
            if (image.name().startsWith("rtf-picture:")) {
                p.bytes = doc.resource(QTextDocument::ImageResource, QUrl(image.name())).toByteArray();
                p.pixels = QImage::fromData(p.bytes).size();
            }
            out.push_back(p);
        }
    return out;
}

// Files as WordPad and Word write them, with a picture and a table: read,
// typed into, written and read again, they keep the table's shape and cell
// texts, the pictures' bytes and sizes, and the groups of the pictures with
// their goal sizes.
TEST(RtfTables, OfficeFilesWithAPictureAndATableKeepThemThroughASave)
{
    struct Case {
        const char *file;
        Grid cells;
        std::vector<Picture> pictures; // bytes are checked by their pixel size
        std::vector<QByteArray> written;
    };
    // Goal sizes are in twips and shown sizes in pixels, 15 twips each: \picwgoal120 and
    // \pichgoal60 give 8 by 4, and 90 by 45 gives 6 by 3. The last list holds pieces that must
    // still be in the RTF after saving.
    const Case cases[] = {
        {"wordpad_table_picture.rtf",
         {{u"Имя"_s, u"Возраст"_s, u"Город"_s}, {u"Анна"_s, "34", "Kazan"}},
         {{8, 4, {}, QSize(8, 4)}},
         {"{\\pict{\\*\\picprop}\\pngblip\\picw212\\pich106\\picwgoal120\\pichgoal60 ", "\\cellx2000",
          "\\cellx5000", "\\cellx6500"}},
        {"word_table_picture.rtf",
         {{u"Имя"_s, u"Рисунок"_s}, {u"Первый"_s, QString(QChar::ObjectReplacementCharacter)},
          {u"Второй"_s, "blue"}},
         {{6, 3, {}, QSize(6, 3)}},
         {"\\picwgoal90\\pichgoal45\\jpegblip", "{\\nonshppict{\\pict", "\\wmetafile8", "\\cellx3082",
          "\\cellx6272", "{\\info{\\title"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        QFile f(QStringLiteral(TEST_DATA_DIR "/rtf/") + QLatin1String(c.file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QTextDocument doc;
        plat::ReadRtf(f.readAll(), &doc);
        ASSERT_EQ(Tables(doc).size(), 1u);
        EXPECT_EQ(Cells(Tables(doc)[0]), c.cells);
        const std::vector<Picture> read = Pictures(doc);
        ASSERT_EQ(read.size(), c.pictures.size());
        // Compared field by field, because the expected entries hold no bytes and the equality
        // operator would fail on them.
        for (size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].width, c.pictures[i].width);
            EXPECT_EQ(read[i].height, c.pictures[i].height);
            EXPECT_EQ(read[i].pixels, c.pictures[i].pixels);
        }
        const std::vector<int> widths = WidthsInTwips(Tables(doc)[0]);

        // An edit at the very end changes the document without touching the table or the picture,
        // so what surrounds the edit has to be written as it was.
        QTextCursor cursor(&doc);
        cursor.movePosition(QTextCursor::End);
        cursor.insertText("!");
        const QByteArray out = plat::WriteRtf(&doc);
        for (const QByteArray &w : c.written)
            EXPECT_TRUE(out.contains(w)) << w.constData();

        QTextDocument back;
        plat::ReadRtf(out, &back);
        ASSERT_EQ(Tables(back).size(), 1u);
        EXPECT_EQ(Cells(Tables(back)[0]), c.cells);
        EXPECT_EQ(WidthsInTwips(Tables(back)[0]), widths);
        // Here both sides were read from RTF, so whole pictures are compared, bytes included.
        EXPECT_EQ(Pictures(back), read);
        EXPECT_EQ(Outside(back), Outside(doc));
        EXPECT_TRUE(Outside(back).last().endsWith("!"));
        EXPECT_EQ(plat::WriteRtf(&back), out);
    }
}

// The control's positions count each cell end as a paragraph end (CR LF),
// and every position maps to the document and back.
TEST(RtfTables, ControlPositionsCountCellEndsAsParagraphEnds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.rtf");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\\rtf1 top\\par\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell bb\\par c\\cell\\row\\pard end"
            "{\\pict\\emfblip 00}\\par}");
    // Closing writes out the buffered bytes before the control opens the same file.
    f.close();
    plat::TRichEdit rich;
    rich.Lines().LoadFromFile(path);
    // A cell end counts as one CR LF and the row end adds nothing more. The picture is a single
    // character, and the last \par adds no line.
    EXPECT_EQ(rich.Text(), QString::fromUtf16(u"top\r\na\r\nbb\r\nc\r\nend\uFFFC"));
    EXPECT_EQ(rich.GetTextLen(), rich.Text().size());
    // The position after the last character is valid for a caret, so the loop includes it.
    for (int pos = 0; pos <= rich.GetTextLen(); ++pos) {
        const QChar before = pos > 0 ? rich.Text().at(pos - 1) : QChar();
        // The document has one separator where the control counts two characters, so a position
        // inside the pair has nothing of its own to map back from.
        if (before == QLatin1Char('\r'))
            continue; // between CR and LF
        EXPECT_EQ(rich.FromQtPos(rich.ToQtPos(pos)), pos) << pos;
    }
    // "top" with its line end takes 5 positions and "a" with its cell end 3, so "bb" starts at 8.
    rich.SetSelStart(8);
    rich.SetSelLength(2);
    EXPECT_EQ(rich.SelText(), "bb");
}

} // namespace
