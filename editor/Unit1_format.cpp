// Character and paragraph formatting: the format toolbar's font-name and
// size boxes, style buttons, colour box, bullets and alignment buttons, and
// the Format menu's items, which share the toolbar's handlers.
#include "Unit1.h"

#include "editor/logic/Formatting.h"
#include "platform/SysUtils.h"

using namespace plat;

void TForm1::WireFormatCommands()
{
    ComboBox1->OnChange = [this](QObject *s) { ComboBox1Change(s); };
    Edit1->OnChange = [this](QObject *s) { Edit1Change(s); };
    Edit1->OnKeyPress = [this](QObject *s, QChar &key) { Edit1KeyPress(s, key); };
    ToolButton18->OnClick = [this](QObject *s) { ToolButton18Click(s); };
    ToolButton19->OnClick = [this](QObject *s) { ToolButton19Click(s); };
    ToolButton20->OnClick = [this](QObject *s) { ToolButton20Click(s); };
    ToolButton21->OnClick = [this](QObject *s) { ToolButton21Click(s); };
    ColorBox1->OnChange = [this](QObject *s) { ColorBox1Change(s); };
    Font1->OnClick = [this](QObject *s) { Font1Click(s); };
    N8->OnClick = [this](QObject *s) { N8Click(s); };
    N9->OnClick = [this](QObject *s) { N9Click(s); };
    N10->OnClick = [this](QObject *s) { N10Click(s); };
    N12->OnClick = [this](QObject *s) { N12Click(s); };
    ToolButton16->OnClick = [this](QObject *s) { ToolButton16Click(s); };
    ToolButton22->OnClick = [this](QObject *s) { ToolButton22Click(s); };
    ToolButton23->OnClick = [this](QObject *s) { ToolButton23Click(s); };
    Left1->OnClick = [this](QObject *s) { Left1Click(s); };
    Center1->OnClick = [this](QObject *s) { Center1Click(s); };
    Right1->OnClick = [this](QObject *s) { Right1Click(s); };
    ToolButton25->OnClick = [this](QObject *s) { ToolButton25Click(s); };
    Marker1->OnClick = [this](QObject *s) { Marker1Click(s); };
}

// With a selection the selection's attributes, else the control's default
// format: name, size and colour go there; the style buttons always write the
// selection (with nothing selected, the format for typing at the caret).
TTextAttributes &TForm1::CurrentTextAttributes()
{
    return memo1->SelLength() > 0 ? memo1->SelAttributes() : memo1->DefAttributes();
}

void TForm1::ComboBox1Change(QObject *) { CurrentTextAttributes().SetName(ComboBox1->Text()); }

void TForm1::Edit1Change(QObject *)
{
    // Converted before anything is written: text that is no whole number
    // raises the conversion error and changes nothing.
    const int size = StrToInt(Edit1->Text());
    CurrentTextAttributes().SetSize(size);
}

void TForm1::Edit1KeyPress(QObject *, QChar &Key)
{
    const editor::SizeBoxKey filtered = editor::FilterSizeBoxKey(Key, Edit1->Text());
    if (filtered.focusText)
        memo1->setFocus();
    Key = filtered.key;
}

void TForm1::ApplyStyleButton(TToolButton *button, TFontStyle flag)
{
    // The style is read once and written back whole with the one flag changed.
    TFontStyles style = memo1->SelAttributes().Style();
    style = button->Down() ? (style | flag) : (style & ~flag);
    memo1->SelAttributes().SetStyle(style);
}

void TForm1::ToolButton18Click(QObject *) { ApplyStyleButton(ToolButton18, fsBold); }

void TForm1::ToolButton19Click(QObject *) { ApplyStyleButton(ToolButton19, fsItalic); }

void TForm1::ToolButton20Click(QObject *) { ApplyStyleButton(ToolButton20, fsUnderline); }

void TForm1::ToolButton21Click(QObject *) { ApplyStyleButton(ToolButton21, fsStrikeOut); }

// The Format menu's style items do what a click on their button does: the
// button goes down or up, and its handler runs.
void TForm1::ToggleStyleButton(TToolButton *button)
{
    button->SetDown(!button->Down());
    button->Click();
}

void TForm1::N8Click(QObject *) { ToggleStyleButton(ToolButton18); }

void TForm1::N9Click(QObject *) { ToggleStyleButton(ToolButton19); }

void TForm1::N10Click(QObject *) { ToggleStyleButton(ToolButton20); }

void TForm1::N12Click(QObject *) { ToggleStyleButton(ToolButton21); }

void TForm1::ColorBox1Change(QObject *) { CurrentTextAttributes().SetColor(ColorBox1->Selected()); }

void TForm1::Font1Click(QObject *)
{
    if (FontDialog1->Execute(this)) {
        // The control's whole font, that is its default format.
        memo1->SetFont(FontDialog1->Font());
        memo1->SetFontColor(FontDialog1->FontColor());
        memo1->SetModified(true);
    }
    memo1->setFocus();
}

// Each alignment button raises the other two and sets its alignment; its own
// state is left as the click made it.
void TForm1::AlignFromButton(TToolButton *button, TAlignment alignment)
{
    for (TToolButton *other : {ToolButton16, ToolButton22, ToolButton23})
        if (other != button)
            other->SetDown(false);
    memo1->Paragraph().SetAlignment(alignment);
}

void TForm1::ToolButton16Click(QObject *) { AlignFromButton(ToolButton16, taLeftJustify); }

void TForm1::ToolButton22Click(QObject *) { AlignFromButton(ToolButton22, taCenter); }

void TForm1::ToolButton23Click(QObject *) { AlignFromButton(ToolButton23, taRightJustify); }

// The menu leaves exactly its button down.
void TForm1::Left1Click(QObject *)
{
    ToolButton16->SetDown(true);
    ToolButton16->Click();
}

void TForm1::Center1Click(QObject *)
{
    ToolButton22->SetDown(true);
    ToolButton22->Click();
}

void TForm1::Right1Click(QObject *)
{
    ToolButton23->SetDown(true);
    ToolButton23->Click();
}

void TForm1::ToolButton25Click(QObject *)
{
    memo1->Paragraph().SetNumbering(ToolButton25->Down() ? nsBullet : nsNone);
}

// "Список" keeps an on/off state of its own, starting off; each choice flips
// it and sets the bullets button to match before running its handler.
void TForm1::Marker1Click(QObject *)
{
    listCommandOn_ = !listCommandOn_;
    ToolButton25->SetDown(listCommandOn_);
    ToolButton25->Click();
}

// The format toolbar from the selection: font name, size, the four style
// buttons and the bullets button. Writing from code runs none of their
// handlers; a value that did not change is not written again (the caret
// moves many times a second while a person types).
void TForm1::RefreshFormatToolBar()
{
    TTextAttributes &sel = memo1->SelAttributes();
    const QString name = sel.Name();
    if (ComboBox1->Text() != name)
        ComboBox1->SetText(name);
    const QString size = IntToStr(sel.Size());
    if (Edit1->Text() != size)
        Edit1->SetText(size);
    const TFontStyles style = sel.Style();
    ToolButton18->SetDown(style & fsBold);
    ToolButton19->SetDown(style & fsItalic);
    ToolButton20->SetDown(style & fsUnderline);
    ToolButton21->SetDown(style & fsStrikeOut);
    ToolButton25->SetDown(memo1->Paragraph().Numbering() != nsNone);
}
