#!/usr/bin/env python3
"""The game's Wayland window against a compositor of the tests' own (hostile_compositor) that sends what a
buggy or hostile one could: keymaps whose size is a lie, absurd sizes, modes and scales, a repeat rate
that would spin, floods of seats and outputs, buffers never released, a hang-up and a protocol error. In
each case the game must not crash, must leak no descriptor (its count when the script is done is its count
at the first picture), keep its memory bounded, say each kind of refusal in one line, and go on playing:
the compositor's close then ends the run with status 0.

    run_hostile_compositor_tests.py --game build/crossnumber --compositor build/hostile-compositor [-k NAME,...]

A sanitizer build's report on the game's stderr fails its case, as any line the case does not expect.
"""

import argparse
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

SANITIZER_OPTIONS = ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS")
MB = 1024 * 1024
RESIDENT = {}  # the resident memory of the cases that keep it, for those compared with them


class CaseFailure(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise CaseFailure(message)


# Each case: its script, the refusals it must say (a piece of each line, one line each), how it ends
# ("close": the compositor's close, status 0; "lost": the compositor hangs up on the game), the most
# memory the game may have used (VmHWM), and the most processor time it may take while the script runs.
CASES = [
    dict(name="keymap_lies", ends="close", memory=80 * MB, says=["keymap (4096 bytes claimed) is in a file of 0 bytes"],
         script="""
await commits 1
keymap 4096 0
keymap 1073741824 60000
keymap 4294967295 10
keymap real
enter
key 45 down
key 45 up
await ms 300
"""),
    dict(name="keymaps_come_and_go", ends="close", memory=80 * MB, says=[],
         script="await commits 1\n" + "keymap real\n" * 60 + "await ms 300\n"),
    dict(name="absurd_sizes", ends="close", memory=1200 * MB,
         says=["window size of 100000x100000 is out of bounds: taken as 16384x16384"],
         script="""
await commits 1
configure 100000 100000
await commits 2
configure -7 2147483647
await ms 200
configure 800 600
await ms 200
"""),
    dict(name="absurd_scales", ends="close", memory=700 * MB,  # two buffers of the window at 8x
         says=["an output's scale of 1000 is out of bounds: taken as 8",
               "preferred scale of 10000/120 is out of bounds: taken as 960/120",
               "an output's mode of 100000x-5 is out of bounds: taken as 16384x0"],
         script="""
await commits 1
scale 1000
await ms 100
fractional 10000
await ms 100
mode 100000 -5
await ms 100
fractional 1
await ms 200
"""),
    dict(name="repeat_rate_that_would_spin", ends="close", memory=80 * MB, cpu=0.5,
         says=["key repeat (2147483647 a second after 0 ms) is out of bounds"],
         script="""
await commits 1
repeat 2147483647 0
enter
key 30 down
await ms 1000
key 30 up
"""),
    dict(name="seats_and_outputs_in_a_flood", ends="close", memory=80 * MB, says=[],
         script="""
await commits 1
seats 100
outputs 100
await ms 300
seats 100
outputs 100
await ms 300
"""),
    dict(name="buffers_never_released", ends="close", memory=120 * MB, says=[],
         script="""
await commits 1
hold
configure 800 600
await ms 100
configure 1300 1000
await ms 100
configure 1920 1440
await ms 300
release
await ms 200
"""),
    dict(name="hidden_window_draws_nothing", ends="close", memory=80 * MB, says=[],
         # The title's prompt blinks: while nobody sees the window no picture goes out (one at most, drawn
         # before), and the blink goes on once it is seen again.
         script="""
await commits 1
occlude
await ms 100
mark
await ms 1500
expect commits 0 1
reveal
mark
await ms 1500
expect commits 2 100
"""),
    dict(name="fresh_at_1280x960", ends="close", memory=120 * MB, says=[], keep_rss=True,
         script="await commits 1\nconfigure 1280 960\nawait frame\nawait ms 300\n"),
    # A thousand sizes, the last few large, then a smaller one: what stays is what that one needs.
    dict(name="after_1000_sizes", ends="close", memory=250 * MB, says=[], rss_near="fresh_at_1280x960",
         script="refresh 1\nawait commits 1\n" + "".join(
             "configure %d %d\nawait frame\n" % size
             for size in [(640 + 37 * (i % 40), 480 + 29 * (i % 33)) for i in range(990)] +
             [(2800 + i, 2100 + i) for i in range(9)] + [(1280, 960)]) + "refresh 16\nawait ms 300\n"),
    # An output's new scale (the window moved to another output) goes out at once, even while the compositor
    # has not asked for a frame; and back.
    dict(name="new_scale_at_once", ends="close", memory=80 * MB, says=[],
         script="await commits 1\nocclude\nawait ms 100\nscale 2\nawait frame\nexpect scale 2\nscale 1\n"
                "await frame\nexpect scale 1\nreveal\nawait ms 100\n"),
    # A preferred scale said only once the window is shown (1.5 on a 1920x1080 output): the window takes the
    # size that scale fills, the picture at 2x in 1280x960 device pixels, not 1280x960 on the desktop.
    dict(name="fractional_scale_said_late", ends="close", memory=80 * MB, says=[],
         script="await commits 1\nfractional 180\nawait frame\nawait ms 100\nexpect buffer 1280 960\n"),
    dict(name="cursor_on_pointer_enter", ends="close", memory=80 * MB, says=[],
         script="await commits 1\npointer enter\nawait ms 200\nexpect cursor\nscale 2\nawait ms 100\n"
                "pointer enter\nawait ms 200\nexpect cursor\n"),
    dict(name="hang_up_at_the_third_commit", ends="lost", memory=80 * MB, says=None,
         script="await commits 3\ndisconnect\n"),
    dict(name="protocol_error", ends="lost", memory=80 * MB, says=None, script="await commits 1\nerror\n"),
]


def descriptors(pid):
    """What the process holds open, by number."""
    held = {}
    for fd in os.listdir("/proc/%d/fd" % pid):
        try:
            held[int(fd)] = os.readlink("/proc/%d/fd/%s" % (pid, fd))
        except OSError:
            pass
    return held


def status_field(pid, field):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1]) * 1024
    return 0


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


class Run:
    """The compositor with its script, and the game as its one client."""

    def __init__(self, args, workdir, case):
        self.dir = tempfile.mkdtemp(prefix=case["name"] + "-", dir=workdir)
        os.chmod(self.dir, 0o700)
        script = os.path.join(self.dir, "script")
        # A moment after the first picture, before the script goes on, for the runner to count what the game
        # holds then.
        with open(script, "w") as f:
            f.write(case["script"].replace("await commits 1\n", "await commits 1\nawait ms 300\n", 1))
        self.socket = os.path.join(self.dir, "wayland-hostile")
        self.compositor = subprocess.Popen([args.compositor, self.socket, script], stdin=subprocess.PIPE,
                                           stdout=subprocess.PIPE, stderr=open(os.path.join(self.dir, "compositor.stderr"), "wb"))
        deadline = time.monotonic() + 5
        while not os.path.exists(self.socket):
            expect(self.compositor.poll() is None, "the compositor ended at its start: %s" % self.compositor_stderr())
            expect(time.monotonic() < deadline, "the compositor made no socket")
            time.sleep(0.01)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "XDG_RUNTIME_DIR": self.dir,
               "WAYLAND_DISPLAY": self.socket, "HOME": self.dir, "LANG": "C.UTF-8"}
        env.update({name: os.environ[name] for name in SANITIZER_OPTIONS if name in os.environ})
        self.stderr_path = os.path.join(self.dir, "game.stderr")
        with open(self.stderr_path, "wb") as stderr:
            self.game = subprocess.Popen([args.game], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                         stderr=stderr, env=env)

    def compositor_stderr(self):
        with open(os.path.join(self.dir, "compositor.stderr"), errors="replace") as f:
            return f.read()

    def stderr(self):
        with open(self.stderr_path, errors="replace") as f:
            return f.read()

    def said(self, seconds):
        """The compositor's next line ("shown", "played"), or None when it said nothing within `seconds`;
        an expectation of its script that failed fails the case."""
        ready, _, _ = select.select([self.compositor.stdout], [], [], seconds)
        if not ready:
            return None
        line = self.compositor.stdout.readline().decode().strip() or None
        expect(not (line or "").startswith("unexpected"), "the compositor saw %s" % line)
        return line

    def close(self):
        for process in (self.game, self.compositor):
            if process.poll() is None:
                process.kill()
                process.wait()
        shutil.rmtree(self.dir, ignore_errors=True)


def run_case(args, workdir, case):
    run = Run(args, workdir, case)
    slow = args.slowdown
    try:
        def alive(what):
            expect(run.game.poll() is None, "%s: the game ended (status %s), stderr %r" % (
                what, run.game.returncode, run.stderr()))

        expect(run.said(5 * slow) == "shown", "no picture within %g s; stderr %r" % (5 * slow, run.stderr()))
        first = descriptors(run.game.pid)
        cpu_before = cpu_seconds(run.game.pid)
        started = time.monotonic()
        if case["ends"] == "lost":
            # The game must notice within a second (and a sanitizer build's slowdown) and end by itself.
            try:
                status = run.game.wait(1.5 * slow)
            except subprocess.TimeoutExpired:
                raise CaseFailure("the game was still running %g s after the compositor let it go" % (1.5 * slow))
            expect(status in (0, 1), "exit status %d; stderr %r" % (status, run.stderr()))
            expect("Sanitizer" not in run.stderr() and "runtime error" not in run.stderr(), "stderr %r" % run.stderr())
            return
        line = run.said(40 * slow)
        alive("the script")
        expect(line == "played", "the compositor did not play its script (said %r); stderr %s" % (
            line, run.compositor_stderr()))
        spent = cpu_seconds(run.game.pid) - cpu_before
        elapsed = time.monotonic() - started
        # A moment for the last events to be taken, then what the game holds.
        time.sleep(0.3)
        alive("after the script")
        # The cursor theme keeps its one pool's file; a descriptor on its way to the compositor (a buffer's,
        # sent with the next flush) may be held a moment.
        def leaked():
            held = descriptors(run.game.pid)
            themes = [fd for fd, name in held.items() if "wayland-cursor" in name]
            for fd in themes[:1]:
                del held[fd]
            return held
        settle = time.monotonic() + 1 * slow
        held = leaked()
        while len(held) > len(first) and time.monotonic() < settle:
            time.sleep(0.05)
            held = leaked()
        peak = status_field(run.game.pid, "VmHWM")
        resident = status_field(run.game.pid, "VmRSS")
        if case.get("keep_rss"):
            RESIDENT[case["name"]] = resident
        if case.get("rss_near") in RESIDENT:
            fresh = RESIDENT[case["rss_near"]]
            # A sanitizer's own heap grows with the work done, whatever the buffers: 10 MB more allowed there.
            allowed = 0.1 * fresh + (10 * MB if slow > 1 else 0)
            expect(abs(resident - fresh) <= allowed, "%.1f MB resident, %.1f MB in a fresh run (%s)" % (
                resident / MB, fresh / MB, case["rss_near"]))
        expect(len(held) <= len(first), "the game holds %d descriptors after the script, %d at its first picture: "
               "%s more" % (len(held), len(first), sorted(set(held.values()) - set(first.values()))))
        expect(peak <= case["memory"] * (2 if slow > 1 else 1), "peak memory %.1f MB, over %.0f MB" % (
            peak / MB, case["memory"] / MB))
        if "cpu" in case:
            expect(spent <= case["cpu"] * elapsed * slow, "%.2f s of processor time in %.2f s" % (spent, elapsed))
        run.compositor.stdin.write(b"close\n")
        run.compositor.stdin.flush()
        try:
            status = run.game.wait(3 * slow)
        except subprocess.TimeoutExpired:
            raise CaseFailure("the game did not end after the compositor's close")
        errors = run.stderr()
        expect(status == 0, "exit status %d after the close; stderr %r" % (status, errors))
        lines = errors.splitlines()
        for words in case["says"]:
            matching = [line for line in lines if words in line]
            expect(len(matching) == 1, "%r said %d times in %r" % (words, len(matching), errors))
        # Every line is one of the game's own, once each kind.
        for line in lines:
            expect(line.startswith("crossnumber: "), "a line not the game's: %r" % line)
        expect(len(lines) == len(set(lines)), "a line said twice: %r" % errors)
        expect(len(lines) <= max(1, len(case["says"]) + 1) or not case["says"] and not lines,
               "more said than refused: %r" % errors)
        if not case["says"]:
            expect(errors == "", "stderr %r" % errors)
    finally:
        run.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", required=True)
    parser.add_argument("--compositor", required=True)
    parser.add_argument("-k", dest="only", help="run only the cases whose name contains one of these (a comma list)")
    parser.add_argument("--slowdown", type=float, default=None, help="how many times longer every wait may take "
                        "(default: 3 for a sanitizer build, else 1)")
    args = parser.parse_args()
    args.game = os.path.abspath(args.game)
    args.compositor = os.path.abspath(args.compositor)
    if args.slowdown is None:
        with open(args.game, "rb") as f:
            args.slowdown = 3 if b"__asan_init" in f.read() else 1
    workdir = tempfile.mkdtemp(prefix="crossnumber-hostile-")
    passed = failed = 0
    try:
        for case in CASES:
            if args.only and not any(part and part in case["name"] for part in args.only.split(",")):
                continue
            started = time.monotonic()
            try:
                run_case(args, workdir, case)
            except CaseFailure as failure:
                failed += 1
                print("FAIL %s (%.1f s): %s" % (case["name"], time.monotonic() - started, failure), flush=True)
            else:
                passed += 1
                print("PASS %s (%.1f s)" % (case["name"], time.monotonic() - started), flush=True)
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
