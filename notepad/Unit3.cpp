// The save prompt's window and its two answers.
#include "Unit3.h"

#include "Unit1.h"
#include "Unit2.h"
#include "notepad/logic/DocumentRules.h"
#include "platform/Icons.h"

using namespace plat;

TForm3 *Form3 = nullptr;

TForm3::TForm3(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("Form3"));
    SetCaption(QStringLiteral("Закрыть"));
    SetBorderStyle(bsSingle);
    SetBorderIcons(0);
    SetClientWidth(201);
    SetClientHeight(131);
    SetPosition(poMainFormCenter);

    auto *client = new QWidget(this);
    setCentralWidget(client);

    Image1 = new TImage(client);
    Image1->setGeometry(8, 14, 41, 41);
    Image1->SetPicture(StockIcon(QStringLiteral("document-save")));

    Label1 = new TLabel(QStringLiteral("Стоит ли сохранять текущий документ?"), client);
    Label1->SetAutoSize(false);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->SetBounds(56, 16, 137, 76);

    SpeedButton1 = new TSpeedButton(client);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->SetCaption(QStringLiteral("Сохранить"));
    SpeedButton1->SetGlyph(StockIcon(QStringLiteral("document-save")));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SpeedButton1->setGeometry(8, 98, 97, 25);

    SpeedButton2 = new TSpeedButton(client);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->SetCaption(QStringLiteral("Нет"));
    SpeedButton2->SetGlyph(StockIcon(QStringLiteral("dialog-cancel")));
    SpeedButton2->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SpeedButton2->setGeometry(111, 98, 82, 25);

    OnActivate = [this](QObject *s) { FormActivate(s); };
    SpeedButton1->OnClick = [this](QObject *s) { SpeedButton1Click(s); };
    SpeedButton2->OnClick = [this](QObject *s) { SpeedButton2Click(s); };
}

void TForm3::FormActivate(QObject *)
{
    Label1->SetWidth(137);
    SetPosition(poMainFormCenter);
    TForm2 *child = Form1 ? Form1->ActiveChild() : nullptr;
    Label1->SetCaption(notepad::SavePromptText(child ? child->Caption() : QString()));
}

void TForm3::SpeedButton1Click(QObject *)
{
    saveChosen_ = true;
    Close();
    // Acts on the document being closed, still the active child.
    if (Form1)
        Form1->SpeedButton3Click(this);
}

void TForm3::SpeedButton2Click(QObject *)
{
    saveChosen_ = false;
    Close();
}
