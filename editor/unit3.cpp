#include "unit3.h"

TForm3 *Form3 = nullptr;

TForm3::TForm3(QWidget *parent) : plat::TForm(parent)
{
    setObjectName(QStringLiteral("Form3"));
    SetCaption(QStringLiteral("О программе..."));
    SetPosition(plat::poMainFormCenter);
}
