// Screen-reader names of picture-only controls, and Qt's own texts in the
// desktop's language.
#include "platform/Accessibility.h"
#include "platform/Controls.h"
#include "platform/Icons.h"
#include "platform/Translations.h"

#include "support/AccessibilityWalk.h"
#include "support/TestHelpers.h"

#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace plat;

namespace {

// Checks what a screen reader would announce for controls that show only a picture, and the texts
// Qt puts on its own message box buttons. The string tests call SpokenText and SpokenItemText
// directly, while the control tests read names through Qt's accessibility interface and read them
// again after a hint, caption or tooltip changes. The translation tests share the application's
// translator list, so the Russian translator has to be gone before another test reads button
// texts.
QString SpokenName(QWidget *w)
{
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}

TEST(SpokenText, DropsAcceleratorsAndMarkup)
{
    EXPECT_EQ(SpokenText(QStringLiteral("&Сохранить")), "Сохранить");
    // A lone & marks the shortcut letter and disappears, but a doubled one stands for a literal
    // ampersand and leaves one.
    EXPECT_EQ(SpokenText(QStringLiteral("Поиск && замена")), "Поиск & замена");
    EXPECT_EQ(SpokenText(QStringLiteral("  Печать      ")), "Печать");
    EXPECT_EQ(SpokenText(QStringLiteral("<b>Жирный</b> шрифт")), "Жирный шрифт");
    EXPECT_EQ(SpokenText(QString()), "");
}

TEST(SpokenText, ListItemsThatShowNothingReadable)
{
    // An empty result means that the item's own text can be read aloud, so no substitute is
    // needed; surrounding blanks do not change that.
    EXPECT_EQ(SpokenItemText(QStringLiteral("слово")), "");
    EXPECT_EQ(SpokenItemText(QStringLiteral(" a ")), "");
    EXPECT_EQ(SpokenItemText(QStringLiteral(" ")), "пробел");
    EXPECT_EQ(SpokenItemText(QStringLiteral("\t")), "пробел");
    // A control character is spoken by its code, so QChar(1) gives 1 here and QChar(7) gives 7 in
    // the list below.
    EXPECT_EQ(SpokenItemText(QString(QChar(1))), "символ 1");
    EXPECT_EQ(SpokenItemText(QString()), "пустая строка");

    TListBox list;
    list.Items().Assign({QStringLiteral("a"), QStringLiteral(" "), QString(QChar(7))});
    // Goes in through Add rather than Assign, to become item 3: both ways of filling the list must
    // set the role.
    list.Items().Add(QString());
    EXPECT_FALSE(list.item(0)->data(Qt::AccessibleTextRole).isValid()); // read by its text
    EXPECT_EQ(list.item(1)->data(Qt::AccessibleTextRole).toString(), "пробел");
    EXPECT_EQ(list.item(2)->data(Qt::AccessibleTextRole).toString(), "символ 7");
    EXPECT_EQ(list.item(3)->data(Qt::AccessibleTextRole).toString(), "пустая строка");
    // Replacing the blank with readable text must clear the role, or the item would show "b" and
    // still be announced as a space.
    list.Items().SetStrings(1, QStringLiteral("b"));
    EXPECT_FALSE(list.item(1)->data(Qt::AccessibleTextRole).isValid());
}

class AccessibleNames : public ::testing::Test {
protected:
    void SetUp() override { InstallAccessibleNames(); }
    // Parent of the controls made with new, which are destroyed along with it.
    QWidget window;
};

TEST_F(AccessibleNames, PictureOnlyLayerButtonsTakeHintOrCommand)
{
    auto *bar = new TToolBar(&window);
    TMenuItem item(QStringLiteral("&Открыть"));
    // Gets no hint, so its name can only come from the menu item's caption, without the &.
    auto *fromItem = new TToolButton;
    fromItem->SetMenuItem(&item);
    bar->AddButton(fromItem);
    auto *hinted = new TToolButton;
    hinted->SetGlyph(StockIcon(QStringLiteral("format-text-bold")));
    hinted->SetHint(QStringLiteral("Жирный"));
    bar->AddButton(hinted);
    auto *speed = new TSpeedButton(&window);
    speed->SetGlyph(StockIcon(QStringLiteral("help-about")));
    speed->SetHint(QStringLiteral("О программе"));
    auto *bit = new TBitBtn(&window);
    bit->setToolTip(QStringLiteral("Закрыть окно"));
    bit->SetGlyph(StockIcon(QStringLiteral("window-close")));

    EXPECT_EQ(SpokenName(fromItem), "Открыть");
    EXPECT_EQ(SpokenName(hinted), "Жирный");
    EXPECT_EQ(SpokenName(speed), "О программе");
    EXPECT_EQ(SpokenName(bit), "Закрыть окно");

    // The name follows a new hint and a new caption (a language switch).
    hinted->SetHint(QStringLiteral("Bold"));
    EXPECT_EQ(SpokenName(hinted), "Bold");
    // The hint is still set, so this also shows that a caption takes precedence over it.
    speed->SetCaption(QStringLiteral("&Справка"));
    EXPECT_EQ(SpokenName(speed), "Справка");
    item.SetCaption(QStringLiteral("&Open"));
    // The caption changed on the menu item, not on the button, so the button is refreshed before
    // its name is read.
    fromItem->UpdateLook();
    EXPECT_EQ(SpokenName(fromItem), "Open");
}

TEST_F(AccessibleNames, PlainQtButtonsAreNamedWhenShown)
{
    auto *tool = new QToolButton(&window);
    tool->setIcon(StockIcon(QStringLiteral("edit-cut")));
    tool->setToolTip(QStringLiteral("Вырезать"));
    // Has neither text nor tooltip of its own; the name has to come from the action added to it.
    auto *command = new QToolButton(&window);
    auto *action = new QAction(StockIcon(QStringLiteral("edit-copy")), QStringLiteral("Копировать"), command);
    command->addAction(action);
    auto *named = new QPushButton(&window);
    named->setIcon(StockIcon(QStringLiteral("edit-paste")));
    named->setToolTip(QStringLiteral("hint"));
    named->setAccessibleName(QStringLiteral("Вставить"));
    // Shown only after the buttons are set up, because plain Qt buttons get their names on being
    // shown.
    window.show();

    EXPECT_EQ(SpokenName(tool), "Вырезать");
    EXPECT_EQ(SpokenName(command), "Копировать");
    EXPECT_EQ(SpokenName(named), "Вставить"); // a name given by code is kept
    tool->setToolTip(QStringLiteral("Cut"));
    EXPECT_EQ(SpokenName(tool), "Cut");
    EXPECT_TRUE(test::UnnamedControls(&window).isEmpty()) << test::UnnamedControls(&window).join(", ").toStdString();

    auto *bare = new QToolButton(&window); // nothing names it: the walk reports it
    bare->setIcon(StockIcon(QStringLiteral("edit-delete")));
    // A child added to a window already visible stays hidden until shown itself.
    bare->show();
    EXPECT_EQ(test::UnnamedControls(&window).size(), 1);
}

// Qt's own texts follow the locale through Qt's "qtbase" translation
// (Debian: qt6-translations-l10n).
TEST(QtTranslation, RussianBoxButtons)
{
    QTranslator *ru = InstallQtTranslation(QLocale(QLocale::Russian, QLocale::Russia));
    // Stops the test here, since the steps below need the translator.
    ASSERT_NE(ru, nullptr) << "qtbase_ru.qm is missing: install qt6-translations-l10n";
    // Built after the translator is installed, because the standard buttons take their texts when
    // they are created.
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // The texts are copied out so that the translator can be removed before they are compared.
    const QString yes = SpokenText(box.button(QMessageBox::Yes)->text());
    const QString no = SpokenText(box.button(QMessageBox::No)->text());
    const QString cancel = SpokenText(box.button(QMessageBox::Cancel)->text());
    QCoreApplication::removeTranslator(ru);
    delete ru;
    EXPECT_EQ(yes, "Да");
    EXPECT_EQ(no, "Нет");
    EXPECT_EQ(cancel, "Отмена");
}

TEST(QtTranslation, NoTranslationKeepsEnglish)
{
    // Qt's source texts are already English, so there is nothing to install and null is the
    // expected result.
    EXPECT_EQ(InstallQtTranslation(QLocale(QLocale::English, QLocale::UnitedStates)), nullptr);
    EXPECT_EQ(InstallQtTranslation(QLocale(QLocale::Russian), QStringLiteral("/nonexistent")), nullptr);
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes);
    EXPECT_EQ(SpokenText(box.button(QMessageBox::Yes)->text()), "Yes");
}

} // namespace
