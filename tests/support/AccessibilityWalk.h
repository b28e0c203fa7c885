#pragma once
// Reads a window as a screen reader does, through Qt's accessibility
// interfaces (what the AT-SPI bridge hands to the desktop): the controls
// that take focus or can be pressed and have no name.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QStringList>
#include <QWidget>

namespace plat::test {

inline bool Operable(QAccessibleInterface *iface)
{
    if (iface->state().focusable)
        return true;
    if (QAccessibleActionInterface *actions = iface->actionInterface()) {
        const QStringList names = actions->actionNames();
        for (const QString &a : {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction(),
                                 QAccessibleActionInterface::showMenuAction()})
            if (names.contains(a))
                return true;
    }
    return false;
}

// "role (class/objectName)" of every shown control under `window` that takes
// focus or can be pressed and has an empty name.
inline QStringList UnnamedControls(QWidget *window)
{
    QStringList unnamed;
    const std::function<void(QAccessibleInterface *, int)> walk = [&](QAccessibleInterface *iface, int depth) {
        if (!iface || !iface->isValid() || depth > 60 || iface->state().invisible)
            return;
        if (Operable(iface) && iface->text(QAccessible::Name).trimmed().isEmpty()) {
            QObject *o = iface->object();
            unnamed << QStringLiteral("role %1 (%2/%3)")
                           .arg(int(iface->role()))
                           .arg(o ? QString::fromLatin1(o->metaObject()->className()) : QStringLiteral("?"),
                                o ? o->objectName() : QString());
        }
        for (int i = 0; i < iface->childCount(); ++i)
            walk(iface->child(i), depth + 1);
    };
    walk(QAccessible::queryAccessibleInterface(window), 0);
    return unnamed;
}

} // namespace plat::test
