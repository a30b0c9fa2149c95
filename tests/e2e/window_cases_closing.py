"""How a run in a real window ends: the window closed by its manager at each stage, and the closing screen
in the window where there is no terminal, or in an ASCII locale."""

import os
import time

from harness import TestFailure
from window_common import (expect, check_closing_terminal, check_ended, title_frames, play_to_stage,
                           CLOSE_STAGES)


def case_close_window(session):
    """Closing the window (WM_DELETE_WINDOW, as a window manager sends it) on the title, on the puzzle
    screen and during the solution view ends the run with status 0 and the closing screen on the
    terminal."""
    titles = title_frames(session)
    for stage, keys in CLOSE_STAGES:
        game = session.launch("close-" + stage.replace(" ", "-"))
        try:
            play_to_stage(session, game, titles, stage, keys)
            session.x.request_close(game.window)
            try:
                check_ended(game)
                check_closing_terminal(game)
            except TestFailure as failure:
                raise TestFailure("closed on the %s: %s" % (stage, failure))
        finally:
            game.kill()


def case_closing_screen_without_terminal(session):
    """Started without a terminal (as from the desktop menu) the window is the only display: after Q it
    keeps the closing screen until a key or the pointer is pressed (or the window is closed); then the run ends with
    status 0. Lock keys and the fullscreen keys do not end it."""
    frames = session.frames.render("x|puzzle|q|closing|")
    for ending in ("key", "press", "close"):
        game = session.launch("no-terminal-" + ending, terminal=False)
        try:
            game.find_window()
            game.wait_for(title_frames(session), what="title")
            game.keys(["x"])
            game.wait_for({"puzzle": frames["puzzle"]})
            game.keys(["q"])
            game.wait_for({"closing screen": frames["closing"]}, what="closing screen in the window")
            time.sleep(0.5)
            game.keys(["Num_Lock", "Num_Lock"])
            time.sleep(0.3)
            expect(not os.path.exists(game.status_file), "the game ended before a key was pressed on the closing screen")
            game.wait_for({"closing screen": frames["closing"]}, what="closing screen still in the window")
            if ending == "key":
                game.keys(["space"])
            elif ending == "press":
                game.click(100, 100)
            else:
                session.x.request_close(game.window)
            check_ended(game)
        finally:
            game.kill()


def case_closing_screen_in_ascii_locale(session):
    """In a locale whose character set is not UTF-8 (LANG=C) the terminal gets the closing screen in plain
    ASCII: shade rows of "#", the frame of "+", "=" and "|", the text as in any locale."""
    game = session.launch("ascii-locale", {"LANG": "C", "LC_ALL": "C"})
    try:
        game.find_window()
        game.wait_for(title_frames(session), what="title")
        game.keys(["x", "q"])
        check_ended(game)
        check_closing_terminal(game)
        lines = game.pane_lines()
        expect(lines[0] == "#" * 80, "row 1 should be 80 shade stand-ins, is %r" % lines[0])
        expect(lines[2][20:62] == " +" + "=" * 38 + "+ ", "row 3 should hold the frame's top, is %r" % lines[2])
        expect(lines[4][21] == "|" and lines[4][60] == "|", "row 5 should hold the frame's sides, is %r" % lines[4])
    finally:
        game.kill()
