#pragma once
// The notepad's three interface languages: the caption tables of the main
// menu, the language check marks, the about window's author line and the
// status-line text. The language word "russian", "english" or "french" is
// the one kept on line 1 of the settings file; any other word applies no
// table and shows no status text.
#include <QList>
#include <QString>
#include <optional>

namespace notepad {

enum class Language { Russian, English, French };

// One translated menu item: its name in the frame's menu and its caption.
struct MenuCaption {
    QString item;
    QString caption;
    bool operator==(const MenuCaption &) const = default;
};

// Number of main-menu items a language table sets (separators keep "-").
inline constexpr int kTranslatedItemCount = 33;

// The language word a routine stores: "russian", "english", "french".
QString LanguageWord(Language language);
// The language for a word; only the exact lower-case words are recognised
// ("Russian", "russian " and "german" give none).
std::optional<Language> LanguageFromWord(const QString &word);

// The 33 items with their captions, in the order the routine sets them.
QList<MenuCaption> CaptionTable(Language language);
// The table for a language word, or none for an unrecognised word (the
// menus then keep their design captions).
std::optional<QList<MenuCaption>> CaptionTableForWord(const QString &word);
// The captions the frame is laid out with, before any table is applied
// (same items, same order).
QList<MenuCaption> DesignCaptions();

// Check marks of the three language items after a routine ran: exactly one
// of N29 (Russian), N30 (English), N38 (French) is checked. In the frame's
// design N29 is checked.
struct LanguageChecks {
    bool n29 = false;
    bool n30 = false;
    bool n38 = false;
    bool operator==(const LanguageChecks &) const = default;
};
LanguageChecks LanguageCheckMarks(Language language);

// The about window's author line: a Russian one, and one Latin-letter line
// shared by English and French.
QString AuthorLine(Language language);

// The three numbers of the status line: line count, current line and
// current column (1-based); all 0 when no document is open.
struct StatusNumbers {
    int count = 0;
    int line = 0;
    int column = 0;
};
// The numbers for the active memo: `selStart` the lower end of the
// selection, `lineIndex` the 0-based display line holding it, `lineStart`
// that line's first position, `lineCount` the memo's line-list count.
StatusNumbers StatusNumbersFor(int selStart, int lineIndex, int lineStart, int lineCount);

// The status line for a language word; none for an unrecognised word (the
// panel then keeps what it showed).
std::optional<QString> StatusLineText(const QString &languageWord, const StatusNumbers &numbers);
QString StatusLineText(Language language, const StatusNumbers &numbers);

} // namespace notepad
