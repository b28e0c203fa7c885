/*
 * Implements a form as a Qt main window that reports its outer bounds, frame included, and runs
 * its event handlers through Dispatch. Bounds setters meet in ApplyOuter, which keeps the request
 * until ReconcileFrame can apply it with the real frame. Closing goes through RunCloseSequence; a
 * modal form then ends in EndModalState, another form in ApplyCloseAction. File-wide state holds
 * the last activated form, the stack of modal forms and the key event under way, which ties the
 * preview filter to keyPressEvent. Flags such as modal_, endingModal_ and releasing_ must change
 * before the calls that can re-enter the form.
 */
#include "Forms.h"
#include "LayerTexts.h"

#include "Application.h"
#include "Dispatch.h"
#include "Exceptions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace plat {

namespace {

// A guarded pointer, so a destroyed form reads as null here and no later activation is compared
// with a dead address.
QPointer<TForm> g_lastActivated;
// Innermost modal form last. An entry can turn null when its form is destroyed, so readers skip
// nulls.
QList<QPointer<TForm>> g_modalStack;
int g_platformActivation = -1; // -1: decided by the platform's name

// The key event on its way: the last receiver the application saw it go to,
// and whether a form previewed it. An unhandled key climbs the parent chain;
// when it reaches the form that previewed it, that form's own key handler
// does not run a second time. (Key events of the window system live on the
// stack, so a new event may reuse an old one's address: a delivery counts as
// the same event only while it climbs to an ancestor of the last receiver.)
const QEvent *g_keyEvent = nullptr;
QPointer<QObject> g_keyReceiver;
bool g_keyPreviewed = false;

// Strict means an object is not its own ancestor: a second event delivered to the same receiver at
// a reused address counts as new and is previewed again.
bool IsStrictAncestor(const QObject *ancestor, const QObject *object)
{
    for (const QObject *o = object ? object->parent() : nullptr; o; o = o->parent())
        if (o == ancestor)
            return true;
    return false;
}

// The nearest form that holds the widget, not crossing into another window.
TForm *FormOf(QObject *object)
{
    auto *w = qobject_cast<QWidget *>(object);
    while (w) {
        // The form test comes before the window test because a form is usually a window itself. A
        // dialog or popup inside a form stops the climb at its own window and gives null, so its
        // keys are not previewed by the form behind it.
        if (auto *form = qobject_cast<TForm *>(w))
            return form;
        if (w->isWindow())
            return nullptr;
        w = w->parentWidget();
    }
    return nullptr;
}

// poScreenCenter: the form's outer bounds centred on its screen's work area.
void CenterOnScreen(TForm &form)
{
    const QScreen *screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Left and top only: a client size asked for stays asked for until the
    // frame is known.
    form.SetLeft(area.x() + (area.width() - form.Width()) / 2);
    // With a work area of 1920 by 1040 at the origin and a form of 800 by 600, left becomes 560
    // and top 220. A form larger than the area gets a corner outside it.
    form.SetTop(area.y() + (area.height() - form.Height()) / 2);
}

} // namespace

// Key preview: a form with KeyPreview on sees each key pressed in one of its
// controls before the control does.
class FormEventFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        // Must be worked out before the two globals are overwritten below, since it compares this
        // delivery with the last one. For a key pressed in an edit on a panel, the edit's delivery
        // is new and the panel's is climbing.
        const bool climbing = event == g_keyEvent && g_keyReceiver && IsStrictAncestor(watched, g_keyReceiver);
        g_keyEvent = event;
        g_keyReceiver = watched;
        if (climbing)
            return false;
        g_keyPreviewed = false;
        TForm *form = FormOf(watched);
        // A key sent straight to the form is left to keyPressEvent, so it is not marked as
        // previewed. A disabled form previews nothing.
        if (!form || form == watched || !form->keyPreview_ || !form->isEnabled())
            return false;
        g_keyPreviewed = true;
        // True stops the event before the control gets it; that happens only when the handler set
        // the key to 0.
        return form->RunKeyDown(static_cast<QKeyEvent *>(event));
    }
};

TForm *LastActivatedForm() { return g_lastActivated; }

TForm *ActiveModalForm()
{
    for (auto it = g_modalStack.rbegin(); it != g_modalStack.rend(); ++it)
        if (*it)
            return *it;
    return nullptr;
}

namespace detail {
bool PlatformActivation()
{
    // The platform's name is read on first use and the answer kept. A value from
    // SetPlatformActivation replaces it, whether set before or after that first use.
    if (g_platformActivation < 0) {
        const QString name = QGuiApplication::platformName();
        g_platformActivation = (name == QLatin1String("offscreen") || name == QLatin1String("minimal")) ? 0 : 1;
    }
    return g_platformActivation == 1;
}
void SetPlatformActivation(bool on) { g_platformActivation = on ? 1 : 0; }
} // namespace detail

TForm::TForm(QWidget *parent) : QMainWindow(parent)
{
    // One filter serves all forms, as a second would preview each key twice. It belongs to the
    // application object, so the guarded pointer turns null with it and a form made under a new
    // application installs another.
    static QPointer<FormEventFilter> filter;
    if (!filter && qApp) {
        filter = new FormEventFilter(qApp);
        qApp->installEventFilter(filter);
    }
}

TForm::~TForm()
{
    // A form destroyed while modal leaves the stack and still emits ModalEnded, so whatever
    // listens for the end of the modal state is told.
    g_modalStack.removeAll(this);
    if (modal_) {
        modal_ = false;
        emit ModalEnded();
    }
}

// --- caption and geometry -------------------------------------------------

QString TForm::Caption() const { return windowTitle(); }
void TForm::SetCaption(const QString &caption) { setWindowTitle(caption); }

QMdiSubWindow *TForm::SubWindow() const
{
    // Gives null until the form has been placed in an MDI area. The geometry, visibility and state
    // methods use this to choose between the form and the subwindow around it.
    return formStyle_ == fsMDIChild ? qobject_cast<QMdiSubWindow *>(parentWidget()) : nullptr;
}

QMargins TForm::FrameMargins() const
{
    if (!isWindow())
        return {};
    // Without a native window there is no frame to ask about, so the margins are zero and
    // ApplyOuter leaves the bounds pending.
    const QWindow *w = windowHandle();
    if (!w || !w->handle())
        return {};
    return w->frameMargins();
}

QRect TForm::ActualOuter() const
{
    return geometry().marginsAdded(FrameMargins());
}

// The order of the cases matters: a minimised window answers with its remembered normal bounds
// even if it is also flagged maximised, and a pending request counts only for a window in its
// normal state.
QRect TForm::OuterRect() const
{
    if (QMdiSubWindow *sub = SubWindow())
        return sub->geometry();
    const Qt::WindowStates state = windowState();
    if (state & Qt::WindowMinimized)
        return normalOuter_.isValid() ? normalOuter_ : ActualOuter();
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return ActualOuter();
    // Bounds asked for and not yet applied by the window system (before
    // showing, or while the window manager has still to answer) read back as asked.
    if ((outerPending_ && !isVisible()) || inFlight_)
        return requestedOuter_;
    return ActualOuter();
}

// The request is stored first, so the getters and ReconcileFrame can return to it whatever the
// window system does with it.
void TForm::ApplyOuter(const QRect &outer)
{
    requestedOuter_ = outer;
    normalOuter_ = outer;
    if (QMdiSubWindow *sub = SubWindow()) {
        sub->setGeometry(outer);
        return;
    }
    const QMargins m = FrameMargins();
    appliedMargins_ = m;
    // Until the window system has told the frame, the frame counts as zero and
    // the outer bounds are applied again once it is known.
    outerPending_ = !isVisible() || m.isNull();
    // The client size is the outer size less the frame: 800 by 600 with margins of 8 left, 8
    // right, 31 top and 8 bottom gives 784 by 561. Bounds smaller than the frame give 0, not a
    // negative size.
    const QSize client(std::max(0, outer.width() - m.left() - m.right()),
                       std::max(0, outer.height() - m.top() - m.bottom()));
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) {
        // The bounds of the normal window: they show when it is restored.
        setGeometry(QRect(outer.topLeft() + QPoint(m.left(), m.top()), client));
        return;
    }
    // Size first: placing the frame's top-left corner comes last. A window
    // of a fixed border keeps its size: a person cannot drag it.
    if ((borderStyle_ == bsSingle || borderStyle_ == bsDialog || borderStyle_ == bsToolWindow) && isWindow())
        setFixedSize(client);
    else
        resize(client);
    QWindow *handle = windowHandle();
    if (handle && handle->handle() && isVisible())
        handle->setFramePosition(outer.topLeft());
    else
        move(outer.topLeft());
    // A window manager answers later: until it has (or for a second at most)
    // the bounds read back as asked.
    inFlight_ = isVisible() && ActualOuter() != outer;
    // The counter ties each timer to its own request. If bounds are asked for again after 600 ms,
    // the first timer finds a newer number and leaves the new request in flight.
    if (inFlight_) {
        const int generation = ++flightGeneration_;
        QTimer::singleShot(1000, this, [this, generation] {
            if (generation == flightGeneration_)
                inFlight_ = false;
        });
    }
}

// Runs on move, resize and show, and does work only while bounds are pending on a visible window.
// ApplyOuter can itself cause moves and resizes, which come back here; the pending flag and the
// margin comparison keep that from repeating.
void TForm::ReconcileFrame()
{
    if (!outerPending_ || !isVisible() || !isWindow())
        return;
    const QMargins m = FrameMargins();
    if (m == appliedMargins_) {
        outerPending_ = m.isNull(); // else applied with the frame as it is
    } else {
        QRect outer = requestedOuter_;
        // A client size asked for early wins over the outer size computed with a zero frame:
        // client width 400 with margins of 8 and 8 makes the outer width 416.
        if (clientWidthAsked_ >= 0)
            outer.setWidth(clientWidthAsked_ + m.left() + m.right());
        if (clientHeightAsked_ >= 0)
            outer.setHeight(clientHeightAsked_ + m.top() + m.bottom());
        ApplyOuter(outer);
        // Kept while the bounds are still pending, so that the next attempt adds the real frame to
        // the client size and not to an already enlarged outer size.
        if (!outerPending_)
            clientWidthAsked_ = clientHeightAsked_ = -1;
    }
    if (!outerPending_ && activationWaits_) // after the layouts the new size sets off
        QTimer::singleShot(0, this, [this] { RunWaitingActivation(); });
}

int TForm::Left() const { return OuterRect().left(); }
int TForm::Top() const { return OuterRect().top(); }
int TForm::Width() const { return OuterRect().width(); }
int TForm::Height() const { return OuterRect().height(); }

void TForm::SetLeft(int value)
{
    // Starts from the bounds as asked for, so SetLeft followed by SetTop on a hidden form keeps
    // both values even though the window system has applied neither.
    QRect r = OuterRect();
    r.moveLeft(value);
    ApplyOuter(r);
}

void TForm::SetTop(int value)
{
    QRect r = OuterRect();
    r.moveTop(value);
    ApplyOuter(r);
}

void TForm::SetWidth(int value)
{
    // An explicit outer width replaces an earlier client width request; otherwise ReconcileFrame
    // would widen the form again once the frame is known. SetHeight and SetBounds do the same.
    clientWidthAsked_ = -1;
    QRect r = OuterRect();
    r.setWidth(value);
    ApplyOuter(r);
}

void TForm::SetHeight(int value)
{
    clientHeightAsked_ = -1;
    QRect r = OuterRect();
    r.setHeight(value);
    ApplyOuter(r);
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    clientWidthAsked_ = clientHeightAsked_ = -1;
    ApplyOuter(QRect(left, top, width, height));
}

int TForm::ClientWidth() const { return width(); }
int TForm::ClientHeight() const { return height(); }

void TForm::SetClientWidth(int value)
{
    // For an MDI child the form is the client area inside its subwindow, so it is resized directly
    // and no window frame is added.
    const QMargins m = SubWindow() ? QMargins() : FrameMargins();
    QRect r = OuterRect();
    r.setWidth(value + m.left() + m.right());
    if (SubWindow()) {
        resize(value, height());
        return;
    }
    ApplyOuter(r);
    // Set after ApplyOuter because that call decides whether the bounds are pending. With a known
    // frame the size is already exact and nothing needs remembering.
    clientWidthAsked_ = outerPending_ ? value : -1;
}

void TForm::SetClientHeight(int value)
{
    const QMargins m = SubWindow() ? QMargins() : FrameMargins();
    QRect r = OuterRect();
    r.setHeight(value + m.top() + m.bottom());
    if (SubWindow()) {
        resize(width(), value);
        return;
    }
    ApplyOuter(r);
    clientHeightAsked_ = outerPending_ ? value : -1;
}

void TForm::CenterOverMainForm()
{
    TForm *main = Application ? Application->MainForm() : nullptr;
    if (!main || main == this || formStyle_ == fsMDIChild)
        return;
    QRect r = OuterRect();
    // Uses outer bounds on both sides: a main form at left 100 and 1000 wide puts a form 400 wide
    // at left 400.
    r.moveTo(main->Left() + (main->Width() - r.width()) / 2, main->Top() + (main->Height() - r.height()) / 2);
    ApplyOuter(r);
}

void TForm::SetPosition(TPosition position)
{
    const bool changed = position != position_;
    position_ = position;
    if (changed && position == poMainFormCenter && isVisible())
        CenterOverMainForm();
}

TWindowState TForm::WindowState() const
{
    const QWidget *w = SubWindow() ? static_cast<const QWidget *>(SubWindow()) : this;
    const Qt::WindowStates s = w->windowState();
    if (s & Qt::WindowMinimized)
        return wsMinimized;
    if (s & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return wsMaximized;
    return wsNormal;
}

void TForm::SetWindowState(TWindowState state)
{
    QWidget *w = SubWindow() ? static_cast<QWidget *>(SubWindow()) : this;
    // The show calls would make a hidden form appear, so a hidden one only has its state set and
    // takes it when shown.
    if (w->isVisible()) {
        switch (state) {
        case wsNormal: w->showNormal(); break;
        case wsMinimized: w->showMinimized(); break;
        case wsMaximized: w->showMaximized(); break;
        }
        return;
    }
    switch (state) {
    case wsNormal: w->setWindowState(Qt::WindowNoState); break;
    case wsMinimized: w->setWindowState(Qt::WindowMinimized); break;
    case wsMaximized: w->setWindowState(Qt::WindowMaximized); break;
    }
}

void TForm::SetBorderStyle(TFormBorderStyle style)
{
    const auto fixed = [](TFormBorderStyle s) { return s == bsSingle || s == bsDialog || s == bsToolWindow; };
    // The size limits are lifted only when leaving a fixed style. Going from one sizeable style to
    // another keeps minimum and maximum sizes set elsewhere.
    if (fixed(style) && isWindow()) {
        setFixedSize(size());
    } else if (fixed(borderStyle_)) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    borderStyle_ = style;
    Qt::WindowFlags flags = windowFlags() & ~(Qt::FramelessWindowHint | Qt::Tool);
    if (style == bsNone)
        flags |= Qt::FramelessWindowHint;
    if (style == bsToolWindow || style == bsSizeToolWin)
        flags |= Qt::Tool;
    // Qt hides a visible widget when its window flags are replaced, so a form already on screen
    // has to be shown again afterwards.
    setWindowFlags(flags);
}

void TForm::SetBorderIcons(TBorderIcons icons)
{
    // The button hints are cleared first, so icons left out of the set disappear. A value of 3
    // gives the system menu, close and minimise buttons but no maximise button; biHelp changes
    // nothing here.
    Qt::WindowFlags flags = (windowFlags() & ~(Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                                               | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint))
                            | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (icons & biSystemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (icons & biMinimize)
        flags |= Qt::WindowMinimizeButtonHint;
    if (icons & biMaximize)
        flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
}

void TForm::SetColor(TColor color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorFromTColor(color));
    setPalette(pal);
    setAutoFillBackground(true);
}

// --- showing, activation, modal state ------------------------------------------

bool TForm::Visible() const
{
    if (QMdiSubWindow *sub = SubWindow())
        return sub->isVisible() && isVisible();
    return isVisible();
}

void TForm::Show()
{
    if (QMdiSubWindow *sub = SubWindow()) {
        show();
        sub->show();
        // Making the subwindow active sets off the area's subWindowActivated signal, which runs
        // the child's OnActivate. That is why this branch returns without calling Activate.
        if (mdiFrame_ && mdiFrame_->mdiArea_)
            mdiFrame_->mdiArea_->setActiveSubWindow(sub);
        return;
    }
    // Centring happens only on the way from hidden to visible; showing a form that is already
    // visible leaves it where the user put it.
    if (!isVisible() && position_ == poMainFormCenter)
        CenterOverMainForm();
    else if (!isVisible() && position_ == poScreenCenter)
        CenterOnScreen(*this);
    show();
    if (detail::PlatformActivation()) {
        raise();
        activateWindow();
    }
    // Runs the handler now without waiting for the window system. The WindowActivate event that
    // may follow finds this form already recorded and runs nothing.
    Activate();
}

void TForm::Hide()
{
    if (QMdiSubWindow *sub = SubWindow())
        sub->hide();
    else
        hide();
}

void TForm::Activate()
{
    if (g_lastActivated == this)
        return;
    // Recorded before the handler runs, so a handler that shows its own form again does not start
    // itself a second time. It is recorded even when no handler is set.
    g_lastActivated = this;
    if (!OnActivate)
        return;
    if (outerPending_ && isWindow() && isVisible() && formStyle_ != fsMDIChild && detail::PlatformActivation()
        && detail::FramesExpected()) {
        // A window manager that draws no frame never reports one: a second at
        // most. Without a window manager there is none to wait for.
        activationWaits_ = true;
        const int generation = ++activationGeneration_;
        QTimer::singleShot(1000, this, [this, generation] {
            if (generation == activationGeneration_)
                RunWaitingActivation();
        });
        return;
    }
    Dispatch([this] { OnActivate(this); });
}

void TForm::RunWaitingActivation()
{
    // Reached from the frame's arrival or from the one-second timer, whichever is first. Clearing
    // the flag before the handler and raising the counter make the later call do nothing.
    if (!activationWaits_)
        return;
    activationWaits_ = false;
    ++activationGeneration_;
    if (OnActivate)
        Dispatch([this] { OnActivate(this); });
}

bool TForm::Active() const
{
    if (formStyle_ == fsMDIChild)
        return mdiFrame_ && mdiFrame_->ActiveMDIChild() == this;
    return g_lastActivated == this;
}

int TForm::ShowModal()
{
    // A nested call on a form that is already modal starts no second loop and returns the result
    // held so far.
    if (modal_)
        return modalResult_;
    // Must come before modal_ is set, or hideEvent would take this hide for the end of the modal
    // state. Qt also applies a changed modality only when the window is shown anew.
    if (isVisible())
        hide();
    const QPointer<TForm> previous = g_lastActivated;
    modalResult_ = mrNone;
    modal_ = true;
    g_modalStack.append(this);
    setWindowModality(Qt::ApplicationModal);
    if (position_ == poMainFormCenter)
        CenterOverMainForm();
    else if (position_ == poScreenCenter)
        CenterOnScreen(*this);
    show();
    if (detail::PlatformActivation()) {
        raise();
        activateWindow();
    }
    // Each ShowModal activates the form.
    g_lastActivated = nullptr;
    // With the record cleared above, the handler runs even if this form was the last one
    // activated.
    Activate();

    // Handlers run during the loop may destroy the form, so members are touched afterwards only
    // while this pointer is set. A destroyed form returns mrCancel.
    const QPointer<TForm> self = this;
    auto finish = [&] {
        if (!self)
            return;
        if (modal_) {
            // Still modal (the loop or the script left it open): close it as
            // the close box would, and end the modal state whatever the close
            // query says.
            SetModalResult(modalResult_ ? modalResult_ : int(mrCancel));
            if (modal_)
                EndModalState();
        }
        g_modalStack.removeAll(this);
        setWindowModality(Qt::NonModal);
        // Returning to the form that opened this one is no activation.
        g_lastActivated = previous;
    };
    try {
        // An OnShow or OnActivate handler may already have set a result and ended the modal state;
        // the loop is then not entered.
        if (modal_)
            Services().RunModal(*this);
    } catch (...) {
        finish();
        throw;
    }
    finish();
    if (!self)
        return mrCancel;
    // Read before the release. A caFree chosen during the close was only noted, so the form stays
    // whole until its result has been taken.
    const int result = modalResult_;
    if (releaseAfterModal_) {
        releaseAfterModal_ = false;
        Release();
    }
    return result;
}

void TForm::SetModalResult(int result)
{
    modalResult_ = result;
    // A result on a form that is not modal is only stored. Inside the close handlers endingModal_
    // stops a second close sequence, but the new value stays: OnClose can turn mrOk into mrCancel
    // this way.
    if (!modal_ || result == mrNone || endingModal_)
        return;
    endingModal_ = true;
    bool done = false;
    TCloseAction action = caHide;
    Dispatch([&] { done = RunCloseSequence(true, action); });
    endingModal_ = false;
    // A refused query, caNone or an exception caught by Dispatch leaves done false. The form stays
    // modal and its result returns to mrNone, so a later result can try again.
    if (!done) {
        modalResult_ = mrNone;
        return;
    }
    if (action == caFree)
        releaseAfterModal_ = true;
    EndModalState();
}

void TForm::EndModalState()
{
    if (!modal_)
        return;
    // Cleared before hide, because hideEvent would otherwise see a modal form being hidden and end
    // the state again.
    modal_ = false;
    hide();
    emit ModalEnded();
}

// --- closing ---------------------------------------------------------------

bool TForm::CloseQuery()
{
    if (mdiArea_) {
        // The first child that refuses ends the query: later children and the frame's own handler
        // are not asked. A child without a handler counts as agreeing.
        for (int i = 0; i < MDIChildCount(); ++i) {
            TForm *child = MDIChildren(i);
            bool canClose = true;
            if (child && child->OnCloseQuery)
                child->OnCloseQuery(child, canClose);
            if (!canClose)
                return false;
        }
    }
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    return canClose;
}

bool TForm::RunCloseSequence(bool modalClose, TCloseAction &action)
{
    if (!CloseQuery())
        return false;
    // The default action, which OnClose may replace: an MDI child minimises unless it is closing
    // as a modal form, and other forms hide.
    action = (formStyle_ == fsMDIChild && !modalClose) ? caMinimize : caHide;
    if (OnClose)
        OnClose(this, action);
    return action != caNone;
}

void TForm::ApplyCloseAction(TCloseAction action)
{
    // For the main form the chosen action no longer matters: caNone has already ended the close in
    // RunCloseSequence, and the others all terminate.
    if (Application && Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    switch (action) {
    case caNone: break;
    case caHide: Hide(); break;
    case caMinimize: SetWindowState(wsMinimized); break;
    case caFree:
        Hide();
        Release();
        break;
    }
}

void TForm::Close()
{
    if (modal_) {
        SetModalResult(mrCancel);
        return;
    }
    // Stays false when a handler throws, since Dispatch catches the exception before the
    // assignment. The close action is then skipped and the form stays as it is.
    bool done = false;
    TCloseAction action = caHide;
    Dispatch([&] { done = RunCloseSequence(false, action); });
    if (done)
        ApplyCloseAction(action);
}

void TForm::Release()
{
    if (releasing_)
        return;
    // Deletion waits for the event loop, and until then this flag keeps the form out of the MDI
    // child list, its activation handler from running and a close event from starting a new
    // sequence.
    releasing_ = true;
    if (QMdiSubWindow *sub = SubWindow()) {
        // The child active before this one takes its place, and shows
        // maximised when this one was: the children of a frame are maximised
        // together, as one closing does not change.
        QMdiArea *area = sub->mdiArea();
        // Read, like the active child below, before the subwindow is hidden, since hiding it can
        // change what the area reports.
        const bool maximised = sub->isMaximized();
        QMdiSubWindow *next = nullptr;
        if (area && area->activeSubWindow() == sub) {
            // This order lists the most recently activated subwindow last, so the search runs
            // backwards. With history A, B, C and C closing, B is taken, or A if B is hidden.
            const QList<QMdiSubWindow *> history = area->subWindowList(QMdiArea::ActivationHistoryOrder);
            for (auto it = history.crbegin(); it != history.crend() && !next; ++it)
                if (*it != sub && (*it)->isVisible())
                    next = *it;
        }
        sub->hide();
        if (next) {
            area->setActiveSubWindow(next);
            if (maximised)
                next->showMaximized();
        }
        // The form is a child widget of its subwindow and is destroyed with it.
        sub->deleteLater();
    } else {
        deleteLater();
    }
}

void TForm::closeEvent(QCloseEvent *event)
{
    // The form manages its own visibility: the close sequence hides,
    // minimises, frees or keeps it.
    event->ignore();
    if (releasing_)
        return;
    Close();
}

// --- events ------------------------------------------------------------------

bool TForm::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        if (isWindow() && isVisible() && detail::PlatformActivation()) {
            // While a modal form is up, an activation event for another form is not recorded, so
            // the modal form remains the last activated one.
            TForm *modal = ActiveModalForm();
            if (!modal || modal == this)
                Activate();
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // Comes before the bookkeeping below, so the normal bounds are recorded after a late frame
        // has been applied.
        ReconcileFrame();
        if (isWindow() && isVisible() && formStyle_ != fsMDIChild) {
            if (inFlight_ && ActualOuter() == requestedOuter_)
                inFlight_ = false;
            // Bounds of a maximised or minimised window, or ones still on their way, are not
            // recorded; they would spoil what Width reports while minimised.
            if (!inFlight_ && windowState() == Qt::WindowNoState)
                normalOuter_ = ActualOuter();
        }
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

void TForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        detail::ApplyButtonlessTitle(this);
    // Done before OnShow, so the handler reads bounds that include the frame if it is already
    // known. Spontaneous shows, such as a restore from the taskbar, do not run OnShow.
    ReconcileFrame();
    if (!event->spontaneous() && OnShow)
        Dispatch([this] { OnShow(this); });
}

void TForm::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    // Hidden by other means while modal: the modal state ends with Cancel.
    if (modal_ && !endingModal_ && !event->spontaneous()) {
        if (modalResult_ == mrNone)
            modalResult_ = mrCancel;
        EndModalState();
    }
}

bool TForm::RunKeyDown(QKeyEvent *event)
{
    if (!OnKeyDown)
        return false;
    int key = VirtualKeyFromQtKey(event->key(), event->modifiers() & Qt::KeypadModifier);
    // A key without a virtual code is passed on without calling the handler. This also keeps 0
    // free to mean swallowed after the call.
    if (key == 0)
        return false;
    const TShiftState shift = ShiftFromModifiers(event->modifiers());
    Dispatch([&] { OnKeyDown(this, key, shift); });
    return key == 0;
}

void TForm::keyPressEvent(QKeyEvent *event)
{
    // All three must hold: a preview took place, for this very event, and the last delivery was to
    // this form. When the form itself has the focus no preview ran, so the handler runs here.
    const bool previewed = g_keyPreviewed && g_keyEvent == event && g_keyReceiver == this;
    if (!previewed && RunKeyDown(event)) {
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TForm::mousePressEvent(QMouseEvent *event)
{
    if (OnMouseDown) {
        // Buttons other than right and middle are reported as left.
        int button = mbLeft;
        if (event->button() == Qt::RightButton)
            button = mbRight;
        else if (event->button() == Qt::MiddleButton)
            button = mbMiddle;
        const TShiftState shift = ShiftFromMouse(event->modifiers(), event->buttons());
        const QPoint p = event->position().toPoint();
        Dispatch([&] { OnMouseDown(this, button, shift, p.x(), p.y()); });
        event->accept();
        return;
    }
    QMainWindow::mousePressEvent(event);
}

// --- MDI -----------------------------------------------------------------------

void TForm::SetFormStyle(TFormStyle style)
{
    if (style == formStyle_)
        return;
    if (style == fsMDIForm) {
        formStyle_ = style;
        mdiArea_ = new QMdiArea(this);
        setCentralWidget(mdiArea_);
        // The signal carries null when no subwindow is active any more. A child being released is
        // skipped, so its handler does not run while it waits for deletion.
        connect(mdiArea_, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow *sub) {
            auto *child = sub ? qobject_cast<TForm *>(sub->widget()) : nullptr;
            if (child && !child->releasing_ && child->OnActivate)
                Dispatch([child] { child->OnActivate(child); });
        });
        return;
    }
    if (style == fsMDIChild) {
        TForm *frame = nullptr;
        if (Application) {
            // The main form is preferred if it is a frame; otherwise the first frame in the
            // application's list is used.
            if (TForm *main = Application->MainForm(); main && main->mdiArea_)
                frame = main;
            for (int i = 0; !frame && i < Application->FormCount(); ++i)
                if (Application->Forms(i)->mdiArea_)
                    frame = Application->Forms(i);
        }
        // Thrown before any member changes, so a failed call leaves the form with its former style
        // and parent.
        if (!frame)
            throw Exception(LayerText("Cannot create form. No MDI forms are currently active"));
        // The style is set before the form is embedded because SubWindow depends on it, and Show
        // below must take the MDI path.
        formStyle_ = style;
        mdiFrame_ = frame;
        QMdiSubWindow *sub = frame->mdiArea_->addSubWindow(this);
        // Closing the subwindow must not delete the form; Release decides when both go.
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        Show();
        return;
    }
    formStyle_ = style;
    if (style == fsStayOnTop)
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

static QList<TForm *> MdiChildrenOf(const QMdiArea *area)
{
    QList<TForm *> result;
    if (!area)
        return result;
    // Children waiting for deletion are left out, so the count and the indexes agree. Releasing
    // child 0 of three makes the former child 1 the new child 0 at once.
    for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::CreationOrder)) {
        auto *child = qobject_cast<TForm *>(sub->widget());
        if (child && !child->Releasing())
            result.append(child);
    }
    return result;
}

int TForm::MDIChildCount() const { return int(MdiChildrenOf(mdiArea_).size()); }

TForm *TForm::MDIChildren(int index) const
{
    const QList<TForm *> children = MdiChildrenOf(mdiArea_);
    return index >= 0 && index < children.size() ? children[index] : nullptr;
}

TForm *TForm::ActiveMDIChild() const
{
    if (!mdiArea_)
        return nullptr;
    // The current subwindow, unlike the active one, is still reported while the application itself
    // is not active, so the answer survives a switch to another program.
    QMdiSubWindow *sub = mdiArea_->currentSubWindow();
    auto *child = sub ? qobject_cast<TForm *>(sub->widget()) : nullptr;
    return child && !child->releasing_ ? child : nullptr;
}

} // namespace plat
