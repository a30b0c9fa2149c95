"""A mouse for a Wayland compositor, made through the wlroots virtual-pointer protocol (which sway offers):
absolute moves to a device pixel of the output and button presses, each sent as one frame of events, as
a real mouse's would be. It speaks the wire protocol as the virtual keyboard does."""

import os
import socket
import struct
import time

from wayland_keyboard import VirtualKeyboard

# linux/input-event-codes.h
BUTTONS = {1: 0x110, 2: 0x112, 3: 0x111}  # left, middle, right, numbered as X numbers them


class VirtualPointer:
    # The wire protocol: the same handful of requests and events the keyboard speaks.
    _new_id = VirtualKeyboard._new_id
    _send = VirtualKeyboard._send
    _bind = VirtualKeyboard._bind
    _events = VirtualKeyboard._events
    roundtrip = VirtualKeyboard.roundtrip

    def __init__(self, runtime_dir, display, output_size, timeout=5.0):
        """`output_size` is the output's size in device pixels, which absolute moves are given in."""
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.settimeout(timeout)
        self.sock.connect(display if display.startswith("/") else os.path.join(runtime_dir, display))
        self.next_id = 2
        self.buffer = b""
        self.globals = {}
        self.registry = self._new_id()
        self._send(1, 1, struct.pack("=I", self.registry))  # wl_display.get_registry
        self.roundtrip()
        seat = self._bind("wl_seat", 1)
        manager = self._bind("zwlr_virtual_pointer_manager_v1", 1)
        self.pointer = self._new_id()
        self._send(manager, 0, struct.pack("=II", seat, self.pointer))  # create_virtual_pointer
        self.output_size = output_size
        self.roundtrip()

    def close(self):
        if self.sock:
            try:
                self._send(self.pointer, 8, b"")  # destroy
            except OSError:
                pass
            self.sock.close()
            self.sock = None

    def _time(self):
        return int(time.monotonic() * 1000) & 0xFFFFFFFF

    def move(self, x, y):
        width, height = self.output_size
        self._send(self.pointer, 1, struct.pack("=IIIII", self._time(), x, y, width, height))  # motion_absolute
        self._send(self.pointer, 4, b"")  # frame
        self.roundtrip()

    def click(self, x, y, button=1):
        """Moves to device pixel (x, y) of the output and presses and releases the button there."""
        self.move(x, y)
        for state in (1, 0):
            self._send(self.pointer, 2, struct.pack("=III", self._time(), BUTTONS[button], state))  # button
            self._send(self.pointer, 4, b"")
            self.roundtrip()
            time.sleep(0.005)

