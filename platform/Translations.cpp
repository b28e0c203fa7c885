/*
 * Loads the qtbase catalogue for a locale and registers it with the running application, giving
 * back null when a step fails.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace plat {

QTranslator *InstallQtTranslation(const QLocale &locale, const QString &folder)
{
    auto *app = QCoreApplication::instance();
    if (!app)
        return nullptr;
    const QString dir = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    auto *translator = new QTranslator(app);
    // "qtbase_ru_RU.qm", "qtbase_ru.qm", ... in the locale's order of languages.
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), dir)
        || !QCoreApplication::installTranslator(translator)) {
        // Without this the application object would keep the failed translator as its child until
        // it ends.
        delete translator;
        return nullptr;
    }
    return translator;
}

} // namespace plat
