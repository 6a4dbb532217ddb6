#!/usr/bin/python3
"""Points the mouse at a control of the window, found over AT-SPI by its role
and name, and prints the tool tip that comes up, as a screen reader reads it.
Usage: hover_tool_tip.py APPLICATION_NAME ROLE NAME LIMIT"""
import subprocess
import sys
import time

import pyatspi


def find_application(name):
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.name == name:
            return application
    return None


def find_all(accessible, wanted, out):
    if wanted(accessible):
        out.append(accessible)
    for child in accessible:
        if child is not None:
            find_all(child, wanted, out)
    return out


def main():
    application_name, role, name, limit = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4])
    deadline = time.monotonic() + limit
    application = find_application(application_name)
    controls = find_all(application, lambda a: a.getRoleName() == role and a.name == name, []) if application else []
    if not controls:
        print("no %s named %s" % (role, name), file=sys.stderr)
        return 1
    box = controls[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2)], check=True)
    while time.monotonic() < deadline:
        time.sleep(0.2)
        application = find_application(application_name)
        tips = find_all(application, lambda a: a.getRoleName() == "tool tip", []) if application else []
        if tips:
            print(tips[0].name)
            return 0
    print("no tool tip over the %s named %s" % (role, name), file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
