"""The window on weston: headless, no seat, no server-side frames (libdecor draws them)."""

import os
import signal
import subprocess

from harness import Picture, wait_for_picture
from sway_session import expect
from weston_session import Weston


def find_picture(capture, frame):
    """Where the 640x480 `frame` shows at 1x in `capture`, or None: a distinctive row found anywhere, then
    the whole frame checked there."""
    width, height, rgb = capture
    row = 240
    needle = frame[row * 640 * 3:(row + 1) * 640 * 3]
    at = rgb.find(needle)
    while at >= 0:
        if at % 3 == 0:
            x, y = (at // 3) % width, (at // 3) // width - row
            if x + 640 <= width and 0 <= y and y + 480 <= height and all(
                    rgb[((y + r) * width + x) * 3:((y + r) * width + x + 640) * 3] == frame[r * 1920:(r + 1) * 1920]
                    for r in range(480)):
                return x, y
        at = rgb.find(needle, at + 1)
    return None


def case_weston_without_a_seat(suite, deadline):
    """On weston (headless, pixman, no seat: no keyboard at all), a compositor that draws no frames of its
    own: the window shows the title inside libdecor's frame (a title bar above the picture that the desktop
    did not have there), and a SIGTERM ends the run in order and then the process by that signal, with
    nothing on stderr."""
    weston = Weston(suite.workdir, suite.user)
    try:
        weston.start(deadline)
        desktop = weston.capture()
        expect(desktop, "weston-screenshooter captured nothing")
        stderr_path = os.path.join(weston.dir, "game.stderr")
        with open(stderr_path, "wb") as stderr:
            game = subprocess.Popen(weston.prefix() + [suite.game], stdin=subprocess.DEVNULL,
                                    stdout=subprocess.DEVNULL, stderr=stderr)
        try:
            def capture():
                shot = weston.capture()
                return shot and Picture(*shot)

            def title_at(picture):
                shot = (picture.width, picture.height, picture.rgb)
                return next((at for at in (find_picture(shot, t) for t in suite.titles()) if at), None)

            def running():
                expect(game.poll() is None, "the game ended (status %s)" % game.returncode)

            found, shown = wait_for_picture(capture, title_at, deadline.left, running, interval=0.1)
            expect(found, "the title never showed on weston")
            x, y = found
            # The title bar: the rows just above the picture differ from the bare desktop there.
            width = shown.width
            above = slice(((y - 10) * width + x) * 3, ((y - 10) * width + x + 640) * 3)
            expect(y >= 10 and shown.rgb[above] != desktop[2][above], "no frame above the picture at %d,%d" % found)
            game.send_signal(signal.SIGTERM)
            status = game.wait(max(1, deadline.left(10)))
            with open(stderr_path, errors="replace") as f:
                errors = f.read()
            expect(status == -signal.SIGTERM, "exit status %d after SIGTERM, not the signal; stderr %r" % (status, errors))
            expect(errors == "", "stderr: %r" % errors)
        finally:
            if game.poll() is None:
                game.kill()
                game.wait()
    finally:
        weston.close()
