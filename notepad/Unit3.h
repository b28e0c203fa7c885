#pragma once
// The save prompt: asks whether the text of the document being closed is
// to be saved, and returns the person's answer: "Сохранить", "Нет", or
// neither (the prompt closed by its close box or Esc), which keeps the
// document.
#include "platform/Controls.h"
#include "platform/Forms.h"

#include <QString>

// The answers to the save prompt.
enum class TSaveAnswer {
    Save,    // "Сохранить": save the document first
    Discard, // "Нет": the document goes unsaved
    Keep,    // closed without an answer: the document stays open
};

class TForm3 : public plat::TForm {
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);

    // Shows the prompt modally about the document named documentName and
    // returns the answer.
    TSaveAnswer Ask(const QString &documentName);

    void FormActivate(QObject *Sender);
    void FormKeyDown(QObject *Sender, int &Key, plat::TShiftState Shift);
    void SpeedButton1Click(QObject *Sender); // "Сохранить"
    void SpeedButton2Click(QObject *Sender); // "Нет"

    plat::TImage *Image1;
    plat::TLabel *Label1;
    plat::TSpeedButton *SpeedButton1, *SpeedButton2;

private:
    QString documentName_; // the document asked about
};

extern TForm3 *Form3;
