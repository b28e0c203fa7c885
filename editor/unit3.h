#pragma once
// The about window: name, version and credits, the link to the help page,
// and the machine's memory figures taken when the window is created at
// start-up.
#include "platform/Controls.h"
#include "platform/Forms.h"

class TForm3 : public plat::TForm {
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);

    void FormCreate(QObject *Sender);
    void Label11Click(QObject *Sender);
    void BitBtn1Click(QObject *Sender);

    plat::TImage *Image1, *Image2; // banner, icon
    plat::TLabel *Label1, *Label2; // name, version
    plat::TLabel *Label3, *Label4, *Label5, *Label10; // author, design consultant, town, rights
    plat::TLabel *Label11;         // "Информация", drawn as a link
    plat::TBevel *Bevel1;          // separator line
    plat::TLabel *Label6, *Label7; // "Доступная физическая память: " and the figure
    plat::TLabel *Label8, *Label9; // "Загрузка памяти: " and the figure
    plat::TBitBtn *BitBtn1;        // "ОК"
};

extern TForm3 *Form3;
