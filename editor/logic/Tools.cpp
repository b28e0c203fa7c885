/*
 * Describes how each tool is to be started, without starting it, and formats the memory figures. A
 * relative document name has to go through DocumentArgument before it reaches LaunchFor, which
 * does not resolve it.
 */
#include "Tools.h"

#include "platform/SysUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace editor {

ToolLaunch LaunchFor(Tool tool, const QString &programFolder, const QString &firstArgument)
{
    // The tool paths are written with backslashes, so each goes through HostPath before it is
    // joined to the program folder.
    const auto at = [&programFolder](const char *systemPath) {
        return programFolder + plat::HostPath(QString::fromUtf8(systemPath));
    };
    const QString parameter = plat::ShellParameter(firstArgument);
    switch (tool) {
    case Tool::HelpPage:
        return {at("\\html\\index.htm"), QString(), QString()};
    case Tool::Notepad:
        return {at("\\Bin\\QW v1.2\\Quenpad1.exe"), parameter, at("\\Bin\\QW v1.2\\")};
    case Tool::Magnifier:
        return {at("\\Bin\\magnify.exe"), parameter, at("\\Bin\\")};
    case Tool::Keyboard:
        return {at("\\Bin\\osk.exe"), parameter, at("\\Bin\\")};
    case Tool::SystemInfo:
        return {at("\\Bin\\sysinfo.exe"), QString(), QString()};
    }
    // Reached only with a value outside the enumeration; all three fields are then empty.
    return {};
}

QString DocumentArgument(const QString &argument, const QString &startFolder)
{
    if (argument.isEmpty() || QDir::isAbsolutePath(argument))
        return argument;
    const QFileInfo info(QDir(startFolder), argument);
    // A name not found under startFolder is passed on unchanged, so an argument that is no file
    // name survives.
    return info.exists() ? info.absoluteFilePath() : argument;
}

QString TotalMemoryText(quint64 totalPhysBytes, const QString &thousandsSeparator)
{
    return plat::FormatThousands(double(totalPhysBytes) / 1024.0, QStringLiteral(" КБ"), thousandsSeparator);
}

QString TotalMemoryText(quint64 totalPhysBytes)
{
    return TotalMemoryText(totalPhysBytes, QLocale::system().groupSeparator());
}

QString MemoryLoadText(int percent) { return QStringLiteral("%1 %").arg(percent); }

} // namespace editor
