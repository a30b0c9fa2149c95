"""Presses of a virtual mouse on the board's cells at output scale 1 and 2."""

from harness import placement
from sway_session import expect
from wayland_common import Game, wait_for_title
from wayland_keyboard import VirtualKeyboard
from wayland_pointer import VirtualPointer


def cell_centre(row, column):
    """The game pixel in the middle of the board's cell at grid row and column (1-5)."""
    return 8 * (3 + 4 * column) - 4, 16 * (5 + 2 * row) - 8


# Per output scale: the presses and digits typed (a given cell's press among them), and the frame after.
POINTER_STAGES = {1: [((3, 4), "7"), ((3, 3), "1")], 2: [((5, 2), "8"), ((2, 3), "9"), ((1, 3), "4")]}
GIVEN_CELLS = [(3, 3), (1, 3)]


def case_pointer_presses(suite, deadline):
    """The left button (from a virtual mouse) on a hidden cell brings the cursor there, at output scale 1
    and 2 (the picture at 3x, a device pixel half a desktop pixel), as the headless frames of the same
    presses say: the next digit goes there. The right and middle buttons, and the left on a given cell,
    change nothing; a press leaves the title."""
    for scale, mode in ((1, (1920, 1080)), (2, (2560, 1440))):
        stages = POINTER_STAGES[scale]
        script = "{click 320,240}|puzzle|" + "".join(
            "{click %d,%d}|pressed%d|%s|typed%d|" % (cell_centre(*cell) + (i, digit, i))
            for i, (cell, digit) in enumerate(stages)) + "q"
        frames = suite.frames.render(script)
        for i, (cell, _) in enumerate(stages):
            before = frames["puzzle"] if i == 0 else frames["typed%d" % (i - 1)]
            expect((frames["pressed%d" % i] == before) == (cell in GIVEN_CELLS),
                   "scale %d: the headless press on %r %s the picture" % (scale, cell, "changed" if cell in
                                                                          GIVEN_CELLS else "did not change"))
        sway = suite.sway(deadline, mode, scale)
        mouse = None
        try:
            # The compositor draws its arrow into the captures: it hides it once the mouse has rested a
            # moment. Sway's seat command drops the seat's virtual keyboard, so a new one is made after it.
            # The mouse exists before the window, as the keyboard does.
            sway.swaymsg("seat", "seat0", "hide_cursor", "100")
            sway.keyboard.close()
            sway.keyboard = VirtualKeyboard(sway.runtime, sway.display)
            mouse = VirtualPointer(sway.runtime, sway.display, mode)
            game = Game(sway, suite.game)
            try:
                wait_for_title(suite, game, deadline)
                factor, left, top = placement(*mode)

                def press(x, y, buttons=(3, 2, 1)):
                    for button in buttons:
                        mouse.click(left + x * factor + factor // 2, top + y * factor + factor // 2, button)
                press(320, 240, buttons=(1,))
                game.wait_for(suite.frames, frames["puzzle"], deadline, "scale %d: puzzle after a press on the title"
                              % scale)
                for i, (cell, digit) in enumerate(stages):
                    press(*cell_centre(*cell))
                    game.wait_for(suite.frames, frames["pressed%d" % i], deadline,
                                  "scale %d: after the presses on %r" % (scale, cell))
                    game.keys([digit])
                    game.wait_for(suite.frames, frames["typed%d" % i], deadline,
                                  "scale %d: %s typed after the presses on %r" % (scale, digit, cell))
                game.keys(["q"])
                status = game.exit_status(deadline, "scale %d: after Q" % scale)
                expect(status == 0, "scale %d: exit status %d; stderr %r" % (scale, status, game.stderr()))
                expect(game.stderr() == "", "scale %d: stderr %r" % (scale, game.stderr()))
            finally:
                game.kill()
        finally:
            if mouse:
                mouse.close()
            sway.close()


case_pointer_presses.seconds = 60  # two compositors
