#!/usr/bin/python3
"""Prints the game's accessibility tree as one line of JSON, read through pyatspi from a process of its own
(so nothing is cached from an earlier stage): the application, its window, the screen's text objects, the
table with its cells (name, text, states) and headers, and which object has the focus.

    atspi_tree.py "The KELVANTRO Crossnumber"
"""

import json
import sys

import pyatspi


def states_of(obj):
    return sorted(pyatspi.stateToString(s) for s in obj.getState().getStates())


def text_of(obj):
    try:
        text = obj.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, -1)


def node(obj):
    return {"role": obj.getRoleName(), "name": obj.name, "text": text_of(obj), "states": states_of(obj),
            "description": obj.description}


def table_of(obj):
    table = obj.queryTable()
    rows, columns = table.nRows, table.nColumns
    return dict(node(obj), rows=rows, columns=columns,
                cells=[[node(table.getAccessibleAt(r, c)) for c in range(columns)] for r in range(rows)],
                rowHeaders=[table.getRowHeader(r).name for r in range(rows)],
                columnHeaders=[table.getColumnHeader(c).name for c in range(columns)])


def main():
    name = sys.argv[1]
    desktop = pyatspi.Registry.getDesktop(0)
    apps = [app for app in desktop if app is not None and app.name == name]
    if not apps:
        print(json.dumps({"apps": [app.name for app in desktop if app is not None]}))
        return
    app = apps[0]
    out = {"app": node(app), "windows": [], "children": [], "focused": None}
    for window in app:
        out["windows"].append(node(window))
        for child in window:
            if child.getRole() == pyatspi.ROLE_TABLE:
                out["children"].append(table_of(child))
            else:
                out["children"].append(node(child))
    stack = [app]
    while stack:
        obj = stack.pop()
        if obj.getState().contains(pyatspi.STATE_FOCUSED):
            out["focused"] = [obj.getRoleName(), obj.name]
        stack.extend(child for child in obj)
    print(json.dumps(out))


main()
