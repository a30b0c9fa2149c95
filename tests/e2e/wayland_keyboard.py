"""A keyboard for a Wayland compositor, made through the virtual-keyboard protocol and kept for a whole test.

wtype makes a new keyboard for every call, with a keymap of its own in which key codes follow the order of
the keys it was asked for: the client sees a keyboard come and go between keys, and key codes that are not
the keys' real places. This keyboard is one device with the standard evdev keymap (compiled by
libxkbcommon), so the game sees the scancodes of a real PC keyboard. It speaks the Wayland wire protocol
itself: a handful of requests is all it needs."""

import array
import ctypes
import os
import socket
import struct
import time

# evdev key codes (linux/input-event-codes.h) of the keys the tests type, by X keysym name.
KEY_CODES = {
    "Escape": 1, "1": 2, "2": 3, "3": 4, "4": 5, "5": 6, "6": 7, "7": 8, "8": 9, "9": 10, "0": 11,
    "q": 16, "r": 19, "y": 21, "u": 22, "Return": 28, "h": 35, "Shift_L": 42, "x": 45, "c": 46, "n": 49,
    "slash": 53, "Alt_L": 56, "space": 57, "Num_Lock": 69, "KP_Up": 72, "KP_Left": 75, "KP_Right": 77,
    "KP_Down": 80, "F11": 87, "Up": 103, "Prior": 104, "Left": 105, "Right": 106, "Down": 108, "Next": 109,
}
SHIFTED = {"question": "slash"}
MODIFIER_BITS = {"Shift_L": 1, "Alt_L": 8}  # the evdev keymap's Shift and Mod1
NUM_LOCK_BIT = 16  # Mod2


class WaylandError(Exception):
    pass


class _RuleNames(ctypes.Structure):
    _fields_ = [(name, ctypes.c_char_p) for name in ("rules", "model", "layout", "variant", "options")]


def evdev_keymap(layout=None):
    """The text of the default keymap (rules evdev, model pc105, layout us, or the layout named), as a
    compositor loads it."""
    xkb = ctypes.CDLL("libxkbcommon.so.0")
    xkb.xkb_context_new.restype = ctypes.c_void_p
    xkb.xkb_keymap_new_from_names.restype = ctypes.c_void_p
    xkb.xkb_keymap_new_from_names.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int]
    xkb.xkb_keymap_get_as_string.restype = ctypes.c_void_p
    xkb.xkb_keymap_get_as_string.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xkb.xkb_keymap_unref.argtypes = [ctypes.c_void_p]
    xkb.xkb_context_unref.argtypes = [ctypes.c_void_p]
    libc = ctypes.CDLL(None)
    libc.free.argtypes = [ctypes.c_void_p]
    context = xkb.xkb_context_new(0)
    names = _RuleNames(b"evdev", b"pc105", layout.encode(), b"", b"") if layout else None
    keymap = xkb.xkb_keymap_new_from_names(context, ctypes.byref(names) if names else None, 0)
    if not keymap:
        raise WaylandError("libxkbcommon could not compile the default keymap")
    text_pointer = xkb.xkb_keymap_get_as_string(keymap, 1)  # XKB_KEYMAP_FORMAT_TEXT_V1
    text = ctypes.string_at(text_pointer)
    libc.free(text_pointer)
    xkb.xkb_keymap_unref(keymap)
    xkb.xkb_context_unref(context)
    return text


def _string(value):
    data = value.encode() + b"\0"
    return struct.pack("=I", len(data)) + data + b"\0" * (-len(data) % 4)


class VirtualKeyboard:
    def __init__(self, runtime_dir, display, timeout=5.0, layout=None):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.settimeout(timeout)
        self.sock.connect(display if display.startswith("/") else os.path.join(runtime_dir, display))
        self.next_id = 2
        self.buffer = b""
        self.globals = {}
        self.mods = 0
        self.locked = 0
        registry = self._new_id()
        self._send(1, 1, struct.pack("=I", registry))  # wl_display.get_registry
        self.registry = registry
        self.roundtrip()
        seat = self._bind("wl_seat", 1)
        manager = self._bind("zwp_virtual_keyboard_manager_v1", 1)
        self.keyboard = self._new_id()
        self._send(manager, 0, struct.pack("=II", seat, self.keyboard))  # create_virtual_keyboard
        keymap = evdev_keymap(layout) + b"\0"
        fd = os.memfd_create("keymap")
        try:
            os.write(fd, keymap)
            self._send(self.keyboard, 0, struct.pack("=II", 1, len(keymap)), fds=[fd])  # keymap, xkb v1
        finally:
            os.close(fd)
        self.roundtrip()

    def close(self):
        if self.sock:
            try:
                self._send(self.keyboard, 3, b"")  # destroy
            except OSError:
                pass
            self.sock.close()
            self.sock = None

    # Wire protocol ----------------------------------------------------------------------------------------
    def _new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def _send(self, obj, opcode, payload, fds=None):
        message = struct.pack("=II", obj, ((8 + len(payload)) << 16) | opcode) + payload
        ancillary = [(socket.SOL_SOCKET, socket.SCM_RIGHTS, array.array("i", fds))] if fds else []
        self.sock.sendmsg([message], ancillary)

    def _bind(self, interface, version):
        if interface not in self.globals:
            raise WaylandError("the compositor offers no " + interface)
        new = self._new_id()
        self._send(self.registry, 0, struct.pack("=I", self.globals[interface]) + _string(interface) +
                   struct.pack("=II", version, new))
        return new

    def _events(self):
        while len(self.buffer) < 8 or len(self.buffer) < (struct.unpack_from("=I", self.buffer, 4)[0] >> 16):
            chunk = self.sock.recv(65536)
            if not chunk:
                raise WaylandError("the compositor closed the connection")
            self.buffer += chunk
        obj, word = struct.unpack_from("=II", self.buffer)
        size = word >> 16
        body, self.buffer = self.buffer[8:size], self.buffer[size:]
        return obj, word & 0xFFFF, body

    def roundtrip(self):
        callback = self._new_id()
        self._send(1, 0, struct.pack("=I", callback))  # wl_display.sync
        while True:
            obj, opcode, body = self._events()
            if obj == callback:
                return
            if obj == 1 and opcode == 0:  # wl_display.error
                _, code, length = struct.unpack_from("=III", body)
                raise WaylandError("protocol error %d: %s" % (code, body[12:12 + length - 1].decode()))
            if obj == self.registry and opcode == 0:  # wl_registry.global
                name, length = struct.unpack_from("=II", body)
                self.globals[body[8:8 + length - 1].decode()] = name

    # Keys -------------------------------------------------------------------------------------------------
    def _key(self, code, pressed):
        self._send(self.keyboard, 1, struct.pack("=III", int(time.monotonic() * 1000) & 0xFFFFFFFF, code,
                                                 1 if pressed else 0))

    def _modifiers(self):
        self._send(self.keyboard, 2, struct.pack("=IIII", self.mods, 0, self.locked, 0))

    def _press(self, name, pressed):
        self._key(KEY_CODES[name], pressed)
        if name in MODIFIER_BITS:
            self.mods = self.mods | MODIFIER_BITS[name] if pressed else self.mods & ~MODIFIER_BITS[name]
            self._modifiers()
        elif name == "Num_Lock" and pressed:
            self.locked ^= NUM_LOCK_BIT
            self._modifiers()

    def tap(self, names, gap=0.005):
        """Types each name (a keysym name, or "Alt_L+Return" for a chord) as its own press and release."""
        for name in names:
            keys = name.split("+")
            if len(keys) == 1 and name in SHIFTED:
                keys = ["Shift_L", SHIFTED[name]]
            for key in keys:
                self._press(key, True)
            for key in reversed(keys):
                self._press(key, False)
            self.roundtrip()
            time.sleep(gap)
