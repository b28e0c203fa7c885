#pragma once
#include "platform/Forms.h"

class TForm3 : public plat::TForm {
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);
};

extern TForm3 *Form3;
