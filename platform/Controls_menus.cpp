// Picture lists, actions and menus.
#include "Controls.h"
#include "Dispatch.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace plat {

// --- TImageList ------------------------------------------------------------

TImageList::TImageList(QObject *parent) : QObject(parent) {}

// Returns the picture's place in the list, which is the number SetImageIndex() takes: the first
// picture added gets 0, the second 1. Pictures are appended at the end, so numbers already handed
// out stay valid.
int TImageList::Add(const QIcon &icon)
{
    icons_.append(icon);
    return int(icons_.size()) - 1;
}

QIcon TImageList::Icon(int index) const
{
    // An index outside the list, such as -1, gives an empty icon instead of an exception, so an
    // item without a picture needs no special case.
    return index >= 0 && index < icons_.size() ? icons_[index] : QIcon();
}

// --- TAction ---------------------------------------------------------------

TAction::TAction(const QString &caption, QObject *parent) : QObject(parent), caption_(caption) {}

// The value is stored before Changed is sent, because linked menu items read it back through the
// getters in SyncFromAction(). The other setters below follow the same order, and they send the
// signal even when the value is the same as before.
void TAction::SetCaption(const QString &caption)
{
    caption_ = caption;
    emit Changed();
}

void TAction::SetHint(const QString &hint)
{
    hint_ = hint;
    emit Changed();
}

void TAction::SetEnabled(bool on)
{
    enabled_ = on;
    emit Changed();
}

void TAction::SetVisible(bool on)
{
    visible_ = on;
    emit Changed();
}

void TAction::SetImageIndex(int index)
{
    imageIndex_ = index;
    emit Changed();
}

void TAction::SetShortCut(const QKeySequence &keys)
{
    shortCut_ = keys;
    emit Changed();
}

// False means that no handler is set and nothing ran. The handler is called directly here; for a
// menu choice, TMenuItem::Triggered() has already gone through Dispatch.
bool TAction::Execute()
{
    if (!OnExecute)
        return false;
    OnExecute(this);
    return true;
}

TActionList::TActionList(QObject *parent) : QObject(parent) {}

void TActionList::Add(TAction *action)
{
    actions_.append(action);
}

TAction *TActionList::Actions(int index) const
{
    if (index < 0 || index >= actions_.size())
        throw EStringListError::IndexOutOfBounds(index);
    return actions_[index];
}

// --- TMenuItem -------------------------------------------------------------

TMenuItem::TMenuItem(const QString &caption, QObject *parent)
    : QObject(parent), action_(new QAction(this))
{
    // Main menu shortcuts serve every window of the program; the window
    // system's modal check keeps them off while a modal window is open.
    action_->setShortcutContext(Qt::ApplicationShortcut);
    connect(action_, &QAction::triggered, this, [this] { Triggered(); });
    SetCaption(caption);
}

TMenuItem::~TMenuItem()
{
    // A QMenu cannot be a QObject child of a non-widget: it goes with the item.
    if (menu_) {
        // The action lets go of the submenu before it is deleted, so it is not left holding a dead
        // menu.
        action_->setMenu(static_cast<QMenu *>(nullptr));
        delete menu_;
    }
}

// Mouse choices and shortcuts both arrive here through QAction::triggered. The check mark is put
// back before the modal check, so a blocked choice leaves the mark as it was too.
void TMenuItem::Triggered()
{
    // A person's choice does not change the check mark (Qt toggled it).
    if (action_->isCheckable() && action_->isChecked() != checked_)
        action_->setChecked(checked_);
    // A modal window blocks the menus of the other windows (Qt's shortcut
    // matching does so too; this also covers a queued trigger).
    if (QWidget *modal = QApplication::activeModalWidget()) {
        // Only a top-level item gets root_ from TMenu::Add(); nested ones know just their parent_,
        // hence the climb. If no menu is found, or its parent is not a widget, there is no owner
        // window to compare and the choice goes through.
        const TMenuItem *top = this;
        while (top->parent_)
            top = top->parent_;
        QWidget *owner = top->root_ ? qobject_cast<QWidget *>(top->root_->parent()) : nullptr;
        if (owner && owner->window() != modal->window())
            return;
    }
    Dispatch([this] { Click(); });
}

void TMenuItem::SetCaption(const QString &caption)
{
    // An empty caption is let through even when unchanged: caption_ starts empty, and the
    // constructor's first call must still set the separator state and the text.
    if (caption == caption_ && !caption.isEmpty())
        return;
    caption_ = caption;
    action_->setSeparator(IsSeparator());
    action_->setText(IsSeparator() ? QString() : caption);
    if (menu_)
        menu_->setTitle(caption);
}

// From the first call on the action is checkable, even for false, so Qt toggles it at each choice
// and Triggered() restores checked_. setChecked() does not emit triggered, so a mark set from code
// does not run Click().
void TMenuItem::SetChecked(bool on)
{
    checked_ = on;
    action_->setCheckable(true);
    action_->setChecked(on);
}

void TMenuItem::SetImageIndex(int index)
{
    imageIndex_ = index;
    RefreshIcon();
}

// The picture list is looked up through the parents each time and not stored per item. The result
// is null until the topmost item has been added to a menu.
TImageList *TMenuItem::Images() const
{
    if (parent_)
        return parent_->Images();
    return root_ ? root_->Images() : nullptr;
}

QIcon TMenuItem::Icon() const
{
    TImageList *images = Images();
    return images ? images->Icon(imageIndex_) : QIcon();
}

// Works down the whole subtree, since nested items draw from the same list. A submenu may
// therefore be built first and added to a menu later: SetRoot() then fills in all its icons.
void TMenuItem::RefreshIcon()
{
    action_->setIcon(Icon());
    for (TMenuItem *item : std::as_const(items_))
        item->RefreshIcon();
}

QKeySequence TMenuItem::ShortCut() const { return action_->shortcut(); }
void TMenuItem::SetShortCut(const QKeySequence &keys) { action_->setShortcut(keys); }
bool TMenuItem::Enabled() const { return action_->isEnabled(); }
void TMenuItem::SetEnabled(bool on) { action_->setEnabled(on); }
bool TMenuItem::Visible() const { return action_->isVisible(); }
void TMenuItem::SetVisible(bool on) { action_->setVisible(on); }

void TMenuItem::SetHint(const QString &hint)
{
    hint_ = hint;
    action_->setStatusTip(hint);
    // Without a hint the tool tip takes the action's current text, which is why SyncFromAction()
    // sets the caption before the hint.
    action_->setToolTip(hint.isEmpty() ? action_->text() : hint);
}

// The submenu is made on first use, so an item that gets no entries stays a plain command. Calling
// this turns the item into a submenu.
QMenu *TMenuItem::Menu()
{
    if (!menu_) {
        menu_ = new QMenu;
        menu_->setTitle(caption_);
        action_->setMenu(menu_);
    }
    return menu_;
}

void TMenuItem::Add(TMenuItem *item)
{
    Insert(int(items_.size()), item);
}

void TMenuItem::Insert(int index, TMenuItem *item)
{
    // With 3 entries, an index of 7 becomes 3 (append) and -2 becomes 0.
    index = std::clamp(index, 0, int(items_.size()));
    QMenu *menu = Menu();
    // The neighbour must be looked up before items_ changes, or the index would find the new item
    // itself. A null neighbour makes insertAction() append.
    QAction *before = index < items_.size() ? items_[index]->Action() : nullptr;
    items_.insert(index, item);
    item->parent_ = this;
    menu->insertAction(before, item->Action());
    // Comes after parent_ is set, because the icon is found through the parent.
    item->RefreshIcon();
}

TMenuItem *TMenuItem::Items(int index) const
{
    if (index < 0 || index >= items_.size())
        throw EStringListError::IndexOutOfBounds(index);
    return items_[index];
}

// Gives -1 for a top-level item as well: TMenu::Add() does not set parent_.
int TMenuItem::MenuIndex() const
{
    return parent_ ? int(parent_->items_.indexOf(const_cast<TMenuItem *>(this))) : -1;
}

void TMenuItem::Click()
{
    // A linked action takes the place of OnClick, even when that action has no handler of its own.
    if (linked_) {
        linked_->Execute();
        return;
    }
    if (OnClick)
        OnClick(this);
}

void TMenuItem::SetAction(TAction *action)
{
    // Drops the old link first; otherwise an earlier action would go on changing this item, and
    // linking the same one twice would sync twice. Passing null unlinks and leaves the values last
    // copied.
    if (linked_)
        disconnect(linked_, nullptr, this, nullptr);
    linked_ = action;
    if (action) {
        connect(action, &TAction::Changed, this, [this] { SyncFromAction(); });
        SyncFromAction();
    }
}

void TMenuItem::SyncFromAction()
{
    if (!linked_)
        return;
    SetCaption(linked_->Caption());
    SetHint(linked_->Hint());
    SetEnabled(linked_->Enabled());
    SetVisible(linked_->Visible());
    // An empty shortcut, like a negative image index below, counts as not given: the item keeps
    // its own, and clearing it in the action does not clear it here.
    if (!linked_->ShortCut().isEmpty())
        SetShortCut(linked_->ShortCut());
    if (linked_->ImageIndex() >= 0)
        SetImageIndex(linked_->ImageIndex());
}

void TMenuItem::SetRoot(TMenu *root)
{
    root_ = root;
    RefreshIcon();
}

// --- TMenu, TMainMenu, TPopupMenu -------------------------------------------

void TMenu::Add(TMenuItem *item)
{
    items_.append(item);
    AttachAction(item->Action());
    // Set last, as it refreshes the icons from this menu's list.
    item->SetRoot(this);
}

TMenuItem *TMenu::Items(int index) const
{
    if (index < 0 || index >= items_.size())
        throw EStringListError::IndexOutOfBounds(index);
    return items_[index];
}

void TMenu::SetImages(TImageList *images)
{
    images_ = images;
    for (TMenuItem *item : std::as_const(items_))
        item->RefreshIcon();
}

// menuBar() creates the bar if the window has none, so the owner must not be null. The owner also
// becomes the menu's parent, by which Triggered() finds the window.
TMainMenu::TMainMenu(QMainWindow *owner) : TMenu(owner), bar_(owner->menuBar()) {}

void TMainMenu::AttachAction(QAction *action)
{
    bar_->addAction(action);
}

TPopupMenu::TPopupMenu(QObject *parent)
    : TMenu(parent), menu_(new QMenu(qobject_cast<QWidget *>(parent)))
{
    // aboutToShow comes before the menu is on screen, so OnPopup can still change the entries.
    connect(menu_, &QMenu::aboutToShow, this, [this] {
        if (OnPopup)
            Dispatch([this] { OnPopup(this); });
    });
}

TPopupMenu::~TPopupMenu()
{
    // A menu with a parent widget is deleted by that widget, and menu_ may already be null by
    // then. Only a menu made without a widget parent is deleted here.
    if (menu_ && !menu_->parent())
        delete menu_.data();
}

void TPopupMenu::AttachAction(QAction *action)
{
    menu_->addAction(action);
}

void TPopupMenu::Popup(const QPoint &globalPos)
{
    // Returns at once without waiting for a choice, which arrives later through
    // TMenuItem::Triggered().
    menu_->popup(globalPos);
}

void TPopupMenu::AttachTo(QWidget *widget)
{
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the position in the widget's own coordinates, while Popup() wants screen
    // ones. With this menu as the connection's context, the link ends when the menu is destroyed.
    connect(widget, &QWidget::customContextMenuRequested, this,
            [this, widget](const QPoint &pos) { Popup(widget->mapToGlobal(pos)); });
}

} // namespace plat
