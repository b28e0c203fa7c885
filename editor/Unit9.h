#pragma once
#include "platform/Forms.h"

class TForm9 : public plat::TForm {
    Q_OBJECT
public:
    explicit TForm9(QWidget *parent = nullptr);
};

extern TForm9 *Form9;
