"""KWin's D-Bus interfaces for kwin_session.py, run under the system's Python (its D-Bus module):

    kwin_dbus.py ping                  whether KWin answers on the session bus
    kwin_dbus.py screenshot            the active screen in device pixels, as a binary PPM on stdout
    kwin_dbus.py script PATH NAME      loads and runs a KWin script
    kwin_dbus.py unload NAME           unloads it
"""

import os
import sys
import threading

import dbus


def session():
    return dbus.bus.BusConnection(os.environ["DBUS_SESSION_BUS_ADDRESS"])


def screenshot(bus):
    shooter = dbus.Interface(bus.get_object("org.kde.KWin", "/org/kde/KWin/ScreenShot2"), "org.kde.KWin.ScreenShot2")
    read_end, write_end = os.pipe()
    chunks = []

    def reader():
        while True:
            chunk = os.read(read_end, 1 << 20)
            if not chunk:
                return
            chunks.append(chunk)

    thread = threading.Thread(target=reader)
    thread.start()
    try:
        result = shooter.CaptureActiveScreen({"native-resolution": True, "include-cursor": False},
                                             dbus.types.UnixFd(write_end))
    finally:
        os.close(write_end)
    thread.join()
    data = b"".join(chunks)
    width, height, stride = int(result["width"]), int(result["height"]), int(result["stride"])
    # QImage's 32-bit formats, little-endian: blue, green, red, alpha.
    out = bytearray(width * height * 3)
    for y in range(height):
        row = data[y * stride:y * stride + width * 4]
        line = out[y * width * 3:(y + 1) * width * 3]
        line[0::3], line[1::3], line[2::3] = row[2::4], row[1::4], row[0::4]
        out[y * width * 3:(y + 1) * width * 3] = line
    sys.stdout.buffer.write(b"P6\n%d %d\n255\n" % (width, height) + bytes(out))


def scripting(bus):
    return dbus.Interface(bus.get_object("org.kde.KWin", "/Scripting"), "org.kde.kwin.Scripting")


def script(bus, path, name):
    # Unloaded by a later call, once it has run: KWin runs it after this call returns.
    scripting(bus).loadScript(path, name, signature="ss")
    scripting(bus).start()


def main():
    bus = session()
    command = sys.argv[1]
    if command == "ping":
        bus.get_object("org.kde.KWin", "/KWin").Introspect(dbus_interface="org.freedesktop.DBus.Introspectable")
    elif command == "screenshot":
        screenshot(bus)
    elif command == "script":
        script(bus, sys.argv[2], sys.argv[3])
    elif command == "unload":
        scripting(bus).unloadScript(sys.argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main())
