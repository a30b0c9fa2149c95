"""A whole game in the Wayland window at output scale 1 and 2, the closing screen kept in the window
when no terminal is there, and fullscreen by F11 and Alt+Enter."""

import time

from harness import keysyms
from sway_session import expect
from wayland_common import Game, check_closing_copy, wait_for_title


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

