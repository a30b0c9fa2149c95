"""Hostile X clients and servers: root window properties of any shape, the window destroyed by another
client, the connection lost."""

import ctypes
import os
import signal
import sys
import time

from harness import SCREEN_H, SCREEN_W, Session, TestFailure, keysyms
from window_common import (expect, check_closing_terminal, check_ended, title_frames, play_to_stage,
                           CLOSE_STAGES, check_fullscreen_round_trips)


def case_window_destroyed(session):
    """A window destroyed by another client (xdotool windowclose) ends the run as a closed window does:
    status 0, nothing on stderr, the closing screen on the terminal."""
    titles = title_frames(session)
    for stage, keys in CLOSE_STAGES:
        game = session.launch("destroyed-" + stage.replace(" ", "-"))
        try:
            play_to_stage(session, game, titles, stage, keys)
            time.sleep(0.2)  # asleep, waiting for the next key
            session.x.destroy_window(game.window)
            try:
                check_ended(game)
                expect(game.stderr() == "", "stderr: %r" % game.stderr())
                check_closing_terminal(game)
            except TestFailure as failure:
                raise TestFailure("destroyed on the %s: %s" % (stage, failure))
        finally:
            game.kill()


def case_connection_lost(session):
    """When the connection to the X server goes (another client has it killed, as xkill does, or the
    server ends) the game ends with status 1 and one line of its own, none of Xlib's."""
    def kill_client(s, game):
        s.x.kill_client(game.window)

    def end_server(s, game):
        s.x = None  # the test's own connection goes with the server; it must not be used again
        s.xvfb.kill()
        s.xvfb.wait()

    for label, cut in (("connection killed", kill_client), ("server ended", end_server)):
        other = Session(session.game, session.snapshot)
        try:
            other.start()
            game = other.launch("lost-" + label.replace(" ", "-"))
            try:
                game.find_window()
                game.wait_for(title_frames(other), what="title")
                game.keys(["x"])
                time.sleep(0.3)
                cut(other, game)
                status = game.exit_status()
                lines = game.stderr().splitlines()
                expect(status == 1, "%s: exit status %d, expected 1" % (label, status))
                expect(len(lines) == 1 and lines[0].startswith("crossnumber: lost the connection to the X display"),
                       "%s: stderr should be the game's one line, is %r" % (label, game.stderr()))
            finally:
                game.kill()
        finally:
            other.close()


# Where the X server is killed: keys from the title to the stage, and whether the game has a terminal
# (without one the closing screen stays in the window, waiting for a key).
KILLED_STAGES = [("title", "", True), ("puzzle", "x", True), ("closing screen kept in the window", "xq", False)]


def case_server_killed_at_every_stage(session):
    """An X server killed (kill -9) on the title, the puzzle screen or the closing screen kept in the
    window ends the run in order: status 1 within a second, the game's one line, no game left running."""
    for stage, keys, terminal in KILLED_STAGES:
        other = Session(session.game, session.snapshot)
        try:
            other.start()
            frames = other.frames.render(keys + "|stage|") if keys else None
            game = other.launch("killed-" + stage.split()[0], terminal=terminal)
            try:
                game.find_window()
                game.wait_for(title_frames(other), what="title")
                if keys:
                    game.keys(keysyms(keys))
                    game.wait_for({stage: frames["stage"]}, what=stage)
                time.sleep(0.3)  # asleep, waiting for the next key
                pid = game.game_pid()
                other.x = None  # the test's own connection goes with the server
                other.xvfb.send_signal(signal.SIGKILL)
                killed = time.monotonic()
                # Until the game is a zombie or gone: it may be reaped between any two looks.
                while time.monotonic() - killed < 3:
                    try:
                        with open("/proc/%d/stat" % pid) as f:
                            if f.read().split(") ", 1)[-1].startswith("Z"):
                                break
                    except OSError:  # gone: no such file, or no such process while reading it
                        break
                    time.sleep(0.005)
                elapsed = time.monotonic() - killed
                status = game.exit_status(3)
                lines = game.stderr().splitlines()
                expect(status == 1, "%s: exit status %d, expected 1; stderr %r" % (stage, status, game.stderr()))
                expect(elapsed < 1.0, "%s: the game ended %.2f s after the server" % (stage, elapsed))
                expect(len(lines) == 1 and lines[0].startswith("crossnumber: lost the connection to the X display"),
                       "%s: stderr should be the game's one line, is %r" % (stage, game.stderr()))
            finally:
                game.kill()
        finally:
            other.close()


# Root properties another client may set in any type and format: a window manager's check window that
# names itself, and lists of the states "it" supports that are not lists of 32-bit atoms.
HOSTILE_SUPPORTED = [
    ("_NET_SUPPORTED of format 8", "ATOM", 8, b"\x01\x02\x03"),
    ("_NET_SUPPORTED of format 16", "ATOM", 16, b"\x01\x00\x02\x00\x03\x00"),
    ("_NET_SUPPORTED as a string", "STRING", 8, b"_NET_WM_STATE_FULLSCREEN"),
]


def case_hostile_root_properties(session):
    """A malformed _NET_SUPPORTED set by another client is not read past its end: F11 takes the screen as
    on a bare server (no manager said it can) and gives the window back, for every malformed form."""
    other = Session(session.game, session.snapshot)
    try:
        other.start()
        x = other.x
        check = x.create_window()
        check_id = ctypes.c_long(check).value.to_bytes(ctypes.sizeof(ctypes.c_long), sys.byteorder, signed=True)
        x.set_property(x.root, "_NET_SUPPORTING_WM_CHECK", "WINDOW", 32, check_id)
        x.set_property(check, "_NET_SUPPORTING_WM_CHECK", "WINDOW", 32, check_id)
        game = other.launch("hostile-properties")
        try:
            game.find_window()
            game.wait_for(title_frames(other), what="title")
            for label, kind, bits, data in HOSTILE_SUPPORTED:
                x.set_property(x.root, "_NET_SUPPORTED", kind, bits, data)
                try:
                    check_fullscreen_round_trips(other, game, (0, 0, SCREEN_W, SCREEN_H), rounds=1)
                except TestFailure as failure:
                    raise TestFailure("%s: %s; stderr: %r" % (label, failure, game.stderr()[-2000:]))
            game.keys(["x", "q"])
            check_ended(game)
        finally:
            game.kill()
    finally:
        other.close()
