#pragma once
// Pictures for menus, tool bars and buttons: the desktop theme's icon of a
// freedesktop name ("document-open", "edit-cut", ...) or, where the theme has
// none, a small picture of our own drawn for that name.
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace plat {

QIcon StockIcon(const QString &name);
// Our own picture for the name; a generic one for a name we do not draw.
QIcon PaintedIcon(const QString &name);
// Whether PaintedIcon draws a picture of its own for the name.
bool HasPaintedIcon(const QString &name);

// An about window's banner: a diagonal gradient from one colour to the other
// with a bold white title of titlePx pixels centred in titleArea (the whole
// picture when empty). The caller may paint more on it.
QPixmap GradientBanner(QSize size, QColor from, QColor to, const QString &title, int titlePx,
                       QRect titleArea = QRect());

} // namespace plat
