// Labels, panels, pictures, shapes, the status bar, the page control and the timer.
#include "Controls.h"
#include "Accessibility.h"
#include "Dispatch.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QCoreApplication>
#include <QPointer>
#include <QTime>
#include <QTimer>

namespace plat {

namespace {

// Any button other than right and middle, the extra side buttons included, is reported as mbLeft.
int ButtonOf(Qt::MouseButton b)
{
    switch (b) {
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return mbLeft;
    }
}

void SetBackground(QWidget *w, TColor color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, ColorFromTColor(color));
    w->setPalette(p);
    // Without this a child widget does not paint its own Window colour and the parent shows
    // through.
    w->setAutoFillBackground(true);
}

} // namespace

// --- TLabel ----------------------------------------------------------------

TLabel::TLabel(const QString &caption, QWidget *parent) : QLabel(parent)
{
    // Lets OnMouseMove run while no button is held; by default Qt reports moves only during a
    // press.
    setMouseTracking(true);
    // Captions are shown as written: "<b>" appears as text and is not taken as markup.
    setTextFormat(Qt::PlainText);
    SetCaption(caption);
}

TLabel *TLabel::At(QWidget *parent, const QString &caption, int left, int top)
{
    auto *label = new TLabel(caption, parent);
    label->move(left, top);
    return label;
}

void TLabel::SetCaption(const QString &caption)
{
    // Timers rewrite captions many times a second: an unchanged text costs no relayout.
    if (caption == text())
        return;
    setText(caption);
    if (autoSize_)
        adjustSize();
}

// Switching it off keeps the current size; switching it on fits the label to its text at once.
void TLabel::SetAutoSize(bool on)
{
    autoSize_ = on;
    if (on)
        adjustSize();
}

void TLabel::SetFont(const QFont &f)
{
    setFont(f);
    if (autoSize_)
        adjustSize();
}

void TLabel::SetColor(TColor color)
{
    SetBackground(this, color);
}

void TLabel::SetFontColor(TColor color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, ColorFromTColor(color));
    setPalette(p);
}

void TLabel::mousePressEvent(QMouseEvent *e)
{
    // Qt's implicit grab sends the moves and the release to this label until
    // the button is released, as the window system's mouse capture does.
    pressed_ = e->button() == Qt::LeftButton;
    const QPoint pos = e->position().toPoint();
    const int button = ButtonOf(e->button());
    const int shift = ShiftFromMouse(e->modifiers(), e->buttons());
    // The lambda captures locals by reference, so this relies on Dispatch running the handler
    // before it returns. The same holds for the move and release handlers.
    if (OnMouseDown)
        Dispatch([&] { OnMouseDown(this, button, shift, pos.x(), pos.y()); });
    // An accepted event is not passed on to the parent widget, so a panel under the label does not
    // see this press.
    e->accept();
}

void TLabel::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    const int shift = ShiftFromMouse(e->modifiers(), e->buttons());
    if (OnMouseMove)
        Dispatch([&] { OnMouseMove(this, shift, pos.x(), pos.y()); });
    e->accept();
}

void TLabel::mouseReleaseEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    const int button = ButtonOf(e->button());
    // On a release, buttons() no longer holds the button just let go, so the shift state shows
    // only those still down; the released one is passed separately.
    const int shift = ShiftFromMouse(e->modifiers(), e->buttons());
    // A click needs a left press on this label and a left release inside it. Pressing here,
    // dragging off and letting go runs OnMouseUp but not OnClick. pressed_ is cleared before the
    // handlers run, and OnClick comes before OnMouseUp.
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(pos);
    if (e->button() == Qt::LeftButton)
        pressed_ = false;
    if (click && OnClick)
        Dispatch([this] { OnClick(this); });
    if (OnMouseUp)
        Dispatch([&] { OnMouseUp(this, button, shift, pos.x(), pos.y()); });
    e->accept();
}

// --- TPanel, TCoolBar --------------------------------------------------------

TPanel::TPanel(QWidget *parent) : QFrame(parent)
{
    SetBevelOuter(bvRaised);
}

void TPanel::SetCaption(const QString &caption)
{
    caption_ = caption;
    // The panel paints its caption itself, so a screen reader would not find the text without this
    // name.
    setAccessibleName(caption);
    update();
}

void TPanel::SetBevelOuter(TPanelBevel bevel)
{
    switch (bevel) {
    case bvNone: setFrameStyle(QFrame::NoFrame); break;
    case bvLowered: setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
    case bvRaised: setFrameStyle(QFrame::Panel | QFrame::Raised); break;
    }
}

void TPanel::SetColor(TColor color)
{
    color_ = color;
    SetBackground(this, color);
}

void TPanel::SetWidth(int w)
{
    setFixedWidth(w);
}

void TPanel::paintEvent(QPaintEvent *e)
{
    // The frame is drawn first and the caption on top of it, centred in the area inside the frame.
    QFrame::paintEvent(e);
    if (caption_.isEmpty())
        return;
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(contentsRect(), Qt::AlignCenter, caption_);
}

void TPanel::mouseReleaseEvent(QMouseEvent *e)
{
    // Unlike TLabel, no press is remembered: a left release inside the panel is the whole test.
    // The base handler runs after OnClick, so the panel must still exist then.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && OnClick)
        Dispatch([this] { OnClick(this); });
    QFrame::mouseReleaseEvent(e);
}

TCoolBar::TCoolBar(QWidget *parent) : TPanel(parent)
{
    SetBevelOuter(bvNone);
    // Replaces the frame set by the TPanel constructor; a later SetBevelOuter() would in turn
    // replace this one.
    setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    setLineWidth(1);
}

// --- TImage, TShape, TBevel, TGroupBox ---------------------------------------

TImage::TImage(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}

void TImage::SetPicture(const QPixmap &picture)
{
    setPixmap(picture);
}

void TImage::SetPicture(const QIcon &icon)
{
    // The icon is drawn once, at the label's present size, or at 32 x 32 while the label has no
    // area. A later resize does not draw it again, so size the label first.
    const QSize size = width() > 0 && height() > 0 ? this->size() : QSize(32, 32);
    setPixmap(icon.pixmap(size));
}

void TImage::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && OnClick)
        Dispatch([this] { OnClick(this); });
    QLabel::mouseReleaseEvent(e);
}

TShape::TShape(QWidget *parent) : QWidget(parent) {}

void TShape::SetBrushColor(TColor color)
{
    brush_ = color;
    update();
}

void TShape::SetPenColor(TColor color)
{
    pen_ = color;
    update();
}

void TShape::SetShape(TShapeType shape)
{
    shape_ = shape;
    update();
}

void TShape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Smoothing is for the curved outlines; straight edges stay sharp without it.
    p.setRenderHint(QPainter::Antialiasing, shape_ != stRectangle && shape_ != stSquare);
    p.setPen(ColorFromTColor(pen_));
    p.setBrush(ColorFromTColor(brush_));
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so both are cut
    // by 1 to keep the right and bottom edges inside the widget.
    QRect r = rect().adjusted(0, 0, -1, -1);
    if (shape_ == stSquare || shape_ == stCircle) {
        // The largest square that fits, centred. A widget of 20 x 10 gives r as 19 x 9, so side is
        // 9 and the square starts at x = (19 - 9) / 2 = 5, y = 0.
        const int side = qMin(r.width(), r.height());
        r = QRect(r.x() + (r.width() - side) / 2, r.y() + (r.height() - side) / 2, side, side);
    }
    switch (shape_) {
    case stRectangle:
    case stSquare: p.drawRect(r); break;
    case stRoundRect: p.drawRoundedRect(r, 4, 4); break;
    case stEllipse:
    case stCircle: p.drawEllipse(r); break;
    }
}

TBevel::TBevel(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Sunken);
}

TGroupBox::TGroupBox(const QString &caption, QWidget *parent) : QGroupBox(caption, parent) {}

// --- TStatusBar --------------------------------------------------------------

QString TStatusPanel::Text() const { return label_->text(); }

void TStatusPanel::SetText(const QString &text)
{
    if (text == label_->text())
        return;
    label_->setText(text);
    label_->setAccessibleName(text);
}

// This is the width asked for, not the one on screen: the last panel is usually drawn wider.
int TStatusPanel::Width() const { return label_->minimumWidth(); }

void TStatusPanel::SetWidth(int pixels)
{
    label_->setMinimumWidth(pixels);
}

void TStatusPanel::SetAlignment(TAlignment alignment)
{
    const Qt::Alignment h = alignment == taRightJustify ? Qt::AlignRight
                            : alignment == taCenter     ? Qt::AlignHCenter
                                                        : Qt::AlignLeft;
    label_->setAlignment(h | Qt::AlignVCenter);
}

TStatusBar::TStatusBar(QWidget *parent)
    : QStatusBar(parent), box_(new QWidget(this)), layout_(new QHBoxLayout(box_)),
      simple_(new QLabel(this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(2);
    // Both widgets get the full stretch, but SetSimplePanel() shows one and hides the other, so
    // the visible one fills the bar.
    addWidget(box_, 1);
    addWidget(simple_, 1);
    simple_->hide();
    // Panels of fixed width do not hold the window wider than it is placed:
    // the last ones are cut off instead.
    box_->setMinimumWidth(1);
    simple_->setMinimumWidth(1);
}

TStatusBar::~TStatusBar()
{
    // Deletes just the TStatusPanel handles. The labels they point to are children of box_ and go
    // with it.
    qDeleteAll(panels_);
}

TStatusPanel &TStatusBar::AddPanel(int width)
{
    auto *label = new QLabel(box_);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(width);
    // Every panel keeps its width; the last one takes what is left.
    if (!panels_.isEmpty()) {
        // The panel that was last until now gives up its stretch and is held at its own width.
        // After AddPanel(100) and AddPanel(50) the first is fixed at 100, while the second has at
        // least 50 and takes the rest.
        QLabel *previous = panels_.last()->label_;
        previous->setFixedWidth(previous->minimumWidth());
        layout_->setStretch(layout_->count() - 1, 0);
    }
    layout_->addWidget(label, 1);
    panels_.append(new TStatusPanel(label));
    // The list holds pointers, so this reference stays valid when more panels are added.
    return *panels_.last();
}

TStatusPanel &TStatusBar::Panels(int index)
{
    if (index < 0 || index >= panels_.size())
        throw EStringListError::IndexOutOfBounds(index);
    return *panels_[index];
}

void TStatusBar::SetSimpleText(const QString &text)
{
    // The text is kept even while the panels are showing and appears once SetSimplePanel(true) is
    // called.
    simpleText_ = text;
    simple_->setText(text);
}

void TStatusBar::SetSimplePanel(bool on)
{
    simplePanel_ = on;
    simple_->setVisible(on);
    box_->setVisible(!on);
}

// --- TPageControl, TTabSheet -------------------------------------------------

TTabSheet::TTabSheet(TPageControl *owner, const QString &caption)
    : QWidget(owner), owner_(owner), caption_(caption)
{
    // Adding the first page makes it current and emits currentChanged; the raised count keeps
    // OnChange from running for that. The owner must not be null.
    ++owner->quiet_;
    owner->addTab(this, caption);
    --owner->quiet_;
}

void TTabSheet::SetCaption(const QString &caption)
{
    // Stored even when the page is not in the control at the moment; the tab's text is set only if
    // it is found there.
    caption_ = caption;
    const int index = owner_->indexOf(this);
    if (index >= 0)
        owner_->setTabText(index, caption);
}

int TTabSheet::PageIndex() const
{
    return owner_->indexOf(const_cast<TTabSheet *>(this));
}

TPageControl::TPageControl(QWidget *parent) : QTabWidget(parent)
{
    // A screen reader reads the page control by its current page.
    connect(this, &QTabWidget::currentChanged, this, [this] { RefreshAccessibleName(this); });
    // Runs for changes made from code too, so quiet_ decides whether the handler is called. The
    // accessible name above is refreshed in either case.
    connect(this, &QTabWidget::currentChanged, this, [this] {
        if (quiet_ == 0 && OnChange)
            Dispatch([this] { OnChange(this); });
    });
}

TTabSheet *TPageControl::Pages(int index) const
{
    if (index < 0 || index >= count())
        throw EStringListError::IndexOutOfBounds(index);
    return qobject_cast<TTabSheet *>(widget(index));
}

TTabSheet *TPageControl::ActivePage() const
{
    // Null when the control has no pages.
    return qobject_cast<TTabSheet *>(currentWidget());
}

void TPageControl::SetActivePage(TTabSheet *page)
{
    // A count and not a flag, so that nested quiet sections end only with the outermost one.
    ++quiet_;
    setCurrentWidget(page);
    --quiet_;
}

void TPageControl::SetPageImage(TTabSheet *page, int imageIndex)
{
    // The icon is fetched now and not looked up again: SetImages() only stores the list, so it
    // must be called before this. Without a list the tab's icon is cleared.
    const int index = indexOf(page);
    if (index >= 0)
        setTabIcon(index, images_ ? images_->Icon(imageIndex) : QIcon());
}

// --- TTimer ------------------------------------------------------------------


namespace {

// The timers that sleep while idle, and the application-wide watch for the
// events that wake them.
QList<QPointer<TTimer>> &IdleSleepers()
{
    // Made on first use. An entry turns null when its timer is destroyed, so readers must check
    // it; SetSleepsWhenIdle() clears out the null ones.
    static QList<QPointer<TTimer>> timers;
    return timers;
}

// Installed on the application object, so it sees the events of all widgets. It only watches. One
// key press may pass several widgets and wake the timers more than once, which merely restarts
// their awake spell.
class WakeOnInput : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::InputMethod:
        case QEvent::Drop:
            WakeIdleTimers();
            break;
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            // Only a window's own changes: a label sized to its caption
            // resizes itself on every tick of a clock.
            if (watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
                WakeIdleTimers();
            break;
        case QEvent::MouseMove:
            // Only a drag counts; moving the mouse with no button held leaves the timers asleep.
            if (static_cast<QMouseEvent *>(e)->buttons() != Qt::NoButton)
                WakeIdleTimers();
            break;
        default:
            break;
        }
        // The base version returns false, so the event goes on to its target.
        return QObject::eventFilter(watched, e);
    }
};

void WatchInput()
{
    static WakeOnInput *filter = nullptr;
    // One filter serves all timers. Before the application object exists nothing is installed and
    // filter stays null, so a later call tries again.
    if (filter || !QCoreApplication::instance())
        return;
    filter = new WakeOnInput;
    filter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

// Milliseconds to the next turn of the clock's second, and one more.
int ToNextSecond()
{
    // At 250 ms into a second this gives 751, at 999 ms it gives 2. The extra millisecond puts the
    // tick just after the turn, so that a clock does not show the old second.
    return 1000 - QTime::currentTime().msec() + 1;
}

} // namespace

// Wake() runs no handler and leaves the list alone, which keeps this loop valid; it must stay that
// way.
void WakeIdleTimers()
{
    for (const QPointer<TTimer> &t : IdleSleepers()) {
        if (t)
            t->Wake();
    }
}

TTimer::TTimer(QObject *parent, int interval) : QObject(parent), timer_(new QTimer(this))
{
    // Qt's default coarse timers may be off by about 5 per cent.
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, [this] { Tick(); });
    // Goes through Restart(), which is what sets the timer running at creation.
    SetInterval(interval);
}

void TTimer::Tick()
{
    // Settled before OnTimer runs, so that a handler calling SetEnabled(false) or SetInterval()
    // has the last word; sleeping afterwards would start a stopped timer again. With a period of
    // 100 ms, the ticks at 100 and 200 stay awake and the one at 300 goes to sleep, still running
    // its handler.
    if (sleepsWhenIdle_) {
        if (sleeping_)
            timer_->start(ToNextSecond());
        else if (sinceWake_.elapsed() > kAwakeMs)
            Sleep();
    }
    if (OnTimer)
        Dispatch([this] { OnTimer(this); });
}

void TTimer::SetSleepsWhenIdle(bool on)
{
    sleepsWhenIdle_ = on;
    // Takes out this timer's own entry first, so that switching on twice does not list it twice.
    IdleSleepers().removeIf([this](const QPointer<TTimer> &t) { return t.isNull() || t == this; });
    if (on) {
        IdleSleepers().append(this);
        WatchInput();
    }
    sinceWake_.start();
    // A sleeping timer is single-shot and Tick() rearms it only while sleepsWhenIdle_ is set.
    // Without this restart it would tick once more and stop.
    if (sleeping_ && !on) {
        sleeping_ = false;
        Restart();
    }
}

void TTimer::Sleep()
{
    sleeping_ = true;
    // The wait until the next second differs each time, so each sleeping tick sets up the
    // following one in Tick().
    timer_->setSingleShot(true);
    timer_->start(ToNextSecond());
}

void TTimer::Wake()
{
    // For a timer already awake this only prolongs the awake spell. Its period is not restarted,
    // so steady typing cannot keep putting off the next tick.
    sinceWake_.start();
    if (!sleeping_)
        return;
    // Cleared here as well as in Restart(), which returns before that step when the timer is
    // stopped.
    sleeping_ = false;
    Restart();
}

void TTimer::SetInterval(int ms)
{
    interval_ = ms;
    // Starts a new full period, even if the interval is the same as before.
    Restart();
}

void TTimer::SetEnabled(bool on)
{
    enabled_ = on;
    Restart();
}

int TTimer::EffectiveInterval() const
{
    // A disabled timer and an interval of 0 or less both count as stopped; an interval of 3 gives
    // 10. While the timer sleeps, this still tells its waking period.
    if (!enabled_ || interval_ <= 0)
        return 0;
    return qMax(interval_, 10);
}

void TTimer::Restart()
{
    const int period = EffectiveInterval();
    if (period == 0) {
        timer_->stop();
        return;
    }
    sleeping_ = false;
    sinceWake_.start();
    // Undoes the single-shot mode set by Sleep(); otherwise the timer would tick once and stop.
    timer_->setSingleShot(false);
    timer_->start(period);
}

} // namespace plat
