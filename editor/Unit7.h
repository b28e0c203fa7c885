#pragma once
// The symbol table: the 256 single-byte characters, a large preview of the
// chosen one, the list's font, and "Вставить", which appends the chosen
// character to the end of the main window's document.
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"

class TForm7 : public plat::TForm {
    Q_OBJECT
public:
    explicit TForm7(QWidget *parent = nullptr);

    void FormCreate(QObject *Sender);
    void FormActivate(QObject *Sender);
    void ListBox1Click(QObject *Sender);
    void BitBtn1Click(QObject *Sender);
    void BitBtn2Click(QObject *Sender);
    void Button1Click(QObject *Sender);

    plat::TListBox *ListBox1; // the characters, item i holding byte i
    plat::TPanel *Panel1;     // preview of the chosen character
    plat::TLabel *Label1;     // name of the list's font
    plat::TBitBtn *BitBtn1, *BitBtn2, *BitBtn3; // "Вставить", "Oтмена", "Шрифт"
    plat::TFontDialog *FontDialog1;
};

extern TForm7 *Form7;
