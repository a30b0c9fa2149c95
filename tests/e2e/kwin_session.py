"""A private KWin on its virtual backend for tests: one output of a given size on the desktop and a scale
(fractional ones too), run as the unprivileged user with a session and a system bus of its own. KWin's
binary carries a file capability that a container may refuse to honour: a copy without it is run. Captures
go through KWin's ScreenShot2 interface (its permission check off for this private session), the game's
window is found and closed through KWin's scripting; kwin_dbus.py speaks D-Bus for both, under the
system's Python, which has the D-Bus module."""

import os
import re
import shutil
import signal
import subprocess
import time

from harness import WINDOW_TITLE, TestFailure
from sway_session import private_runtime, read_capture

HERE = os.path.dirname(os.path.abspath(__file__))
SYSTEM_PYTHON = "/usr/bin/python3"


class Unavailable(Exception):
    """This desktop cannot run on this machine: its cases are skipped, saying why."""


def private_bus(directory, user, env=None):
    """A dbus-daemon of our own (session configuration, the services it starts in `env` alone) and its
    address; the process to end later."""
    config = "/usr/share/dbus-1/session.conf"
    if not shutil.which("dbus-daemon") or not os.path.exists(config):
        raise Unavailable("dbus-daemon is not installed")
    address = "unix:path=" + os.path.join(directory, "bus-%d" % len(os.listdir(directory)))
    variables = dict({"PATH": "/usr/local/bin:/usr/bin:/bin"}, **(env or {}))
    command = ["env", "-i"] + ["%s=%s" % item for item in variables.items()] + [
        "dbus-daemon", "--config-file=" + config, "--address=" + address, "--nofork", "--nopidfile"]
    if user:
        command = ["setpriv", "--reuid=%d" % user[0], "--regid=%d" % user[1], "--clear-groups"] + command
    process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, start_new_session=True)
    path = address[len("unix:path="):]
    deadline = time.monotonic() + 5
    while not os.path.exists(path):
        if process.poll() is not None or time.monotonic() > deadline:
            raise Unavailable("a private D-Bus did not start")
        time.sleep(0.02)
    return address, process


def end(process):
    if process and process.poll() is None:
        os.killpg(process.pid, signal.SIGTERM)
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()


def desktop_prefix(desktop, env=None):
    """The command prefix that runs a program in `desktop` (a KWin or a GNOME Shell): as its unprivileged
    user, in a clean environment with its runtime directory, its display and, once started, its private
    session and system bus; `env` adds to it."""
    variables = {"PATH": "/usr/local/bin:/usr/bin:/bin", "HOME": desktop.runtime, "XDG_RUNTIME_DIR": desktop.runtime,
                 "WAYLAND_DISPLAY": desktop.display}
    if desktop.session_bus:
        variables["DBUS_SESSION_BUS_ADDRESS"] = desktop.session_bus
        variables["DBUS_SYSTEM_BUS_ADDRESS"] = desktop.system_bus
    variables.update(env or {})
    user = ["setpriv", "--reuid=%d" % desktop.user[0], "--regid=%d" % desktop.user[1], "--clear-groups"] \
        if desktop.user else []
    return user + ["env", "-i"] + ["%s=%s" % item for item in variables.items()]


class KWin:
    """One KWin, virtual backend, one output of `size` desktop pixels at `scale`."""

    def __init__(self, workdir, user, size, scale):
        self.user, self.size, self.scale = user, size, scale
        self.dir, self.runtime = private_runtime(workdir, "kwin-", user)
        self.process = None
        self.buses = []
        self.display = "wayland-kwin"
        self.session_bus = self.system_bus = None
        self.log_path = os.path.join(self.dir, "kwin.log")
        self.probes = 0

    def prefix(self, env=None):
        return desktop_prefix(self, env)

    def start(self, deadline):
        binary = shutil.which("kwin_wayland")
        if not binary:
            raise Unavailable("kwin_wayland is not installed (scripts/setup.sh --tests installs kwin-wayland)")
        if not os.path.exists(SYSTEM_PYTHON) or subprocess.run([SYSTEM_PYTHON, "-c", "import dbus"],
                                                               capture_output=True).returncode != 0:
            raise Unavailable("the system's Python has no D-Bus module (python3-dbus)")
        # Where the user can read it: a checkout under /root is closed to it.
        self.helper = os.path.join(self.dir, "kwin_dbus.py")
        shutil.copy(os.path.join(HERE, "kwin_dbus.py"), self.helper)
        os.chmod(self.helper, 0o644)
        copy = os.path.join(self.dir, "kwin_wayland")
        shutil.copy(binary, copy)  # without the file capability
        os.chmod(copy, 0o755)
        for _ in range(2):
            address, process = private_bus(self.runtime, self.user, {"HOME": self.runtime,
                                                                      "XDG_RUNTIME_DIR": self.runtime})
            self.buses.append(process)
            if self.session_bus is None:
                self.session_bus = address
            else:
                self.system_bus = address
        log = open(self.log_path, "wb")
        self.process = subprocess.Popen(
            self.prefix({"KWIN_SCREENSHOT_NO_PERMISSION_CHECKS": "1", "QT_QPA_PLATFORM": "wayland"}) +
            [copy, "--virtual", "--no-lockscreen", "--no-global-shortcuts", "--no-kactivities",
             "--width", str(self.size[0]), "--height", str(self.size[1]), "--scale", str(self.scale),
             "--socket", self.display],
            stdin=subprocess.DEVNULL, stdout=log, stderr=log, start_new_session=True)
        log.close()
        socket = os.path.join(self.runtime, self.display)
        while not os.path.exists(socket) or self.dbus("ping") is None:
            if self.process.poll() is not None:
                raise Unavailable("KWin ended at its start: %s" % self.log_tail())
            if deadline.left() <= 0:
                raise Unavailable("KWin did not start: %s" % self.log_tail())
            time.sleep(0.1)

    def log_tail(self):
        try:
            with open(self.log_path, errors="replace") as f:
                return " | ".join(f.read().splitlines()[-3:])
        except OSError:
            return ""

    def dbus(self, *args):
        """Runs kwin_dbus.py with `args`: its standard output, None when it failed."""
        result = subprocess.run(self.prefix() + [SYSTEM_PYTHON, self.helper] + list(args),
                                capture_output=True, timeout=20)
        return result.stdout if result.returncode == 0 else None

    def capture(self):
        data = self.dbus("screenshot")
        return read_capture(data) if data else None

    def run_script(self, body):
        """Runs a KWin script whose print() lines start with a marker of its own; returns those lines."""
        self.probes += 1
        marker = "crossnumber-probe-%d-%d" % (os.getpid(), self.probes)
        path = os.path.join(self.dir, marker + ".js")
        with open(path, "w") as f:
            f.write(body.replace("MARK", marker))
        os.chmod(path, 0o644)
        if self.dbus("script", path, marker) is None:
            return []
        deadline = time.monotonic() + 3
        lines = []
        while not lines and time.monotonic() < deadline:
            with open(self.log_path, errors="replace") as f:
                lines = [line.split(marker, 1)[1].strip() for line in f if marker in line]
            if not lines:
                time.sleep(0.05)
        self.dbus("unload", marker)
        return lines

    def game_geometry(self):
        """The game's window on the desktop: (x, y, width, height) of its frame, or None."""
        lines = self.run_script('workspace.clientList().forEach(function (c) { if (c.caption == "%s") '
                                'print("MARK", c.frameGeometry.x, c.frameGeometry.y, c.frameGeometry.width, '
                                'c.frameGeometry.height); });' % WINDOW_TITLE)
        for line in lines:
            numbers = re.findall(r"-?\d+(?:\.\d+)?", line)
            if len(numbers) == 4:
                return tuple(round(float(n)) for n in numbers)
        return None

    def close_game(self):
        self.run_script('workspace.clientList().forEach(function (c) { if (c.caption == "%s") '
                        '{ c.closeWindow(); print("MARK closed"); } });' % WINDOW_TITLE)

    def close(self):
        end(self.process)
        for bus in self.buses:
            end(bus)
        self.buses = []


def expect(condition, message):
    if not condition:
        raise TestFailure(message)
