#pragma once
// The options window: the word-wrap switch and the tools on the page
// "Гланая", the panel switches, "Включить все" / "Выключить все" and the
// background colour with its preview sheet on the page "Вид". Every switch
// acts at once on the main window.
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"

class TForm2 : public plat::TForm {
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);

    void FormActivate(QObject *Sender);
    void CheckBox1Click(QObject *Sender);
    void CheckBox2Click(QObject *Sender);
    void CheckBox3Click(QObject *Sender);
    void CheckBox4Click(QObject *Sender);
    void CheckBox5Click(QObject *Sender);
    void RadioButton1Click(QObject *Sender);
    void RadioButton2Click(QObject *Sender);
    void BitBtn2Click(QObject *Sender);
    void BitBtn3Click(QObject *Sender);
    void BitBtn4Click(QObject *Sender);
    void BitBtn5Click(QObject *Sender);
    void BitBtn6Click(QObject *Sender);
    void BitBtn7Click(QObject *Sender);

    plat::TPageControl *PageControl1;
    // Page "Гланая".
    plat::TTabSheet *TabSheet1;
    plat::TImage *Image1;
    plat::TLabel *Label1, *Label2, *Label3, *Label4, *Label5; // name, author, build, rights, accessibility
    plat::TGroupBox *GroupBox1;                              // "Перенос по словам"
    plat::TRadioButton *RadioButton1, *RadioButton2;         // "Работает", "Не работает"
    plat::TBitBtn *BitBtn5, *BitBtn6, *BitBtn7;              // system monitor, magnifier, keyboard
    // Page "Вид".
    plat::TTabSheet *TabSheet2;
    plat::TGroupBox *GroupBox2; // "Панели управления"
    plat::TCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5;
    plat::TBitBtn *BitBtn3, *BitBtn4; // "Включить все", "Выключить все"
    plat::TGroupBox *GroupBox3;       // "Просмотр"
    plat::TShape *Shape1, *Shape2;    // the sheet's shadow and the sheet
    plat::TLabel *Label6, *Label7;    // "Пример", "Листа"
    plat::TBitBtn *BitBtn2;           // "Цвет фона"
    plat::TColorDialog *ColorDialog1;

    plat::TBitBtn *BitBtn1; // "ОК"

private:
    void BuildMainPage();
    void BuildViewPage();
};

extern TForm2 *Form2;
