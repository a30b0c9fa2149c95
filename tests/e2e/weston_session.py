"""A private weston (headless backend, pixman renderer, no seat, as kiosks run it) for the game's window on
a compositor that leaves the windows' frames to the programs; its screenshooter (enabled by --debug)
captures the output."""

import glob
import os
import shutil
import signal
import subprocess
import tempfile
import time

from sway_session import expect


class Weston:
    def __init__(self, workdir, user, mode=(1024, 768)):
        self.user, self.mode = user, mode
        self.dir = tempfile.mkdtemp(prefix="weston-", dir=workdir)
        os.chmod(self.dir, 0o755)
        self.runtime = os.path.join(self.dir, "runtime")
        os.mkdir(self.runtime, 0o700)
        self.shots = os.path.join(self.dir, "shots")
        os.mkdir(self.shots, 0o755)
        if user:
            os.chown(self.runtime, *user)
            os.chown(self.shots, *user)
        self.display = "wayland-weston"
        self.process = None

    def prefix(self, env=None):
        variables = {"PATH": "/usr/local/bin:/usr/bin:/bin", "HOME": self.dir, "XDG_RUNTIME_DIR": self.runtime,
                     "WAYLAND_DISPLAY": self.display}
        variables.update(env or {})
        user = ["setpriv", "--reuid=%d" % self.user[0], "--regid=%d" % self.user[1], "--clear-groups"] if self.user \
            else []
        return user + ["env", "-i"] + ["%s=%s" % item for item in variables.items() if item[1] is not None]

    def start(self, deadline):
        for tool in ("weston", "weston-screenshooter", "convert", "setpriv"):
            expect(shutil.which(tool), tool + " is not installed (scripts/setup.sh --tests installs it)")
        log = open(os.path.join(self.dir, "weston.log"), "wb")
        self.process = subprocess.Popen(
            self.prefix({"WAYLAND_DISPLAY": None}) +
            ["weston", "--backend=headless-backend.so", "--use-pixman", "--debug", "--no-config", "--idle-time=0",
             "--socket=" + self.display, "--width=%d" % self.mode[0], "--height=%d" % self.mode[1]],
            stdin=subprocess.DEVNULL, stdout=log, stderr=log, cwd=self.dir, start_new_session=True)
        log.close()
        while not os.path.exists(os.path.join(self.runtime, self.display)):
            expect(self.process.poll() is None, "weston ended at start: %s" % self.log_tail())
            expect(deadline.left() > 0, "weston did not start: %s" % self.log_tail())
            time.sleep(0.02)
        # The desktop shell's panel and background come a moment after the socket.
        time.sleep(0.5)

    def log_tail(self):
        try:
            with open(os.path.join(self.dir, "weston.log"), errors="replace") as f:
                return " | ".join(f.read().splitlines()[-3:])
        except OSError:
            return ""

    def capture(self):
        """The output as (width, height, rgb), or None."""
        for old in glob.glob(os.path.join(self.shots, "*.png")):
            os.unlink(old)
        shot = subprocess.run(self.prefix() + ["weston-screenshooter"], cwd=self.shots, capture_output=True,
                              timeout=10)
        pictures = glob.glob(os.path.join(self.shots, "*.png"))
        if shot.returncode != 0 or not pictures:
            return None
        ppm = subprocess.run(["convert", pictures[0], "-depth", "8", "rgb:-"], capture_output=True, timeout=10)
        if ppm.returncode != 0 or len(ppm.stdout) != self.mode[0] * self.mode[1] * 3:
            return None
        return self.mode[0], self.mode[1], ppm.stdout

    def close(self):
        if self.process and self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait()
