// What the format toolbar, the Format menu and the ruler apply is what gets
// saved: a document formatted through the main window's handlers and saved
// with Ctrl+S reads back with the same fonts, sizes, styles, colours,
// alignment, indents and bullets, in the editor itself and in LibreOffice
// Writer (that part is skipped when soffice is not installed).
#include "EditorFixture.h"

#include "platform/test_odt_util.h"

#include <QLineEdit>
#include <QApplication>
#include <QKeyEvent>

using namespace plat;
using namespace rtftest;

namespace {

// A key pressed and released on a widget.
void Key(QWidget *w, int key, const QString &text = QString())
{
    // sendEvent delivers synchronously and doesn't take ownership, so both events can live on the
    // stack and the handlers have finished when Key returns.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

// A stretch of text with one character format. The texts of a paragraph's spans, put end to end,
// are the whole paragraph, so neighbouring spans must not overlap or leave gaps.
struct Span {
    const char16_t *text;
    const char *family;
    int points;
    TFontStyles style;
    TColor color;
};

struct Paragraph {
    TAlignment alignment;
    // left counts from first, not from the margin: with 36 and 36 the first line starts at 36
    // points and the following lines at 72.
    int first, left, right; // points; not checked for bullets
    bool bullet;
    std::vector<Span> spans;
    QString Text() const
    {
        QString s;
        for (const Span &sp : spans)
            s += QString::fromUtf16(sp.text);
        return s;
    }
};

const std::vector<Paragraph> &Expected()
{
    // One table is both the source of the typed text and the expected result, so a changed row
    // needs a matching step in FormatAndSave. The rows follow document order, because the tests
    // walk them by position.
    static const std::vector<Paragraph> paras = {
        {taCenter, 0, 0, 0, false, {{u"Заголовок", "Arial", 20, fsBold, clRed}}},
        {taLeftJustify, 36, 36, 24, false,
         {{u"Отступы: ", "Arial", 11, 0, clNavy},
          {u"курсив", "Arial", 11, fsItalic, clNavy},
          {u", ", "Arial", 11, 0, clNavy},
          {u"подчёркнутый", "Arial", 11, fsUnderline, clNavy},
          {u", ", "Arial", 11, 0, clNavy},
          {u"зачёркнутый", "Arial", 11, fsStrikeOut, clNavy},
          {u".", "Arial", 11, 0, clNavy}}},
        {taLeftJustify, 0, 10, 0, true, {{u"Первый пункт", "Arial", 11, 0, clNavy}}},
        {taLeftJustify, 0, 10, 0, true, {{u"Второй пункт", "Arial", 11, 0, clNavy}}},
        {taRightJustify, 0, 0, 0, false, {{u"Справа мелко", "Tahoma", 9, fsBold | fsItalic, clGreen}}},
    };
    return paras;
}

class EditorFormatPeer : public EditorTest {
protected:
    void SetUp() override { StartWithGeometry(); }

    static TRichEdit *Memo() { return Form1->memo1; }

    // Selects the first occurrence of part at or after from. A failed ASSERT_GE leaves only this
    // helper and keeps the previous selection; the caller runs on.
    static void Select(const QString &part, int from = 0)
    {
        const int at = int(Memo()->Text().indexOf(part, from));
        ASSERT_GE(at, 0) << part.toStdString();
        Memo()->SetSelStart(at);
        Memo()->SetSelLength(int(part.size()));
    }
    static void Caret(const QString &in)
    {
        Select(in);
        Memo()->SetSelLength(0);
    }

    static void TypeInto(TComboBox *box, const QString &keys)
    {
        // With the old entry selected, the first key replaces it instead of adding to it.
        box->lineEdit()->selectAll();
        // Qt's key codes for letters are those of the capitals, so "a" goes out as key 0x41 while
        // the event's text keeps the typed case.
        for (const QChar c : keys)
            Key(box, c.toUpper().unicode(), QString(c));
    }
    static void ChooseEntry(QComboBox *box, int index)
    {
        // setCurrentIndex doesn't emit activated, which Qt reserves for a choice by the user, so
        // the signal is sent by hand.
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    static void ChooseColor(TColor color) { ChooseEntry(Form1->ColorBox1, Form1->ColorBox1->findData(int(color))); }

    // Drags a marker with its press, move and release handlers so that its
    // left edge ends at `left`.
    static void DragMarker(TLabel *marker, int left)
    {
        TForm1 *f = Form1;
        // The move position counts from the marker's own left edge. A marker at 2 with grab offset
        // 5 needs x = 53 to end at 50, as 2 + 53 - 5 = 50.
        const int x = left - marker->Left() + f->MarkerGrabOffset;
        if (marker == f->Label1) {
            f->Label1MouseDown(marker, 0, 0, 5, 5);
            f->Label1MouseMove(marker, 0, x, 5);
            f->Label1MouseUp(marker, 0, 0, 5, 5);
        } else if (marker == f->Label2) {
            f->Label2MouseDown(marker, 0, 0, 5, 5);
            f->Label2MouseMove(marker, 0, x, 5);
            f->Label2MouseUp(marker, 0, 0, 5, 5);
        } else {
            f->Label5MouseDown(marker, 0, 0, 5, 5);
            f->Label5MouseMove(marker, 0, x, 5);
            f->Label5MouseUp(marker, 0, 0, 5, 5);
        }
    }

    // Formats the document through the toolbar, the menu and the ruler, and
    // saves it with Ctrl+S; returns the saved file's path.
    QString FormatAndSave()
    {
        QStringList lines;
        for (const Paragraph &p : Expected())
            lines << p.Text();
        // The paragraphs are joined by CR LF, the two characters that the read-back loop steps
        // over after each paragraph.
        SetDocument(lines.join(QLatin1String("\r\n")), 0);
        // The answer for the file dialog has to be queued before Save As asks for it. Naming the
        // file now lets the later Save1 write to the same path.
        services->QueueFile(Path("peer.rtf"), 3);
        Choose(Form1->Saveas1);

        // The default format: typed font name, size and colour with nothing selected.
        TypeInto(Form1->ComboBox1, "Arial");
        TypeInto(Form1->Edit1, "11");
        // Arial, 11 points and navy must reach the whole text here: the bullet paragraphs and the
        // unstyled spans get no other character format later.
        ChooseColor(clNavy);

        Select("Заголовок");
        TypeInto(Form1->Edit1, "20");
        Form1->ToolButton18->click();
        ChooseColor(clRed);
        Choose(Form1->Center1);

        Select("курсив");
        Form1->ToolButton19->click();
        Select("подчёркнутый");
        // Underline goes through the menu, its neighbours through the toolbar, so both routes end
        // up in the saved file.
        Choose(Form1->N10);
        Select("зачёркнутый");
        Form1->ToolButton21->click();

        // A caret without a selection is enough, since indents belong to the whole paragraph.
        Caret("Отступы");
        // With grab offset 5, left edge 50 gives 49 pixels, or 36 points. Label2 at 98 gives 97
        // pixels, or 72 points, of which 36 remain after taking off the first-line indent.
        DragMarker(Form1->Label1, 50);
        DragMarker(Form1->Label2, 98);
        // The right indent is measured from the band's right edge, so the target follows its
        // width. 46 pixels from the edge leave 33 after the marker's own offset, which truncates
        // to 24 points.
        DragMarker(Form1->Label5, Form1->CoolBar1->ClientWidth() - 46);

        // The selection crosses the line break and ends inside the second item, yet both
        // paragraphs must get bullets.
        Select("Первый пункт\r\nВторой");
        Form1->ToolButton25->click();

        Select("Справа мелко");
        Choose(Form1->Right1);
        ChooseEntry(Form1->ComboBox1, Form1->ComboBox1->Items().IndexOf("Tahoma"));
        TypeInto(Form1->Edit1, "9");
        Choose(Form1->N8);
        // The second style has to add to the first: the table expects bold and italic together.
        Choose(Form1->N9);
        ChooseColor(clGreen);

        EXPECT_TRUE(services->errors.isEmpty()) << services->errors.join("; ").toStdString();
        // Checked before saving as well, so that the cleared flag below can only come from Save1.
        EXPECT_TRUE(Memo()->Modified());
        Choose(Form1->Save1); // Ctrl+S
        EXPECT_FALSE(Memo()->Modified());
        return Path("peer.rtf");
    }
};

TEST_F(EditorFormatPeer, TheEditorReadsBackWhatItSaved)
{
    const QString path = FormatAndSave();
    TRichEdit reloaded;
    reloaded.Lines().LoadFromFile(path);
    // Equal text comes first because the positions below are counted from the table and would
    // otherwise point at the wrong characters.
    ASSERT_EQ(reloaded.Text(), Memo()->Text());

    int pos = 0;
    for (const Paragraph &p : Expected()) {
        SCOPED_TRACE(p.Text().toStdString());
        reloaded.SetSelStart(pos);
        EXPECT_EQ(reloaded.Paragraph().Alignment(), p.alignment);
        EXPECT_EQ(reloaded.Paragraph().Numbering(), p.bullet ? nsBullet : nsNone);
        // Here the indents are compared for bullets too, as 0, 10 and 0; only the LibreOffice test
        // leaves them out.
        EXPECT_EQ(reloaded.Paragraph().FirstIndent(), p.first);
        EXPECT_EQ(reloaded.Paragraph().LeftIndent(), p.left);
        EXPECT_EQ(reloaded.Paragraph().RightIndent(), p.right);
        for (const Span &s : p.spans) {
            const QString text = QString::fromUtf16(s.text);
            // Each character is selected alone, so a format that starts or ends one character off
            // is caught. pos runs on across spans: the nine-letter heading takes 0 to 8, and the
            // next paragraph starts at 11.
            for (int k = 0; k < text.size(); ++k, ++pos) {
                reloaded.SetSelStart(pos);
                reloaded.SetSelLength(1);
                TTextAttributes &a = reloaded.SelAttributes();
                ASSERT_EQ(a.Name(), s.family) << "at " << pos;
                ASSERT_EQ(a.Size(), s.points) << "at " << pos;
                ASSERT_EQ(a.Style(), s.style) << "at " << pos;
                ASSERT_EQ(a.Color(), s.color) << "at " << pos;
            }
        }
        pos += 2; // CR LF
    }
}

QString Hex(TColor c) { return ColorFromTColor(c).name(); }

TEST_F(EditorFormatPeer, LibreOfficeReadsWhatTheHandlersApplied)
{
    const QString soffice = Soffice();
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: install libreoffice-writer-nogui to run this check";

    const QString path = FormatAndSave();
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray fodt = ConvertToFodt(soffice, dir, saved.readAll());
    ASSERT_FALSE(fodt.isEmpty());
    const Odt odt = OdtParser(fodt).Parse();

    std::vector<OdtPara> got = odt.paras;
    // Only empty paragraphs beyond the expected count are dropped; an extra one with text still
    // fails the size check.
    while (got.size() > Expected().size() && got.back().Text().isEmpty())
        got.pop_back();
    ASSERT_EQ(got.size(), Expected().size());

    const int aligns[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter}; // by TAlignment
    for (size_t i = 0; i < got.size(); ++i) {
        const Paragraph &p = Expected()[i];
        const OdtPara &g = got[i];
        SCOPED_TRACE(p.Text().toStdString());
        EXPECT_EQ(g.Text(), p.Text());
        EXPECT_EQ(Alignment(g.para.value("fo:text-align")), aligns[p.alignment]);
        EXPECT_EQ(!g.listStyle.isEmpty(), p.bullet);
        if (p.bullet) {
            EXPECT_TRUE(odt.bulletLists.value(g.listStyle));
        } else {
            // Points at 96 dots per inch: 3 points to 4 pixels.
            EXPECT_NEAR(Pixels(g.para.value("fo:margin-left", "0in")), (p.first + p.left) * 4.0 / 3.0, 0.5);
            // The first line hangs to the left of the others, hence the minus. For 36 and 36 the
            // margin is 96 pixels and the indent -48, which puts the first line at 48 pixels, or
            // 36 points.
            EXPECT_NEAR(Pixels(g.para.value("fo:text-indent", "0in")), -p.left * 4.0 / 3.0, 0.5);
            EXPECT_NEAR(Pixels(g.para.value("fo:margin-right", "0in")), p.right * 4.0 / 3.0, 0.5);
        }
        // Runs are spread out to one entry per character, because LibreOffice may split the text
        // at other places than the spans do.
        std::vector<CharInfo> chars;
        for (const OdtRun &r : g.runs)
            for (qsizetype k = 0; k < r.text.size(); ++k)
                chars.push_back(FromOdt(odt, r.props));
        size_t k = 0;
        for (const Span &s : p.spans) {
            CharInfo want;
            want.family = QString::fromLatin1(s.family);
            want.points = s.points;
            want.bold = s.style & fsBold;
            want.italic = s.style & fsItalic;
            want.underline = s.style & fsUnderline;
            want.strike = s.style & fsStrikeOut;
            want.color = Hex(s.color);
            for (qsizetype n = 0; n < QString::fromUtf16(s.text).size(); ++n, ++k) {
                // The text comparison above doesn't stop the test, so a shorter paragraph can get
                // here and the index needs its own check.
                ASSERT_LT(k, chars.size());
                ASSERT_TRUE(chars[k] == want) << "at " << k << ": LibreOffice " << Show(chars[k]) << ", applied "
                                              << Show(want);
            }
        }
    }
}

} // namespace
