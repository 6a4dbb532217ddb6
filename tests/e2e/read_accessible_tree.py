#!/usr/bin/python3
"""Prints what a screen reader gets from the window, one control a line:
ROLE | NAME | DESCRIPTION | LABELLED BY. Waits for the program named on the
command line to appear on the accessibility bus, for at most LIMIT seconds.
Usage: read_accessible_tree.py APPLICATION_NAME LIMIT"""
import sys
import time

import pyatspi


def find_application(name, limit):
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for application in desktop:
            if application is not None and application.name == name:
                return application
        time.sleep(0.2)
    return None


def labelled_by(accessible):
    names = []
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            for index in range(relation.getNTargets()):
                names.append(relation.getTarget(index).name)
    return ",".join(names)


def walk(accessible, out):
    role = accessible.getRoleName()
    if role in ("text", "push button", "combo box", "label", "list item", "menu item", "menu"):
        out.append(" | ".join([role, accessible.name or "", accessible.description or "", labelled_by(accessible)]))
    for child in accessible:
        if child is not None:
            walk(child, out)


def main():
    application = find_application(sys.argv[1], float(sys.argv[2]))
    if application is None:
        print("no application named %s on the accessibility bus" % sys.argv[1], file=sys.stderr)
        return 1
    lines = []
    walk(application, lines)
    print("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main())
