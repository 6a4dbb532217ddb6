#!/usr/bin/python3
"""Waits for a control of the running program, as a screen reader sees it,
and prints its name and where it is on the screen: NAME|X Y WIDTH HEIGHT.
The control is the first one whose role is ROLE and whose name matches the
regular expression NAME. Gives up after LIMIT seconds.
Usage: accessible_extents.py APPLICATION_NAME ROLE NAME LIMIT"""
import re
import sys
import time

import pyatspi


def find(accessible, role, name):
    if accessible.getRoleName() == role and re.fullmatch(name, accessible.name or ""):
        return accessible
    for child in accessible:
        if child is not None:
            found = find(child, role, name)
            if found is not None:
                return found
    return None


def main():
    application_name, role, name, limit = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4])
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        for application in pyatspi.Registry.getDesktop(0):
            if application is None or application.name != application_name:
                continue
            found = find(application, role, name)
            if found is not None:
                box = found.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                print("%s|%d %d %d %d" % (found.name, box.x, box.y, box.width, box.height))
                return 0
        time.sleep(0.1)
    print("no %s named /%s/ in %s" % (role, name, application_name), file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
