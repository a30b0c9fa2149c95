"""Keyboards that come and go while the game runs (wtype's, one per call) and a keymap changed mid-game."""

import shutil
import subprocess

import wayland_common
from harness import WINDOW_TITLE
from sway_session import expect
from wayland_common import Game, wait_for_title
from wayland_keyboard import VirtualKeyboard


def case_keyboards_that_come_and_go(suite, deadline):
    """wtype makes a new virtual keyboard for every call, with a keymap of its own and the key already
    held as it comes: in WTYPE_RUNS starts in a row, "x" typed that way starts the puzzle, and after
    swaymsg kill every run ends with status 0 and nothing on stderr."""
    expect(shutil.which("wtype"), "wtype is not installed (scripts/setup.sh --tests installs it)")
    sway = suite.sway(deadline, mode=(1024, 768))
    puzzle = suite.frames.render("x|puzzle|")["puzzle"]
    try:
        for run in range(wayland_common.WTYPE_RUNS):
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
