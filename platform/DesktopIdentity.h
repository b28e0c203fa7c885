#pragma once
// Ties a program to its desktop entry and its icon: the desktop file name
// (the Wayland application id and startup notification match the entry
// "<id>.desktop") and the window icon of every window, from the PNG sizes the
// program carries as resources ":/desktop/<size>x<size>/<id>.png".
#include <QIcon>
#include <QString>

namespace plat {

// The program's icon from its resources; null when it carries none.
QIcon DesktopIcon(const QString &desktopId);

// Sets the desktop file name and, when the program carries its icon, the
// application's window icon.
void SetDesktopIdentity(const QString &desktopId);

} // namespace plat
