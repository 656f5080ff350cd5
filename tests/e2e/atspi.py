#!/usr/bin/python3
"""Reads the editor's accessibility tree over AT-SPI, as a screen reader does.

atspi.py tree PID          prints what a screen reader finds, one thing a line:
                           "button NAME | DESCRIPTION", "status NAME", "text NAME",
                           "label NAME labelled-by NAME"
                           "toolbar NAME", "list NAME", "item NAME" (a list's items)
atspi.py press PID NAME    runs the press action of the push button NAME
atspi.py read PID          prints what the windows say, one thing a line (line ends as \\n):
                           "status TEXT" (the status bar), "size TEXT" (the size label's
                           description), "body TEXT" (the text 本文), "label TEXT" (other labels,
                           such as a message box's)
atspi.py parts PID NAME    prints the links and pictures that the text NAME holds as children, one a
                           line: "ROLE NAME | DESCRIPTION | ACTIONS | WxH inside" (inside: within
                           the text's extents on the screen)
atspi.py jump PID NAME N   runs the jump action of the text's Nth part and prints the caret offset
atspi.py children PID KEY...  presses the keys and prints each child added to or removed from the
                           editor's objects meanwhile: "add|remove ROLE NAME" (the child as it
                           reads when the event comes; a removed one may read as nothing)
atspi.py focus PID KEY...  presses the keys (xdotool) and prints the last thing that reported
                           taking the focus: "ROLE NAME in PARENT-ROLE PARENT-NAME"
"""
import os
import sys
import time

import pyatspi


def application(pid, seconds=15):
    deadline = time.time() + seconds
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:
                pass
        time.sleep(0.3)
    sys.exit(f"no application of process {pid} on the accessibility bus")


def walk(node, depth=0):
    if node is None or depth > 30:
        return
    yield node
    for i in range(node.childCount):
        yield from walk(node.getChildAtIndex(i), depth + 1)


def tree(app):
    for node in walk(app):
        role = node.getRole()
        if role == pyatspi.ROLE_PUSH_BUTTON:
            print(f"button {node.name} | {node.description}")
        elif role == pyatspi.ROLE_TOOL_BAR:
            print(f"toolbar {node.name}")
        elif role == pyatspi.ROLE_LIST:
            print(f"list {node.name}")
        elif role == pyatspi.ROLE_LIST_ITEM:
            print(f"item {node.name}")
        elif role == pyatspi.ROLE_STATUS_BAR:
            print(f"status {node.name}")
        elif role in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY) and node.name:
            print(f"text {node.name}")
        elif role in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC):
            for relation in node.getRelationSet():
                if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                    for t in range(relation.getNTargets()):
                        print(f"label {node.name} labelled-by {relation.getTarget(t).name}")


def one_line(text):
    return (text or "").replace("\n", "\\n")


def read(app):
    for node in walk(app):
        role = node.getRole()
        if role == pyatspi.ROLE_STATUS_BAR:
            print(f"status {one_line(node.name)}")
        elif role in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY) and node.name == "本文":
            text = node.queryText()
            print(f"body {one_line(text.getText(0, text.characterCount))}")
        elif role in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC):
            labelled = [relation.getTarget(t).name for relation in node.getRelationSet()
                        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                        for t in range(relation.getNTargets())]
            if "Font Size" in labelled:
                print(f"size {one_line(node.description)}")
            elif node.name:
                print(f"label {one_line(node.name)}")


def press(app, name):
    for node in walk(app):
        if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name == name:
            action = node.queryAction()
            for i in range(action.nActions):
                if action.getName(i).lower() == "press":
                    action.doAction(i)
                    return
            sys.exit(f"button {name} has no press action")
    sys.exit(f"no button named {name}")


def describe(node):
    parent = node.parent
    where = f" in {parent.getRoleName()} {parent.name}" if parent is not None else ""
    return f"{node.getRoleName()} {node.name}{where}"


def focus_after(pid, keys):
    import subprocess
    from gi.repository import GLib

    seen = []

    def on_focus(event):
        try:
            if event.detail1 == 1 and event.source.get_process_id() == pid:
                seen.append(describe(event.source))
        except Exception:
            pass

    def press():
        subprocess.run(["xdotool", "key", "--delay", "300"] + keys, check=False)
        GLib.timeout_add(2000, pyatspi.Registry.stop)
        return False

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    GLib.timeout_add(500, press)
    pyatspi.Registry.start()
    print(seen[-1] if seen else "nothing took the focus")


def names_after(pid, keys):
    import subprocess
    from gi.repository import GLib

    def on_name(event):
        try:
            if event.source.get_process_id() == pid:
                print(f"{event.source.getRoleName()} {event.source.name}", flush=True)
        except Exception:
            pass

    # The keys go while the events are read: a name is read as the event comes, before the next key.
    def press():
        subprocess.Popen(["xdotool", "key", "--delay", "700"] + keys)
        GLib.timeout_add(700 * len(keys) + 2000, pyatspi.Registry.stop)
        return False

    pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
    GLib.timeout_add(500, press)
    pyatspi.Registry.start()


def children_after(pid, keys):
    import subprocess
    from gi.repository import GLib

    def on_change(event):
        try:
            if event.source.get_process_id() != pid:
                return
            change = event.type.split(":")[-1]
            child = event.any_data
            role = child.getRoleName() if child is not None else "none"
            name = child.name if child is not None else ""
            print(f"{change} {role} {name}".rstrip(), flush=True)
        except Exception:
            print(f"{event.type.split(':')[-1]} gone", flush=True)

    def press():
        subprocess.Popen(["xdotool", "key", "--delay", "700"] + keys)
        GLib.timeout_add(700 * len(keys) + 2000, pyatspi.Registry.stop)
        return False

    pyatspi.Registry.registerEventListener(on_change, "object:children-changed")
    # Qt 6.4 sends a child's removal only to a client that also listens to state changes, as
    # every screen reader does.
    pyatspi.Registry.registerEventListener(lambda event: None, "object:state-changed")
    GLib.timeout_add(500, press)
    pyatspi.Registry.start()


def read_text(app, name):
    for node in walk(app):
        if node.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY) and node.name == name:
            text = node.queryText()
            count = text.characterCount
            print(f"count {count}")
            print("text " + text.getText(0, -1).replace("\n", "|"))
            for offset in range(count):
                unit = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_CHAR)
                print(f"char {offset} {unit[0]}".replace("\n", "|"))
            offset = 0
            while offset < count:
                attributes, start, end = text.getAttributes(offset)
                pairs = sorted(a.strip() for a in attributes.split(";") if a.strip())
                print(f"run {start}-{end} " + ";".join(pairs))
                offset = max(end, offset + 1)
            return
    sys.exit(f"no text named {name}")


def text_named(app, name):
    for node in walk(app):
        if node.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY) and node.name == name:
            return node
    sys.exit(f"no text named {name}")


def parts_of(text):
    return [child for child in (text.getChildAtIndex(i) for i in range(text.childCount))
            if child is not None and child.getRole() in (pyatspi.ROLE_LINK, pyatspi.ROLE_IMAGE)]


def parts(app, name):
    text = text_named(app, name)
    outer = text.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    for part in parts_of(text):
        action = part.queryAction()
        actions = ",".join(action.getName(i) for i in range(action.nActions))
        box = part.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        inside = (outer.x <= box.x and box.x + box.width <= outer.x + outer.width
                  and outer.y <= box.y and box.y + box.height <= outer.y + outer.height)
        where = f"{box.width}x{box.height} {'inside' if inside else 'outside'}"
        print(f"{part.getRoleName()} {part.name} | {part.description} | {actions} | {where}")


def jump(app, name, index):
    text = text_named(app, name)
    action = parts_of(text)[index].queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "jump":
            action.doAction(i)
            time.sleep(0.5)
            print(text.queryText().caretOffset)
            return
    sys.exit("no jump action")


def main():
    command, pid = sys.argv[1], int(sys.argv[2])
    app = application(pid)
    if command == "tree":
        tree(app)
    elif command == "press":
        press(app, sys.argv[3])
    elif command == "read":
        read(app)
    elif command == "names":
        names_after(pid, sys.argv[3:])
    elif command == "text":
        read_text(app, sys.argv[3])
    elif command == "children":
        children_after(pid, sys.argv[3:])
    elif command == "parts":
        parts(app, sys.argv[3])
    elif command == "jump":
        jump(app, sys.argv[3], int(sys.argv[4]))
    elif command == "focus":
        focus_after(pid, sys.argv[3:])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    try:
        main()
    except BrokenPipeError:  # a reader that stopped at the line it wanted (grep -q)
        os.dup2(os.open(os.devnull, os.O_WRONLY), sys.stdout.fileno())
