#pragma once
// Part of Controls.h (include that): list, combo and colour boxes, the status
// bar, the page control and the timer.
#include "Controls.h"
#include <QElapsedTimer>

class QTimer;
class QHBoxLayout;

namespace plat {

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

    // --- sleeping while idle ---
    // For a timer that only shows what input, a text change or the clock can
    // change: once kAwakeMs have passed without any of them it stops ticking
    // at its period and ticks once at each turn of the clock's second, until
    // an input or focus event, a text change, a caret move or WakeIdleTimers()
    // wakes it (its next tick then comes within one period). Every tick
    // wakes the event loop, so a 10 ms timer left awake costs a few per cent
    // of a core: the awake spell is kept short.
    void SetSleepsWhenIdle(bool on);
    bool Sleeping() const { return sleeping_; }
    static constexpr int kAwakeMs = 250;

private:
    void Restart();
    void Tick();
    void Sleep();
    void Wake();
    friend void WakeIdleTimers();
    QTimer *timer_;
    int interval_ = 1000;
    bool enabled_ = true;
    bool sleepsWhenIdle_ = false;
    bool sleeping_ = false;
    QElapsedTimer sinceWake_;
};

// Wakes every sleeping timer (see TTimer::SetSleepsWhenIdle): something the
// timers show may have changed.
void WakeIdleTimers();

} // namespace plat
