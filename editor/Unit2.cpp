#include "Unit2.h"

TForm2 *Form2 = nullptr;

TForm2::TForm2(QWidget *parent) : plat::TForm(parent)
{
    setObjectName(QStringLiteral("Form2"));
    SetCaption(QStringLiteral("Параметры"));
    SetPosition(plat::poMainFormCenter);
}
