// Names for screen readers: the fallback rule and the application-wide filter
// that applies it to every button when it is shown or its hint changes.
#include "Accessibility.h"

#include <QAbstractButton>
#include <QAction>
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
            if (watched->isWidgetType() && qobject_cast<QAbstractButton *>(watched))
                RefreshAccessibleName(static_cast<QWidget *>(watched));
            break;
        default:
            break;
        }
        return false;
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
    return name;
}

void RefreshAccessibleName(QWidget *control)
{
    if (!control)
        return;
    const QString given = control->property(kGivenName).toString();
    const QString current = control->accessibleName();
    if (!current.isEmpty() && current != given)
        return; // named by code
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
