#pragma once
// The about window: product, version, rights and author lines, and the
// machine's memory figures taken when the window is created at start-up.
#include "platform/Controls.h"
#include "platform/Forms.h"

class TForm5 : public plat::TForm {
    Q_OBJECT
public:
    explicit TForm5(QWidget *parent = nullptr);

    void FormCreate(QObject *Sender);
    void FormActivate(QObject *Sender);
    void SpeedButton1Click(QObject *Sender);
    // Places the memory figures clear of their captions.
    void LayOutFigures();

    plat::TImage *Image1, *Image2;
    plat::TLabel *StaticText3, *StaticText4, *StaticText6, *StaticText5, *StaticText7, *StaticText8;
    plat::TLabel *Label1, *Label2; // total memory, memory load
    plat::TButton *SpeedButton1;
};

extern TForm5 *Form5;
