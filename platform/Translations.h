#pragma once
// Qt's own texts (the buttons of message boxes, the file, font, colour and
// print dialogs) in the user's language: Qt's "qtbase" translation for the
// locale, from Qt's translations folder (Debian: qt6-translations-l10n). The
// programs' own captions are not translated.
#include <QLocale>
#include <QString>

class QTranslator;

namespace plat {

// Loads and installs Qt's translation for the locale. Returns the installed
// translator (owned by the application object), or null when Qt has no
// translation for that language (English texts stay) or `folder` lacks it.
// An empty `folder` is Qt's own translations folder.
QTranslator *InstallQtTranslation(const QLocale &locale = QLocale(), const QString &folder = QString());

} // namespace plat
