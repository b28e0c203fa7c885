#include "Unit7.h"

TForm7 *Form7 = nullptr;

TForm7::TForm7(QWidget *parent) : plat::TForm(parent)
{
    setObjectName(QStringLiteral("Form7"));
    SetCaption(QStringLiteral("Символы"));
    SetPosition(plat::poMainFormCenter);
}
