// List boxes, combo boxes and the colour box.
#include "Controls.h"
#include "LayerTexts.h"
#include "Accessibility.h"
#include "Codec.h"
#include "Dispatch.h"
#include "TextFile.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

namespace plat {

namespace {

// An entry ends at a character 0, as the window system's lists keep
// zero-terminated strings.
QString Entry(const QString &s)
{
    // The characters "ab", 0, "cd" give the entry "ab"; a text that starts with 0 gives an empty
    // one.
    const qsizetype nul = s.indexOf(QChar(0));
    return nul < 0 ? s : s.left(nul);
}

} // namespace

// --- TItemStrings ----------------------------------------------------------

int TItemStrings::Add(const QString &s)
{
    // The count before the insertion is the new entry's index, since it goes to the end.
    const int index = RawCount();
    RawInsert(index, Entry(s));
    return index;
}

void TItemStrings::Insert(int index, const QString &s)
{
    // An index equal to the count is allowed and appends.
    if (index < 0 || index > RawCount())
        throw EStringListError::IndexOutOfBounds(index);
    RawInsert(index, Entry(s));
}

// Unlike Insert, SetStrings and reading by index, an index out of range is ignored here rather
// than thrown.
void TItemStrings::Delete(int index)
{
    if (index >= 0 && index < RawCount())
        RawRemove(index);
}

QString TItemStrings::operator[](int index) const
{
    if (index < 0 || index >= RawCount())
        throw EStringListError::IndexOutOfBounds(index);
    return RawGet(index);
}

void TItemStrings::SetStrings(int index, const QString &s)
{
    if (index < 0 || index >= RawCount())
        throw EStringListError::IndexOutOfBounds(index);
    RawSet(index, Entry(s));
}

// Compares whole entries without regard to case and returns the first match, or -1. The sought
// text is not cut at a character 0 as entries are.
int TItemStrings::IndexOf(const QString &s) const
{
    const int n = RawCount();
    for (int i = 0; i < n; ++i)
        if (RawGet(i).compare(s, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TItemStrings::Clear()
{
    RawClear();
}

// Entries are cut first and handed over as one list, so that RawAssign can replace the contents in
// a single step.
void TItemStrings::Assign(const QStringList &list)
{
    QStringList entries;
    entries.reserve(list.size());
    for (const QString &s : list)
        entries.append(Entry(s));
    RawAssign(entries);
}

// The plain way, entry by entry. List box and combo box strings have their own versions, which
// fill the control at once.
void TItemStrings::RawAssign(const QStringList &list)
{
    RawClear();
    for (int i = 0; i < list.size(); ++i)
        RawInsert(i, list[i]);
}

QStringList TItemStrings::ToList() const
{
    QStringList list;
    const int n = RawCount();
    list.reserve(n);
    for (int i = 0; i < n; ++i)
        list.append(RawGet(i));
    return list;
}

// Takes the text up to the first character 0 and splits it at CR, LF or CR LF. The list is touched
// only by the last call, so an exception before it leaves the old entries in place.
void TItemStrings::LoadFromFile(const QString &path)
{
    const QByteArray bytes = ReadFileForLoad(path);
    QString text = DecodePlainText(bytes).text;
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);

    // Example: "a", CR, LF, CR, "b" gives "a", an empty entry and "b". The first break ends "a",
    // the lone CR ends an empty line, and "b" is the rest.
    QStringList entries;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        entries.append(text.mid(start, i - start));
        // CR LF is one break; without the skip the LF would add an empty entry.
        if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // A last line without a break still counts, while a break at the very end adds no empty entry.
    // An empty file gives an empty list.
    if (start < n)
        entries.append(text.mid(start));
    RawAssign(entries);
}

void TItemStrings::SaveToFile(const QString &path) const
{
    QString text;
    const int n = RawCount();
    for (int i = 0; i < n; ++i) {
        text += RawGet(i);
        // The last entry gets a break too, which LoadFromFile reads back without an extra entry.
        text += QLatin1String("\r\n");
    }
    // The encoding is always this one, whatever the list was loaded from.
    const QByteArray bytes = EncodePlainText(text, TextEncoding::Cp1251);
    WriteFileForSave(path, bytes);
}

// --- TListBox --------------------------------------------------------------

int TListBoxStrings::RawCount() const { return owner_->count(); }
QString TListBoxStrings::RawGet(int index) const { return owner_->item(index)->text(); }
// An item that shows nothing readable (a blank, a control character) is read
// by a screen reader under a name that says what it holds.
static void NameBlankItem(QListWidgetItem *item, const QString &s)
{
    const QString spoken = SpokenItemText(s);
    // An empty value removes an earlier name, so an entry changed from a blank to readable text is
    // no longer read out under the old one.
    item->setData(Qt::AccessibleTextRole, spoken.isEmpty() ? QVariant() : QVariant(spoken));
}

void TListBoxStrings::RawSet(int index, const QString &s)
{
    owner_->item(index)->setText(s);
    NameBlankItem(owner_->item(index), s);
}

void TListBoxStrings::RawInsert(int index, const QString &s)
{
    owner_->insertItem(index, s);
    NameBlankItem(owner_->item(index), s);
}
// takeItem hands the item over to the caller, who must delete it.
void TListBoxStrings::RawRemove(int index) { delete owner_->takeItem(index); }
void TListBoxStrings::RawClear() { owner_->clear(); }

void TListBoxStrings::RawAssign(const QStringList &list)
{
    // Silences the list box's own signals during the refill. Its model is a separate object and
    // still tells the view what changed.
    const QSignalBlocker block(owner_);
    owner_->clear();
    owner_->addItems(list);
    for (int i = 0; i < list.size(); ++i)
        if (!SpokenItemText(list[i]).isEmpty())
            NameBlankItem(owner_->item(i), list[i]);
}

TListBox::TListBox(QWidget *parent) : QListWidget(parent), items_(this)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    // Reports mouse clicks only; a choice made by keyboard is reported from keyPressEvent.
    connect(this, &QListWidget::itemClicked, this, [this] {
        if (OnClick)
            Dispatch([this] { OnClick(this); });
    });
}

// Goes by the selection and not by the current row, which can exist with nothing selected; -1
// means no selection.
int TListBox::ItemIndex() const
{
    const QList<QListWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

// An index out of range, -1 included, clears the choice instead of throwing. The blocker keeps a
// change from code from being signalled.
void TListBox::SetItemIndex(int index)
{
    const QSignalBlocker block(this);
    if (index < 0 || index >= count()) {
        clearSelection();
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(index);
    // ItemIndex reads the selection, so the row is selected explicitly as well as made current.
    item(index)->setSelected(true);
}

// With columns the entries run down and then wrap to the right, so the list scrolls sideways. Zero
// or less gives one plain column.
void TListBox::SetColumns(int columns)
{
    columns_ = columns;
    if (columns > 0) {
        setFlow(QListView::TopToBottom);
        setWrapping(true);
        setResizeMode(QListView::Adjust);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        setFlow(QListView::TopToBottom);
        setWrapping(false);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    UpdateGrid();
}

void TListBox::SetItemHeight(int pixels)
{
    itemHeight_ = pixels;
    UpdateGrid();
}

void TListBox::SetColor(TColor color)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, ColorFromTColor(color));
    setPalette(p);
}

// The cell width is the viewport's width shared out and rounded down: 301 pixels in 3 columns give
// 100 each, so the columns still fit. qMax keeps the width at 1 or more in a very narrow box. With
// neither columns nor a set height, the empty size turns the grid off.
void TListBox::UpdateGrid()
{
    const int h = itemHeight_ > 0 ? itemHeight_ : fontMetrics().height() + 2;
    if (columns_ > 0)
        setGridSize(QSize(qMax(1, viewport()->width() / columns_), h));
    else if (itemHeight_ > 0)
        setGridSize(QSize(qMax(1, viewport()->width()), h));
    else
        setGridSize(QSize());
}

void TListBox::resizeEvent(QResizeEvent *e)
{
    QListWidget::resizeEvent(e);
    // The cell width depends on the viewport, so it has to follow each resize.
    UpdateGrid();
}

void TListBox::keyPressEvent(QKeyEvent *e)
{
    // Taken before the base class handles the key, so that only keys which really move the
    // selection call OnClick.
    const int before = ItemIndex();
    QListWidget::keyPressEvent(e);
    if (ItemIndex() != before && OnClick)
        Dispatch([this] { OnClick(this); });
}

// --- TComboBox -------------------------------------------------------------

int TComboStrings::RawCount() const { return owner_->count(); }
QString TComboStrings::RawGet(int index) const { return owner_->itemText(index); }
void TComboStrings::RawSet(int index, const QString &s) { owner_->setItemText(index, s); }

void TComboStrings::RawInsert(int index, const QString &s)
{
    // Filling the list leaves the edit field as it is.
    const QString text = owner_->currentText();
    // quiet_ is a counter, not a flag, so silenced calls can nest; the connections made in the
    // constructor report only while it is 0.
    ++owner_->quiet_;
    owner_->insertItem(index, s);
    // Qt makes the first entry of an empty box current and shows its text, which would overwrite
    // what the user typed.
    owner_->setEditText(text);
    --owner_->quiet_;
}

void TComboStrings::RawRemove(int index)
{
    const QString text = owner_->currentText();
    ++owner_->quiet_;
    owner_->removeItem(index);
    // Removing the current entry changes the shown text, so the saved one is put back.
    owner_->setEditText(text);
    --owner_->quiet_;
}

void TComboStrings::RawClear()
{
    const QString text = owner_->currentText();
    ++owner_->quiet_;
    owner_->clear();
    // clear() empties the edit field along with the list; only the list is meant to go.
    owner_->setEditText(text);
    --owner_->quiet_;
}

void TComboStrings::RawAssign(const QStringList &list)
{
    const QString text = owner_->currentText();
    ++owner_->quiet_;
    owner_->clear();
    owner_->addItems(list);
    owner_->setEditText(text);
    --owner_->quiet_;
}

TComboBox::TComboBox(QWidget *parent) : QComboBox(parent), items_(this)
{
    // Must come first: until the box is editable there is no line edit for the completer, filter
    // and connection below.
    setEditable(true);
    // Enter in the edit field must not add the typed text to the list.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setMaxVisibleItems(16);
    // A typed key reaches the box itself (its line edit's focus proxy), which
    // hands it to the line edit without that edit's event filters; a key
    // sent to the line edit directly passes its filters only. Both are seen.
    installEventFilter(this);
    lineEdit()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (quiet_ == 0 && OnChange)
            Dispatch([this] { OnChange(this); });
    });
    connect(this, &QComboBox::activated, this, [this] {
        if (quiet_ == 0 && OnChange)
            Dispatch([this] { OnChange(this); });
    });
}

// Makes the first entry that equals the text, case included, the current one. The text is shown
// even when no entry matches. OnChange is not called.
void TComboBox::SetText(const QString &text)
{
    ++quiet_;
    const int index = findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index >= 0)
        setCurrentIndex(index);
    setEditText(text);
    --quiet_;
}

QString TComboBox::SelText() const
{
    return lineEdit()->selectedText();
}

void TComboBox::SetSelText(const QString &text)
{
    // Inserting into the line edit counts as an edit and would report by itself; silenced,
    // OnChange runs once, from below.
    ++quiet_;
    lineEdit()->insert(text); // replaces the selection
    --quiet_;
    if (OnChange)
        Dispatch([this] { OnChange(this); });
}

void TComboBox::SetItemIndex(int index)
{
    ++quiet_;
    setCurrentIndex(index);
    // No entry also means no text, so the field is emptied explicitly.
    if (index < 0)
        setEditText(QString());
    --quiet_;
}

namespace {

// The character a key press types, as the window system's character
// message carries it (0 when it types none). A key with Ctrl is a command of
// the edit field (select all, the clipboard, undo), not a typed character.
QChar TypedChar(const QKeyEvent *e)
{
    if (e->modifiers() & Qt::ControlModifier)
        return QChar(0);
    if (!e->text().isEmpty())
        return e->text().at(0);
    // Key events made by code may carry no text; the editing keys are then told by their key code.
    // Arrows and function keys give 0.
    switch (e->key()) {
    case Qt::Key_Backspace: return QChar(8);
    case Qt::Key_Tab: return QChar(9);
    case Qt::Key_Return:
    case Qt::Key_Enter: return QChar(13);
    case Qt::Key_Escape: return QChar(27);
    default: return QChar(0);
    }
}

int KeyForChar(QChar c)
{
    switch (c.unicode()) {
    case 8: return Qt::Key_Backspace;
    case 9: return Qt::Key_Tab;
    case 13: return Qt::Key_Return;
    case 27: return Qt::Key_Escape;
    // Qt's key codes for Latin letters are those of the capitals, so "a" gives the code of the A
    // key.
    default: return c.toUpper().unicode();
    }
}

} // namespace

bool TComboBox::eventFilter(QObject *watched, QEvent *e)
{
    // Lets through everything that is no key press, and also the replacement key sent below, so
    // that the handler is not asked about its own answer.
    if ((watched != lineEdit() && watched != this) || e->type() != QEvent::KeyPress || reposting_ || !OnKeyPress)
        return QComboBox::eventFilter(watched, e);
    auto *key = static_cast<QKeyEvent *>(e);
    const QChar typed = TypedChar(key);
    if (typed.isNull())
        return QComboBox::eventFilter(watched, e);

    QChar result = typed;
    bool finished = false;
    // The lambda works on the locals above and the code below reads them, so Dispatch has to run
    // it before returning. finished stays false if the handler throws.
    Dispatch([&] {
        OnKeyPress(this, result);
        finished = true;
    });
    if (!finished || result.isNull())
        return true; // a failed handler or character 0 drops the key
    // An unchanged key goes on as the original event, with its modifiers.
    if (result == typed)
        return QComboBox::eventFilter(watched, e);

    // The handler replaced the character: type the new one instead.
    const bool control = result.unicode() < 32;
    // A control character is sent as its key code without text, so the edit acts on it: 8 becomes
    // Backspace. A point replaced by a comma is sent with the text ",".
    QKeyEvent replaced(QEvent::KeyPress, KeyForChar(result), Qt::NoModifier,
                       control ? QString() : QString(result));
    // sendEvent delivers before it returns, so the flag covers just this one key.
    reposting_ = true;
    QCoreApplication::sendEvent(lineEdit(), &replaced);
    reposting_ = false;
    return true;
}

// --- TColorBox -------------------------------------------------------------

TColorBox::TColorBox(QWidget *parent) : QComboBox(parent)
{
    static const struct {
        TColor color;
        const char *name;
    } standard[] = {
        {clBlack, "Black"},   {clMaroon, "Maroon"}, {clGreen, "Green"},     {clOlive, "Olive"},
        {clNavy, "Navy"},     {clPurple, "Purple"}, {clTeal, "Teal"},       {clGray, "Gray"},
        {clSilver, "Silver"}, {clRed, "Red"},       {clLime, "Lime"},       {clYellow, "Yellow"},
        {clBlue, "Blue"},     {clFuchsia, "Fuchsia"}, {clAqua, "Aqua"},     {clWhite, "White"},
    };
    for (const auto &c : standard)
        AddColor(c.color, LayerText(c.name));
    connect(this, &QComboBox::activated, this, [this] {
        if (quiet_ == 0 && OnChange)
            Dispatch([this] { OnChange(this); });
    });
}

void TColorBox::AddColor(TColor color, const QString &name)
{
    QPixmap swatch(14, 14);
    swatch.fill(ColorFromTColor(color));
    QPainter p(&swatch);
    p.setPen(Qt::black);
    // An outline drawn with this pen is one pixel larger than the given size, so 13 fills the 14
    // pixel square to its edge.
    p.drawRect(0, 0, 13, 13);
    // Painting has to end before the pixmap is copied into the icon.
    p.end();
    // The colour is stored as an int; SetSelected searches for the same type.
    addItem(QIcon(swatch), name, QVariant::fromValue(int(color)));
}

// Black stands in when no entry is current.
TColor TColorBox::Selected() const
{
    const QVariant data = currentData();
    return data.isValid() ? TColor(data.toInt()) : clBlack;
}

void TColorBox::SetSelected(TColor color)
{
    ++quiet_;
    int index = findData(QVariant::fromValue(int(color)));
    // A colour not in the list gets an entry of its own at the end. Selecting it again finds that
    // entry, while a different unknown colour adds another.
    if (index < 0) {
        AddColor(color, LayerText("Custom"));
        index = count() - 1;
    }
    setCurrentIndex(index);
    --quiet_;
}

} // namespace plat
