// Names for screen readers: the fallback rule and the application-wide filter
// that applies it to every button when it is shown or its hint changes.
#include "Accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QTabWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

namespace plat {

namespace {

// The name this rule gave, so that a later change follows it and a name
// given by code is never replaced.
constexpr const char *kGivenName = "_plat_fallbackAccessibleName";

QString ActionText(const QAction *action)
{
    if (!action)
        return QString();
    QString text = SpokenText(action->text());
    if (text.isEmpty())
        text = SpokenText(action->toolTip());
    return text;
}

class NamingFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::ToolTipChange:
        case QEvent::ActionChanged:
            if (watched->isWidgetType() && Operable(static_cast<QWidget *>(watched)))
                RefreshAccessibleName(static_cast<QWidget *>(watched));
            break;
        case QEvent::WindowTitleChange:
            // A window's main control is read by the window's title.
            if (auto *window = qobject_cast<QMainWindow *>(watched))
                if (window->centralWidget() && Operable(window->centralWidget()))
                    RefreshAccessibleName(window->centralWidget());
            break;
        default:
            break;
        }
        return false;
    }

    static bool Operable(const QWidget *w)
    {
        return qobject_cast<const QAbstractButton *>(w) || w->focusPolicy() != Qt::NoFocus;
    }
};

} // namespace

QString SpokenText(const QString &caption)
{
    QString text = caption;
    if (Qt::mightBeRichText(text))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    QString spoken;
    spoken.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&'))
                spoken += text[++i];
            continue;
        }
        spoken += text[i];
    }
    return spoken.simplified();
}

QString SpokenItemText(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("пустая строка");
    bool blank = true;
    for (const QChar c : text)
        if (c.isPrint() && !c.isSpace())
            return QString();
        else if (!c.isSpace())
            blank = false;
    if (blank)
        return QStringLiteral("пробел");
    if (text.size() == 1)
        return QStringLiteral("символ %1").arg(text[0].unicode());
    return QStringLiteral("символы %1").arg(text.size());
}

QString FallbackAccessibleName(const QWidget *control)
{
    if (!control)
        return QString();
    const auto *button = qobject_cast<const QAbstractButton *>(control);
    if (button && !SpokenText(button->text()).isEmpty())
        return QString(); // its caption names it
    QString name = SpokenText(control->toolTip());
    if (name.isEmpty())
        name = SpokenText(control->statusTip());
    if (const auto *tool = qobject_cast<const QToolButton *>(control)) {
        if (name.isEmpty())
            name = ActionText(tool->defaultAction());
        if (name.isEmpty() && tool->menu())
            name = SpokenText(tool->menu()->title());
    }
    if (name.isEmpty() && !control->actions().isEmpty())
        name = ActionText(control->actions().constFirst());
    if (name.isEmpty())
        name = SpokenText(control->whatsThis());
    if (!name.isEmpty())
        return name;
    QWidget *parent = control->parentWidget();
    // The edit field of a combo box: the box's name or hint.
    if (auto *combo = qobject_cast<QComboBox *>(parent); combo && qobject_cast<const QLineEdit *>(control)) {
        name = SpokenText(combo->accessibleName());
        if (name.isEmpty())
            name = SpokenText(combo->toolTip());
        return name;
    }
    // The button a tool bar shows for the buttons it has no room for.
    if (control->objectName() == QLatin1String("qt_toolbar_ext_button"))
        return QStringLiteral("Другие кнопки панели");
    // A page control: its current page.
    if (const auto *pages = qobject_cast<const QTabWidget *>(control))
        return SpokenText(pages->tabText(pages->currentIndex()));
    // The control that fills a window: the window's title (a document's name).
    if (auto *window = qobject_cast<QMainWindow *>(parent); window && window->centralWidget() == control)
        return SpokenText(window->windowTitle());
    return QString();
}

void RefreshAccessibleName(QWidget *control)
{
    if (!control)
        return;
    const QString given = control->property(kGivenName).toString();
    const QString current = control->accessibleName();
    if (!current.isEmpty() && current != given)
        return; // named by code
    if (current.isEmpty() && !qobject_cast<QAbstractButton *>(control)) {
        // Qt's own name (a label that is its buddy, a combo box's text) comes first.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
        if (iface && !iface->text(QAccessible::Name).trimmed().isEmpty())
            return;
    }
    const QString name = FallbackAccessibleName(control);
    if (name == current)
        return;
    control->setAccessibleName(name);
    control->setProperty(kGivenName, name.isEmpty() ? QVariant() : QVariant(name));
}

void InstallAccessibleNames()
{
    static QPointer<NamingFilter> filter;
    if (filter || !QCoreApplication::instance())
        return;
    filter = new NamingFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

} // namespace plat
