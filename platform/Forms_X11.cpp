// Window-manager hints for forms without border icons under X11, and whether
// a window manager runs at all.
//
// A form with a border and no border icons asks for a title bar without
// buttons (Qt's title-only window flags). Window managers that read the Motif
// functions (KWin, Mutter, Xfwm) then draw no buttons. Openbox never takes a
// button away for those hints: it draws its buttons on every title bar and
// honours only "no title", which keeps the border. Under openbox such a form
// therefore gets a border without a title bar, so that it shows no buttons.
#include "Forms.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>

#if defined(VELMIRANT_HAVE_XCB) && QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <cstdlib>
#include <cstring>
#endif

namespace plat::detail {

#if defined(VELMIRANT_HAVE_XCB) && QT_CONFIG(xcb)
namespace {

xcb_atom_t Atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = r ? r->atom : XCB_ATOM_NONE;
    std::free(r);
    return atom;
}

QByteArray Property(xcb_connection_t *c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type)
{
    xcb_get_property_reply_t *r = xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, 256), nullptr);
    QByteArray value;
    if (r && r->type == type)
        value = QByteArray(static_cast<const char *>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
    std::free(r);
    return value;
}

// The name the running window manager gives itself (EWMH), empty without one.
QByteArray WindowManagerName(xcb_connection_t *c, xcb_window_t root)
{
    const QByteArray check = Property(c, root, Atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    if (check.size() < int(sizeof(xcb_window_t)))
        return {};
    xcb_window_t wm;
    std::memcpy(&wm, check.constData(), sizeof wm);
    return Property(c, wm, Atom(c, "_NET_WM_NAME"), Atom(c, "UTF8_STRING"));
}

} // namespace

void ApplyButtonlessTitle(QWidget *window)
{
    if (!window || !window->isWindow())
        return;
    const Qt::WindowFlags f = window->windowFlags();
    const Qt::WindowFlags buttons = Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                                    | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    if ((f & Qt::FramelessWindowHint) || !(f & Qt::CustomizeWindowHint) || !(f & Qt::WindowTitleHint)
        || (f & buttons))
        return;
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
        return;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    if (WindowManagerName(c, root) != "Openbox")
        return;
    // flags, functions, decorations, input mode, status: decorations given,
    // the border alone.
    enum : uint32_t { HintsDecorations = 1u << 1, DecorBorder = 1u << 1 };
    const uint32_t hints[5] = {HintsDecorations, 0, DecorBorder, 0, 0};
    const xcb_atom_t motif = Atom(c, "_MOTIF_WM_HINTS");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), motif, motif, 32, 5, hints);
    xcb_flush(c);
}
bool FramesExpected()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
        return true; // not X11: the platform's own affair
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    return Property(c, root, Atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW).size() >= int(sizeof(xcb_window_t));
}
#else
void ApplyButtonlessTitle(QWidget *) {}
bool FramesExpected() { return true; }
#endif

} // namespace plat::detail
