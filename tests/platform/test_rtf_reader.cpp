// The RTF reader on targeted inputs: code pages, Unicode escapes, styles,
// paragraphs, bullets and the destinations whose text must not leak.
#include "test_rtf_util.h"

#include "platform/Exceptions.h"
#include "platform/RichFormat.h"

#include <gtest/gtest.h>

using namespace rtftest;

namespace {

// Feeds RTF strings to plat::ReadRtf through the Load and Text helpers and compares the resulting
// QTextDocument with expected values. A table of cases checks text alone, while the tests after it
// look at character formats, block formats and list membership through CharAt, Snapshot and the Qt
// block API. Cases build their own documents, so they can run in any order. Tests that load more
// than once into one document depend on a successful load replacing the old content and a rejected
// one leaving it alone.
struct TextCase {
    const char *name;
    const char *rtf;
    const char16_t *text; // blocks joined by '\n'
};

const TextCase kTextCases[] = {
    {"Cp1252HeaderCyrillicFont",
     R"rtf({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset204 Arial;}}\f0 \'cf\'f0\'e8\'e2\'e5\'f2\par})rtf",
     u"Привет"},
    {"FontCharsetPerRun",
     R"rtf({\rtf1\ansi\ansicpg1251{\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset204 Arial;}{\f2\fcharset238 Arial;}}\f0 caf\'e9 \f1\'e4\'e0 \f2\'b9})rtf",
     u"café да ą"},
    {"DefaultCharsetUsesAnsiCpg",
     R"rtf({\rtf1\ansi\ansicpg1251\deff0{\fonttbl{\f0\fnil\fcharset1 Arial;}}\'c0\'e1})rtf", u"Аб"},
    {"NoFontTable", R"rtf({\rtf1\ansi\ansicpg1251 \'c0})rtf", u"А"},
    {"Uc0", R"rtf({\rtf1\uc0\u1044\u1072 !})rtf", u"Да!"},
    {"Uc1SkipsOneHexEscape", R"rtf({\rtf1\u1044\'c4\u1072?x})rtf", u"Даx"},
    {"Uc2SkipsTwo", R"rtf({\rtf1\uc2\u1044\'c4\'e0x})rtf", u"Дx"},
    {"UcIsScopedToGroup", R"rtf({\rtf1{\uc2\u1044??}\u1072?})rtf", u"Да"},
    {"NegativeU", R"rtf({\rtf1\u-4064?})rtf", u"\uF020"},
    {"SurrogatePair", R"rtf({\rtf1\u-10179?\u-8704?})rtf", u"\U0001F600"},
    {"LoneSurrogate", R"rtf({\rtf1\u-10179?x})rtf", u"\uFFFDx"},
    {"TabAndLine", R"rtf({\rtf1 a\tab b\line c})rtf", u"a\tb\u2028c"},
    {"SpecialCharacters", R"rtf({\rtf1\emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote\~\-\_})rtf",
     u"—–•‘’“”\u00A0\u00AD\u2011"},
    {"EscapedBraces", R"rtf({\rtf1 \{a\}\\})rtf", u"{a}\\"},
    {"RawLineEndsIgnored", "{\\rtf1 a\r\nb}", u"ab"},
    {"BackslashNewlineIsPar", "{\\rtf1 a\\\nb}", u"a\nb"},
    {"TrailingParAddsNoBlock", R"rtf({\rtf1 a\par})rtf", u"a"},
    {"EmptyParagraphKept", R"rtf({\rtf1 a\par\par b\par})rtf", u"a\n\nb"},
    {"Picture", R"rtf({\rtf1 a{\pict\pngblip\picw10 89504e470d0a}b})rtf", u"a\uFFFCb"},
    {"FieldKeepsResult", R"rtf({\rtf1 a{\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt link}}b})rtf",
     u"alinkb"},
    {"HeaderFooter", R"rtf({\rtf1{\header h}{\footerl f}a})rtf", u"a"},
    {"UnknownStarDestination", R"rtf({\rtf1 a{\*\foo bar{\b baz}}b})rtf", u"ab"},
    {"InfoAndStylesheet", R"rtf({\rtf1{\info{\title T}{\author A}}{\stylesheet{\s0 Normal;}}a})rtf", u"a"},
    {"ListTextAndPnText", R"rtf({\rtf1{\listtext\'b7\tab}{\pntext\'b7\tab}a})rtf", u"a"},
    {"BinarySkipped", "{\\rtf1 x{\\pict\\bin3 {{{}y}", u"x\uFFFCy"},
    {"HiddenText", R"rtf({\rtf1 a{\v hidden}b})rtf", u"ab"},
    {"TextAfterLastGroupIgnored", R"rtf({\rtf1 a}trailing)rtf", u"a"},
    {"UnbalancedAccepted", R"rtf({\rtf1 a{\b b)rtf", u"ab"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TextCase. Without it a failure would print the bytes of the struct, which are only pointers.
void PrintTo(const TextCase &c, std::ostream *os) { *os << c.name; }

class RtfReaderText : public ::testing::TestWithParam<TextCase> {};

TEST_P(RtfReaderText, GivesText)
{
    EXPECT_EQ(Text(GetParam().rtf), QString::fromUtf16(GetParam().text));
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them to be
// unique, so a new case must be named accordingly.
INSTANTIATE_TEST_SUITE_P(Cases, RtfReaderText, ::testing::ValuesIn(kTextCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(RtfReader, RejectsNonRtf)
{
    QTextDocument doc;
    doc.setPlainText("old");
    // Both rejected loads run on a document that already holds text, so the check below shows that
    // the input is refused before the old content is cleared.
    EXPECT_THROW(Load(doc, "plain text"), plat::EParserError);
    EXPECT_THROW(Load(doc, ""), plat::EParserError);
    EXPECT_EQ(doc.toPlainText(), "old");
    // White space before the opening brace is accepted, but a signature cut short is not.
    EXPECT_TRUE(plat::LooksLikeRtf("  \r\n{\\rtf1}"));
    EXPECT_FALSE(plat::LooksLikeRtf("{\\rt"));
}

// Each letter of the input is written under a different state, so the letter at position i belongs
// to the entry for position i below. The line breaks inside the raw string add no text.
TEST(RtfReader, CharacterStyles)
{
    QTextDocument doc;
    Load(doc, R"rtf({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}{\f1\froman Times New Roman;}}
{\colortbl ;\red255\green0\blue0;\red0\green0\blue255;}
a\b b\b0 c\i\ul\strike d\ulnone\ul0\i0\strike0 e\f1\fs21 f\cf1 g\cf2 h\cf0 i\b\i\ul\fs40 j\plain k})rtf");
    // The positions below mean nothing if the text is wrong, so the test stops here in that case.
    ASSERT_EQ(doc.toPlainText(), "abcdefghijk");
    // With no \fs the size is 12 points, and the font is the one \deff0 names. \plain has to bring
    // back exactly this state.
    const CharInfo plain{"Arial", 12, false, false, false, false, ""};
    // \fs counts half points, so \fs21 is 10.5. The colour table opens with an empty entry, which
    // makes \cf1 red and \cf2 blue. An empty colour means that no foreground is set, so \cf0 has
    // to remove the property; setting black would fail.
    struct Expect { int pos; CharInfo info; } expects[] = {
        {0, plain},
        {1, {"Arial", 12, true, false, false, false, ""}},
        {2, plain},
        {3, {"Arial", 12, false, true, true, true, ""}},
        {4, plain},
        {5, {"Times New Roman", 10.5, false, false, false, false, ""}},
        {6, {"Times New Roman", 10.5, false, false, false, false, "#ff0000"}},
        {7, {"Times New Roman", 10.5, false, false, false, false, "#0000ff"}},
        {8, {"Times New Roman", 10.5, false, false, false, false, ""}},
        {9, {"Times New Roman", 20, true, true, true, false, ""}},
        {10, plain},
    };
    for (const auto &e : expects)
        EXPECT_EQ(CharAt(doc, e.pos), e.info) << "at " << e.pos;
}

TEST(RtfReader, ParagraphProperties)
{
    QTextDocument doc;
    Load(doc, R"rtf({\rtf1 \ql a\par\qc\b b\par\qr c\par\qj\fi-360\li720\ri300 d\par\pard e\par})rtf");
    const auto blocks = Snapshot(doc);
    // The fifth \par ends the text, so it must not add a sixth block.
    ASSERT_EQ(blocks.size(), 5u);
    // Indents are given in twips and stored in pixels at 15 twips each: -360 becomes -24, 720
    // becomes 48 and 300 becomes 20.
    const struct { int align; double fi, li, ri; } expects[] = {
        {Qt::AlignLeft, 0, 0, 0}, {Qt::AlignHCenter, 0, 0, 0}, {Qt::AlignRight, 0, 0, 0},
        {Qt::AlignJustify, -24, 48, 20}, {Qt::AlignLeft, 0, 0, 0}};
    for (size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i].align, expects[i].align) << i;
        EXPECT_EQ(blocks[i].indent, expects[i].fi) << i;
        EXPECT_EQ(blocks[i].left, expects[i].li) << i;
        EXPECT_EQ(blocks[i].right, expects[i].ri) << i;
    }
    // \pard resets the paragraph, not the characters.
    EXPECT_TRUE(blocks[4].chars.at(0).bold);
}

TEST(RtfReader, BulletsAndNumbers)
{
    // Each input has two list paragraphs and a third that \pard takes out of the list. In
    // "lettered" the second one has no \pntext and stays in the list just because no \pard came
    // before it. In "ls numbered" the overrides stand in the opposite order to the lists: \ls2
    // leads to list 77, whose first level is decimal, so matching by place instead of by id would
    // give bullets.
    const struct { const char *name; const char *rtf; QTextListFormat::Style style = QTextListFormat::ListDisc; } cases[] = {
        {"pn", R"rtf({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset2 Symbol;}}
{\pntext\f1\'b7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'b7}}\fi-360\li720 one\par
{\pntext\f1\'b7\tab}two\par
\pard three\par})rtf"},
        {"ls", R"rtf({\rtf1{\fonttbl{\f0 Arial;}}
{\*\listtable{\list\listtemplateid1{\listlevel\levelnfc23{\leveltext\'01\'b7;}{\levelnumbers;}}\listid1}}
{\*\listoverridetable{\listoverride\listid1\listoverridecount0\ls1}}
{\listtext\'b7\tab}\pard\ls1\ilvl0\fi-360\li720 one\par
{\listtext\'b7\tab}\pard\ls1\fi-360\li720 two\par
\pard three\par})rtf"},
        {"numbered", R"rtf({\rtf1 {\pntext 1.\tab}{\*\pn\pnlvlbody\pndec{\pntxta .}}one\par
{\pntext 2.\tab}two\par\pard three})rtf", QTextListFormat::ListDecimal},
        {"lettered", R"rtf({\rtf1 {\pntext a)\tab}{\*\pn\pnlvlbody\pnlcltr{\pntxta )}}one\par
two\par\pard three})rtf", QTextListFormat::ListLowerAlpha},
        {"ls numbered", R"rtf({\rtf1{\*\listtable{\list\listtemplateid5\listhybrid{\listlevel\levelnfc0\levelnfcn0
{\leveltext\'02\'00.;}{\levelnumbers\'01;}}{\listlevel\levelnfc4{\leveltext\'02\'01.;}}{\listname ;}\listid77}
{\list\listtemplateid6{\listlevel\levelnfc23}\listid78}}
{\*\listoverridetable{\listoverride\listid78\listoverridecount0\ls1}{\listoverride\listid77\listoverridecount0\ls2}}
{\listtext 1.\tab}\pard\ls2\ilvl0 one\par
{\listtext 2.\tab}\pard\ls2 two\par
\pard three\par})rtf", QTextListFormat::ListDecimal},
    };
    for (const auto &c : cases) {
        QTextDocument doc;
        Load(doc, c.rtf);
        const auto blocks = Snapshot(doc);
        ASSERT_EQ(blocks.size(), 3u) << c.name;
        // The markers in \pntext and \listtext are fallback text for readers without lists and
        // must not show up beside the real list.
        EXPECT_EQ(doc.toPlainText(), "one\ntwo\nthree") << c.name;
        EXPECT_TRUE(blocks[0].bullet && blocks[1].bullet) << c.name;
        EXPECT_FALSE(blocks[2].bullet) << c.name;
        // Both paragraphs must share one QTextList object, since separate lists would each start
        // counting at one.
        EXPECT_EQ(doc.begin().textList(), doc.begin().next().textList()) << c.name;
        EXPECT_EQ(doc.begin().textList()->format().style(), c.style) << c.name;
    }
}

// Bullets in a row fill lists of plat::kBulletListChunk, then start the next;
// the paragraphs after them, centred or not, are in no list.
TEST(RtfReader, LongBulletRunsFillListsInTurn)
{
    // Enough for two full lists and a third with five items, so both a full and a partly filled
    // list are covered.
    const int bullets = 2 * plat::kBulletListChunk + 5;
    QByteArray rtf = R"rtf({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset2 Symbol;}})rtf";
    // The bullet and the indents are set once, ahead of the loop. The paragraphs inherit them
    // because no \pard comes between.
    rtf += R"rtf({\*\pn\pnlvlblt\pnf1{\pntxtb\'b7}}\fi-360\li720 )rtf";
    for (int i = 0; i < bullets; ++i)
        rtf += "item\\par\n";
    rtf += "\\pard\\qc centred\\par\n\\pard plain}";
    QTextDocument doc;
    Load(doc, rtf);
    ASSERT_EQ(doc.blockCount(), bullets + 2);
    for (int i = 0; i < bullets; ++i) {
        const QTextBlock b = doc.findBlockByNumber(i);
        ASSERT_NE(b.textList(), nullptr) << i;
        EXPECT_LE(b.textList()->count(), plat::kBulletListChunk) << i;
        const bool sameAsPrevious = i > 0 && doc.findBlockByNumber(i - 1).textList() == b.textList();
        // The remainder is zero at the first bullet and at each multiple of the chunk size, and
        // there a new list must begin. At other indexes the paragraph shares the list of the one
        // before it.
        EXPECT_EQ(sameAsPrevious, i % plat::kBulletListChunk != 0) << i;
        EXPECT_NEAR(b.blockFormat().leftMargin(), 48, 0.01) << i;
    }
    const QTextBlock centred = doc.findBlockByNumber(bullets);
    EXPECT_EQ(centred.textList(), nullptr);
    EXPECT_EQ(int(centred.blockFormat().alignment() & Qt::AlignHorizontal_Mask), int(Qt::AlignHCenter));
    // The 48 pixel margin of the bullets must not carry over past \pard.
    EXPECT_NEAR(centred.blockFormat().leftMargin(), 0, 0.01);
    const QTextBlock plain = centred.next();
    EXPECT_EQ(plain.textList(), nullptr);
    EXPECT_EQ(int(plain.blockFormat().alignment() & Qt::AlignHorizontal_Mask), int(Qt::AlignLeft));
}

// A paragraph's own character format sizes its bullet and, when it is empty,
// its height: the first paragraph gets it like every other one.
TEST(RtfReader, FirstParagraphTakesItsCharacterFormatLikeTheOthers)
{
    QTextDocument doc;
    // The default of 8 points differs from the 14 that \fs28 gives, so a paragraph left with the
    // default would be noticed.
    doc.setDefaultFont(QFont(QStringLiteral("Sans"), 8));
    Load(doc, R"rtf({\rtf1{\fonttbl{\f0 Arial;}}{\*\pn\pnlvlblt{\pntxtb\'b7}}\f0\fs28 one\par two\par})rtf");
    ASSERT_GE(doc.blockCount(), 2);
    EXPECT_EQ(doc.begin().charFormat().fontPointSize(), 14);
    EXPECT_EQ(doc.begin().charFormat().fontPointSize(), doc.begin().next().charFormat().fontPointSize());

    // The first paragraph is empty here, so its size can be found only in the block's character
    // format, not in a text run. \fs40 is 20 points.
    Load(doc, R"rtf({\rtf1\fs40\par x\par})rtf");
    EXPECT_EQ(doc.begin().text(), QString());
    EXPECT_EQ(doc.begin().charFormat().fontPointSize(), 20);
}

TEST(RtfReader, LoadReplacesContentAndKeepsUndoSetting)
{
    QTextDocument doc;
    doc.setPlainText("old text");
    // Checked beforehand so that the same check after the load proves the setting was kept.
    ASSERT_TRUE(doc.isUndoRedoEnabled());
    Load(doc, R"rtf({\rtf1 new})rtf");
    EXPECT_EQ(doc.toPlainText(), "new");
    EXPECT_TRUE(doc.isUndoRedoEnabled());
    // The load itself leaves no undo step, so the user cannot undo back to "old text".
    EXPECT_FALSE(doc.isUndoAvailable());
}

} // namespace
