#pragma once
// Window bounds read from a file fitted to the screen: a stored size or place
// may come from another screen, or be damaged.
#include <QRect>
#include <QSize>

class QWidget;

namespace plat {

// Outer bounds no larger than the available area and wholly inside it, so
// that the title bar can be reached. A size below `smallest` (the least the
// window can take, SmallestSize) becomes that, so that the bounds applied are
// the bounds the window gets, and read back as such; the available area wins
// over it.
QRect FitOuterBounds(qint64 left, qint64 top, qint64 width, qint64 height, const QRect &available,
                     QSize smallest = QSize(1, 1));

// The available area (without panels) of the screen the widget is on, or of
// the primary screen.
QRect AvailableArea(const QWidget *widget);

// The least size the window can take: what its layout needs, or its minimum
// size where that is larger; at least one pixel each way.
QSize SmallestSize(const QWidget *window);

} // namespace plat
