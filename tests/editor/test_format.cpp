// The format toolbar, the Format menu and the ruler on the real main window:
// character attributes to the selection or the default format, the size
// box's filter and conversion error, style, colour, font, alignment and
// bullet commands, the marker drags, and the toolbar following the caret.
#include "EditorFixture.h"

#include "editor/logic/Formatting.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QTextBlock>

using namespace plat;

namespace {

// A key pressed and released on a widget.
void Key(QWidget *w, int key, const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

class EditorFormat : public EditorTest {
protected:
    void SetUp() override { StartWithGeometry(); }

    static TRichEdit *Memo() { return Form1->memo1; }

    // Types into a combo box as a person would, key by key: the keys reach the
    // box, which holds the focus for its edit field.
    static void TypeInto(TComboBox *box, const QString &keys)
    {
        for (const QChar c : keys)
            Key(box, c.toUpper().unicode(), QString(c));
    }
    static void Backspace(TComboBox *box) { Key(box, Qt::Key_Backspace); }

    // Replaces a combo box's whole text as a paste does (runs its change handler).
    static void Paste(TComboBox *box, const QString &text)
    {
        box->lineEdit()->selectAll();
        box->SetSelText(text);
    }

    // Chooses an entry of a combo box's list as a person does.
    static void ChooseEntry(QComboBox *box, int index)
    {
        ASSERT_GE(index, 0);
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    static void ChooseColor(TColor color) { ChooseEntry(Form1->ColorBox1, Form1->ColorBox1->findData(int(color))); }

    // A person's click on a check-style tool button (toggles, then runs it).
    static void Press(TToolButton *b) { b->click(); }

    static std::vector<bool> AlignmentDowns()
    {
        return {Form1->ToolButton16->Down(), Form1->ToolButton22->Down(), Form1->ToolButton23->Down()};
    }

    // The character format of the character at a CR LF position.
    static QTextCharFormat FormatAt(int pos)
    {
        QTextCursor c(Memo()->document());
        c.setPosition(Memo()->ToQtPos(pos));
        c.movePosition(QTextCursor::NextCharacter);
        return c.charFormat();
    }
};

// --- Character attributes -------------------------------------------------------

TEST_F(EditorFormat, FontNameGoesToTheDefaultFormatOrToTheSelection)
{
    SetDocument("abcdef", 2);
    ChooseEntry(Form1->ComboBox1, Form1->ComboBox1->Items().IndexOf("Tahoma"));
    EXPECT_EQ(Memo()->DefAttributes().Name(), "Tahoma");
    EXPECT_TRUE(Memo()->Modified()); // a change of the default format is an edit

    SetDocument("abcdef", 0, 3);
    Form1->ComboBox1->lineEdit()->selectAll();
    TypeInto(Form1->ComboBox1, "Serif");
    EXPECT_EQ(FormatAt(0).fontFamilies().toStringList(), QStringList{"Serif"});
    EXPECT_EQ(FormatAt(2).fontFamilies().toStringList(), QStringList{"Serif"});
    EXPECT_FALSE(FormatAt(3).hasProperty(QTextFormat::FontFamilies)); // outside the selection
    EXPECT_EQ(Memo()->DefAttributes().Name(), "Tahoma");
}

TEST_F(EditorFormat, SizeBoxAppliesEachTypedNumberAndReportsTextThatIsNone)
{
    SetDocument("abcdef", 0, 6);
    Form1->Edit1->lineEdit()->selectAll();
    TypeInto(Form1->Edit1, "1");
    EXPECT_EQ(Memo()->SelAttributes().Size(), 1);
    TypeInto(Form1->Edit1, "4");
    EXPECT_EQ(Memo()->SelAttributes().Size(), 14);
    EXPECT_TRUE(services->errors.isEmpty());

    // Letters, signs and blanks never reach the box.
    TypeInto(Form1->Edit1, "a-. ");
    EXPECT_EQ(Form1->Edit1->Text(), "14");

    Backspace(Form1->Edit1);
    Backspace(Form1->Edit1);
    EXPECT_EQ(services->errors, QStringList{"'' is not a valid integer value."});
    EXPECT_EQ(Memo()->SelAttributes().Size(), 1);
    EXPECT_EQ(Memo()->Text(), "abcdef");
}

TEST_F(EditorFormat, ACommaPassesOnceAndEachTextHoldingItIsReported)
{
    SetDocument("abc", 0, 3);
    Form1->Edit1->lineEdit()->selectAll();
    TypeInto(Form1->Edit1, "1,5");
    EXPECT_EQ(Form1->Edit1->Text(), "1,5");
    EXPECT_EQ(services->errors,
              (QStringList{"'1,' is not a valid integer value.", "'1,5' is not a valid integer value."}));
    EXPECT_EQ(Memo()->SelAttributes().Size(), 1);
    TypeInto(Form1->Edit1, ","); // arrives as a line feed, which the box does not take
    EXPECT_EQ(Form1->Edit1->Text(), "1,5");
}

TEST_F(EditorFormat, EnterInTheSizeBoxSendsTheFocusToTheText)
{
    SetDocument("abc", 0, 3);
    Form1->Edit1->setFocus();
    Form1->Edit1->lineEdit()->selectAll();
    TypeInto(Form1->Edit1, "20");
    Key(Form1->Edit1, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(Form1->focusWidget(), Memo());
    EXPECT_EQ(Memo()->SelAttributes().Size(), 20);
    EXPECT_EQ(Memo()->Text(), "abc");
    EXPECT_TRUE(services->errors.isEmpty());
}

TEST_F(EditorFormat, OddSizesKeepTheTextAndAnUsableSize)
{
    const struct {
        const char *typed;
        int selection, defaults; // sizes afterwards; the default starts from 14
        bool error;
    } cases[] = {
        {"0", 14, 14, false},
        {"-5", 14, 14, false},
        {"1638", 1638, 1638, false},
        {"2000", 1638, 1638, false},
        {"2147483647", 1638, 1638, false},
        {"99999999999", 14, 14, true},
        {"72", 72, 72, false},
    };
    for (const auto &c : cases) {
        for (const bool selected : {true, false}) {
            SCOPED_TRACE(std::string(c.typed) + (selected ? " selection" : " default"));
            services->errors.clear();
            SetDocument("Текст\r\nдва", 0, 5);
            Memo()->SelAttributes().SetSize(14);
            Memo()->DefAttributes().SetSize(14);
            if (!selected)
                Memo()->SetSelLength(0);
            Paste(Form1->Edit1, QString::fromLatin1(c.typed));
            EXPECT_EQ(services->errors.size(), c.error ? 1 : 0);
            Memo()->SetSelStart(0);
            Memo()->SetSelLength(5);
            EXPECT_EQ(selected ? Memo()->SelAttributes().Size() : Memo()->DefAttributes().Size(),
                      selected ? c.selection : c.defaults);
            EXPECT_EQ(Memo()->Text(), "Текст\r\nдва");
            EXPECT_GE(Memo()->LineCount(), 2); // the layout survives the size
        }
    }
    Paste(Form1->Edit1, "72");
    EXPECT_EQ(Memo()->SelAttributes().Size(), 72);
}

TEST_F(EditorFormat, StyleButtonsAndMenuItemsToggleOneFlagOfTheSelection)
{
    const struct {
        TToolButton *button;
        TMenuItem *item;
        TFontStyles flag;
    } styles[] = {
        {Form1->ToolButton18, Form1->N8, fsBold},
        {Form1->ToolButton19, Form1->N9, fsItalic},
        {Form1->ToolButton20, Form1->N10, fsUnderline},
        {Form1->ToolButton21, Form1->N12, fsStrikeOut},
    };
    for (const auto &s : styles) {
        SCOPED_TRACE(s.item->Caption().toStdString());
        SetDocument("abcdef", 1, 3);
        ASSERT_FALSE(s.button->Down());
        Press(s.button);
        EXPECT_EQ(Memo()->SelAttributes().Style(), s.flag);
        Press(s.button);
        EXPECT_EQ(Memo()->SelAttributes().Style(), 0);

        Choose(s.item); // the menu item does what the button does
        EXPECT_TRUE(s.button->Down());
        EXPECT_EQ(Memo()->SelAttributes().Style(), s.flag);
        Memo()->SetSelStart(4);
        Memo()->SetSelLength(2);
        EXPECT_EQ(Memo()->SelAttributes().Style(), 0); // outside the selection
        Memo()->SetSelStart(1);
        Memo()->SetSelLength(3);
        Choose(s.item);
        EXPECT_FALSE(s.button->Down());
        EXPECT_EQ(Memo()->SelAttributes().Style(), 0);
    }
}

TEST_F(EditorFormat, AStyleButtonWritesTheWholeStyleReadFromTheSelectionStart)
{
    SetDocument("ab", 0, 1);
    Memo()->SelAttributes().SetStyle(fsItalic);
    Memo()->SetSelStart(0);
    Memo()->SetSelLength(2); // "a" italic, "b" plain
    Press(Form1->ToolButton20);
    EXPECT_EQ(FormatAt(0).fontItalic(), true);
    EXPECT_EQ(FormatAt(1).fontItalic(), true); // made uniform
    EXPECT_TRUE(FormatAt(1).fontUnderline());
}

TEST_F(EditorFormat, WithNothingSelectedABoldClickSetsTheTypingFormatOnly)
{
    SetDocument("abc", 3);
    Press(Form1->ToolButton18);
    Type(Memo(), "XY");
    EXPECT_TRUE(FormatAt(3).fontWeight() >= QFont::Bold);
    EXPECT_FALSE(FormatAt(0).fontWeight() >= QFont::Bold);
    EXPECT_EQ(Memo()->DefAttributes().Style() & fsBold, 0);
}

TEST_F(EditorFormat, ColourGoesToTheDefaultFormatOrToTheSelection)
{
    SetDocument("abcdef", 0, 2);
    ChooseColor(clRed);
    EXPECT_EQ(Memo()->SelAttributes().Color(), clRed);
    EXPECT_FALSE(FormatAt(2).hasProperty(QTextFormat::ForegroundBrush));

    Memo()->SetSelStart(4);
    Memo()->SetModified(false);
    ChooseColor(clNavy);
    EXPECT_EQ(Memo()->DefAttributes().Color(), clNavy);
    EXPECT_EQ(Memo()->FontColor(), clNavy);
    EXPECT_TRUE(Memo()->Modified());
    Memo()->SetSelStart(0);
    Memo()->SetSelLength(1);
    EXPECT_EQ(Memo()->SelAttributes().Color(), clRed); // text with its own colour keeps it
}

TEST_F(EditorFormat, FontDialogSetsTheControlsFontAndFocusesTheText)
{
    SetDocument("abc", 0, 3);
    QFont chosen(QStringLiteral("Tahoma"));
    chosen.setPointSize(20);
    chosen.setItalic(true);
    services->QueueFont(chosen, clGreen);
    Form1->Edit1->setFocus();
    Choose(Form1->Font1);
    EXPECT_EQ(services->fontDialogs, 1);
    EXPECT_EQ(Memo()->DefAttributes().Name(), "Tahoma");
    EXPECT_EQ(Memo()->DefAttributes().Size(), 20);
    EXPECT_EQ(Memo()->DefAttributes().Style(), fsItalic);
    EXPECT_EQ(Memo()->FontColor(), clGreen);
    EXPECT_EQ(Form1->focusWidget(), Memo());

    // Cancelled: nothing changes, the focus still moves.
    Memo()->SetModified(false);
    services->QueueFontCancel();
    Form1->Edit1->setFocus();
    Choose(Form1->Font1);
    EXPECT_EQ(Memo()->DefAttributes().Name(), "Tahoma");
    EXPECT_FALSE(Memo()->Modified());
    EXPECT_EQ(Form1->focusWidget(), Memo());
    EXPECT_EQ(services->PendingAnswers(), 0u);
}

// --- Paragraphs -------------------------------------------------------------------

TEST_F(EditorFormat, AlignmentButtonsAndMenu)
{
    using Downs = std::vector<bool>;
    const struct {
        const char *what;
        Downs before;
        std::function<void()> act;
        Downs after;
        TAlignment alignment;
    } cases[] = {
        {"centre button", {true, false, false}, [] { Press(Form1->ToolButton22); }, {false, true, false}, taCenter},
        {"right button", {true, false, false}, [] { Press(Form1->ToolButton23); }, {false, false, true}, taRightJustify},
        {"centre button while down", {false, true, false}, [] { Press(Form1->ToolButton22); }, {false, false, false},
         taCenter},
        {"left button while down", {true, false, false}, [] { Press(Form1->ToolButton16); }, {false, false, false},
         taLeftJustify},
        {"menu right", {true, false, false}, [] { Choose(Form1->Right1); }, {false, false, true}, taRightJustify},
        {"menu centre", {false, false, true}, [] { Choose(Form1->Center1); }, {false, true, false}, taCenter},
        {"menu left", {false, true, false}, [] { Choose(Form1->Left1); }, {true, false, false}, taLeftJustify},
        {"menu left while down", {true, false, false}, [] { Choose(Form1->Left1); }, {true, false, false},
         taLeftJustify},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SetDocument("one\r\ntwo\r\nthree", 0, 15);
        Memo()->Paragraph().SetAlignment(c.alignment == taCenter ? taRightJustify : taCenter);
        Memo()->SetSelStart(2);
        Memo()->SetSelLength(5); // touches the first two paragraphs
        Form1->ToolButton16->SetDown(c.before[0]);
        Form1->ToolButton22->SetDown(c.before[1]);
        Form1->ToolButton23->SetDown(c.before[2]);
        c.act();
        EXPECT_EQ(AlignmentDowns(), c.after);
        EXPECT_EQ(Memo()->Paragraph().Alignment(), c.alignment);
        Memo()->SetSelStart(5);
        EXPECT_EQ(Memo()->Paragraph().Alignment(), c.alignment);
        Memo()->SetSelStart(12);
        EXPECT_NE(Memo()->Paragraph().Alignment(), c.alignment); // the third is untouched
    }
}

TEST_F(EditorFormat, BulletsButtonAndListCommand)
{
    SetDocument("one\r\ntwo", 0, 6);
    Press(Form1->ToolButton25);
    EXPECT_EQ(Memo()->Paragraph().Numbering(), nsBullet);
    EXPECT_EQ(Memo()->Paragraph().LeftIndent(), 10);
    EXPECT_EQ(Form1->Label2->Left(), editor::LeftMarkerLeft(0, 10)); // the markers show the new indent
    Memo()->SetSelStart(6);
    EXPECT_EQ(Memo()->Paragraph().Numbering(), nsBullet);
    Memo()->SetSelStart(0);
    Memo()->SetSelLength(6);
    Press(Form1->ToolButton25);
    EXPECT_EQ(Memo()->Paragraph().Numbering(), nsNone);
    EXPECT_EQ(Memo()->Paragraph().LeftIndent(), 0);

    // "Список" keeps its own state: the button pressed by hand does not change it.
    Press(Form1->ToolButton25);
    ASSERT_FALSE(Form1->ListCommandOn());
    Choose(Form1->Marker1);
    EXPECT_TRUE(Form1->ToolButton25->Down());
    EXPECT_EQ(Memo()->Paragraph().Numbering(), nsBullet);
    Choose(Form1->Marker1);
    EXPECT_FALSE(Form1->ToolButton25->Down());
    EXPECT_EQ(Memo()->Paragraph().Numbering(), nsNone);
    Choose(Form1->Marker1);
    EXPECT_EQ(Memo()->Paragraph().Numbering(), nsBullet);
}

// --- The toolbar and the ruler follow the caret ------------------------------------

TEST_F(EditorFormat, ToolbarAndRulerFollowTheCaret)
{
    SetDocument("Жирный заголовок\r\nОбычный текст", 0, 6);
    Memo()->SelAttributes().SetName("Tahoma");
    Memo()->SelAttributes().SetSize(18);
    Memo()->SelAttributes().SetStyle(fsBold | fsUnderline);
    Memo()->Paragraph().SetAlignment(taCenter);
    Memo()->Paragraph().SetFirstIndent(36);
    Memo()->Paragraph().SetLeftIndent(12);
    Memo()->Paragraph().SetRightIndent(24);
    Memo()->Paragraph().SetNumbering(nsBullet);
    Memo()->DefAttributes().SetSize(11);

    Memo()->SetSelStart(20); // the second paragraph
    EXPECT_EQ(Form1->Edit1->Text(), "11");
    EXPECT_FALSE(Form1->ToolButton18->Down());
    EXPECT_FALSE(Form1->ToolButton25->Down());
    EXPECT_EQ(AlignmentDowns(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Form1->Label1->Left(), 2);
    EXPECT_EQ(Form1->Label2->Left(), 2);
    const int w = Form1->CoolBar1->ClientWidth();
    EXPECT_EQ(Form1->Label5->Left(), w - 14);

    Memo()->SetSelStart(1); // back into the first
    EXPECT_EQ(Form1->ComboBox1->Text(), "Tahoma");
    EXPECT_EQ(Form1->Edit1->Text(), "18");
    EXPECT_TRUE(Form1->ToolButton18->Down());
    EXPECT_FALSE(Form1->ToolButton19->Down());
    EXPECT_TRUE(Form1->ToolButton20->Down());
    EXPECT_FALSE(Form1->ToolButton21->Down());
    EXPECT_TRUE(Form1->ToolButton25->Down());
    EXPECT_EQ(AlignmentDowns(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Form1->Label1->Left(), editor::FirstMarkerLeft(36));
    EXPECT_EQ(Form1->Label2->Left(), editor::LeftMarkerLeft(36, Memo()->Paragraph().LeftIndent()));
    EXPECT_EQ(Form1->Label5->Left(), editor::RightMarkerLeft(w, 24));

    // Writing the boxes from the selection ran none of their handlers.
    EXPECT_TRUE(services->errors.isEmpty());
    Memo()->SetSelStart(20);
    EXPECT_EQ(Memo()->DefAttributes().Size(), 11);
}

TEST_F(EditorFormat, AnOpenedDocumentShowsItsFirstParagraph)
{
    WriteFile("open.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\pard\\qr\\li600\\f0\\fs40\\i Text\\par}");
    SetDocument("abc", 0); // the caret is at 0 before and after
    services->QueueFile(Path("open.rtf"));
    Choose(Form1->Open1);
    EXPECT_EQ(Form1->ComboBox1->Text(), "Tahoma");
    EXPECT_EQ(Form1->Edit1->Text(), "20");
    EXPECT_TRUE(Form1->ToolButton19->Down());
    EXPECT_EQ(AlignmentDowns(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Form1->Label1->Left(), editor::FirstMarkerLeft(30));
}

TEST_F(EditorFormat, TheRightMarkerKeepsItsIndentWhenTheBandChangesWidth)
{
    SetDocument("abc", 0);
    Memo()->Paragraph().SetRightIndent(24);
    Memo()->SetSelStart(1);
    Form1->resize(Form1->width() + 100, Form1->height());
    QApplication::processEvents();
    EXPECT_EQ(Form1->Label5->Left(), editor::RightMarkerLeft(Form1->CoolBar1->ClientWidth(), 24));
}

// Indents beyond the band (a first line far left of the margin, a right
// indent wider than the band) keep the markers on it, where they can be
// grabbed; a click on one then writes the indents the markers show.
TEST_F(EditorFormat, MarkersOfIndentsBeyondTheBandStayOnIt)
{
    SetDocument("abc\r\ndef", 0);
    Memo()->Paragraph().SetFirstIndent(-125);
    Memo()->Paragraph().SetLeftIndent(-25);
    Memo()->Paragraph().SetRightIndent(450);
    Memo()->SetSelStart(1);
    const int w = Form1->CoolBar1->ClientWidth();
    EXPECT_EQ(Form1->Label1->Left(), 2);
    EXPECT_EQ(Form1->Label2->Left(), 2);
    EXPECT_EQ(Form1->Label5->Left(), 2);
    Memo()->SetSelStart(6); // a paragraph within the band is shown as it is
    EXPECT_EQ(Form1->Label5->Left(), w - 14);
    Memo()->Paragraph().SetRightIndent(-200);
    Memo()->SetSelStart(7);
    EXPECT_EQ(Form1->Label5->Left(), w - editor::kMarkerWidth);
}

// --- Marker drags with mouse events --------------------------------------------------

class EditorRuler : public EditorFormat {
protected:
    // Mouse events as the window system delivers them to a marker: x in the
    // marker's own coordinates, taken afresh after each move.
    static void Send(TLabel *marker, QEvent::Type type, int x, Qt::MouseButton button)
    {
        const QPointF local(x, 5);
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent e(type, local, marker->mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : button,
                      held, Qt::NoModifier);
        QApplication::sendEvent(marker, &e);
    }

    // Presses at x, moves the pointer to each of the band positions `to`
    // (the grab point following it) and releases.
    static void Drag(TLabel *marker, int pressX, std::initializer_list<int> toLefts,
                     Qt::MouseButton button = Qt::LeftButton)
    {
        Send(marker, QEvent::MouseButtonPress, pressX, button);
        for (const int left : toLefts)
            Send(marker, QEvent::MouseMove, left - marker->Left() + pressX, button);
        Send(marker, QEvent::MouseButtonRelease, pressX, button);
    }

    static void ExpectIndents(int first, int left, int right)
    {
        EXPECT_EQ(Memo()->Paragraph().FirstIndent(), first);
        EXPECT_EQ(Memo()->Paragraph().LeftIndent(), left);
        EXPECT_EQ(Memo()->Paragraph().RightIndent(), right);
    }
};

TEST_F(EditorRuler, DraggedMarkersWriteTheIndentsOfEverySelectedParagraph)
{
    SetDocument("one\r\ntwo\r\nthree", 0, 6);
    const int w = Form1->CoolBar1->ClientWidth();
    Drag(Form1->Label1, 5, {20, 50});
    EXPECT_EQ(Form1->Label1->Left(), 50);
    ExpectIndents(36, -36, 0); // the left marker still at 2: other lines at the margin
    Drag(Form1->Label2, 5, {98});
    EXPECT_EQ(Form1->Label2->Left(), 98);
    ExpectIndents(36, 36, 0);
    Drag(Form1->Label5, 5, {w - 46});
    ExpectIndents(36, 36, 24);

    Memo()->SetSelStart(6); // the second paragraph has them too
    ExpectIndents(36, 36, 24);
    EXPECT_EQ(Form1->Label1->Left(), 50);
    EXPECT_EQ(Form1->Label2->Left(), 98);
    EXPECT_EQ(Form1->Label5->Left(), w - 46);
    Memo()->SetSelStart(12); // the third does not
    ExpectIndents(0, 0, 0);
    EXPECT_EQ(Form1->Label1->Left(), 2);
    EXPECT_TRUE(Memo()->Modified());
}

TEST_F(EditorRuler, AClickOnAnUnmovedMarkerWritesTheParagraphsIndentsBack)
{
    SetDocument("one\r\ntwo", 0);
    Memo()->Paragraph().SetFirstIndent(20);
    Memo()->Paragraph().SetLeftIndent(15);
    Memo()->Paragraph().SetRightIndent(30);
    Memo()->SetSelStart(1);
    for (TLabel *marker : {Form1->Label1, Form1->Label2, Form1->Label5}) {
        SCOPED_TRACE(marker->accessibleName().toStdString());
        Drag(marker, 5, {});
        ExpectIndents(20, 15, 30);
    }
}

TEST_F(EditorRuler, AnyButtonDragsAndTheLeftLimitHolds)
{
    SetDocument("one", 0);
    Drag(Form1->Label2, 5, {40, -100}, Qt::RightButton);
    EXPECT_EQ(Form1->Label2->Left(), 2);
    ExpectIndents(0, 0, 0);
    Drag(Form1->Label5, 5, {Form1->CoolBar1->ClientWidth() + 200}, Qt::MiddleButton); // no right-hand limit
    EXPECT_EQ(Form1->Label5->Left(), Form1->CoolBar1->ClientWidth() + 200);
    EXPECT_EQ(Memo()->Paragraph().RightIndent(), -159); // points(-200 + 5 - 2) - 12
}

TEST_F(EditorRuler, MovesWithoutAPressDoNothing)
{
    SetDocument("one", 0);
    Send(Form1->Label1, QEvent::MouseMove, 40, Qt::NoButton);
    EXPECT_EQ(Form1->Label1->Left(), 2);
    EXPECT_FALSE(Form1->MarkerDragging);
}

TEST_F(EditorRuler, TheFirstLineMarkerCanCrossTheLeftMarker)
{
    SetDocument("one", 0);
    Drag(Form1->Label1, 5, {200});
    // Other lines stay where the left marker shows them: a negative offset
    // from the first line, passed on as it is.
    ExpectIndents(editor::FirstIndentFromMarker(200, 5), -editor::FirstIndentFromMarker(200, 5), 0);
}

// --- The first showing --------------------------------------------------------------

class EditorFirstShowing : public EditorTest {};

TEST_F(EditorFirstShowing, ShowsTheFirstParagraphWithoutRewritingIt)
{
    WriteFile("base.dll", "558\r\n781\r\n233\r\n153\r\n");
    WriteFile("doc.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\pard\\qc\\fi-360\\li1080\\ri480\\f0\\fs28\\b "
                         "Title\\par\\pard Body\\par}");
    Start(Path("doc.rtf"));
    TRichEdit *memo = Form1->memo1;
    EXPECT_FALSE(memo->Modified());
    EXPECT_EQ(memo->Paragraph().FirstIndent(), 36);
    EXPECT_EQ(memo->Paragraph().LeftIndent(), 18);
    EXPECT_EQ(memo->Paragraph().RightIndent(), 24);
    EXPECT_EQ(Form1->ComboBox1->Text(), "Tahoma");
    EXPECT_EQ(Form1->Edit1->Text(), "14");
    EXPECT_TRUE(Form1->ToolButton18->Down());
    EXPECT_EQ(Form1->Label1->Left(), editor::FirstMarkerLeft(36));
    EXPECT_EQ(Form1->Label2->Left(), editor::LeftMarkerLeft(36, 18));
    EXPECT_EQ(Form1->Label5->Left(), editor::RightMarkerLeft(Form1->CoolBar1->ClientWidth(), 24));
    EXPECT_TRUE(Form1->ToolButton22->Down());
    EXPECT_FALSE(Form1->ToolButton16->Down());
    // The font list and the default font name of the box.
    EXPECT_EQ(Form1->ComboBox1->Items().Count(), services->fonts.size());
    EXPECT_EQ(memo->DefAttributes().Name(), "MS Sans Serif");

    // Saving straight away writes the paragraph as it was read.
    Choose(Form1->Save1);
    const QByteArray saved = ReadFile("doc.rtf");
    EXPECT_TRUE(saved.contains("\\qc\\fi-360\\li1080\\ri480 ")) << saved.toStdString();
    EXPECT_EQ(saved.count("\\li1080"), 1) << saved.toStdString(); // the second paragraph has none
}

} // namespace
