// The editor's entry: the application, its five windows in order, the
// message loop.
#include "Unit1.h"
#include "Unit2.h"
#include "Unit7.h"
#include "Unit9.h"
#include "unit3.h"

#include "platform/Application.h"
#include "platform/DesktopIdentity.h"
#include "platform/HugePages.h"
#include "platform/QtServices.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    plat::UseHugePagesForBigBlocks(argv); // may start the program again, once
    QApplication qtApp(argc, argv);
    plat::SetDesktopIdentity(QStringLiteral("velmirant-kv-te3")); // its desktop entry and icon
    plat::QtServices services;
    plat::SetServices(&services);

    plat::TApplication application;
    plat::Application->Initialize();
    plat::Application->SetTitle(QStringLiteral("KV Text Editor 3"));
    plat::Application->CreateForm(Form1);
    plat::Application->CreateForm(Form7);
    plat::Application->CreateForm(Form3);
    plat::Application->CreateForm(Form2);
    plat::Application->CreateForm(Form9);
    plat::Application->Run();
    return 0;
}
