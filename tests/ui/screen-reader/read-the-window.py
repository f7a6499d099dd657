#!/usr/bin/python3
"""Reads the running application as a screen reader does, through AT-SPI.

    read-the-window.py QUORELLE

Runs inside a D-Bus session of its own (dbus-run-session), which starts the accessibility bus
on demand: an X server of its own (Xvfb) with openbox, the application on it with a fresh home
and Qt's accessibility switched on, then reads the main window (its buttons, the corner zones,
the corner table, the notice line), walks it with Tab and the arrow keys as a person would,
opens calibration and reads its sliders. Everything it waits for is an answer on the bus, each
with a deadline. Exits 1 with what was missing; never skips.
"""

import json
import os
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi

DEADLINE_SECONDS = 20


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(what, probe):
    """The first true answer of probe() within the deadline."""
    end = time.monotonic() + DEADLINE_SECONDS
    while time.monotonic() < end:
        try:
            answer = probe()
        except Exception:  # an object went away while it was read: ask again
            answer = None
        if answer:
            return answer
        time.sleep(0.05)
    fail("no " + what + " within %d s" % DEADLINE_SECONDS)


def descendants(node):
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(root, role, name=None):
    for node in descendants(root):
        if node.getRole() == role and (name is None or node.name == name):
            return node
    return None


def find_all(root, role):
    return [node for node in descendants(root) if node.getRole() == role]


def is_showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


# The innermost focused object: a drawing's zone rather than the drawing.
def focused(root):
    found = None
    for node in descendants(root):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            found = node
    return found


def start_display():
    server = subprocess.Popen(["Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-noreset",
                               "-screen", "0", "1280x1024x24"], stdout=subprocess.PIPE)
    display = ":" + server.stdout.readline().decode().strip()
    manager = subprocess.Popen(["openbox"], env=dict(os.environ, DISPLAY=display),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return server, manager, display


def main():
    if len(sys.argv) != 2:
        fail("usage: read-the-window.py QUORELLE")
    server, manager, display = start_display()
    home = tempfile.TemporaryDirectory()
    environment = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", HOME=home.name,
                       XDG_DATA_HOME=os.path.join(home.name, "data"),
                       XDG_CONFIG_HOME=os.path.join(home.name, "config"),
                       XDG_RUNTIME_DIR=home.name)
    application = subprocess.Popen([sys.argv[1]], env=environment)
    try:
        read_the_window(display)
    finally:
        application.send_signal(signal.SIGTERM)
        application.wait(timeout=DEADLINE_SECONDS)
        stop_helper(os.path.join(home.name, "data", "Quorelle", "helper-status.json"))
        manager.terminate()
        server.terminate()
        manager.wait()
        server.wait()
    print("the screen reader read the window, its keyboard walk and the calibration sliders")


# The application started its helper; it runs on until told otherwise.
def stop_helper(status_file):
    try:
        with open(status_file) as status:
            os.kill(json.load(status)["pid"], signal.SIGTERM)
    except (OSError, ValueError, KeyError):
        pass


def press(display, key):
    subprocess.run(["xdotool", "key", key], env=dict(os.environ, DISPLAY=display), check=True)


def read_the_window(display):
    desktop = pyatspi.Registry.getDesktop(0)
    app = wait_for("application on the accessibility bus",
                   lambda: next((a for a in desktop if a and a.name.lower() == "quorelle"), None))
    frame = wait_for("main window", lambda: find(app, pyatspi.ROLE_FRAME, "Quorelle"))

    for title in ("Calibrate", "Settings", "Add Action"):
        if find(frame, pyatspi.ROLE_PUSH_BUTTON, title) is None:
            fail("no button " + title)
    zones = wait_for("corner zones", lambda: [z for z in find_all(frame, pyatspi.ROLE_RADIO_BUTTON)])
    names = [zone.name for zone in zones]
    if names != ["Top Left", "Top Right", "Bottom Left", "Bottom Right"]:
        fail("corner zones read %r" % names)
    if not zones[0].getState().contains(pyatspi.STATE_CHECKED):
        fail("the selected corner does not read as checked")
    table = find(frame, pyatspi.ROLE_LIST, "All Corners")
    if table is None:
        fail("no list All Corners")
    rows = [table.getChildAtIndex(index).name for index in range(table.childCount)]
    if rows[0] != "Top Left: Double Tap, No Action; Triple Tap, No Action" or len(rows) != 4:
        fail("the table's rows read %r" % rows)
    badges = [node.name for node in find_all(frame, pyatspi.ROLE_LABEL)
              if node.name in ("Double Tap", "Triple Tap")]
    if badges != ["Double Tap", "Triple Tap"]:
        fail("the badges read %r" % badges)
    # No touchpad on this machine: the helper says so, and the window's line with it.
    notice = wait_for("notice line", lambda: next(
        (n for n in find_all(frame, pyatspi.ROLE_ALERT) if is_showing(n) and n.name), None))
    if not notice.name.startswith("No touchpad found."):
        fail("the notice reads %r" % notice.name)

    # The keyboard walk: the focus as the reader follows it, once the window has the keyboard.
    subprocess.run(["xdotool", "search", "--sync", "--name", "^Quorelle$", "windowactivate",
                    "--sync"], env=dict(os.environ, DISPLAY=display), check=True,
                   stdout=subprocess.DEVNULL)
    wait_for("window with the focus",
             lambda: frame.getState().contains(pyatspi.STATE_ACTIVE))
    walk = []
    first = focused(frame)
    if first is None or first.name != "Calibrate":
        fail("the window opens with the focus on %r" % (first.name if first else None))
    for key in ["Tab", "Tab", "Right", "Down", "space"]:
        before = focused(frame)
        press(display, key)
        if key == "space":
            break
        walk.append(wait_for("focus after " + key, lambda: (
            lambda now: now.name if now is not None and (before is None or now != before
                                                        or now.name != before.name) else None)(
                focused(frame))))
    if walk != ["Settings", "Top Left", "Top Right", "Bottom Right"]:
        fail("Tab and the arrows went %r" % walk)
    wait_for("Bottom Right chosen by Space",
             lambda: zones[3].getState().contains(pyatspi.STATE_CHECKED))

    calibrate = find(frame, pyatspi.ROLE_PUSH_BUTTON, "Calibrate")
    calibrate.queryAction().doAction(0)
    sheet = wait_for("calibration sheet", lambda: next(
        (w for w in find_all(app, pyatspi.ROLE_DIALOG) if w.name == "Calibrate Corners"), None))
    sliders = wait_for("sliders", lambda: find_all(sheet, pyatspi.ROLE_SLIDER))
    read = [(slider.name, slider.queryValue().currentValue) for slider in sliders]
    expected = [("Corner Zone", 30), ("Double Tap Window", 450),
                ("Third Tap Window (for Triple Tap)", 200)]
    if [(name, round(value)) for name, value in read] != expected:
        fail("the sliders read %r" % read)


if __name__ == "__main__":
    main()
