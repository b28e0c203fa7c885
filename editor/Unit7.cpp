#include "Unit7.h"

#include "Unit1.h"
#include "platform/Codec.h"
#include "platform/Icons.h"

#include <QPalette>

using namespace plat;

TForm7 *Form7 = nullptr;

TForm7::TForm7(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("Form7"));
    SetCaption(QStringLiteral("Символы"));
    SetBorderStyle(bsSingle);
    SetBorderIcons(biSystemMenu);
    SetClientWidth(379);
    SetClientHeight(273);
    SetPosition(poScreenCenter);
    setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));

    auto *client = new QWidget(this);
    client->setFixedSize(379, 273);
    setCentralWidget(client);

    ListBox1 = new TListBox(client);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setAccessibleName(QStringLiteral("Символы"));
    ListBox1->setGeometry(8, 7, 281, 258);
    ListBox1->setFont(PixelFont(QStringLiteral("Arial"), 13));
    ListBox1->SetItemHeight(15);
    ListBox1->SetColumns(8);

    Panel1 = new TPanel(client);
    Panel1->setGeometry(304, 200, 65, 65);
    Panel1->SetBevelOuter(bvLowered);
    Panel1->setFont(PixelFont(QStringLiteral("MS Sans Serif"), 53));
    Panel1->setAccessibleName(QStringLiteral("Просмотр"));

    Label1 = new TLabel(QStringLiteral("Arial"), client);
    Label1->move(301, 179);

    BitBtn1 = new TBitBtn(QStringLiteral("Вставить"), client);
    BitBtn1->setGeometry(296, 8, 78, 25);
    BitBtn1->SetGlyph(StockIcon(QStringLiteral("edit-paste")));
    // The first letter of "Oтмена" is the Latin capital O.
    BitBtn2 = new TBitBtn(QStringLiteral("Oтмена"), client);
    BitBtn2->setGeometry(297, 39, 78, 25);
    BitBtn2->SetGlyph(StockIcon(QStringLiteral("dialog-cancel")));
    BitBtn3 = new TBitBtn(QStringLiteral("Шрифт"), client);
    BitBtn3->setGeometry(296, 69, 78, 25);
    BitBtn3->SetGlyph(StockIcon(QStringLiteral("preferences-desktop-font")));

    FontDialog1 = new TFontDialog(this);
    FontDialog1->SetFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));

    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnActivate = [this](QObject *s) { FormActivate(s); };
    ListBox1->OnClick = [this](QObject *s) { ListBox1Click(s); };
    BitBtn1->OnClick = [this](QObject *s) { BitBtn1Click(s); };
    BitBtn2->OnClick = [this](QObject *s) { BitBtn2Click(s); };
    BitBtn3->OnClick = [this](QObject *s) { Button1Click(s); };
}

void TForm7::FormCreate(QObject *)
{
    // Item i is the character of byte i; the character 0 ends an item, so
    // item 0 reads back empty.
    for (int i = 0; i < 256; ++i)
        ListBox1->Items().Add(QString(Cp1251Char(static_cast<unsigned char>(i))));
}

void TForm7::FormActivate(QObject *) { SetPosition(poMainFormCenter); }

void TForm7::ListBox1Click(QObject *) { Panel1->SetCaption(ListBox1->Items()[ListBox1->ItemIndex()]); }

void TForm7::BitBtn1Click(QObject *)
{
    // Nothing chosen raises "List index out of bounds (-1)" before the
    // document is touched.
    const QString symbol = ListBox1->Items()[ListBox1->ItemIndex()];
    // The character goes to the very end as one insertion, so the document
    // keeps its fonts, colours and indents.
    if (symbol.isEmpty())
        return;
    TRichEdit *memo = Form1->memo1;
    memo->SetSelStart(memo->GetTextLen());
    memo->SetSelText(symbol);
}

void TForm7::BitBtn2Click(QObject *) { Close(); }

void TForm7::Button1Click(QObject *)
{
    // A cancelled dialog applies its current font all the same: the last
    // confirmed one, or its first font.
    FontDialog1->Execute(this);
    const QFont font = FontDialog1->Font();
    ListBox1->setFont(font);
    QPalette colours = ListBox1->palette();
    colours.setColor(QPalette::Text, ColorFromTColor(FontDialog1->FontColor()));
    ListBox1->setPalette(colours);
    Label1->SetCaption(font.family());
    QFont preview = Panel1->font();
    preview.setFamily(font.family());
    Panel1->setFont(preview);
}
