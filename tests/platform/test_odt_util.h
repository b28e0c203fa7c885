/*
 * Converts RTF bytes through a headless soffice process and rebuilds the paragraphs of the
 * resulting flat ODT, so that tests can compare them. ConvertToFodt yields the XML; OdtParser
 * walks it once, filling one Odt with fonts, styles and list styles, and flattens the formatting
 * of each paragraph through Resolve and Merge while it reads the body. Styles must therefore come
 * before the body in the stream. FromOdt, Alignment and Pixels turn ODF's attribute strings into
 * plain values. Failures are reported through gtest, so the helpers belong inside a running test.
 */
#pragma once
// What LibreOffice Writer makes of an RTF file: soffice converts it to flat
// ODT, which is read back into paragraphs with their resolved paragraph and
// text properties, list styles and fonts.
#include "test_rtf_util.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace rtftest {

using Props = QHash<QString, QString>; // qualified attribute name -> value

struct OdtStyle {
    QString parent;
    QString listStyle;
    Props text, para;
};

// A stretch of text with one set of properties. Neighbouring runs may have equal properties,
// because each piece of character data, tab or line break is appended as a run of its own.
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
    // What a paragraph starts from before its named style is merged in; taken from the default
    // style of the paragraph family.
    Props defaultText, defaultPara;
    QHash<QString, bool> bulletLists;     // list style -> level 1 is a bullet
    std::vector<OdtPara> paras;
};

// Copies the attributes out of the reader, whose current element is gone after the next read.
inline Props Attributes(const QXmlStreamReader &x)
{
    Props p;
    for (const QXmlStreamAttribute &a : x.attributes())
        p.insert(a.qualifiedName().toString(), a.value().toString());
    return p;
}

// Lays `from` over `into`: equal keys take the later value, so callers merge from the most general
// style to the most specific.
inline void Merge(Props &into, const Props &from)
{
    // A colour and the automatic colour replace each other.
    static const QString kColor = QStringLiteral("fo:color"), kAuto = QStringLiteral("style:use-window-font-color");
    // Without the two removals a child's "fo:color" would stand beside an inherited automatic
    // colour, and FromOdt would ignore it. When `from` holds both, both are kept.
    if (from.contains(kColor) && !from.contains(kAuto))
        into.remove(kAuto);
    if (from.contains(kAuto) && !from.contains(kColor))
        into.remove(kColor);
    for (auto it = from.begin(); it != from.end(); ++it)
        into.insert(it.key(), it.value());
}

// The properties of a style with everything it inherits.
inline void Resolve(const Odt &odt, const QString &family, const QString &name, bool text, Props &out, int depth = 0)
{
    const auto it = odt.styles.constFind(family + QLatin1Char(':') + name);
    // An unknown name adds nothing, which also covers paragraphs without a style. The depth limit
    // ends the recursion if styles name each other as parents.
    if (it == odt.styles.constEnd() || depth > 20)
        return;
    // The parent goes first, so that the style's own values overwrite the inherited ones.
    if (!it->parent.isEmpty())
        Resolve(odt, family, it->parent, text, out, depth + 1);
    Merge(out, text ? it->text : it->para);
}

// A single forward pass over the XML. Each Read method starts on its element's start tag and
// leaves the reader on the matching end tag, which lets the callers go on with the next sibling.
// Attributes have to be fetched before the first read inside a method.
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
            // The family may be quoted, as in 'Times New Roman'; the quotes are dropped so that
            // names compare plainly.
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
        // A malformed or empty document ends the loop like a finished one, and the error state
        // tells them apart.
        EXPECT_FALSE(x_.hasError()) << x_.errorString().toStdString();
        return odt_;
    }

private:
    QString Attr(const char *name) const { return x_.attributes().value(QLatin1String(name)).toString(); }

    // Serves both named and default styles. Defaults of families other than paragraph are read
    // through, to move past them, and then dropped.
    void ReadStyle(bool isDefaultParagraph)
    {
        const bool isDefault = x_.name() == u"default-style";
        OdtStyle s;
        s.parent = Attr("style:parent-style-name");
        s.listStyle = Attr("style:list-style-name");
        // The family is part of the key because a paragraph style and a text style may share a
        // name.
        const QString key = Attr("style:family") + QLatin1Char(':') + Attr("style:name");
        while (x_.readNextStartElement()) {
            if (x_.qualifiedName() == u"style:text-properties")
                Merge(s.text, Attributes(x_));
            else if (x_.qualifiedName() == u"style:paragraph-properties")
                Merge(s.para, Attributes(x_));
            // readNextStartElement stops at the parent's end, so each child has to be consumed
            // whole before the next call.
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
            // The element's own name tells the kind of the level; other levels are passed over, so
            // a list with bullets from level 2 on is not a bullet list here.
            if (Attr("text:level") == u"1")
                bullet = x_.qualifiedName() == u"text:list-level-style-bullet";
            x_.skipCurrentElement();
        }
        odt_.bulletLists.insert(name, bullet);
    }

    void ReadBody()
    {
        // The style names of the open lists, innermost last. It grows at a list's start tag and
        // shrinks at its end tag.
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
                // A nested list without a style name continues the style of the list around it.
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
        // Text properties build up in order: document default, paragraph style with its parents,
        // then the spans in ReadInline.
        Props text = odt_.defaultText;
        p.para = odt_.defaultPara;
        Resolve(odt_, QStringLiteral("paragraph"), style, true, text);
        Resolve(odt_, QStringLiteral("paragraph"), style, false, p.para);
        p.listStyle = list;
        // Enclosing list elements win; the style's own list counts when they name none.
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
            // The end tag belongs to the element this call was made for, since child elements are
            // consumed below by recursion or by skipping.
            if (x_.isEndElement())
                return;
            if (x_.isCharacters()) {
                Append(p, text, x_.text().toString());
            } else if (x_.isStartElement()) {
                const QString n = x_.qualifiedName().toString();
                if (n == u"text:span" || n == u"text:a") {
                    // A copy, so that the span's properties end with the span and the text after
                    // it gets the outer ones again.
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
                    // Moves past the element's end tag, which would otherwise be taken for the
                    // paragraph's. Text inside elements not handled here is left out.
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
inline double Pixels(const QString &length)
{
    // Half an inch in three spellings: 0.5in, 1.27cm and 36pt all give 48 pixels.
    static const struct { const char *unit; double px; } kUnits[] = {
        {"in", 96.0}, {"cm", 96.0 / 2.54}, {"mm", 96.0 / 25.4}, {"pt", 96.0 / 72.0}, {"px", 1.0}};
    for (const auto &u : kUnits)
        if (length.endsWith(QLatin1String(u.unit)))
            return length.chopped(int(qstrlen(u.unit))).toDouble() * u.px;
    // A bare number is taken as pixels; an empty or unreadable length gives 0.
    return length.toDouble();
}

inline CharInfo FromOdt(const Odt &odt, const Props &p)
{
    CharInfo c;
    // A font name without a font-face entry stands for itself as the family.
    c.family = odt.fontFamilies.value(p.value("style:font-name"), p.value("style:font-name"));
    c.points = QString(p.value("fo:font-size")).remove(QLatin1String("pt")).toDouble();
    const QString weight = p.value("fo:font-weight");
    // Weights come as words or numbers: "bold" converts to 0 and is caught by the first test,
    // "700" by the second.
    c.bold = weight == u"bold" || weight.toInt() >= 600;
    c.italic = p.value("fo:font-style") == u"italic";
    c.underline = !p.value("style:text-underline-style", "none").startsWith(u"none");
    c.strike = !p.value("style:text-line-through-style", "none").startsWith(u"none");
    // An automatic colour leaves the field empty, and explicit black is cleared below, so the two
    // compare equal.
    if (p.value("style:use-window-font-color") != u"true")
        c.color = p.value("fo:color");
    if (c.color == u"#000000")
        c.color.clear();
    return c;
}

inline int Alignment(const QString &odf)
{
    if (odf == u"center")
        return Qt::AlignHCenter;
    if (odf == u"end" || odf == u"right")
        return Qt::AlignRight;
    if (odf == u"justify")
        return Qt::AlignJustify;
    // "start", "left", an absent value and unknown ones all end here.
    return Qt::AlignLeft;
}

inline std::string Show(const CharInfo &c)
{
    std::ostringstream os;
    os << c;
    return os.str();
}

// The soffice program; "" when it is not installed.
inline QString Soffice() { return QStandardPaths::findExecutable(QStringLiteral("soffice")); }

// Converts `bytes` (a file named `name`) with soffice to `format`; returns
// the converted file's bytes.
inline QByteArray Convert(const QString &soffice, const QTemporaryDir &dir, const QString &name, const QByteArray &bytes,
                   const QString &format)
{
    QFile in(dir.filePath(name));
    if (!in.open(QIODevice::WriteOnly) || in.write(bytes) != bytes.size())
        return {};
    // Closed before the process starts, so that soffice finds all the bytes on disk.
    in.close();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // Home and profile lie in the temporary folder, so a conversion leaves the user's own
    // LibreOffice settings alone.
    env.insert(QStringLiteral("HOME"), dir.path());
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    // One output folder per input name: "doc.rtf" converted to "fodt" ends up in
    // "out-doc.rtf/doc.fodt".
    const QString outDir = dir.filePath(QStringLiteral("out-") + name);
    p.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                      QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                      format, QStringLiteral("--outdir"), outDir, in.fileName()});
    if (!p.waitForFinished(180'000)) {
        p.kill();
        // After the kill the process is waited for, so that `p` is not destroyed while its child
        // still runs.
        p.waitForFinished();
        ADD_FAILURE() << "soffice did not finish";
        return {};
    }
    QFile out(outDir + QLatin1Char('/') + QFileInfo(name).completeBaseName() + QLatin1Char('.') + format);
    // The merged channels give soffice's own messages here. The read below then returns no bytes,
    // because the file is not open.
    if (!out.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "soffice wrote no " << format.toStdString() << ": " << p.readAll().toStdString();
    return out.readAll();
}

inline QByteArray ConvertToFodt(const QString &soffice, const QTemporaryDir &dir, const QByteArray &rtf)
{
    return Convert(soffice, dir, QStringLiteral("doc.rtf"), rtf, QStringLiteral("fodt"));
}

} // namespace rtftest
