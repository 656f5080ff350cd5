#!/usr/bin/python3
"""Reads the editor's accessibility tree over AT-SPI, as a screen reader does.

atspi.py tree PID          prints what a screen reader finds, one thing a line:
                           "button NAME | DESCRIPTION", "status NAME", "text NAME",
                           "label NAME labelled-by NAME"
atspi.py press PID NAME    runs the press action of the push button NAME
atspi.py read PID          prints what the windows say, one thing a line (line ends as \\n):
                           "status TEXT" (the status bar), "size TEXT" (the size label's
                           description), "body TEXT" (the text 本文), "label TEXT" (other labels,
                           such as a message box's)
"""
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


def main():
    command, pid = sys.argv[1], int(sys.argv[2])
    app = application(pid)
    if command == "tree":
        tree(app)
    elif command == "press":
        press(app, sys.argv[3])
    elif command == "read":
        read(app)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
