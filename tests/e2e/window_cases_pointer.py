"""Pointer presses in a real window: a press on a hidden cell brings the cursor there at every size."""

import re

from harness import SCREEN_H, SCREEN_W, placement
from window_common import check_ended, title_frames


def cell_centre(row, column):
    """The game pixel in the middle of the board's cell at grid row and column (1-5)."""
    return 8 * (3 + 4 * column) - 4, 16 * (5 + 2 * row) - 8


def case_pointer_presses(session):
    """The left button on a hidden cell brings the cursor there, at 1x, at 2x and in fullscreen (2x with
    bars round the picture), as the headless frames of the same presses say, and so does a press on the
    grid lines round it; other buttons, and a press on a given cell, do nothing; a press leaves the
    title."""
    def click(row, column, off=(0, 0)):
        x, y = cell_centre(row, column)
        return "{click %d,%d}" % (x + off[0], y + off[1])
    stages = [(640, 480, click(3, 4) + "7" + click(1, 1) + "1", "one"),
              (1280, 960, click(5, 2, off=(-14, -14)) + "8", "two"),
              (SCREEN_W, SCREEN_H, click(2, 3) + "9", "fullscreen")]
    frames = session.frames.render("{click 320,240}|puzzle|" + "".join("%s|%s|" % (keys, name)
                                                                       for _, _, keys, name in stages) + "q")
    game = session.launch("pointer")
    try:
        window = game.find_window()
        game.wait_for(title_frames(session), what="title")
        game.click(300, 300)
        game.wait_for({"puzzle": frames["puzzle"]}, what="puzzle after a press on the title")
        shown = "puzzle"
        for width, height, keys, name in stages:
            if name == "fullscreen":
                game.keys(["F11"])
            session.x.move_resize(window, 0, 0, width, height)
            scale, left, top = placement(width, height)
            game.wait_for({shown: frames[shown]}, what="%s at %dx%d" % (shown, width, height))
            for part in re.findall(r"\{click (\d+),(\d+)\}|(\d)", keys):
                if part[2]:
                    game.keys([part[2]])
                else:
                    x, y = int(part[0]), int(part[1])
                    # The middle and right buttons on the same cell first: they are no presses.
                    game.click(left + x * scale, top + y * scale, button=3)
                    game.click(left + x * scale, top + y * scale, button=2)
                    game.click(left + x * scale, top + y * scale)
            game.wait_for({name: frames[name]}, what="after the presses at %dx%d" % (width, height))
            shown = name
        game.keys(["q"])
        check_ended(game)
    finally:
        game.kill()
