"""A private GNOME Shell, headless, for tests: one virtual monitor, Xwayland off, run as the unprivileged user
with a session and a system bus of its own. Captures through the shell's screenshot interface, the game's
window size through its introspection, keys through mutter's remote desktop (gnome_dbus.py, under the
system's Python)."""

import os
import shutil
import subprocess
import time

from harness import WINDOW_TITLE
from kwin_session import SYSTEM_PYTHON, Unavailable, desktop_prefix, end, private_bus
from sway_session import private_runtime

HERE = os.path.dirname(os.path.abspath(__file__))
ESCAPE = 1  # evdev: the shell starts in its overview, which Escape leaves


class GnomeShell:
    def __init__(self, workdir, user, size):
        self.user, self.size = user, size
        self.dir, self.runtime = private_runtime(workdir, "gnome-", user)
        self.display = "wayland-gnome"
        self.session_bus = self.system_bus = None
        self.buses = []
        self.process = self.keyboard = None
        self.log_path = os.path.join(self.dir, "gnome-shell.log")
        self.shots = 0

    def prefix(self, env=None):
        return desktop_prefix(self, env)

    def start(self, deadline):
        if not shutil.which("gnome-shell"):
            raise Unavailable("gnome-shell is not installed (scripts/setup.sh --tests installs it)")
        if subprocess.run([SYSTEM_PYTHON, "-c", "import dbus"], capture_output=True).returncode != 0:
            raise Unavailable("the system's Python has no D-Bus module (python3-dbus)")
        self.helper = os.path.join(self.dir, "gnome_dbus.py")
        shutil.copy(os.path.join(HERE, "gnome_dbus.py"), self.helper)
        os.chmod(self.helper, 0o644)
        # The buses' own services (dconf, the accessibility bus) get this home, not ours.
        home = {"HOME": self.runtime, "XDG_RUNTIME_DIR": self.runtime}
        self.session_bus, bus = private_bus(self.runtime, self.user, home)
        self.buses.append(bus)
        self.system_bus, bus = private_bus(self.runtime, self.user, home)
        self.buses.append(bus)
        log = open(self.log_path, "wb")
        self.process = subprocess.Popen(
            self.prefix({"XDG_SESSION_TYPE": "wayland", "GSETTINGS_BACKEND": "memory"}) +
            ["gnome-shell", "--wayland", "--headless", "--no-x11", "--sm-disable",
             "--virtual-monitor", "%dx%d" % self.size, "--wayland-display", self.display],
            stdin=subprocess.DEVNULL, stdout=log, stderr=log, start_new_session=True)
        log.close()
        while self.dbus("ping") is None:
            if self.process.poll() is not None:
                raise Unavailable("GNOME Shell ended at its start: %s" % self.log_tail())
            if deadline.left() <= 0:
                raise Unavailable("GNOME Shell did not start: %s" % self.log_tail())
            time.sleep(0.2)
        self.keyboard = subprocess.Popen(self.prefix() + [SYSTEM_PYTHON, self.helper, "keys"], stdin=subprocess.PIPE,
                                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        if self.keyboard.stdout.readline().strip() != "ok":
            raise Unavailable("mutter's remote desktop gave no session")
        # Its keyboard comes a moment after the session starts.
        time.sleep(0.5)
        self.keys([ESCAPE])

    def keys(self, codes):
        self.keyboard.stdin.write(" ".join(str(code) for code in codes) + "\n")
        self.keyboard.stdin.flush()
        self.keyboard.stdout.readline()

    def log_tail(self):
        try:
            with open(self.log_path, errors="replace") as f:
                return " | ".join(f.read().splitlines()[-3:])
        except OSError:
            return ""

    def dbus(self, *args):
        result = subprocess.run(self.prefix() + [SYSTEM_PYTHON, self.helper] + list(args), capture_output=True,
                                timeout=20)
        return result.stdout if result.returncode == 0 else None

    def capture(self):
        self.shots += 1
        path = os.path.join(self.runtime, "shot-%d.png" % self.shots)
        if self.dbus("screenshot", path) is None or not os.path.exists(path):
            return None
        ppm = subprocess.run(["/usr/bin/convert", path, "ppm:-"], capture_output=True)
        os.unlink(path)
        from sway_session import read_capture
        return read_capture(ppm.stdout) if ppm.returncode == 0 else None

    def game_size(self):
        """The game's window as the shell has it (its frame's geometry): (width, height), or None."""
        for line in (self.dbus("windows") or b"").decode(errors="replace").splitlines():
            width, height, title = line.split(" ", 2)
            if title == WINDOW_TITLE:
                return int(width), int(height)
        return None

    def close(self):
        if self.keyboard and self.keyboard.poll() is None:
            self.keyboard.stdin.close()
            try:
                self.keyboard.wait(3)
            except subprocess.TimeoutExpired:
                self.keyboard.kill()
                self.keyboard.wait()
        end(self.process)
        for bus in self.buses:
            end(bus)
        self.buses = []
