// The Edit menu's undo, clipboard and select-all commands with their toolbar
// buttons, on the memo of the active document; with no document open they do
// nothing.
#include "Unit1.h"
#include "Unit2.h"

using namespace plat;

void TForm1::WireEditCommands()
{
    N11->OnClick = [this](QObject *s) { N11Click(s); };
    N14->OnClick = [this](QObject *s) { N14Click(s); };
    N13->OnClick = [this](QObject *s) { N13Click(s); };
    N15->OnClick = [this](QObject *s) { N15Click(s); };
    N16->OnClick = [this](QObject *s) { N16Click(s); };
    N18->OnClick = [this](QObject *s) { N18Click(s); };
    SpeedButton9->OnClick = [this](QObject *s) { N11Click(s); };
    SpeedButton7->OnClick = [this](QObject *s) { N14Click(s); };
    SpeedButton6->OnClick = [this](QObject *s) { N13Click(s); };
    SpeedButton3->OnClick = [this](QObject *s) { N15Click(s); };
    SpeedButton8->OnClick = [this](QObject *s) { N16Click(s); };
}

void TForm1::N11Click(QObject *)
{
    if (TForm2 *child = ActiveChild())
        child->Memo1->Undo();
}

void TForm1::N14Click(QObject *)
{
    if (TForm2 *child = ActiveChild())
        child->Memo1->CutToClipboard();
}

void TForm1::N13Click(QObject *)
{
    if (TForm2 *child = ActiveChild())
        child->Memo1->CopyToClipboard();
}

void TForm1::N15Click(QObject *)
{
    if (TForm2 *child = ActiveChild())
        child->Memo1->PasteFromClipboard();
}

// Delete cuts: the deleted text ends up on the clipboard.
void TForm1::N16Click(QObject *Sender) { N14Click(Sender); }

void TForm1::N18Click(QObject *)
{
    if (TForm2 *child = ActiveChild())
        child->Memo1->SelectAll();
}
