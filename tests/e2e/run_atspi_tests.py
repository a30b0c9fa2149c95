#!/usr/bin/env python3
"""The game's window read by a screen reader, on X11 (Xvfb) and on Wayland (a headless sway): a private
session bus with the accessibility bus (at-spi-bus-launcher) and Orca, whose debug log records what it
speaks. The short game every front end's tests play (tests/reader/short_game.tsv), then the game with
the player aids on (tests/reader/aids_game.tsv, --aids on a state folder that keeps nothing from before),
is typed into the window; after each step the accessibility tree, read through pyatspi (atspi_tree.py),
is checked against the board record of the headless run of the same keys, and the lines Orca spoke
(SPEECH OUTPUT) against the table's words. Without assistive technology on, the game must not load the accessibility module.

    run_atspi_tests.py --game build/crossnumber --snapshot build/crossnumber-snapshot [-k x11,wayland]
"""

import argparse
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback
from datetime import datetime

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from harness import WINDOW_TITLE, TestFailure  # noqa: E402
from sway_session import Deadline, Sway, expect, runnable_copy, unprivileged_user  # noqa: E402
from xclient import XClient  # noqa: E402

SHORT_GAME = os.path.join(HERE, "..", "reader", "short_game.tsv")
AIDS_GAME = os.path.join(HERE, "..", "reader", "aids_game.tsv")
KEYSYMS = {"ArrowRight": "Right", "ArrowLeft": "Left", "ArrowUp": "Up", "ArrowDown": "Down", "Space": "space",
           "/": "slash", "?": "question", "PageDown": "Next", "PageUp": "Prior"}
TREE = os.path.join(HERE, "atspi_tree.py")
SPEECH = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*)'\{.*\}$")
STEP_SECONDS = int(os.environ.get("STEP_SECONDS", "10"))


def game_steps(path):
    with open(path) as f:
        return [line.rstrip("\n").split("\t") for line in f if line.strip() and not line.startswith("#")]


def headless_records(snapshot, steps, workdir, aids=False):
    """stage -> the headless run's record of the board at that stage (snapshot --text), with the aids on
    a state folder of its own if `aids`."""
    script = "~|title|" + "".join(key + ("" if stage == steps[-1][2] else "|%s|" % stage)
                                  for _, key, stage, _ in steps)
    out = tempfile.mkdtemp(prefix="records-", dir=workdir)
    options, env = [], dict(os.environ)
    if aids:
        options = ["--aids"]
        env["XDG_STATE_HOME"] = tempfile.mkdtemp(prefix="state-", dir=workdir)
    subprocess.run([snapshot, "--out", out, "--text"] + options + [script], check=True, capture_output=True,
                   env=env)
    records = {}
    for stage in ["title"] + [step[2] for step in steps]:
        with open(os.path.join(out, stage + ".json")) as f:
            records[stage] = json.load(f)["board"]
    return records


def cell_words(cell):
    if cell.get("given"):
        return str(cell["given"])
    entry = cell.get("entry")
    if entry and entry != " ":
        return "hidden, " + entry
    # The aids' notes, heard while the cell holds no digit.
    notes = cell.get("notes")
    return "hidden, empty, notes " + ", ".join(map(str, notes)) if notes else "hidden, empty"


class Desktop:
    """The window system a case runs on: how its clients are started and how keys are typed."""

    def prefix(self, env):
        raise NotImplementedError

    def tap(self, keysym):
        raise NotImplementedError


def start_xvfb(deadline):
    """An Xvfb on a free display: (its process, its display name)."""
    read, write = os.pipe()
    process = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                               pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        expect(deadline.left() > 0, "Xvfb did not start")
        chunk = os.read(read, 16)
        expect(chunk, "Xvfb ended at start")
        number += chunk
    os.close(read)
    return process, ":" + number.decode().strip()


class XvfbDesktop(Desktop):
    def __init__(self, workdir, deadline):
        self.dir = workdir
        self.process, self.display = start_xvfb(deadline)
        self.orca_display = self.display
        self.x = XClient(self.display)
        self.window = None
        self.runtime = tempfile.mkdtemp(prefix="runtime-", dir=workdir)

    def prefix(self, env):
        variables = {"PATH": "/usr/local/bin:/usr/bin:/bin", "HOME": self.dir, "XDG_RUNTIME_DIR": self.runtime,
                     "DISPLAY": self.display}
        variables.update(env)
        return ["env", "-i"] + ["%s=%s" % item for item in variables.items()]

    def tap(self, keysym):
        self.window = self.x.find_viewable(WINDOW_TITLE)
        expect(self.window, "no game window")
        self.x.focus(self.window)
        self.x.tap([keysym])

    def close(self):
        self.x.close()
        self.process.terminate()
        self.process.wait()


class SwayDesktop(Desktop):
    def __init__(self, workdir, deadline, user):
        self.sway = Sway(workdir, user, (1024, 768), 1)
        self.sway.start(deadline)
        self.dir = self.sway.dir
        # Orca 43 reads and sets the keyboard's modifier map through an X server even on Wayland: it gets
        # one of its own, which the game never sees.
        self.orca_x, self.orca_display = start_xvfb(deadline)

    def prefix(self, env):
        return self.sway.prefix(env)

    def tap(self, keysym):
        self.sway.keyboard.tap([keysym])

    def close(self):
        self.sway.close()
        self.orca_x.terminate()
        self.orca_x.wait()


class ScreenReader:
    """A session bus of its own, the accessibility bus and Orca, all run as the desktop's clients are."""

    def __init__(self, desktop, user, deadline):
        self.desktop = desktop
        self.dir = tempfile.mkdtemp(prefix="a11y-", dir=desktop.dir)
        os.chmod(self.dir, 0o755)
        home = os.path.join(self.dir, "home")
        os.mkdir(home)
        if user:
            for folder, _, files in os.walk(self.dir):
                os.chown(folder, *user)
                for name in files:
                    os.chown(os.path.join(folder, name), *user)
        self.env = {"DBUS_SESSION_BUS_ADDRESS": "unix:path=" + os.path.join(self.dir, "bus"), "HOME": home}
        self.processes = []
        self.log = os.path.join(self.dir, "orca.log")
        try:
            self.start(deadline)
        except BaseException:
            self.close()
            raise

    def start(self, deadline):
        self.spawn(["dbus-daemon", "--session", "--nofork", "--address=" + self.env["DBUS_SESSION_BUS_ADDRESS"]])
        while not os.path.exists(os.path.join(self.dir, "bus")):
            expect(deadline.left() > 0, "the session bus did not start")
            time.sleep(0.02)
        self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        # Its log written line by line, so that it is read as Orca speaks. Without a sound card there is no
        # speech server to start (SPEECHD_CMD says so at once): Orca logs every utterance as SPEECH OUTPUT
        # all the same.
        self.spawn(["env", "LANG=C.UTF-8", "SPEECHD_CMD=/bin/false", "DISPLAY=" + self.desktop.orca_display,
                    "/usr/bin/python3",
                    os.path.join(HERE, "orca_line_buffered.py"), "--debug-file", self.log], output="orca.out")
        # Orca is ready once its log says its start is complete.
        while "ORCA: Startup complete" not in self.tail(100000):
            expect(deadline.left() > 0, "Orca did not start: %s" % self.tail())
            time.sleep(0.1)

    def spawn(self, command, output=None):
        out = open(os.path.join(self.dir, output), "wb") if output else subprocess.DEVNULL
        process = subprocess.Popen(self.desktop.prefix(self.env) + command, stdin=subprocess.DEVNULL,
                                   stdout=out, stderr=out, start_new_session=True)
        if output:
            out.close()
        self.processes.append(process)
        return process

    def tail(self, size=500):
        try:
            with open(self.log, errors="replace") as f:
                return f.read()[-size:]
        except OSError:
            return "(no log)"

    def spoken(self, offset):
        """(the log's size, [(seconds of the day, words)] spoken after `offset`)."""
        try:
            with open(self.log, "rb") as f:
                f.seek(offset)
                data = f.read()
        except OSError:
            return offset, []
        end = data.rfind(b"\n") + 1
        lines = []
        for line in data[:end].decode(errors="replace").splitlines():
            m = SPEECH.match(line)
            if m:
                lines.append((int(m.group(1)) * 3600 + int(m.group(2)) * 60 + float(m.group(3)), m.group(4)))
        return offset + end, lines

    def log_size(self):
        return os.path.getsize(self.log) if os.path.exists(self.log) else 0

    def tree(self):
        result = subprocess.run(self.desktop.prefix(self.env) + ["/usr/bin/python3", TREE, WINDOW_TITLE],
                                capture_output=True, text=True, timeout=20)
        expect(result.returncode == 0, "reading the tree failed: %s" % result.stderr[-800:])
        return json.loads(result.stdout)

    def close(self):
        for process in reversed(self.processes):
            # Each was started in a session of its own: its children (the buses' daemons, the speech
            # server) end with it.
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


def same_words(said, words):
    """Whether Orca said `words`: as they are, or with the full stop it puts after a new focus's words."""
    return said in (words, words + ".")


def seconds_of_day():
    now = datetime.now()
    return now.hour * 3600 + now.minute * 60 + now.second + now.microsecond / 1e6


def check_tree(tree, stage, record):
    """The tree at `stage` against the headless run's record of the board there."""
    expect("app" in tree, "%s: no application named %r on the bus (there are %s)" % (stage, WINDOW_TITLE,
                                                                                     tree.get("apps")))
    expect(tree["app"]["role"] == "application", "%s: the application's role is %s" % (stage, tree["app"]["role"]))
    expect([(w["role"], w["name"]) for w in tree["windows"]] == [("frame", WINDOW_TITLE)],
           "%s: windows %s" % (stage, tree["windows"]))
    tables = [child for child in tree["children"] if child["role"] == "table"]
    texts = [child for child in tree["children"] if child["role"] == "text"]
    expect(len(texts) == 1, "%s: %d text objects" % (stage, len(texts)))
    if not record or record["screen"] == "closed":
        expect(not tables, "%s: a table off the puzzle screen" % stage)
        expect(tree["focused"] == ["text", texts[0]["name"]], "%s: the focus is on %s" % (stage, tree["focused"]))
        return texts[0]
    expect(len(tables) == 1, "%s: %d tables" % (stage, len(tables)))
    table = tables[0]
    expect((table["rows"], table["columns"]) == (5, 5), "%s: a table of %dx%d" % (stage, table["rows"],
                                                                                    table["columns"]))
    expect(tree["focused"] == ["table", table["name"]], "%s: the focus is on %s" % (stage, tree["focused"]))
    solved = record["screen"] == "solution"
    prefix = "total " if solved else "row total "
    expect(table["rowHeaders"] == [prefix + str(t) for t in record["rowTotals"]],
           "%s: row headers %s" % (stage, table["rowHeaders"]))
    prefix = "total " if solved else "column total "
    expect(table["columnHeaders"] == [prefix + str(t) for t in record["columnTotals"]],
           "%s: column headers %s" % (stage, table["columnHeaders"]))
    for r in range(5):
        for c in range(5):
            cell, held = table["cells"][r][c], record["cells"][r][c]
            words = str(record["solution"][r][c]) if solved else cell_words(held)
            where = "%s: cell %d,%d" % (stage, r + 1, c + 1)
            expect(cell["role"] == "table cell", "%s is a %s" % (where, cell["role"]))
            expect(cell["name"] == "Row %d, column %d, %s" % (r + 1, c + 1, words), "%s named %r" % (where, cell["name"]))
            expect(cell["text"] == words, "%s has the text %r, not %r" % (where, cell["text"], words))
            expect(("read only" in cell["states"]) == (solved or bool(held.get("given"))),
                   "%s: states %s" % (where, cell["states"]))
            cursor = not solved and [r + 1, c + 1] == record["cursor"]
            expect(("selected" in cell["states"]) == cursor, "%s: states %s (cursor %s)" % (where, cell["states"],
                                                                                          record["cursor"]))
    expect(table["name"] == ("Solution" if solved else "Board"), "%s: the table is named %r" % (stage, table["name"]))
    return texts[0]


def play(desktop, reader, game_path, records, steps, log, options=()):
    """A game of a table in the window: the tree at every stage, Orca's words after every step."""
    game = reader.spawn([game_path] + list(options), output="game.stderr")
    deadline = Deadline(30)
    while True:
        tree = reader.tree()
        if tree.get("focused") and "Title screen" in tree["focused"][1]:
            break
        expect(game.poll() is None, "the game ended at start")
        deadline.check("the title in the tree")
        time.sleep(0.3)
    title = check_tree(tree, "title", None)
    expect("PUZZLE #5" in title["text"], "the title's text is %r" % title["text"])
    kinds = {"puzzle": "board", "solution": "solution", "back": "board", "final": "closing"}
    latencies = []
    for page_key, _, stage, words in steps:
        offset = reader.log_size()
        pressed = seconds_of_day()
        desktop.tap(KEYSYMS.get(page_key, page_key))
        step = Deadline(STEP_SECONDS)
        said = []
        while not any(same_words(w, words) for _, w in said):
            step.check("%s: Orca never said %r; it said %s" % (stage, words, [w for _, w in said]))
            time.sleep(0.1)
            offset, more = reader.spoken(offset)
            said += more
        time.sleep(0.8)  # anything more for the same step
        said += reader.spoken(offset)[1]
        spoken = [w for _, w in said]
        log("  %-10s %-11s Orca: %s" % (page_key, stage, " | ".join(spoken)))
        expect(same_words(spoken[-1], words), "%s: Orca's last words %r, not %r" % (stage, spoken[-1], words))
        if stage not in kinds:
            # Within a screen Orca says the game's words and nothing else.
            expect(spoken == [words], "%s: Orca said %s, not only %r" % (stage, spoken, words))
            latencies.append((stage, said[-1][0] - pressed))
        tree = reader.tree()
        text = check_tree(tree, stage, records[stage])
        if stage == "final":
            expect("The KELVANTRO Crossnumber" in text["text"], "the closing screen's text is %r" % text["text"])
    desktop.tap("space")
    try:
        status = game.wait(timeout=10)
    except subprocess.TimeoutExpired:
        raise TestFailure("the game did not end after the closing screen")
    expect(status == 0, "the game ended with status %d" % status)
    with open(os.path.join(reader.dir, "game.stderr"), errors="replace") as f:
        errors = f.read()
    expect(not errors, "the game wrote to its standard error: %s" % errors[-500:])
    for stage, seconds in latencies:
        log("    key to speech, %-10s %4.0f ms" % (stage, seconds * 1000))


def move_words(before, after):
    """The game's words for a move between two records, as tests/reader's table has them."""
    row, column = after["cursor"]
    said = "Row %d, column %d, %s" % (row, column, cell_words(after["cells"][row - 1][column - 1]))
    if before["cursor"][0] != row:
        said += ". Row total %d" % after["rowTotals"][row - 1]
    if before["cursor"][1] != column:
        said += ". Column total %d" % after["columnTotals"][column - 1]
    return said


def held_arrow(desktop, reader, game_path, snapshot, workdir, log):
    """Four arrows as fast as a held key repeats: Orca hears one move, where the cursor stopped."""
    out = tempfile.mkdtemp(prefix="held-", dir=workdir)
    subprocess.run([snapshot, "--out", out, "--text", "~|title|x|start|{right}{right}{right}{right}|held|q"],
                   check=True, capture_output=True)
    records = {}
    for stage in ("start", "held"):
        with open(os.path.join(out, stage + ".json")) as f:
            records[stage] = json.load(f)["board"]
    words = move_words(records["start"], records["held"])
    game = reader.spawn([game_path])
    deadline = Deadline(30)
    offset = reader.log_size()
    # The title may not have the window's keys yet: x again until the puzzle screen is said.
    while not any(w.startswith("The KELVANTRO Crossnumber Puzzle") for _, w in reader.spoken(offset)[1]):
        deadline.check("the puzzle screen for the held arrow")
        time.sleep(1)
        try:
            desktop.tap("x")
        except TestFailure:
            pass  # no window yet
        time.sleep(1)
    time.sleep(1)
    offset = reader.log_size()
    for _ in range(4):
        desktop.tap("Right")
        time.sleep(0.03)
    time.sleep(1.5)
    spoken = [w for _, w in reader.spoken(offset)[1]]
    log("  held Right ×4         Orca: %s" % " | ".join(spoken))
    expect(spoken == [words], "a held arrow: Orca said %s, not once %r" % (spoken, words))
    game.terminate()
    game.wait()


def module_maps(desktop, reader, game_path, env, wait):
    """Whether the game started with `env` maps the accessibility module (read in /proc once it shows)."""
    process = subprocess.Popen(desktop.prefix(dict(reader.env, **env)) + [game_path], stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(wait)
        with open("/proc/%d/maps" % process.pid) as f:
            maps = f.read()
        return "crossnumber-atspi.so" in maps, "libatk-1.0" in maps
    finally:
        process.terminate()
        process.wait()


def case(desktop, reader, game_path, snapshot, workdir, games, log):
    for name, (records, steps, options) in games.items():
        log("  %s:" % name)
        play(desktop, reader, game_path, records, steps, log, options)
    held_arrow(desktop, reader, game_path, snapshot, workdir, log)
    # Off: NO_AT_BRIDGE=1, as toolkits take it. The module and ATK stay unmapped.
    expect(module_maps(desktop, reader, game_path, {"NO_AT_BRIDGE": "1"}, 2) == (False, False),
           "the module was loaded with NO_AT_BRIDGE=1")
    expect(module_maps(desktop, reader, game_path, {}, 3) == (True, True), "the module was not loaded with Orca on")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--snapshot", required=True)
    parser.add_argument("-k", default="x11,wayland")
    args = parser.parse_args()
    for tool in ("Xvfb", "dbus-daemon", "orca", "/usr/libexec/at-spi-bus-launcher"):
        if not shutil.which(tool):
            print("run_atspi_tests: %s is not installed (scripts/setup.sh --tests installs it)" % tool)
            return 1
    workdir = tempfile.mkdtemp(prefix="crossnumber-atspi-")
    os.chmod(workdir, 0o755)
    snapshot = os.path.abspath(args.snapshot)
    short, aided = game_steps(SHORT_GAME), game_steps(AIDS_GAME)
    # The aided game on the reader's own home, new in every case: its state folder keeps nothing yet.
    games = {"the short game": (headless_records(snapshot, short, workdir), short, ()),
             "the aided game": (headless_records(snapshot, aided, workdir, aids=True), aided, ("--aids",))}
    failed = 0
    for name in args.k.split(","):
        print("== %s" % name, flush=True)
        desktop = reader = None
        try:
            deadline = Deadline(60)
            if name == "x11":
                user = None
                desktop = XvfbDesktop(workdir, deadline)
                game = os.path.abspath(args.game)
            else:
                user = unprivileged_user()
                desktop = SwayDesktop(workdir, deadline, user)
                game = runnable_copy(os.path.abspath(args.game), workdir, user)
                # The module is found beside the executable.
                runnable_copy(os.path.join(os.path.dirname(os.path.abspath(args.game)), "crossnumber-atspi.so"),
                              workdir, user)
            reader = ScreenReader(desktop, user, deadline)
            case(desktop, reader, game, snapshot, workdir, games, lambda line: print(line, flush=True))
            print("ok %s" % name, flush=True)
        except Exception as error:  # noqa: BLE001 - every failure is reported and counted
            failed += 1
            print("FAILED %s: %s" % (name, error), flush=True)
            if not isinstance(error, TestFailure):
                traceback.print_exc()
            if reader:
                print("  Orca's log ends: %s" % reader.tail()[-300:])
        finally:
            if reader:
                reader.close()
            if desktop:
                desktop.close()
    if failed:
        print("the logs are kept in %s" % workdir)
    else:
        shutil.rmtree(workdir, ignore_errors=True)
    print("%d passed, %d failed" % (len(args.k.split(",")) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
