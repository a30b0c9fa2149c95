"""The window on GNOME Shell (headless): fullscreen and back, ten times, returns it to its windowed size
each time (libdecor on mutter gave the frame's height back as content, growing the window 24 pixels a round
trip), the title shown whole at 1x after them. Where GNOME Shell cannot run here, the case is skipped."""

import signal
import time

from gnome_session import GnomeShell
from harness import TestFailure
from kwin_session import Unavailable
from sway_session import expect
from wayland_cases_weston import find_picture
from wayland_common import Game, SkipCase

F11 = 87  # evdev
ROUND_TRIPS = 10


def case_gnome_windowed_size_kept(suite, deadline):
    """F11 ten times in and out: after each, the window's size is the size it opened with."""
    gnome = GnomeShell(suite.workdir, suite.user, (1600, 1000))
    try:
        try:
            gnome.start(deadline)
        except Unavailable as why:
            raise SkipCase("GNOME Shell: %s" % why)
        game = Game(gnome, suite.game, terminal=False)
        try:
            def size_becomes(wanted, what):
                while True:
                    expect(game.process.poll() is None, "%s: the game ended (status %s), stderr %r" % (
                        what, game.process.returncode, game.stderr()))
                    size = gnome.game_size()
                    if size and wanted(size):
                        return size
                    if deadline.left() <= 0:
                        raise TestFailure("%s: the window is %s" % (what, size))
                    time.sleep(0.1)

            windowed = size_becomes(lambda size: min(size) > 0, "the window")
            for trip in range(1, ROUND_TRIPS + 1):
                gnome.keys([F11])
                size_becomes(lambda size: size != windowed, "fullscreen %d" % trip)
                gnome.keys([F11])
                size_becomes(lambda size: size == windowed, "back from fullscreen %d (opened at %s)" % (
                    trip, windowed))
            time.sleep(0.5)
            expect(gnome.game_size() == windowed, "after %d round trips the window is %s, opened at %s" % (
                ROUND_TRIPS, gnome.game_size(), windowed))
            while True:
                shot = gnome.capture()
                if shot and any(find_picture(shot, frame) for frame in suite.titles()):
                    break
                expect(deadline.left() > 0, "the title never showed whole at 1x after the round trips")
                time.sleep(0.2)
            # A SIGTERM ends the run in order, and the process by that signal.
            game.process.send_signal(signal.SIGTERM)
            status = game.exit_status(deadline, "after SIGTERM")
            expect(status == -signal.SIGTERM, "exit status %d after SIGTERM; stderr %r" % (status, game.stderr()))
            expect(game.stderr() == "", "stderr %r" % game.stderr())
        finally:
            game.kill()
    finally:
        gnome.close()


case_gnome_windowed_size_kept.seconds = 90
