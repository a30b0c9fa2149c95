#!/usr/bin/python3
"""Runs Orca with its debug file written line by line, so that a test reads what it speaks as it speaks
(Orca opens that file with Python's default block buffering and flushes it only when it ends).

    orca_line_buffered.py --debug-file FILE [orca's other options]
"""

import builtins
import runpy
import sys

log = sys.argv[sys.argv.index("--debug-file") + 1]
plain_open = builtins.open


def line_buffered_open(file, mode="r", *args, **kwargs):
    if file == log and "w" in mode and not args and "buffering" not in kwargs:
        kwargs["buffering"] = 1
    return plain_open(file, mode, *args, **kwargs)


builtins.open = line_buffered_open
sys.argv[0] = "/usr/bin/orca"
runpy.run_path("/usr/bin/orca", run_name="__main__")
