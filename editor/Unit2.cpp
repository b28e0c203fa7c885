/*
 * Builds a fixed-layout options window of two tab pages and wires its controls to act straight on
 * the main window through the global Form1. State flows both ways: activation copies the
 * background colour and the panels' menu check marks from Form1 into the controls, and a click
 * writes the new state back. The constructor builds both pages before it attaches a handler, so
 * Form1 is first needed at activation or on a click. The two all-panels buttons hold no panel
 * logic; they set the check boxes and rely on those boxes' own handlers.
 */
#include "Unit2.h"

#include "Unit1.h"
#include "Unit1_tools.h"
#include "platform/Icons.h"

using namespace plat;

TForm2 *Form2 = nullptr;

namespace {

// Only the position is given, so the label's size is left to the control. The parent owns the
// result, as with the other widgets created here.
TLabel *Text(QWidget *parent, const QString &caption, int left, int top)
{
    auto *label = new TLabel(caption, parent);
    label->move(left, top);
    return label;
}

// The kind is applied first, so a caller that wants another glyph or no default flag must set it
// on the returned button, as the page builders do.
TBitBtn *Button(QWidget *parent, const QString &caption, TBitBtnKind kind, const QRect &bounds)
{
    auto *button = new TBitBtn(caption, parent);
    button->SetKind(kind);
    button->setGeometry(bounds);
    return button;
}

// A View menu item and its panel follow the check box.
void ShowPanel(TCheckBox *box, TMenuItem *item, QWidget *panel)
{
    // The box already holds its new state when its click handler runs, so one call serves both
    // directions: a ticked box checks the item and shows the panel, a cleared one unchecks and
    // hides.
    item->SetChecked(box->Checked());
    panel->setVisible(box->Checked());
}

} // namespace

TForm2::TForm2(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("Form2"));
    SetCaption(QStringLiteral("Параметры"));
    SetWidth(388);
    SetHeight(355);
    SetPosition(poMainFormCenter);
    setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));

    auto *client = new QWidget(this);
    setCentralWidget(client);

    PageControl1 = new TPageControl(client);
    PageControl1->setGeometry(8, 8, 369, 281);
    BuildMainPage();
    BuildViewPage();
    // Both pages must exist before one is made active. The window starts on "Вид", although the
    // other page comes first.
    PageControl1->SetActivePage(TabSheet2);

    // No OnClick is assigned to this button, so its effect comes from the bkOK kind alone. Its
    // right edge, 302 + 75 = 377, lines up with that of the page control, 8 + 369.
    BitBtn1 = Button(client, QStringLiteral("ОК"), bkOK, QRect(302, 296, 75, 25));
    ColorDialog1 = new TColorDialog(this);

    // The assignments go through the control pointers, so they have to follow both Build calls.
    OnActivate = [this](QObject *s) { FormActivate(s); };
    CheckBox1->OnClick = [this](QObject *s) { CheckBox1Click(s); };
    CheckBox2->OnClick = [this](QObject *s) { CheckBox2Click(s); };
    CheckBox3->OnClick = [this](QObject *s) { CheckBox3Click(s); };
    CheckBox4->OnClick = [this](QObject *s) { CheckBox4Click(s); };
    CheckBox5->OnClick = [this](QObject *s) { CheckBox5Click(s); };
    RadioButton1->OnClick = [this](QObject *s) { RadioButton1Click(s); };
    RadioButton2->OnClick = [this](QObject *s) { RadioButton2Click(s); };
    BitBtn2->OnClick = [this](QObject *s) { BitBtn2Click(s); };
    BitBtn3->OnClick = [this](QObject *s) { BitBtn3Click(s); };
    BitBtn4->OnClick = [this](QObject *s) { BitBtn4Click(s); };
    BitBtn5->OnClick = [this](QObject *s) { BitBtn5Click(s); };
    BitBtn6->OnClick = [this](QObject *s) { BitBtn6Click(s); };
    BitBtn7->OnClick = [this](QObject *s) { BitBtn7Click(s); };
}

void TForm2::BuildMainPage()
{
    // The page has to be created under PageControl1 first: the icon on the next line is placed by
    // the index the page got there.
    TabSheet1 = new TTabSheet(PageControl1, QStringLiteral("Гланая"));
    PageControl1->setTabIcon(TabSheet1->PageIndex(), StockIcon(QStringLiteral("help-about")));

    Image1 = new TImage(TabSheet1);
    Image1->setGeometry(8, 8, 48, 48);
    Image1->SetPicture(StockIcon(QStringLiteral("accessories-text-editor")));
    Label1 = Text(TabSheet1, QStringLiteral("Velmirant TextEditor 3.0"), 64, 8);
    // Font() is taken into a separate QFont, so the bold flag has no effect on the label until
    // SetFont hands the changed font back.
    QFont bold = Label1->Font();
    bold.setBold(true);
    Label1->SetFont(bold);
    Label2 = Text(TabSheet1, QStringLiteral("Автор: команда Velmirant"), 64, 26);
    Label3 = Text(TabSheet1, QStringLiteral("Сборка март-апрель 2005"), 64, 42);
    Label4 = Text(TabSheet1, QStringLiteral("© 2005 Velmirant. Все права защищены."), 64, 58);

    GroupBox1 = new TGroupBox(QStringLiteral("Перенос по словам"), TabSheet1);
    GroupBox1->setGeometry(8, 84, 169, 65);
    RadioButton1 = new TRadioButton(QStringLiteral("Работает"), GroupBox1);
    RadioButton1->setGeometry(10, 20, 150, 17);
    RadioButton2 = new TRadioButton(QStringLiteral("Не работает"), GroupBox1);
    RadioButton2->setGeometry(10, 40, 150, 17);
    // Sets only the starting mark. RadioButton1's OnClick is still empty at this point, so neither
    // the menu item nor the memo of the main window is touched.
    RadioButton1->SetChecked(true);

    BitBtn5 = Button(TabSheet1, QStringLiteral("Сведенья о ситеме"), bkHelp, QRect(192, 92, 161, 25));
    BitBtn5->SetGlyph(StockIcon(QStringLiteral("utilities-system-monitor")));

    Label5 = Text(TabSheet1, QStringLiteral("Специальные возможности:"), 8, 164);
    // Both start their tool and close the window with the Yes result; "ОК"
    // stays the one default button.
    BitBtn6 = Button(TabSheet1, QStringLiteral("MS Экранная Лупа"), bkYes, QRect(8, 184, 169, 25));
    BitBtn6->SetGlyph(StockIcon(QStringLiteral("zoom-in")));
    BitBtn6->SetDefault(false);
    BitBtn7 = Button(TabSheet1, QStringLiteral("MS Экранная Клавиатура"), bkYes, QRect(184, 184, 169, 25));
    BitBtn7->SetGlyph(StockIcon(QStringLiteral("input-keyboard")));
    BitBtn7->SetDefault(false);
    BitBtn7->setFont(PixelFont(QStringLiteral("Tahoma"), 9));
}

void TForm2::BuildViewPage()
{
    TabSheet2 = new TTabSheet(PageControl1, QStringLiteral("Вид"));
    PageControl1->setTabIcon(TabSheet2->PageIndex(), StockIcon(QStringLiteral("preferences-system")));

    GroupBox2 = new TGroupBox(QStringLiteral("Панели управления"), TabSheet2);
    GroupBox2->setGeometry(8, 8, 177, 241);
    // Makes one row of the group. GroupBox2 must already exist, and the tops passed below step by
    // 22 (22, 44, 66, 88, 110), which leaves 5 pixels between boxes 17 high.
    const auto box = [this](const QString &caption, int top) {
        auto *check = new TCheckBox(caption, GroupBox2);
        check->setGeometry(10, top, 160, 17);
        return check;
    };
    CheckBox1 = box(QStringLiteral("Главная панель"), 22);
    CheckBox2 = box(QStringLiteral("Панель инструментов"), 44);
    CheckBox3 = box(QStringLiteral("Линейка"), 66);
    CheckBox4 = box(QStringLiteral("Строка сосояния"), 88);
    CheckBox5 = box(QStringLiteral("Область задач"), 110);
    BitBtn3 = Button(GroupBox2, QStringLiteral("Включить все"), bkAll, QRect(10, 168, 157, 25));
    BitBtn4 = Button(GroupBox2, QStringLiteral("Выключить все"), bkCancel, QRect(10, 202, 157, 25));

    GroupBox3 = new TGroupBox(QStringLiteral("Просмотр"), TabSheet2);
    GroupBox3->setGeometry(192, 8, 161, 241);
    // The shadow is created before the sheet so that the sheet is stacked above it. Both measure
    // 97 by 137, and the offset is 36 - 28 = 8 across and 30 - 22 = 8 down, so an 8-pixel black
    // edge shows at the right and bottom.
    Shape1 = new TShape(GroupBox3);
    Shape1->setGeometry(36, 30, 97, 137);
    Shape1->SetBrushColor(clBlack);
    Shape2 = new TShape(GroupBox3);
    Shape2->setGeometry(28, 22, 97, 137);
    Shape2->setAccessibleName(QStringLiteral("Пример листа"));
    Label6 = Text(GroupBox3, QStringLiteral("Пример"), 54, 70);
    Label7 = Text(GroupBox3, QStringLiteral("Листа"), 58, 88);
    // The captions lie over Shape2, so they must let its brush colour through for the preview to
    // show one even background.
    for (TLabel *label : {Label6, Label7})
        label->SetTransparent(true);
    BitBtn2 = Button(GroupBox3, QStringLiteral("Цвет фона"), bkCustom, QRect(28, 202, 105, 25));
    BitBtn2->SetGlyph(StockIcon(QStringLiteral("format-fill-color")));
}

void TForm2::FormActivate(QObject *)
{
    // The memo is the source here; BitBtn2Click carries the colour the other way.
    Shape2->SetBrushColor(Form1->memo1->Color());
    SetPosition(poMainFormCenter);
    // A box set to a different state runs its handler, which writes the same
    // state back: the main window does not change. The radio buttons keep
    // the user's last choice here.
    CheckBox1->SetChecked(Form1->N19->Checked());
    CheckBox2->SetChecked(Form1->N20->Checked());
    CheckBox3->SetChecked(Form1->N21->Checked());
    CheckBox4->SetChecked(Form1->Statusbar2->Checked());
    CheckBox5->SetChecked(Form1->N32->Checked());
}

// The menu item named in each of these five handlers must be the one FormActivate reads for the
// same box. With a different item, merely activating the window could change the main window.
void TForm2::CheckBox1Click(QObject *) { ShowPanel(CheckBox1, Form1->N19, Form1->ToolBar1); }

void TForm2::CheckBox2Click(QObject *) { ShowPanel(CheckBox2, Form1->N20, Form1->ToolBar2); }

void TForm2::CheckBox3Click(QObject *) { ShowPanel(CheckBox3, Form1->N21, Form1->CoolBar1); }

void TForm2::CheckBox4Click(QObject *) { ShowPanel(CheckBox4, Form1->Statusbar2, Form1->StatusBar1); }

void TForm2::CheckBox5Click(QObject *) { ShowPanel(CheckBox5, Form1->N32, Form1->Panel1); }

// The menu mark and the memo's wrapping are two separate states, so both are set together here and
// in RadioButton2Click. Fixed values are written instead of toggling, which makes a repeated click
// harmless.
void TForm2::RadioButton1Click(QObject *)
{
    Form1->Wordwrap1->SetChecked(true);
    Form1->memo1->SetWordWrap(true);
}

void TForm2::RadioButton2Click(QObject *)
{
    Form1->Wordwrap1->SetChecked(false);
    Form1->memo1->SetWordWrap(false);
}

void TForm2::BitBtn2Click(QObject *)
{
    // A cancelled dialog leaves the preview and the background as they were.
    if (!ColorDialog1->Execute(this))
        return;
    Shape2->SetBrushColor(ColorDialog1->Color());
    // The colour is read back from the preview, so the sheet and the memo get the same value.
    Form1->memo1->SetColor(Shape2->BrushColor());
}

// A box that changes state runs its click handler, and that handler shows the panel and checks the
// menu item. With three boxes already ticked, the other two bring their panels back.
void TForm2::BitBtn3Click(QObject *)
{
    for (TCheckBox *box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5})
        box->SetChecked(true);
}

// Works through the same handlers as BitBtn3Click, so the panels of the boxes that were ticked are
// hidden and their menu items unchecked.
void TForm2::BitBtn4Click(QObject *)
{
    for (TCheckBox *box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5})
        box->SetChecked(false);
}

void TForm2::BitBtn5Click(QObject *) { StartTool(editor::Tool::SystemInfo); }

// Clicks the main window's menu item instead of starting the tool directly as BitBtn5Click does,
// so the button and the menu share one command.
void TForm2::BitBtn6Click(QObject *) { Form1->N24->Click(); }

void TForm2::BitBtn7Click(QObject *) { Form1->MS1->Click(); }
