// The corpus in tests/data/rtf read as its authors wrote it: the whole text
// (nothing from headers, footers, pictures, field instructions, tables of
// fonts, styles or lists, or unknown destinations leaks in; a picture is
// one object character, a table's cells are paragraphs), and the
// character and paragraph attributes at chosen places.
#include "test_rtf_util.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace rtftest;

namespace {

// Fills doc and returns its text with one character for each document position: every replacement
// swaps a single character for another, so an index into the result can be used as a position in
// doc, which the attribute test relies on. The raw text is taken because toPlainText would turn
// U+2028 into a newline and hide the difference between a line break and a paragraph.
QString LoadText(QTextDocument &doc, const char *file)
{
    // TEST_DATA_DIR has to be defined by the build as a string literal, since it is joined to the
    // next one at compile time.
    QFile f(QStringLiteral(TEST_DATA_DIR "/rtf/") + QLatin1String(file));
    // ASSERT cannot be used in a function that returns a value, so after a failed open the
    // function goes on and the caller's own checks fail as well.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file;
    Load(doc, f.readAll());
    // Table cells are paragraphs, as the text control counts them.
    return doc.toRawText()
        .replace(QChar::ParagraphSeparator, QLatin1Char('\n'))
        .replace(QChar(0xFDD0), QLatin1Char('\n'))
        .replace(QChar(0xFDD1), QLatin1Char('\n'));
}

struct TextCase {
    const char *file;
    const char16_t *text; // paragraphs (and table cells) joined by '\n'
};

const TextCase kTexts[] = {
    {"english.rtf", u"Meeting notes\nAttendees: Ann, Bob – and the résumé team.\ncode { braces } and \\ backslash\n"
                    u"Underlined blue then italic bold italic italic plain.\nA1\nB1\nCentered small"},
    {"word2003_ru.rtf", u"Отчёт о работе\nРабота выполнена в срок— “см. сайт ” example.org.\nКрасный пункт\n"
                        u"Второй пункт с café\n\uFFFC Конец."},
    {"wordpad_ru.rtf", u"Текст жирный, курсив, подчёркнутый, зачёркнутый.\nЗаголовок по центру\nПервый пункт\n"
                       u"Второй пункт\nСправа\nОтступы слева и справа, выравнивание по ширине.\tТабуляция\u2028"
                       u"и новая строка.\n"},
    {"greek_unicode.rtf", u"Καλημέρα and 中文 日本\nZażółć gęślą jaźń и по-русски\n\U0001F601€"},
    {"libreoffice.rtf", u"Документ LibreOffice\nОбычный текст, курсив, цветной и «кавычки» — тире.\nПункт списка\n"
                        u"Подчёркнутый пункт\nСправа с отступом \U0001F600"},
    {"lo_writer.rtf", u"Обычный, жирный, курсив, подчёркнутый, зачёркнутый.\n"
                      u"Крупный красный Arial и мелкий синий Courier\nСправа: Ёлка — «ёж» \U0001F600\n"
                      u"По ширине с отступами слева, справа и первой строки,\tтабуляция\u2028и новая строка.\n"
                      u"Выступ первой строки: отрицательный отступ первой строки.\nПервый пункт\nВторой пункт\n"
                      u"А1\nБ1\nРисунок \uFFFC и ссылка example.org."},
    {"lo_html.rtf", u"Документ из HTML\nТекст с жирным, курсивом, подчёркиванием и зачёркиванием.\n"
                    u"Зелёный по центру\nСправа\nПо ширине, отступы и выступ первой строки.\nПункт один\nПункт два\n"
                    u"Ячейка 1\nЯчейка 2\nСтрока\u2028перенос и ссылка."},
};

TEST(RtfCorpusContent, WholeText)
{
    for (const TextCase &c : kTexts) {
        // A new document for each file, so nothing of one file can show up in the next one's text.
        QTextDocument doc;
        // EXPECT lets the remaining files be compared after a mismatch, and the file name tells
        // which one failed.
        EXPECT_EQ(LoadText(doc, c.file), QString::fromUtf16(c.text)) << c.file;
    }
}

// The attributes of the first character of `needle` and of its paragraph.
struct Spot {
    const char *file;
    // Only the first occurrence in the text is looked at, so a needle has to be chosen such that
    // it does not turn up earlier in the file with other attributes.
    const char16_t *needle;
    // Font family, size, then bold, italic, underline and strikeout in that order, as the four
    // WordPad style rows show, and the colour last.
    CharInfo chars;
    int align;
    // The indent is that of the first line, counted from the left margin: -24 with a left margin
    // of 48 starts the first line at 24 and the others at 48.
    double indent, left, right;
    bool bullet;
};

// Plain ints, to match Spot::align and the masked value it is compared with.
constexpr int L = Qt::AlignLeft, C = Qt::AlignHCenter, R = Qt::AlignRight, J = Qt::AlignJustify;
// kSpots copies these strings while it is itself being initialised. Within one source file that
// happens in the order of definition, so they have to stay above the table.
const QString kTnr = QStringLiteral("Times New Roman"), kArialCyr = QStringLiteral("Arial CYR");

const Spot kSpots[] = {
    // \fcharset204 under \ansicpg1252, a field's result, a list-table bullet.
    {"word2003_ru.rtf", u"Отчёт", {"Arial", 16, true, false, false, false, ""}, C, 0, 0, 0, false},
    {"word2003_ru.rtf", u"в срок", {kTnr, 12, false, true, false, false, ""}, J, 47.2667, 0, 0, false},
    {"word2003_ru.rtf", u"example", {kTnr, 12, false, false, true, false, "#0000ff"}, J, 47.2667, 0, 0, false},
    {"word2003_ru.rtf", u"Красный", {kTnr, 12, false, false, false, false, "#ff0000"}, L, -24, 48, 0, true},
    // WordPad: the four styles, \pn bullets, indents both sides.
    {"wordpad_ru.rtf", u"жирный", {kArialCyr, 10, true, false, false, false, ""}, L, 0, 0, 0, false},
    {"wordpad_ru.rtf", u"курсив", {kArialCyr, 10, false, true, false, false, ""}, L, 0, 0, 0, false},
    {"wordpad_ru.rtf", u"подчёркнутый", {kArialCyr, 10, false, false, true, false, ""}, L, 0, 0, 0, false},
    {"wordpad_ru.rtf", u"зачёркнутый", {kArialCyr, 10, false, false, false, true, ""}, L, 0, 0, 0, false},
    {"wordpad_ru.rtf", u"Заголовок", {kArialCyr, 14, false, false, false, false, "#ff0000"}, C, 0, 0, 0, false},
    {"wordpad_ru.rtf", u"Второй пункт", {kArialCyr, 10, false, false, false, false, ""}, L, -24, 48, 0, true},
    {"wordpad_ru.rtf", u"Справа", {kArialCyr, 10, false, false, false, false, ""}, R, 0, 0, 0, false},
    {"wordpad_ru.rtf", u"Отступы", {kTnr, 12, false, false, false, false, "#008000"}, J, 0, 24, 24, false},
    // LibreOffice: fonts, sizes, colours, a negative first-line indent, a list.
    {"lo_writer.rtf", u"Крупный", {"Arial", 18, false, false, false, false, "#c00000"}, C, 0, 0, 0, false},
    {"lo_writer.rtf", u"мелкий", {"Courier New", 9, false, false, false, false, "#0000ff"}, C, 0, 0, 0, false},
    {"lo_writer.rtf", u"По ширине", {kTnr, 12, false, false, false, false, ""}, J, 48, 48, 24, false},
    {"lo_writer.rtf", u"Выступ", {kTnr, 12, false, false, false, false, ""}, L, -48, 96, 0, false},
    {"lo_writer.rtf", u"Первый пункт", {kTnr, 12, false, false, false, false, ""}, L, -24, 48, 0, true},
    {"lo_html.rtf", u"Зелёный", {"Arial", 18, false, false, false, false, "#008000"}, C, 0, 0, 0, false},
    {"lo_html.rtf", u"По ширине", {"DejaVu Serif", 12, false, false, false, false, ""}, J, -24, 96, 48, false},
    {"lo_html.rtf", u"Пункт два", {"DejaVu Serif", 12, false, false, false, false, ""}, L, -18.8667, 47.2667, 0,
     true},
};

TEST(RtfCorpusContent, AttributesAtChosenPlaces)
{
    for (const Spot &s : kSpots) {
        const QString needle = QString::fromUtf16(s.needle);
        SCOPED_TRACE(std::string(s.file) + ": " + needle.toStdString());
        QTextDocument doc;
        // The index found in the text serves directly as a document position for the character and
        // block lookups below.
        const int pos = int(LoadText(doc, s.file).indexOf(needle));
        // A needle that is not found gives -1, which is no position, so the test stops here and
        // the spots after it are not checked.
        ASSERT_GE(pos, 0);
        EXPECT_EQ(CharAt(doc, pos), s.chars);
        const QTextBlock b = doc.findBlock(pos);
        const QTextBlockFormat bf = b.blockFormat();
        // The mask drops vertical alignment bits, which would otherwise make the comparison fail
        // for a paragraph that is aligned correctly across the page.
        EXPECT_EQ(int(bf.alignment() & Qt::AlignHorizontal_Mask), s.align);
        // The table holds values rounded to four places, such as 47.2667, so the three distances
        // are compared with a tolerance of 0.01.
        EXPECT_NEAR(bf.textIndent(), s.indent, 0.01);
        EXPECT_NEAR(bf.leftMargin(), s.left, 0.01);
        EXPECT_NEAR(bf.rightMargin(), s.right, 0.01);
        // Belonging to any list counts as a bullet here; the list's style is not looked at.
        EXPECT_EQ(b.textList() != nullptr, s.bullet);
    }
}

} // namespace
