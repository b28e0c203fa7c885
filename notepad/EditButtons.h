#pragma once
// The five edit buttons that the frame's tool bar and the note window's
// share: undo, cut, copy, paste and delete, in that order, each a picture
// named by its hint.
#include "platform/Controls.h"

inline void AddEditButtons(plat::TToolBar *bar, plat::TToolButton *&undo, plat::TToolButton *&cut,
                           plat::TToolButton *&copy, plat::TToolButton *&paste, plat::TToolButton *&del)
{
    undo = bar->AddPictureButton(QStringLiteral("SpeedButton9"), QStringLiteral("edit-undo"), QStringLiteral("Отменить"));
    cut = bar->AddPictureButton(QStringLiteral("SpeedButton7"), QStringLiteral("edit-cut"), QStringLiteral("Вырезать"));
    copy = bar->AddPictureButton(QStringLiteral("SpeedButton6"), QStringLiteral("edit-copy"),
                                 QStringLiteral("Копировать"));
    paste = bar->AddPictureButton(QStringLiteral("SpeedButton3"), QStringLiteral("edit-paste"),
                                  QStringLiteral("Вставить"));
    del = bar->AddPictureButton(QStringLiteral("SpeedButton8"), QStringLiteral("edit-delete"), QStringLiteral("Удалить"));
}
