// The View menu: the five panel switches, word wrap and the background
// colour; the options and symbol windows.
#include "Unit1.h"
#include "Unit2.h"
#include "Unit7.h"

#include <QAction>

using namespace plat;

namespace {

// The check mark of a View item is the one record of whether its panel shows.
void TogglePanel(TMenuItem *item, QWidget *panel)
{
    item->SetChecked(!item->Checked());
    panel->setVisible(item->Checked());
}

} // namespace

void TForm1::WirePanelsAndTools()
{
    N19->OnClick = [this](QObject *s) { N19Click(s); };
    N20->OnClick = [this](QObject *s) { N20Click(s); };
    N21->OnClick = [this](QObject *s) { N21Click(s); };
    Statusbar2->OnClick = [this](QObject *s) { Statusbar2Click(s); };
    N32->OnClick = [this](QObject *s) { N32Click(s); };
    SpeedButton6->OnClick = [this](QObject *s) { N32Click(s); };
    Wordwrap1->OnClick = [this](QObject *s) { Wordwrap1Click(s); };
    Background1->OnClick = [this](QObject *s) { Background1Click(s); };
    N14->OnClick = [this](QObject *s) { N14Click(s); };
    Symbols1->OnClick = [this](QObject *s) { Symbols1Click(s); };

    About1->OnClick = [this](QObject *s) { About1Click(s); };
    SpeedButton7->OnClick = [this](QObject *s) { About1Click(s); };
    N16->OnClick = [this](QObject *s) { N16Click(s); };
    Quenlow1->OnClick = [this](QObject *s) { Quenlow1Click(s); };
    SpeedButton13->OnClick = [this](QObject *s) { Quenlow1Click(s); };
    N24->OnClick = [this](QObject *s) { N24Click(s); };
    MS1->OnClick = [this](QObject *s) { MS1Click(s); };

    // The toolbars are shown and hidden from the View menu and the options
    // window only, so the window's own toolbar menu is left out.
    for (TToolBar *bar : {ToolBar1, ToolBar2}) {
        bar->toggleViewAction()->setVisible(false);
        bar->setFloatable(false);
    }
}

void TForm1::N19Click(QObject *) { TogglePanel(N19, ToolBar1); }

void TForm1::N20Click(QObject *) { TogglePanel(N20, ToolBar2); }

void TForm1::N21Click(QObject *) { TogglePanel(N21, CoolBar1); }

void TForm1::Statusbar2Click(QObject *) { TogglePanel(Statusbar2, StatusBar1); }

void TForm1::N32Click(QObject *) { TogglePanel(N32, Panel1); }

void TForm1::Wordwrap1Click(QObject *)
{
    Wordwrap1->SetChecked(!Wordwrap1->Checked());
    memo1->SetWordWrap(Wordwrap1->Checked());
}

void TForm1::Background1Click(QObject *)
{
    // A cancelled dialog leaves the background as it was; the dialog opens
    // with the colour last confirmed.
    if (ColorDialog1->Execute(this))
        memo1->SetColor(ColorDialog1->Color());
}

void TForm1::N14Click(QObject *) { Form2->ShowModal(); }

void TForm1::Symbols1Click(QObject *) { Form7->ShowModal(); }
