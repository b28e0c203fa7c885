#pragma once
// The controls of the forms: menus and actions, tool bars and buttons, labels
// and panels, list, combo, check and colour boxes, the status bar, the page
// control and the timer.
//
// Handlers are std::function members taking the sender. Whatever reaches a
// handler from the window system (a signal, an event, a timer tick) runs
// through Dispatch, so a failure shows the standard error box and goes no
// further. A call from code (Click(), SetChecked of a check box, ...) runs the
// handler in the caller: its failures and the silent abort travel up.
//
// Getters and setters keep the window system's names in PascalCase
// (Caption/SetCaption, Down/SetDown); the Qt API of the widget stays usable.
#include "Exceptions.h"
#include "Forms.h"
#include "Graphics.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QList>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStringList>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <functional>

class QMainWindow;
class QMenuBar;

namespace plat {

using TNotifyEvent = std::function<void(QObject *Sender)>;
// Button is a TMouseButton, Shift a TShiftState, X and Y in the control's own
// coordinates.
using TMouseEvent = std::function<void(QObject *Sender, int Button, int Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(QObject *Sender, int Shift, int X, int Y)>;
using TKeyPressEvent = std::function<void(QObject *Sender, QChar &Key)>;

// ---------------------------------------------------------------------------
// Pictures, actions, menus

// Pictures by index. Fill the list before items and buttons name an index:
// they look their picture up when the index or the list is set.
class TImageList : public QObject {
    Q_OBJECT
public:
    explicit TImageList(QObject *parent = nullptr);
    int Add(const QIcon &icon); // returns the new index
    QIcon Icon(int index) const; // a null icon outside the list
    int Count() const { return int(icons_.size()); }
    void Clear() { icons_.clear(); }

private:
    QList<QIcon> icons_;
};

class TAction : public QObject {
    Q_OBJECT
public:
    explicit TAction(const QString &caption = QString(), QObject *parent = nullptr);
    QString Caption() const { return caption_; }
    void SetCaption(const QString &caption);
    QString Hint() const { return hint_; }
    void SetHint(const QString &hint);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool Visible() const { return visible_; }
    void SetVisible(bool on);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    QKeySequence ShortCut() const { return shortCut_; }
    void SetShortCut(const QKeySequence &keys);

    // Runs OnExecute with the action as sender; false when there is none.
    bool Execute();
    TNotifyEvent OnExecute;

signals:
    void Changed();

private:
    QString caption_;
    QString hint_;
    bool enabled_ = true;
    bool visible_ = true;
    int imageIndex_ = -1;
    QKeySequence shortCut_;
};

class TActionList : public QObject {
    Q_OBJECT
public:
    explicit TActionList(QObject *parent = nullptr);
    void Add(TAction *action);
    TAction *Actions(int index) const; // raises "List index out of bounds (%d)" outside
    int Count() const { return int(actions_.size()); }
    TImageList *Images() const { return images_; }
    void SetImages(TImageList *images) { images_ = images; }

private:
    QList<TAction *> actions_;
    TImageList *images_ = nullptr;
};

class TMenu;

// A menu item: owns a QAction, and a QMenu once it has sub-items. Caption "-"
// makes a separator; "&" marks the accelerator. A shortcut works while any
// window of the program is active, unless a modal window is open.
class TMenuItem : public QObject {
    Q_OBJECT
public:
    explicit TMenuItem(const QString &caption = QString(), QObject *parent = nullptr);
    ~TMenuItem() override;

    QString Caption() const { return caption_; }
    void SetCaption(const QString &caption);
    bool IsSeparator() const { return caption_ == QLatin1String("-"); }
    // A check mark; a person's choice of the item does not change it.
    bool Checked() const { return checked_; }
    void SetChecked(bool on);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    // The item's own list, else its parent's, else its menu's.
    TImageList *Images() const;
    QKeySequence ShortCut() const;
    void SetShortCut(const QKeySequence &keys);
    bool Enabled() const;
    void SetEnabled(bool on);
    bool Visible() const;
    void SetVisible(bool on);
    QString Hint() const { return hint_; }
    void SetHint(const QString &hint);
    // The item's picture (from the image list), null without one.
    QIcon Icon() const;

    // Sub-items in design order.
    void Add(TMenuItem *item);
    void Insert(int index, TMenuItem *item);
    TMenuItem *Items(int index) const; // raises "List index out of bounds (%d)" outside
    int Count() const { return int(items_.size()); }
    int MenuIndex() const;             // index in its parent, -1 without one
    TMenuItem *Parent() const { return parent_; }

    // Runs the command as if chosen: the bound action's OnExecute, else
    // OnClick, with no dispatch.
    void Click();
    TNotifyEvent OnClick;

    // The item shows the action's caption, hint, state, picture and shortcut
    // and runs its OnExecute.
    void SetAction(TAction *action);
    TAction *LinkedAction() const { return linked_; }

    QAction *Action() const { return action_; }
    QMenu *Menu(); // the sub-menu, created on first use
    bool HasMenu() const { return menu_ != nullptr; }

private:
    friend class TMenu;
    void SetRoot(TMenu *root);
    void RefreshIcon();
    void SyncFromAction();
    void Triggered();

    QAction *action_;
    QMenu *menu_ = nullptr;
    QString caption_;
    QString hint_;
    bool checked_ = false;
    int imageIndex_ = -1;
    TMenuItem *parent_ = nullptr;
    TMenu *root_ = nullptr;
    QList<TMenuItem *> items_;
    QPointer<TAction> linked_;
};

// What the main menu and the pop-up menu share: top-level items and a picture list.
class TMenu : public QObject {
    Q_OBJECT
public:
    void Add(TMenuItem *item);
    TMenuItem *Items(int index) const; // raises "List index out of bounds (%d)" outside
    int Count() const { return int(items_.size()); }
    TImageList *Images() const { return images_; }
    void SetImages(TImageList *images);

protected:
    explicit TMenu(QObject *parent) : QObject(parent) {}
    virtual void AttachAction(QAction *action) = 0;

private:
    QList<TMenuItem *> items_;
    TImageList *images_ = nullptr;
};

// The menu bar of a main window.
class TMainMenu : public TMenu {
    Q_OBJECT
public:
    explicit TMainMenu(QMainWindow *owner);
    QMenuBar *MenuBar() const { return bar_; }

protected:
    void AttachAction(QAction *action) override;

private:
    QMenuBar *bar_;
};

class TPopupMenu : public TMenu {
    Q_OBJECT
public:
    explicit TPopupMenu(QObject *parent = nullptr);
    ~TPopupMenu() override;
    // Shows the menu at a screen position.
    void Popup(const QPoint &globalPos);
    // Makes it the widget's context menu (right click, menu key).
    void AttachTo(QWidget *widget);
    QMenu *Menu() const { return menu_; }
    TNotifyEvent OnPopup;

protected:
    void AttachAction(QAction *action) override;

private:
    QPointer<QMenu> menu_;
};

// ---------------------------------------------------------------------------
// Tool bars and buttons

class TToolButton;

class TToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit TToolBar(QWidget *parent = nullptr);
    bool Flat() const { return flat_; }
    void SetFlat(bool on);
    int Height() const { return height(); }
    void SetHeight(int pixels);
    int ButtonWidth() const { return buttonWidth_; }
    int ButtonHeight() const { return buttonHeight_; }
    void SetButtonSize(int width, int height);
    bool ShowCaptions() const { return showCaptions_; }
    void SetShowCaptions(bool on);
    TImageList *Images() const { return images_; }
    void SetImages(TImageList *images);
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool on) { setVisible(on); }

    void AddButton(TToolButton *button);
    // A picture button at the end of the bar: its object name, a stock
    // picture (theme icon, bundled fallback) and its hint, which also names
    // it for screen readers.
    TToolButton *AddPictureButton(const QString &name, const QString &iconName, const QString &hint);
    void AddSeparator(int width = 8);
    void AddControl(QWidget *control);
    int ButtonCount() const { return int(buttons_.size()); }
    TToolButton *Buttons(int index) const; // raises "List index out of bounds (%d)" outside

private:
    QList<TToolButton *> buttons_;
    TImageList *images_ = nullptr;
    bool flat_ = true;
    bool showCaptions_ = false;
    int buttonWidth_ = 23;
    int buttonHeight_ = 22;
};

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

// A tool bar's button. Check style: a person's click toggles Down, then runs
// OnClick; SetDown runs nothing; Click() runs OnClick without toggling.
class TToolButton : public QToolButton {
    Q_OBJECT
public:
    explicit TToolButton(QWidget *parent = nullptr);
    TToolButtonStyle Style() const { return style_; }
    void SetStyle(TToolButtonStyle style);
    bool Down() const;
    void SetDown(bool on);
    QString Caption() const { return caption_; }
    void SetCaption(const QString &caption);
    QString Hint() const { return hint_; }
    void SetHint(const QString &hint);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index); // from the tool bar's image list
    void SetGlyph(const QIcon &icon); // a picture of its own
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool on) { setEnabled(on); }
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool on) { setVisible(on); }

    // Shows the item's caption, hint and picture and runs its command; a
    // drop-down button drops down the item's sub-items.
    void SetMenuItem(TMenuItem *item);
    TMenuItem *MenuItem() const { return item_; }
    // The menu a drop-down button drops down (when not bound to an item).
    void SetDropdownMenu(TPopupMenu *menu);

    // OnClick, else the bound item's command; no toggling, no dispatch.
    void Click();
    TNotifyEvent OnClick;

    void UpdateLook(); // picture and text from the current settings

private:
    void UserClicked();

    TToolButtonStyle style_ = tbsButton;
    QString caption_;
    QString hint_;
    int imageIndex_ = -1;
    QIcon glyph_;
    bool down_ = false;
    QPointer<TMenuItem> item_;
    QPointer<TPopupMenu> dropdown_;
};

// A flat button with a caption and/or picture. With GroupIndex > 0 it stays
// down when clicked and the other buttons of its group (same parent, same
// GroupIndex) go up; AllowAllUp lets a click raise it again.
class TSpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget *parent = nullptr);
    QString Caption() const { return text(); }
    void SetCaption(const QString &caption);
    QString Hint() const { return toolTip(); }
    void SetHint(const QString &hint);
    void SetGlyph(const QIcon &icon);
    bool Flat() const { return autoRaise(); }
    void SetFlat(bool on) { setAutoRaise(on); }
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int index);
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool on) { allowAllUp_ = on; }
    bool Down() const { return down_; }
    void SetDown(bool on);
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool on) { setVisible(on); }

    void Click(); // runs OnClick, no dispatch
    TNotifyEvent OnClick;

private:
    void UpdateStyle();
    void UserClicked();
    int groupIndex_ = 0;
    bool allowAllUp_ = false;
    bool down_ = false;
};

// A push button. After OnClick a non-zero ModalResult is given to the form the
// button sits on (which ends a modal showing). Default: Enter pressed anywhere
// on the form (and not taken by the focused control) presses it; Cancel: Esc
// does.
class TButton : public QPushButton {
    Q_OBJECT
public:
    explicit TButton(QWidget *parent = nullptr);
    TButton(const QString &caption, QWidget *parent);
    ~TButton() override;
    QString Caption() const { return text(); }
    void SetCaption(const QString &caption);
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }
    bool Default() const { return default_; }
    void SetDefault(bool on);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool on);
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool on) { setVisible(on); }
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool on) { setEnabled(on); }

    // Runs OnClick, then hands the modal result to the form (also when
    // OnClick fails); no dispatch.
    void Click();
    TNotifyEvent OnClick;

    // The form the button sits on (the nearest TForm above it), or null.
    TForm *OwningForm() const;

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    virtual void AfterClick();

private:
    void WatchForm();
    QPointer<QWidget> watched_;
    int modalResult_ = mrNone;
    bool default_ = false;
    bool cancel_ = false;
};

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };

// A push button with a picture and a kind. OK, Cancel, Yes, No, All (and
// Abort, Retry, Ignore) set the matching ModalResult; OK and Yes are the
// default button, Cancel the cancel button; Close closes the form; Help and
// Custom close nothing. A kind's caption is taken only while the caption is
// empty.
class TBitBtn : public TButton {
    Q_OBJECT
public:
    explicit TBitBtn(QWidget *parent = nullptr);
    TBitBtn(const QString &caption, QWidget *parent);
    TBitBtnKind Kind() const { return kind_; }
    void SetKind(TBitBtnKind kind);
    void SetGlyph(const QIcon &icon);

protected:
    void AfterClick() override;

private:
    TBitBtnKind kind_ = bkCustom;
};

// Check box: writing a changed Checked runs OnClick (in the caller), as a
// person's click does (through dispatch).
class TCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TCheckBox(const QString &caption = QString(), QWidget *parent = nullptr);
    QString Caption() const { return text(); }
    void SetCaption(const QString &caption) { setText(caption); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool on);
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool on) { setVisible(on); }
    TNotifyEvent OnClick;
};

// Radio button: OnClick runs when it becomes checked, by a click or by
// writing Checked true from code.
class TRadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit TRadioButton(const QString &caption = QString(), QWidget *parent = nullptr);
    QString Caption() const { return text(); }
    void SetCaption(const QString &caption) { setText(caption); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool on);
    TNotifyEvent OnClick;

private:
    bool fromCode_ = false;
};

// ---------------------------------------------------------------------------
// Labels, pictures and panels

class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(const QString &caption = QString(), QWidget *parent = nullptr);
    // A label at its place, sized to its text (a wider substitute font does
    // not cut it).
    static TLabel *At(QWidget *parent, const QString &caption, int left, int top);
    QString Caption() const { return text(); }
    void SetCaption(const QString &caption);
    int Left() const { return x(); }
    void SetLeft(int left) { move(left, y()); }
    int Top() const { return y(); }
    void SetTop(int top) { move(x(), top); }
    int Width() const { return width(); }
    void SetWidth(int w) { resize(w, height()); }
    int Height() const { return height(); }
    void SetHeight(int h) { resize(width(), h); }
    void SetBounds(int left, int top, int w, int h) { setGeometry(left, top, w, h); }
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool on) { setVisible(on); }
    // Sized to its caption whenever the caption changes (on by default).
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    bool Transparent() const { return !autoFillBackground(); }
    void SetTransparent(bool on) { setAutoFillBackground(!on); }
    QFont Font() const { return font(); }
    void SetFont(const QFont &f);
    void SetColor(TColor color);     // background (makes it opaque)
    void SetFontColor(TColor color);

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    bool autoSize_ = true;
    bool pressed_ = false;
};

enum TPanelBevel { bvNone, bvLowered, bvRaised };

// A panel: a frame with an optional caption drawn in its centre, in its font.
class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget *parent = nullptr);
    QString Caption() const { return caption_; }
    void SetCaption(const QString &caption);
    void SetBevelOuter(TPanelBevel bevel);
    void SetColor(TColor color);
    TColor Color() const { return color_; }
    int ClientWidth() const { return contentsRect().width(); }
    int ClientHeight() const { return contentsRect().height(); }
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool on) { setVisible(on); }
    int Width() const { return width(); }
    void SetWidth(int w);
    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QString caption_;
    TColor color_ = clBtnFace;
};

// The ruler band: a panel whose children are placed by their own bounds.
class TCoolBar : public TPanel {
    Q_OBJECT
public:
    explicit TCoolBar(QWidget *parent = nullptr);
};

class TImage : public QLabel {
    Q_OBJECT
public:
    explicit TImage(QWidget *parent = nullptr);
    void SetPicture(const QPixmap &picture);
    void SetPicture(const QIcon &icon); // drawn at the image's size
    bool Stretch() const { return hasScaledContents(); }
    void SetStretch(bool on) { setScaledContents(on); }
    TNotifyEvent OnClick;

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
};

enum TShapeType { stRectangle, stSquare, stRoundRect, stEllipse, stCircle };

class TShape : public QWidget {
    Q_OBJECT
public:
    explicit TShape(QWidget *parent = nullptr);
    TColor BrushColor() const { return brush_; }
    void SetBrushColor(TColor color);
    TColor PenColor() const { return pen_; }
    void SetPenColor(TColor color);
    void SetShape(TShapeType shape);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    TColor brush_ = clWhite;
    TColor pen_ = clBlack;
    TShapeType shape_ = stRectangle;
};

class TBevel : public QFrame {
    Q_OBJECT
public:
    explicit TBevel(QWidget *parent = nullptr);
};

class TGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TGroupBox(const QString &caption = QString(), QWidget *parent = nullptr);
    QString Caption() const { return title(); }
    void SetCaption(const QString &caption) { setTitle(caption); }
};

} // namespace plat

// Lists, the status bar, pages and the timer.
#include "Controls_lists.h"
