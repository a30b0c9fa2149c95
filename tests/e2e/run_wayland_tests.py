#!/usr/bin/env python3
"""End-to-end tests of the game on a Wayland desktop without X: a private headless sway (pixman renderer,
Xwayland off) run as an unprivileged user, since sway refuses root; the game's window is captured with
grim and compared with the frames the headless snapshot tool renders for the same keys, at output scale 1
and 2; keys come from a virtual keyboard (wayland_keyboard.py), presses from a virtual mouse
(wayland_pointer.py).

    run_wayland_tests.py --game build/crossnumber --snapshot build/crossnumber-snapshot [-k NAME,...]
                         [--valgrind SUPPRESSIONS] [--slowdown N] [--close-runs N]

A sanitizer build's game gets the sanitizers' options of this environment, and under --valgrind the game
runs under memcheck with every kind of leak an error; a report fails its case, as the game's stderr must
stay empty and its status 0.
"""

import argparse
import fcntl
import os
import pty
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import termios
import threading
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import harness  # noqa: E402
from harness import (WINDOW_TITLE, Frames, Picture, TestFailure, difference_words, matching_frame,  # noqa: E402
                     placement, wait_for_picture)
from sway_session import Deadline, Sway, expect, runnable_copy, unprivileged_user  # noqa: E402
from wayland_keyboard import VirtualKeyboard  # noqa: E402
from wayland_pointer import VirtualPointer  # noqa: E402
from weston_session import Weston  # noqa: E402

CASE_SECONDS = 40  # each case's own deadline, well under the suite's CTest timeout
WTYPE_RUNS = 20
KILL_RUNS = 20
GAME_WRAPPER = []  # a command the game runs under (valgrind)
VALGRIND_OPTIONS = ["-q", "--error-exitcode=1", "--leak-check=full", "--show-leak-kinds=all",
                    "--errors-for-leak-kinds=all"]
# The sanitizers' options reach the game through the clean environment it is started in.
SANITIZER_OPTIONS = ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS")


class Game:
    """The game as a client of `sway`, its standard output on a terminal of 80x25 (a pseudo-terminal read
    by a thread) or, as from a desktop menu, on a file."""

    def __init__(self, sway, game, terminal=True, env=None):
        self.sway = sway
        self.terminal_output = bytearray()
        self.stderr_path = os.path.join(sway.dir, "game.stderr")
        stderr = open(self.stderr_path, "wb")
        self.master = None
        if terminal:
            self.master, slave = pty.openpty()
            fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
            stdout = slave
        else:
            stdout = open(os.path.join(sway.dir, "game.stdout"), "wb")
        forwarded = {name: os.environ[name] for name in SANITIZER_OPTIONS if name in os.environ}
        self.process = subprocess.Popen(sway.prefix(dict(forwarded, **(env or {}))) + GAME_WRAPPER + [game],
                                        stdin=subprocess.DEVNULL, stdout=stdout, stderr=stderr)
        stderr.close()
        if terminal:
            os.close(slave)
            threading.Thread(target=self._read_terminal, daemon=True).start()
        else:
            stdout.close()

    def _read_terminal(self):
        while True:
            try:
                chunk = os.read(self.master, 4096)
            except OSError:
                return
            if not chunk:
                return
            self.terminal_output += chunk

    def stderr(self):
        with open(self.stderr_path, errors="replace") as f:
            return f.read()

    def wait_for(self, frames, expected, deadline, what):
        """Waits (wait_for_picture) until the output shows `expected` (a headless frame, or frames by name)
        scaled to the output; else fails naming the stage and the first differing pixel."""
        wanted = expected if isinstance(expected, dict) else {what: expected}

        def capture():
            shot = self.sway.capture()
            return shot and Picture(*shot)

        def expected_for(picture):
            return {name: frames.scaled(frame, picture.width, picture.height) for name, frame in wanted.items()}

        def running():
            expect(self.process.poll() is None, "%s: the game ended (status %s, stderr %r)" % (
                what, self.process.returncode, self.stderr()))

        name, last = wait_for_picture(capture, matching_frame(expected_for), deadline.left, running, interval=0.03)
        if name:
            return name
        if not last:
            raise TestFailure("%s: grim captured nothing" % what)
        raise TestFailure("%s: output %dx%d (picture scale %d) never matched: %s" % (
            what, last.width, last.height, placement(last.width, last.height)[0],
            "; ".join(difference_words(last, rgb, name) for name, rgb in expected_for(last).items())))

    def wait_for_view(self, deadline, what="the window"):
        while True:
            view = self.sway.game_view()
            if view:
                return view
            expect(self.process.poll() is None, "%s: the game ended (status %s, stderr %r)" % (
                what, self.process.returncode, self.stderr()))
            expect(deadline.left() > 0, "%s: no window appeared in sway's tree" % what)
            time.sleep(0.02)

    def keys(self, names):
        self.sway.keyboard.tap(names)

    def exit_status(self, deadline, what):
        try:
            return self.process.wait(max(0.1, deadline.left(10)))
        except subprocess.TimeoutExpired:
            raise TestFailure("%s: the game did not end" % what)

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if self.master is not None:
            try:
                os.close(self.master)
            except OSError:
                pass
            self.master = None


KEY_NAMES = {"{right}": "Right", "{left}": "Left", "{up}": "Up", "{down}": "Down", " ": "space", "/": "slash",
             "?": "question"}


def keysyms(script):
    names, i = [], 0
    while i < len(script):
        token = next((t for t in KEY_NAMES if script.startswith(t, i)), script[i])
        names.append(KEY_NAMES.get(token, token))
        i += len(token)
    return names


class Suite:
    def __init__(self, game, snapshot):
        self.game, self.snapshot = game, snapshot
        self.workdir = tempfile.mkdtemp(prefix="crossnumber-wayland-")
        os.chmod(self.workdir, 0o755)
        self.frames = Frames(snapshot, self.workdir)
        self.user = unprivileged_user()
        self.game = runnable_copy(game, self.workdir, self.user)
        self._titles = None

    def titles(self):
        if self._titles is None:
            rendered = self.frames.render("|hidden|~|shown|")
            self._titles = [rendered["hidden"], rendered["shown"]]
        return self._titles

    def sway(self, deadline, mode=(1920, 1080), scale=1):
        sway = Sway(self.workdir, self.user, mode, scale)
        try:
            sway.start(deadline)
        except BaseException:
            sway.close()
            raise
        return sway

    def close(self):
        shutil.rmtree(self.workdir, ignore_errors=True)


def wait_for_title(suite, game, deadline):
    """The title, with its prompt shown or hidden: whichever the capture catches."""
    hidden, shown = suite.titles()
    game.wait_for_view(deadline, "title")
    game.wait_for(suite.frames, {"title prompt hidden": hidden, "title prompt shown": shown}, deadline, "title")


def check_closing_copy(game, deadline):
    """The terminal got the closing screen: its notice, offers and the crossword line."""
    while deadline.left() > 0 and b"TELPIN14.ZIP" not in game.terminal_output:
        time.sleep(0.02)
    text = bytes(game.terminal_output).decode("utf-8", "replace")
    for line in ("The KELVANTRO Crossnumber", "Only $10 (Canadian Funds)", "Download TELPIN14.ZIP"):
        expect(line in text, "the terminal copy lacks %r" % line)


# Cases ------------------------------------------------------------------------------------------------------

STAGES = [("x", "puzzle"), ("5{right}7{down}{down}3{left} ", "playing"), ("/", "solution"), (" ", "back"),
          ("{up}?", "solution_again"), (" 9", "back_again")]


def play_game_at(suite, deadline, mode, scale):
    """A whole game: title, puzzle, entries, solution view, each as the headless run shows it, at whole
    device pixels of the output; Q ends it with status 0 and the closing screen on the terminal."""
    frames = suite.frames.render("".join("%s|%s|" % stage for stage in STAGES) + "q")
    sway = suite.sway(deadline, mode, scale)
    try:
        game = Game(sway, suite.game)
        try:
            wait_for_title(suite, game, deadline)
            for keys, name in STAGES:
                game.keys(keysyms(keys))
                game.wait_for(suite.frames, frames[name], deadline, name)
            game.keys(["q"])
            status = game.exit_status(deadline, "after Q")
            expect(status == 0, "exit status %d after Q; stderr %r" % (status, game.stderr()))
            expect(game.stderr() == "", "stderr: %r" % game.stderr())
            check_closing_copy(game, deadline)
        finally:
            game.kill()
    finally:
        sway.close()


def case_game_at_scale_1(suite, deadline):
    """Output 1920x1080 at scale 1: the picture at 2x."""
    play_game_at(suite, deadline, (1920, 1080), 1)


def case_game_at_scale_2(suite, deadline):
    """Output 2560x1440 at scale 2 (1280x720 points): the window's buffer has the output's device pixels,
    so the picture is at 3x, not at 1x doubled by the compositor."""
    play_game_at(suite, deadline, (2560, 1440), 2)


def case_closing_screen_without_terminal(suite, deadline):
    """Started as from a desktop menu, the window keeps the closing screen until a key; then status 0."""
    frames = suite.frames.render("x|puzzle|q|closing|")
    sway = suite.sway(deadline)
    try:
        game = Game(sway, suite.game, terminal=False)
        try:
            wait_for_title(suite, game, deadline)
            game.keys(["x"])
            game.wait_for(suite.frames, frames["puzzle"], deadline, "puzzle")
            game.keys(["q"])
            game.wait_for(suite.frames, frames["closing"], deadline, "closing screen in the window")
            time.sleep(0.5)
            expect(game.process.poll() is None, "the game ended before a key was pressed on the closing screen")
            game.wait_for(suite.frames, frames["closing"], deadline, "closing screen still in the window")
            game.keys(["space"])
            status = game.exit_status(deadline, "after the key on the closing screen")
            expect(status == 0, "exit status %d; stderr %r" % (status, game.stderr()))
        finally:
            game.kill()
    finally:
        sway.close()


def case_fullscreen(suite, deadline):
    """F11 and Alt+Enter take the window in and out of fullscreen without a key reaching the game; the
    picture stays whole-pixel and centred; the keypad moves the cursor as on X11, and types digits after
    NumLock."""
    frames = suite.frames.render("x|puzzle|{right}{down}|moved|8|digit|q")
    sway = suite.sway(deadline, (1600, 1200), 1)
    try:
        game = Game(sway, suite.game)
        try:
            wait_for_title(suite, game, deadline)
            game.wait_for_view(deadline)
            for chord in ("F11", "Alt_L+Return"):
                for wanted in (1, 0):
                    game.keys([chord])
                    while game.sway.game_view().get("fullscreen_mode") != wanted:
                        expect(deadline.left() > 0, "%s did not %s fullscreen" % (chord, "enter" if wanted else "leave"))
                        time.sleep(0.02)
                    wait_for_title(suite, game, deadline)
            game.keys(["x"])
            game.wait_for(suite.frames, frames["puzzle"], deadline, "puzzle after the fullscreen keys")
            game.keys(["KP_Right", "KP_Down"])
            game.wait_for(suite.frames, frames["moved"], deadline, "keypad moves")
            # NumLock turns the keypad into digits (the host's lock and the program's alike).
            game.keys(["Num_Lock", "KP_Up"])
            game.wait_for(suite.frames, frames["digit"], deadline, "keypad digit after NumLock")
            game.keys(["q"])
            expect(game.exit_status(deadline, "after Q") == 0, "exit status after Q; stderr %r" % game.stderr())
        finally:
            game.kill()
    finally:
        sway.close()


def case_compositor_closes_it(suite, deadline):
    """swaymsg kill (the compositor's close) ends the run with status 0, %d runs in a row, at different
    moments of the start-up and of the title.""" % KILL_RUNS
    sway = suite.sway(deadline)
    try:
        for run in range(KILL_RUNS):
            game = Game(sway, suite.game, terminal=False)
            try:
                game.wait_for_view(deadline, "run %d" % (run + 1))
                time.sleep((run % 5) * 0.05)
                sway.swaymsg('[title="%s"]' % WINDOW_TITLE, "kill")
                status = game.exit_status(deadline, "run %d after swaymsg kill" % (run + 1))
                expect(status == 0, "run %d: exit status %d after swaymsg kill; stderr %r" % (
                    run + 1, status, game.stderr()))
            finally:
                game.kill()
    finally:
        sway.close()


# Where a lost compositor is tried: keys from the title to the stage, and whether the game has a terminal
# (without one the closing screen stays in the window, waiting for a key).
LOST_STAGES = [("title", "", True), ("puzzle", "x", True), ("closing screen kept in the window", "xq", False)]


def case_compositor_killed(suite, deadline):
    """A compositor killed (kill -9 of sway) on the title, the puzzle screen or the closing screen kept in
    the window ends the run in order: status 1 within a second, one line naming the lost compositor, and
    no game process left running."""
    for stage, keys, terminal in LOST_STAGES:
        frames = suite.frames.render(keys + "|stage|") if keys else None
        sway = suite.sway(deadline)
        try:
            game = Game(sway, suite.game, terminal=terminal)
            try:
                wait_for_title(suite, game, deadline)
                if keys:
                    game.keys(keysyms(keys))
                    game.wait_for(suite.frames, frames["stage"], deadline, stage)
                time.sleep(0.3)  # asleep, waiting for the next key
                os.killpg(sway.process.pid, signal.SIGKILL)
                killed = time.monotonic()
                try:
                    status = game.process.wait(3)
                except subprocess.TimeoutExpired:
                    raise TestFailure("%s: the game was still running 3 s after the compositor was killed" % stage)
                elapsed = time.monotonic() - killed
                lines = game.stderr().splitlines()
                expect(status == 1, "%s: exit status %d, expected 1; stderr %r" % (stage, status, game.stderr()))
                expect(elapsed < 1.0, "%s: the game ended %.2f s after the compositor" % (stage, elapsed))
                expect(len(lines) == 1 and lines[0].startswith(
                    "crossnumber: lost the connection to the Wayland compositor: "),
                    "%s: stderr should be the game's one line, is %r" % (stage, game.stderr()))
            finally:
                game.kill()
        finally:
            sway.close()


def case_video_driver_from_environment(suite, deadline):
    """On a desktop without X the game's window opens whatever SDL_VIDEODRIVER names (dummy and offscreen
    would show nothing, x11 has no display here) and whatever SDL_RENDER_DRIVER names."""
    sway = suite.sway(deadline)
    try:
        settings = [{"SDL_VIDEODRIVER": driver} for driver in ("dummy", "offscreen", "x11", "wayland")]
        # Renderers are named for SDL: they change nothing in a window that draws without one.
        settings += [{"SDL_RENDER_DRIVER": renderer} for renderer in ("software", "opengles2")]
        for env in settings:
            driver = " ".join("%s=%s" % item for item in env.items())
            game = Game(sway, suite.game, terminal=False, env=env)
            try:
                try:
                    wait_for_title(suite, game, deadline)
                except TestFailure as failure:
                    raise TestFailure("%s: %s" % (driver, failure))
                sway.swaymsg('[title="%s"]' % WINDOW_TITLE, "kill")
                expect(game.exit_status(deadline, driver) == 0, "%s: exit status" % driver)
            finally:
                game.kill()
    finally:
        sway.close()


def case_keyboards_that_come_and_go(suite, deadline):
    """wtype makes a new virtual keyboard for every call, with a keymap of its own and the key already
    held as it comes: in WTYPE_RUNS starts in a row, "x" typed that way starts the puzzle, and after
    swaymsg kill every run ends with status 0 and nothing on stderr."""
    expect(shutil.which("wtype"), "wtype is not installed (scripts/setup.sh --tests installs it)")
    sway = suite.sway(deadline, mode=(1024, 768))
    puzzle = suite.frames.render("x|puzzle|")["puzzle"]
    try:
        for run in range(WTYPE_RUNS):
            game = Game(sway, suite.game, terminal=False)
            try:
                wait_for_title(suite, game, deadline)
                typed = subprocess.run(sway.prefix() + ["wtype", "x"], capture_output=True, timeout=10)
                expect(typed.returncode == 0, "run %d: wtype failed: %r" % (run + 1, typed.stderr))
                game.wait_for(suite.frames, puzzle, deadline, "run %d: the puzzle after wtype x" % (run + 1))
                sway.swaymsg('[title="%s"]' % WINDOW_TITLE, "kill")
                status = game.exit_status(deadline, "run %d after swaymsg kill" % (run + 1))
                expect(status == 0, "run %d: exit status %d; stderr %r" % (run + 1, status, game.stderr()))
                expect(game.stderr() == "", "run %d: stderr %r" % (run + 1, game.stderr()))
            finally:
                game.kill()
    finally:
        sway.close()


case_keyboards_that_come_and_go.seconds = 90  # twenty starts


def case_keymap_change(suite, deadline):
    """A second keyboard with a German layout, mid-game: its keys give what that layout gives. Shift+7 is
    "/" there (the solution view) where the first keyboard's US layout gives "&"."""
    sway = suite.sway(deadline, mode=(1024, 768))
    rendered = suite.frames.render("x|puzzle|/|solution|")
    german = None
    try:
        game = Game(sway, suite.game, terminal=False)
        try:
            wait_for_title(suite, game, deadline)
            game.keys(["x"])
            game.wait_for(suite.frames, rendered["puzzle"], deadline, "puzzle")
            german = VirtualKeyboard(sway.runtime, sway.display, layout="de")
            german.tap(["Shift_L+7"])
            game.wait_for(suite.frames, rendered["solution"], deadline, "solution after the German Shift+7")
            sway.swaymsg('[title="%s"]' % WINDOW_TITLE, "kill")
            expect(game.exit_status(deadline, "after swaymsg kill") == 0, "exit status; stderr %r" % game.stderr())
        finally:
            game.kill()
    finally:
        if german:
            german.close()
        sway.close()


def cell_centre(row, column):
    """The game pixel in the middle of the board's cell at grid row and column (1-5)."""
    return 8 * (3 + 4 * column) - 4, 16 * (5 + 2 * row) - 8


# Per output scale: the presses and digits typed (a given cell's press among them), and the frame after.
POINTER_STAGES = {1: [((3, 4), "7"), ((3, 3), "1")], 2: [((5, 2), "8"), ((2, 3), "9"), ((1, 3), "4")]}
GIVEN_CELLS = [(3, 3), (1, 3)]


def case_pointer_presses(suite, deadline):
    """The left button (from a virtual mouse) on a hidden cell brings the cursor there, at output scale 1
    and 2 (the picture at 3x, a device pixel half a desktop pixel), as the headless frames of the same
    presses say: the next digit goes there. The right and middle buttons, and the left on a given cell,
    change nothing; a press leaves the title."""
    for scale, mode in ((1, (1920, 1080)), (2, (2560, 1440))):
        stages = POINTER_STAGES[scale]
        script = "{click 320,240}|puzzle|" + "".join(
            "{click %d,%d}|pressed%d|%s|typed%d|" % (cell_centre(*cell) + (i, digit, i))
            for i, (cell, digit) in enumerate(stages)) + "q"
        frames = suite.frames.render(script)
        for i, (cell, _) in enumerate(stages):
            before = frames["puzzle"] if i == 0 else frames["typed%d" % (i - 1)]
            expect((frames["pressed%d" % i] == before) == (cell in GIVEN_CELLS),
                   "scale %d: the headless press on %r %s the picture" % (scale, cell, "changed" if cell in
                                                                          GIVEN_CELLS else "did not change"))
        sway = suite.sway(deadline, mode, scale)
        mouse = None
        try:
            # The compositor draws its arrow into the captures: it hides it once the mouse has rested a
            # moment. Sway's seat command drops the seat's virtual keyboard, so a new one is made after it.
            # The mouse exists before the window, as the keyboard does.
            sway.swaymsg("seat", "seat0", "hide_cursor", "100")
            sway.keyboard.close()
            sway.keyboard = VirtualKeyboard(sway.runtime, sway.display)
            mouse = VirtualPointer(sway.runtime, sway.display, mode)
            game = Game(sway, suite.game)
            try:
                wait_for_title(suite, game, deadline)
                factor, left, top = placement(*mode)

                def press(x, y, buttons=(3, 2, 1)):
                    for button in buttons:
                        mouse.click(left + x * factor + factor // 2, top + y * factor + factor // 2, button)
                press(320, 240, buttons=(1,))
                game.wait_for(suite.frames, frames["puzzle"], deadline, "scale %d: puzzle after a press on the title"
                              % scale)
                for i, (cell, digit) in enumerate(stages):
                    press(*cell_centre(*cell))
                    game.wait_for(suite.frames, frames["pressed%d" % i], deadline,
                                  "scale %d: after the presses on %r" % (scale, cell))
                    game.keys([digit])
                    game.wait_for(suite.frames, frames["typed%d" % i], deadline,
                                  "scale %d: %s typed after the presses on %r" % (scale, digit, cell))
                game.keys(["q"])
                status = game.exit_status(deadline, "scale %d: after Q" % scale)
                expect(status == 0, "scale %d: exit status %d; stderr %r" % (scale, status, game.stderr()))
                expect(game.stderr() == "", "scale %d: stderr %r" % (scale, game.stderr()))
            finally:
                game.kill()
        finally:
            if mouse:
                mouse.close()
            sway.close()


case_pointer_presses.seconds = 60  # two compositors


def find_picture(capture, frame):
    """Where the 640x480 `frame` shows at 1x in `capture`, or None: a distinctive row found anywhere, then
    the whole frame checked there."""
    width, height, rgb = capture
    row = 240
    needle = frame[row * 640 * 3:(row + 1) * 640 * 3]
    at = rgb.find(needle)
    while at >= 0:
        if at % 3 == 0:
            x, y = (at // 3) % width, (at // 3) // width - row
            if x + 640 <= width and 0 <= y and y + 480 <= height and all(
                    rgb[((y + r) * width + x) * 3:((y + r) * width + x + 640) * 3] == frame[r * 1920:(r + 1) * 1920]
                    for r in range(480)):
                return x, y
        at = rgb.find(needle, at + 1)
    return None


def case_weston_without_a_seat(suite, deadline):
    """On weston (headless, pixman, no seat: no keyboard at all), a compositor that draws no frames of its
    own: the window shows the title inside libdecor's frame (a title bar above the picture that the desktop
    did not have there), and a SIGTERM ends the run in order and then the process by that signal, with
    nothing on stderr."""
    weston = Weston(suite.workdir, suite.user)
    try:
        weston.start(deadline)
        desktop = weston.capture()
        expect(desktop, "weston-screenshooter captured nothing")
        stderr_path = os.path.join(weston.dir, "game.stderr")
        with open(stderr_path, "wb") as stderr:
            game = subprocess.Popen(weston.prefix() + [suite.game], stdin=subprocess.DEVNULL,
                                    stdout=subprocess.DEVNULL, stderr=stderr)
        try:
            def capture():
                shot = weston.capture()
                return shot and Picture(*shot)

            def title_at(picture):
                shot = (picture.width, picture.height, picture.rgb)
                return next((at for at in (find_picture(shot, t) for t in suite.titles()) if at), None)

            def running():
                expect(game.poll() is None, "the game ended (status %s)" % game.returncode)

            found, shown = wait_for_picture(capture, title_at, deadline.left, running, interval=0.1)
            expect(found, "the title never showed on weston")
            x, y = found
            # The title bar: the rows just above the picture differ from the bare desktop there.
            width = shown.width
            above = slice(((y - 10) * width + x) * 3, ((y - 10) * width + x + 640) * 3)
            expect(y >= 10 and shown.rgb[above] != desktop[2][above], "no frame above the picture at %d,%d" % found)
            game.send_signal(signal.SIGTERM)
            status = game.wait(max(1, deadline.left(10)))
            with open(stderr_path, errors="replace") as f:
                errors = f.read()
            expect(status == -signal.SIGTERM, "exit status %d after SIGTERM, not the signal; stderr %r" % (status, errors))
            expect(errors == "", "stderr: %r" % errors)
        finally:
            if game.poll() is None:
                game.kill()
                game.wait()
    finally:
        weston.close()


class FakeCompositor:
    """A socket where a compositor would listen, which hangs up, never answers, or answers without the
    desktop-window global."""

    def __init__(self, directory, behaviour):
        self.path = os.path.join(directory, "wayland-" + behaviour.replace(" ", "-"))
        self.behaviour = behaviour
        self.listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.listener.bind(self.path)
        os.chmod(self.path, 0o777)
        self.listener.listen(4)
        self.held = []
        threading.Thread(target=self._serve, daemon=True).start()

    def _serve(self):
        while True:
            try:
                connection, _ = self.listener.accept()
            except OSError:
                return
            if self.behaviour == "hangs up":
                connection.close()
                continue
            self.held.append(connection)
            # The game first asks for the registry and a round trip, then binds what it needs.
            if self.behaviour in ("offers no desktop windows", "answers only the registry"):
                globals_offered = [("wl_compositor", 4), ("wl_shm", 1)]
                if self.behaviour == "answers only the registry":
                    globals_offered.append(("xdg_wm_base", 1))
                try:
                    connection.recv(24)  # get_registry and sync
                    reply = b""
                    for number, (interface, version) in enumerate(globals_offered, 1):
                        name = interface.encode() + b"\0"
                        body = (struct.pack("=II", number, len(name)) + name + b"\0" * (-len(name) % 4) +
                                struct.pack("=I", version))
                        reply += struct.pack("=II", 2, (8 + len(body)) << 16) + body
                    connection.sendall(reply + struct.pack("=III", 3, 12 << 16, 0))
                except OSError:
                    pass

    def close(self):
        self.listener.close()
        for connection in self.held:
            connection.close()
        os.unlink(self.path)


def case_never_invisible(suite, deadline):
    """A start that cannot get a window (a compositor that hangs up, never answers or offers no desktop
    windows) ends within a second with status 1 and one line on stderr saying why."""
    directory = tempfile.mkdtemp(prefix="fake-", dir=suite.workdir)
    os.chmod(directory, 0o755)
    sway = suite.sway(deadline)
    try:
        cases = []
        fakes = []
        for behaviour, cause, seconds in (("hangs up", "the compositor hung up", 1.0),
                                          ("never answers", "did not answer", 1.0),
                                          ("offers no desktop windows", "offers no xdg_wm_base", 1.0),
                                          # Silent after its globals: every later round trip has a limit.
                                          ("answers only the registry", "did not answer", 1.5)):
            fake = FakeCompositor(directory, behaviour)
            fakes.append(fake)
            cases.append(("a compositor that " + behaviour, fake, {}, cause, seconds))
        try:
            for label, target, env, cause, seconds in cases:
                if isinstance(target, FakeCompositor):
                    command = sway.prefix(dict(env, WAYLAND_DISPLAY=target.path))
                else:
                    command = sway.prefix(env)
                started = time.monotonic()
                try:
                    result = subprocess.run(command + [suite.game], capture_output=True, text=True,
                                            stdin=subprocess.DEVNULL, timeout=max(1.0, deadline.left(seconds + 3)))
                except subprocess.TimeoutExpired:
                    raise TestFailure("%s: the game was still running after %g s" % (label, seconds + 3))
                elapsed = time.monotonic() - started
                lines = result.stderr.splitlines()
                expect(result.returncode == 1, "%s: exit status %d, expected 1; stderr %r" % (
                    label, result.returncode, result.stderr))
                expect(elapsed < seconds, "%s: took %.2f s" % (label, elapsed))
                expect(len(lines) == 1 and lines[0].startswith("crossnumber: cannot open a window: "),
                       "%s: stderr should be the game's one line, is %r" % (label, result.stderr))
                expect(cause in lines[0], "%s: %r does not say %r" % (label, lines[0], cause))
        finally:
            for fake in fakes:
                fake.close()
    finally:
        sway.close()


CASES = [
    case_game_at_scale_1,
    case_game_at_scale_2,
    case_closing_screen_without_terminal,
    case_fullscreen,
    case_compositor_closes_it,
    case_compositor_killed,
    case_keyboards_that_come_and_go,
    case_keymap_change,
    case_pointer_presses,
    case_weston_without_a_seat,
    case_video_driver_from_environment,
    case_never_invisible,
]


def main():
    global GAME_WRAPPER, CASE_SECONDS, KILL_RUNS
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", required=True)
    parser.add_argument("--snapshot", required=True)
    parser.add_argument("-k", dest="only", help="run only the cases whose name contains one of these (a comma list)")
    parser.add_argument("--valgrind", metavar="SUPPRESSIONS", help="run the game under valgrind's memcheck, "
                        "with these suppressions")
    parser.add_argument("--slowdown", type=float, default=1, help="how many times longer every wait may take "
                        "(a game under valgrind)")
    parser.add_argument("--close-runs", type=int, default=KILL_RUNS, help="runs closed by the compositor")
    args = parser.parse_args()
    CASE_SECONDS *= args.slowdown
    # The shared wait's stillness limit too: a game under valgrind draws its next picture that much later.
    harness.STILL_SECONDS *= args.slowdown
    KILL_RUNS = args.close_runs

    suite = Suite(os.path.abspath(args.game), os.path.abspath(args.snapshot))
    if args.valgrind:
        # Where the game's user can read them.
        suppressions = runnable_copy(os.path.abspath(args.valgrind), suite.workdir, suite.user)
        GAME_WRAPPER = [shutil.which("valgrind") or "valgrind"] + VALGRIND_OPTIONS + ["--suppressions=" + suppressions]
    passed = failed = 0
    try:
        for case in CASES:
            name = case.__name__[len("case_"):]
            if args.only and not any(part and part in name for part in args.only.split(",")):
                continue
            started = time.monotonic()
            try:
                seconds = getattr(case, "seconds", None)
                case(suite, Deadline(seconds * args.slowdown if seconds else CASE_SECONDS))
            except TestFailure as failure:
                failed += 1
                print("FAIL %s (%.1f s): %s" % (name, time.monotonic() - started, failure), flush=True)
            except Exception:
                failed += 1
                print("FAIL %s: %s" % (name, traceback.format_exc().strip()), flush=True)
            else:
                passed += 1
                print("PASS %s (%.1f s)" % (name, time.monotonic() - started), flush=True)
    except TestFailure as failure:
        failed += 1
        print("FAIL setup: %s" % failure, flush=True)
    finally:
        suite.close()
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
