"""GNOME Shell's and mutter's D-Bus interfaces for gnome_session.py, run under the system's Python (its D-Bus
module). The shell serves its screenshot and window list only to the names of its own helpers, which this
private session lets us take.

    gnome_dbus.py ping              whether the shell answers
    gnome_dbus.py screenshot PATH   the screen as a PNG
    gnome_dbus.py windows           one line per window: width height title
    gnome_dbus.py keys              a remote-desktop session of mutter's that lives while stdin is open: each
                                    line "CODE..." taps those evdev keys in order, "ok" answers when done
"""

import os
import sys
import time

import dbus

SHELL = "org.gnome.Shell"


def session():
    return dbus.bus.BusConnection(os.environ["DBUS_SESSION_BUS_ADDRESS"])


def main():
    bus = session()
    command = sys.argv[1]
    if command == "ping":
        bus.get_object(SHELL + ".Screenshot", "/org/gnome/Shell/Screenshot").Introspect(
            dbus_interface="org.freedesktop.DBus.Introspectable")
    elif command == "screenshot":
        bus.request_name("org.gnome.Screenshot")
        shooter = dbus.Interface(bus.get_object(SHELL + ".Screenshot", "/org/gnome/Shell/Screenshot"),
                                 SHELL + ".Screenshot")
        done, _ = shooter.Screenshot(False, False, sys.argv[2])
        return 0 if done else 1
    elif command == "windows":
        bus.request_name("org.freedesktop.impl.portal.desktop.gnome")
        introspect = dbus.Interface(bus.get_object(SHELL + ".Introspect", "/org/gnome/Shell/Introspect"),
                                    SHELL + ".Introspect")
        for properties in introspect.GetWindows().values():
            print(int(properties.get("width", 0)), int(properties.get("height", 0)), str(properties.get("title", "")))
    elif command == "keys":
        desktop = dbus.Interface(bus.get_object("org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop"),
                                 "org.gnome.Mutter.RemoteDesktop")
        path = desktop.CreateSession()
        remote = dbus.Interface(bus.get_object("org.gnome.Mutter.RemoteDesktop", path),
                                "org.gnome.Mutter.RemoteDesktop.Session")
        remote.Start()
        print("ok", flush=True)
        for line in sys.stdin:
            for code in line.split():
                remote.NotifyKeyboardKeycode(dbus.UInt32(int(code)), True)
                remote.NotifyKeyboardKeycode(dbus.UInt32(int(code)), False)
                time.sleep(0.05)
            print("ok", flush=True)
        remote.Stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
