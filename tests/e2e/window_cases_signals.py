"""Signals to the game in a real window: the termination signals end the run in order, ignored ones stay
ignored, and a signal at any moment of start-up."""

import os
import signal
import subprocess
import time

from harness import TestFailure
from window_common import expect, check_closing_terminal, check_ended, title_frames, play_to_stage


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
    stderr (in a ThreadSanitizer build, no report of the signal thread's wake-up racing the window's start)."""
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
