#!/usr/bin/env python3
"""Checks the project's sources against the layer table of docs/ARCHITECTURE.md.

A layer may include, link and forward-declare only what lies below it: the layers its "Uses"
column names and, through them, every layer below those. A layer can be a folder inside another
layer's folder (`engine/base/`); its files belong to it and not to the folder around it. Besides the include lines, the links
between the layer libraries (cmake) and the forward declarations of classes that an upper layer
defines are checked; the "Known cycles" table names the only forward declarations allowed upward.

Usage: check_layer_edges.py SOURCE_DIR. Prints every edge that points up and exits 1 if there is one.
"""

import re
import sys
from pathlib import Path

SOURCE_SUFFIXES = {".h", ".cpp"}
FOLDER = re.compile(r"`([\w-]+(?:/[\w-]+)*)/`")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
FORWARD_DECLARATION = re.compile(r"^\s*(?:class|struct)\s+(\w+)\s*;", re.MULTILINE)
DEFINITION = re.compile(r"^\s*(?:class|struct)\s+(\w+)\b(?:\s+final)?\s*(?::[^;{]*)?\{", re.MULTILINE)
LAYER_CALL = re.compile(r"tarnix_layer\(\s*(\w+)([^)]*)\)", re.DOTALL)
LIBRARY_CALL = re.compile(r"add_library\(\s*(\w+)")
LINK_CALL = re.compile(r"target_link_libraries\(\s*(\w+)([^)]*)\)", re.DOTALL)


def table_rows(document, heading):
    """The cells of the rows of the first table under the heading, without its header rows."""
    section = document.split("## " + heading, 1)[1].split("\n## ", 1)[0]
    rows = [line for line in section.splitlines() if line.startswith("|")]
    return [[cell.strip() for cell in row.strip("|").split("|")] for row in rows[2:]]


def read_layers(document):
    """Each layer's folder and the folders it may use directly, or None when it may use any."""
    uses = {}
    for cells in table_rows(document, "The layers"):
        for folder in FOLDER.findall(cells[0]):
            uses[folder] = None if cells[2] == "any" else FOLDER.findall(cells[2])
    return uses


def below(uses):
    """Each checked layer's folder and every folder below it."""
    reach = {}

    def walk(folder, seen):
        for used in uses.get(folder) or []:
            if used not in seen:
                seen.add(used)
                walk(used, seen)
        return seen

    for folder, direct in uses.items():
        if direct is not None:
            reach[folder] = walk(folder, set())
    return reach


def read_exceptions(document):
    """The (file, class name) pairs allowed to forward-declare a class of an upper layer."""
    allowed = set()
    for cells in table_rows(document, "Known cycles"):
        path = cells[0].strip("`")
        for name in re.findall(r"`(\w+)`", cells[1]):
            allowed.add((path, name))
    return allowed


def layer_of(path, layers):
    """The layer whose folder holds the path (relative to the root): the innermost one, or None."""
    homes = [folder for folder in layers if path.startswith(folder + "/")]
    return max(homes, key=len) if homes else None


def files(root, folder, layers, pattern):
    """The files matching the pattern that belong to the layer of the folder."""
    return sorted(path for path in (root / folder).rglob(pattern)
                  if layer_of(path.relative_to(root).as_posix(), layers) == folder)


def sources(root, folder, layers):
    return [path for path in files(root, folder, layers, "*") if path.suffix in SOURCE_SUFFIXES]


def check(root):
    document = (root / "docs" / "ARCHITECTURE.md").read_text()
    uses = read_layers(document)
    reach = below(uses)
    exceptions = read_exceptions(document)
    faults = []

    # Where each class is defined: a name defined in several layers is left unchecked.
    defined_in = {}
    for folder in reach:
        for path in sources(root, folder, uses):
            for name in DEFINITION.findall(path.read_text(errors="replace")):
                defined_in.setdefault(name, set()).add(folder)

    for folder, allowed in reach.items():
        for path in sources(root, folder, uses):
            relative = path.relative_to(root).as_posix()
            text = path.read_text(errors="replace")
            for included in INCLUDE.findall(text):
                top = layer_of(included, uses)
                if "/" not in included:
                    faults.append(f'{relative}: include "{included}" by its path from the project root')
                elif top is not None and top != folder and top not in allowed:
                    faults.append(f'{relative}: includes "{included}" from {top}/, which is not below {folder}/')
            for name in FORWARD_DECLARATION.findall(text):
                homes = defined_in.get(name, set())
                if len(homes) == 1 and (home := next(iter(homes))) != folder and home not in allowed:
                    if (relative, name) not in exceptions:
                        faults.append(f"{relative}: declares {name} of {home}/, which is not below {folder}/")

    # The links of the layer libraries: a target belongs to the layer whose folder declares it.
    owner = {}
    links = []
    for folder in reach:
        for cmake in files(root, folder, uses, "CMakeLists.txt"):
            text = cmake.read_text()
            for target, arguments in LAYER_CALL.findall(text):
                owner[target] = folder
                links += [(cmake, folder, target, dep) for dep in arguments.split()]
            for target in LIBRARY_CALL.findall(text):
                owner[target] = folder
            for target, arguments in LINK_CALL.findall(text):
                links += [(cmake, folder, target, dep) for dep in arguments.split()]
    for cmake, folder, target, dep in links:
        home = owner.get(dep)
        if home and home != folder and home not in reach[folder]:
            faults.append(f"{cmake.relative_to(root)}: {target} links {dep} of {home}/, which is not below {folder}/")
    return faults


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    faults = check(Path(sys.argv[1]))
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} edges point up; see the layer table in docs/ARCHITECTURE.md")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
