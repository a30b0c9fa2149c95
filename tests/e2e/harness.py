"""Runs the real game under a private Xvfb server and a private tmux server, and compares what its window
shows with frames the headless snapshot tool renders for the same keys."""

import atexit
import os
import re
import select
import shlex
import shutil
import signal
import subprocess
import tempfile
import time

from xclient import XClient, widen

WINDOW_TITLE = "The KELVANTRO Crossnumber"
FRAME_W, FRAME_H = 640, 480
SCREEN_W, SCREEN_H = 1400, 1050  # leaves room around the game's 2x window for resizing
DEFAULT_TIMEOUT = 15.0
# A window that has shown nothing new for this long, and nothing expected, will not: the wait fails then
# instead of at its timeout. Long enough for a sanitizer build's slowest redraw.
STILL_SECONDS = 2.0
# Where the captures of failures go (Session.keep_artifacts); the runner sets it from --artifacts.
ARTIFACTS_DIR = os.path.join(os.getcwd(), "e2e-failures")


class TestFailure(Exception):
    pass


# Key-script notation (as the snapshot tool reads it) typed as X keysyms, by the X11 and the Wayland suites.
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


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    # Header "P6\n640 480\n255\n": four whitespace-separated fields.
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    pos += 1
    if fields[0] != b"P6" or int(fields[3]) != 255:
        raise TestFailure(path + ": not a binary PPM")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos:pos + width * height * 3]
    if (width, height) != (FRAME_W, FRAME_H) or len(pixels) != width * height * 3:
        raise TestFailure(path + ": unexpected size")
    return pixels


def write_ppm(path, width, height, rgb):
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (width, height))
        f.write(rgb)


def quantized(frame, bits):
    """The frame as a display keeping `bits` bits of red, green and blue shows it: each channel cut to its
    high bits and widened again as the capture widens it."""
    if bits == (8, 8, 8):
        return frame
    out = bytearray(frame)
    for c, n in enumerate(bits):
        table = bytes(widen(v >> (8 - n), n) for v in range(256))
        out[c::3] = frame[c::3].translate(table)
    return bytes(out)


def placement(width, height):
    """Where a window of this size shows the 640x480 picture: the largest whole factor that fits, centred."""
    scale = min(width // FRAME_W, height // FRAME_H)
    return scale, (width - FRAME_W * scale) // 2, (height - FRAME_H * scale) // 2


def scaled_window_image(frame, width, height):
    """The picture a window of width x height must hold for `frame`: black bars, the frame scaled by
    whole-number pixel replication."""
    scale, ox, oy = placement(width, height)
    if scale < 1:
        raise TestFailure("window %dx%d is smaller than the picture" % (width, height))
    left, right = bytes(ox * 3), bytes((width - ox - FRAME_W * scale) * 3)
    rows = [bytes(width * 3 * oy)]
    for y in range(FRAME_H):
        source = frame[y * FRAME_W * 3:(y + 1) * FRAME_W * 3]
        wide = bytearray(FRAME_W * scale * 3)
        for k in range(scale):
            for c in range(3):
                wide[k * 3 + c::3 * scale] = source[c::3]
        line = left + bytes(wide) + right
        rows.append(line * scale)
    rows.append(bytes(width * 3 * (height - oy - FRAME_H * scale)))
    return b"".join(rows)


def unscale(capture):
    """Samples one pixel per picture pixel: the capture with the whole-number scale undone."""
    scale, ox, oy = placement(capture.width, capture.height)
    out = bytearray(FRAME_W * FRAME_H * 3)
    stride = capture.width * 3
    for y in range(FRAME_H):
        row = capture.rgb[(oy + y * scale) * stride + ox * 3:(oy + y * scale) * stride + (ox + FRAME_W * scale) * 3]
        for c in range(3):
            out[y * FRAME_W * 3 + c:(y + 1) * FRAME_W * 3:3] = row[c::3 * scale]
    return bytes(out)


def first_difference(a, b, width):
    """(x, y) of the first pixel where two RGB pictures `width` pixels wide differ, or None."""
    row_bytes = width * 3
    for y in range(min(len(a), len(b)) // row_bytes):
        start = y * row_bytes
        if a[start:start + row_bytes] != b[start:start + row_bytes]:
            for x in range(width):
                if a[start + x * 3:start + x * 3 + 3] != b[start + x * 3:start + x * 3 + 3]:
                    return x, y
    return None


def count_differences(a, b):
    n = 0
    for i in range(0, min(len(a), len(b)), 3):
        if a[i:i + 3] != b[i:i + 3]:
            n += 1
    return n


class Picture:
    """A capture of a window or an output: its size and its RGB bytes, at `bits` per channel."""

    def __init__(self, width, height, rgb, bits=(8, 8, 8)):
        self.width, self.height, self.rgb, self.bits = width, height, rgb, bits


def wait_for_picture(capture, match, time_left, check=None, interval=0.01):
    """The wait both window suites use: polls `capture()` (a Picture, or None when there is none yet) until
    `match(picture)` names what it shows, and returns (that, the picture). Gives up when `time_left()` is
    gone, or as soon as nothing it had not seen before came for STILL_SECONDS (a blinking prompt shows two
    pictures in turn, a faulty one forever), and returns (None, the last picture). `check()` runs before
    every capture: it raises when waiting cannot help, as when the game has ended."""
    last = None
    seen, news = set(), time.monotonic()
    while True:
        if check:
            check()
        picture = capture()
        now = time.monotonic()
        if picture:
            last = picture
            found = match(picture)
            if found:
                return found, picture
            key = (picture.width, picture.height, hash(picture.rgb))
            if key not in seen:
                seen.add(key)
                news = now
        if time_left() <= 0 or (last and now - news > STILL_SECONDS):
            return None, last
        time.sleep(interval)


def matching_frame(expected_for):
    """A `match` for wait_for_picture: the name of the frame, of those `expected_for(picture)` gives (name ->
    RGB bytes at the picture's size), that the picture shows exactly."""
    return lambda picture: next((name for name, rgb in expected_for(picture).items() if picture.rgb == rgb), None)


def difference_words(picture, wanted, name):
    """How `picture` differs from `wanted` (RGB bytes at its size): the count and the first differing
    pixel, in the picture and in the game's 640x480 frame."""
    if len(picture.rgb) != len(wanted):
        return "%s: the size differs" % name
    where = first_difference(picture.rgb, wanted, picture.width)
    if not where:
        return "%s: no pixel differs" % name
    x, y = where
    i = (y * picture.width + x) * 3
    scale, left, top = placement(picture.width, picture.height)
    return "%d pixels differ from %s, first at (%d,%d) = picture pixel (%d,%d): #%s, expected #%s" % (
        count_differences(picture.rgb, wanted), name, x, y, (x - left) // max(scale, 1), (y - top) // max(scale, 1),
        picture.rgb[i:i + 3].hex(), wanted[i:i + 3].hex())


def prompt_probe(hidden, shown, failure=None):
    """The strip of the window (x, y, width, 1) where the prompt's two frames differ first, and the strip's
    bytes in each."""
    row_bytes = 640 * 3
    for y in range(480):
        a, b = hidden[y * row_bytes:(y + 1) * row_bytes], shown[y * row_bytes:(y + 1) * row_bytes]
        if a != b:
            columns = [x for x in range(640) if a[x * 3:x * 3 + 3] != b[x * 3:x * 3 + 3]]
            left, right = columns[0], columns[-1] + 1
            return (left, y, right - left, 1), a[left * 3:right * 3], b[left * 3:right * 3]
    raise (failure or TestFailure)("the title's two prompt frames are the same")


def watch_prompt(x, window, probe, seconds):
    """Reads the prompt's strip for `seconds`; returns the lengths in ms of the shown and hidden phases."""
    area, hidden, shown = probe
    phases = {"shown": [], "hidden": []}
    state, since = None, None
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        capture = x.capture(window, area)
        now = time.monotonic()
        seen = "shown" if capture and capture.rgb == shown else "hidden" if capture and capture.rgb == hidden else None
        if seen is None or seen == state:
            continue
        # The first phase seen was cut off at its start, the last one at its end: neither is counted.
        if since is not None:
            phases[state].append((now - since) * 1000)
        since = now if state is not None else None
        state = seen
    return phases


class Frames:
    """Expected frames from the headless snapshot tool, keyed by marker name."""

    def __init__(self, snapshot, workdir):
        self.snapshot, self.workdir = snapshot, workdir
        self._count = 0
        self._scaled = {}

    def render(self, script):
        self._count += 1
        out = os.path.join(self.workdir, "frames%d" % self._count)
        result = subprocess.run([self.snapshot, "--ppm", "--out", out, script], capture_output=True, text=True,
                                timeout=60)
        if result.returncode != 0:
            raise TestFailure("snapshot tool failed on %r: %s" % (script, result.stderr.strip()))
        return {name[:-4]: read_ppm(os.path.join(out, name)) for name in os.listdir(out) if name.endswith(".ppm")}

    def scaled(self, frame, width, height, bits=(8, 8, 8)):
        key = (id(frame), width, height, bits)
        if key not in self._scaled:
            self._scaled[key] = (frame, scaled_window_image(quantized(frame, bits), width, height))
        return self._scaled[key][1]


# An X server whose screen can change its mode as a monitor's does (xrandr --mode), which Xvfb's cannot:
# Xorg with the dummy video driver, no input devices but XTest's.
DUMMY_XORG_CONF = """Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 16384
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
  Modeline "%(w)dx%(h)d" 122.0 %(w)d 1488 1640 1880 %(h)d 1052 1064 1082
  Modeline "800x600" 40.0 800 840 968 1056 600 601 605 628
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes "%(w)dx%(h)d" "800x600"
    Virtual %(w)d %(h)d
  EndSubSection
EndSection
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
EndSection
""" % {"w": SCREEN_W, "h": SCREEN_H}


def untraced_leak_check(env):
    """`env` for a game started under strace: LeakSanitizer does not run under a tracer and would end a
    sanitizer build's game with status 1, so its leak check is left out there (and only there)."""
    return dict(env, ASAN_OPTIONS="detect_leaks=0:" + env.get("ASAN_OPTIONS", ""))


def end_process(pid):
    """SIGKILL to a process of ours that may already have gone."""
    try:
        os.kill(pid, signal.SIGKILL)
    except OSError:
        pass


class Session:
    """One X server (Xvfb, or with `server="xorg-dummy"` Xorg on its dummy driver), one X client connection
    held open throughout, one tmux server."""

    def __init__(self, game, snapshot, depth=24, server="xvfb", server_args=()):
        self.game, self.snapshot, self.depth, self.server = game, snapshot, depth, server
        self.server_args = list(server_args)  # more of the server's options (e.g. "-extension", "MIT-SHM")
        self.workdir = tempfile.mkdtemp(prefix="crossnumber-e2e-")
        self.artifacts = ARTIFACTS_DIR
        self.xvfb = None
        self.x = None
        self.tmux_socket = os.path.join(self.workdir, "tmux")  # goes with the work directory
        self.frames = Frames(snapshot, self.workdir)
        self.tmux_pid = None  # the tmux server's, once a game has started it
        atexit.register(self.close)

    def start(self):
        server = "Xorg" if self.server == "xorg-dummy" else "Xvfb"
        for tool in (server, "tmux", "xset"):
            if not shutil.which(tool):
                raise TestFailure(tool + " is not installed")
        read_end, write_end = os.pipe()
        if server == "Xorg":
            config = os.path.join(self.workdir, "xorg.conf")
            with open(config, "w") as f:
                f.write(DUMMY_XORG_CONF)
            command = ["Xorg", "-config", config, "-logfile", os.path.join(self.workdir, "xorg.log"), "-novtswitch",
                       "-sharevts"]
        else:
            command = ["Xvfb", "-screen", "0", "%dx%dx%d" % (SCREEN_W, SCREEN_H, self.depth)]
        self.xvfb = subprocess.Popen(
            command + self.server_args + ["-displayfd", str(write_end), "-noreset", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 20
        try:
            while not number.endswith(b"\n"):
                if time.monotonic() > deadline or self.xvfb.poll() is not None:
                    raise TestFailure(server + " did not start")
                if not select.select([read_end], [], [], min(0.5, max(0.0, deadline - time.monotonic())))[0]:
                    continue
                chunk = os.read(read_end, 16)
                if not chunk:
                    raise TestFailure(server + " did not report its display")
                number += chunk
        finally:
            os.close(read_end)
        self.display = ":" + number.decode().strip()
        self.x = XClient(self.display)

    def close(self):
        """Ends everything the session started, whatever state it is in: safe to call more than once."""
        if os.path.exists(self.tmux_socket):
            try:
                subprocess.run(["tmux", "-S", self.tmux_socket, "kill-server"], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, timeout=5)
            except subprocess.TimeoutExpired:
                pass
        if self.tmux_pid:
            end_process(self.tmux_pid)
            self.tmux_pid = None
        if self.x:
            self.x.close()
            self.x = None
        if self.xvfb and self.xvfb.poll() is None:
            self.xvfb.terminate()
            try:
                self.xvfb.wait(5)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()
                self.xvfb.wait()
        shutil.rmtree(self.workdir, ignore_errors=True)

    def keep_artifacts(self):
        """The folder for captures of a failure (outside the session's temporary folder, which goes)."""
        os.makedirs(self.artifacts, exist_ok=True)
        return self.artifacts

    def num_lock(self):
        out = subprocess.run(["xset", "-display", self.display, "q"], capture_output=True, text=True).stdout
        found = re.search(r"Num Lock:\s+(on|off)", out)
        if not found:
            raise TestFailure("xset q shows no Num Lock state")
        return found.group(1) == "on"

    def set_num_lock(self, on):
        if self.num_lock() != on:
            self.x.tap(["Num_Lock"])
            self.x.sync()
        deadline = time.monotonic() + 5
        while self.num_lock() != on:
            if time.monotonic() > deadline:
                raise TestFailure("could not switch the host's NumLock " + ("on" if on else "off"))
            time.sleep(0.02)

    def launch(self, name, env=None, terminal=True, shell=None):
        return Game(self, name, env, terminal, shell)


class Game:
    """The game in a tmux pane of 80x25 (so its stdout is a terminal, unless `terminal` is false: then it
    goes to a file, as for a game started from the desktop menu), its window on the private display."""

    def __init__(self, session, name, env=None, terminal=True, shell=None):
        self.s = session
        self.x = session.x
        self.name = name
        base = os.path.join(session.workdir, name)
        self.status_file, self.pid_file, self.stderr_file = base + ".status", base + ".pid", base + ".stderr"
        for f in (self.status_file, self.pid_file, self.stderr_file):
            if os.path.exists(f):
                os.remove(f)
        # The pane outlives the game so that its screen and cursor can be read afterwards. In a sanitizer
        # build a memory error or a leak ends the run with a failure status and a report on stderr.
        # The game runs in the foreground of an inner shell that gives its own PID first and then becomes
        # the game: a command a shell puts in the background would start with SIGINT ignored. `shell`
        # runs in that inner shell before (e.g. "trap '' HUP", as nohup does).
        extra = "".join(" %s" % shlex.quote("%s=%s" % item) for item in (env or {}).items())
        stdout = "" if terminal else "> %s.stdout " % shlex.quote(base)
        inner = "%secho $$ > %s; exec env -u WAYLAND_DISPLAY DISPLAY=%s ASAN_OPTIONS=${ASAN_OPTIONS:-}%s %s %s2> %s" % (
            shell + "; " if shell else "", shlex.quote(self.pid_file), session.display, extra,
            shlex.quote(session.game), stdout, shlex.quote(self.stderr_file))
        # The outer shell's own report of a game ended by a signal ("Terminated") would land on the pane
        # below the closing screen: its standard error goes nowhere (the game's has a file of its own).
        command = "exec 2>/dev/null; sh -c %s; echo $? > %s.tmp; mv %s.tmp %s; exec sleep 600" % (
            shlex.quote(inner), self.status_file, self.status_file, self.status_file)
        tmux = ["tmux", "-S", session.tmux_socket, "-f", "/dev/null"]
        if subprocess.run(tmux + ["has-session", "-t", "=" + name], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0:
            subprocess.run(tmux + ["kill-session", "-t", "=" + name])
        subprocess.run(tmux + ["new-session", "-d", "-s", name, "-x", "80", "-y", "25", command], check=True,
                       timeout=10)
        if session.tmux_pid is None:
            found = subprocess.run(tmux + ["display", "-p", "#{pid}"], capture_output=True, text=True, timeout=10)
            session.tmux_pid = int(found.stdout) if found.stdout.strip().isdigit() else None
        self.tmux = tmux
        self.started = time.monotonic()
        self.pid = None
        self.window = None

    # Process ------------------------------------------------------------------------------------------
    def game_pid(self, timeout=5):
        deadline = time.monotonic() + timeout
        while self.pid is None:
            try:
                with open(self.pid_file) as f:
                    self.pid = int(f.read().strip())
            except (OSError, ValueError):
                if time.monotonic() > deadline:
                    raise TestFailure("the game did not start")
                time.sleep(0.01)
        return self.pid

    def exit_status(self, timeout=10):
        deadline = time.monotonic() + timeout
        while True:
            try:
                with open(self.status_file) as f:
                    return int(f.read().strip())
            except (OSError, ValueError):
                if time.monotonic() > deadline:
                    raise TestFailure("the game did not end within %g s" % timeout)
                time.sleep(0.02)

    def stderr(self):
        try:
            with open(self.stderr_file, errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def kill(self):
        if self.pid is None:
            try:
                self.game_pid(0)
            except TestFailure:
                pass
        if self.pid is not None:
            try:
                os.kill(self.pid, signal.SIGKILL)
            except OSError:
                pass
        subprocess.run(self.tmux + ["kill-session", "-t", "=" + self.name], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)

    # Terminal -----------------------------------------------------------------------------------------
    def pane_lines(self):
        out = subprocess.run(self.tmux + ["capture-pane", "-p", "-t", "=" + self.name + ":"], capture_output=True,
                             text=True, check=True).stdout
        lines = out.split("\n")
        return (lines + [""] * 25)[:25]

    def pane_cursor(self):
        out = subprocess.run(self.tmux + ["display", "-p", "-t", "=" + self.name + ":",
                                          "#{cursor_y} #{cursor_x}"], capture_output=True, text=True,
                             check=True).stdout.split()
        return int(out[0]), int(out[1])

    # Window -------------------------------------------------------------------------------------------
    def find_window(self, timeout=DEFAULT_TIMEOUT):
        deadline = time.monotonic() + timeout
        while True:
            window = self.x.find_viewable(WINDOW_TITLE)
            if window:
                self.window = window
                self.x.focus(window)
                return window
            if time.monotonic() > deadline:
                raise TestFailure("no game window appeared within %g s" % timeout)
            time.sleep(0.005)

    def keys(self, names):
        self.x.focus(self.window)
        self.x.tap(names)

    def click(self, x, y, button=1):
        """A pointer press and release at (x, y) of the game's window."""
        self.x.click(self.window, x, y, button)

    def wait_for(self, expected, timeout=DEFAULT_TIMEOUT, what=None):
        """Waits (wait_for_picture) until the window shows one of the frames in `expected` (name -> frame)
        exactly, at its current size; returns the name. On a failure saves the last capture and the
        frames."""
        def capture():
            shot = self.x.capture(self.window)
            return shot and Picture(shot.width, shot.height, shot.rgb, shot.bits)

        def expected_for(picture):
            return {name: self.s.frames.scaled(frame, picture.width, picture.height, picture.bits)
                    for name, frame in expected.items()}

        end = time.monotonic() + timeout
        name, last = wait_for_picture(capture, matching_frame(expected_for), lambda: end - time.monotonic())
        if name:
            return name
        self.report_mismatch(expected, last, what)

    def report_mismatch(self, expected, capture, what):
        label = what or "/".join(expected)
        if not capture:
            raise TestFailure("%s: the window could not be captured" % label)
        scale = placement(capture.width, capture.height)[0]
        if scale < 1:
            raise TestFailure("%s: window %dx%d smaller than the picture" % (label, capture.width, capture.height))
        directory = self.s.keep_artifacts()
        stem = os.path.join(directory, "%s-%s" % (self.name, re.sub(r"[^A-Za-z0-9.-]+", "_", label)))
        seen = unscale(capture)
        write_ppm(stem + "-seen.ppm", FRAME_W, FRAME_H, seen)
        details = []
        for name, frame in expected.items():
            frame = quantized(frame, capture.bits)
            write_ppm("%s-expected-%s.ppm" % (stem, name), FRAME_W, FRAME_H, frame)
            wanted = self.s.frames.scaled(expected[name], capture.width, capture.height, capture.bits)
            details.append(difference_words(capture, wanted, name))
        whole = capture.rgb == scaled_window_image(seen, capture.width, capture.height)
        if not whole:
            write_ppm(stem + "-window.ppm", capture.width, capture.height, capture.rgb)
        raise TestFailure("%s: window %dx%d (scale %d) never matched: %s; scaling %s; saved %s-*.ppm" % (
            label, capture.width, capture.height, scale, "; ".join(details),
            "whole-pixel and centred" if whole else "NOT whole-pixel/centred", stem))
