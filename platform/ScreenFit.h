#pragma once
// Window bounds read from a file fitted to the screen: a stored size or place
// may come from another screen, or be damaged.
#include <QRect>

class QWidget;

namespace plat {

// Outer bounds no larger than the available area and wholly inside it, so
// that the title bar can be reached. Sizes below one pixel become one.
QRect FitOuterBounds(qint64 left, qint64 top, qint64 width, qint64 height, const QRect &available);

// The available area (without panels) of the screen the widget is on, or of
// the primary screen.
QRect AvailableArea(const QWidget *widget);

} // namespace plat
