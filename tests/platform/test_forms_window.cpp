// Forms as windows: outer bounds, key preview, MDI frames and children.
#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "support/ScriptedServices.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

using namespace plat;
using plat::test::FormTest;

namespace {

// Outer bounds, frame included, in the order left, top, width, height.
struct Bounds {
    int left, top, width, height;
};

class OuterBoundsTest : public FormTest, public ::testing::WithParamInterface<Bounds> {};
using GeometryTest = FormTest;

// The label tells which call failed, since a failure is reported at a line in this helper and not
// in the test.
void ExpectBounds(const TForm &form, const Bounds &b, const char *when)
{
    EXPECT_EQ(form.Left(), b.left) << when;
    EXPECT_EQ(form.Top(), b.top) << when;
    EXPECT_EQ(form.Width(), b.width) << when;
    EXPECT_EQ(form.Height(), b.height) << when;
}

// Each setter must leave the other three values alone, and showing the form must not shift or
// resize it by its frame.
TEST_P(OuterBoundsTest, SetThenGetReturnsTheSameNumbersBeforeAndAfterShowing)
{
    TForm *form = nullptr;
    app.CreateForm(form);
    const Bounds b = GetParam();
    // The order of the geometry file: height, width, left, top.
    form->SetHeight(b.height);
    form->SetWidth(b.width);
    form->SetLeft(b.left);
    form->SetTop(b.top);
    ExpectBounds(*form, b, "hidden");
    form->Show();
    QCoreApplication::processEvents();
    ExpectBounds(*form, b, "shown");
    // The client area is the outer bounds less the frame.
    EXPECT_LE(form->ClientWidth(), b.width);
    EXPECT_LE(form->ClientHeight(), b.height);
}

// The second case lies partly off the screen to the left and above, so negative positions must
// come back unchanged too.
INSTANTIATE_TEST_SUITE_P(Bounds, OuterBoundsTest,
                         ::testing::Values(Bounds{233, 153, 781, 558}, Bounds{-40, -25, 400, 300},
                                           Bounds{0, 0, 200, 150}));

// A minimised form still reports the bounds it had in the normal state. For the maximised one only
// growth is checked, as the exact size depends on the screen.
TEST_F(GeometryTest, MinimisedGivesTheNormalBoundsAndMaximisedTheLargerOnes)
{
    TForm *form = nullptr;
    app.CreateForm(form);
    form->SetBounds(100, 80, 300, 200);
    form->Show();
    QCoreApplication::processEvents();

    form->SetWindowState(wsMinimized);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->WindowState(), wsMinimized);
    ExpectBounds(*form, {100, 80, 300, 200}, "minimised");

    form->SetWindowState(wsMaximized);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->WindowState(), wsMaximized);
    EXPECT_GT(form->Width(), 300);
    EXPECT_GT(form->Height(), 200);
}

// Left is 100 + (600 - 200) / 2 = 300 and top is 100 + (400 - 100) / 2 = 250, so the form's own
// earlier position has no part in it.
TEST_F(GeometryTest, MainFormCenterPlacesTheFormOverTheMainForm)
{
    TForm *main = nullptr;
    TForm *other = nullptr;
    app.CreateForm(main);
    app.CreateForm(other);
    main->SetBounds(100, 100, 600, 400);
    other->SetBounds(0, 0, 200, 100);
    other->SetPosition(poMainFormCenter);
    other->Show();
    EXPECT_EQ(other->Left(), 300);
    EXPECT_EQ(other->Top(), 250);
}

// --- keys ---

class KeyForm : public TForm {
public:
    // The handler gets the key by reference: it notes the key, the shift state and the edit's text
    // at that moment, then swallows A by setting it to 0. B and C pass on unchanged.
    KeyForm()
    {
        edit = new QLineEdit(this);
        setCentralWidget(edit);
        OnKeyDown = [this](QObject *, int &key, TShiftState shift) {
            seen.push_back({key, shift, edit->text()});
            if (key == 'A')
                key = 0;
        };
    }
    struct Seen {
        int key;
        TShiftState shift;
        // The edit's content when the form saw the key. It shows whether the form or the control
        // came first.
        QString textBefore;
    };
    QLineEdit *edit;
    std::vector<Seen> seen;
};

// sendEvent delivers the press before it returns, so the checks can follow at once. No release is
// sent.
void Press(QWidget *target, Qt::Key key, const QString &text, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(target, &press);
}

using KeyPreviewTest = FormTest;

// B passes through the form and is typed, A is recorded but stopped, and C with Ctrl held reaches
// the form with its shift state but types nothing. That leaves "b" in the edit.
TEST_F(KeyPreviewTest, FormSeesTheKeyFirstAndZeroSwallowsIt)
{
    KeyForm form;
    form.SetKeyPreview(true);
    Press(form.edit, Qt::Key_B, "b");
    Press(form.edit, Qt::Key_A, "a");
    Press(form.edit, Qt::Key_C, "C", Qt::ShiftModifier | Qt::ControlModifier);

    ASSERT_EQ(form.seen.size(), 3u);
    EXPECT_EQ(form.seen[0].key, 'B');
    EXPECT_EQ(form.seen[0].textBefore, "") << "the form runs before the control";
    EXPECT_EQ(form.seen[1].key, 'A');
    EXPECT_EQ(form.seen[2].shift, ssShift | ssCtrl);
    EXPECT_EQ(form.edit->text(), "b") << "the key set to 0 never reaches the control";
}

// OnKeyDown is assigned here as well, yet it must not run, so the A it would swallow is typed.
TEST_F(KeyPreviewTest, WithoutPreviewTheControlKeepsItsKeys)
{
    KeyForm form;
    Press(form.edit, Qt::Key_A, "a");
    EXPECT_TRUE(form.seen.empty());
    EXPECT_EQ(form.edit->text(), "a");
}

struct KeyCase {
    int qtKey;
    bool keypad;
    int vk;
};
class VirtualKeyTest : public ::testing::TestWithParam<KeyCase> {};
TEST_P(VirtualKeyTest, MapsQtKeys)
{
    EXPECT_EQ(VirtualKeyFromQtKey(GetParam().qtKey, GetParam().keypad), GetParam().vk);
}
// The keypad flag matters for digits: 7 gives '7' on the main keys and 0x67 on the keypad. Return
// and Enter both give 13. Cyrillic letters map to the Latin letter on the same physical key,
// 0x0439 to Q and 0x042F to Z, so that shortcuts work in a Russian layout. An unknown key gives 0.
INSTANTIATE_TEST_SUITE_P(Keys, VirtualKeyTest,
                         ::testing::Values(KeyCase{Qt::Key_F1, false, 0x70}, KeyCase{Qt::Key_F12, false, 0x7B},
                                           KeyCase{Qt::Key_Q, false, 'Q'}, KeyCase{Qt::Key_7, false, '7'},
                                           KeyCase{Qt::Key_7, true, 0x67}, KeyCase{Qt::Key_Return, false, 13},
                                           KeyCase{Qt::Key_Enter, true, 13}, KeyCase{Qt::Key_Escape, false, 27},
                                           KeyCase{Qt::Key_Left, false, 37}, KeyCase{Qt::Key_Down, false, 40},
                                           KeyCase{Qt::Key_Delete, false, 46}, KeyCase{0x0439, false, 'Q'},
                                           KeyCase{0x042F, false, 'Z'}, KeyCase{Qt::Key_unknown, false, 0}));

// --- MDI ---

class ChildForm : public TForm {
public:
    // Taking the child style in the constructor makes construction alone attach the child to the
    // frame, so no test has to call Show for a new one.
    explicit ChildForm(QWidget *parent = nullptr) : TForm(parent) { SetFormStyle(fsMDIChild); }
};

class MdiTest : public FormTest {
protected:
    // The frame is the first form created, which makes it the main form, and it has to be an MDI
    // form before any child is constructed.
    void SetUp() override
    {
        app.CreateForm(frame);
        frame->SetFormStyle(fsMDIForm);
        frame->Show();
    }
    TForm *frame = nullptr;
};

TEST_F(MdiTest, ANewChildIsShownAndActiveAtOnce)
{
    EXPECT_EQ(frame->MDIChildCount(), 0);
    EXPECT_EQ(frame->ActiveMDIChild(), nullptr);
    auto *first = new ChildForm;
    EXPECT_TRUE(first->Visible());
    EXPECT_TRUE(first->Active());
    auto *second = new ChildForm;
    second->SetCaption("Безымянный файл 2");

    EXPECT_EQ(frame->MDIChildCount(), 2);
    EXPECT_EQ(frame->MDIChildren(0), first);
    EXPECT_EQ(frame->MDIChildren(1), second);
    // An index past either end gives null instead of failing.
    EXPECT_EQ(frame->MDIChildren(2), nullptr);
    EXPECT_EQ(frame->MDIChildren(-1), nullptr);
    EXPECT_EQ(frame->ActiveMDIChild(), second);
    EXPECT_TRUE(second->Active());
    EXPECT_FALSE(first->Active());
}

// The child leaves the list as soon as Close returns, while the object itself lives on until the
// deferred deletion is delivered.
TEST_F(MdiTest, ChildClosedWithCaFreeLeavesTheList)
{
    auto *first = new ChildForm;
    QPointer<ChildForm> second = new ChildForm;
    second->OnClose = [](QObject *, TCloseAction &action) { action = caFree; };
    second->Close();
    EXPECT_EQ(frame->MDIChildCount(), 1);
    EXPECT_EQ(frame->MDIChildren(0), first);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
}

// Closing the active child hands its place to the child active before it,
// maximised when the closed one was: maximised children stay maximised
// whichever of them closes, and normal ones stay normal.
TEST_F(MdiTest, TheChildActiveBeforeTakesTheClosedOnesPlaceAndState)
{
    for (const TWindowState state : {wsMaximized, wsNormal}) {
        SCOPED_TRACE(state == wsMaximized ? "maximised" : "normal");
        std::vector<ChildForm *> children;
        for (int i = 0; i < 3; ++i) {
            children.push_back(new ChildForm);
            children.back()->SetWindowState(state);
            children.back()->OnClose = [](QObject *, TCloseAction &action) { action = caFree; };
        }
        // Creation activates the children in the order 0, 1, 2. Showing 1 again moves it to the
        // end, so closing it must bring up 2 and then 0, which differs from plain list order.
        children[1]->Show(); // activation order 0, 2, 1
        ASSERT_EQ(frame->ActiveMDIChild(), children[1]);
        for (const int expected : {2, 0}) {
            frame->ActiveMDIChild()->Close();
            // Deletes the closed child now. Its entry in children dangles from here on, so only
            // children still open are looked at.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_EQ(frame->ActiveMDIChild(), children[expected]);
            EXPECT_EQ(children[expected]->WindowState(), state);
        }
        frame->ActiveMDIChild()->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The frame must be empty before the next state starts its own three children.
        EXPECT_EQ(frame->MDIChildCount(), 0);
    }
}

// Both children are asked, neither runs OnClose, and the application ends because the frame is the
// main form.
TEST_F(MdiTest, ClosingTheFrameAsksTheChildrenButRunsNoChildOnClose)
{
    int queries = 0, childCloses = 0;
    for (int i = 0; i < 2; ++i) {
        auto *child = new ChildForm;
        child->OnCloseQuery = [&](QObject *, bool &) { ++queries; };
        child->OnClose = [&](QObject *, TCloseAction &) { ++childCloses; };
    }
    frame->Close();
    EXPECT_EQ(queries, 2);
    EXPECT_EQ(childCloses, 0);
    EXPECT_TRUE(app.Terminated());
}

TEST_F(MdiTest, AChildRefusingTheQueryKeepsTheFrame)
{
    auto *child = new ChildForm;
    // Abort() in the handler counts as a refusal, just like setting canClose to false.
    child->OnCloseQuery = [](QObject *, bool &) { Abort(); };
    frame->Close();
    EXPECT_FALSE(app.Terminated());
    EXPECT_EQ(frame->MDIChildCount(), 1);
}

// Uses no fixture because MdiTest would create a frame. The services and the application are
// therefore set up here, and the child's constructor is what throws.
TEST(MdiWithoutFrame, AChildNeedsAFrame)
{
    plat::test::ScopedScriptedServices services;
    TApplication app;
    EXPECT_THROW(ChildForm child, Exception);
}

} // namespace
