/*
 * Turns the layer's English texts into Russian by table lookup and formats file sizes, both
 * steered by one process-wide language value. LanguageFromEnvironment merely reports a choice; it
 * has no effect until a caller hands it to SetLayerLanguage, and before that the texts come out in
 * English. LayerText and FileSizeText read the value anew at each call, so a later change affects
 * new texts but not strings already returned.
 */
#include "LayerTexts.h"

#include <QLocale>

#include <QByteArray>
#include <QHash>
#include <QtGlobal>

namespace plat {

namespace {

// A plain global without a lock, so it should be set before other threads ask for texts.
LayerLanguage g_language = LayerLanguage::English;

const QHash<QByteArray, QString> &RussianTexts()
{
    // Built on the first lookup in Russian. The keys are whole English originals, compared byte
    // for byte: after a change of case, full stop or placeholder in a caller's text the entry is
    // no longer found, and the English shows without an error. Placeholders must stay in the
    // Russian too, since arg() fills them after the lookup, as in FileSizeText.
    static const QHash<QByteArray, QString> table = [] {
        const std::pair<const char *, const char16_t *> pairs[] = {
            // Box captions.
            {"Warning", u"Предупреждение"},
            {"Error", u"Ошибка"},
            {"Information", u"Информация"},
            {"Confirm", u"Подтверждение"},
            // Run-time messages.
            {"File not found", u"Файл не найден"},
            {"Path not found", u"Путь не найден"},
            {"Too many open files", u"Слишком много открытых файлов"},
            {"File access denied", u"Доступ к файлу запрещён"},
            {"Read beyond end of file", u"Чтение за концом файла"},
            {"Disk full", u"Диск заполнен"},
            {"Invalid numeric input", u"Неверный числовой ввод"},
            {"I/O error %1", u"Ошибка ввода-вывода %1"},
            {"List index out of bounds (%1)", u"Индекс списка вне границ (%1)"},
            {"Cannot open file \"%1\". %2", u"Не удаётся открыть файл \"%1\". %2"},
            {"Cannot create file \"%1\". %2", u"Не удаётся создать файл \"%1\". %2"},
            {"'%1' is not a valid integer value", u"\"%1\" не является целым числом"},
            {"Out of memory", u"Недостаточно памяти"},
            {"Unknown exception", u"Неизвестная ошибка"},
            {"Failed to Load Stream", u"Не удалось загрузить поток"},
            {"Cannot create form. No MDI forms are currently active",
             u"Не удаётся создать форму: нет активной MDI-формы"},
            // The system's reasons.
            {"The system cannot find the file specified", u"Не удаётся найти указанный файл"},
            {"The system cannot find the path specified", u"Не удаётся найти указанный путь"},
            {"Access is denied", u"Отказано в доступе"},
            {"There is not enough space on the disk", u"Недостаточно места на диске"},
            {"The file is not a regular file (a pipe, a device or a socket)",
             u"Это не обычный файл (канал, устройство или сокет)"},
            {"The file is larger than the text limit of %1 characters",
             u"Файл больше предельного размера текста в %1 символов"},
            {"The file is larger than %1 bytes", u"Файл больше %1 байт"},
            {"Is a directory", u"Это папка"},
            // The file dialogs.
            {"%1 bytes", u"%1 байт"},
            {"Folder", u"Папка"},
            // The media player.
            {"The specified device is not open or is not recognized by MCI.",
             u"Указанное устройство не открыто или не распознано."},
            {"Cannot find the specified file. Make sure the path and filename are correct.",
             u"Не удаётся найти указанный файл. Проверьте правильность пути и имени файла."},
            {"The specified file cannot be played on the specified MCI device. "
             "The file may be corrupt, or not in the correct format.",
             u"Указанный файл не может быть воспроизведён. Возможно, файл повреждён или имеет "
             u"неверный формат."},
            // The colour box.
            {"Black", u"Чёрный"},
            {"Maroon", u"Бордовый"},
            {"Green", u"Зелёный"},
            {"Olive", u"Оливковый"},
            {"Navy", u"Тёмно-синий"},
            {"Purple", u"Фиолетовый"},
            {"Teal", u"Сине-зелёный"},
            {"Gray", u"Серый"},
            {"Silver", u"Серебристый"},
            {"Red", u"Красный"},
            {"Lime", u"Салатовый"},
            {"Yellow", u"Жёлтый"},
            {"Blue", u"Синий"},
            {"Fuchsia", u"Фуксия"},
            {"Aqua", u"Голубой"},
            {"White", u"Белый"},
            {"Custom", u"Другой"},
        };
        QHash<QByteArray, QString> t;
        for (const auto &[english, russian] : pairs)
            t.insert(QByteArray(english), QString::fromUtf16(russian));
        return t;
    }();
    return table;
}

} // namespace

LayerLanguage LanguageFromEnvironment()
{
    // The first non-empty value decides, even when it is not Russian: LC_ALL=C with
    // LANG=ru_RU.UTF-8 gives English.
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        QByteArray value = qgetenv(name);
        // The view compares characters, where == on two plain pointers would compare addresses.
        // LANGUAGE may be a list: "de:ru" counts as "de", while ":ru" has an empty first entry, so
        // the next variable is asked.
        if (name == QByteArrayView("LANGUAGE"))
            value = value.split(':').value(0);
        if (value.isEmpty())
            continue;
        // A separator must follow the two letters, so a longer code that merely begins with "ru"
        // does not count as Russian.
        const bool russian = value == "ru" || value.startsWith("ru_") || value.startsWith("ru.")
                             || value.startsWith("ru@");
        return russian ? LayerLanguage::Russian : LayerLanguage::English;
    }
    return LayerLanguage::English;
}

LayerLanguage CurrentLayerLanguage() { return g_language; }

void SetLayerLanguage(LayerLanguage language) { g_language = language; }

QString LayerText(const char *english)
{
    if (g_language == LayerLanguage::Russian) {
        const auto &table = RussianTexts();
        const auto it = table.constFind(QByteArray(english));
        if (it != table.constEnd())
            return *it;
    }
    return QString::fromUtf8(english);
}

QString FileSizeText(qint64 bytes)
{
    const bool russian = g_language == LayerLanguage::Russian;
    // Negative sizes end up here too. 1023 gives "1023 bytes"; 1024 is the first size to be
    // scaled.
    if (bytes < 1024)
        return LayerText("%1 bytes").arg(bytes);
    // The locale is named outright so that decimal mark and unit follow the layer's language and
    // not Qt's default locale. In English 1536 bytes are 1536 / 1024 = 1.5, shown as "1.5 kB".
    const QLocale locale(russian ? QLocale::Russian : QLocale::English,
                         russian ? QLocale::Russia : QLocale::UnitedStates);
    return locale.formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

} // namespace plat
