"""X servers of other kinds than the suite's Xvfb: one without shared memory (as a remote display is to
the game), and Xwayland on a Wayland desktop (the X server most desktops run today), here under a headless
sway."""

import os
import shutil
import subprocess
import tempfile
import time

from harness import SCREEN_H, SCREEN_W, Session, TestFailure, keysyms
from window_common import expect, check_closing_terminal, check_ended, title_frames
from xclient import XClient

GAME_KEYS = [("x", "puzzle"), ("5{right}7{down}3", "typed"), ("/", "solution"), (" ", "back")]


def play(session, game, frames, resize_to=None):
    game.find_window()
    game.wait_for(title_frames(session), what="title")
    for keys, name in GAME_KEYS:
        game.keys(keysyms(keys))
        game.wait_for({name: frames[name]}, what=name)
    if resize_to:
        session.x.move_resize(game.window, 0, 0, *resize_to)
        game.wait_for({"back": frames["back"]}, what="at %dx%d" % resize_to)


def case_without_shared_memory(session):
    """On a server without MIT-SHM (Xvfb -extension MIT-SHM) the picture goes by plain PutImage: the
    whole game as the headless frames, also in a window of the whole screen (2x, bars round it), whose
    picture fills several requests."""
    frames = session.frames.render("".join("%s|%s|" % stage for stage in GAME_KEYS) + "q")
    other = Session(session.game, session.snapshot, server_args=["-extension", "MIT-SHM"])
    try:
        other.start()
        game = other.launch("without-shm")
        try:
            play(other, game, frames, resize_to=(SCREEN_W, SCREEN_H))
            game.keys(["q"])
            check_ended(game)
            check_closing_terminal(game)
            expect(game.stderr() == "", "stderr: %r" % game.stderr())
        finally:
            game.kill()
    finally:
        other.close()


class XwaylandOnSway:
    """A headless sway with an Xwayland of its own as its client, both as an unprivileged user; the X
    display, open to every local client (-ac: the test runs as another user), is the test's to use as any
    other."""

    def __init__(self, session):
        import sway_session  # the Wayland suite's, imported only here
        # Where the compositor's user can reach its own files.
        self.workdir = tempfile.mkdtemp(prefix="crossnumber-xwayland-")
        os.chmod(self.workdir, 0o755)
        self.sway = sway_session.Sway(self.workdir, sway_session.unprivileged_user(), (1600, 1200), 1)
        self.xwayland = None
        self.display = None

    def start(self):
        import sway_session
        if not shutil.which("Xwayland"):
            raise TestFailure("Xwayland is not installed")
        self.sway.start(sway_session.Deadline(20))
        read_end, write_end = os.pipe()
        self.xwayland = subprocess.Popen(self.sway.prefix() + ["Xwayland", "-displayfd", str(write_end), "-noreset", "-ac",
                                                               "-nolisten", "tcp"],
                                         pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n"):
            expect(time.monotonic() < deadline and self.xwayland.poll() is None, "Xwayland did not start")
            number += os.read(read_end, 16)
        os.close(read_end)
        self.display = ":" + number.decode().strip()

    def close(self):
        if self.xwayland and self.xwayland.poll() is None:
            self.xwayland.terminate()
            self.xwayland.wait(5)
        self.sway.close()
        shutil.rmtree(self.workdir, ignore_errors=True)


def case_on_xwayland(session):
    """The X11 window on Xwayland under a headless sway: the whole game as the headless frames, and Q
    ends it as usual."""
    frames = session.frames.render("".join("%s|%s|" % stage for stage in GAME_KEYS) + "q")
    desktop = XwaylandOnSway(session)
    try:
        desktop.start()
        # The session's tmux and frames, on Xwayland's display.
        saved = session.display, session.x
        session.display, session.x = desktop.display, XClient(desktop.display)
        try:
            game = session.launch("on-xwayland")
            try:
                play(session, game, frames)
                game.keys(["q"])
                check_ended(game)
                check_closing_terminal(game)
            finally:
                game.kill()
        finally:
            session.x.close()
            session.display, session.x = saved
    finally:
        desktop.close()
