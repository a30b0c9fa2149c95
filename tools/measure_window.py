#!/usr/bin/env python3
"""Measures the real game window under a private Xvfb server, beside a bare xcb window measured in the
same run, and prints the medians of several runs. A report, not a test: it exits 0 whatever the figures.

How each figure is taken:
- first frame: from just before the program is started (fork and exec included) until the X server
  holds the title's blue band in the window, read back with XGetImage of a small strip of the band,
  polled without pause. The bare window paints the same blue at once.
- complete title: until the whole window equals the headless title frame (prompt shown or hidden).
- wake-ups: the growth of voluntary plus involuntary context switches of all threads
  (/proc/PID/task/*/status) per second, over --seconds, on the title screen (its prompt blinking) and on
  the puzzle screen waiting for a key, each after half a second of settling. The bare window, which
  blocks in xcb_wait_for_event, is measured once over the same time and stands in both rows.
- idle CPU: on the puzzle screen over the same period, CPU time from /proc/PID/task/*/schedstat (run time
  in nanoseconds, all threads).
- the title prompt's pace: while the title is measured, the rows of the window that the prompt changes are
  read back without pause; the time from each change to the next gives how long the prompt is shown and
  hidden (the edges seen first and last are left out).
- peak memory: VmHWM of /proc/PID/status at the end of the puzzle period.
- a key on the sleeping puzzle screen: from the XTest press of "/" after the idle period until the whole
  window shows the solution view (the capture's own time included).
- fullscreen toggle: then, on the puzzle screen, how much later "/" shows the solution view when ten
  fullscreen toggles (F11, each its own press a few ms apart) are typed before it than when it is typed
  alone, per toggle: the time a toggle holds up the keys behind it.

    measure_window.py --game G --snapshot S --bare B [--runs 3] [--seconds 10]
"""

import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

from harness import Frames, prompt_probe, watch_prompt  # noqa: E402
from xclient import XClient  # noqa: E402

SCREEN = (1024, 768)  # the game opens its window at scale 1 here, the size of the bare window
BAND_PROBE = (100, 6, 16, 1)  # a strip of the title's blue band (x, y, width, height)
BAND_BLUE = (0, 0, 170)
GOALS = {"first": 50.0, "cpu": 0.01, "title_wakeups": 6.0, "wakeups": 0.5, "hwm": 8.0, "key": 16.7, "toggle": 5.0}
TOGGLES = 10


class Failed(Exception):
    pass


def start_xvfb():
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % SCREEN,
                             "-noreset", "-nolisten", "tcp"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            raise Failed("Xvfb did not start")
        number += chunk
    os.close(read_end)
    return xvfb, ":" + number.decode().strip()


def strip_is_blue(x, window):
    capture = x.capture(window, BAND_PROBE)
    return bool(capture) and capture.rgb == bytes(BAND_BLUE) * (BAND_PROBE[2] * BAND_PROBE[3])


def find_window(x, title, deadline):
    while time.monotonic() < deadline:
        window = x.find_viewable(title)
        if window:
            return window
    raise Failed("no window titled %r" % title)


def cpu_ns(pid):
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, task)) as f:
                total += int(f.read().split()[0])
        except OSError:
            pass
    return total


def switches(pid):
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/status" % (pid, task)) as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
        except OSError:
            pass
    return total


def peak_rss_mb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def wait_for_frame(x, window, frames, deadline):
    while time.monotonic() < deadline:
        capture = x.capture(window)
        if capture and capture.width == 640 and capture.height == 480 and capture.rgb in frames:
            return
    raise Failed("the window never showed the expected frame")


def toggle_cost(x, window, frames):
    """How long after "/" the solution view shows on a game asleep on the puzzle screen, and per fullscreen
    toggle, how much later it shows when the toggles come before "/"."""
    def solution_after(keys):
        x.focus(window)
        started = time.monotonic()
        for key in keys:
            x.tap([key])
            time.sleep(0.005)  # each its own press, a few ms apart as a player's are
        wait_for_frame(x, window, frames["solution"], time.monotonic() + 20)
        elapsed = time.monotonic() - started - 0.005 * len(keys)
        x.tap(["space"])
        wait_for_frame(x, window, frames["puzzle"], time.monotonic() + 20)
        return elapsed

    alone = solution_after(["slash"])
    behind = solution_after(["F11"] * TOGGLES + ["slash"])
    return alone * 1000, max(0.0, (behind - alone) * 1000 / TOGGLES)


def wakeups_over(pid, seconds, during=None):
    cpu0, sw0, t0 = cpu_ns(pid), switches(pid), time.monotonic()
    extra = during(seconds) if during else time.sleep(seconds)
    cpu1, sw1, t1 = cpu_ns(pid), switches(pid), time.monotonic()
    return (sw1 - sw0) / (t1 - t0), (cpu1 - cpu0) / 1e9 / (t1 - t0) * 100, extra


def one_run(x, display, command, title, seconds, frames=None):
    env = {k: v for k, v in os.environ.items() if k != "WAYLAND_DISPLAY"}
    env["DISPLAY"] = display
    result = {}
    started = time.monotonic()
    process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        deadline = started + 20
        window = find_window(x, title, deadline)
        while not strip_is_blue(x, window):
            if time.monotonic() > deadline:
                raise Failed("no blue band in the window of " + command[0])
        result["first"] = (time.monotonic() - started) * 1000
        if frames:
            wait_for_frame(x, window, frames["title"], deadline)
            result["title"] = (time.monotonic() - started) * 1000
            time.sleep(0.5)
            result["title_wakeups"], _, phases = wakeups_over(
                process.pid, seconds, lambda s: watch_prompt(x, window, frames["probe"], s))
            for phase in ("shown", "hidden"):
                if phases[phase]:
                    result[phase] = statistics.median(phases[phase])
            x.focus(window)
            x.tap(["x"])
            wait_for_frame(x, window, frames["puzzle"], time.monotonic() + 20)
        time.sleep(0.5)
        result["wakeups"], result["cpu"], _ = wakeups_over(process.pid, seconds)
        if not frames:
            result["title_wakeups"] = result["wakeups"]
        result["hwm"] = peak_rss_mb(process.pid)
        if frames:
            result["key"], result["toggle"] = toggle_cost(x, window, frames)
            # Without a terminal the window keeps the closing screen until a key typed after it appeared.
            x.tap(["q"])
            for _ in range(50):
                try:
                    process.wait(0.2)
                    break
                except subprocess.TimeoutExpired:
                    x.tap(["space"])
        else:
            process.send_signal(signal.SIGTERM)
        process.wait(10)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    return result


def fmt(value, digits=1):
    return "-" if value is None else ("%.*f" % (digits, value))


def print_report(runs, rows, heading, bare_name="bare xcb"):
    """The table of medians, game beside the bare window, each row judged against its goal where it has
    one in GOALS (peak memory only where the row says a goal), or against the ratio its goal names."""
    def median(which, key):
        values = [r[key] for r in runs[which] if key in r]
        return statistics.median(values) if values else None

    print(heading)
    print("%-46s %10s %12s %8s  %s" % ("", "game", bare_name, "ratio", "goal"))
    for label, key, digits, goal in rows:
        game, bare = median("game", key), median("bare", key)
        ratio = "%.2f" % (game / bare) if game is not None and bare else "-"
        verdict = ""
        if key in GOALS and goal.startswith(("under", "at most", "one refresh")) and game is not None:
            verdict = " (met)" if round(game, digits) <= GOALS[key] else " (NOT met)"
        elif goal.startswith("ratio at most ") and ratio != "-":
            verdict = " (met)" if float(ratio) <= float(goal.split()[-1]) else " (NOT met)"
        print("%-46s %10s %12s %8s  %s%s" % (label, fmt(game, digits), fmt(bare, digits), ratio, goal, verdict))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", required=True)
    parser.add_argument("--snapshot", required=True)
    parser.add_argument("--bare", required=True)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=10.0)
    args = parser.parse_args()

    workdir = tempfile.mkdtemp(prefix="crossnumber-measure-")
    xvfb, display = start_xvfb()
    x = None
    try:
        x = XClient(display)
        rendered = Frames(args.snapshot, workdir).render("|hidden|~|shown|x|puzzle|/|solution| |back|q")
        frames = {"title": {rendered["hidden"], rendered["shown"]}, "puzzle": {rendered["puzzle"], rendered["back"]},
                  "solution": {rendered["solution"]},
                  "probe": prompt_probe(rendered["hidden"], rendered["shown"], Failed)}
        runs = {"game": [], "bare": []}
        for i in range(args.runs):
            # Alternate the two, so that a slow minute of the machine weighs on both alike.
            for which, command, title, expected in (
                    ("game", [args.game], "The KELVANTRO Crossnumber", frames),
                    ("bare", [args.bare], "bare-xcb-window", None)):
                try:
                    runs[which].append(one_run(x, display, command, title, args.seconds, expected))
                except Failed as failure:
                    print("run %d of %s left out: %s" % (i + 1, which, failure), file=sys.stderr)
            print("run %d of %d done" % (i + 1, args.runs), file=sys.stderr, flush=True)
        if not runs["game"] and not runs["bare"]:
            raise Failed("no run succeeded")
    finally:
        if x:
            x.close()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(workdir, ignore_errors=True)

    rows = [
        ("time to the first title frame (ms)", "first", 1, "ratio at most 1.5"),
        ("time to the complete title (ms)", "title", 1, ""),
        ("title prompt shown (ms)", "shown", 1, "160"),
        ("title prompt hidden (ms)", "hidden", 1, "600"),
        ("wake-ups per second, title screen", "title_wakeups", 2, "at most %g" % GOALS["title_wakeups"]),
        ("wake-ups per second, puzzle screen", "wakeups", 2, "at most %g" % GOALS["wakeups"]),
        ("idle CPU on the puzzle screen (% of a core)", "cpu", 2, "at most %g" % GOALS["cpu"]),
        ("peak resident memory, VmHWM (MB)", "hwm", 1, "at most %g" % GOALS["hwm"]),
        ("key to frame, sleeping puzzle screen (ms)", "key", 1, "one refresh, %g" % GOALS["key"]),
        ("a fullscreen toggle holds up later keys (ms)", "toggle", 1, "under %g" % GOALS["toggle"]),
    ]
    print_report(runs, rows, "Real window under Xvfb (%dx%d screen, 640x480 windows), medians of %d/%d runs (game/bare), "
                 "idle over %g s" % (SCREEN[0], SCREEN[1], len(runs["game"]), len(runs["bare"]), args.seconds))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failed as failure:
        print("measure: could not measure: %s" % failure, file=sys.stderr)
        sys.exit(1)
