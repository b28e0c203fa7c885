#pragma once
// The form: a top-level window of a program (or an MDI child inside a frame).
//
// Geometry: Left, Top, Width and Height are the window's outer bounds, frame
// included. Before the window system knows the frame (before showing, and
// always on the offscreen platform) the frame counts as zero; the requested
// outer bounds are kept and applied again once the frame is known, so a Set
// followed by a Get returns the same numbers. Maximised, the getters give the
// maximised outer bounds; minimised, the normal ones.
//
// Closing: Close() runs OnCloseQuery, then OnClose. An exception out of either
// (the silent abort too) ends the close and the window stays. Close() called
// from code runs the sequence inside Dispatch: a failure shows its error box
// there and the calling handler goes on. The close box and Alt+F4 take the
// same path. On a modal form Close ends the modal state with mrCancel; on the
// main form a completed close terminates the application; on another form
// the close action decides (caHide hides, caFree destroys later, caMinimize
// minimises, caNone keeps it).
//
// Activation: OnActivate runs when the program's active form changes to this
// form: at Show() of a form that is not already the active one and at each
// ShowModal. Returning to a form from a modal form it opened, from a message
// box or a common dialog, or from another program runs nothing. The layer
// keeps one record of the last activated form; Show() and ShowModal() run the
// activation at once (so that it is deterministic on every platform), and a
// window-system activation of another form of the program runs it too.
#include "Services.h"

#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <functional>

class QMdiArea;
class QMdiSubWindow;

namespace plat {

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TPosition { poDesigned, poMainFormCenter, poScreenCenter };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TFormStyle { fsNormal, fsMDIForm, fsMDIChild, fsStayOnTop };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
using TBorderIcons = int;

// Shift state bits of key and mouse events.
enum TShiftBit { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };
using TShiftState = int;
enum TMouseButton { mbLeft = 0, mbRight = 1, mbMiddle = 2 };

// Virtual key codes of the window system. Letters are 'A'..'Z', digits '0'..'9'.
enum : int {
    VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17, VK_MENU = 18,
    VK_PAUSE = 19, VK_CAPITAL = 20, VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33, VK_NEXT = 34,
    VK_END = 35, VK_HOME = 36, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40,
    VK_PRINT = 42, VK_SNAPSHOT = 44, VK_INSERT = 45, VK_DELETE = 46, VK_HELP = 47,
    VK_LWIN = 91, VK_APPS = 93,
    VK_NUMPAD0 = 96, VK_MULTIPLY = 106, VK_ADD = 107, VK_SUBTRACT = 109, VK_DECIMAL = 110,
    VK_DIVIDE = 111, VK_F1 = 0x70, VK_F12 = 0x7B, VK_F24 = 0x87, VK_NUMLOCK = 144, VK_SCROLL = 145,
    VK_OEM_1 = 0xBA, VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC, VK_OEM_MINUS = 0xBD,
    VK_OEM_PERIOD = 0xBE, VK_OEM_2 = 0xBF, VK_OEM_3 = 0xC0, VK_OEM_4 = 0xDB, VK_OEM_5 = 0xDC,
    VK_OEM_6 = 0xDD, VK_OEM_7 = 0xDE
};

// Qt key -> virtual key code (0 when the key has none). keypad selects the
// numeric keypad's codes for digits and operators.
int VirtualKeyFromQtKey(int qtKey, bool keypad = false);
TShiftState ShiftFromModifiers(Qt::KeyboardModifiers modifiers);
TShiftState ShiftFromMouse(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

class TForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm(QWidget *parent = nullptr);
    ~TForm() override;

    // Events; each runs through Dispatch when the window system fires it.
    std::function<void(QObject *)> OnCreate;   // run by TApplication::CreateForm
    std::function<void(QObject *)> OnActivate;
    std::function<void(QObject *)> OnShow;
    std::function<void(QObject *, bool &CanClose)> OnCloseQuery;
    std::function<void(QObject *, TCloseAction &Action)> OnClose;
    // Key as a virtual key code; setting it to 0 swallows the key.
    std::function<void(QObject *, int &Key, TShiftState Shift)> OnKeyDown;
    std::function<void(QObject *, int Button, TShiftState Shift, int X, int Y)> OnMouseDown;

    QString Caption() const;
    void SetCaption(const QString &caption);

    // Outer bounds (frame included).
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int value);
    void SetTop(int value);
    void SetWidth(int value);
    void SetHeight(int value);
    void SetBounds(int left, int top, int width, int height);
    // The client area (inside the frame).
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientWidth(int value);
    void SetClientHeight(int value);

    void Show();
    void Hide();
    bool Visible() const;
    int ShowModal();
    void Close();
    int ModalResult() const { return modalResult_; }
    // A non-zero result on a modal form closes it (through the close query).
    void SetModalResult(int result);
    bool InModalState() const { return modal_; }

    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool on) { keyPreview_ = on; }

    TPosition Position() const { return position_; }
    // poMainFormCenter centres the form over the main form at each showing;
    // set on a visible form it centres it at once.
    void SetPosition(TPosition position);

    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);

    void SetBorderStyle(TFormBorderStyle style);
    void SetBorderIcons(TBorderIcons icons);
    void SetColor(TColor color);

    // Runs OnActivate when this form is not the last activated form of the
    // program (Show and ShowModal call it; see above).
    void Activate();

    // MDI. A frame's central widget is a QMdiArea; a child is placed into the
    // application's MDI frame (its main form) at once, shown and made the
    // active child.
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle style);
    QMdiArea *MDIArea() const { return mdiArea_; }
    int MDIChildCount() const;
    TForm *MDIChildren(int index) const; // creation order; nullptr out of range
    TForm *ActiveMDIChild() const;       // nullptr when there is no child
    bool Active() const;                 // MDI child: the active child; else the active form

    // Destroys the form once control returns to the event loop.
    void Release();
    bool Releasing() const { return releasing_; }

    // Runs the close query alone (the MDI children's first, for a frame);
    // handler exceptions travel to the caller.
    bool CloseQuery();

signals:
    void ModalEnded();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    friend class FormEventFilter;
    bool RunCloseSequence(bool modalClose, TCloseAction &action); // throws handler exceptions
    void ApplyCloseAction(TCloseAction action);
    void EndModalState();
    QRect OuterRect() const;
    QRect ActualOuter() const;
    void ApplyOuter(const QRect &outer);
    QMargins FrameMargins() const;
    void ReconcileFrame();
    void CenterOverMainForm();
    bool RunKeyDown(QKeyEvent *event); // true when the key was swallowed
    QMdiSubWindow *SubWindow() const;

    int modalResult_ = 0;
    bool modal_ = false;
    bool endingModal_ = false;
    bool keyPreview_ = false;
    bool releasing_ = false;
    bool releaseAfterModal_ = false;
    TPosition position_ = poDesigned;
    TFormStyle formStyle_ = fsNormal;
    QMdiArea *mdiArea_ = nullptr;
    QPointer<TForm> mdiFrame_;
    // Outer bounds asked for before the frame was known, applied again when it is.
    bool outerPending_ = false;
    // An activation that waits for the frame: the first OnActivate (which may
    // load a large document) runs after the window has its final size, so
    // that nothing is laid out for a size the window then leaves at once.
    bool activationWaits_ = false;
    int activationGeneration_ = 0;
    void RunWaitingActivation();
    QRect requestedOuter_;
    QMargins appliedMargins_;
    QRect normalOuter_;      // the last outer bounds of the normal (restored) window
    bool inFlight_ = false;  // bounds asked of the window manager, not yet applied
    int flightGeneration_ = 0;
    // Client sizes asked for before the frame was known (-1: none): the outer
    // bounds grow by the frame once it is.
    int clientWidthAsked_ = -1;
    int clientHeightAsked_ = -1;
    TFormBorderStyle borderStyle_ = bsSizeable;
};

// The last activated form of the program (null before any activation).
TForm *LastActivatedForm();
// The innermost form in its modal state, or null.
TForm *ActiveModalForm();

namespace detail {
// Whether window-system activation events run OnActivate (besides Show and
// ShowModal). Off on the offscreen and minimal platforms, where no person
// switches windows and the platform's own activations arrive late.
bool PlatformActivation();
void SetPlatformActivation(bool on);
// A window asking for a title bar without buttons gets, under a window
// manager that draws buttons on every title bar (openbox), a border without
// a title bar instead. Called as the window is shown; nothing elsewhere.
void ApplyButtonlessTitle(QWidget *window);
// Whether a window manager may draw frames around the windows: false only on
// an X server where none runs (no _NET_SUPPORTING_WM_CHECK on the root
// window), whose windows never get a frame to wait for.
bool FramesExpected();
} // namespace detail

} // namespace plat
