"""The game played by keys in a real window: every stage as the headless frames of the same keys, a
chosen puzzle, the keypad under the host's NumLock, a burst of keys, the title's prompt at its pace, the
picture at each colour depth, a keymap changed mid-game and a key held across a focus change."""

import os
import shlex
import shutil
import subprocess
import time

from harness import Session, TestFailure, keysyms, placement, prompt_probe, read_ppm, watch_prompt
from window_common import TITLE_SCRIPT, expect, check_closing_terminal, check_ended, title_frames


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


def case_keymap_changed_mid_game(session):
    """The server's keymap changed while the game runs (setxkbmap de, as a layout switch does) is the one
    the game types with at once: on the German layout Shift+7 is "/", which shows the solution view;
    back on the US layout the same keys are "&", which the puzzle screen ignores."""
    if not shutil.which("setxkbmap"):
        raise TestFailure("setxkbmap is not installed (x11-xkb-utils)")
    frames = session.frames.render("x|puzzle|/|solution| |back|q")
    other = Session(session.game, session.snapshot)
    try:
        other.start()
        game = other.launch("keymap-change")
        try:
            game.find_window()
            game.wait_for(title_frames(other), what="title")
            game.keys(["x"])
            game.wait_for({"puzzle": frames["puzzle"]})
            subprocess.run(["setxkbmap", "-display", other.display, "de"], check=True, timeout=10)
            time.sleep(0.3)
            # The keys by their place: Shift and the key that types 7 on both layouts.
            game.keys(["Shift_L+7"])
            game.wait_for({"solution": frames["solution"]}, what="Shift+7 on the German layout")
            game.keys(["space"])
            game.wait_for({"back": frames["back"]})
            subprocess.run(["setxkbmap", "-display", other.display, "us"], check=True, timeout=10)
            time.sleep(0.3)
            game.keys(["Shift_L+7"])
            time.sleep(0.5)
            game.wait_for({"back": frames["back"]}, what="Shift+7 (&) on the US layout")
            game.keys(["q"])
            check_ended(game)
        finally:
            game.kill()
    finally:
        other.close()


def case_held_key_across_focus_change(session):
    """A key pressed in another window and still held when the game gets the focus types nothing there,
    however long the server repeats it; released and pressed again it moves the cursor once."""
    frames = session.frames.render("x|puzzle|{right}|moved|q")
    x = session.x
    game = session.launch("held-key")
    try:
        window = game.find_window()
        game.wait_for(title_frames(session), what="title")
        game.keys(["x"])
        game.wait_for({"puzzle": frames["puzzle"]})
        elsewhere = x.create_window()
        x.map_window(elsewhere)
        x.focus(elsewhere)
        right, _ = x.keycode("Right")
        x.key_event(right, True)
        x.sync()
        try:
            x.focus(window)
            # The server's repeats of the held key, which go to whichever window has the focus: a press of a
            # key that is down already is a repeat to the server (XTest's own keyboard repeats nothing).
            for _ in range(5):
                x.key_event(right, True)
                x.sync()
                time.sleep(0.03)
            time.sleep(0.5)
            game.wait_for({"puzzle": frames["puzzle"]}, what="while Right, pressed elsewhere, is held")
        finally:
            x.key_event(right, False)
            x.sync()
        time.sleep(0.2)
        game.wait_for({"puzzle": frames["puzzle"]}, what="after Right's release")
        game.keys(["Right"])
        game.wait_for({"moved": frames["moved"]}, what="Right pressed in the game")
        game.keys(["q"])
        check_ended(game)
    finally:
        game.kill()
