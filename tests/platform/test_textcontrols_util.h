#pragma once
// Helpers of the text-control tests: either control behind one interface,
// shown offscreen with a fixed-pitch font and a width of a known number of
// characters, so that wrap points are known.
#include "platform/TextControls.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QTemporaryDir>
#include <memory>

namespace textctltest {

// A temporary folder with files written and read whole.
struct TempFiles {
    QTemporaryDir dir;
    QString Write(const QString &name, const QByteArray &bytes) const
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
        return path;
    }
    QByteArray Read(const QString &name) const
    {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
};

enum class Kind { Rich, Memo };

inline const char *KindName(Kind k) { return k == Kind::Rich ? "Rich" : "Memo"; }

struct Control {
    std::unique_ptr<QWidget> widget;
    plat::TCustomText *text = nullptr;
};

inline Control MakeControl(Kind kind)
{
    Control c;
    if (kind == Kind::Rich) {
        auto *r = new plat::TRichEdit;
        r->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        c.widget.reset(r);
        c.text = r;
    } else {
        auto *m = new plat::TMemo;
        m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        c.widget.reset(m);
        c.text = m;
    }
    c.text->SetFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return c;
}

// Makes the text area wide enough for `chars` characters (and half of one
// more) of the fixed-pitch font, and shows the control.
inline void SetWidthInChars(Control &c, int chars)
{
    const qreal cw = QFontMetricsF(c.text->Font()).horizontalAdvance(QLatin1Char('x'));
    const qreal margin = c.text->Document()->documentMargin();
    auto *area = static_cast<QAbstractScrollArea *>(c.widget.get());
    const int frame = area->frameWidth();
    c.widget->resize(int(cw * (chars + 0.5) + 2 * margin + 2 * frame), 300);
    c.widget->show();
}

} // namespace textctltest
