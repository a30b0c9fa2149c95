"""What the Wayland window's cases share: the game as a client of a private sway (its terminal a
pseudo-terminal read by a thread, or a file as from a desktop menu), the suite's workdir and compositors, the
title's frames and the closing screen's copy on the terminal."""

import fcntl
import os
import pty
import shutil
import struct
import subprocess
import tempfile
import termios
import threading
import time

from harness import Frames, Picture, TestFailure, difference_words, matching_frame, placement, wait_for_picture
from sway_session import Sway, expect, runnable_copy, unprivileged_user

WTYPE_RUNS = 20
KILL_RUNS = 20  # runs closed by the compositor (--close-runs)
GAME_WRAPPER = []  # a command the game runs under (valgrind)
# The sanitizers' options reach the game through the clean environment it is started in.
SANITIZER_OPTIONS = ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS")


class SkipCase(Exception):
    """A desktop this machine cannot run: the runner says why and goes on with the other cases."""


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

