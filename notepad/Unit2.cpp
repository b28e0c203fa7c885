// The child document window and its close: a document holding text asks
// the save prompt first.
#include "Unit2.h"

#include <QScrollBar>

using namespace plat;

TForm2::TForm2(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("Form2"));
    SetCaption(QStringLiteral("Новый"));
    setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));

    Memo1 = new TMemo(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->SetWordWrap(true);
    setCentralWidget(Memo1);

    OnClose = [this](QObject *s, TCloseAction &action) { FormClose(s, action); };
    SetFormStyle(fsMDIChild);
    Memo1->setFocus();
}

void TForm2::FormClose(QObject *, TCloseAction &Action)
{
    // Only emptiness is asked about: a document holding text asks, an
    // emptied one does not.
    // The prompt names and saves the active child: this one.
    if (!Active())
        Show();
    if (!Memo1->Text().isEmpty() && OnAskSave && !OnAskSave(this)) {
        Action = caNone; // kept: no answer, or a chosen save that did not happen
        return;
    }
    Action = caFree;
}

QString TForm2::FileName() const { return Memo1->Form().path; }
