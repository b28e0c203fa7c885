// The notepad's interface languages: the caption tables, the language
// words and check marks, and the status-line texts.
#include "notepad/logic/Languages.h"

#include <gtest/gtest.h>

using notepad::Language;
using notepad::MenuCaption;

namespace {

// The items in the order the language routines set their captions.
const char16_t *const kItems[] = {
    u"File1",
    u"N10",
    u"N24",
    u"N19",
    u"N34",
    u"N1",
    u"N2",
    u"N6",
    u"N3",
    u"N7",
    u"N8",
    u"N5",
    u"N11",
    u"N14",
    u"N13",
    u"N15",
    u"N16",
    u"N18",
    u"N41",
    u"N43",
    u"N25",
    u"N32",
    u"N26",
    u"N27",
    u"N28",
    u"N29",
    u"N30",
    u"N38",
    u"N20",
    u"N22",
    u"N21",
    u"N35",
    u"N37",
};

// The captions the form is designed with, before any language is applied. Row i belongs to
// kItems[i], in this and in the three tables below, so an item added or moved in one list must be
// added or moved in all of them. Four rows differ from kRussian: N19, N7, N38 and N22.
const char16_t *const kDesign[] = {
    u"Файл",
    u"Правка",
    u"Вид",
    u"Формат текста",
    u"Справка",
    u"Создать",
    u"Открыть",
    u"Сохранить",
    u"Сохранить как...",
    u"Настройка печати",
    u"Печать",
    u"Выход",
    u"Отменить",
    u"Вырезать",
    u"Копировать",
    u"Вставить",
    u"Удалить",
    u"Выделить все",
    u"Поиск",
    u"Замена",
    u"Строка состояния",
    u"Панель инструментов",
    u"Фон",
    u"Язык",
    u"Во весь экран",
    u"Русский",
    u"Английский",
    u"Французкий",
    u"Шрифт",
    u"Цвет шрифта",
    u"Перенос по словам",
    u"Справка",
    u"О программе...",
};

// The captions set when Russian is chosen. N38 holds a Latin "c" among Cyrillic letters, which
// looks the same on screen; retyping the word would break the comparison.
const char16_t *const kRussian[] = {
    u"Файл",
    u"Правка",
    u"Вид",
    u"Формат",
    u"Справка",
    u"Создать",
    u"Открыть",
    u"Сохранить",
    u"Сохранить как...",
    u"Настройки печати",
    u"Печать",
    u"Выход",
    u"Отменить",
    u"Вырезать",
    u"Копировать",
    u"Вставить",
    u"Удалить",
    u"Выделить все",
    u"Поиск",
    u"Замена",
    u"Строка состояния",
    u"Панель инструментов",
    u"Фон",
    u"Язык",
    u"Во весь экран",
    u"Русский",
    u"Английский",
    u"Французcкий",
    u"Шрифт",
    u"Цвет текста",
    u"Перенос по словам",
    u"Справка",
    u"О программе...",
};

// The wording is compared exactly as it stands, capitals and dots included, so a change to a
// caption in the program needs the same change here.
const char16_t *const kEnglish[] = {
    u"File",
    u"Edit",
    u"View",
    u"Text Format",
    u"Help",
    u"Create",
    u"Open",
    u"Save",
    u"Save as...",
    u"Print setup",
    u"Print",
    u"Exit",
    u"Undo",
    u"Cut",
    u"Copy",
    u"Paste",
    u"Delete",
    u"Select all",
    u"Find",
    u"Replace",
    u"Status bar",
    u"The Panel instrument",
    u"Background",
    u"Language",
    u"In whole screen",
    u"Russian",
    u"English",
    u"French",
    u"Font",
    u"Text color",
    u"Word Wrap",
    u"Help",
    u"About...",
};

// The words are spelt without accents, as in "Creer". N28 begins with a Cyrillic letter that looks
// like a Latin A, and N19 has the same text as in English.
const char16_t *const kFrench[] = {
    u"Fichier",
    u"Changer",
    u"Aspect",
    u"Text Format",
    u"Information",
    u"Creer",
    u"Ouvrir",
    u"Garder",
    u"Garder comme...",
    u"Du reglage du sceau",
    u"Le sceau",
    u"La sortie",
    u"Supprimer",
    u"Decouper",
    u"Copier",
    u"Inserer",
    u"Eloigner",
    u"Mettre en relief tout",
    u"La recherche",
    u"Le remplacement",
    u"La ligne de le etat",
    u"Le panneau des outils",
    u"Le fond",
    u"La langue",
    u"А tout le ecran",
    u"Le Russe",
    u"Le Anglais",
    u"Le Franais",
    u"La police",
    u"La couleur du texte",
    u"Le transport selon les mots",
    u"Le information",
    u"Sur le programme...",
};

// Pairs each item name with the caption in the same row. The count comes from the program, so
// kItems and the table passed in must hold at least that many rows, or the loop reads past their
// end. Each string is read up to its closing zero.
QList<MenuCaption> Expected(const char16_t *const *captions)
{
    QList<MenuCaption> table;
    for (int i = 0; i < notepad::kTranslatedItemCount; ++i)
        table.append({QString::fromUtf16(kItems[i]), QString::fromUtf16(captions[i])});
    return table;
}

// The table is held as a pointer to one of the arrays above, which carries no length of its own.
struct TableCase {
    const char *name;
    Language language;
    const char16_t *const *captions;
};

// GoogleTest finds this by argument type and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const TableCase &c, std::ostream *os)
{
    *os << c.name;
}

class CaptionTables : public ::testing::TestWithParam<TableCase> {};

// Checks a language's table by two routes: directly by the enum value, and through the word that
// stands for the language in text. Both must give the same rows in the same order.
TEST_P(CaptionTables, MatchEveryItemCharacterForCharacter)
{
    const auto &c = GetParam();
    const QList<MenuCaption> actual = notepad::CaptionTable(c.language);
    const QList<MenuCaption> expected = Expected(c.captions);
    // Stops the test on a wrong size, since the loop below indexes both lists by the same row.
    ASSERT_EQ(actual.size(), notepad::kTranslatedItemCount);
    for (int i = 0; i < expected.size(); ++i) {
        // The row number shows an item out of order; the caption check names the item instead, as
        // its text alone may not say which one failed.
        EXPECT_EQ(actual[i].item, expected[i].item) << "row " << i;
        EXPECT_EQ(actual[i].caption, expected[i].caption) << expected[i].item.toStdString();
    }
    const auto byWord = notepad::CaptionTableForWord(notepad::LanguageWord(c.language));
    // Reading an empty optional is undefined, so a missing table has to end the test here.
    ASSERT_TRUE(byWord.has_value());
    EXPECT_EQ(*byWord, expected);
}

INSTANTIATE_TEST_SUITE_P(Languages, CaptionTables,
                         ::testing::Values(TableCase{"russian", Language::Russian, kRussian},
                                           TableCase{"english", Language::English, kEnglish},
                                           TableCase{"french", Language::French, kFrench}),
                         [](const auto &info) { return std::string(info.param.name); });

// These captions belong to no language word, so they are compared on their own and not through the
// parameterised test.
TEST(CaptionTables, DesignCaptionsMatchTheLayout)
{
    EXPECT_EQ(notepad::DesignCaptions(), Expected(kDesign));
}

// Searches by item name, so the checks by code point do not depend on row numbers. An unknown item
// gives an empty string, which is why callers check the length before they index.
QString CaptionOf(const QList<MenuCaption> &table, const QString &item)
{
    for (const auto &entry : table) {
        if (entry.item == item)
            return entry.caption;
    }
    return QString();
}

// Two captions mix alphabets: checked by code point so that a "corrected"
// letter is caught.
TEST(CaptionTables, MixedAlphabetLettersKeptByCodePoint)
{
    const QString russianN38 = CaptionOf(notepad::CaptionTable(Language::Russian), "N38");
    // Eleven characters, counted from 0, put the odd letter at index 7, between з at 6 and к at 8.
    // The check on the length also keeps those indexes in range.
    ASSERT_EQ(russianN38.size(), 11);
    EXPECT_EQ(russianN38[7].unicode(), 0x0063); // Latin small c
    EXPECT_EQ(russianN38[6].unicode(), 0x0437); // Cyrillic з before it
    EXPECT_EQ(russianN38[8].unicode(), 0x043A); // Cyrillic к after it

    const QString designN38 = CaptionOf(notepad::DesignCaptions(), "N38");
    // The design caption leaves out the letter in question, so each character it has must lie in
    // or above the Cyrillic block, which starts at 0400.
    for (QChar ch : designN38)
        EXPECT_GE(ch.unicode(), 0x0400) << "design N38 is all Cyrillic";

    const QString frenchN28 = CaptionOf(notepad::CaptionTable(Language::French), "N28");
    ASSERT_FALSE(frenchN28.isEmpty());
    EXPECT_EQ(frenchN28[0].unicode(), 0x0410); // Cyrillic capital А
    // Only the first letter is unusual; the rest is compared as ordinary text.
    EXPECT_EQ(frenchN28.mid(1), QStringLiteral(" tout le ecran"));
}

TEST(LanguageWords, OnlyTheExactLowerCaseWordsAreRecognised)
{
    // Capitals, a trailing blank, an unknown language and an empty word all count as unrecognised;
    // nothing is trimmed or folded to lower case.
    const struct {
        const char *word;
        std::optional<Language> expected;
    } cases[] = {
        {"russian", Language::Russian}, {"english", Language::English},
        {"french", Language::French},   {"Russian", std::nullopt},
        {"russian ", std::nullopt},     {"german", std::nullopt},
        {"", std::nullopt},             {"ENGLISH", std::nullopt},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(notepad::LanguageFromWord(QString::fromLatin1(c.word)), c.expected) << c.word;
        // Both lookups must agree on every word, so that a language is never recognised without
        // having captions, or the other way round.
        EXPECT_EQ(notepad::CaptionTableForWord(QString::fromLatin1(c.word)).has_value(),
                  c.expected.has_value())
            << c.word;
    }
    // The round trip shows that the word given out for each language is one that is accepted back.
    for (Language language : {Language::Russian, Language::English, Language::French})
        EXPECT_EQ(notepad::LanguageFromWord(notepad::LanguageWord(language)), language);
}

TEST(LanguageWords, ExactlyOneLanguageItemChecked)
{
    using Checks = notepad::LanguageChecks;
    // The three flags stand in the order Russian, English, French, and exactly one is set for each
    // language.
    EXPECT_EQ(notepad::LanguageCheckMarks(Language::Russian), (Checks{true, false, false}));
    EXPECT_EQ(notepad::LanguageCheckMarks(Language::English), (Checks{false, true, false}));
    EXPECT_EQ(notepad::LanguageCheckMarks(Language::French), (Checks{false, false, true}));
}

TEST(LanguageWords, EnglishAndFrenchShareTheLatinAuthorLine)
{
    EXPECT_EQ(notepad::AuthorLine(Language::English), notepad::AuthorLine(Language::French));
    EXPECT_NE(notepad::AuthorLine(Language::Russian), notepad::AuthorLine(Language::English));
    // Every character below 80 hexadecimal is plain ASCII, so no Cyrillic letter remains in the
    // shared line.
    for (QChar ch : notepad::AuthorLine(Language::English))
        EXPECT_LT(ch.unicode(), 0x80);
}

// The numbers are the line count, the current line and the column, in that order, as they appear
// in the text.
struct StatusCase {
    const char *word;
    notepad::StatusNumbers numbers;
    const char16_t *expected;
};

// Prints the language word, which two cases share; the numbers then show up in the compared text.
void PrintTo(const StatusCase &c, std::ostream *os)
{
    *os << c.word;
}

class StatusLine : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusLine, TextForTheLanguageWord)
{
    const auto &c = GetParam();
    // The result is an optional. Compared with a plain string, an empty optional is unequal, so a
    // missing text fails here without being read.
    EXPECT_EQ(notepad::StatusLineText(QString::fromLatin1(c.word), c.numbers),
              QString::fromUtf16(c.expected));
}

// The numbers in each language include unequal ones, such as 1250, 17 and 203, so two values
// placed in the wrong order would show.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatusLine,
    ::testing::Values(
        StatusCase{"russian", {0, 0, 0}, u"Всего 0 строк, Текущая строка: 0, Столбец: 0"},
        StatusCase{"russian", {1250, 17, 203}, u"Всего 1250 строк, Текущая строка: 17, Столбец: 203"},
        StatusCase{"english", {0, 1, 1}, u"Total strings: 0, String: 1, Column: 1"},
        StatusCase{"english", {12, 3, 40}, u"Total strings: 12, String: 3, Column: 40"},
        StatusCase{"french", {2, 2, 2}, u"Au total des lignes: 2, la ligne courante: 2, la Colonne: 2"},
        StatusCase{"french", {100, 10, 1}, u"Au total des lignes: 100, la ligne courante: 10, la Colonne: 1"}));

// The answer is no text at all, not an empty string, so a caller can tell an unknown language from
// a line to be shown.
TEST(StatusLine, UnrecognisedWordGivesNoText)
{
    for (const char *word : {"Russian", "german", ""})
        EXPECT_FALSE(notepad::StatusLineText(QString::fromLatin1(word), {1, 1, 1}).has_value()) << word;
}

TEST(StatusLine, NumbersFromTheCaretLine)
{
    // "ab\r\ncd" with the caret after the c: position 5 on line 1 starting at 4.
    const auto n = notepad::StatusNumbersFor(5, 1, 4, 2);
    // The count, 2, passes through unchanged. The line goes from zero-based 1 to 2, and the column
    // is 5 - 4 + 1 = 2.
    EXPECT_EQ(n.count, 2);
    EXPECT_EQ(n.line, 2);
    EXPECT_EQ(n.column, 2);
    // An empty memo: caret at 0 on line 0, no lines counted.
    const auto empty = notepad::StatusNumbersFor(0, 0, 0, 0);
    // The count stays 0 while line and column start at 1, so an empty memo shows a first line that
    // the total does not include.
    EXPECT_EQ(empty.count, 0);
    EXPECT_EQ(empty.line, 1);
    EXPECT_EQ(empty.column, 1);
}

} // namespace
