"""The game as a process: its command line, no display, the video driver from the environment, and a
start-up that starts no other program."""

import os
import shutil
import socket
import subprocess
import threading
import time

import harness
from harness import WINDOW_TITLE, TestFailure
from window_common import expect, check_ended, title_frames


def free_display_number():
    number = 90
    while os.path.exists("/tmp/.X11-unix/X%d" % number) or os.path.exists("/tmp/.X%d-lock" % number):
        number += 1
    return ":%d" % number


def case_no_display(session):
    """Without a display the game ends at once with status 1 and one line on stderr that names the real
    cause, whatever SDL_VIDEODRIVER says, and with nothing of libwayland's before it."""
    base = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR",
                                                               "SDL_VIDEODRIVER")}
    nobody = free_display_number()
    runtime = os.path.join(session.workdir, "runtime")
    os.makedirs(runtime, exist_ok=True)
    cases = [
        ("DISPLAY unset", base, "neither DISPLAY nor WAYLAND_DISPLAY is set"),
        ("DISPLAY empty", dict(base, DISPLAY=""), "neither DISPLAY nor WAYLAND_DISPLAY is set"),
        ("no server at DISPLAY", dict(base, DISPLAY=nobody), "cannot connect to the X display " + nobody),
        ("SDL_VIDEODRIVER=nonsense, no server", dict(base, DISPLAY=nobody, SDL_VIDEODRIVER="nonsense"),
         "cannot connect to the X display " + nobody),
        ("bogus WAYLAND_DISPLAY, no XDG_RUNTIME_DIR", dict(base, WAYLAND_DISPLAY="bogus-0"),
         "cannot connect to the Wayland display bogus-0: XDG_RUNTIME_DIR is not set"),
        ("bogus WAYLAND_DISPLAY", dict(base, WAYLAND_DISPLAY="bogus-0", XDG_RUNTIME_DIR=runtime),
         "cannot connect to the Wayland display bogus-0: no socket at %s/bogus-0" % runtime),
        ("no server at DISPLAY, bogus WAYLAND_DISPLAY", dict(base, DISPLAY=nobody, WAYLAND_DISPLAY="/nowhere/w-0"),
         "cannot connect to the Wayland display /nowhere/w-0: no socket at /nowhere/w-0; "
         "cannot connect to the X display %s" % nobody),
    ]
    for label, env, cause in cases:
        started = time.monotonic()
        try:
            result = subprocess.run([session.game], env=env, capture_output=True, text=True, timeout=3,
                                    stdin=subprocess.DEVNULL)
        except subprocess.TimeoutExpired:
            raise TestFailure("%s: still running after 3 s" % label)
        elapsed = time.monotonic() - started
        lines = result.stderr.splitlines()
        expect(result.returncode == 1, "%s: exit status %d, expected 1" % (label, result.returncode))
        expect(elapsed < 1.0, "%s: took %.2f s" % (label, elapsed))
        expect(len(lines) == 1 and lines[0].startswith("crossnumber: ") and result.stderr.endswith("\n"),
               "%s: stderr should be one line, is %r" % (label, result.stderr))
        expect(cause in lines[0], "%s: %r does not name the cause %r" % (label, lines[0], cause))
        expect(result.stdout == "", "%s: wrote to stdout: %r" % (label, result.stdout))


def case_video_driver_from_environment(session):
    """The game picks its own video driver: whatever SDL_VIDEODRIVER names, a real X window opens and
    takes keys."""
    frames = session.frames.render("x|puzzle|q")
    for driver in ("dummy", "offscreen", "nonsense", "wayland"):
        game = session.launch("driver-" + driver, {"SDL_VIDEODRIVER": driver})
        try:
            try:
                game.find_window(timeout=5)
                game.wait_for(title_frames(session), what="title")
                game.keys(["x"])
                game.wait_for({"puzzle": frames["puzzle"]})
                game.keys(["q"])
                check_ended(game)
            except TestFailure as failure:
                raise TestFailure("SDL_VIDEODRIVER=%s: %s" % (driver, failure))
        finally:
            game.kill()


class RefusingBus:
    """A Unix socket where a session bus would listen, closing every connection at once: enough to see
    the game go to a bus that is announced, without a bus daemon."""

    def __init__(self, path):
        self.path = path
        self.listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.listener.bind(path)
        self.listener.listen(8)
        threading.Thread(target=self._refuse, daemon=True).start()

    def _refuse(self):
        while True:
            try:
                connection, _ = self.listener.accept()
            except OSError:
                return
            connection.close()

    def close(self):
        self.listener.close()
        os.unlink(self.path)


def case_starts_nothing(session):
    """Start-up starts no other program: under strace the only execve is the game's own, also where no
    session bus is announced (a bus library would launch one); the game goes to no bus but the one
    announced, in the bus address or as the user bus."""
    if not shutil.which("strace"):
        raise TestFailure("strace is not installed")
    base = {k: v for k, v in os.environ.items() if k not in ("DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR",
                                                               "WAYLAND_DISPLAY")}
    base["DISPLAY"] = session.display
    base = harness.untraced_leak_check(base)
    runtime = os.path.join(session.workdir, "run-user")
    os.makedirs(runtime, exist_ok=True)
    user_bus, named_bus = os.path.join(runtime, "bus"), os.path.join(session.workdir, "named-bus")
    cases = [
        ("no bus announced", base, None),
        ("empty bus address", dict(base, DBUS_SESSION_BUS_ADDRESS=""), None),
        ("user bus", dict(base, XDG_RUNTIME_DIR=runtime), user_bus),
        ("bus address", dict(base, DBUS_SESSION_BUS_ADDRESS="unix:path=" + named_bus), named_bus),
    ]
    buses = [RefusingBus(user_bus), RefusingBus(named_bus)]
    try:
        for label, env, bus in cases:
            trace = os.path.join(session.workdir, "start-up.trace")
            process = subprocess.Popen(["strace", "-f", "-qq", "-e", "trace=execve,connect", "-o", trace, session.game],
                                       env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.PIPE)
            try:
                deadline = time.monotonic() + 15
                window = None
                while not window:
                    expect(time.monotonic() < deadline and process.poll() is None, "%s: no window appeared" % label)
                    time.sleep(0.02)
                    window = session.x.find_viewable(WINDOW_TITLE)
                session.x.request_close(window)
                expect(process.wait(10) == 0, "%s: exit status %s" % (label, process.returncode))
            finally:
                if process.poll() is None:
                    process.kill()
                    process.wait()
            with open(trace) as f:
                lines = f.read().splitlines()
            calls = [line for line in lines if "execve(" in line]
            expect(len(calls) == 1 and session.game in calls[0],
                   "%s: %d execve calls, expected only the game's own: %s" % (label, len(calls), calls[:4]))
            # The window itself needs no bus; whatever does (a screen reader's) goes to the announced one only.
            for other in (user_bus, named_bus):
                if other != bus:
                    expect(not any("connect(" in line and '"%s"' % other in line for line in lines),
                           "%s: the game went to the bus at %s, which was not announced" % (label, other))
    finally:
        for bus in buses:
            bus.close()


def case_bad_command_line(session):
    """A bad --puzzle value, an unknown option or an extra operand: the messages on standard error, the
    value they echo quoted and escaped, status 2, no window."""
    forms = "a number from 1 to 9999, this-week or random"
    cases = [
        (["--puzzle", "0"], ["crossnumber: invalid puzzle '0': --puzzle takes " + forms]),
        (["--puzzle", "abc"], ["crossnumber: invalid puzzle 'abc': --puzzle takes " + forms]),
        (["--puzzle"], ["crossnumber: option '--puzzle' needs a value: " + forms]),
        (["--bogus"], ["crossnumber: unrecognized option '--bogus'", "Try 'crossnumber --help' for more information."]),
        (["--puzz", "5", "foo"], ["crossnumber: extra operand 'foo'", "Try 'crossnumber --help' for more information."]),
        (["--puzzle", "5\udcff\x1b[2J"], ["crossnumber: invalid puzzle '5\\377\\033[2J': --puzzle takes " + forms]),
    ]
    env = dict(os.environ, DISPLAY=session.display)
    env.pop("WAYLAND_DISPLAY", None)
    for arguments, lines in cases:
        result = subprocess.run([session.game] + arguments, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                                text=True, timeout=15)
        label = " ".join(arguments)
        expect(result.returncode == 2, "%s: exit status %d, expected 2" % (label, result.returncode))
        expect(result.stderr.splitlines() == lines, "%s: standard error %r" % (label, result.stderr))
        expect(result.stdout == "", "%s: standard output %r" % (label, result.stdout))
        expect(not session.x.find_viewable(WINDOW_TITLE), "%s: a window was opened" % label)
