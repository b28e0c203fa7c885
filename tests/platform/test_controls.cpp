// Controls: menus and actions, tool and check buttons, check boxes and radio
// buttons, labels, the status bar, pages, the timer and the stock pictures.
#include "platform/Controls.h"
#include "platform/Icons.h"
#include "support/ScriptedServices.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace plat;
using plat::test::ScopedScriptedServices;

namespace {

// Three routes reach the button. Qt's click() stands for the mouse and flips Down before the
// handler runs, Click() runs the handler and leaves Down alone, and SetDown() changes Down and
// leaves the handler alone.
TEST(ToolButton, CheckStyleTogglesOnAPersonsClickOnly)
{
    ScopedScriptedServices services;
    TToolBar bar;
    auto *button = new TToolButton;
    button->SetStyle(tbsCheck);
    bar.AddButton(button);
    std::vector<bool> seen; // Down as OnClick saw it
    button->OnClick = [&](QObject *sender) {
        EXPECT_EQ(sender, button);
        seen.push_back(button->Down());
    };

    button->SetDown(true); // runs nothing
    EXPECT_TRUE(button->Down());
    EXPECT_TRUE(seen.empty());

    button->click(); // a person's click: up, then OnClick
    EXPECT_FALSE(button->Down());
    button->Click(); // from code: OnClick without toggling
    EXPECT_FALSE(button->Down());
    button->click();
    EXPECT_TRUE(button->Down());
    // The button starts down. The first click() lifts it and records false, Click() records the
    // same false again, and the last click() presses it and records true. SetDown() added no
    // entry, hence three values.
    EXPECT_EQ(seen, (std::vector<bool>{false, false, true}));
}

TEST(ToolButton, BoundToAMenuItemShowsItAndRunsItsCommand)
{
    ScopedScriptedServices services;
    QMainWindow window;
    TImageList images;
    images.Add(StockIcon(QStringLiteral("edit-find")));
    TMainMenu menu(&window);
    // images is declared before menu, so it is destroyed after it and the address handed over here
    // stays valid for the menu's whole life.
    menu.SetImages(&images);
    auto *service = new TMenuItem(QStringLiteral("Сервис"), &window);
    auto *find = new TMenuItem(QStringLiteral("Поиск"), &window);
    menu.Add(service);
    service->Add(find);
    // The single picture added above has index 0. Neither the bar nor the button gets an image
    // list of its own, so the icon checked below can come only by way of this item and its menu's
    // list.
    find->SetImageIndex(0);
    int finds = 0;
    find->OnClick = [&](QObject *) { ++finds; };

    TToolBar bar;
    auto *plain = new TToolButton;
    auto *drop = new TToolButton;
    bar.AddButton(plain);
    bar.AddButton(drop);
    // The item already has its caption, picture and handler when it is bound, so the button has to
    // take over what is there, not just later changes.
    plain->SetMenuItem(find);
    drop->SetStyle(tbsDropDown);
    drop->SetMenuItem(service);

    EXPECT_EQ(plain->text(), QStringLiteral("Поиск"));
    EXPECT_FALSE(plain->icon().isNull());
    plain->click();
    plain->Click();
    // Both routes end in the item's OnClick, once each. The button itself was given no handler.
    EXPECT_EQ(finds, 2);
    // The same QMenu pointer is expected, not a copy with equal entries, so what is later added to
    // the item's submenu shows under the button too.
    EXPECT_EQ(drop->menu(), service->Menu());
}

TEST(MenuItem, ItemsKeepDesignOrderAndClickRunsTheCommand)
{
    ScopedScriptedServices services;
    QMainWindow window;
    TMainMenu menu(&window);
    auto *file = new TMenuItem(QStringLiteral("Файл"), &window);
    menu.Add(file);
    // A caption of a lone "-" makes a separator. It still counts as an item and keeps its index,
    // so "Выход" is number 2 and not 1.
    const QStringList captions{"Создать", "-", "Выход"};
    for (const QString &c : captions)
        file->Add(new TMenuItem(c, &window));

    // Fatal on purpose: Items() raises for an index out of range, so a short list would end the
    // loop below with an exception instead of a clear count.
    ASSERT_EQ(file->Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(file->Items(i)->Caption(), captions[i]);
    EXPECT_TRUE(file->Items(1)->Action()->isSeparator());
    EXPECT_EQ(menu.Items(0), file);
    // With three items, 3 is the first index past the end. Items() raises there instead of
    // returning null, and the message carries the index asked for.
    EXPECT_EQ(MessageOf([&] { file->Items(3); }), QStringLiteral("List index out of bounds (3)"));

    // Click runs OnClick directly: a failure reaches the caller.
    TMenuItem *exit = file->Items(2);
    exit->OnClick = [](QObject *) { throw EInOutError(5); };
    EXPECT_EQ(MessageOf([&] { exit->Click(); }), QStringLiteral("File access denied"));
    // Chosen by a person, the failure goes to the error box.
    exit->Action()->trigger();
    // One entry shows that Click() above did not reach the box as well. The box's text has a full
    // stop that the exception's own message lacks.
    EXPECT_EQ(services->errors, QStringList{QStringLiteral("File access denied.")});
}

TEST(MenuItem, ChoosingItLeavesTheCheckMarkToTheHandler)
{
    ScopedScriptedServices services;
    TMenuItem item(QStringLiteral("Строка состояния"));
    item.SetChecked(true);
    int clicks = 0;
    item.OnClick = [&](QObject *) { ++clicks; };
    // Qt flips a checkable action when it is triggered. The handler here changes nothing, so the
    // mark has to be set afterwards on the item and on its QAction alike; otherwise a handler that
    // toggles the mark itself would undo its own work.
    item.Action()->trigger();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(item.Checked());
    EXPECT_TRUE(item.Action()->isChecked());
    // This context lets the shortcut work from any active window of the program, not just the one
    // that holds the menu.
    EXPECT_EQ(item.Action()->shortcutContext(), Qt::ApplicationShortcut);
}

TEST(MenuItem, BoundToAnActionShowsItsCaptionAndRunsOnExecute)
{
    // Declared before the item that keeps its address, so the action is destroyed last.
    TAction action(QStringLiteral("Проверка"));
    QObject *sender = nullptr;
    action.OnExecute = [&](QObject *s) { sender = s; };
    TMenuItem item;
    // FAIL() returns from the function it stands in, here the lambda, which therefore has to
    // return void. The failure is still recorded for the running test.
    item.OnClick = [](QObject *) { FAIL() << "OnClick of an item bound to an action"; };
    item.SetAction(&action);
    EXPECT_EQ(item.Caption(), QStringLiteral("Проверка"));
    // The caption changes after the binding and must reach the QAction at once: the item follows
    // its action and does not keep the text it took at SetAction.
    action.SetCaption(QStringLiteral("Нет проверки"));
    EXPECT_EQ(item.Action()->text(), QStringLiteral("Нет проверки"));
    item.Click();
    // OnExecute receives the action as sender, not the item that was clicked, so a handler shared
    // by several items cannot tell them apart by it.
    EXPECT_EQ(sender, &action);
}

TEST(CheckBox, WritingAChangedValueRunsOnClick)
{
    // All four pairs of old and new value: OnClick is due when the two differ, and not when the
    // same value is written again.
    struct Case {
        bool initial, written;
        int clicks;
    } cases[] = {{false, true, 1}, {true, false, 1}, {false, false, 0}, {true, true, 0}};
    for (const Case &c : cases) {
        TCheckBox box;
        {
            // The starting state is set with signals blocked and before OnClick is assigned, so
            // the setup cannot be counted as a click.
            const QSignalBlocker quiet(&box);
            box.setChecked(c.initial);
        }
        int clicks = 0;
        // Starts as the opposite of the value to be written. A handler that ran before the new
        // state was stored would leave it wrong: for false -> true it starts false and must end
        // true.
        bool checkedInHandler = !c.written;
        box.OnClick = [&](QObject *) {
            ++clicks;
            checkedInHandler = box.Checked();
        };
        box.SetChecked(c.written);
        EXPECT_EQ(clicks, c.clicks) << c.initial << " -> " << c.written;
        EXPECT_EQ(box.Checked(), c.written);
        // Without a click the handler never set checkedInHandler, which then still holds the
        // opposite value and would fail the comparison.
        if (clicks)
            EXPECT_EQ(checkedInHandler, c.written);
    }
}

TEST(RadioButton, OnClickRunsWhenItBecomesChecked)
{
    ScopedScriptedServices services;
    // Qt makes radio buttons with the same parent exclusive, so checking one clears the other.
    // Without the common parent, both could stay checked.
    QWidget group;
    auto *on = new TRadioButton(QStringLiteral("Работает"), &group);
    auto *off = new TRadioButton(QStringLiteral("Не работает"), &group);
    QStringList log;
    on->OnClick = [&](QObject *) { log << "on"; };
    off->OnClick = [&](QObject *) { log << "off"; };
    on->SetChecked(true);
    off->click(); // a person's choice
    off->click(); // already checked: nothing
    // The click on "off" has already cleared "on", so this writes the value it has. Neither this
    // nor the clearing itself may run its handler.
    on->SetChecked(false);
    // SetChecked(true) from code gives "on", the first click gives "off", and the remaining two
    // calls give nothing.
    EXPECT_EQ(log, (QStringList{"on", "off"}));
    EXPECT_FALSE(on->Checked());
}

TEST(Label, MouseEventsCarryTheLabelsOwnCoordinates)
{
    ScopedScriptedServices services;
    QWidget band;
    auto *marker = new TLabel(QStringLiteral("й"), &band);
    // Automatic sizing has to be off for the label to keep the 10 by 12 size set on the next line.
    marker->SetAutoSize(false);
    marker->SetBounds(40, 0, 10, 12);
    QStringList log;
    marker->OnMouseDown = [&](QObject *, int button, int shift, int x, int y) {
        log << QStringLiteral("down %1 %2 %3,%4").arg(button).arg(shift & ssLeft ? "L" : "-").arg(x).arg(y);
    };
    marker->OnMouseMove = [&](QObject *, int, int x, int) {
        log << QStringLiteral("move %1").arg(x);
        // Dragging as a handler does it: x counts from the label's own left edge, so adding x - 5
        // puts the grabbed point back under the pointer. From 40, a move to x 25 gives 40 + 25 - 5
        // = 60.
        marker->SetLeft(marker->Left() + x - 5);
    };
    marker->OnMouseUp = [&](QObject *, int, int, int x, int) { log << QStringLiteral("up %1").arg(x); };
    marker->OnClick = [&](QObject *) { log << QStringLiteral("click"); };

    const auto send = [&](QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held) {
        // The global position is worked out from where the label is at the time of sending, so it
        // follows the move made by the drag handler.
        QMouseEvent e(type, pos, marker->mapToGlobal(pos), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(marker, &e);
    };
    send(QEvent::MouseButtonPress, QPoint(5, 6), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(25, 6), Qt::NoButton, Qt::LeftButton);
    // The pointer has not moved since the last event: it was at 40 + 25 = 65 in the band, and with
    // the label now at 60 that is x 5 again. No button is listed as held, since a release reports
    // the state after it.
    send(QEvent::MouseButtonRelease, QPoint(5, 6), Qt::LeftButton, Qt::NoButton);
    // Fatal, because first() and mid() below need these entries. It is a lower bound, as moving
    // the label may bring further move events.
    ASSERT_GE(log.size(), 3);
    EXPECT_EQ(log.first(), QStringLiteral("down 0 L 5,6"));
    EXPECT_TRUE(log.contains(QStringLiteral("move 25")));
    EXPECT_EQ(marker->Left(), 60);
    // The order matters to handlers: OnClick comes before OnMouseUp.
    EXPECT_EQ(log.mid(log.size() - 2), (QStringList{"click", "up 5"}));
}

TEST(StatusBarAndPages, PanelsByIndexAndTabCaptions)
{
    TStatusBar bar;
    bar.AddPanel(450);
    bar.AddPanel(50).SetText(QStringLiteral("Сохранено"));
    // The leading space must survive, so the panel may not trim its text.
    bar.Panels(0).SetText(QStringLiteral(" Всего строк: 1"));
    EXPECT_EQ(bar.Panels(0).Text(), QStringLiteral(" Всего строк: 1"));
    EXPECT_EQ(bar.Panels(1).Text(), QStringLiteral("Сохранено"));
    EXPECT_EQ(MessageOf([&] { bar.Panels(2); }), QStringLiteral("List index out of bounds (2)"));

    TPageControl pages;
    // Constructing a sheet with the page control is enough to add it as the next tab; there is no
    // separate call for that.
    auto *first = new TTabSheet(&pages, QStringLiteral("Новый"));
    auto *second = new TTabSheet(&pages, QStringLiteral("Редактор Слова"));
    first->SetCaption(QStringLiteral("book.txt"));
    EXPECT_EQ(pages.tabText(0), QStringLiteral("book.txt"));
    EXPECT_EQ(pages.Pages(1), second);
    EXPECT_EQ(second->PageIndex(), 1);
}

TEST(Timer, IntervalBelowTenMillisecondsIsRaisedToTen)
{
    // Interval() gives back the number as written, while EffectiveInterval() is what the timer
    // runs with: 9 becomes 10, 11 stays 11. Zero is not raised to ten but stays 0.
    struct Case {
        int interval, effective;
    } cases[] = {{1, 10}, {9, 10}, {10, 10}, {11, 11}, {5000, 5000}, {0, 0}};
    for (const Case &c : cases) {
        TTimer timer(nullptr, c.interval);
        EXPECT_EQ(timer.Interval(), c.interval);
        EXPECT_EQ(timer.EffectiveInterval(), c.effective) << c.interval;
    }
    TTimer byDefault;
    EXPECT_EQ(byDefault.EffectiveInterval(), 1000);
    // A disabled timer reports 0, the same as one with interval 0, although its interval of 1000
    // was never changed.
    byDefault.SetEnabled(false);
    EXPECT_EQ(byDefault.EffectiveInterval(), 0);
}

TEST(Timer, RunsFromCreationAndReportsAFailingTick)
{
    ScopedScriptedServices services;
    TTimer timer(nullptr, 1);
    int ticks = 0;
    timer.OnTimer = [&](QObject *) {
        // Only the first tick fails. The second can arrive only if the exception neither stopped
        // the timer nor left the event loop.
        if (++ticks == 1)
            throw EConvertError(QStringLiteral("'x' is not a valid integer value"));
    };
    QElapsedTimer clock;
    clock.start();
    // Timer events are delivered only while events are processed. The five-second bound ends the
    // loop if the timer never fires, and the check after it then fails instead of the run hanging.
    while (ticks < 2 && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_GE(ticks, 2);
    EXPECT_EQ(services->errors, QStringList{QStringLiteral("'x' is not a valid integer value.")});
}

TEST(StockIcon, EveryNameTheProgramsUseHasAPictureOfItsOwn)
{
    const char *names[] = {
        "document-new", "document-open", "document-save", "document-save-as", "document-print",
        "edit-cut", "edit-copy", "edit-paste", "edit-select-all", "edit-undo", "edit-delete",
        "edit-find", "edit-find-replace", "insert-text", "x-office-calendar", "format-text-bold",
        "format-text-italic", "format-text-underline", "format-text-strikethrough",
        "format-justify-left", "format-justify-center", "format-justify-right",
        "format-list-unordered", "format-text-color", "preferences-system", "help-about",
        "accessories-text-editor", "window-close", "application-exit", "zoom-in", "input-keyboard",
        "utilities-system-monitor", "help-contents", "view-fullscreen", "tools-check-spelling", "font",
        "accessories-character-map", "format-fill-color",
    };
    for (const char *name : names) {
        // HasPaintedIcon has to be asked separately: PaintedIcon also gives a picture for an
        // unknown name, as the last check shows, so a picture that is not null does not prove that
        // the name is known.
        EXPECT_TRUE(HasPaintedIcon(QString::fromLatin1(name))) << name;
        EXPECT_FALSE(StockIcon(QString::fromLatin1(name)).isNull()) << name;
    }
    EXPECT_FALSE(HasPaintedIcon(QStringLiteral("no-such-icon")));
    EXPECT_FALSE(PaintedIcon(QStringLiteral("no-such-icon")).pixmap(16).isNull());
}

} // namespace
