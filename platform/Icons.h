#pragma once
// Pictures for menus, tool bars and buttons: the desktop theme's icon of a
// freedesktop name ("document-open", "edit-cut", ...) or, where the theme has
// none, a small picture of our own drawn for that name.
#include <QIcon>
#include <QString>

namespace plat {

QIcon StockIcon(const QString &name);
// Our own picture for the name; a generic one for a name we do not draw.
QIcon PaintedIcon(const QString &name);
// Whether PaintedIcon draws a picture of its own for the name.
bool HasPaintedIcon(const QString &name);

} // namespace plat
