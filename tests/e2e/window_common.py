"""What the real-window cases share: the title's frames, playing to a stage,
the checks of how a run ended, the stages a run is closed at, and the waits for the window's geometry and
fullscreen round trips."""

import time

from harness import TestFailure, keysyms


TITLE_SCRIPT = "|hidden|~|shown|"  # the title before the prompt's first pass, and with the prompt shown


def expect(condition, message):
    if not condition:
        raise TestFailure(message)


def check_closing_terminal(game):
    """The terminal the game ran in holds the closing screen, the cursor on row 24, column 1."""
    lines = game.pane_lines()
    for row, text in ((4, "The KELVANTRO Crossnumber"), (16, "Only $10 (Canadian Funds)"),
                      (22, "If You Like Crossword Puzzles, Download TELPIN14.ZIP")):
        expect(text in lines[row - 1], "terminal row %d should hold %r, holds %r" % (row, text, lines[row - 1]))
    expect(game.pane_cursor() == (23, 0), "terminal cursor at %s, should be row 24 column 1 (23 0)" %
           (game.pane_cursor(),))


def check_ended(game, status=0):
    actual = game.exit_status()
    expect(actual == status, "exit status %d, expected %d; stderr: %r" % (actual, status, game.stderr()))
    deadline = time.monotonic() + 5
    while game.x.find_viewable("The KELVANTRO Crossnumber"):
        expect(time.monotonic() < deadline, "the window is still shown after the game ended")
        time.sleep(0.02)


def title_frames(session):
    frames = session.frames.render(TITLE_SCRIPT)
    return {"title prompt hidden": frames["hidden"], "title prompt shown": frames["shown"]}


def play_to_stage(session, game, titles, stage, keys):
    """Waits for the game's title, types `keys` and waits until the window shows where they lead."""
    game.find_window()
    game.wait_for(titles, what="title")
    if keys:
        frames = session.frames.render(keys + "|stage|")
        game.keys(keysyms(keys))
        game.wait_for({stage: frames["stage"]})


CLOSE_STAGES = [
    ("title", ""),
    ("puzzle", "x"),
    ("solution view", "x3{right}/"),
]


def geometry_waiter(session, game):
    """A function that waits up to 5 s for the game's window to stand at (x, y, width, height)."""
    def wait_geometry(expected, what):
        deadline = time.monotonic() + 5
        while session.x.geometry(game.window) != expected:
            expect(time.monotonic() < deadline, "%s: window at %s, expected %s" % (
                what, session.x.geometry(game.window), expected))
            time.sleep(0.01)
    return wait_geometry


def check_fullscreen_round_trips(session, game, screen, rounds=2):
    """F11 gives the window the whole screen and F11 again gives it back where it was, each time with the
    title picture, scaled and centred."""
    titles = title_frames(session)
    windowed = session.x.geometry(game.window)
    wait_geometry = geometry_waiter(session, game)

    for turn in range(1, rounds + 1):
        game.keys(["F11"])
        wait_geometry(screen, "fullscreen %d" % turn)
        game.wait_for(titles, what="title in fullscreen %d" % turn)
        game.keys(["F11"])
        wait_geometry(windowed, "back from fullscreen %d" % turn)
        game.wait_for(titles, what="title back from fullscreen %d" % turn)
    return wait_geometry, windowed
