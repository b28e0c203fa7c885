// The notepad's entry: the application, its four windows in order, the
// message loop.
#include "Unit1.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"

#include "notepad/logic/CommandLine.h"
#include "platform/Application.h"
#include "platform/DesktopIdentity.h"
#include "platform/HugePages.h"
#include "platform/QtServices.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    plat::UseHugePagesForBigBlocks(argv); // may start the program again, once
    QApplication qtApp(argc, argv);
    plat::SetDesktopIdentity(QStringLiteral("velmirant-quenpad1")); // its desktop entry and icon
    plat::QtServices services;
    plat::SetServices(&services);

    plat::TApplication application;
    plat::Application->Initialize();
    plat::Application->SetTitle(QStringLiteral("Quenlow v1.1"));
    plat::Application->CreateForm(Form1);
    plat::Application->CreateForm(Form3);
    plat::Application->CreateForm(Form4);
    plat::Application->CreateForm(Form5);
    // Every file named on the command line opens as a document.
    Form1->CommandLineDocuments = notepad::DocumentsFromArguments(QCoreApplication::arguments(), QDir::currentPath());
    plat::Application->Run();
    return 0;
}
