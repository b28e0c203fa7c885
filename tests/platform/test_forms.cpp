// Forms: creation, the close sequence, activation and the modal state.
#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "support/ScriptedServices.h"

#include <QApplication>
#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace plat;
using plat::test::FormTest;

namespace {

// A form that counts its events.
class ProbeForm : public TForm {
public:
    // The counter hangs on OnActivate itself, so a test that assigns its own OnActivate to a
    // ProbeForm replaces the counting.
    explicit ProbeForm(QWidget *parent = nullptr) : TForm(parent)
    {
        OnActivate = [this](QObject *) { ++activations; };
    }
    int activations = 0;
};

// Declared ahead of its definition because the two pointers below need the type, and the class's
// own OnCreate handler in turn needs the pointers.
class CreatingForm;
// These are at namespace scope so that OnCreate can compare them with this while CreateForm is
// still running.
CreatingForm *g_first = nullptr;
CreatingForm *g_second = nullptr;

class CreatingForm : public ProbeForm {
public:
    explicit CreatingForm(QWidget *parent) : ProbeForm(parent)
    {
        // The handler is assigned in the constructor, so it is in place before CreateForm gets to
        // run it. It records refWasSet before it may throw, so a form whose creation fails still
        // tells whether its reference was stored in time.
        OnCreate = [this](QObject *sender) {
            // One handler serves both forms, so either pointer may match. The main form only has
            // to exist: for the first form created, that means it was already registered when
            // OnCreate ran.
            refWasSet = (g_first == this || g_second == this) && sender == this && Application->MainForm();
            if (failOnCreate)
                throw EInOutError(2);
            created = true;
        };
    }
    // Static because CreateForm constructs the form itself, which leaves the test no instance to
    // configure before OnCreate runs.
    static inline bool failOnCreate = false;
    bool refWasSet = false;
    bool created = false;
};

using FormsTest = FormTest;

// A failing OnCreate must neither escape CreateForm nor undo it: the message lands in
// services->errors, the pointer stays usable and the form keeps its place as main form.
TEST_F(FormsTest, CreateFormStoresTheReferenceBeforeOnCreateAndReportsItsFailure)
{
    CreatingForm::failOnCreate = true;
    app.CreateForm(g_first);
    // Must be cleared before the second form is created, or that one would throw as well and the
    // error list would hold two messages.
    CreatingForm::failOnCreate = false;
    app.CreateForm(g_second);

    CreatingForm *first = g_first;
    CreatingForm *second = g_second;
    EXPECT_TRUE(first->refWasSet);
    EXPECT_FALSE(first->created);
    EXPECT_EQ(services->errors, QStringList{"File not found."});
    EXPECT_TRUE(second->refWasSet);
    EXPECT_TRUE(second->created);
    EXPECT_EQ(app.MainForm(), first);
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
}

// --- the close sequence ---

enum class Outcome { Stays, Closes };
// One run of the close sequence: query and onClose receive the by-reference arguments of the
// form's two handlers, and errors lists exactly what must have been reported, empty for a silent
// refusal.
struct CloseCase {
    const char *name;
    std::function<void(bool &)> query;
    std::function<void(TCloseAction &)> onClose;
    Outcome outcome;
    QStringList errors;
};

class CloseSequenceTest : public FormTest, public ::testing::WithParamInterface<CloseCase> {};

// The main form is created first, so the form under test is a secondary one: closing it may hide
// it but must leave the application running.
TEST_P(CloseSequenceTest, SecondaryFormHidesOnlyWhenTheSequenceCompletes)
{
    ProbeForm *main = nullptr;
    ProbeForm *other = nullptr;
    app.CreateForm(main);
    app.CreateForm(other);
    other->OnCloseQuery = [&](QObject *, bool &canClose) { GetParam().query(canClose); };
    other->OnClose = [&](QObject *, TCloseAction &action) { GetParam().onClose(action); };
    other->Show();

    other->Close();
    EXPECT_EQ(other->isVisible(), GetParam().outcome == Outcome::Stays);
    EXPECT_EQ(services->errors, GetParam().errors);

    // The window's close box takes the same path.
    other->Show();
    // Without this the OnCloseFails case would find its message twice, once for each way of
    // closing.
    services->errors.clear();
    other->close();
    EXPECT_EQ(other->isVisible(), GetParam().outcome == Outcome::Stays);
    EXPECT_EQ(services->errors, GetParam().errors);
    EXPECT_FALSE(app.Terminated());
}

// The main form stays visible even when the sequence completes. Its close shows in Terminated(),
// not in the window being hidden.
TEST_P(CloseSequenceTest, MainFormTerminatesOnlyWhenTheSequenceCompletes)
{
    ProbeForm *main = nullptr;
    app.CreateForm(main);
    main->OnCloseQuery = [&](QObject *, bool &canClose) { GetParam().query(canClose); };
    main->OnClose = [&](QObject *, TCloseAction &action) { GetParam().onClose(action); };
    main->Show();
    main->close();
    EXPECT_EQ(app.Terminated(), GetParam().outcome == Outcome::Closes);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(services->errors, GetParam().errors);
}

// Only Completes lets the form close. The others stop it at a different step or in a different
// way: Abort() stays silent, EInOutError(5) is reported as "File access denied.", and a false
// canClose or caNone refuses without an exception.
INSTANTIATE_TEST_SUITE_P(
    Cases, CloseSequenceTest,
    ::testing::Values(
        CloseCase{"Completes", [](bool &) {}, [](TCloseAction &) {}, Outcome::Closes, {}},
        CloseCase{"QueryAbortsSilently", [](bool &) { Abort(); }, [](TCloseAction &) {}, Outcome::Stays, {}},
        CloseCase{"QueryRefuses", [](bool &c) { c = false; }, [](TCloseAction &) {}, Outcome::Stays, {}},
        CloseCase{"OnCloseFails", [](bool &) {}, [](TCloseAction &) { throw EInOutError(5); }, Outcome::Stays,
                  {"File access denied."}},
        CloseCase{"OnCloseKeepsTheWindow", [](bool &) {}, [](TCloseAction &a) { a = caNone; }, Outcome::Stays,
                  {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(FormsTest, CloseWithCaFreeDestroysASecondaryForm)
{
    ProbeForm *main = nullptr;
    app.CreateForm(main);
    // QPointer turns null when the form is destroyed, which lets the last check see the deletion
    // without touching freed memory.
    QPointer<ProbeForm> other = new ProbeForm;
    other->OnClose = [](QObject *, TCloseAction &action) { action = caFree; };
    other->Show();
    other->Close();
    EXPECT_FALSE(other->isVisible());
    // The deletion is deferred, and no event loop runs here to carry it out, so the pending
    // DeferredDelete events are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(other.isNull());
}

// --- activation and the modal state ---

TEST_F(FormsTest, MainFormActivatesOnceAcrossModalFormsAndBoxes)
{
    ProbeForm *main = nullptr;
    ProbeForm *dialog = nullptr;
    app.CreateForm(main);
    app.CreateForm(dialog);

    main->Show();
    main->Show();
    EXPECT_EQ(main->activations, 1);

    // Each queued script serves one ShowModal, so every round queues its own. The checks inside it
    // run while the form is open.
    for (int round = 1; round <= 2; ++round) {
        services->QueueModal([&](TForm &form) {
            EXPECT_TRUE(form.InModalState());
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(ActiveModalForm(), &form);
        });
        dialog->ShowModal();
        EXPECT_EQ(dialog->activations, round) << "each ShowModal activates the modal form";
    }
    services->QueueMessageAnswer(mrYes);
    Services().MessageDlg("?", mtConfirmation, mbYes | mbNo | mbCancel, main);
    // Lets events still pending after the box run, so that a late activation would show in the
    // count.
    QCoreApplication::processEvents();

    EXPECT_EQ(main->activations, 1);
    EXPECT_EQ(LastActivatedForm(), main);
}

// Activation coming from the window system is switched on here, and setActiveWindow plays the
// user. Main counts 2: one for its first Show and one for the switch back from note. Activating it
// again, or returning to it from the modal form, adds nothing.
TEST_F(FormsTest, WindowSystemActivationRunsOnlyWhenTheActiveFormChanges)
{
    ProbeForm *main = nullptr;
    ProbeForm *dialog = nullptr;
    app.CreateForm(main);
    app.CreateForm(dialog);
    ProbeForm note;
    // The switch is shared beyond this test, so its old value is kept and put back at the end.
    const bool wasOn = detail::PlatformActivation();
    detail::SetPlatformActivation(true);

    main->Show();
    note.Show();
    QApplication::setActiveWindow(main); // the user switches back to the main form
    EXPECT_EQ(main->activations, 2);
    QApplication::setActiveWindow(main);
    EXPECT_EQ(main->activations, 2);

    services->QueueModal([](TForm &) {});
    dialog->ShowModal();
    QApplication::setActiveWindow(main); // the focus comes back after the modal form
    EXPECT_EQ(main->activations, 2);
    EXPECT_EQ(note.activations, 1);

    detail::SetPlatformActivation(wasOn);
}

// The script acts on the form while ShowModal has it open, and result is what ShowModal must then
// return.
struct ModalCase {
    const char *name;
    std::function<void(TForm &)> script;
    int result;
};

class ModalTest : public FormTest, public ::testing::WithParamInterface<ModalCase> {};

// However the modal state ends, OnClose runs exactly once, and ModalResult() can still be read
// after ShowModal has returned.
TEST_P(ModalTest, ShowModalReturnsTheResultAndHidesTheForm)
{
    ProbeForm *main = nullptr;
    ProbeForm *dialog = nullptr;
    app.CreateForm(main);
    app.CreateForm(dialog);
    int closes = 0;
    dialog->OnClose = [&](QObject *, TCloseAction &) { ++closes; };
    main->Show();
    services->QueueModal(GetParam().script);

    EXPECT_EQ(dialog->ShowModal(), GetParam().result);
    EXPECT_EQ(dialog->ModalResult(), GetParam().result);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->InModalState());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(ActiveModalForm(), nullptr);
}

// The last script does nothing at all, and a form left open that way still counts as cancelled.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ModalTest,
    ::testing::Values(ModalCase{"ButtonSetsOk", [](TForm &f) { f.SetModalResult(mrOk); }, mrOk},
                      ModalCase{"ButtonSetsYes", [](TForm &f) { f.SetModalResult(mrYes); }, mrYes},
                      ModalCase{"CloseGivesCancel", [](TForm &f) { f.Close(); }, mrCancel},
                      ModalCase{"LeftOpenGivesCancel", [](TForm &) {}, mrCancel}),
    [](const auto &info) { return std::string(info.param.name); });

// A refused query puts ModalResult back to mrNone and keeps the modal state. Once allow, which the
// handler captures by reference, turns true, setting the same mrOk again ends it.
TEST_F(FormsTest, RefusedCloseQueryKeepsAModalFormOpen)
{
    ProbeForm *main = nullptr;
    ProbeForm *dialog = nullptr;
    app.CreateForm(main);
    app.CreateForm(dialog);
    bool allow = false;
    dialog->OnCloseQuery = [&](QObject *, bool &canClose) { canClose = allow; };
    services->QueueModal([&](TForm &form) {
        form.SetModalResult(mrOk);
        EXPECT_TRUE(form.InModalState());
        EXPECT_EQ(form.ModalResult(), mrNone);
        allow = true;
        form.SetModalResult(mrOk);
        EXPECT_FALSE(form.InModalState());
    });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
}

} // namespace
