#!/usr/bin/env python3
"""Fails when a source file includes a header against the direction of the code's layers.

The core's areas build on each other in one direction, so that each can be read, built and
tested with only the areas below it:

    ports, support -> gesture -> config -> monitor, actions, analytics, update -> helper
        -> screens

An area includes its own headers and those of the areas below it, never one above it or beside
it. The core includes no header of the platform adapters or the programs and no Qt, GLib or
device library; the platform adapters include the core's headers and each other's, never a
program's.

Usage: check-include-direction.py SOURCE_DIR
"""

import re
import sys
from pathlib import Path

# Each area with the areas it may include besides itself.
LOWER_AREAS = {
    "ports": set(),
    "support": set(),
    "gesture": {"ports", "support"},
    "config": {"gesture", "ports", "support"},
    "monitor": {"config", "gesture", "ports", "support"},
    "actions": {"config", "gesture", "ports", "support"},
    "analytics": {"config", "gesture", "ports", "support"},
    "update": {"config", "gesture", "ports", "support"},
    "helper": {"monitor", "actions", "analytics", "update", "config", "gesture", "ports",
               "support"},
    "screens": {"helper", "monitor", "actions", "analytics", "update", "config", "gesture",
                "ports", "support"},
}

# System headers the core may not include: Qt, GLib and the libraries of devices and desktops.
FOREIGN_SYSTEM_HEADER = re.compile(
    r"^(Q[A-Z]|Qt|glib|gio|gobject|libevdev|libudev|mtdev|xcb|X11/|wayland-|dbus|systemd/"
    r"|canberra|libinput)")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = {".h", ".cpp"}


def includes(path):
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
        match = INCLUDE.match(line)
        if match:
            yield number, match.group(1) == "<", match.group(2)


def sources(folder):
    return sorted(p for p in folder.rglob("*") if p.suffix in SOURCE_SUFFIXES and p.is_file())


def core_area(path, core):
    relative = path.relative_to(core).parts
    if relative[0] == "include":
        return relative[2]  # include/quorelle/<area>/...
    return relative[1]  # src/<area>/...


def check_core(root):
    core = root / "core"
    faults = []
    for path in sources(core):
        area = core_area(path, core)
        if area not in LOWER_AREAS:
            faults.append(f"{path.relative_to(root)}: area '{area}' has no place in the "
                          "order of areas; give it one in this check")
            continue
        for number, is_system, name in includes(path):
            where = f"{path.relative_to(root)}:{number}"
            if is_system:
                if FOREIGN_SYSTEM_HEADER.match(name):
                    faults.append(f"{where}: the core includes <{name}>, which belongs to the "
                                  "platform adapters")
                continue
            parts = name.split("/")
            if len(parts) == 3 and parts[0] == "quorelle":
                included = parts[1]
                if included != area and included not in LOWER_AREAS.get(area, set()):
                    faults.append(f"{where}: {area} includes \"{name}\", but {included} is not "
                                  f"below {area}")
            elif "/" in name or not (path.parent / name).is_file():
                faults.append(f"{where}: the core includes \"{name}\", which is not one of its "
                              "own headers")
    return faults


def check_platform(root):
    platform = root / "platform"
    program_headers = {p.name for p in sources(root / "apps") if p.suffix == ".h"}
    platform_headers = {p.name for p in sources(platform) if p.suffix == ".h"}
    faults = []
    for path in sources(platform):
        for number, is_system, name in includes(path):
            if is_system or name.startswith("quorelle/"):
                continue
            header = Path(name).name
            if name.startswith("../") or (header in program_headers
                                          and header not in platform_headers):
                faults.append(f"{path.relative_to(root)}:{number}: a platform adapter includes "
                              f"\"{name}\", a header of the programs")
    return faults


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    root = Path(sys.argv[1]).resolve()
    faults = check_core(root) + check_platform(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the direction of the areas", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
