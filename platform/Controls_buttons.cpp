// Tool bars, tool and speed buttons, push buttons, check boxes and radio buttons.
#include "Controls.h"
#include "Accessibility.h"
#include "Dispatch.h"
#include "Icons.h"

#include <QKeyEvent>
#include <QMenu>

namespace plat {

// --- TToolBar --------------------------------------------------------------

TToolBar::TToolBar(QWidget *parent) : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
    // The View menu's check marks are the one record of which bars are shown:
    // the main window's own tool bar menu must not hide them behind its back.
    toggleViewAction()->setVisible(false);
    setIconSize(QSize(16, 16));
}

// The flag is kept as well as applied, so that AddButton can give it to buttons added later.
void TToolBar::SetFlat(bool on)
{
    flat_ = on;
    for (TToolButton *b : std::as_const(buttons_))
        b->setAutoRaise(on);
}

void TToolBar::SetHeight(int pixels)
{
    setFixedHeight(pixels);
}

// Each button reads the size back in UpdateLook: an ordinary button takes it as its minimum, a
// separator only its height.
void TToolBar::SetButtonSize(int width, int height)
{
    buttonWidth_ = width;
    buttonHeight_ = height;
    for (TToolButton *b : std::as_const(buttons_))
        b->UpdateLook();
}

void TToolBar::SetShowCaptions(bool on)
{
    showCaptions_ = on;
    for (TToolButton *b : std::as_const(buttons_))
        b->UpdateLook();
}

// Only the pointer is kept here. Each button fetches its own picture from the list by image index
// in UpdateLook, so the list must outlive its use by the bar.
void TToolBar::SetImages(TImageList *images)
{
    images_ = images;
    for (TToolButton *b : std::as_const(buttons_))
        b->UpdateLook();
}

void TToolBar::AddButton(TToolButton *button)
{
    buttons_.append(button);
    button->setParent(this);
    button->setAutoRaise(flat_);
    addWidget(button);
    // Comes last because UpdateLook takes the size, the pictures and the caption setting from the
    // parent bar, which a button made elsewhere has only from here on.
    button->UpdateLook();
}

// The hint doubles as the accessible name, since a button with only a picture has no text to read
// out.
TToolButton *TToolBar::AddPictureButton(const QString &name, const QString &iconName, const QString &hint)
{
    auto *b = new TToolButton(this);
    b->setObjectName(name);
    b->SetGlyph(StockIcon(iconName));
    b->SetHint(hint);
    b->setAccessibleName(hint);
    AddButton(b);
    return b;
}

void TToolBar::AddSeparator(int width)
{
    Q_UNUSED(width);
    // Qt's own separator is not entered in buttons_, so the indexes of Buttons() do not count it.
    addSeparator();
}

// The bar takes ownership of the control but does not list it in buttons_: flat look, button size
// and captions do not reach it.
void TToolBar::AddControl(QWidget *control)
{
    addWidget(control);
}

// Valid indexes run from 0 to the number of added buttons less one; others throw.
TToolButton *TToolBar::Buttons(int index) const
{
    if (index < 0 || index >= buttons_.size())
        throw EStringListError::IndexOutOfBounds(index);
    return buttons_[index];
}

// --- TToolButton -----------------------------------------------------------

TToolButton::TToolButton(QWidget *parent) : QToolButton(parent)
{
    // A click must not take the keyboard focus from the control the user is working in.
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QToolButton::clicked, this, [this] { UserClicked(); });
}

void TToolButton::UserClicked()
{
    // Qt has already toggled a check-style button; record the new state.
    if (style_ == tbsCheck)
        down_ = isChecked();
    Dispatch([this] { Click(); });
}

void TToolButton::SetStyle(TToolButtonStyle style)
{
    style_ = style;
    // Must come before setChecked, which Qt ignores on a button that is not checkable. down_
    // outlives a change of style, so the check mark can be restored from it.
    setCheckable(style == tbsCheck);
    if (style == tbsCheck)
        setChecked(down_);
    UpdateLook();
}

bool TToolButton::Down() const
{
    return down_;
}

// A checkable button shows the state as its check mark, another one as being pressed. Neither way
// runs Click.
void TToolButton::SetDown(bool on)
{
    down_ = on;
    if (isCheckable()) {
        // setChecked would emit toggled; a change made by code is not announced as the user's.
        const QSignalBlocker block(this);
        setChecked(on);
    } else {
        setDown(on);
    }
}

void TToolButton::SetCaption(const QString &caption)
{
    caption_ = caption;
    UpdateLook();
}

void TToolButton::SetHint(const QString &hint)
{
    hint_ = hint;
    UpdateLook();
}

void TToolButton::SetImageIndex(int index)
{
    imageIndex_ = index;
    UpdateLook();
}

void TToolButton::SetGlyph(const QIcon &icon)
{
    glyph_ = icon;
    UpdateLook();
}

void TToolButton::SetMenuItem(TMenuItem *item)
{
    item_ = item;
    UpdateLook();
}

void TToolButton::SetDropdownMenu(TPopupMenu *menu)
{
    dropdown_ = menu;
    UpdateLook();
}

// A handler of the button's own takes the place of the menu item's click; the two never both run
// from here.
void TToolButton::Click()
{
    if (OnClick)
        OnClick(this);
    else if (item_)
        item_->Click();
}

// Works out the whole appearance anew from the fields, the menu item and the parent bar, so the
// setters can call it in any order. The button's own caption and hint win over the item's.
void TToolButton::UpdateLook()
{
    auto *bar = qobject_cast<TToolBar *>(parentWidget());
    const bool separator = style_ == tbsSeparator || style_ == tbsDivider;
    setEnabled(separator ? false : isEnabled());

    QString caption = caption_;
    QString hint = hint_;
    QIcon icon = glyph_;
    // A picture from the bar's list replaces the button's own glyph; the menu item's icon is used
    // only if neither gives one.
    if (bar && bar->Images() && imageIndex_ >= 0)
        icon = bar->Images()->Icon(imageIndex_);
    if (item_) {
        if (caption.isEmpty())
            caption = item_->Caption();
        if (hint.isEmpty())
            hint = item_->Hint();
        if (icon.isNull())
            icon = item_->Icon();
    }
    if (separator) {
        caption.clear();
        icon = QIcon();
    }
    setIcon(icon);
    setText(caption);
    // Without a hint the caption serves, less its accelerator marks: "&Open" gives the tip "Open".
    setToolTip(hint.isEmpty() ? QString(caption).remove(QLatin1Char('&')) : hint);
    RefreshAccessibleName(this);

    // Outside a bar a caption is shown beside the picture; inside one ShowCaptions decides. A
    // button without a picture shows its text even with captions off, or it would be blank.
    const bool captions = !bar || bar->ShowCaptions() || icon.isNull();
    if (icon.isNull())
        setToolButtonStyle(Qt::ToolButtonTextOnly);
    else
        setToolButtonStyle(captions && !caption.isEmpty() ? Qt::ToolButtonTextBesideIcon
                                                          : Qt::ToolButtonIconOnly);

    // The menu item's own entries win over the dropdown menu, which serves when the item is absent
    // or has none.
    QMenu *menu = nullptr;
    if (style_ == tbsDropDown) {
        if (item_ && item_->Count() > 0)
            menu = item_->Menu();
        else if (dropdown_)
            menu = dropdown_->Menu();
    }
    // Set even when null, so that a button which stops being a drop-down loses its earlier menu.
    setMenu(menu);
    // With a handler the arrow opens the menu and the rest of the button runs the handler; without
    // one the whole button opens the menu. OnClick is looked at here, so assigning it later shows
    // at the next UpdateLook.
    if (menu)
        setPopupMode(OnClick ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);

    if (bar) {
        if (separator)
            setFixedSize(8, bar->ButtonHeight());
        else
            setMinimumSize(bar->ButtonWidth(), bar->ButtonHeight());
    }
}

// --- TSpeedButton ----------------------------------------------------------

TSpeedButton::TSpeedButton(QWidget *parent) : QToolButton(parent)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QToolButton::clicked, this, [this] { UserClicked(); });
    UpdateStyle();
}

void TSpeedButton::UserClicked()
{
    // Qt has already toggled a grouped button, and SetDown puts the group's rule in its place.
    // Clicking a button that is down switches it off in Qt, but without allowAllUp_ SetDown(true)
    // puts it back on. Ungrouped buttons keep down_ as it was.
    if (groupIndex_ > 0)
        SetDown(down_ && allowAllUp_ ? false : true);
    Dispatch([this] { Click(); });
}

void TSpeedButton::SetCaption(const QString &caption)
{
    setText(caption);
    RefreshAccessibleName(this);
    UpdateStyle();
}

void TSpeedButton::SetHint(const QString &hint)
{
    setToolTip(hint);
    RefreshAccessibleName(this);
}

void TSpeedButton::SetGlyph(const QIcon &icon)
{
    setIcon(icon);
    RefreshAccessibleName(this);
    UpdateStyle();
}

void TSpeedButton::UpdateStyle()
{
    if (icon().isNull())
        setToolButtonStyle(Qt::ToolButtonTextOnly);
    else if (text().isEmpty())
        setToolButtonStyle(Qt::ToolButtonIconOnly);
    else
        setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

void TSpeedButton::SetGroupIndex(int index)
{
    groupIndex_ = index;
    setCheckable(index > 0);
    const QSignalBlocker block(this);
    setChecked(down_);
}

void TSpeedButton::SetDown(bool on)
{
    down_ = on;
    {
        const QSignalBlocker block(this);
        // An ungrouped button is checkable only while it is down, so that it can be drawn pressed;
        // a later user click then does not make it a toggle after release.
        setCheckable(groupIndex_ > 0 || on);
        setChecked(on);
    }
    // A group is the buttons with the same index directly under the same parent. The nested
    // SetDown(false) skips this block, so the recursion ends there. With A and B in group 1 and A
    // down, B.SetDown(true) releases A.
    if (on && groupIndex_ > 0 && parentWidget()) {
        for (TSpeedButton *other : parentWidget()->findChildren<TSpeedButton *>(Qt::FindDirectChildrenOnly))
            if (other != this && other->groupIndex_ == groupIndex_ && other->down_)
                other->SetDown(false);
    }
}

void TSpeedButton::Click()
{
    if (OnClick)
        OnClick(this);
}

// --- TButton, TBitBtn ------------------------------------------------------

TButton::TButton(QWidget *parent) : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, [this] { Dispatch([this] { Click(); }); });
    WatchForm();
}

TButton::TButton(const QString &caption, QWidget *parent) : TButton(parent)
{
    SetCaption(caption);
}

TButton::~TButton()
{
    if (watched_)
        watched_->removeEventFilter(this);
}

void TButton::SetCaption(const QString &caption)
{
    setText(caption);
    RefreshAccessibleName(this);
}

void TButton::SetDefault(bool on)
{
    default_ = on;
    setDefault(on); // drawn as the default button
}

void TButton::SetCancel(bool on)
{
    cancel_ = on;
}

// The nearest form above the button, or null while it has none, as when it is built before its
// panel is placed.
TForm *TButton::OwningForm() const
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *form = qobject_cast<TForm *>(w))
            return form;
    return nullptr;
}

void TButton::Click()
{
    // The modal result is passed on even when the handler throws; the exception then goes on to
    // the caller. AfterClick reads modalResult_ after the handler, so a value the handler sets
    // counts.
    try {
        if (OnClick)
            OnClick(this);
    } catch (...) {
        AfterClick();
        throw;
    }
    AfterClick();
}

void TButton::AfterClick()
{
    // mrNone means the button leaves the form's result alone.
    if (modalResult_ == mrNone)
        return;
    if (TForm *form = OwningForm())
        form->SetModalResult(modalResult_);
}

// Moves the key filter to the form that now owns the button. Does nothing if that has not changed,
// so it can be called freely.
void TButton::WatchForm()
{
    QWidget *form = OwningForm();
    if (form == watched_)
        return;
    if (watched_)
        watched_->removeEventFilter(this);
    watched_ = form;
    if (form)
        form->installEventFilter(this);
}

bool TButton::event(QEvent *e)
{
    // ParentChange covers a move of the button itself. Show catches a change further up, such as a
    // panel with the button on it being put on a form.
    if (e->type() == QEvent::ParentChange || e->type() == QEvent::Show)
        WatchForm();
    return QPushButton::event(e);
}

bool TButton::eventFilter(QObject *watched, QEvent *e)
{
    // A key that no control of the form took reaches the form: Enter presses
    // the default button, Esc the cancel button.
    if (watched == watched_ && e->type() == QEvent::KeyPress && (default_ || cancel_)) {
        auto *key = static_cast<QKeyEvent *>(e);
        // The keypad's Enter carries the keypad modifier, which must not count; Shift+Enter and
        // the like are left alone.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool escape = key->key() == Qt::Key_Escape;
        // A hidden or disabled button lets the key travel on, so another button's filter may still
        // take it.
        if (plain && ((enter && default_) || (escape && cancel_)) && isVisible() && isEnabled()) {
            // click() emits clicked, so the key takes the same way through Dispatch as the mouse.
            click();
            return true;
        }
    }
    return QPushButton::eventFilter(watched, e);
}

TBitBtn::TBitBtn(QWidget *parent) : TButton(parent) {}

TBitBtn::TBitBtn(const QString &caption, QWidget *parent) : TButton(caption, parent) {}

void TBitBtn::SetKind(TBitBtnKind kind)
{
    struct KindInfo {
        const char *caption;
        int result;
        const char *icon;
    };
    // Indexed directly by the kind's value, so the rows must stay in the order of TBitBtnKind,
    // with one for each kind.
    static const KindInfo kinds[] = {
        {"", mrNone, ""},                     // bkCustom
        {"OK", mrOk, "dialog-ok"},             // bkOK
        {"Cancel", mrCancel, "dialog-cancel"}, // bkCancel
        {"&Help", mrNone, "help-contents"},    // bkHelp
        {"&Yes", mrYes, "dialog-ok"},          // bkYes
        {"&No", mrNo, "dialog-cancel"},        // bkNo
        {"&Close", mrNone, "window-close"},    // bkClose
        {"Abort", mrAbort, "dialog-cancel"},   // bkAbort
        {"&Retry", mrRetry, "view-refresh"},   // bkRetry
        {"&Ignore", mrIgnore, "dialog-ok"},    // bkIgnore
        {"&All", mrAll, "dialog-ok"},          // bkAll
    };
    kind_ = kind;
    const KindInfo &info = kinds[kind];
    // Result, default and cancel are overwritten for every kind, bkCustom included, which clears
    // all three.
    SetModalResult(info.result);
    SetDefault(kind == bkOK || kind == bkYes);
    SetCancel(kind == bkCancel);
    if (kind != bkCustom) {
        // A caption or picture already present wins over the table: a button captioned "Go" given
        // bkYes keeps "Go" but returns mrYes.
        if (text().isEmpty())
            SetCaption(QString::fromLatin1(info.caption));
        if (icon().isNull())
            setIcon(StockIcon(QString::fromLatin1(info.icon)));
    }
}

void TBitBtn::SetGlyph(const QIcon &icon)
{
    setIcon(icon);
    RefreshAccessibleName(this);
}

// A bkClose button closes its form itself and passes on no modal result.
void TBitBtn::AfterClick()
{
    if (kind_ == bkClose) {
        if (TForm *form = OwningForm())
            form->Close();
        return;
    }
    TButton::AfterClick();
}

// --- TCheckBox, TRadioButton -----------------------------------------------

TCheckBox::TCheckBox(const QString &caption, QWidget *parent) : QCheckBox(caption, parent)
{
    // clicked, unlike toggled, is not emitted by setChecked, so changes from code do not arrive
    // here.
    connect(this, &QCheckBox::clicked, this, [this] {
        if (OnClick)
            Dispatch([this] { OnClick(this); });
    });
}

// A real change from code calls OnClick just as a click does, but directly, so an exception from
// the handler reaches the caller. Setting the present state calls nothing.
void TCheckBox::SetChecked(bool on)
{
    if (on == isChecked())
        return;
    {
        const QSignalBlocker block(this);
        setChecked(on);
    }
    if (OnClick)
        OnClick(this);
}

TRadioButton::TRadioButton(const QString &caption, QWidget *parent) : QRadioButton(caption, parent)
{
    // toggled also comes when another button of the group switches this one off; only going on
    // counts as a click.
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !fromCode_ && OnClick)
            Dispatch([this] { OnClick(this); });
    });
}

void TRadioButton::SetChecked(bool on)
{
    if (on == isChecked())
        return;
    // Keeps the toggled connection quiet, so that OnClick runs once, from the call below, and not
    // a second time through Dispatch.
    fromCode_ = true;
    setChecked(on); // the group's other buttons go off
    fromCode_ = false;
    if (on && OnClick)
        OnClick(this);
}

} // namespace plat
