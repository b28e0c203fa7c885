// The Help and Service menus' programs: the help page, the notepad, the
// screen magnifier and the on-screen keyboard; the about window.
#include "Unit1_tools.h"

#include "Unit1.h"
#include "unit3.h"

#include "platform/Dialogs.h"
#include "platform/SysUtils.h"

using namespace plat;

void StartTool(editor::Tool tool)
{
    const editor::ToolLaunch launch =
        editor::LaunchFor(tool, plat::ProgramFolder(), editor::DocumentArgument(ParamStr(1), StartupFolder()));
    ShellExecute(nullptr, QStringLiteral("Open"), launch.file, launch.parameters, launch.workingDir, SW_SHOWNORMAL);
}

void TForm1::About1Click(QObject *) { Form3->ShowModal(); }

void TForm1::N16Click(QObject *) { StartTool(editor::Tool::HelpPage); }

void TForm1::Quenlow1Click(QObject *) { StartTool(editor::Tool::Notepad); }

void TForm1::N24Click(QObject *) { StartTool(editor::Tool::Magnifier); }

void TForm1::MS1Click(QObject *) { StartTool(editor::Tool::Keyboard); }
