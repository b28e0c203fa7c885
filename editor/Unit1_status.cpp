// The status bar with line count, line and column, the clock on the task
// pane and the character count in the status bar's pop-up menu.
#include "Unit1.h"

#include "editor/logic/StatusText.h"
#include "platform/SysUtils.h"

using namespace plat;

void UpdateStatusBar()
{
    TRichEdit *memo = Form1->memo1;
    const int p = memo->SelStart();
    // The tick's estimate: a huge document just loaded is measured over a
    // few ticks instead of blocking one.
    const TCustomText::LineEstimate e = memo->EstimateLinesAt(p);
    Form1->StatusBar1->Panels(0).SetText(editor::StatusText(e.count, e.line + 1, p - e.lineStart + 1));
}

void TForm1::WireStatusBar()
{
    Timer1->OnTimer = [this](QObject *s) { Timer1Timer(s); };
    memo1->OnChange = [this](QObject *s) { memo1Change(s); };
    OnKeyDown = [this](QObject *s, int &key, TShiftState shift) { FormKeyDown(s, key, shift); };
    OnMouseDown = [this](QObject *s, int button, TShiftState shift, int x, int y) {
        FormMouseDown(s, button, shift, x, y);
    };
}

void TForm1::Timer1Timer(QObject *)
{
    Label7->SetCaption(TimeToStr());
    N110->SetCaption(editor::CharCountCaption(Edit2->Text()));
    N25->SetCaption(StatusBar1->Panels(0).Text());
    UpdateStatusBar();
}

void TForm1::memo1Change(QObject *) { Edit2->SetText(IntToStr(memo1->GetTextLen())); }

void TForm1::FormKeyDown(QObject *, int &, TShiftState) { UpdateStatusBar(); }

void TForm1::FormMouseDown(QObject *, int, TShiftState, int, int) { UpdateStatusBar(); }
