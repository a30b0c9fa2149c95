"""The window's sizes and fullscreen: its hints, resizing, fullscreen on a bare server, in bursts, after a
mode change and under a window manager, the first size on a large screen and a screen smaller than the
picture."""

import contextlib
import os
import re
import shutil
import subprocess
import time

import harness
from harness import DEFAULT_TIMEOUT, FRAME_H, FRAME_W, SCREEN_H, SCREEN_W, Session, TestFailure, keysyms, placement
from window_common import (expect, check_closing_terminal, check_ended, title_frames,
                           geometry_waiter, check_fullscreen_round_trips)


def case_window_hints(session):
    """The window asks for at least 640x480, the picture at its natural size, and carries the game's own
    64x64 icon: the blue frame round the black field with the red logo initial."""
    game = session.launch("hints")
    try:
        window = game.find_window()

        def xprop(*args):
            return subprocess.run(["xprop", "-display", session.display, "-id", str(window)] + list(args),
                                  capture_output=True, text=True).stdout

        hints = xprop("WM_NORMAL_HINTS")
        expect("minimum size: 640 by 480" in hints, "WM_NORMAL_HINTS: %r" % hints)
        icon_text = xprop("-notype", "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON")
        expect("=" in icon_text, "no _NET_WM_ICON: %r" % icon_text[:200])
        values = [int(v) for v in icon_text.split("=", 1)[1].replace("\n", " ").split(",")]
        width, height, pixels = values[0], values[1], values[2:]
        expect((width, height, len(pixels)) == (64, 64, 64 * 64),
               "icon %dx%d with %d pixels, expected 64x64" % (width, height, len(pixels)))
        colours = set(pixels)
        expect(pixels[0] == 0xFF0000AA and pixels[32 * 64] == 0xFF0000AA, "the icon's frame is not blue")
        expect(0xFFAA0000 in colours and 0xFF000000 in colours, "the icon has no red initial on black")
        expect(all(p >> 24 == 0xFF for p in pixels), "the icon is not opaque")
        game.keys(["x", "q"])
        check_ended(game)
    finally:
        game.kill()


def case_fullscreen_and_resize(session):
    """F11 and Alt+Enter ask for fullscreen and back without a key reaching the game (the title, which
    any key ends, stays up); at every window size the picture is scaled by a whole factor and centred."""
    titles = title_frames(session)
    frames = session.frames.render("x|puzzle|q")
    x = session.x
    game = session.launch("fullscreen")
    try:
        window = game.find_window()
        game.wait_for(titles, what="title")
        start = x.attributes(window)
        x.watch_root()
        x.state_requests()
        for chord in ("F11", "Alt_L+Return", "Alt_R+Return"):
            for action, geometry in ((1, (0, 0, SCREEN_W, SCREEN_H)), (0, (start.x, start.y, start.width,
                                                                           start.height))):
                game.keys([chord])
                deadline = time.monotonic() + 5
                requests = []
                while not any(a == action and "_NET_WM_STATE_FULLSCREEN" in s for _, a, s in requests):
                    expect(time.monotonic() < deadline, "%s did not %s fullscreen (requests seen: %s)" % (
                        chord, "ask for" if action else "leave", requests))
                    time.sleep(0.01)
                    requests += x.state_requests()
                # Do what a window manager would: give the window the screen, or its old size back.
                x.move_resize(window, *geometry)
                game.wait_for(titles, what="title after %s at %dx%d" % (chord, geometry[2], geometry[3]))
        # A key that reached the game would end the title within one prompt pass (under a second) for
        # good; a capture between two partial updates of the window may miss once, hence the short retry.
        deadline = time.monotonic() + 1.5
        while time.monotonic() < deadline:
            game.wait_for(titles, timeout=0.3, what="title after the fullscreen keys")
            time.sleep(0.05)
        game.keys(["x"])
        game.wait_for({"puzzle": frames["puzzle"]})
        for width, height in ((640, 480), (1000, 700), (1279, 959), (1300, 1000), (SCREEN_W, SCREEN_H),
                              (700, 1000)):
            x.move_resize(window, 0, 0, width, height)
            scale = placement(width, height)[0]
            game.wait_for({"puzzle": frames["puzzle"]}, what="puzzle at %dx%d (scale %d)" % (width, height,
                                                                                            scale))
        game.keys(["q"])
        check_ended(game)
    finally:
        game.kill()


def case_fullscreen_on_bare_server(session):
    """With no window manager, fullscreen takes the whole screen and F11 again gives back the window where
    it was with the same picture; a burst of toggles leaves the keys typed behind it in order."""
    frames = session.frames.render("x|puzzle|5{right}|typed|q")
    game = session.launch("fullscreen-bare")
    try:
        game.find_window()
        game.wait_for(title_frames(session), what="title")
        wait_geometry, windowed = check_fullscreen_round_trips(session, game, (0, 0, SCREEN_W, SCREEN_H))
        # Ten toggles in a row, each its own key press a few ms apart, as a player's are, then the keys of
        # the game.
        for _ in range(10):
            game.keys(["F11"])
            time.sleep(0.005)
        game.keys(keysyms("x5{right}"))
        wait_geometry(windowed, "after ten toggles")
        game.wait_for({"typed": frames["typed"]}, what="keys after ten toggles")
        game.keys(["q"])
        check_ended(game)
    finally:
        game.kill()


FULLSCREEN_BURSTS = [2, 3, 4, 6, 5, 8, 2, 4, 7, 6, 2, 4, 10, 6, 2, 4, 8, 2]


def case_fullscreen_burst_on_bare_server(session):
    """With no window manager, bursts of F11 that the game gets faster than the server answers the moves
    they cause (each press 2 ms behind the one before, so not taken for auto-repeat) end in the state their
    number gives: windowed after an even number, where the window was before and as large, and the whole
    screen after an odd one."""
    game = session.launch("fullscreen-burst")
    try:
        game.find_window()
        game.wait_for(title_frames(session), what="title")
        windowed = session.x.geometry(game.window)
        fullscreen = (0, 0, SCREEN_W, SCREEN_H)
        state = windowed
        for number, presses in enumerate(FULLSCREEN_BURSTS, 1):
            session.x.focus(game.window)
            # While the server is held, the game gets the presses but none of its moves is answered.
            session.x.grab_server()
            try:
                session.x.tap(["F11"] * presses, gap_ms=2)
                time.sleep(presses * 0.003 + 0.05)
            finally:
                session.x.ungrab_server()
            state = fullscreen if (state == windowed) == (presses % 2 == 1) else windowed
            time.sleep(0.2)
            seen = session.x.geometry(game.window)
            expect(seen == state, "burst %d of %d presses: window at %s, expected %s" % (number, presses, seen,
                                                                                          state))
        game.wait_for(title_frames(session), what="title after the bursts")
        # Ended in order, so that a sanitizer build's leak check runs and its report fails the case.
        game.keys(["q", "q"])
        check_ended(game)
    finally:
        game.kill()


def case_fullscreen_after_mode_change(session):
    """With no window manager, fullscreen takes the screen at the mode it has now: after the screen has
    gone from 1400x1050 to 800x600 (xrandr --mode, on Xorg's dummy driver) the window fills 800x600 with
    the picture at scale 1, also the second time, and F11 again gives back its place of before."""
    if not shutil.which("xrandr"):
        raise TestFailure("xrandr is not installed")
    other = Session(session.game, session.snapshot, server="xorg-dummy")
    try:
        other.start()
        game = other.launch("fullscreen-mode")
        try:
            game.find_window()
            game.wait_for(title_frames(other), what="title")
            windowed = other.x.geometry(game.window)
            output = re.search(r"^(\S+) connected", subprocess.run(
                ["xrandr", "-display", other.display], capture_output=True, text=True).stdout, re.M)
            expect(output, "xrandr shows no connected output")
            subprocess.run(["xrandr", "-display", other.display, "--output", output.group(1), "--mode", "800x600"],
                           check=True, timeout=10)
            wait_geometry = geometry_waiter(other, game)
            for turn in (1, 2):
                game.keys(["F11"])
                wait_geometry((0, 0, 800, 600), "fullscreen %d at 800x600" % turn)
                game.wait_for(title_frames(other), what="title in fullscreen %d at 800x600" % turn)
                # The window's place of before reaches past the smaller screen: only its place is checked.
                game.keys(["F11"])
                wait_geometry(windowed, "back from fullscreen %d at 800x600" % turn)
            subprocess.run(["xrandr", "-display", other.display, "--output", output.group(1), "--mode",
                            "%dx%d" % (SCREEN_W, SCREEN_H)], check=True, timeout=10)
            game.wait_for(title_frames(other), what="title windowed at %dx%d again" % (SCREEN_W, SCREEN_H))
            game.keys(["x", "q"])
            check_ended(game)
        finally:
            game.kill()
    finally:
        other.close()


@contextlib.contextmanager
def openbox_on(session):
    """Openbox managing the session's display for the time of the block."""
    if not shutil.which("openbox"):
        raise TestFailure("openbox is not installed")
    manager = subprocess.Popen(["openbox", "--sm-disable"], env=dict(os.environ, DISPLAY=session.display),
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + 10
        while not session.x.window_manager_running():
            expect(time.monotonic() < deadline and manager.poll() is None, "openbox did not start")
            time.sleep(0.05)
        yield
    finally:
        if manager.poll() is None:
            manager.terminate()
            manager.wait(5)


def case_fullscreen_under_window_manager(session):
    """Under a window manager (Openbox) fullscreen is the manager's: it gives the window the screen and
    its old place back, with the same picture."""
    other = Session(session.game, session.snapshot)
    try:
        other.start()
        with openbox_on(other):
            game = other.launch("fullscreen-managed")
            try:
                game.find_window()
                game.wait_for(title_frames(other), what="title")
                check_fullscreen_round_trips(other, game, (0, 0, SCREEN_W, SCREEN_H))
                game.keys(["q"])
                game.keys(["q"])
                check_ended(game)
            finally:
                game.kill()
    finally:
        other.close()


def sized_session(session, width, height):
    """A session of its own on a screen of width x height."""
    other = Session(session.game, session.snapshot)
    saved = harness.SCREEN_W, harness.SCREEN_H
    harness.SCREEN_W, harness.SCREEN_H = width, height
    try:
        other.start()
    finally:
        harness.SCREEN_W, harness.SCREEN_H = saved
    return other


def area_shares(source, target):
    """Per target pixel along one axis, the source pixels it covers and by how much, in whole units of
    1/(source * target) of the axis."""
    shares = []
    for t in range(target):
        low, high = t * source, (t + 1) * source
        shares.append([(s, min(high, (s + 1) * target) - max(low, s * target))
                       for s in range(low // target, min(source, -(-high // target)))])
    return shares


def reduced_window_image(frame, width, height):
    """The picture a window smaller than 640x480 must hold: the frame averaged over the area each window
    pixel covers, the largest 4:3 area that fits, centred on black."""
    shown_w = max(1, min(width, height * FRAME_W // FRAME_H))
    shown_h = max(1, shown_w * FRAME_H // FRAME_W)
    left, top = (width - shown_w) // 2, (height - shown_h) // 2
    columns, rows, total = area_shares(FRAME_W, shown_w), area_shares(FRAME_H, shown_h), FRAME_W * FRAME_H
    image = bytearray(width * height * 3)
    for ty, row in enumerate(rows):
        for tx, column in enumerate(columns):
            sums = [0, 0, 0]
            for sy, wy in row:
                for sx, wx in column:
                    i = (sy * FRAME_W + sx) * 3
                    for c in range(3):
                        sums[c] += frame[i + c] * wy * wx
            at = ((top + ty) * width + left + tx) * 3
            image[at:at + 3] = bytes((v + total // 2) // total for v in sums)
    return bytes(image)


# 3x (1920x1440) would leave the title bar and the foot of the frame off the screen. On 1300x1000 only the
# frame Openbox reports lets 2x fit, not the larger one assumed before it has said: the window is made
# again at 2x once it has.
FIRST_SIZE_SCREENS = [((2560, 1440), (1280, 960)), ((1300, 1000), (1280, 960))]


def case_first_size_fits_with_window_manager(session):
    """Under Openbox the first window is the largest whole factor whose window, title bar and borders
    included, fits the screen."""
    for (screen_w, screen_h), expected in FIRST_SIZE_SCREENS:
        other = sized_session(session, screen_w, screen_h)
        try:
            with openbox_on(other):
                game = other.launch("first-size-%dx%d" % (screen_w, screen_h))
                try:
                    window = game.find_window()
                    game.wait_for(title_frames(other), what="title")
                    x, y, width, height = other.x.geometry(window)
                    extents = subprocess.run(["xprop", "-display", other.display, "-id", str(window),
                                              "_NET_FRAME_EXTENTS"], capture_output=True, text=True).stdout
                    expect("=" in extents, "openbox set no _NET_FRAME_EXTENTS: %r" % extents)
                    left, right, top, bottom = (int(v) for v in extents.split("=", 1)[1].split(","))
                    frame = (x - left, y - top, width + left + right, height + top + bottom)
                    expect((width, height) == expected, "%dx%d screen: first window %dx%d, expected %dx%d" % (
                        (screen_w, screen_h, width, height) + expected))
                    expect(frame[0] >= 0 and frame[1] >= 0 and frame[0] + frame[2] <= screen_w and
                           frame[1] + frame[3] <= screen_h, "the window's frame %s does not fit the %dx%d screen" % (
                               frame, screen_w, screen_h))
                    game.keys(["q"])
                    game.keys(["q"])
                    check_ended(game)
                finally:
                    game.kill()
        finally:
            other.close()


def case_screen_smaller_than_picture(session):
    """On a 320x240 screen the window fits the screen, and so does fullscreen: the picture is reduced by
    area averaging, every glyph stroke dimmed rather than dropped; the minimum size does not stop it."""
    other = sized_session(session, 320, 240)
    try:
        frames = other.frames.render("|title|x|puzzle|q")
        game = other.launch("small-screen")
        try:
            window = game.find_window()

            def wait_reduced(frame, what):
                deadline = time.monotonic() + DEFAULT_TIMEOUT
                while True:
                    x, y, width, height = other.x.geometry(window)
                    capture = other.x.capture(window)
                    expect(x >= 0 and y >= 0 and x + width <= 320 and y + height <= 240,
                           "%s: window at %s does not fit the 320x240 screen" % (what, (x, y, width, height)))
                    if capture and capture.rgb == reduced_window_image(frame, capture.width, capture.height):
                        return width, height
                    expect(time.monotonic() < deadline, "%s: window %dx%d never showed the reduced picture" % (
                        what, width, height))
                    time.sleep(0.05)

            game.keys(["x"])
            wait_reduced(frames["puzzle"], "puzzle")
            game.keys(["F11"])
            deadline = time.monotonic() + 5
            while other.x.geometry(window) != (0, 0, 320, 240):
                expect(time.monotonic() < deadline, "fullscreen does not fill the 320x240 screen: window at %s" % (
                    other.x.geometry(window),))
                time.sleep(0.02)
            wait_reduced(frames["puzzle"], "puzzle in fullscreen")
            game.keys(["q"])
            check_ended(game)
            check_closing_terminal(game)
        finally:
            game.kill()
    finally:
        other.close()
