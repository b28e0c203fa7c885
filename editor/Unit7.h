#pragma once
#include "platform/Forms.h"

class TForm7 : public plat::TForm {
    Q_OBJECT
public:
    explicit TForm7(QWidget *parent = nullptr);
};

extern TForm7 *Form7;
