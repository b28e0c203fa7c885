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
#include "TextControls.h"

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
class QMenu;
class QMenuBar;
class QTimer;
class QHBoxLayout;

namespace plat {

using TNotifyEvent = std::function<void(QObject *Sender)>;
// Button is a TMouseButton, Shift a TShiftState, X and Y in the control's own
// coordinates.
using TMouseEvent = std::function<void(QObject *Sender, int Button, int Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(QObject *Sender, int Shift, int X, int Y)>;
using TKeyPressEvent = std::function<void(QObject *Sender, QChar &Key)>;

// The standard colours (0x00BBGGRR) beside clBlack, clGray, clWindow and
// clWindowText of TextControls.h.
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBtnFace = TColor(0x8000000F);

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
    void SetHint(const QString &hint) { setToolTip(hint); }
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

// ---------------------------------------------------------------------------
// Lists

// The entries of a list box or a combo box.
class TItemStrings {
public:
    virtual ~TItemStrings() = default;
    int Count() const { return RawCount(); }
    // Appends an entry (a character 0 ends it); returns its index.
    int Add(const QString &s);
    void Insert(int index, const QString &s);
    // Nothing happens for an index outside the list.
    void Delete(int index);
    // Raises "List index out of bounds (%d)" outside the list.
    QString operator[](int index) const;
    QString Strings(int index) const { return (*this)[index]; }
    void SetStrings(int index, const QString &s);
    int IndexOf(const QString &s) const;
    void Clear();
    void Assign(const QStringList &list);
    QStringList ToList() const;
    // The file cut into entries at CR LF, LF and a lone CR; a last line
    // without a line end is an entry; a character 0 ends the list. Windows-1251
    // (UTF-8 by the plain-text rule). Raises EFOpenError; the list stays as it
    // was on failure.
    void LoadFromFile(const QString &path);
    // Every entry followed by CR LF, the last one too (empty list: zero
    // bytes), written whole. Raises EFCreateError or EInOutError.
    void SaveToFile(const QString &path) const;

protected:
    virtual int RawCount() const = 0;
    virtual QString RawGet(int index) const = 0;
    virtual void RawSet(int index, const QString &s) = 0;
    virtual void RawInsert(int index, const QString &s) = 0;
    virtual void RawRemove(int index) = 0;
    virtual void RawClear() = 0;
    virtual void RawAssign(const QStringList &list);
};

class TListBox;
class TListBoxStrings : public TItemStrings {
public:
    explicit TListBoxStrings(TListBox *owner) : owner_(owner) {}

protected:
    int RawCount() const override;
    QString RawGet(int index) const override;
    void RawSet(int index, const QString &s) override;
    void RawInsert(int index, const QString &s) override;
    void RawRemove(int index) override;
    void RawClear() override;
    void RawAssign(const QStringList &list) override;

private:
    TListBox *owner_;
};

class TListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TListBox(QWidget *parent = nullptr);
    TItemStrings &Items() { return items_; }
    const TItemStrings &Items() const { return items_; }
    // -1 when nothing is selected; writing -1 clears the selection. Writing
    // runs no handler.
    int ItemIndex() const;
    void SetItemIndex(int index);
    // Entries run down each column and on into the next; 0 is one column.
    int Columns() const { return columns_; }
    void SetColumns(int columns);
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int pixels);
    void SetColor(TColor color);
    // A person's choice of an entry (mouse or keys).
    TNotifyEvent OnClick;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void UpdateGrid();
    TListBoxStrings items_;
    int columns_ = 0;
    int itemHeight_ = 0;
};

class TComboBox;
class TComboStrings : public TItemStrings {
public:
    explicit TComboStrings(TComboBox *owner) : owner_(owner) {}

protected:
    int RawCount() const override;
    QString RawGet(int index) const override;
    void RawSet(int index, const QString &s) override;
    void RawInsert(int index, const QString &s) override;
    void RawRemove(int index) override;
    void RawClear() override;
    void RawAssign(const QStringList &list) override;

private:
    TComboBox *owner_;
};

// An editable combo box. Text written from code runs no handler; SelText
// written replaces the selected part of the edit field and runs OnChange
// (through dispatch, as the edit field's change notice does). OnChange runs
// on typing and on picking an entry. OnKeyPress sees each typed character and
// may replace it; QChar(0) drops the key.
class TComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TComboBox(QWidget *parent = nullptr);
    TItemStrings &Items() { return items_; }
    const TItemStrings &Items() const { return items_; }
    QString Text() const { return currentText(); }
    void SetText(const QString &text);
    QString SelText() const;
    void SetSelText(const QString &text);
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index);
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool on) { setVisible(on); }
    int Width() const { return width(); }

    TNotifyEvent OnChange;
    TKeyPressEvent OnKeyPress;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    friend class TComboStrings;
    TComboStrings items_;
    int quiet_ = 0;       // > 0 while code changes the text
    bool reposting_ = false;
};

// A combo box of named colours with a swatch each. Selected is the chosen
// colour; a colour not in the list is added as a custom entry.
class TColorBox : public QComboBox {
    Q_OBJECT
public:
    explicit TColorBox(QWidget *parent = nullptr);
    TColor Selected() const;
    void SetSelected(TColor color); // runs no handler
    TNotifyEvent OnChange;          // a person's choice

private:
    void AddColor(TColor color, const QString &name);
    int quiet_ = 0;
};

// ---------------------------------------------------------------------------
// Status bar, pages, timer

class TStatusPanel {
public:
    QString Text() const;
    void SetText(const QString &text);
    int Width() const;
    void SetWidth(int pixels);
    void SetAlignment(TAlignment alignment);

private:
    friend class TStatusBar;
    explicit TStatusPanel(QLabel *label) : label_(label) {}
    QLabel *label_;
};

// Panels side by side from the left; the last one takes the rest of the
// width. SimpleText shows one text across the bar instead of the panels.
class TStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget *parent = nullptr);
    ~TStatusBar() override;
    TStatusPanel &AddPanel(int width);
    TStatusPanel &Panels(int index); // raises "List index out of bounds (%d)" outside
    int PanelCount() const { return int(panels_.size()); }
    QString SimpleText() const { return simpleText_; }
    void SetSimpleText(const QString &text);
    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool on);
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool on) { setVisible(on); }

private:
    QWidget *box_;
    QHBoxLayout *layout_;
    QLabel *simple_;
    QList<TStatusPanel *> panels_;
    QString simpleText_;
    bool simplePanel_ = false;
};

class TPageControl;

// A page of a page control; its caption is the tab's text.
class TTabSheet : public QWidget {
    Q_OBJECT
public:
    // Added as the control's last page.
    explicit TTabSheet(TPageControl *owner, const QString &caption = QString());
    QString Caption() const { return caption_; }
    void SetCaption(const QString &caption);
    int PageIndex() const;
    TPageControl *PageControl() const { return owner_; }

private:
    TPageControl *owner_;
    QString caption_;
};

class TPageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit TPageControl(QWidget *parent = nullptr);
    int PageCount() const { return count(); }
    TTabSheet *Pages(int index) const; // raises "List index out of bounds (%d)" outside
    TTabSheet *ActivePage() const;
    void SetActivePage(TTabSheet *page);
    int ActivePageIndex() const { return currentIndex(); }
    void SetActivePageIndex(int index) { setCurrentIndex(index); }
    TImageList *Images() const { return images_; }
    void SetImages(TImageList *images) { images_ = images; }
    void SetPageImage(TTabSheet *page, int imageIndex);
    TNotifyEvent OnChange; // a person switched the page

private:
    TImageList *images_ = nullptr;
    int quiet_ = 0;
    friend class TTabSheet;
};

// A timer, running from creation. Interval in milliseconds (1000 unless
// set); a shorter interval than 10 ms is raised to 10; 0 stops it.
class TTimer : public QObject {
    Q_OBJECT
public:
    explicit TTimer(QObject *parent = nullptr, int interval = 1000);
    int Interval() const { return interval_; }
    void SetInterval(int ms);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // The period the timer really runs at (0 when stopped).
    int EffectiveInterval() const;
    TNotifyEvent OnTimer;

private:
    void Restart();
    QTimer *timer_;
    int interval_ = 1000;
    bool enabled_ = true;
};

} // namespace plat
