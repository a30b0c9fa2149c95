#!/usr/bin/env python3
"""Checks every include of src/ against the folder table of docs/architecture.md, the one list of what
each folder may include. A row names its folder in the first column and, in the "Includes" column, the
folders below it that its files may include (as include paths name them: `display`, `platform/process`)
and the system headers only it may include (`<xcb/…>`: a header whose name starts with "xcb/"). A folder
always includes its own files. The table runs downward: a row may name only folders of rows below it.

    include_order.py [--print]    # --print: the table as read, one folder a line

Exits 1 naming each include that the table does not allow, a folder of src/ without a row, or a row that
names a folder above it or one that is not in the table.
"""

import os
import re
import subprocess
import sys

DOCUMENT = "docs/architecture.md"
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


class Row:
    def __init__(self, folder, includes, headers, line):
        self.folder, self.includes, self.headers, self.line = folder, includes, headers, line


def read_table(text):
    """The rows of the table whose header has an "Includes" column, in the document's order."""
    rows, columns = [], None
    for number, line in enumerate(text.splitlines(), 1):
        if not line.startswith("|"):
            if rows:
                break
            columns = None
            continue
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if columns is None:
            if "Includes" in cells:
                columns = {name: i for i, name in enumerate(cells)}
            continue
        if set(line) <= set("|-: "):
            continue
        names = re.findall(r"`([^`]+)`", cells[columns["Includes"]])
        folder = re.findall(r"`([^`]+)`", cells[0])
        if not folder:
            continue
        headers = [re.sub(r"(…|\.\.\.)?>$", "", name[1:]) for name in names if name.startswith("<")]
        rows.append(Row(folder[0].rstrip("/"), [name for name in names if not name.startswith("<")], headers, number))
    return rows


def main():
    os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    rows = read_table(open(DOCUMENT, encoding="utf-8").read())
    if not rows:
        print("lint: %s has no folder table with an Includes column" % DOCUMENT, file=sys.stderr)
        return 1
    if "--print" in sys.argv[1:]:
        for row in rows:
            print("%s: %s" % (row.folder, " ".join(row.includes + ["<%s…>" % h for h in row.headers]) or "-"))
        return 0

    problems = []
    by_folder = {row.folder: row for row in rows}
    place = {row.folder: i for i, row in enumerate(rows)}
    for i, row in enumerate(rows):
        for name in row.includes:
            target = "src/" + name
            if target not in by_folder:
                problems.append("%s:%d: %s names `%s`, which has no row" % (DOCUMENT, row.line, row.folder, name))
            elif place[target] <= i:
                problems.append("%s:%d: %s names `%s`, a row above it: the table must run downward" %
                                (DOCUMENT, row.line, row.folder, name))
    owners = {}
    for row in rows:
        for header in row.headers:
            owners.setdefault(header, []).append(row.folder)

    listing = ["git", "ls-files", "--cached", "--others", "--exclude-standard", "src/*.h", "src/*.cpp"]
    files = sorted(set(subprocess.run(listing, capture_output=True, text=True, check=True).stdout.split()))
    for folder in sorted({os.path.dirname(f) for f in files} - set(by_folder)):
        problems.append("%s has no row in the table of %s" % (folder, DOCUMENT))
    for path in files:
        folder = os.path.dirname(path)
        row = by_folder.get(folder)
        if row is None:
            continue
        with open(path, encoding="utf-8") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                where = "%s:%d: #include %s" % (path, number, line.split("include", 1)[1].strip())
                kind, name = match.groups()
                if kind == "<":
                    for header, folders in owners.items():
                        if name.startswith(header) and folder not in folders:
                            problems.append("%s: only %s may include <%s…>" % (where, ", ".join(folders), header))
                    continue
                if name.startswith("../") or "/../" in name:
                    problems.append("%s: a path that climbs out of its folder" % where)
                    continue
                if "/" not in name:
                    continue  # the folder's own file, or one generated beside the build
                target = "src/" + os.path.dirname(name)
                if target == folder:
                    continue
                if target not in by_folder:
                    problems.append("%s: %s has no row in the table" % (where, target))
                elif os.path.dirname(name) not in row.includes:
                    allowed = ", ".join(row.includes) or "nothing of the project"
                    problems.append("%s: %s may include %s (%s:%d)" % (where, folder, allowed, DOCUMENT, row.line))
    if problems:
        print("\n".join(problems), file=sys.stderr)
        print("lint: an include the folder table of %s does not allow (scripts/include_order.py --print shows "
              "the table as read)" % DOCUMENT, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
