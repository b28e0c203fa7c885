#!/usr/bin/python3
# Drives the editor's word-editor page through the accessibility bus, as a
# screen reader would: shows the page, presses "Обновить..." and
# "Проверить...", and reads back the look of the dictionary word.
#   words_atspi.py WORD_OFFSET
import sys
import time

import pyatspi


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    for i in range(node.childCount):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def find(root, name, roles=None, secs=20):
    deadline = time.time() + secs
    while time.time() < deadline:
        for node in walk(root):
            try:
                if node.name == name and (roles is None or node.getRole() in roles):
                    return node
            except Exception:
                continue
        time.sleep(0.3)
    sys.exit(f"FAIL: no accessible object named {name!r}")


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click", "Click", "SetFocus"):
            action.doAction(i)
            return
    action.doAction(0)


def editor_app(secs=30):
    deadline = time.time() + secs
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name in ("KV_TE3", "KV Text Editor 3"):
                return app
        time.sleep(0.3)
    sys.exit("FAIL: the editor is not on the accessibility bus")


def look(text, offset):
    attrs, start, end = text.getAttributeRun(offset, False)
    return dict(a.split(":", 1) for a in attrs), start, end


def main():
    offset = int(sys.argv[1])
    app = editor_app()
    tab = find(app, "Редактор Слова", (pyatspi.ROLE_PAGE_TAB,))
    tabs = tab.parent
    tabs.querySelection().selectChild(tab.getIndexInParent())
    time.sleep(0.5)
    press(find(app, "Обновить...", (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON)))
    time.sleep(0.5)
    memo = find(app, "Редактор Слова", (pyatspi.ROLE_TEXT, pyatspi.ROLE_DOCUMENT_TEXT, pyatspi.ROLE_PARAGRAPH))
    text = memo.queryText()
    before, _, _ = look(text, offset)
    press(find(app, "Проверить...", (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON)))
    time.sleep(1.0)
    after, start, end = look(text, offset)
    print("before:", before)
    print("after:", after, "run", start, end)
    underline = [v for k, v in after.items() if "underline" in k and v not in ("none", "")]
    colour = after.get("fg-color", after.get("color", ""))
    if not underline:
        sys.exit("FAIL: the marked word is not underlined")
    if "128,128,128" not in colour.replace(" ", "") and "808080" not in colour:
        sys.exit(f"FAIL: the marked word's colour is {colour!r}, not grey")
    if any("underline" in k and v not in ("none", "") for k, v in before.items()):
        sys.exit("FAIL: the word was underlined before marking")
    print("marked word underlined and grey")


main()
