// The language commands switch the menus, check marks and the about
// window's author line as the caption tables say, and the status line
// follows the active document in the chosen language.
#include "test_form_fixture.h"

#include "notepad/logic/Languages.h"

namespace {

using notepad::Language;

// Chooses each language command on a started frame and compares the stored word, menu captions,
// check marks and author line with the tables in Languages.h. Each case ties a menu item to the
// Language whose tables are expected, as a pointer to member because Form1 does not exist until
// Start creates it. The status line tests call the timer handler directly, so the text is
// refreshed at a known moment instead of after a wait.
struct LanguageCase {
    const char *name;
    plat::TMenuItem *TForm1::*item;
    Language language;
    const char *word;
};

class NotepadLanguage : public NotepadTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(NotepadLanguage, ChoosingALanguageAppliesItsTable)
{
    const LanguageCase &c = GetParam();
    // "german" is none of the three expected words, so the stored word can match only through the
    // menu choice.
    Start("german\r\nTahoma\r\n10\r\n0\r\n0\r\ntrue\r\ntrue\r\n500\r\n400\r\n10\r\n20\r\n");
    Choose(Form1->*c.item);
    EXPECT_EQ(Form1->Language, c.word);
    for (const notepad::MenuCaption &row : notepad::CaptionTable(c.language))
        EXPECT_EQ(Form1->MenuItemNamed(row.item)->Caption(), row.caption) << row.item.toStdString();
    const notepad::LanguageChecks marks = notepad::LanguageCheckMarks(c.language);
    EXPECT_EQ(Form1->N29->Checked(), marks.n29);
    EXPECT_EQ(Form1->N30->Checked(), marks.n30);
    EXPECT_EQ(Form1->N38->Checked(), marks.n38);
    EXPECT_EQ(Form5->StaticText5->Caption(), notepad::AuthorLine(c.language));
    // Not translated: the popup menu and the separators.
    EXPECT_EQ(Form1->N39->Caption(), "Создать");
    EXPECT_EQ(Form1->N4->Caption(), "-");
}

const LanguageCase kLanguageCases[] = {
    {"Russian", &TForm1::N29, Language::Russian, "russian"},
    {"English", &TForm1::N30, Language::English, "english"},
    {"French", &TForm1::N38, Language::French, "french"},
};
INSTANTIATE_TEST_SUITE_P(Menu, NotepadLanguage, ::testing::ValuesIn(kLanguageCases),
                         [](const auto &info) { return std::string(info.param.name); });

class NotepadStatusLine : public NotepadTest {};

TEST_F(NotepadStatusLine, FollowsTheCaretInTheChosenLanguage)
{
    Start();
    Form1->N30->Click();
    Form1->Timer1Timer(nullptr);
    EXPECT_EQ(StatusLine(), "Total strings: 0, String: 1, Column: 1");

    TForm2 *child = Active();
    child->Memo1->SetWordWrap(false);
    Type(child, "ab\ncd");
    child->Memo1->SetSelStart(5); // after the c
    Form1->N38->Click();
    Form1->Timer1Timer(nullptr);
    EXPECT_EQ(StatusLine(), "Au total des lignes: 2, la ligne courante: 2, la Colonne: 2");

    // A backwards selection reports its lower end.
    child->Memo1->SetSelStart(4);
    child->Memo1->SetSelLength(-2);
    Form1->Timer1Timer(nullptr);
    EXPECT_EQ(StatusLine(), "Au total des lignes: 2, la ligne courante: 1, la Colonne: 3");
}

TEST_F(NotepadStatusLine, NoDocumentCountsNothingAndAnUnknownWordShowsNothing)
{
    Start("russian\r\nTahoma\r\n10\r\n0\r\n0\r\ntrue\r\ntrue\r\n500\r\n400\r\n10\r\n20\r\n");
    Active()->Close();
    // Runs the deferred deletion now, so the closed document is gone before the handler looks for
    // one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Form1->Timer1Timer(nullptr);
    EXPECT_EQ(StatusLine(), "Всего 0 строк, Текущая строка: 0, Столбец: 0");

    // The word is matched with its case: "Russian" is not "russian", so the handler leaves the
    // panel's old text alone.
    Form1->Language = QStringLiteral("Russian");
    Form1->StatusBar1->Panels(0).SetText(QStringLiteral("old"));
    Form1->Timer1Timer(nullptr);
    EXPECT_EQ(StatusLine(), "old");
}

} // namespace
