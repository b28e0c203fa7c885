/*
 * Finds a program's icon among its embedded PNG resources and applies it, with the desktop file
 * name, to the Qt application.
 */
#include "DesktopIdentity.h"

#include <QFile>
#include <QGuiApplication>

namespace plat {

QIcon DesktopIcon(const QString &desktopId)
{
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        // Both %1 markers take the size: 16 and "app" give ":/desktop/16x16/app.png".
        const QString path = QStringLiteral(":/desktop/%1x%1/%2.png").arg(size).arg(desktopId);
        if (QFile::exists(path))
            icon.addFile(path, QSize(size, size));
    }
    return icon;
}

void SetDesktopIdentity(const QString &desktopId)
{
    QGuiApplication::setDesktopFileName(desktopId);
    const QIcon icon = DesktopIcon(desktopId);
    if (!icon.isNull())
        QGuiApplication::setWindowIcon(icon);
}

} // namespace plat
