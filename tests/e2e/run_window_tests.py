#!/usr/bin/env python3
"""End-to-end tests of the real game window: the game runs under a private Xvfb server with its stdout
in an 80x25 tmux pane, gets real key events through XTest, and its window's pixels are compared with the
frames the headless snapshot tool renders for the same keys.

    run_window_tests.py --game build/crossnumber --snapshot build/crossnumber-snapshot [-k NAME]
"""

import argparse
import contextlib
import ctypes
import os
import re
import shlex
import shutil
import signal
import socket
import subprocess
import sys
import threading
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import harness  # noqa: E402
from harness import (DEFAULT_TIMEOUT, FRAME_H, FRAME_W, SCREEN_H, SCREEN_W, WINDOW_TITLE, Session, TestFailure,  # noqa: E402
                     placement, prompt_probe, read_ppm, watch_prompt)

TITLE_SCRIPT = "|hidden|~|shown|"  # the title before the prompt's first pass, and with the prompt shown

NAMED_KEYS = {"right": "Right", "left": "Left", "up": "Up", "down": "Down"}
CHARACTER_KEYS = {" ": "space", "/": "slash", "?": "question"}


def keysyms(script):
    """The X keysyms that type a piece of key-script notation (characters and the four cursor keys)."""
    names, i = [], 0
    while i < len(script):
        if script[i] == "{":
            end = script.index("}", i)
            names.append(NAMED_KEYS[script[i + 1:end]])
            i = end + 1
        else:
            names.append(CHARACTER_KEYS.get(script[i], script[i]))
            i += 1
    return names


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


# Cases ----------------------------------------------------------------------------------------------------

def case_scripted_game(session):
    """A whole game: every stage looks as the headless run of the same keys; Q ends it with status 0 and
    the closing screen on the 80x25 terminal."""
    stages = [("x", "puzzle"), ("12{right}3{down}4 {left}5", "typed"), ("/", "solution"), (" ", "back"),
              ("{up}?", "solution again"), (" 9", "back again")]
    frames = session.frames.render("".join("%s|%s|" % (keys, name.replace(" ", "_")) for keys, name in stages) +
                                   "q")
    game = session.launch("scripted")
    try:
        game.find_window()
        game.wait_for(title_frames(session), what="title")
        for keys, name in stages:
            game.keys(keysyms(keys))
            game.wait_for({name: frames[name.replace(" ", "_")]})
        game.keys(["q"])
        check_ended(game)
        check_closing_terminal(game)
    finally:
        game.kill()


def case_keypad_with_host_numlock(session):
    """With the host's NumLock on, the keypad moves the cursor on the puzzle screen (the program has
    switched its own NumLock off) and digits come from the main keys; the NumLock key then turns the
    keypad into digits."""
    session.set_num_lock(True)
    frames = session.frames.render("x|puzzle|{right}{down}7{left}{left}|moved|8|digit|q")
    # Keypad keys go by keycode: the keysyms of their unshifted level.
    keypad = {"6": "KP_Right", "2": "KP_Down", "4": "KP_Left", "8": "KP_Up"}
    game = session.launch("keypad")
    try:
        game.find_window()
        game.wait_for(title_frames(session), what="title")
        game.keys(["x"])
        game.wait_for({"puzzle": frames["puzzle"]})
        expect(session.num_lock(), "the host's NumLock went off")
        game.keys([keypad["6"], keypad["2"], "7", keypad["4"], keypad["4"]])
        game.wait_for({"moved": frames["moved"]}, what="keypad moves")
        game.keys(["Num_Lock", keypad["8"]])
        game.wait_for({"digit": frames["digit"]}, what="keypad digit after NumLock")
        game.keys(["q"])
        check_ended(game)
    finally:
        game.kill()
        session.set_num_lock(False)


BURST_DURING_TITLE = "1{right}2{down}3{right}4{left}{left}5 6{up}7{down}{down}8{right}9"
BURST_ON_PUZZLE = "{left}3{up}2{up}1{right}{right}9 {down}8{left}7{down}6{right}{right}5{up}4/"


def case_key_burst(session):
    """Keys typed in one burst arrive all and in order: a burst right behind the title's key, typed while
    the title finishes and the puzzle screen is drawn, and a second burst on the puzzle screen."""
    frames = session.frames.render("x%s|first|%s|second| q" % (BURST_DURING_TITLE, BURST_ON_PUZZLE))
    game = session.launch("burst")
    try:
        game.find_window()
        game.wait_for(title_frames(session), what="title")
        game.keys(["x"] + keysyms(BURST_DURING_TITLE))
        game.wait_for({"first": frames["first"]}, what="after the first burst")
        game.keys(keysyms(BURST_ON_PUZZLE))
        game.wait_for({"second": frames["second"]}, what="after the second burst")
        game.keys(["space", "q"])
        check_ended(game)
    finally:
        game.kill()


CLOSE_STAGES = [
    ("title", ""),
    ("puzzle", "x"),
    ("solution view", "x3{right}/"),
]


def cell_centre(row, column):
    """The game pixel in the middle of the board's cell at grid row and column (1-5)."""
    return 8 * (3 + 4 * column) - 4, 16 * (5 + 2 * row) - 8


def case_pointer_presses(session):
    """The left button on a hidden cell brings the cursor there, at 1x, at 2x and in fullscreen (2x with
    bars round the picture), as the headless frames of the same presses say; other buttons, and a press
    on a given cell, do nothing; a press leaves the title."""
    def click(row, column):
        return "{click %d,%d}" % cell_centre(row, column)
    stages = [(640, 480, click(3, 4) + "7" + click(1, 1) + "1", "one"),
              (1280, 960, click(5, 2) + "8", "two"),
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


SIGNAL_CASES = [
    (signal.SIGINT, "title", ""),
    (signal.SIGTERM, "title", ""),
    (signal.SIGINT, "puzzle", "x"),
    (signal.SIGTERM, "puzzle", "x"),
    (signal.SIGINT, "solution view", "x3{right}/"),
    (signal.SIGTERM, "solution view", "x3{right}/"),
]


def case_termination_signals(session):
    """SIGINT (Ctrl+C in the terminal) and SIGTERM end the run in order in every phase, also while the game
    sleeps until a key: the window gone, the closing screen on the terminal, and then the process ends by
    the signal (the shell's status 128 + its number). SIGHUP (the terminal closed) ends it the same way but
    writes nothing to the terminal that is gone."""
    titles = title_frames(session)
    for signum, stage, keys in SIGNAL_CASES + [(signal.SIGHUP, "puzzle", "x")]:
        name = "%s-%s" % (signal.Signals(signum).name.lower(), stage.replace(" ", "-"))
        game = session.launch(name)
        try:
            play_to_stage(session, game, titles, stage, keys)
            time.sleep(0.2)  # asleep, waiting for the next key
            os.kill(game.game_pid(), signum)
            try:
                check_ended(game, 128 + signum)
                if signum == signal.SIGHUP:
                    expect(not any("KELVANTRO" in line for line in game.pane_lines()),
                           "the closing screen was written to the terminal after SIGHUP")
                else:
                    check_closing_terminal(game)
            except TestFailure as failure:
                raise TestFailure("%s on the %s: %s" % (signal.Signals(signum).name, stage, failure))
        finally:
            game.kill()


def case_ignored_signals_stay_ignored(session):
    """A signal the game was started with ignored stays ignored: under `trap '' HUP` (what nohup does) a
    closed terminal's SIGHUP, and under `trap '' INT` Ctrl+C, change nothing, even a storm of them; the
    game goes on taking keys, and SIGTERM, which was not ignored, still ends it in order and then by itself."""
    frames = session.frames.render("x|puzzle|q")
    for signum in (signal.SIGHUP, signal.SIGINT):
        name = signal.Signals(signum).name
        game = session.launch("ignored-" + name.lower(), shell="trap '' " + name[3:])
        try:
            try:
                game.find_window()
                game.wait_for(title_frames(session), what="title")
                for _ in range(20):
                    os.kill(game.game_pid(), signum)
                time.sleep(0.3)
                expect(not os.path.exists(game.status_file), "the game ended (status %s)" % (
                    game.exit_status(0) if os.path.exists(game.status_file) else "?"))
                game.keys(["x"])
                game.wait_for({"puzzle": frames["puzzle"]}, what="puzzle after the ignored signals")
                os.kill(game.game_pid(), signal.SIGTERM)
                check_ended(game, 128 + signal.SIGTERM)
                check_closing_terminal(game)
                expect(game.stderr() == "", "stderr: %r" % game.stderr()[-2000:])
            except TestFailure as failure:
                raise TestFailure("%s ignored at start: %s" % (name, failure))
        finally:
            game.kill()


def signals_blocked(pid, signum):
    """Whether the process has `signum` blocked (its main thread's mask), or None once it has gone."""
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("SigBlk:"):
                    return bool(int(line.split()[1], 16) >> (signum - 1) & 1)
    except OSError:
        return None
    return False


START_UP_DELAYS_MS = [0, 0.5, 1, 2, 3, 4, 5, 6, 8, 10, 12, 14, 16, 18, 20, 22, 25, 28, 31, 34, 37, 40, 45, 50, 60, 80]


def case_signal_during_start_up(session):
    """SIGTERM or SIGINT at any moment of the start-up, from the first line of main (the signals blocked)
    until the title shows, ends the run in order and then the process by that signal, with nothing on
    stderr (in a ThreadSanitizer build, no report of the signal thread's wake-up racing SDL's start)."""
    env = {k: v for k, v in os.environ.items() if k != "WAYLAND_DISPLAY"}
    env["DISPLAY"] = session.display
    failures = []
    for number, delay in enumerate(START_UP_DELAYS_MS):
        signum = signal.SIGTERM if number % 2 == 0 else signal.SIGINT
        process = subprocess.Popen([session.game], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE)
        try:
            deadline = time.monotonic() + 5
            while signals_blocked(process.pid, signum) is False and time.monotonic() < deadline:
                pass
            due = time.monotonic() + delay / 1000
            while time.monotonic() < due:
                pass
            process.send_signal(signum)
            try:
                _, stderr = process.communicate(timeout=10)
            except subprocess.TimeoutExpired:
                failures.append("%s %g ms after the block: still running after 10 s" % (signum.name, delay))
                continue
            if process.returncode != -signum or stderr:
                failures.append("%s %g ms after the block: status %d, stderr %r" % (
                    signum.name, delay, process.returncode, stderr.decode(errors="replace")[-1500:]))
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
    expect(not failures, "; ".join(failures))


def case_title_prompt_pace(session):
    """The title's prompt blinks at the pace of its two busy waits, shown 1600 passes and hidden 6000: a
    poll between them returns at once and adds nothing. The exact times are measured by measure.sh; here
    the proportion is checked with room for a busy machine."""
    rendered = session.frames.render(TITLE_SCRIPT)
    game = session.launch("prompt-pace")
    try:
        window = game.find_window()
        game.wait_for(title_frames(session), what="title")
        (x, y, width, height), hidden, shown = prompt_probe(rendered["hidden"], rendered["shown"])
        attributes = session.x.attributes(window)
        scale, left, top = placement(attributes.width, attributes.height)

        def widened(strip):
            return b"".join(strip[i:i + 3] * scale for i in range(0, len(strip), 3))

        probe = ((left + x * scale, top + y * scale, width * scale, height), widened(hidden), widened(shown))
        phases = watch_prompt(session.x, window, probe, 3.2)
        expect(phases["shown"] and phases["hidden"], "the prompt did not blink: %r" % (phases,))
        shown_ms, hidden_ms = max(phases["shown"]), max(phases["hidden"])
        share = shown_ms / (shown_ms + hidden_ms)
        expect(0.12 <= share <= 0.32 and 500 <= shown_ms + hidden_ms <= 1100,
               "prompt shown %.0f ms and hidden %.0f ms; expected about 160 and 600" % (shown_ms, hidden_ms))
        game.keys(["q"])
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


def case_colour_depths(session):
    """An 8-bit (paletted) and a 16-bit X server show the same pictures as the 24-bit one, to the
    precision the server keeps: title, puzzle screen, solution view; the game then ends as usual."""
    frames = session.frames.render("x|puzzle|3{right}/|solution| q")
    for depth in (8, 16):
        other = Session(session.game, session.snapshot, depth)
        try:
            other.start()
            game = other.launch("depth-%d" % depth)
            try:
                game.find_window()
                game.wait_for(title_frames(other), what="title at depth %d" % depth)
                game.keys(["x"])
                game.wait_for({"puzzle": frames["puzzle"]}, what="puzzle at depth %d" % depth)
                game.keys(keysyms("3{right}/"))
                game.wait_for({"solution": frames["solution"]}, what="solution at depth %d" % depth)
                game.keys(["space", "q"])
                check_ended(game)
                check_closing_terminal(game)
            finally:
                game.kill()
        finally:
            other.close()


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


def case_fullscreen_on_bare_server(session):
    """With no window manager, fullscreen takes the whole screen and F11 again gives back the window where
    it was with the same picture; a burst of toggles leaves the keys typed behind it in order."""
    frames = session.frames.render("x|puzzle|5{right}|typed|q")
    game = session.launch("fullscreen-bare")
    try:
        game.find_window()
        game.wait_for(title_frames(session), what="title")
        wait_geometry, windowed = check_fullscreen_round_trips(session, game, (0, 0, SCREEN_W, SCREEN_H))
        # Ten toggles in a row, each its own key press (a few ms apart, or SDL would take the presses for
        # the key's auto-repeat), then the keys of the game.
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


def free_display_number():
    number = 90
    while os.path.exists("/tmp/.X11-unix/X%d" % number) or os.path.exists("/tmp/.X%d-lock" % number):
        number += 1
    return ":%d" % number


def case_no_display(session):
    """Without a display the game ends at once with status 1 and one line on stderr that names the real
    cause, whatever SDL_VIDEODRIVER says, and with nothing of libwayland's before it."""
    base = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR",
                                                               "SDL_VIDEODRIVER")}
    nobody = free_display_number()
    runtime = os.path.join(session.workdir, "runtime")
    os.makedirs(runtime, exist_ok=True)
    cases = [
        ("DISPLAY unset", base, "neither DISPLAY nor WAYLAND_DISPLAY is set"),
        ("DISPLAY empty", dict(base, DISPLAY=""), "neither DISPLAY nor WAYLAND_DISPLAY is set"),
        ("no server at DISPLAY", dict(base, DISPLAY=nobody), "cannot connect to the X display " + nobody),
        ("SDL_VIDEODRIVER=nonsense, no server", dict(base, DISPLAY=nobody, SDL_VIDEODRIVER="nonsense"),
         "cannot connect to the X display " + nobody),
        ("bogus WAYLAND_DISPLAY, no XDG_RUNTIME_DIR", dict(base, WAYLAND_DISPLAY="bogus-0"),
         "cannot connect to the Wayland display bogus-0: XDG_RUNTIME_DIR is not set"),
        ("bogus WAYLAND_DISPLAY", dict(base, WAYLAND_DISPLAY="bogus-0", XDG_RUNTIME_DIR=runtime),
         "cannot connect to the Wayland display bogus-0: no socket at %s/bogus-0" % runtime),
        ("no server at DISPLAY, bogus WAYLAND_DISPLAY", dict(base, DISPLAY=nobody, WAYLAND_DISPLAY="/nowhere/w-0"),
         "cannot connect to the Wayland display /nowhere/w-0: no socket at /nowhere/w-0; "
         "cannot connect to the X display %s" % nobody),
    ]
    for label, env, cause in cases:
        started = time.monotonic()
        try:
            result = subprocess.run([session.game], env=env, capture_output=True, text=True, timeout=3,
                                    stdin=subprocess.DEVNULL)
        except subprocess.TimeoutExpired:
            raise TestFailure("%s: still running after 3 s" % label)
        elapsed = time.monotonic() - started
        lines = result.stderr.splitlines()
        expect(result.returncode == 1, "%s: exit status %d, expected 1" % (label, result.returncode))
        expect(elapsed < 1.0, "%s: took %.2f s" % (label, elapsed))
        expect(len(lines) == 1 and lines[0].startswith("crossnumber: ") and result.stderr.endswith("\n"),
               "%s: stderr should be one line, is %r" % (label, result.stderr))
        expect(cause in lines[0], "%s: %r does not name the cause %r" % (label, lines[0], cause))
        expect(result.stdout == "", "%s: wrote to stdout: %r" % (label, result.stdout))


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


# 3x (1920x1440) would leave the title bar and the foot of the frame off the screen. (A screen where only
# the frame Openbox reports lets 2x fit, not the one assumed, is left out: whether the manager has said so
# by the time the window is shown is a race.)
FIRST_SIZE_SCREENS = [((2560, 1440), (1280, 960))]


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


def case_video_driver_from_environment(session):
    """The game picks its own video driver: whatever SDL_VIDEODRIVER names, a real X window opens and
    takes keys."""
    frames = session.frames.render("x|puzzle|q")
    for driver in ("dummy", "offscreen", "nonsense", "wayland"):
        game = session.launch("driver-" + driver, {"SDL_VIDEODRIVER": driver})
        try:
            try:
                game.find_window(timeout=5)
                game.wait_for(title_frames(session), what="title")
                game.keys(["x"])
                game.wait_for({"puzzle": frames["puzzle"]})
                game.keys(["q"])
                check_ended(game)
            except TestFailure as failure:
                raise TestFailure("SDL_VIDEODRIVER=%s: %s" % (driver, failure))
        finally:
            game.kill()


class RefusingBus:
    """A Unix socket where a session bus would listen, closing every connection at once: enough to see
    the game go to a bus that is announced, without a bus daemon."""

    def __init__(self, path):
        self.path = path
        self.listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.listener.bind(path)
        self.listener.listen(8)
        threading.Thread(target=self._refuse, daemon=True).start()

    def _refuse(self):
        while True:
            try:
                connection, _ = self.listener.accept()
            except OSError:
                return
            connection.close()

    def close(self):
        self.listener.close()
        os.unlink(self.path)


def case_starts_nothing(session):
    """Start-up starts no other program: under strace the only execve is the game's own, also where no
    session bus is announced (the bus library would launch one); a bus that is announced, in the bus
    address or as the user bus, is the one the game goes to."""
    if not shutil.which("strace"):
        raise TestFailure("strace is not installed")
    base = {k: v for k, v in os.environ.items() if k not in ("DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR",
                                                               "WAYLAND_DISPLAY")}
    base["DISPLAY"] = session.display
    base = harness.untraced_leak_check(base)
    runtime = os.path.join(session.workdir, "run-user")
    os.makedirs(runtime, exist_ok=True)
    user_bus, named_bus = os.path.join(runtime, "bus"), os.path.join(session.workdir, "named-bus")
    cases = [
        ("no bus announced", base, None),
        ("empty bus address", dict(base, DBUS_SESSION_BUS_ADDRESS=""), None),
        ("user bus", dict(base, XDG_RUNTIME_DIR=runtime), user_bus),
        ("bus address", dict(base, DBUS_SESSION_BUS_ADDRESS="unix:path=" + named_bus), named_bus),
    ]
    buses = [RefusingBus(user_bus), RefusingBus(named_bus)]
    try:
        for label, env, bus in cases:
            trace = os.path.join(session.workdir, "start-up.trace")
            process = subprocess.Popen(["strace", "-f", "-qq", "-e", "trace=execve,connect", "-o", trace, session.game],
                                       env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.PIPE)
            try:
                deadline = time.monotonic() + 15
                window = None
                while not window:
                    expect(time.monotonic() < deadline and process.poll() is None, "%s: no window appeared" % label)
                    time.sleep(0.02)
                    window = session.x.find_viewable(WINDOW_TITLE)
                session.x.request_close(window)
                expect(process.wait(10) == 0, "%s: exit status %s" % (label, process.returncode))
            finally:
                if process.poll() is None:
                    process.kill()
                    process.wait()
            with open(trace) as f:
                lines = f.read().splitlines()
            calls = [line for line in lines if "execve(" in line]
            expect(len(calls) == 1 and session.game in calls[0],
                   "%s: %d execve calls, expected only the game's own: %s" % (label, len(calls), calls[:4]))
            if bus:
                expect(any("connect(" in line and '"%s"' % bus in line for line in lines),
                       "%s: the game did not go to the bus at %s" % (label, bus))
    finally:
        for bus in buses:
            bus.close()


def case_chosen_puzzle(session):
    """--puzzle 1654: the window shows that puzzle at every stage as the headless run of it does, and Q ends
    the game as usual."""
    out = os.path.join(session.workdir, "frames-puzzle-1654")
    result = subprocess.run([session.snapshot, "--ppm", "--puzzle", "1654", "--out", out,
                             TITLE_SCRIPT + "x|puzzle|4{right}6|typed|/|solution| |back|q"],
                            capture_output=True, text=True, timeout=60)
    expect(result.returncode == 0, "snapshot tool failed: %s" % result.stderr.strip())
    frames = {name[:-4]: read_ppm(os.path.join(out, name)) for name in os.listdir(out) if name.endswith(".ppm")}
    # The harness starts session.game without arguments; a one-line wrapper adds them.
    wrapper = os.path.join(session.workdir, "crossnumber-puzzle-1654")
    with open(wrapper, "w") as f:
        f.write("#!/bin/sh\nexec %s --puzzle 1654\n" % shlex.quote(session.game))
    os.chmod(wrapper, 0o755)
    game_path, session.game = session.game, wrapper
    try:
        game = session.launch("chosen-puzzle")
    finally:
        session.game = game_path
    try:
        game.find_window()
        game.wait_for({"title prompt hidden": frames["hidden"], "title prompt shown": frames["shown"]},
                      what="title of #1654")
        for keys, name in (("x", "puzzle"), ("4{right}6", "typed"), ("/", "solution"), (" ", "back")):
            game.keys(keysyms(keys))
            game.wait_for({name: frames[name]})
        game.keys(["q"])
        check_ended(game)
        check_closing_terminal(game)
    finally:
        game.kill()


def case_bad_command_line(session):
    """A bad --puzzle value, an unknown option or an extra operand: the messages on standard error, the
    value they echo quoted and escaped, status 2, no window."""
    forms = "a number from 1 to 9999, this-week or random"
    cases = [
        (["--puzzle", "0"], ["crossnumber: invalid puzzle '0': --puzzle takes " + forms]),
        (["--puzzle", "abc"], ["crossnumber: invalid puzzle 'abc': --puzzle takes " + forms]),
        (["--puzzle"], ["crossnumber: option '--puzzle' needs a value: " + forms]),
        (["--bogus"], ["crossnumber: unrecognized option '--bogus'", "Try 'crossnumber --help' for more information."]),
        (["--puzz", "5", "foo"], ["crossnumber: extra operand 'foo'", "Try 'crossnumber --help' for more information."]),
        (["--puzzle", "5\udcff\x1b[2J"], ["crossnumber: invalid puzzle '5\\377\\033[2J': --puzzle takes " + forms]),
    ]
    env = dict(os.environ, DISPLAY=session.display)
    env.pop("WAYLAND_DISPLAY", None)
    for arguments, lines in cases:
        result = subprocess.run([session.game] + arguments, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                                text=True, timeout=15)
        label = " ".join(arguments)
        expect(result.returncode == 2, "%s: exit status %d, expected 2" % (label, result.returncode))
        expect(result.stderr.splitlines() == lines, "%s: standard error %r" % (label, result.stderr))
        expect(result.stdout == "", "%s: standard output %r" % (label, result.stdout))
        expect(not session.x.find_viewable(WINDOW_TITLE), "%s: a window was opened" % label)


CASES = [
    case_scripted_game,
    case_chosen_puzzle,
    case_bad_command_line,
    case_keypad_with_host_numlock,
    case_key_burst,
    case_pointer_presses,
    case_close_window,
    case_termination_signals,
    case_ignored_signals_stay_ignored,
    case_signal_during_start_up,
    case_title_prompt_pace,
    case_closing_screen_without_terminal,
    case_closing_screen_in_ascii_locale,
    case_window_hints,
    case_fullscreen_and_resize,
    case_fullscreen_on_bare_server,
    case_fullscreen_burst_on_bare_server,
    case_fullscreen_after_mode_change,
    case_hostile_root_properties,
    case_fullscreen_under_window_manager,
    case_window_destroyed,
    case_connection_lost,
    case_colour_depths,
    case_first_size_fits_with_window_manager,
    case_screen_smaller_than_picture,
    case_video_driver_from_environment,
    case_starts_nothing,
    case_no_display,
]


# Every case has its own deadline, so that a hanging one fails by name long before ctest's timeout (180 s),
# and the suite as a whole stops starting cases before that timeout too.
CASE_DEADLINE = 50.0
SUITE_DEADLINE = 165.0


class CaseTimeout(TestFailure):
    pass


def run_case(case, session, deadline):
    """Runs one case under its deadline: the alarm's exception goes through the case's own clean-up."""
    def on_alarm(_signum, frame):
        where = traceback.extract_stack(frame)
        inner = [f for f in where if f.filename == __file__ or f.filename.endswith("harness.py")]
        raise CaseTimeout("did not finish within %g s (at %s)" % (deadline, inner[-1].name if inner else "?"))

    previous = signal.signal(signal.SIGALRM, on_alarm)
    signal.setitimer(signal.ITIMER_REAL, deadline)
    try:
        case(session)
    finally:
        signal.setitimer(signal.ITIMER_REAL, 0)
        signal.signal(signal.SIGALRM, previous)


def end_on_signal(signum, _frame):
    # SystemExit runs every finally block and the sessions' clean-up on the way out.
    raise SystemExit("stopped by %s" % signal.Signals(signum).name)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", required=True)
    parser.add_argument("--snapshot", required=True)
    parser.add_argument("-k", dest="only", help="run only the cases whose name contains one of these (a comma list)")
    parser.add_argument("--artifacts", help="where the captures of failed cases go (default: e2e-failures in the "
                        "current folder); emptied at the start")
    parser.add_argument("--case-deadline", type=float, default=CASE_DEADLINE, help="seconds each case may take")
    args = parser.parse_args()

    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signum, end_on_signal)
    harness.ARTIFACTS_DIR = os.path.abspath(args.artifacts or "e2e-failures")
    shutil.rmtree(harness.ARTIFACTS_DIR, ignore_errors=True)

    suite_started = time.monotonic()
    session = Session(os.path.abspath(args.game), os.path.abspath(args.snapshot))
    passed, failures = 0, []
    try:
        session.start()
        session.set_num_lock(False)
        for case in CASES:
            name = case.__name__[len("case_"):]
            if args.only and not any(part and part in name for part in args.only.split(",")):
                continue
            left = SUITE_DEADLINE - (time.monotonic() - suite_started)
            if left < 5:
                failures.append(name)
                print("FAIL %s: not started, the suite's %g s are up" % (name, SUITE_DEADLINE), flush=True)
                continue
            started = time.monotonic()
            try:
                run_case(case, session, min(args.case_deadline, left))
            except TestFailure as failure:
                failures.append(name)
                print("FAIL %s (%.1f s): %s" % (name, time.monotonic() - started, failure), flush=True)
            except Exception:  # a harness fault counts as a failure of its case, the others still run
                failures.append(name)
                print("FAIL %s: %s" % (name, traceback.format_exc().strip()), flush=True)
            else:
                passed += 1
                print("PASS %s (%.1f s)" % (name, time.monotonic() - started), flush=True)
    except TestFailure as failure:
        failures.append("setup")
        print("FAIL setup: %s" % failure, flush=True)
    finally:
        session.close()
        if failures and os.path.isdir(harness.ARTIFACTS_DIR):
            print("captures of the failures are in " + harness.ARTIFACTS_DIR)
    print("%d passed, %d failed%s (%.1f s)" % (passed, len(failures), ": " + ", ".join(failures) if failures else "",
                                              time.monotonic() - suite_started))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
