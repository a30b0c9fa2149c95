"""How a run starts and ends as a process: the compositor's close, the compositor killed, SDL's environment variables (which change
nothing here), and starts that cannot get a window (a socket that hangs up, never answers or offers no
desktop windows)."""

import os
import signal
import socket
import struct
import subprocess
import tempfile
import threading
import time

import wayland_common
from harness import WINDOW_TITLE, TestFailure, keysyms
from sway_session import expect
from wayland_common import Game, wait_for_title


def case_compositor_closes_it(suite, deadline):
    """swaymsg kill (the compositor's close) ends the run with status 0, %d runs in a row, at different
    moments of the start-up and of the title.""" % wayland_common.KILL_RUNS
    sway = suite.sway(deadline)
    try:
        for run in range(wayland_common.KILL_RUNS):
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

