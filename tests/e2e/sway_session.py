"""A private headless sway for tests and measurements: one output of a given mode and scale, Xwayland off,
the pixman renderer, run as an unprivileged user (sway refuses root) in a runtime directory of its own, with
a virtual keyboard that lives as long as the compositor, and grim for captures."""

import glob
import json
import os
import pwd
import shutil
import signal
import subprocess
import tempfile
import time

from harness import WINDOW_TITLE, TestFailure
from wayland_keyboard import VirtualKeyboard, WaylandError


def expect(condition, message):
    if not condition:
        raise TestFailure(message)


class Deadline:
    def __init__(self, seconds):
        self.end = time.monotonic() + seconds

    def left(self, at_most=None):
        left = self.end - time.monotonic()
        return left if at_most is None else min(left, at_most)

    def check(self, what):
        if time.monotonic() > self.end:
            raise TestFailure("%s: the case's deadline passed" % what)


def unprivileged_user():
    """The uid and gid to run sway and its clients as: ourselves unless we are root, then the user who
    called sudo, or nobody."""
    if os.getuid() != 0:
        return None
    for name in (os.environ.get("SUDO_USER"), "nobody"):
        try:
            entry = pwd.getpwnam(name) if name else None
        except KeyError:
            continue
        if entry and entry.pw_uid != 0:
            return entry.pw_uid, entry.pw_gid
    raise TestFailure("no unprivileged user to run sway as (sway refuses root)")


def runnable_copy(program, workdir, user):
    """The program where the user can run it: a build under a folder only root may enter (a root CI's
    checkout in /root) is copied into the work folder, with the game's modules that it loads from beside
    itself (the Wayland window, the accessibility module)."""
    if not user:
        return program
    copy = os.path.join(workdir, os.path.basename(program))
    shutil.copy2(program, copy)
    os.chmod(copy, 0o755)
    if os.path.basename(program) == "crossnumber":
        folder = os.path.dirname(os.path.abspath(program))
        for module in glob.glob(os.path.join(folder, "crossnumber-*.so")):
            shutil.copy2(module, os.path.join(workdir, os.path.basename(module)))
            os.chmod(os.path.join(workdir, os.path.basename(module)), 0o755)
    return copy


def read_capture(data):
    """A binary PPM of any size, as grim writes it: (width, height, rgb)."""
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while pos < len(data) and not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    if fields[0] != b"P6" or fields[3] != b"255":
        raise TestFailure("grim did not write a binary PPM")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1:pos + 1 + width * height * 3]


def private_runtime(workdir, prefix, user):
    """A compositor's own folder under `workdir` and, in it, its runtime directory, which only the
    unprivileged `user` (uid, gid) that runs it may enter."""
    folder = tempfile.mkdtemp(prefix=prefix, dir=workdir)
    os.chmod(folder, 0o755)
    runtime = os.path.join(folder, "runtime")
    os.mkdir(runtime, 0o700)
    if user:
        os.chown(runtime, *user)
    return folder, runtime


class Sway:
    """One headless sway with one output, its own runtime directory and a virtual keyboard."""

    def __init__(self, workdir, user, mode, scale):
        self.user, self.mode, self.scale = user, mode, scale
        self.dir, self.runtime = private_runtime(workdir, "sway-", user)
        self.process = None
        self.keyboard = None
        self.display = None
        self.swaysock = None

    def prefix(self, env=None):
        """The command prefix that runs a client as the user, in this compositor's environment alone."""
        variables = {"PATH": "/usr/local/bin:/usr/bin:/bin", "HOME": self.dir, "XDG_RUNTIME_DIR": self.runtime}
        if self.display:
            variables["WAYLAND_DISPLAY"] = self.display
        if self.swaysock:
            variables["SWAYSOCK"] = self.swaysock
        variables.update(env or {})
        user = ["setpriv", "--reuid=%d" % self.user[0], "--regid=%d" % self.user[1], "--clear-groups"] if self.user \
            else []
        return user + ["env", "-i"] + ["%s=%s" % item for item in variables.items()]

    def start(self, deadline):
        for tool in ("sway", "swaymsg", "grim", "setpriv"):
            expect(shutil.which(tool), tool + " is not installed (scripts/setup.sh --tests installs it)")
        config = os.path.join(self.dir, "config")
        with open(config, "w") as f:
            # One window fills the output: the capture of the output is the capture of the window.
            f.write("xwayland disable\noutput HEADLESS-1 mode %dx%d scale %d\ndefault_border none\n"
                    "default_floating_border none\nfocus_follows_mouse no\n" % (self.mode + (self.scale,)))
        os.chmod(config, 0o644)
        log = open(os.path.join(self.dir, "sway.log"), "wb")
        self.process = subprocess.Popen(
            self.prefix({"WLR_BACKENDS": "headless", "WLR_RENDERER": "pixman", "WLR_LIBINPUT_NO_DEVICES": "1"}) +
            ["sway", "-c", config], stdin=subprocess.DEVNULL, stdout=log, stderr=log, start_new_session=True)
        log.close()
        while not (self.display and self.swaysock):
            expect(self.process.poll() is None, "sway ended at start: %s" % self.log_tail())
            expect(deadline.left() > 0, "sway did not start: %s" % self.log_tail())
            time.sleep(0.02)
            names = os.listdir(self.runtime)
            self.display = next((n for n in names if n.startswith("wayland-") and not n.endswith(".lock")), None)
            self.swaysock = next((os.path.join(self.runtime, n) for n in names if n.startswith("sway-ipc.")), None)
        # The keyboard exists before any window, so that the window gets it when it takes the focus.
        try:
            self.keyboard = VirtualKeyboard(self.runtime, self.display)
        except (OSError, WaylandError) as error:
            raise TestFailure("no virtual keyboard on sway: %s" % error)

    def log_tail(self):
        try:
            with open(os.path.join(self.dir, "sway.log"), errors="replace") as f:
                return " | ".join(f.read().splitlines()[-3:])
        except OSError:
            return ""

    def swaymsg(self, *args):
        result = subprocess.run(self.prefix() + ["swaymsg"] + list(args), capture_output=True, text=True, timeout=10)
        return result.stdout

    def game_view(self):
        """The game's window in sway's tree, or None."""
        try:
            tree = json.loads(self.swaymsg("-t", "get_tree"))
        except ValueError:
            return None
        nodes = [tree]
        while nodes:
            node = nodes.pop()
            if node.get("name") == WINDOW_TITLE and node.get("pid"):
                return node
            nodes += node.get("nodes", []) + node.get("floating_nodes", [])
        return None

    def capture(self):
        result = subprocess.run(self.prefix() + ["grim", "-t", "ppm", "-"], capture_output=True, timeout=10)
        if result.returncode != 0 or not result.stdout:
            return None
        return read_capture(result.stdout)

    def close(self):
        if self.keyboard:
            self.keyboard.close()
            self.keyboard = None
        if self.process and self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait()
