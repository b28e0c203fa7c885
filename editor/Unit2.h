#pragma once
#include "platform/Forms.h"

class TForm2 : public plat::TForm {
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);
};

extern TForm2 *Form2;
