"""The window on KDE's KWin (virtual backend) at whole and fractional scales: it opens at the size the
output's scale gives, the picture filling it at a whole factor, crisp, and the desktop's close ends the run
with status 0. Where KWin cannot run here, the case says so and is skipped."""

import subprocess

from harness import TestFailure, placement, scaled_window_image, first_difference
from kwin_session import KWin, Unavailable
from sway_session import expect
from wayland_common import Game, SkipCase

DESKTOP = (1600, 1000)  # the output in desktop pixels, at every scale


def crop(capture, x, y, width, height):
    full_width, _, rgb = capture
    return b"".join(rgb[((y + row) * full_width + x) * 3:((y + row) * full_width + x + width) * 3]
                    for row in range(height))


def wait_for_frames(kwin, game, scale, frames, deadline, what):
    """Waits until the window's device pixels hold one of `frames` filling it at a whole factor, exactly the
    headless frame scaled; else fails saying what the window last was."""
    geometry = last = None
    while True:
        expect(game.process.poll() is None, "%s: the game ended (status %s), stderr %r" % (
            what, game.process.returncode, game.stderr()))
        geometry = kwin.game_geometry()
        shot = geometry and kwin.capture()
        if shot:
            x, y, width, height = (round(v * scale) for v in geometry)
            factor = placement(width, height)[0]
            last = (width, height, factor)
            if factor >= 1 and width - 640 * factor <= 1 and height - 480 * factor <= 1:
                # Where the window's size on the desktop times the scale is no whole number of device pixels
                # (853 x 1.5), KWin blends its last column and row: they are left out.
                inner_w = width - (geometry[2] * scale != width)
                inner_h = height - (geometry[3] * scale != height)
                window = crop(shot, x, y, inner_w, inner_h)
                wanted = [crop((width, height, scaled_window_image(frame, width, height)), 0, 0, inner_w, inner_h)
                          for frame in frames]
                if window in wanted:
                    return
                last += (first_difference(window, wanted[0], inner_w),)
        if deadline.left() <= 0:
            raise TestFailure("%s: the window (%s on the desktop) never held it filling it at a whole factor; "
                              "last: %r" % (what, geometry, last))


def start_kwin(suite, deadline, scale):
    kwin = KWin(suite.workdir, suite.user, DESKTOP, scale)
    try:
        kwin.start(deadline)
    except Unavailable as why:
        kwin.close()
        raise SkipCase("KWin: %s" % why)
    return kwin


def case_kwin_scales(suite, deadline):
    """At 1, 1.25, 1.5, 1.75 and 2 (KWin says wl_output scale 2 at the fractional ones, beside its
    preferred fractional scale), the window's device pixels are the title at a whole factor, with at most a
    device pixel of black beside it, exactly the headless frame scaled."""
    for scale in (1, 1.25, 1.5, 1.75, 2):
        kwin = start_kwin(suite, deadline, scale)
        try:
            game = Game(kwin, suite.game, terminal=False)
            try:
                wait_for_frames(kwin, game, scale, suite.titles(), deadline, "scale %g: the title" % scale)
                # A script KWin loads while another still runs may be left for later: the close is asked
                # again until the game goes.
                while game.process.poll() is None and deadline.left() > 0:
                    kwin.close_game()
                    try:
                        game.process.wait(2)
                    except subprocess.TimeoutExpired:
                        pass
                status = game.exit_status(deadline, "scale %g: after KWin's close" % scale)
                expect(status == 0, "scale %g: exit status %d; stderr %r" % (scale, status, game.stderr()))
                expect(game.stderr() == "", "scale %g: stderr %r" % (scale, game.stderr()))
            finally:
                game.kill()
        finally:
            kwin.close()


case_kwin_scales.seconds = 90  # five compositors

