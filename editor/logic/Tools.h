#pragma once
// The programs and documents the editor starts, and the about window's
// memory figures.
#include <QString>

namespace editor {

enum class Tool {
    HelpPage,   // html/index.htm, opened with the desktop's viewer
    Notepad,    // Bin/QW v1.2/Quenpad1
    Magnifier,  // the launcher Bin/magnify
    Keyboard,   // the launcher Bin/osk
    SystemInfo, // the launcher Bin/sysinfo (the desktop's system monitor)
};

// What to start: the file, its parameters as one text (a command-line tail,
// split into separate arguments by the layer, never by a shell) and the
// working folder (empty: the editor's own).
struct ToolLaunch {
    QString file;
    QString parameters;
    QString workingDir;
};

// The launch of a tool for an editor in programFolder (ending with the
// separator) started with firstArgument (empty when none). The relative paths
// begin with a separator of their own, so the joined path holds two in a row
// at the join, which the host accepts. The notepad, the magnifier and the
// keyboard get the editor's first argument as their one parameter and run in
// their own folder; the help page and the system monitor get neither.
ToolLaunch LaunchFor(Tool tool, const QString &programFolder, const QString &firstArgument);

// The editor's first argument as the tools get it: a relative name of a file
// that exists under startFolder is made absolute, for the tools run in
// folders of their own; anything else goes as it stands.
QString DocumentArgument(const QString &argument, const QString &startFolder);

// The total physical memory in whole kilobytes, grouped with the separator,
// followed by " КБ": 536870912 bytes give "524,288 КБ" with a comma.
QString TotalMemoryText(quint64 totalPhysBytes, const QString &thousandsSeparator);
// The same with the system's thousands separator.
QString TotalMemoryText(quint64 totalPhysBytes);
// The memory load: "37 %".
QString MemoryLoadText(int percent);

} // namespace editor
