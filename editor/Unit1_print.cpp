// Printing memo1's lines on the printer as a text device, and the printer
// setup dialog.
#include "Unit1.h"

#include "platform/Dialogs.h"
#include "platform/Services.h"

using namespace plat;

void TForm1::WirePrintCommands()
{
    Print1->OnClick = [this](QObject *s) { Print1Click(s); };
    PrinterSetup1->OnClick = [this](QObject *s) { PrinterSetup1Click(s); };
    SpeedButton5->OnClick = [this](QObject *s) { Print1Click(s); };
}

void TForm1::Print1Click(QObject *)
{
    if (!PrintDialog1->Execute(this))
        return;
    // The lines as the control lays them out, in the control's own font: the
    // document's formatting does not reach the paper.
    const QStringList lines = memo1->Lines().ToList();
    PrinterDevice &printer = Services().Printer();
    printer.Begin(memo1->Font());
    for (const QString &line : lines)
        printer.Write(line + QLatin1String("\r\n"));
    printer.End();
}

void TForm1::PrinterSetup1Click(QObject *) { PrinterSetupDialog1->Execute(this); }
