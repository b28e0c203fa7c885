/*
 * Turns window bounds that may not suit the current screen into ones that lie inside a given area.
 * The size is settled before the position, because the room left for moving depends on it. The
 * other two functions supply the area and least size that this fitting takes, with fallbacks when
 * there is no widget or screen.
 */
#include "ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace plat {

QRect FitOuterBounds(qint64 left, qint64 top, qint64 width, qint64 height, const QRect &available,
                     QSize smallest)
{
    // The available width has the last word: width 50, smallest 200 and available 100 give 100.
    const qint64 w = std::min<qint64>(std::max<qint64>(width, std::max(1, smallest.width())),
                                      std::max(1, available.width()));
    const qint64 h = std::min<qint64>(std::max<qint64>(height, std::max(1, smallest.height())),
                                      std::max(1, available.height()));
    // The outer max keeps clamp's bounds in order when the area has no width.
    const qint64 x = std::clamp<qint64>(left, available.left(), std::max<qint64>(available.left(), available.left() + available.width() - w));
    const qint64 y = std::clamp<qint64>(top, available.top(), std::max<qint64>(available.top(), available.top() + available.height() - h));
    return QRect(int(x), int(y), int(w), int(h));
}

QRect AvailableArea(const QWidget *widget)
{
    QScreen *screen = widget ? widget->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QSize SmallestSize(const QWidget *window)
{
    if (!window)
        return QSize(1, 1);
    return window->minimumSizeHint().expandedTo(window->minimumSize()).expandedTo(QSize(1, 1));
}

} // namespace plat
