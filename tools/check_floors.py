#!/usr/bin/env python3
"""Fails when a file under src/ includes something that its folder must not know (see docs/architecture.md)."""
import re
import sys
from pathlib import Path

SOURCES = Path(__file__).resolve().parent.parent / "src"
FLOORS = [["engine"], ["framework"], ["data"], ["gameplay", "ads", "realtime"], ["screens"], ["app"]]
LIBRARY_USERS = {
    "SDL": ["engine/"],
    "fontconfig/": ["engine/"],
    "box2d/": ["engine/physics/"],
    "curl/": ["engine/net/"],
    "asio": ["realtime/", "engine/net/"],
    "httplib.h": ["server/"],
    "sqlite3.h": ["server/"],
}


def visible_folders():
    """Maps each folder to the folders that it may include."""
    visible, below = {"server": {"server"}}, set()
    for floor in FLOORS:
        visible.update({folder: below | {folder} for folder in floor})
        below = below | set(floor)
    visible["app"].add("server")
    return visible


def faults():
    visible = visible_folders()
    for path in sorted(p for p in SOURCES.rglob("*") if p.suffix in (".h", ".cpp")):
        name = path.relative_to(SOURCES).as_posix()
        for bracket, header in re.findall(r'^\s*#\s*include\s*(["<])([^">]+)', path.read_text("utf-8"), re.M):
            if bracket == '"':
                allowed = header.split("/")[0] in visible[name.split("/")[0]]
            else:
                users = [folders for library, folders in LIBRARY_USERS.items() if header.startswith(library)]
                allowed = all(name.startswith(tuple(folders)) for folders in users)
            if not allowed:
                yield f"src/{name} must not include {header}"


if __name__ == "__main__":
    sys.exit("\n".join(faults()) or None)
