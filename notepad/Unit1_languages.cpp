// The three interface languages of the main menu and the status line.
#include "Unit1.h"
#include "Unit2.h"
#include "Unit5.h"

#include "notepad/logic/Languages.h"

using namespace plat;

// Switches the interface language and keeps the status line current. The three menu commands end
// in ApplyLanguage, which moves the check mark, stores the language word that FormClose later
// saves, and recaptions the menu items found by name. UpdateStatusLine reads that stored word
// whenever Timer1 ticks or a key handler calls it.
void TForm1::ApplyLanguage(int language)
{
    const auto lang = notepad::Language(language);
    const notepad::LanguageChecks checks = notepad::LanguageCheckMarks(lang);
    N29->SetChecked(checks.n29);
    N30->SetChecked(checks.n30);
    N38->SetChecked(checks.n38);
    Language = notepad::LanguageWord(lang);
    for (const notepad::MenuCaption &row : notepad::CaptionTable(lang))
        if (TMenuItem *item = MenuItemNamed(row.item))
            item->SetCaption(row.caption);
    // Skipped while the about window does not exist.
    if (Form5)
        Form5->StaticText5->SetCaption(notepad::AuthorLine(lang));
}

void TForm1::SetRussian() { ApplyLanguage(int(notepad::Language::Russian)); }
void TForm1::SetEnglish() { ApplyLanguage(int(notepad::Language::English)); }
void TForm1::SetFrench() { ApplyLanguage(int(notepad::Language::French)); }

void TForm1::N29Click(QObject *) { SetRussian(); }
void TForm1::N30Click(QObject *) { SetEnglish(); }
void TForm1::N38Click(QObject *) { SetFrench(); }

void TForm1::UpdateStatusLine()
{
    // Keeps its default values when no document is active.
    notepad::StatusNumbers numbers;
    if (MDIChildCount() > 0) {
        if (TForm2 *child = ActiveChild()) {
            const TMemo *memo = child->Memo1;
            const int p = memo->SelStart();
            const TCustomText::LineEstimate e = memo->EstimateLinesAt(p); // the tick's estimate
            numbers = notepad::StatusNumbersFor(p, e.line, e.lineStart, e.count);
        }
    }
    // The result is optional: without a text, the panel keeps what it showed before.
    if (const auto text = notepad::StatusLineText(Language, numbers))
        StatusBar1->Panels(0).SetText(*text);
}

void TForm1::Timer1Timer(QObject *) { UpdateStatusLine(); }
