/*
 * Turns a language choice into what the interface shows: menu captions, check marks, an author
 * line and the status text. One constant table holds every caption, and the caption functions copy
 * one column of it into a fresh list, so callers own the result. Functions that take a stored word
 * first map it to a Language and then hand over to the Language version, passing on "none" for a
 * word that does not match. Nothing here keeps state, so calls can come in any order.
 */
#include "Languages.h"

#include <array>

namespace notepad {

namespace {

// The rows of kCaptions fill these fields by position. All five have the same type, so swapping
// two columns still compiles and shows captions in the wrong language.
struct CaptionRow {
    const char *item;
    // Kept apart from the Russian column because the two differ in places: N19 is "Формат текста"
    // here but "Формат" once the Russian table is applied.
    const char *design;
    const char *russian;
    const char *english;
    const char *french;
};

// In the order in which the language routines set the captions. Two
// captions mix alphabets on purpose: the Russian N38 has a Latin "c" as its
// eighth letter, and the French N28 starts with the Cyrillic capital "А".
constexpr std::array<CaptionRow, kTranslatedItemCount> kCaptions{{
    {"File1", "Файл", "Файл", "File", "Fichier"},
    {"N10", "Правка", "Правка", "Edit", "Changer"},
    {"N24", "Вид", "Вид", "View", "Aspect"},
    {"N19", "Формат текста", "Формат", "Text Format", "Text Format"},
    {"N34", "Справка", "Справка", "Help", "Information"},
    {"N1", "Создать", "Создать", "Create", "Creer"},
    {"N2", "Открыть", "Открыть", "Open", "Ouvrir"},
    {"N6", "Сохранить", "Сохранить", "Save", "Garder"},
    {"N3", "Сохранить как...", "Сохранить как...", "Save as...", "Garder comme..."},
    {"N7", "Настройка печати", "Настройки печати", "Print setup", "Du reglage du sceau"},
    {"N8", "Печать", "Печать", "Print", "Le sceau"},
    {"N5", "Выход", "Выход", "Exit", "La sortie"},
    {"N11", "Отменить", "Отменить", "Undo", "Supprimer"},
    {"N14", "Вырезать", "Вырезать", "Cut", "Decouper"},
    {"N13", "Копировать", "Копировать", "Copy", "Copier"},
    {"N15", "Вставить", "Вставить", "Paste", "Inserer"},
    {"N16", "Удалить", "Удалить", "Delete", "Eloigner"},
    {"N18", "Выделить все", "Выделить все", "Select all", "Mettre en relief tout"},
    {"N41", "Поиск", "Поиск", "Find", "La recherche"},
    {"N43", "Замена", "Замена", "Replace", "Le remplacement"},
    {"N25", "Строка состояния", "Строка состояния", "Status bar", "La ligne de le etat"},
    {"N32", "Панель инструментов", "Панель инструментов", "The Panel instrument", "Le panneau des outils"},
    {"N26", "Фон", "Фон", "Background", "Le fond"},
    {"N27", "Язык", "Язык", "Language", "La langue"},
    {"N28", "Во весь экран", "Во весь экран", "In whole screen", "А tout le ecran"},
    {"N29", "Русский", "Русский", "Russian", "Le Russe"},
    {"N30", "Английский", "Английский", "English", "Le Anglais"},
    {"N38", "Французкий", "Французcкий", "French", "Le Franais"},
    {"N20", "Шрифт", "Шрифт", "Font", "La police"},
    {"N22", "Цвет шрифта", "Цвет текста", "Text color", "La couleur du texte"},
    {"N21", "Перенос по словам", "Перенос по словам", "Word Wrap", "Le transport selon les mots"},
    {"N35", "Справка", "Справка", "Help", "Le information"},
    {"N37", "О программе...", "О программе...", "About...", "Sur le programme..."},
}};

// The captions contain Cyrillic, so their bytes must be decoded as UTF-8; a Latin-1 conversion
// would garble them.
QString Utf8(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

QString LanguageWord(Language language)
{
    switch (language) {
    case Language::Russian:
        return QStringLiteral("russian");
    case Language::English:
        return QStringLiteral("english");
    case Language::French:
        return QStringLiteral("french");
    }
    // Reached only by a value outside the three enumerators. With no default case above, a
    // compiler can warn when a new language is not handled.
    return QString();
}

std::optional<Language> LanguageFromWord(const QString &word)
{
    // Compares against LanguageWord instead of repeating the words, so both directions stay in
    // step. A new language must also be added to this list, or its word is not recognised.
    for (Language language : {Language::Russian, Language::English, Language::French}) {
        if (word == LanguageWord(language))
            return language;
    }
    return std::nullopt;
}

QList<MenuCaption> CaptionTable(Language language)
{
    QList<MenuCaption> table;
    table.reserve(kTranslatedItemCount);
    for (const CaptionRow &row : kCaptions) {
        // French is the final branch, so a language added without its own test here would silently
        // get French captions.
        const char *caption = language == Language::Russian  ? row.russian
                              : language == Language::English ? row.english
                                                              : row.french;
        table.append({Utf8(row.item), Utf8(caption)});
    }
    return table;
}

std::optional<QList<MenuCaption>> CaptionTableForWord(const QString &word)
{
    if (const auto language = LanguageFromWord(word))
        return CaptionTable(*language);
    return std::nullopt;
}

QList<MenuCaption> DesignCaptions()
{
    QList<MenuCaption> table;
    table.reserve(kTranslatedItemCount);
    for (const CaptionRow &row : kCaptions)
        table.append({Utf8(row.item), Utf8(row.design)});
    return table;
}

LanguageChecks LanguageCheckMarks(Language language)
{
    // Filled by position in the order n29, n30, n38.
    return {language == Language::Russian, language == Language::English,
            language == Language::French};
}

QString AuthorLine(Language language)
{
    if (language == Language::Russian)
        return QStringLiteral("Автор: команда Velmirant");
    return QStringLiteral("Author: the Velmirant team");
}

StatusNumbers StatusNumbersFor(int selStart, int lineIndex, int lineStart, int lineCount)
{
    // The order is count, line, column. With selStart 12, lineIndex 1, lineStart 10 and lineCount
    // 3 the result is 3, 2 and 12 - 10 + 1 = 3.
    return {lineCount, lineIndex + 1, selStart - lineStart + 1};
}

QString StatusLineText(Language language, const StatusNumbers &n)
{
    switch (language) {
    case Language::Russian:
        // Each arg call replaces the lowest-numbered marker left, so the order of the calls must
        // follow %1, %2, %3 in every language.
        return QStringLiteral("Всего %1 строк, Текущая строка: %2, Столбец: %3")
            .arg(n.count).arg(n.line).arg(n.column);
    case Language::English:
        return QStringLiteral("Total strings: %1, String: %2, Column: %3")
            .arg(n.count).arg(n.line).arg(n.column);
    case Language::French:
        return QStringLiteral("Au total des lignes: %1, la ligne courante: %2, la Colonne: %3")
            .arg(n.count).arg(n.line).arg(n.column);
    }
    return QString();
}

std::optional<QString> StatusLineText(const QString &languageWord, const StatusNumbers &numbers)
{
    // Passing the Language value picks the overload above, so this does not call itself.
    if (const auto language = LanguageFromWord(languageWord))
        return StatusLineText(*language, numbers);
    return std::nullopt;
}

} // namespace notepad
