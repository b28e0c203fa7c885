// What an office document holds beyond text and formats: pictures are shown
// and written back as they were, groups the reader does not interpret are
// written back unchanged at their place, fields keep their instruction.
#include "test_rtf_util.h"

#include "platform/RichFormat.h"

#include <QBuffer>
#include <QImage>
#include <QTextCursor>
#include <QTextImageFormat>
#include <gtest/gtest.h>

using namespace rtftest;

namespace {

// A picture of one colour in an image format ("PNG", "JPEG"), as RTF hex.
QByteArray PictureHex(const char *format, int w, int h, Qt::GlobalColor colour)
{
    // RGB32 has no alpha channel, so one helper can serve both PNG and JPEG, which cannot store
    // transparency.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    // The buffer writes straight into `bytes`, so the encoded picture is there once save()
    // returns. Its hex form has two digits per byte, which is why the "binary data" case below
    // halves the length for \bin.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toHex();
}

// The image formats of the document's object characters, in order.
std::vector<QTextImageFormat> Pictures(const QTextDocument &doc)
{
    std::vector<QTextImageFormat> out;
    // Neighbouring object characters with equal formats share one fragment, so the format is
    // pushed once per character of the fragment. Counting fragments instead would report two
    // identical pictures side by side as one.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                for (int i = 0; i < it.fragment().length(); ++i)
                    out.push_back(it.fragment().charFormat().toImageFormat());
    return out;
}

// The caller's document stays filled with what was read, so a test can check the shown text as
// well as the returned bytes.
QByteArray RoundTrip(const QByteArray &rtf, QTextDocument &doc)
{
    plat::ReadRtf(rtf, &doc);
    return plat::WriteRtf(&doc);
}

// Each group is set between "a" and "b" in the second paragraph and then checked in three forms:
// as an object character in the text, as an image format with a size and a resource, and as the
// same bytes in the written file.
TEST(RtfPictures, ShownAtTheirSizeInTheirParagraph)
{
    struct Case {
        const char *name;
        QByteArray group;
        // The expected size in pixels, at 15 twips to the pixel: a goal of 900 by 450 twips gives
        // 60 by 30. Scaling works on the goal, so 900 at 50 percent becomes 30 pixels and 450 at
        // 200 percent becomes 60.
        int width, height;
        bool drawn; // the picture itself, not a placeholder
    };
    const QByteArray png = PictureHex("PNG", 40, 20, Qt::red);
    // Without a goal the PNG's own 40 by 20 pixels count. The metafile's \picw and \pich are
    // hundredths of a millimetre, so 2540 is one inch, or 96 pixels. An oversized goal is cut to
    // 2112 pixels and a negative one falls back to 96. The broken PNG has only four bytes of data,
    // yet it still counts as drawn and keeps its goal of 300 / 15 = 20 pixels.
    const Case cases[] = {
        {"goal size", "{\\pict\\pngblip\\picw40\\pich20\\picwgoal900\\pichgoal450 " + png + "}", 60, 30, true},
        {"scaled", "{\\pict\\pngblip\\picwgoal900\\pichgoal450\\picscalex50\\picscaley200 " + png + "}", 30, 60,
         true},
        {"own size without goal", "{\\pict\\pngblip " + png + "}", 40, 20, true},
        {"JPEG", "{\\pict\\jpegblip\\picwgoal300\\pichgoal150 " + PictureHex("JPEG", 8, 4, Qt::blue) + "}", 20, 10, true},
        {"binary data", "{\\pict\\pngblip\\picwgoal600\\pichgoal300\\bin" + QByteArray::number(png.size() / 2) + " "
                            + QByteArray::fromHex(png) + "}",
         40, 20, true},
        {"Word's pair", "{\\*\\shppict{\\pict\\pngblip\\picwgoal150\\pichgoal150 " + png
                            + "}}{\\nonshppict{\\pict\\wmetafile8\\picwgoal150\\pichgoal150 0100}}",
         10, 10, true},
        {"metafile", "{\\pict\\wmetafile8\\picw2540\\pich1270 01000900}", 96, 48, false},
        {"EMF with goal", "{\\pict\\emfblip\\picwgoal1500\\pichgoal750 0100}", 100, 50, false},
        {"object's result", "{\\object\\objemb{\\*\\objclass Paint}{\\*\\objdata 0102}{\\result{\\pict\\pngblip"
                            "\\picwgoal300\\pichgoal300 " + png + "}}}",
         20, 20, true},
        {"absurd size", "{\\pict\\emfblip\\picwgoal2000000000\\pichgoal-5 00}", 2112, 96, false},
        {"broken PNG", "{\\pict\\pngblip\\picwgoal300\\pichgoal300 89504e47}", 20, 20, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument doc;
        plat::ReadRtf("{\\rtf1 one\\par a" + c.group + "b\\par}", &doc);
        // U+2029 separates the two paragraphs and U+FFFC stands for the picture. The last \par
        // ends the second paragraph without opening an empty third one.
        EXPECT_EQ(doc.toRawText(), QString::fromUtf16(u"one\u2029a\uFFFCb"));
        const auto pics = Pictures(doc);
        // This has to stop the test on a mismatch, because pics[0] is read below.
        ASSERT_EQ(pics.size(), 1u);
        EXPECT_EQ(pics[0].width(), c.width);
        EXPECT_EQ(pics[0].height(), c.height);
        // The image format's name is the key of the picture's data among the document's resources.
        // A placeholder has a resource too, but its name lacks the "rtf-picture:" prefix.
        const QVariant resource = doc.resource(QTextDocument::ImageResource, QUrl(pics[0].name()));
        ASSERT_TRUE(resource.isValid());
        EXPECT_EQ(pics[0].name().startsWith("rtf-picture:"), c.drawn);
        // The resource holds the encoded file with its own 40 by 20 pixels, while the 60 by 30 of
        // this case lives only in the image format.
        if (QString(c.name) == "goal size") {
            QImage image;
            ASSERT_TRUE(image.loadFromData(resource.toByteArray()));
            EXPECT_EQ(image.size(), QSize(40, 20));
        }
        // Written back as the same group, where it stood.
        const QByteArray out = plat::WriteRtf(&doc);
        const qsizetype at = out.indexOf(c.group);
        ASSERT_GE(at, 0) << out.constData();
        // The neighbours must touch the group on both sides, so no control word or extra brace may
        // come between the picture and its text.
        EXPECT_EQ(out.mid(at - 1, 1), "a");
        EXPECT_EQ(out.at(at + c.group.size()), 'b');
    }
}

TEST(RtfPictures, DeletedPictureIsNotWrittenAndTypedTextStaysOutsideIt)
{
    QTextDocument doc;
    plat::ReadRtf("{\\rtf1 a{\\pict\\emfblip\\picwgoal150\\pichgoal150 0102}{\\pict\\emfblip 0304}b\\par}", &doc);
    EXPECT_EQ(Pictures(doc).size(), 2u);
    QTextCursor c(&doc);
    // The text is "a", picture, picture, "b", so positions 1 to 2 select exactly the first
    // picture.
    c.setPosition(1);
    c.setPosition(2, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    // Position 1 now lies between "a" and the remaining picture. The typed "x" must become plain
    // text there and must not take over the picture's format or group.
    c.setPosition(1);
    c.insertText("x");
    const QByteArray out = plat::WriteRtf(&doc);
    EXPECT_FALSE(out.contains("0102"));
    EXPECT_TRUE(out.contains("{\\pict\\emfblip 0304}b"));
    QTextDocument back;
    plat::ReadRtf(out, &back);
    // Reading the result again shows that "x" went before the picture's group as text of its own
    // and that one picture is left.
    EXPECT_EQ(back.toRawText(), QString::fromUtf16(u"ax\uFFFCb"));
}

TEST(RtfKeptGroups, WrittenBackUnchangedAtTheirPlace)
{
    struct Case {
        const char *name;
        QByteArray before, group, after; // the group stands between `before` and `after`
    };
    // The groups differ in how they are marked: some start with \* and some do not, and some come
    // as several groups or control words in a row that have to stay together. The field has no
    // result, so the whole of it is kept as one group.
    const Case cases[] = {
        {"bookmark in a word", "wo", "{\\*\\bkmkstart mark}", "rd"},
        {"footnote", "text", "{\\footnote \\pard\\plain {\\b note} text\\par}", " more"},
        {"comment", "a", "{\\*\\atnid AB}{\\*\\atnauthor Ann}\\chatn {\\*\\annotation{\\*\\atnref 1}note}", "b"},
        {"footnote with its mark", "a", "{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} note}", "b"},
        {"unknown ignorable", "a", "{\\*\\foo bar{\\b baz}}", "b"},
        {"shape", "a", "{\\shp{\\*\\shpinst\\shpleft0\\shpright100{\\sp{\\sn fillColor}{\\sv 255}}}}", "b"},
        {"field without result", "page ", "{\\field{\\*\\fldinst PAGE}}", " of"},
        {"at the paragraph's end", "end", "{\\*\\bkmkend mark}", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument doc;
        const QByteArray out = RoundTrip("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard " + c.before + c.group + c.after
                                             + "\\par}",
                                         doc);
        const qsizetype at = out.indexOf(c.group);
        ASSERT_GE(at, 0) << out.constData();
        EXPECT_EQ(out.count(c.group), 1);
        EXPECT_LT(out.indexOf(c.before), at);
        // `after` is searched from the end of the group, because a text as short as "b" can also
        // occur earlier in the file. A miss gives -1, which fails the comparison. With no text
        // after it, the group must be followed directly by the paragraph's \par.
        if (!c.after.isEmpty())
            EXPECT_GT(out.indexOf(c.after, at + c.group.size()), at);
        else
            EXPECT_EQ(out.mid(at + c.group.size(), 4), "\\par");
        // The text the document shows has nothing of the group, and a
        // second round trip writes the same.
        EXPECT_FALSE(doc.toPlainText().contains("note")) << doc.toPlainText().toStdString();
        QTextDocument again;
        // What the writer makes has to be a fixed point: read and written again it gives the same
        // bytes, so repeated saving does not make groups pile up or drift.
        EXPECT_EQ(RoundTrip(out, again), out);
    }
}

// Hidden text is not shown and is written back hidden where it stood, with
// its character format; a second round trip writes the same.
TEST(RtfKeptGroups, HiddenTextStaysHiddenWhereItStood)
{
    struct Case {
        const char *name;
        QByteArray body;
        QString shown;
        QByteArray kept;  // what stands for the hidden text
        QByteArray after; // what follows it, when it is text or a paragraph's end
    };
    const Case cases[] = {
        {"in a word", "wo{\\v se\\\\cr{e}t}rd\\par", "word", "{\\plain\\v\\uc1\\f0\\fs24 se\\\\cret}", "rd"},
        {"with its format, to \\v0", "a\\f1\\b\\fs20\\cf1\\v hidden \\'e9\\v0 b\\par", "ab",
         "{\\plain\\v\\uc1\\f1\\fs20\\b\\cf1 hidden \\u233?}", ""},
        {"two pieces in a row, the last after the last paragraph", "a{\\v x}{\\v y}b\\par{\\v z}", "ab",
         "{\\plain\\v\\uc1\\f0\\fs24 x}{\\plain\\v\\uc1\\f0\\fs24 y}b{\\plain\\v\\uc1\\f0\\fs24 z}\\par", ""},
        {"at the paragraph's end", "end{\\v tail}\\par next\\par", "end\nnext", "{\\plain\\v\\uc1\\f0\\fs24 tail}",
         "\\par"},
        {"in a table's cell", "\\trowd\\cellx1000\\cellx2000\\intbl a{\\v x}\\cell b\\cell\\row", "\na\nb\n",
         "{\\plain\\v\\uc1\\f0\\fs24 x}", "\\cell"},
        {"Cyrillic", "\\f2{\\v \\'f2\\'e0\\'e9\\'ed\\'e0}\\'e4\\par", QString::fromUtf16(u"д"),
         "{\\plain\\v\\uc1\\f2\\fs24 \\u1090?\\u1072?\\u1081?\\u1085?\\u1072?}", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument doc;
        const QByteArray out = RoundTrip("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier;}{\\f2\\fcharset204 Times;}}"
                                         "{\\colortbl;\\red255\\green0\\blue0;}"
                                             + c.body + "}",
                                         doc);
        EXPECT_EQ(doc.toPlainText(), c.shown);
        const qsizetype at = out.indexOf(c.kept);
        ASSERT_GE(at, 0) << out.constData();
        EXPECT_EQ(out.count(c.kept), 1);
        // Left empty where a change of format or something else may follow the hidden text.
        if (!c.after.isEmpty())
            EXPECT_EQ(out.mid(at + c.kept.size(), c.after.size()), c.after) << out.constData();
        QTextDocument again;
        EXPECT_EQ(RoundTrip(out, again), out);
        EXPECT_EQ(again.toPlainText(), c.shown);
    }
}

TEST(RtfKeptGroups, DocumentGroupsGoAheadOfTheTextAndHeadersStayWithIt)
{
    // The kept groups name \f1 by number, so the font table that is written has to leave the
    // numbers as they were, or these styles and the header would switch to another font.
    const QByteArray style = "{\\stylesheet{\\s0\\f1 Normal;}{\\s1\\f1\\fs32 heading 1;}}";
    const QByteArray info = "{\\info{\\title \\'d2\\'e5\\'ea\\'f1\\'f2}{\\author Ann}}";
    const QByteArray header = "{\\header \\pard\\plain\\f1 top\\par}";
    QTextDocument doc;
    const QByteArray out = RoundTrip("{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\froman\\fcharset204 Times;}"
                                     "{\\f1\\fswiss\\fcharset0 Arial;}}"
                                         + style + info + header + "\\pard\\f0 body\\par}",
                                     doc);
    EXPECT_EQ(doc.toPlainText(), "body");
    // The header contains a \pard of its own, but its start has to come after the first one found.
    // That first \pard therefore belongs to the body, and the header lies between it and the
    // body's text.
    const qsizetype firstPar = out.indexOf("\\pard");
    EXPECT_GT(out.indexOf(style), 0);
    EXPECT_LT(out.indexOf(style), firstPar);
    EXPECT_LT(out.indexOf(info), firstPar);
    EXPECT_GT(out.indexOf(header), firstPar);
    EXPECT_LT(out.indexOf(header), out.indexOf("body"));
    // The fonts the kept text names keep their numbers and charsets.
    EXPECT_TRUE(out.contains("{\\f1\\fnil\\fcharset0 Arial;}")) << out.constData();
    EXPECT_TRUE(out.contains("{\\f0\\fnil\\fcharset204 Times;}")) << out.constData();

    // A plain text written over the document takes them away.
    doc.setProperty(plat::kRtfPrologue, QVariant());
    // Setting an invalid QVariant removes a dynamic property from a QObject, so the writer no
    // longer finds the groups kept for the start of the file.
    EXPECT_FALSE(plat::WriteRtf(&doc).contains(style));
}

// The group has no character of its own in the document. The text that follows it, "two three"
// from position 4 on, carries it, and the edits below split, extend and finally remove that text.
TEST(RtfKeptGroups, TheTextAfterAGroupCarriesItThroughEdits)
{
    const QByteArray mark = "{\\*\\bkmkstart m}";
    QTextDocument doc;
    plat::ReadRtf("{\\rtf1 one " + mark + "two three\\par}", &doc);
    QTextCursor c(&doc);
    // Typing inside the text after it and making part of it bold keep it once.
    c.setPosition(6);
    c.insertText("X");
    // After the "X" the text is "one twXo three", so positions 4 to 8 make "twXo" bold and leave "
    // three" plain. The carrying text is now in two fragments, and the group must be written
    // before the first one only.
    c.setPosition(4);
    c.setPosition(8, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.mergeCharFormat(bold);
    QByteArray out = plat::WriteRtf(&doc);
    EXPECT_EQ(out.count(mark), 1) << out.constData();
    EXPECT_LT(out.indexOf("one"), out.indexOf(mark));
    EXPECT_LT(out.indexOf(mark), out.indexOf("tw"));
    // Deleting all the text it went with deletes it.
    c.setPosition(4);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    out = plat::WriteRtf(&doc);
    EXPECT_FALSE(out.contains(mark));
}

TEST(RtfFields, ResultShownAndInstructionKept)
{
    // Both strings stop inside the open \fldrslt group, so each use in the document adds its
    // result and then two closing braces.
    const QByteArray link = "{\\field{\\*\\fldinst HYPERLINK \"http://example.org/\"}{\\fldrslt ";
    const QByteArray page = "{\\field{\\*\\fldinst {PAGEREF _Toc1 \\\\h}}{\\fldrslt ";
    QTextDocument doc;
    // The second link runs over a paragraph's end, and the TOC field holds another field inside
    // its result. After the fields close, \pard\qc sets an alignment that must apply to the last
    // paragraph alone.
    const QByteArray out = RoundTrip(
        "{\\rtf1 see " + link + "{\\ul the site}}} or " + link + "two\\par words}} and "
            + "{\\field{\\*\\fldinst TOC}{\\fldrslt entry " + page + "3}}\\par}}\\pard\\qc after\\par}",
        doc);
    EXPECT_EQ(doc.toPlainText(), "see the site or two\nwords and entry 3\nafter");
    // Two links give exactly two field groups, so the one that spans two paragraphs is not split
    // into a field for each paragraph.
    EXPECT_EQ(out.count(link), 2) << out.constData();
    EXPECT_EQ(out.count("{\\field{\\*\\fldinst TOC}{\\fldrslt "), 1);
    EXPECT_EQ(out.count(page), 1);
    // The text around stays outside, and the paragraph after keeps its own
    // alignment once the fields closed.
    QTextDocument back;
    plat::ReadRtf(out, &back);
    EXPECT_EQ(back.toPlainText(), doc.toPlainText());
    EXPECT_EQ(Snapshot(back, true), Snapshot(doc, true));
    EXPECT_EQ(plat::WriteRtf(&back), out);
}

TEST(RtfLists, NumberedListsAreWrittenWithTheirNumbersAndStartAgainWhereTheyDid)
{
    QTextDocument doc;
    // The numbering set by \pn runs on through the following paragraphs until \pard ends it.
    // "between" therefore belongs to no list, and "first" begins a new list at I.
    plat::ReadRtf("{\\rtf1 {\\*\\pn\\pnlvlbody\\pndec}one\\par two\\par three\\par\\pard between\\par"
                  "{\\*\\pn\\pnlvlbody\\pnucrm}first\\par second\\par\\pard{\\*\\pn\\pnlvlblt}dot\\par}",
                  &doc);
    const QByteArray out = plat::WriteRtf(&doc);
    EXPECT_TRUE(out.contains("{\\pntext 3.\\tab}")) << out.constData();
    EXPECT_TRUE(out.contains("{\\pntext II.\\tab}")) << out.constData();
    EXPECT_TRUE(out.contains("\\levelnfc0")); // decimal
    EXPECT_TRUE(out.contains("\\levelnfc1")); // upper roman
    EXPECT_TRUE(out.contains("\\levelnfc23")); // bullet
    QTextDocument back;
    plat::ReadRtf(out, &back);
    std::vector<QString> numbers;
    // A paragraph outside lists gives a null QString, which compares equal to the "" expected
    // below. Bullets get a fixed word, so the test does not depend on the character Qt uses for
    // them.
    for (QTextBlock b = back.begin(); b.isValid(); b = b.next())
        numbers.push_back(!b.textList()                                                 ? QString()
                          : b.textList()->format().style() == QTextListFormat::ListDisc ? QStringLiteral("bullet")
                                                                                         : b.textList()->itemText(b));
    EXPECT_EQ(numbers, (std::vector<QString>{"1.", "2.", "3.", "", "I.", "II.", "bullet"}));
    EXPECT_EQ(plat::WriteRtf(&back), out);
}

} // namespace
