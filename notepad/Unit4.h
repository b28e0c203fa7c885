#pragma once
// The full-screen note window: created hidden at start-up; its editing
// commands come with the full-screen command.
#include "platform/Forms.h"

class TForm4 : public plat::TForm {
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);
};

extern TForm4 *Form4;
