// Print setup, print and help.
#include "Unit1.h"
#include "Unit2.h"

#include "platform/Dialogs.h"
#include "platform/Services.h"

using namespace plat;

void TForm1::WirePrintCommands()
{
    N7->OnClick = [this](QObject *s) { N7Click(s); };
    N8->OnClick = [this](QObject *s) { N8Click(s); };
    N35->OnClick = [this](QObject *s) { N35Click(s); };
}

void TForm1::N7Click(QObject *) { PrinterSetupDialog1->Execute(this); }

// A confirmed print dialog prints the active document in its memo's font:
// each paragraph a line, which the printer breaks again where it is wider
// than the page.
void TForm1::N8Click(QObject *)
{
    if (!PrintDialog1->Execute(this))
        return;
    TForm2 *child = ActiveChild();
    if (!child)
        return;
    const QString text = child->Memo1->Text();
    PrinterDevice &printer = Services().Printer();
    printer.Begin(child->Memo1->Font());
    printer.Write(text.endsWith(QLatin1String("\r\n")) || text.isEmpty() ? text : text + QLatin1String("\r\n"));
    printer.End();
}

// The help page beside the notepad, in the desktop's default viewer.
void TForm1::N35Click(QObject *)
{
    ShellExecute(this, QStringLiteral("Open"), ProgramDir + QStringLiteral("html/index.htm"), QString(), ProgramDir,
                 SW_SHOWNORMAL);
}
