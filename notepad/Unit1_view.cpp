// The View menu: status bar and toolbar switches, word wrap, background,
// font and text colour over every open document, and full screen (the note
// window TForm4).
#include "Unit1.h"
#include "Unit2.h"
#include "Unit4.h"

#include <QScopeGuard>

using namespace plat;

void TForm1::WireViewCommands()
{
    N25->OnClick = [this](QObject *s) { N25Click(s); };
    N32->OnClick = [this](QObject *s) { N32Click(s); };
    N21->OnClick = [this](QObject *s) { N21Click(s); };
    N26->OnClick = [this](QObject *s) { N26Click(s); };
    N20->OnClick = [this](QObject *s) { N20Click(s); };
    N22->OnClick = [this](QObject *s) { N22Click(s); };
    N28->OnClick = [this](QObject *s) { N28Click(s); };
}

void TForm1::N25Click(QObject *)
{
    N25->SetChecked(!N25->Checked());
    StatusBar1->SetVisible(N25->Checked());
}

void TForm1::N32Click(QObject *)
{
    N32->SetChecked(!N32->Checked());
    ToolBar1->SetVisible(N32->Checked());
}

// Every document takes the opposite of the active document's wrapping.
void TForm1::N21Click(QObject *)
{
    TForm2 *active = ActiveChild();
    if (!active)
        return;
    const bool wrap = !active->Memo1->WordWrap();
    for (int i = 0; i < MDIChildCount(); ++i)
        if (TForm2 *child = Child(i))
            child->Memo1->SetWordWrap(wrap);
    N21->SetChecked(wrap);
}

void TForm1::N26Click(QObject *)
{
    if (!ActiveChild() || !ColorDialog1->Execute(this))
        return;
    for (int i = 0; i < MDIChildCount(); ++i)
        if (TForm2 *child = Child(i))
            child->Memo1->SetColor(ColorDialog1->Color());
}

// The dialog offers no colour: each document keeps its own text colour.
void TForm1::N20Click(QObject *)
{
    if (!ActiveChild())
        return;
    if (FontDialog1->Execute(this)) {
        for (int i = 0; i < MDIChildCount(); ++i)
            if (TForm2 *child = Child(i))
                child->Memo1->SetFont(FontDialog1->Font());
    }
    if (TForm2 *active = ActiveChild())
        active->Memo1->setFocus();
}

void TForm1::N22Click(QObject *)
{
    if (!ColorDialog1->Execute(this))
        return;
    for (int i = 0; i < MDIChildCount(); ++i)
        if (TForm2 *child = Child(i))
            child->Memo1->SetFontColor(ColorDialog1->Color());
}

void TForm1::N28Click(QObject *)
{
    TForm2 *child = ActiveChild();
    if (!child)
        return;
    Form4->OnNoteOrphaned = [this](const QString &text) { OpenNoteAsDocument(text); };
    Form4->ShowNote(child->Memo1, child->Caption());
}

void TForm1::OpenNoteAsDocument(const QString &text)
{
    // The text reaches the new document even when New fails after creating it.
    const int before = MDIChildCount();
    const auto deliver = qScopeGuard([&] {
        TForm2 *child = MDIChildCount() > before ? ActiveChild() : nullptr;
        if (!child)
            return;
        child->Memo1->SetText(text);
        child->Memo1->SetModified(true);
    });
    SpeedButton1Click(this);
}
