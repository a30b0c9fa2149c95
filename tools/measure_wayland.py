#!/usr/bin/env python3
"""Measures the real game window on a Wayland desktop without X (a private headless sway, pixman renderer,
output 1024x768 by default, as the X11 figures' screen, or the --output size; at scale 1, then at scale 2), beside a bare wl_shm window that
maps and draws one frame, and prints the medians of several runs. A report, not a test: it exits 0
whatever the figures.

How each figure is taken (see measure_window.py for the X11 ones):
- first frame: from just before the program is started until grim reads the title's blue band (the bare
  window's blue) back from the output. grim is a process per capture, so this is good to about 10 ms.
- wake-ups and idle CPU: as on X11, over --seconds on the title screen and on the puzzle screen waiting for
  a key, each after half a second of settling; keys come from a virtual keyboard.
- peak memory: VmHWM at the end of the puzzle period, at output scale 1 and 2 (the game's buffers are
  in device pixels, four times as many at 2); then a table of VmHWM on the title per output size and scale
  (--memory-only: that table alone).
- loading the program: from the start of a run that does nothing (the game's --version, the bare window
  with no display to connect to) until it has ended, most of which is the dynamic loader mapping the
  libraries each links; the difference is the part of the first frame spent before the program can speak
  to the compositor at all.
- a key on the sleeping puzzle screen: from the virtual keyboard's press of "/" after the idle period until
  grim reads back the first row in which the solution view differs from the puzzle (a one-row capture,
  whose own time, a few ms, is included).

    measure_wayland.py --game G --snapshot S --bare B [--runs 3] [--seconds 10] [--output 1920x1080]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import Frames, TestFailure, placement  # noqa: E402
from measure_window import BAND_BLUE, BAND_PROBE, GOALS, cpu_ns, peak_rss_mb, print_report, switches  # noqa: E402
from sway_session import Deadline, Sway, read_capture, runnable_copy, unprivileged_user  # noqa: E402

DEFAULT_OUTPUT = "1024x768"
OUTPUT = (1024, 768)  # the mode of the output, replaced by --output
# Where they differ from the X11 goals: the buffers of a scaled output are in device pixels.
WAYLAND_GOALS = {"hwm": 16.0, "hwm2": 26.0}


class Failed(Exception):
    pass


def output_size(text):
    """WxH, e.g. 1920x1080."""
    try:
        width, height = (int(part) for part in text.split("x"))
    except ValueError:
        raise argparse.ArgumentTypeError("not WxH: " + text)
    if width < 640 or height < 480:
        raise argparse.ArgumentTypeError("smaller than the game's 640x480: " + text)
    return width, height


def probe_is_blue(sway, area):
    """Whether the area (in device pixels) is the band's blue; grim takes it in desktop pixels."""
    x, y, width, height = (v // sway.scale for v in area)
    result = subprocess.run(sway.prefix() + ["grim", "-g", "%d,%d %dx%d" % (x, y, max(1, width), max(1, height)),
                                             "-t", "ppm", "-"], capture_output=True, timeout=10)
    if result.returncode != 0 or not result.stdout:
        return False
    pixels = read_capture(result.stdout)[2]
    return len(pixels) > 0 and pixels == bytes(BAND_BLUE) * (len(pixels) // 3)


def wait_for_frame(sway, frames, images, deadline):
    while time.monotonic() < deadline:
        capture = sway.capture()
        if capture and any(capture[2] == frames.scaled(image, capture[0], capture[1]) for image in images):
            return
    raise Failed("the output never showed the expected frame")


def key_to_frame(sway, rendered):
    """Presses "/" and times until the first row that differs in the solution view shows it."""
    puzzle, solution = rendered["puzzle"], rendered["solution"]
    row = next(y for y in range(480) if puzzle[y * 1920:(y + 1) * 1920] != solution[y * 1920:(y + 1) * 1920])
    scale, left, top = placement(*OUTPUT)
    strip = (left, top + row * scale, 640 * scale, 1)
    # The row as the output shows it: each pixel `scale` times over.
    want = b"".join(solution[i:i + 3] * scale for i in range(row * 1920, (row + 1) * 1920, 3))
    pressed = time.monotonic()
    sway.keyboard.tap(["slash"])
    while time.monotonic() < pressed + 20:
        x, y, width, height = strip
        result = subprocess.run(sway.prefix() + ["grim", "-g", "%d,%d %dx%d" % (x, y, width, height), "-t", "ppm",
                                                 "-"], capture_output=True, timeout=10)
        if result.returncode == 0 and result.stdout and read_capture(result.stdout)[2] == want:
            return (time.monotonic() - pressed) * 1000
    raise Failed("the solution view never showed")


def wakeups_over(pid, seconds):
    cpu0, sw0, t0 = cpu_ns(pid), switches(pid), time.monotonic()
    time.sleep(seconds)
    cpu1, sw1, t1 = cpu_ns(pid), switches(pid), time.monotonic()
    return (sw1 - sw0) / (t1 - t0), (cpu1 - cpu0) / 1e9 / (t1 - t0) * 100


def load_ms(command, env=None):
    """The time of one run of `command` that ends as soon as the program has loaded."""
    started = time.perf_counter()
    subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env,
                   timeout=10)
    return (time.perf_counter() - started) * 1000


def load_runs(game, bare, count=40):
    """Medians of `count` loads of each, alternated, so that a slow moment of the machine weighs on both."""
    nowhere = {"PATH": "/usr/bin:/bin", "XDG_RUNTIME_DIR": "/nonexistent", "WAYLAND_DISPLAY": "none"}
    times = {"game": [], "bare": []}
    for _ in range(count):
        times["game"].append(load_ms([game, "--version"]))
        times["bare"].append(load_ms([bare], nowhere))
    return {which: statistics.median(values) for which, values in times.items()}


def one_run(sway, frames, command, seconds, rendered, short=False):
    result = {}
    # The game's picture is centred at 1x on the output; the bare window is blue all over.
    scale, left, top = placement(*OUTPUT)
    probe = (left + BAND_PROBE[0] * scale, top + BAND_PROBE[1] * scale, BAND_PROBE[2], BAND_PROBE[3])
    started = time.monotonic()
    process = subprocess.Popen(sway.prefix() + command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        deadline = started + 20
        while not probe_is_blue(sway, probe):
            if time.monotonic() > deadline or process.poll() is not None:
                raise Failed("no blue band from " + command[0])
        result["first"] = (time.monotonic() - started) * 1000
        time.sleep(0.5)
        if not short:
            result["title_wakeups"], _ = wakeups_over(process.pid, seconds)
        if rendered:
            sway.keyboard.tap(["x"])
            wait_for_frame(sway, frames, [rendered["puzzle"]], time.monotonic() + 20)
            time.sleep(0.5)
        if not short:
            result["wakeups"], result["cpu"] = wakeups_over(process.pid, seconds)
        result["hwm"] = peak_rss_mb(process.pid)
        if rendered and not short:
            result["key"] = key_to_frame(sway, rendered)
        result["threads"] = len(os.listdir("/proc/%d/task" % process.pid))
        sway.swaymsg("kill")
        process.wait(10)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    return result


# The outputs the memory table is taken on: (mode, scale). The buffers follow the picture's size at each.
MEMORY_OUTPUTS = [((1024, 768), 1), ((1920, 1080), 1), ((1920, 1080), 2), ((1920, 1080), 3), ((2560, 1440), 2),
                  ((3840, 2160), 1), ((3840, 2160), 2), ((3840, 2160), 3)]


def memory_per_output(game, workdir, user, runs):
    """Peak resident memory (VmHWM, MB) of the game on the title after two seconds, per output: medians."""
    table = []
    for mode, scale in MEMORY_OUTPUTS:
        sway = Sway(workdir, user, mode, scale)
        peaks = []
        try:
            sway.start(Deadline(20))
            for _ in range(runs):
                process = subprocess.Popen(sway.prefix() + [game], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                           stderr=subprocess.DEVNULL)
                try:
                    deadline = time.monotonic() + 10
                    while not sway.game_view() and time.monotonic() < deadline:
                        time.sleep(0.05)
                    time.sleep(2)
                    peaks.append(peak_rss_mb(process.pid))
                finally:
                    process.kill()
                    process.wait()
        finally:
            sway.close()
        table.append((mode, scale, statistics.median(peaks) if peaks else None))
    print("Peak resident memory per output on headless sway, VmHWM on the title (MB), medians of %d runs" % runs)
    for mode, scale, peak in table:
        print("  %5dx%-5d scale %d  %s" % (mode[0], mode[1], scale, "%.1f" % peak if peak is not None else "-"))


def main():
    global OUTPUT
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", required=True)
    parser.add_argument("--snapshot", required=True)
    parser.add_argument("--bare", required=True)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--output", type=output_size, default=DEFAULT_OUTPUT, help="the output's mode, WxH")
    parser.add_argument("--memory-only", action="store_true", help="only the table of memory per output")
    args = parser.parse_args()
    OUTPUT = args.output
    for tool in ("sway", "grim", "setpriv"):
        if not shutil.which(tool):
            raise Failed(tool + " is not installed (scripts/setup.sh --tests installs it)")

    workdir = tempfile.mkdtemp(prefix="crossnumber-measure-wayland-")
    os.chmod(workdir, 0o755)
    if args.memory_only:
        try:
            user = unprivileged_user()
            memory_per_output(runnable_copy(os.path.abspath(args.game), workdir, user), workdir, user, args.runs)
        finally:
            shutil.rmtree(workdir, ignore_errors=True)
        return 0
    sway = None
    runs = {"game": [], "bare": []}
    try:
        frames = Frames(os.path.abspath(args.snapshot), workdir)
        rendered = frames.render("x|puzzle|/|solution|q")
        user = unprivileged_user()
        game, bare = (runnable_copy(os.path.abspath(p), workdir, user) for p in (args.game, args.bare))
        for scale in (1, 2):
            sway = Sway(workdir, user, OUTPUT, scale)
            sway.start(Deadline(20))
            for i in range(args.runs):
                for which, command, expected in (("game", [game], rendered), ("bare", [bare], None)):
                    try:
                        result = one_run(sway, frames, command, args.seconds, expected, short=scale != 1)
                    except Failed as failure:
                        print("run %d of %s at scale %d left out: %s" % (i + 1, which, scale, failure),
                              file=sys.stderr)
                        continue
                    if scale == 1:
                        runs[which].append(result)
                    elif i < len(runs[which]):
                        runs[which][i]["hwm2"] = result["hwm"]
                print("run %d of %d at scale %d done" % (i + 1, args.runs, scale), file=sys.stderr, flush=True)
            sway.close()
            sway = None
    except TestFailure as failure:
        raise Failed(str(failure))
    finally:
        if sway:
            sway.close()
        shutil.rmtree(workdir, ignore_errors=True)
    if not runs["game"] and not runs["bare"]:
        raise Failed("no run succeeded")
    loads = load_runs(os.path.abspath(args.game), os.path.abspath(args.bare))
    for which in runs:
        for result in runs[which]:
            result["load"] = loads[which]

    def memory_goal(key):
        # The buffers grow with the output: the goals hold for the default output alone.
        if OUTPUT == output_size(DEFAULT_OUTPUT):
            return "at most %g" % WAYLAND_GOALS[key]
        return "- (at most %g is for %s)" % (WAYLAND_GOALS[key], DEFAULT_OUTPUT)

    rows = [
        ("time to the first title frame (ms)", "first", 1, "ratio at most 1.1"),
        ("loading alone: a run that does nothing (ms)", "load", 1, "-"),
        ("wake-ups per second, title screen", "title_wakeups", 2, "at most %g" % GOALS["title_wakeups"]),
        ("wake-ups per second, puzzle screen", "wakeups", 2, "at most %g" % GOALS["wakeups"]),
        ("idle CPU on the puzzle screen (% of a core)", "cpu", 2, "at most %g" % GOALS["cpu"]),
        ("peak resident memory at scale 1, VmHWM (MB)", "hwm", 1, memory_goal("hwm")),
        ("peak resident memory at scale 2, VmHWM (MB)", "hwm2", 1, memory_goal("hwm2")),
        ("key to frame, sleeping puzzle screen (ms)", "key", 1, "one refresh, %g" % GOALS["key"]),
        ("threads", "threads", 0, "as on X11, 2"),
    ]
    GOALS.update(WAYLAND_GOALS)
    print_report(runs, rows, "Real window on headless sway without X (%dx%d output, scale 1; memory also at "
                 "scale 2), medians of %d/%d runs (game/bare wl_shm), idle over %g s" % (
                     OUTPUT[0], OUTPUT[1], len(runs["game"]), len(runs["bare"]), args.seconds), "bare wl_shm")
    print()
    workdir = tempfile.mkdtemp(prefix="crossnumber-measure-wayland-")
    os.chmod(workdir, 0o755)
    try:
        user = unprivileged_user()
        memory_per_output(runnable_copy(os.path.abspath(args.game), workdir, user), workdir, user, args.runs)
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failed as failure:
        print("measure: could not measure on Wayland: %s" % failure, file=sys.stderr)
        sys.exit(1)
