#!/usr/bin/python3
# Reads and drives the programs through the accessibility bus (AT-SPI), as a
# screen reader does. Run under the session bus of the test, with the
# programs started with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1.
#   atspi.py ready APP [SECONDS]        waits until APP shows a window
#   atspi.py check APP                  walks every shown window of APP; fails
#                                       on a control that takes focus or can be
#                                       pressed and has no name
#   atspi.py menu APP ITEM... (path)    chooses a menu item by its captions
#   atspi.py press APP NAME [ROLE]      presses the shown control of that name
#   atspi.py window APP NAME [SECONDS]  waits for a shown window whose name
#                                       matches NAME (a regular expression)
#   atspi.py text APP NAME [ROLE]       prints the text of the shown control
#                                       of that name
#   atspi.py dump APP                   prints the tree (for debugging)
#   atspi.py centre APP NAME [ROLE]     prints the screen point at the centre
#                                       of the shown control NAME ("x y"), for
#                                       real mouse events
import re
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

warnings.filterwarnings("ignore", category=DeprecationWarning)

# A command that opens a modal window answers only when the window closes:
# calls give up quickly instead of waiting for that answer.
Atspi.set_timeout(1500, 15000)

OPERATING_ACTIONS = {"press", "click", "toggle", "showmenu", "activate", "jump"}
WINDOW_ROLES = {Atspi.Role.FRAME, Atspi.Role.DIALOG, Atspi.Role.WINDOW, Atspi.Role.ALERT,
                Atspi.Role.FILE_CHOOSER}


def app_named(name, seconds=0.0):
    end = time.time() + seconds
    while True:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            try:
                if app is not None and app.get_name() == name:
                    return app
            except gi.repository.GLib.Error:
                pass
        if time.time() >= end:
            return None
        time.sleep(0.2)


def children(acc):
    try:
        n = acc.get_child_count()
    except gi.repository.GLib.Error:
        return []
    out = []
    for i in range(n):
        try:
            c = acc.get_child_at_index(i)
        except gi.repository.GLib.Error:
            continue
        if c is not None:
            out.append(c)
    return out


def showing(acc):
    return acc.get_state_set().contains(Atspi.StateType.SHOWING)


def actions(acc):
    try:
        action = acc.get_action_iface()
    except gi.repository.GLib.Error:
        return []
    if action is None:
        return []
    return [action.get_action_name(i) for i in range(action.get_n_actions())]


def windows(app):
    return [w for w in children(app) if showing(w)]


MENU_ROLES = {Atspi.Role.MENU, Atspi.Role.MENU_ITEM, Atspi.Role.CHECK_MENU_ITEM,
              Atspi.Role.RADIO_MENU_ITEM, Atspi.Role.SEPARATOR}


def reachable(acc):
    """Shown, or part of a menu (a screen reader reads a menu when it opens)."""
    try:
        return showing(acc) or acc.get_role() in MENU_ROLES
    except gi.repository.GLib.Error:
        return False


def walk(acc, visit, depth=0, path="", hidden=False):
    if depth > 80:
        return
    visit(acc, path)
    for c in children(acc):
        try:
            label = f"{c.get_role_name()} '{c.get_name()}'"
        except gi.repository.GLib.Error:
            continue
        if hidden or reachable(c):
            walk(c, visit, depth + 1, path + " > " + label, hidden)


def operable(acc):
    if acc.get_state_set().contains(Atspi.StateType.FOCUSABLE):
        return True
    return any(a.lower().replace(" ", "") in OPERATING_ACTIONS for a in actions(acc))


def check(app):
    unnamed, seen = [], [0]

    def visit(acc, path):
        # An empty cell of a table is data (read with its row), not a control.
        if acc.get_role() in (Atspi.Role.APPLICATION, Atspi.Role.SCROLL_BAR, Atspi.Role.TABLE_CELL):
            return
        if not operable(acc):
            return
        seen[0] += 1
        if not (acc.get_name() or "").strip():
            unnamed.append(f"{acc.get_role_name()} {actions(acc)} at{path}")

    wins = windows(app)
    for w in wins:
        walk(w, visit, path=f"{w.get_role_name()} '{w.get_name()}'")
    names = ", ".join(f"'{w.get_name()}'" for w in wins)
    for u in unnamed:
        print("UNNAMED:", u)
    print(f"{len(wins)} window(s) ({names}): {seen[0]} operable controls, {len(unnamed)} without a name")
    return 1 if unnamed or not wins else 0


def find(app, name, role=None, shown=True):
    found = []

    def visit(acc, _path):
        if found:
            return
        if shown and not showing(acc):
            return
        if (acc.get_name() or "").strip() == name and (role is None or acc.get_role_name() == role):
            found.append(acc)

    for w in windows(app) if shown else children(app):
        walk(w, visit, hidden=not shown)
    return found[0] if found else None


def do_action(acc, preferred=("press", "click", "toggle", "showmenu")):
    acts = actions(acc)
    lowered = [a.lower().replace(" ", "") for a in acts]
    index = next((lowered.index(p) for p in preferred if p in lowered), 0)
    try:
        acc.get_action_iface().do_action(index)
    except gi.repository.GLib.Error:
        pass  # a modal window opened: its answer comes when it closes


def main(argv):
    cmd, name = argv[1], argv[2]
    if cmd == "ready":
        seconds = float(argv[3]) if len(argv) > 3 else 20
        end = time.time() + seconds
        while time.time() < end:
            app = app_named(name)
            if app is not None and windows(app):
                return 0
            time.sleep(0.3)
        print(f"{name} shows no window on the accessibility bus", file=sys.stderr)
        return 1
    app = app_named(name, 10)
    if app is None:
        print(f"no application {name} on the accessibility bus", file=sys.stderr)
        return 1
    if cmd == "check":
        return check(app)
    if cmd == "menu":
        path = argv[3:]
        acc = None
        for w in windows(app):
            bars = []
            walk(w, lambda a, _p: bars.append(a) if a.get_role() == Atspi.Role.MENU_BAR else None)
            for bar in bars:
                acc = bar
                for caption in path:
                    nxt = None
                    for item in children(acc):
                        if item.get_role() == Atspi.Role.MENU_ITEM and item.get_name() == caption:
                            nxt = item
                            break
                        for sub in children(item):  # the popup menu under an item
                            if sub.get_role() == Atspi.Role.MENU_ITEM and sub.get_name() == caption:
                                nxt = sub
                                break
                        if nxt:
                            break
                    acc = nxt
                    if acc is None:
                        break
                if acc is not None:
                    break
            if acc is not None:
                break
        if acc is None:
            print(f"no menu item {' > '.join(path)} in {name}", file=sys.stderr)
            return 1
        do_action(acc)
        return 0
    if cmd == "press":
        role = argv[4] if len(argv) > 4 else None
        acc = find(app, argv[3], role)
        if acc is None:
            print(f"no shown control named '{argv[3]}' in {name}", file=sys.stderr)
            return 1
        do_action(acc)
        return 0
    if cmd == "centre":
        acc = find(app, argv[3], argv[4] if len(argv) > 4 else None)
        if acc is None:
            print(f"no shown control named '{argv[3]}' in {name}", file=sys.stderr)
            return 1
        e = acc.get_component_iface().get_extents(Atspi.CoordType.SCREEN)
        print(e.x + e.width // 2, e.y + e.height // 2)
        return 0
    if cmd == "text":
        role = argv[4] if len(argv) > 4 else None
        acc = find(app, argv[3], role)
        text = acc.get_text_iface() if acc is not None else None
        if text is None:
            print(f"no shown text control named '{argv[3]}' in {name}", file=sys.stderr)
            return 1
        sys.stdout.write(text.get_text(0, text.get_character_count()))
        return 0
    if cmd == "window":
        seconds = float(argv[4]) if len(argv) > 4 else 10
        end = time.time() + seconds
        while time.time() < end:
            if any(re.fullmatch(argv[3], w.get_name() or "") for w in windows(app)):
                return 0
            time.sleep(0.2)
        print(f"no window '{argv[3]}' in {name}; shown: {[w.get_name() for w in windows(app)]}",
              file=sys.stderr)
        return 1
    if cmd == "dump":
        for w in windows(app):
            walk(w, lambda a, p: print(p, actions(a), "F" if a.get_state_set().contains(
                Atspi.StateType.FOCUSABLE) else "", "" if showing(a) else "hidden"),
                 path=f"{w.get_role_name()} '{w.get_name()}'", hidden=True)
        return 0
    print(f"unknown command {cmd}", file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
