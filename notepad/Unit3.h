#pragma once
// The save prompt: asks whether the text of the document being closed is
// to be saved. "Сохранить" runs the frame's Save as on the active child,
// "Нет" lets the document go unsaved.
#include "platform/Controls.h"
#include "platform/Forms.h"

class TForm3 : public plat::TForm {
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);

    void FormActivate(QObject *Sender);
    void SpeedButton1Click(QObject *Sender); // "Сохранить"
    void SpeedButton2Click(QObject *Sender); // "Нет"

    // After the prompt closed: whether "Сохранить" was chosen.
    bool SaveChosen() const { return saveChosen_; }
    // Resets the answer before showing the prompt.
    void ResetAnswer() { saveChosen_ = false; }

    plat::TImage *Image1;
    plat::TLabel *Label1;
    plat::TSpeedButton *SpeedButton1, *SpeedButton2;

private:
    bool saveChosen_ = false;
};

extern TForm3 *Form3;
