#pragma once
// A text control of the layer, shown at a given size, for the benchmarks that
// measure one control without a window around it.
#include "platform/TextControls.h"

#include <QWidget>
#include <memory>

namespace bench {

struct ShownControl {
    std::unique_ptr<QWidget> widget;
    plat::TCustomText *text = nullptr;
};

// The memo or the rich-text control, shown width by height pixels.
inline ShownControl MakeShownControl(bool memo, int width, int height)
{
    ShownControl c;
    if (memo) {
        auto *m = new plat::TMemo;
        c.widget.reset(m);
        c.text = m;
    } else {
        auto *r = new plat::TRichEdit;
        c.widget.reset(r);
        c.text = r;
    }
    c.widget->resize(width, height);
    c.widget->show();
    return c;
}

} // namespace bench
