// Peer check of the RTF writer: LibreOffice Writer converts what the writer
// makes to flat ODT, and the ODT shows the same text, character attributes,
// alignment, indents and bullets. And an office document LibreOffice made,
// opened, typed into and saved by the rich-text control, reads back in
// LibreOffice with its pictures, table, numbered list, header and footnote.
// Skipped only when soffice is not installed.
#include "test_odt_util.h"
#include "test_rtf_util.h"

#include "platform/RichFormat.h"
#include "platform/TextControls.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QXmlStreamReader>
#include <QTemporaryDir>
#include <QTextCursor>
#include <gtest/gtest.h>

using namespace rtftest;

namespace {

// ---- The document the editor would save --------------------------------

struct Run {
    // Points to a string literal, so a Run can be copied freely without owning its text.
    const char16_t *text;
    QString family;
    double points;
    // The values are bits and are combined with |, so 1 | 2 is bold italic and 4 | 8 is underlined
    // and struck out.
    int style; // 1 bold, 2 italic, 4 underline, 8 strike
    QString color; // "" for the default text colour
};

struct Para {
    Qt::Alignment align;
    // `indent` is relative to `left` and may be negative: -24 with a left margin of 96 starts the
    // first line at 72 pixels and the others at 96.
    double indent, left, right; // pixels
    bool bullet;
    std::vector<Run> runs;
};

const QString kArial = QStringLiteral("Arial"), kTimes = QStringLiteral("Times New Roman");

std::vector<Para> Paragraphs()
{
    // The sample covers each attribute alone and in combination, a size of 8.5 points that needs
    // RTF's half points, a tab and a line separator (U+2028) inside a paragraph, and Cyrillic text
    // with dashes and quotes. The plain paragraph after the two bullets shows whether the list
    // ends where it should.
    return {
        {Qt::AlignLeft, 0, 0, 0, false,
         {{u"Обычный, ", kArial, 10, 0, ""}, {u"жирный", kArial, 10, 1, ""}, {u", ", kArial, 10, 0, ""},
          {u"курсив", kArial, 10, 2, ""}, {u", ", kArial, 10, 0, ""}, {u"подчёркнутый", kArial, 10, 4, ""},
          {u", ", kArial, 10, 0, ""}, {u"зачёркнутый", kArial, 10, 8, ""}, {u".", kArial, 10, 0, ""}}},
        {Qt::AlignHCenter, 0, 0, 0, false,
         {{u"Крупный красный", kTimes, 18, 1 | 2, "#c00000"}, {u" и мелкий синий", kArial, 8.5, 0, "#0000ff"}}},
        {Qt::AlignRight, 0, 0, 0, false, {{u"Справа: Ёлка — «ёж»", kTimes, 12, 0, "#008000"}}},
        {Qt::AlignJustify, 32, 48, 24, false,
         {{u"По ширине, отступы слева, справа и первой строки;\tтабуляция\u2028и новая строка.", kArial, 10, 0, ""}}},
        {Qt::AlignLeft, -24, 96, 0, false, {{u"Выступ первой строки.", kArial, 10, 4 | 8, ""}}},
        {Qt::AlignLeft, 0, 0, 0, true, {{u"Первый пункт", kArial, 10, 0, ""}}},
        {Qt::AlignLeft, 0, 0, 0, true, {{u"Второй пункт", kArial, 10, 1, "#c00000"}}},
        {Qt::AlignLeft, 0, 0, 0, false, {{u"Конец.", kArial, 10, 0, ""}}},
    };
}

void Build(QTextDocument &doc, const std::vector<Para> &paras)
{
    QTextCursor c(&doc);
    // Created at the first bullet paragraph and then extended, so that all bullets of the document
    // belong to one list.
    QTextList *list = nullptr;
    for (size_t i = 0; i < paras.size(); ++i) {
        const Para &p = paras[i];
        // A new block format for each paragraph keeps margins and list membership from carrying
        // over. The paragraph after the bullets leaves the list this way, as its format names
        // none.
        QTextBlockFormat bf;
        bf.setAlignment(p.align);
        bf.setTextIndent(p.indent);
        bf.setLeftMargin(p.left);
        bf.setRightMargin(p.right);
        // A new QTextDocument already holds one empty block. The first paragraph has to reuse it,
        // since inserting a block here would leave an empty paragraph in front and shift every
        // index in the comparison.
        if (i == 0)
            c.setBlockFormat(bf);
        else
            c.insertBlock(bf);
        if (p.bullet) {
            if (list)
                list->add(c.block());
            else
                list = c.createList(plat::BulletListFormat());
        }
        for (const Run &r : p.runs) {
            // Each run starts from an empty format, so nothing is inherited from the run before.
            // The foreground is set only for a named colour, which leaves the default text colour
            // as an unset property.
            QTextCharFormat f;
            f.setFontFamilies({r.family});
            f.setFontPointSize(r.points);
            f.setFontWeight(r.style & 1 ? QFont::Bold : QFont::Normal);
            f.setFontItalic(r.style & 2);
            f.setFontUnderline(r.style & 4);
            f.setFontStrikeOut(r.style & 8);
            if (!r.color.isEmpty())
                f.setForeground(QColor(r.color));
            c.insertText(QString::fromUtf16(r.text), f);
        }
    }
}

TEST(RtfPeer, LibreOfficeReadsWhatTheWriterWrites)
{
    const QString soffice = Soffice();
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: install libreoffice-writer-nogui to run this check";

    const std::vector<Para> paras = Paragraphs();
    QTextDocument doc;
    Build(doc, paras);
    // The reference is taken from the document itself and not from the table of paragraphs, so
    // LibreOffice is compared with what the writer was actually given.
    const std::vector<BlockInfo> want = Snapshot(doc);
    ASSERT_EQ(want.size(), paras.size());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray fodt = ConvertToFodt(soffice, dir, plat::WriteRtf(&doc));
    ASSERT_FALSE(fodt.isEmpty());
    const Odt odt = OdtParser(fodt).Parse();

    // LibreOffice may add an empty paragraph at the end.
    std::vector<OdtPara> got = odt.paras;
    // Only surplus paragraphs without text are dropped. An extra paragraph with text stays and
    // fails the count below, and an empty paragraph that belongs to the document is not removed.
    while (got.size() > want.size() && got.back().Text().isEmpty())
        got.pop_back();
    // The counts must agree before the loop, which uses one index for both vectors.
    ASSERT_EQ(got.size(), want.size());

    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("paragraph " + std::to_string(i));
        const BlockInfo &w = want[i];
        const OdtPara &g = got[i];
        EXPECT_EQ(g.Text(), w.text);
        EXPECT_EQ(Alignment(g.para.value("fo:text-align")), w.align);
        // A paragraph counts as a bullet here only if it has a list style and that style is a
        // bullet one. Its indents are not compared, only those of paragraphs outside lists.
        const bool inList = !g.listStyle.isEmpty();
        EXPECT_EQ(inList, w.bullet);
        if (inList)
            EXPECT_TRUE(odt.bulletLists.value(g.listStyle)) << "list style " << g.listStyle.toStdString();
        else {
            // An attribute missing from the ODT counts as zero. Half a pixel of tolerance absorbs
            // the rounding between pixels and the lengths LibreOffice writes.
            EXPECT_NEAR(Pixels(g.para.value("fo:text-indent", "0in")), w.indent, 0.5);
            EXPECT_NEAR(Pixels(g.para.value("fo:margin-left", "0in")), w.left, 0.5);
            EXPECT_NEAR(Pixels(g.para.value("fo:margin-right", "0in")), w.right, 0.5);
        }
        // Character by character, so that run boundaries do not matter.
        std::vector<CharInfo> chars;
        for (const OdtRun &r : g.runs)
            for (qsizetype k = 0; k < r.text.size(); ++k)
                chars.push_back(FromOdt(odt, r.props));
        // Equal lengths are required before the loop reads both vectors at k. The loop then stops
        // at the first character that differs, so one wrong run does not flood the output.
        ASSERT_EQ(chars.size(), w.chars.size());
        for (size_t k = 0; k < chars.size(); ++k)
            ASSERT_TRUE(chars[k] == w.chars[k]) << "at " << k << " of \"" << w.text.toStdString() << "\": LibreOffice "
                                                << Show(chars[k]) << ", written " << Show(w.chars[k]);
    }
}

// ---- An office document through the editor ------------------------------

QByteArray Encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// What a flat ODT holds of an office document.
struct OfficeContent {
    // Sizes come from decoding the embedded image data, not from the frame around it, so they show
    // that the picture itself survived.
    std::vector<QSize> pictures;         // each picture's pixel size, in order
    std::vector<QStringList> tableRows; // each row's cell texts
    // These paragraphs are also part of `text`, so a list that loses its numbering changes this
    // field while the text stays equal.
    QStringList numbered;               // the paragraphs of numbered lists
    QString header, footnotes;
    QString text;                       // every paragraph of the body outside tables, joined by '\n'
    // Compares all fields, so a test can check a whole document with one EXPECT_EQ.
    bool operator==(const OfficeContent &) const = default;
};

// GoogleTest prints both sides of a failed comparison with this, and the tests also stream it as
// their message.
std::ostream &operator<<(std::ostream &os, const OfficeContent &c)
{
    os << "pictures";
    for (const QSize &s : c.pictures)
        os << ' ' << s.width() << 'x' << s.height();
    os << "; rows";
    for (const QStringList &r : c.tableRows)
        os << " [" << r.join('|').toStdString() << ']';
    return os << "; numbered [" << c.numbered.join('|').toStdString() << "]; header \"" << c.header.toStdString()
              << "\"; footnotes \"" << c.footnotes.toStdString() << "\"; text \"" << c.text.toStdString() << '"';
}

// Reads the file in a single pass. It relies on the list styles coming before the body, as they do
// in a flat ODT, because a paragraph is judged numbered at the moment it ends.
OfficeContent ReadOffice(const QByteArray &fodt)
{
    OfficeContent c;
    // Holds the styles whose first level has a number format that is not empty. Bullet styles and
    // numbering without visible numbers stay out.
    QSet<QString> numberedStyles;
    QXmlStreamReader x(fodt);
    QString listStyle;      // the list style being read
    // A nested list without a style name of its own takes over that of the list around it, so its
    // paragraphs are judged by the enclosing style.
    QStringList openLists;  // the style of each open text:list
    // Counters of open elements. They tell where a paragraph lies when it ends, since the elements
    // around it can no longer be looked up in a stream.
    int inHeader = 0, inNote = 0, inCell = 0, inCitation = 0, inImage = 0;
    QStringList paras;      // the text of each open paragraph (a footnote's is inside its anchor's)
    QString para;           // the text of the innermost one
    QString binary;
    while (!x.atEnd()) {
        x.readNext();
        const QString n = x.qualifiedName().toString();
        if (x.isStartElement()) {
            const auto attr = [&](const char *name) { return x.attributes().value(QLatin1String(name)).toString(); };
            if (n == u"text:list-style")
                listStyle = attr("style:name");
            else if (n == u"text:list-level-style-number" && attr("text:level") == u"1"
                     && !attr("style:num-format").isEmpty())
                numberedStyles.insert(listStyle);
            else if (n == u"text:list")
                openLists << (attr("text:style-name").isEmpty() && !openLists.isEmpty() ? openLists.back()
                                                                                        : attr("text:style-name"));
            else if (n == u"style:header")
                ++inHeader;
            else if (n == u"text:note-body")
                ++inNote;
            else if (n == u"text:note-citation")
                ++inCitation;
            else if (n == u"table:table-row")
                c.tableRows.emplace_back();
            else if (n == u"table:table-cell") {
                ++inCell;
                // Every cell adds an entry at its start, so an empty cell still takes its place in
                // the row and the columns stay aligned.
                c.tableRows.back() << QString();
            } else if (n == u"draw:image") {
                ++inImage;
                binary.clear();
            } else if (n == u"text:p" || n == u"text:h") {
                // The outer paragraph's text so far is put aside here and fetched back when the
                // inner one ends. In "Начало", note, " текста" the note's paragraph interrupts the
                // first, and the result is still "Начало текста" with the note kept apart.
                paras << para;
                para.clear();
            }
            else if (n == u"text:tab")
                para += QLatin1Char('\t');
            else if (n == u"text:s")
                para += QLatin1Char(' ');
        } else if (x.isCharacters()) {
            // Character data inside an image is base64 and must not reach the paragraph's text.
            // The footnote's number is skipped as well, because it is a generated mark and not
            // something the author typed.
            if (inImage)
                binary += x.text();
            else if (!inCitation)
                para += x.text();
        } else if (x.isEndElement()) {
            if (n == u"text:list")
                openLists.removeLast();
            else if (n == u"style:header")
                --inHeader;
            else if (n == u"text:note-citation")
                --inCitation;
            else if (n == u"text:note-body")
                --inNote;
            else if (n == u"table:table-cell")
                --inCell;
            else if (n == u"draw:image") {
                --inImage;
                // fromBase64 skips characters outside its alphabet by default, so line breaks in
                // the data do no harm. A picture that cannot be decoded gives a null image of size
                // 0x0, which shows up as a wrong size and not as a missing entry.
                c.pictures.push_back(QImage::fromData(QByteArray::fromBase64(binary.toLatin1())).size());
            } else if (n == u"text:p" || n == u"text:h") {
                // The order decides where nested text goes: a footnote anchored in a table cell
                // counts as a footnote, not as cell text. Several paragraphs in one cell, header
                // or note are joined without a separator.
                if (inHeader)
                    c.header += para;
                else if (inNote)
                    c.footnotes += para;
                else if (inCell)
                    c.tableRows.back().back() += para;
                else {
                    // The innermost open list decides, and the paragraph goes into `text` in
                    // either case.
                    if (!openLists.isEmpty() && numberedStyles.contains(openLists.back()))
                        c.numbered << para;
                    c.text += para + QLatin1Char('\n');
                }
                para = paras.isEmpty() ? QString() : paras.takeLast();
            }
        }
    }
    return c;
}

// The RTF file opened by the rich-text control (which names nothing as
// lost), "Ж" typed at its start and saved; what LibreOffice reads of the
// saved file.
OfficeContent ThroughTheEditor(const QString &soffice, const QTemporaryDir &dir, const QByteArray &rtf)
{
    const QString path = dir.filePath(QStringLiteral("edited.rtf"));
    {
        // The inner block closes the file before the control opens it. Data still in QFile's
        // buffer would otherwise be missing from what is loaded.
        QFile f(path);
        // EXPECT is used in this function because GoogleTest's fatal ASSERT macros need a function
        // that returns void.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(rtf) == rtf.size());
    }
    plat::TRichEdit rich;
    rich.Lines().LoadFromFile(path);
    EXPECT_TRUE(rich.Form().lost.isEmpty()) << rich.Form().lost.join(", ").toStdString();
    // With the caret at 0 the letter lands at the very start of the body, which is why the callers
    // put the same letter in front of the expected text.
    rich.SetSelStart(0);
    rich.SetSelText(QStringLiteral("Ж"));
    // Saves over the file that was loaded, and the bytes for LibreOffice are then read back from
    // disk, so loading and saving run through real files.
    rich.Lines().SaveToFile(path);
    QFile saved(path);
    EXPECT_TRUE(saved.open(QIODevice::ReadOnly));
    return ReadOffice(Convert(soffice, dir, "ours.rtf", saved.readAll(), "fodt"));
}

// LibreOffice makes an office document (from flat ODT) with a PNG and a JPEG
// picture, a 3 x 3 table with formatted cells, a numbered list, a header and
// a footnote; the editor opens it, a letter is typed at its start, and it is
// saved. LibreOffice reads the saved file with all of these as it read its
// own RTF, and the letter.
TEST(RtfPeer, AnOfficeDocumentKeepsItsContentThroughTheEditor)
{
    const QString soffice = Soffice();
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: install libreoffice-writer-nogui to run this check";
    // The two pictures differ in size and proportions, 48 by 24 and 30 by 60, so a swap, a loss or
    // a mix-up of width and height changes the list of sizes.
    QImage png(48, 24, QImage::Format_RGB32);
    png.fill(Qt::red);
    QImage jpeg(30, 60, QImage::Format_RGB32);
    jpeg.fill(Qt::blue);
    // Anchored "as-char", the frames stand in the line of text like characters, so each picture
    // has a definite place in its paragraph.
    const auto frame = [](const QByteArray &bytes, const char *w, const char *h) {
        return QByteArray("<draw:frame text:anchor-type=\"as-char\" svg:width=\"") + w + "\" svg:height=\"" + h
               + "\"><draw:image><office:binary-data>" + bytes.toBase64() + "</office:binary-data></draw:image></draw:frame>";
    };
    QByteArray rows;
    for (int r = 1; r <= 3; ++r) {
        rows += "<table:table-row>";
        // Cells are named by column and row, such as "B2", so a cell that moved is recognised. The
        // middle row is bold to bring character formats into the table.
        for (const char *col : {"A", "B", "C"})
            rows += QByteArray("<table:table-cell office:value-type=\"string\"><text:p>") + (r == 2 ? "<text:span text:style-name=\"B\">" : "<text:span>")
                    + col + QByteArray::number(r) + "</text:span></text:p></table:table-cell>";
        rows += "</table:table-row>";
    }
    const QByteArray fodt =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
        "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
        "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" office:version=\"1.2\" "
        "office:mimetype=\"application/vnd.oasis.opendocument.text\">"
        "<office:automatic-styles>"
        "<style:style style:name=\"B\" style:family=\"text\"><style:text-properties fo:font-weight=\"bold\"/></style:style>"
        "<text:list-style style:name=\"L1\"><text:list-level-style-number text:level=\"1\" style:num-suffix=\".\" "
        "style:num-format=\"1\"/></text:list-style>"
        "<style:page-layout style:name=\"pm1\"><style:page-layout-properties fo:page-width=\"21cm\" "
        "fo:page-height=\"29.7cm\"/></style:page-layout>"
        "</office:automatic-styles>"
        "<office:master-styles><style:master-page style:name=\"Standard\" style:page-layout-name=\"pm1\">"
        "<style:header><text:p>Верхний колонтитул</text:p></style:header></style:master-page></office:master-styles>"
        "<office:body><office:text>"
        "<text:p>Начало<text:note text:id=\"n1\" text:note-class=\"footnote\"><text:note-citation>1</text:note-citation>"
        "<text:note-body><text:p>Текст сноски</text:p></text:note-body></text:note> текста</text:p>"
        "<text:p>PNG " + frame(Encoded(png, "PNG"), "2cm", "1cm") + " и JPEG " + frame(Encoded(jpeg, "JPEG"), "1cm", "2cm")
        + "</text:p><table:table table:name=\"T\"><table:table-column table:number-columns-repeated=\"3\"/>" + rows
        + "</table:table><text:list text:style-name=\"L1\"><text:list-item><text:p>один</text:p></text:list-item>"
          "<text:list-item><text:p>два</text:p></text:list-item><text:list-item><text:p>три</text:p></text:list-item>"
          "</text:list><text:p>Конец</text:p></office:text></office:body></office:document>";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray officeRtf = Convert(soffice, dir, "office.fodt", fodt, "rtf");
    ASSERT_FALSE(officeRtf.isEmpty());
    // The reference is LibreOffice's own RTF read back by LibreOffice, not the ODT above. Whatever
    // its RTF export or import changes is then the same on both sides, and only the editor's
    // effect is left to compare.
    OfficeContent want = ReadOffice(Convert(soffice, dir, "theirs.rtf", officeRtf, "fodt"));
    // The document LibreOffice made holds everything.
    ASSERT_EQ(want.pictures, (std::vector<QSize>{QSize(48, 24), QSize(30, 60)})) << want;
    // The row count is checked before a row is indexed. These checks also keep the final
    // comparison from passing on a document that has already lost its table, list, header or note.
    ASSERT_EQ(want.tableRows.size(), 3u) << want;
    ASSERT_EQ(want.tableRows[1], (QStringList{"A2", "B2", "C2"})) << want;
    ASSERT_EQ(want.numbered, (QStringList{"один", "два", "три"})) << want;
    ASSERT_EQ(want.header, QStringLiteral("Верхний колонтитул")) << want;
    ASSERT_EQ(want.footnotes, QStringLiteral("Текст сноски")) << want;

    const OfficeContent got = ThroughTheEditor(soffice, dir, officeRtf);
    // The first body paragraph becomes "ЖНачало текста". Nothing else may change, so this is the
    // only adjustment to the reference.
    want.text.prepend(QStringLiteral("Ж"));
    EXPECT_EQ(got, want);
}

// Files as WordPad and Word write them, with a picture and a table, opened
// by the editor, typed into at the start and saved: LibreOffice reads the
// saved file with the table, the picture and the text it read in the
// original, and the letter.
TEST(RtfPeer, WordPadAndWordFilesKeepTheirTableAndPictureThroughTheEditor)
{
    const QString soffice = Soffice();
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: install libreoffice-writer-nogui to run this check";
    struct Case {
        const char *file;
        // What LibreOffice must find in the original file, checked before the editor is involved,
        // so that a comparison of two empty results cannot pass.
        std::vector<QSize> pictures;
        size_t rows;
    };
    const Case cases[] = {
        {"wordpad_table_picture.rtf", {QSize(8, 4)}, 2},
        {"word_table_picture.rtf", {QSize(6, 3)}, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        QFile original(QStringLiteral(TEST_DATA_DIR "/rtf/") + QLatin1String(c.file));
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        const QByteArray bytes = original.readAll();
        // A new directory for each file, so no output of the previous case can be taken for this
        // one's.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        OfficeContent want = ReadOffice(Convert(soffice, dir, "theirs.rtf", bytes, "fodt"));
        ASSERT_EQ(want.pictures, c.pictures) << want;
        ASSERT_EQ(want.tableRows.size(), c.rows) << want;

        const OfficeContent got = ThroughTheEditor(soffice, dir, bytes);
        // The letter is expected ahead of the body text, which fits only files whose first
        // position lies in a paragraph outside a table. Text typed into a cell would show up in
        // `tableRows` instead.
        want.text.prepend(QStringLiteral("Ж"));
        EXPECT_EQ(got, want);
    }
}

} // namespace
