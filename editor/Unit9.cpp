#include "Unit9.h"

TForm9 *Form9 = nullptr;

TForm9::TForm9(QWidget *parent) : plat::TForm(parent)
{
    setObjectName(QStringLiteral("Form9"));
    SetCaption(QStringLiteral("Словарь"));
    SetPosition(plat::poMainFormCenter);
}
