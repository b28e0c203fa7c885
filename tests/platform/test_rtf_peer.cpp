// Peer check of the RTF writer: LibreOffice Writer converts what the writer
// makes to flat ODT, and the ODT shows the same text, character attributes,
// alignment, indents and bullets. Skipped only when soffice is not installed.
#include "test_odt_util.h"
#include "test_rtf_util.h"

#include "platform/RichFormat.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <gtest/gtest.h>

using namespace rtftest;

namespace {

// ---- The document the editor would save --------------------------------

struct Run {
    const char16_t *text;
    QString family;
    double points;
    int style; // 1 bold, 2 italic, 4 underline, 8 strike
    QString color; // "" for the default text colour
};

struct Para {
    Qt::Alignment align;
    double indent, left, right; // pixels
    bool bullet;
    std::vector<Run> runs;
};

const QString kArial = QStringLiteral("Arial"), kTimes = QStringLiteral("Times New Roman");

std::vector<Para> Paragraphs()
{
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
    QTextList *list = nullptr;
    for (size_t i = 0; i < paras.size(); ++i) {
        const Para &p = paras[i];
        QTextBlockFormat bf;
        bf.setAlignment(p.align);
        bf.setTextIndent(p.indent);
        bf.setLeftMargin(p.left);
        bf.setRightMargin(p.right);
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
    const std::vector<BlockInfo> want = Snapshot(doc);
    ASSERT_EQ(want.size(), paras.size());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray fodt = ConvertToFodt(soffice, dir, plat::WriteRtf(&doc));
    ASSERT_FALSE(fodt.isEmpty());
    const Odt odt = OdtParser(fodt).Parse();

    // LibreOffice may add an empty paragraph at the end.
    std::vector<OdtPara> got = odt.paras;
    while (got.size() > want.size() && got.back().Text().isEmpty())
        got.pop_back();
    ASSERT_EQ(got.size(), want.size());

    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("paragraph " + std::to_string(i));
        const BlockInfo &w = want[i];
        const OdtPara &g = got[i];
        EXPECT_EQ(g.Text(), w.text);
        EXPECT_EQ(Alignment(g.para.value("fo:text-align")), w.align);
        const bool inList = !g.listStyle.isEmpty();
        EXPECT_EQ(inList, w.bullet);
        if (inList)
            EXPECT_TRUE(odt.bulletLists.value(g.listStyle)) << "list style " << g.listStyle.toStdString();
        else {
            EXPECT_NEAR(Pixels(g.para.value("fo:text-indent", "0in")), w.indent, 0.5);
            EXPECT_NEAR(Pixels(g.para.value("fo:margin-left", "0in")), w.left, 0.5);
            EXPECT_NEAR(Pixels(g.para.value("fo:margin-right", "0in")), w.right, 0.5);
        }
        // Character by character, so that run boundaries do not matter.
        std::vector<CharInfo> chars;
        for (const OdtRun &r : g.runs)
            for (qsizetype k = 0; k < r.text.size(); ++k)
                chars.push_back(FromOdt(odt, r.props));
        ASSERT_EQ(chars.size(), w.chars.size());
        for (size_t k = 0; k < chars.size(); ++k)
            ASSERT_TRUE(chars[k] == w.chars[k]) << "at " << k << " of \"" << w.text.toStdString() << "\": LibreOffice "
                                                << Show(chars[k]) << ", written " << Show(w.chars[k]);
    }
}

} // namespace
