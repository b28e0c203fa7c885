// Peer check of the RTF writer: LibreOffice Writer converts what the writer
// makes to flat ODT, and the ODT shows the same text, character attributes,
// alignment, indents and bullets. Skipped only when soffice is not installed.
#include "test_rtf_util.h"

#include "platform/RichFormat.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <sstream>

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

// ---- What LibreOffice made of it: the flat ODT read back ------------------

using Props = QHash<QString, QString>; // qualified attribute name -> value

struct OdtStyle {
    QString parent;
    QString listStyle;
    Props text, para;
};

struct OdtRun {
    QString text;
    Props props; // resolved text properties
};

struct OdtPara {
    Props para; // resolved paragraph properties
    QString listStyle; // of the enclosing text:list, "" outside a list
    std::vector<OdtRun> runs;
    QString Text() const
    {
        QString s;
        for (const OdtRun &r : runs)
            s += r.text;
        return s;
    }
};

struct Odt {
    QHash<QString, QString> fontFamilies; // font-face name -> family
    QHash<QString, OdtStyle> styles;      // "family:name"
    Props defaultText, defaultPara;
    QHash<QString, bool> bulletLists;     // list style -> level 1 is a bullet
    std::vector<OdtPara> paras;
};

Props Attributes(const QXmlStreamReader &x)
{
    Props p;
    for (const QXmlStreamAttribute &a : x.attributes())
        p.insert(a.qualifiedName().toString(), a.value().toString());
    return p;
}

void Merge(Props &into, const Props &from)
{
    // A colour and the automatic colour replace each other.
    static const QString kColor = QStringLiteral("fo:color"), kAuto = QStringLiteral("style:use-window-font-color");
    if (from.contains(kColor) && !from.contains(kAuto))
        into.remove(kAuto);
    if (from.contains(kAuto) && !from.contains(kColor))
        into.remove(kColor);
    for (auto it = from.begin(); it != from.end(); ++it)
        into.insert(it.key(), it.value());
}

// The properties of a style with everything it inherits.
void Resolve(const Odt &odt, const QString &family, const QString &name, bool text, Props &out, int depth = 0)
{
    const auto it = odt.styles.constFind(family + QLatin1Char(':') + name);
    if (it == odt.styles.constEnd() || depth > 20)
        return;
    if (!it->parent.isEmpty())
        Resolve(odt, family, it->parent, text, out, depth + 1);
    Merge(out, text ? it->text : it->para);
}

class OdtParser {
public:
    explicit OdtParser(const QByteArray &xml) : x_(xml) {}

    Odt Parse()
    {
        while (!x_.atEnd()) {
            x_.readNext();
            if (!x_.isStartElement())
                continue;
            const QString n = x_.qualifiedName().toString();
            if (n == u"style:font-face")
                odt_.fontFamilies.insert(Attr("style:name"), Attr("svg:font-family").remove(QLatin1Char('\'')));
            else if (n == u"style:default-style")
                ReadStyle(Attr("style:family") == u"paragraph");
            else if (n == u"style:style")
                ReadStyle(false);
            else if (n == u"text:list-style")
                ReadListStyle();
            else if (n == u"office:text")
                ReadBody();
        }
        EXPECT_FALSE(x_.hasError()) << x_.errorString().toStdString();
        return odt_;
    }

private:
    QString Attr(const char *name) const { return x_.attributes().value(QLatin1String(name)).toString(); }

    void ReadStyle(bool isDefaultParagraph)
    {
        const bool isDefault = x_.name() == u"default-style";
        OdtStyle s;
        s.parent = Attr("style:parent-style-name");
        s.listStyle = Attr("style:list-style-name");
        const QString key = Attr("style:family") + QLatin1Char(':') + Attr("style:name");
        while (x_.readNextStartElement()) {
            if (x_.qualifiedName() == u"style:text-properties")
                Merge(s.text, Attributes(x_));
            else if (x_.qualifiedName() == u"style:paragraph-properties")
                Merge(s.para, Attributes(x_));
            x_.skipCurrentElement();
        }
        if (isDefault) {
            if (isDefaultParagraph) {
                odt_.defaultText = s.text;
                odt_.defaultPara = s.para;
            }
            return;
        }
        odt_.styles.insert(key, s);
    }

    void ReadListStyle()
    {
        const QString name = Attr("style:name");
        bool bullet = false;
        while (x_.readNextStartElement()) {
            if (Attr("text:level") == u"1")
                bullet = x_.qualifiedName() == u"text:list-level-style-bullet";
            x_.skipCurrentElement();
        }
        odt_.bulletLists.insert(name, bullet);
    }

    void ReadBody()
    {
        QStringList lists;
        while (!x_.atEnd()) {
            x_.readNext();
            if (x_.isEndElement()) {
                if (x_.qualifiedName() == u"office:text")
                    return;
                if (x_.qualifiedName() == u"text:list")
                    lists.removeLast();
                continue;
            }
            if (!x_.isStartElement())
                continue;
            if (x_.qualifiedName() == u"text:list") {
                const QString name = Attr("text:style-name");
                lists.append(name.isEmpty() && !lists.isEmpty() ? lists.last() : name);
            } else if (x_.qualifiedName() == u"text:p" || x_.qualifiedName() == u"text:h") {
                ReadParagraph(lists.isEmpty() ? QString() : lists.last());
            }
        }
    }

    void ReadParagraph(const QString &list)
    {
        OdtPara p;
        const QString style = Attr("text:style-name");
        Props text = odt_.defaultText;
        p.para = odt_.defaultPara;
        Resolve(odt_, QStringLiteral("paragraph"), style, true, text);
        Resolve(odt_, QStringLiteral("paragraph"), style, false, p.para);
        p.listStyle = list;
        if (p.listStyle.isEmpty()) // a list given by the paragraph style
            p.listStyle = odt_.styles.value(QStringLiteral("paragraph:") + style).listStyle;
        ReadInline(p, text);
        odt_.paras.push_back(p);
    }

    // The content of a paragraph or span up to its end element.
    void ReadInline(OdtPara &p, const Props &text)
    {
        while (!x_.atEnd()) {
            x_.readNext();
            if (x_.isEndElement())
                return;
            if (x_.isCharacters()) {
                Append(p, text, x_.text().toString());
            } else if (x_.isStartElement()) {
                const QString n = x_.qualifiedName().toString();
                if (n == u"text:span" || n == u"text:a") {
                    Props inner = text;
                    Resolve(odt_, QStringLiteral("text"), Attr("text:style-name"), true, inner);
                    ReadInline(p, inner);
                } else {
                    if (n == u"text:tab")
                        Append(p, text, QStringLiteral("\t"));
                    else if (n == u"text:line-break")
                        Append(p, text, QString(QChar(QChar::LineSeparator)));
                    else if (n == u"text:s")
                        Append(p, text, QString(qMax(1, Attr("text:c").toInt()), QLatin1Char(' ')));
                    x_.skipCurrentElement();
                }
            }
        }
    }

    static void Append(OdtPara &p, const Props &text, const QString &s)
    {
        if (!s.isEmpty())
            p.runs.push_back({s, text});
    }

    QXmlStreamReader x_;
    Odt odt_;
};

// A length of ODF ("0.5in", "1.27cm", "12pt") in pixels at 96 dots per inch.
double Pixels(const QString &length)
{
    static const struct { const char *unit; double px; } kUnits[] = {
        {"in", 96.0}, {"cm", 96.0 / 2.54}, {"mm", 96.0 / 25.4}, {"pt", 96.0 / 72.0}, {"px", 1.0}};
    for (const auto &u : kUnits)
        if (length.endsWith(QLatin1String(u.unit)))
            return length.chopped(int(qstrlen(u.unit))).toDouble() * u.px;
    return length.toDouble();
}

CharInfo FromOdt(const Odt &odt, const Props &p)
{
    CharInfo c;
    c.family = odt.fontFamilies.value(p.value("style:font-name"), p.value("style:font-name"));
    c.points = QString(p.value("fo:font-size")).remove(QLatin1String("pt")).toDouble();
    const QString weight = p.value("fo:font-weight");
    c.bold = weight == u"bold" || weight.toInt() >= 600;
    c.italic = p.value("fo:font-style") == u"italic";
    c.underline = !p.value("style:text-underline-style", "none").startsWith(u"none");
    c.strike = !p.value("style:text-line-through-style", "none").startsWith(u"none");
    if (p.value("style:use-window-font-color") != u"true")
        c.color = p.value("fo:color");
    if (c.color == u"#000000")
        c.color.clear();
    return c;
}

int Alignment(const QString &odf)
{
    if (odf == u"center")
        return Qt::AlignHCenter;
    if (odf == u"end" || odf == u"right")
        return Qt::AlignRight;
    if (odf == u"justify")
        return Qt::AlignJustify;
    return Qt::AlignLeft;
}

std::string Show(const CharInfo &c)
{
    std::ostringstream os;
    os << c;
    return os.str();
}

// The soffice program; "" when it is not installed.
QString Soffice() { return QStandardPaths::findExecutable(QStringLiteral("soffice")); }

QByteArray ConvertToFodt(const QString &soffice, const QTemporaryDir &dir, const QByteArray &rtf)
{
    QFile in(dir.filePath(QStringLiteral("doc.rtf")));
    if (!in.open(QIODevice::WriteOnly) || in.write(rtf) != rtf.size())
        return {};
    in.close();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("HOME"), dir.path());
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                      QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                      QStringLiteral("fodt"), QStringLiteral("--outdir"), dir.filePath(QStringLiteral("out")),
                      in.fileName()});
    if (!p.waitForFinished(180'000)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "soffice did not finish";
        return {};
    }
    QFile out(dir.filePath(QStringLiteral("out/doc.fodt")));
    if (!out.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "soffice wrote no ODT: " << p.readAll().toStdString();
    return out.readAll();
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
