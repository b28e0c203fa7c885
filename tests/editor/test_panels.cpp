// The panels of the main window: the View menu's switches, word wrap and
// background colour, and the options window that offers the same switches.
#include "EditorFixture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <functional>

using namespace plat;

namespace {

// Tests drive the main window's View menu and the options window and check that both stay in step
// with the panels they switch. Each test clicks menu items or buttons, then compares checked
// states with hidden states through one table of switches that pairs a menu item, its panel and
// its check box. Modal windows are scripted: a test queues a lambda first and then opens the
// window, so the lambda runs inside the opening call and the checks after it see the closed
// window.
struct PanelSwitch {
    const char *name;
    TMenuItem *item;
    QWidget *panel;
    TCheckBox *box;
};

// Each test starts from the main window laid out by SetUp; the helpers are static unless they need
// the fixture's services.
class Panels : public EditorTest {
protected:
    void SetUp() override { StartWithGeometry(); }

    // The table is rebuilt at each call from the current Form1 and Form2 pointers, so nothing is
    // kept from one test to the next. The names must match AllPanels in text and order, because
    // the lists are compared as a whole.
    static std::vector<PanelSwitch> Switches()
    {
        return {
            {"main toolbar", Form1->N19, Form1->ToolBar1, Form2->CheckBox1},
            {"format toolbar", Form1->N20, Form1->ToolBar2, Form2->CheckBox2},
            {"ruler", Form1->N21, Form1->CoolBar1, Form2->CheckBox3},
            {"status bar", Form1->Statusbar2, Form1->StatusBar1, Form2->CheckBox4},
            {"task pane", Form1->N32, Form1->Panel1, Form2->CheckBox5},
        };
    }

    // Every panel shown exactly when its View item is checked; returns the
    // names of the panels shown.
    static QStringList ShownPanels()
    {
        QStringList shown;
        for (const PanelSwitch &s : Switches()) {
            // isHidden tells whether the panel itself was hidden, whatever its parents do, so a
            // panel on a tab or window that is not showing is not taken for a switched-off one.
            EXPECT_EQ(s.item->Checked(), !s.panel->isHidden()) << s.name;
            if (s.item->Checked())
                shown << s.name;
        }
        return shown;
    }
    static QStringList AllPanels() { return {"main toolbar", "format toolbar", "ruler", "status bar", "task pane"}; }

    // Opens the options window from the Service menu; the script runs while it shows.
    void WithOptions(const std::function<void()> &script)
    {
        // The script has to be queued before the menu item is chosen, since choosing it opens the
        // window and runs the script before Choose returns. The lambda holds its own copy of the
        // script.
        services->QueueModal([script](TForm &form) {
            EXPECT_EQ(&form, Form2);
            script();
        });
        Choose(Form1->N14);
    }

    // Sends the key straight to the target and returns once it is handled, so the result can be
    // checked on the next line. Keyboard focus plays no part, and no release follows the press.
    static void PressKey(QWidget *target, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
    }
};

TEST_F(Panels, ViewItemsToggleTheirPanels)
{
    EXPECT_EQ(ShownPanels(), AllPanels()) << "all panels show at start";
    // Each item is chosen twice, off and on again, so every round starts with all panels shown and
    // a switch that moves a neighbour's panel shows up at once.
    for (const PanelSwitch &s : Switches()) {
        Choose(s.item);
        QStringList others = AllPanels();
        others.removeAll(s.name);
        EXPECT_EQ(ShownPanels(), others) << s.name;
        Choose(s.item);
        EXPECT_EQ(ShownPanels(), AllPanels()) << s.name;
    }
}

TEST_F(Panels, TaskPaneCloseButtonHidesItAndTheOptionsShowIt)
{
    Form1->SpeedButton6->click(); // "ЗАКРЫТЬ"
    EXPECT_FALSE(Form1->N32->Checked());
    EXPECT_TRUE(Form1->Panel1->isHidden());

    // Opening the window brings the check boxes in line with the menu items; with the task pane
    // closed beforehand, one box must differ from the other four.
    WithOptions([] {
        for (const PanelSwitch &s : Switches())
            EXPECT_EQ(s.box->Checked(), s.item->Checked()) << s.name;
        EXPECT_FALSE(Form2->CheckBox5->Checked());
    });
    QStringList expected = AllPanels();
    expected.removeAll("task pane");
    // Setting a check box from code could fire its click handler and toggle a panel, so the main
    // window is compared again after the window was shown.
    EXPECT_EQ(ShownPanels(), expected) << "the synchronisation changes nothing on the main window";
}

TEST_F(Panels, OptionsCheckBoxesSwitchThePanels)
{
    WithOptions([] {
        // One click per box turns its panel off while the window is still open; nothing waits for
        // a confirmation. After the loop all five are off, so the single click on CheckBox3 must
        // leave exactly the ruler.
        for (const PanelSwitch &s : Switches()) {
            s.box->click();
            EXPECT_FALSE(s.item->Checked()) << s.name;
            EXPECT_TRUE(s.panel->isHidden()) << s.name;
        }
        EXPECT_TRUE(ShownPanels().isEmpty());
        Form2->CheckBox3->click();
        EXPECT_EQ(ShownPanels(), QStringList{"ruler"});
        EXPECT_TRUE(Form2->InModalState()) << "a check box does not close the window";
    });
}

TEST_F(Panels, AllOffAndAllOnCloseTheWindowWithTheirResults)
{
    // Wrapping and background are fixed before the two buttons are used, because "Включить все"
    // may switch panels only and must leave both as they were.
    Form1->memo1->SetWordWrap(true);
    const TColor background = Form1->memo1->Color();
    WithOptions([] {
        Form2->BitBtn4->click(); // "Выключить все"
        EXPECT_FALSE(Form2->InModalState());
    });
    // Switching everything off ends the window with mrCancel, yet the panels stay off: the result
    // does not mean that the change is undone.
    EXPECT_EQ(Form2->ModalResult(), mrCancel);
    EXPECT_TRUE(ShownPanels().isEmpty());

    // The second showing starts with all panels off, which proves that the boxes were read anew
    // and gives the next button something to switch on.
    WithOptions([] {
        for (const PanelSwitch &s : Switches())
            EXPECT_FALSE(s.box->Checked()) << s.name;
        Form2->BitBtn3->click(); // "Включить все"
        EXPECT_FALSE(Form2->InModalState());
    });
    EXPECT_EQ(Form2->ModalResult(), mrAll);
    EXPECT_EQ(ShownPanels(), AllPanels());
    EXPECT_TRUE(Form1->Wordwrap1->Checked());
    EXPECT_TRUE(Form1->memo1->WordWrap());
    EXPECT_EQ(Form1->memo1->Color(), background);
}

// The three showings build on each other: the first leaves all panels off, the second changes the
// page, and the third finds that page again.
TEST_F(Panels, KeysOfTheOptionsWindowFollowTheShownPage)
{
    // The window opens first on the page "Вид", where Esc is "Выключить все".
    WithOptions([] {
        EXPECT_EQ(Form2->PageControl1->ActivePage(), Form2->TabSheet2);
        PressKey(Form2, Qt::Key_Escape);
        EXPECT_FALSE(Form2->InModalState());
    });
    EXPECT_EQ(Form2->ModalResult(), mrCancel);
    EXPECT_TRUE(ShownPanels().isEmpty());

    // On the page "Гланая" Esc does nothing, and Enter is "ОК", not one of
    // the tool buttons.
    WithOptions([] {
        // The page is changed inside the script because Esc and Enter act by the page shown at the
        // moment of the key press.
        Form2->PageControl1->SetActivePage(Form2->TabSheet1);
        PressKey(Form2, Qt::Key_Escape);
        EXPECT_TRUE(Form2->InModalState());
        PressKey(Form2, Qt::Key_Return);
        EXPECT_FALSE(Form2->InModalState());
    });
    EXPECT_EQ(Form2->ModalResult(), mrOk);
    // An empty launch list shows that Enter did not press a tool button. The panels are still off
    // from the first showing, so "ОК" changed none of them.
    EXPECT_TRUE(services->launches.empty());
    EXPECT_TRUE(ShownPanels().isEmpty());

    // The page last shown is the one shown next time.
    WithOptions([] { EXPECT_EQ(Form2->PageControl1->ActivePage(), Form2->TabSheet1); });
}

TEST_F(Panels, WordWrapFromTheViewMenuAndTheRadioButtons)
{
    // Two choices of the same item go off and back on, so the part with the options window starts
    // with wrapping on.
    Choose(Form1->Wordwrap1);
    EXPECT_FALSE(Form1->Wordwrap1->Checked());
    EXPECT_FALSE(Form1->memo1->WordWrap());
    Choose(Form1->Wordwrap1);
    EXPECT_TRUE(Form1->Wordwrap1->Checked());
    EXPECT_TRUE(Form1->memo1->WordWrap());

    WithOptions([] {
        EXPECT_TRUE(Form2->RadioButton1->Checked());
        Form2->RadioButton2->click(); // "Не работает"
        EXPECT_FALSE(Form1->Wordwrap1->Checked());
        EXPECT_FALSE(Form1->memo1->WordWrap());
    });
    // Wrapping goes back on from the menu while the window is closed. The radio buttons are not
    // updated by this, which is why the next showing still finds RadioButton2 checked.
    Choose(Form1->Wordwrap1);
    EXPECT_TRUE(Form1->memo1->WordWrap());
    // The radio buttons keep the choice made in the window.
    WithOptions([] {
        EXPECT_TRUE(Form2->RadioButton2->Checked());
        Form2->RadioButton1->click();
        EXPECT_TRUE(Form1->Wordwrap1->Checked());
        EXPECT_TRUE(Form1->memo1->WordWrap());
    });
}

TEST_F(Panels, BackgroundFromTheViewMenuChangesOnlyWhenConfirmed)
{
    const TColor original = Form1->memo1->Color();
    // An answer must be queued before each choice of the item, as the colour dialog takes it while
    // the choice is handled.
    services->QueueColorCancel();
    Choose(Form1->Background1);
    EXPECT_EQ(Form1->memo1->Color(), original) << "a cancel at first use does not paint the text black";

    services->QueueColor(clYellow);
    Choose(Form1->Background1);
    EXPECT_EQ(Form1->memo1->Color(), clYellow);
    services->QueueColorCancel();
    Choose(Form1->Background1);
    EXPECT_EQ(Form1->memo1->Color(), clYellow);
    EXPECT_EQ(Form1->ColorDialog1->Color(), clYellow) << "the dialog keeps the colour last confirmed";
    // Three choices, cancel, yellow and cancel, must have asked three times; a cancelled dialog
    // counts as well.
    EXPECT_EQ(services->colorDialogs, 3);
}

TEST_F(Panels, BackgroundFromTheOptionsColoursPreviewAndText)
{
    const TColor original = Form1->memo1->Color();
    // The script needs this for the services, because the colour answers are queued while the
    // options window is already open.
    WithOptions([this, original] {
        EXPECT_EQ(Form2->Shape2->BrushColor(), original);
        services->QueueColorCancel();
        Form2->BitBtn2->click(); // "Цвет фона", cancelled
        EXPECT_EQ(Form2->Shape2->BrushColor(), original);
        EXPECT_EQ(Form1->memo1->Color(), original);

        // A confirmed colour reaches the preview and the text at once, before the options window
        // closes.
        services->QueueColor(clAqua);
        Form2->BitBtn2->click();
        EXPECT_EQ(Form2->Shape2->BrushColor(), clAqua);
        EXPECT_EQ(Form1->memo1->Color(), clAqua);
        EXPECT_TRUE(Form2->InModalState());
    });

    // The preview shows the current background at each showing.
    services->QueueColor(clYellow);
    // The colour is changed behind the options window's back, so only a refresh at showing can
    // turn the preview from aqua to yellow.
    Choose(Form1->Background1);
    WithOptions([] { EXPECT_EQ(Form2->Shape2->BrushColor(), clYellow); });
}

} // namespace
