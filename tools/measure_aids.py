#!/usr/bin/env python3
"""Measures the start of the game with the player aids and a saved puzzle beside a plain start, in a real
window under a private Xvfb server, and prints the medians of several runs. A report, not a test: it exits
0 whatever the figures.

How each figure is taken, for the plain game and for `--aids` with a saved record of #5 in its state
folder (XDG_STATE_HOME, a fresh copy for every run):
- first frame: from just before the program is started until the X server holds the title's blue band.
- title key to puzzle screen: from the XTest press of "x" on the title until the whole window shows the
  puzzle screen, the saved entries on its board with the aids (read, checked and drawn on the way).
The two are started in turn, so that a slow minute of the machine weighs on both alike.

    measure_aids.py --game G --snapshot S [--runs 5]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

from harness import read_ppm  # noqa: E402
from measure_window import Failed, find_window, start_xvfb, strip_is_blue, wait_for_frame  # noqa: E402
from xclient import XClient  # noqa: E402

GOAL_RATIO = 1.05
SAVED_GAME = "~x12{right}3{right}5{down}7uc"  # a few entries, one undone, a check: a record as play leaves it


def snapshot(tool, state, script, aids):
    out = tempfile.mkdtemp(prefix="crossnumber-aids-frames-")
    try:
        command = [tool, "--ppm", "--out", out] + (["--aids"] if aids else []) + [script]
        subprocess.run(command, check=True, capture_output=True, timeout=60, env=dict(os.environ, XDG_STATE_HOME=state))
        return {name[:-4]: read_ppm(os.path.join(out, name)) for name in os.listdir(out) if name.endswith(".ppm")}
    finally:
        shutil.rmtree(out, ignore_errors=True)


def one_run(x, display, command, state):
    env = {k: v for k, v in os.environ.items() if k != "WAYLAND_DISPLAY"}
    env.update(DISPLAY=display, XDG_STATE_HOME=state)
    started = time.monotonic()
    process = subprocess.Popen(command["argv"], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        deadline = started + 20
        window = find_window(x, "The KELVANTRO Crossnumber", deadline)
        while not strip_is_blue(x, window):
            if time.monotonic() > deadline:
                raise Failed("no blue band in the window")
        result = {"first": (time.monotonic() - started) * 1000}
        wait_for_frame(x, window, command["title"], deadline)
        x.focus(window)
        pressed = time.monotonic()
        x.tap(["x"])
        wait_for_frame(x, window, {command["puzzle"]}, time.monotonic() + 20)
        result["puzzle"] = (time.monotonic() - pressed) * 1000
        x.tap(["q"])
        for _ in range(50):
            try:
                process.wait(0.2)
                break
            except subprocess.TimeoutExpired:
                x.tap(["space"])
        return result
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", required=True)
    parser.add_argument("--snapshot", required=True)
    parser.add_argument("--runs", type=int, default=5)
    args, _ = parser.parse_known_args()

    workdir = tempfile.mkdtemp(prefix="crossnumber-measure-aids-")
    saved = os.path.join(workdir, "saved")
    os.makedirs(saved)
    snapshot(args.snapshot, saved, SAVED_GAME + "q", aids=True)
    if not os.listdir(os.path.join(saved, "crossnumber")):
        raise Failed("the snapshot tool kept no progress")

    def fresh_state():
        state = tempfile.mkdtemp(dir=workdir)
        shutil.copytree(os.path.join(saved, "crossnumber"), os.path.join(state, "crossnumber"))
        return state

    plain = snapshot(args.snapshot, fresh_state(), "|hidden|~|shown|x|puzzle|q", aids=False)
    aided = snapshot(args.snapshot, fresh_state(), "|hidden|~|shown|x|puzzle|q", aids=True)
    commands = {
        "plain": {"argv": [args.game], "title": {plain["hidden"], plain["shown"]}, "puzzle": plain["puzzle"]},
        "aids": {"argv": [args.game, "--aids"], "title": {aided["hidden"], aided["shown"]}, "puzzle": aided["puzzle"]},
    }
    if plain["puzzle"] == aided["puzzle"]:
        raise Failed("the saved puzzle looks like the plain one")
    xvfb, display = start_xvfb()
    x = None
    runs = {"plain": [], "aids": []}
    try:
        x = XClient(display)
        for i in range(args.runs):
            for which in ("plain", "aids"):
                try:
                    runs[which].append(one_run(x, display, commands[which], fresh_state()))
                except Failed as failure:
                    print("run %d of %s left out: %s" % (i + 1, which, failure), file=sys.stderr)
            print("run %d of %d done" % (i + 1, args.runs), file=sys.stderr, flush=True)
    finally:
        if x:
            x.close()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(workdir, ignore_errors=True)

    print("Start with --aids and a saved puzzle beside the plain start, under Xvfb, medians of %d/%d runs"
          % (len(runs["plain"]), len(runs["aids"])))
    print("%-40s %10s %10s %8s  %s" % ("", "plain", "--aids", "ratio", "goal"))
    for label, key in (("time to the first title frame (ms)", "first"), ("title key to the puzzle screen (ms)", "puzzle")):
        values = {which: statistics.median(r[key] for r in runs[which]) for which in runs if runs[which]}
        if len(values) < 2:
            continue
        ratio = values["aids"] / values["plain"]
        verdict = "met" if ratio <= GOAL_RATIO else "NOT met"
        print("%-40s %10.1f %10.1f %8.2f  ratio at most %g (%s)" % (label, values["plain"], values["aids"], ratio,
                                                                     GOAL_RATIO, verdict))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failed as failure:
        print("measure: could not measure the aids' start: %s" % failure, file=sys.stderr)
        sys.exit(1)
