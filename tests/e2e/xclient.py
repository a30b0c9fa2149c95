"""A small X11 client on libX11 and libXtst through ctypes: real key events, window lookup, focus,
geometry, the close request and pixel capture. One connection stays open for a whole test run, so lock
states it sets are not dropped when a short-lived client disconnects."""

import ctypes
import ctypes.util

Window = ctypes.c_ulong
Atom = ctypes.c_ulong

_x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
_xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")

ZPixmap = 2
IsViewable = 2
ClientMessage = 33
NoEventMask = 0
SubstructureNotifyMask = 1 << 19
RevertToParent = 2
CurrentTime = 0
AllPlanes = ctypes.c_ulong(0xFFFFFFFFFFFFFFFF)


class XImage(ctypes.Structure):
    _fields_ = [
        ("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
        ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
    ]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
        ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
        ("root", Window), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
        ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
        ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
        ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
        ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
        ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p),
    ]


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p), ("window", Window), ("message_type", Atom), ("format", ctypes.c_int),
        ("l", ctypes.c_long * 5),
    ]


class XColor(ctypes.Structure):
    _fields_ = [("pixel", ctypes.c_ulong), ("red", ctypes.c_ushort), ("green", ctypes.c_ushort),
                ("blue", ctypes.c_ushort), ("flags", ctypes.c_char), ("pad", ctypes.c_char)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


def _declare():
    x = _x11
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x.XDefaultRootWindow.restype = Window
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XStringToKeysym.restype = ctypes.c_ulong
    x.XStringToKeysym.argtypes = [ctypes.c_char_p]
    x.XKeysymToKeycode.restype = ctypes.c_ubyte
    x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x.XKeycodeToKeysym.restype = ctypes.c_ulong
    x.XKeycodeToKeysym.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int]
    x.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                             ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
    x.XFetchName.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(ctypes.c_char_p)]
    x.XFree.argtypes = [ctypes.c_void_p]
    x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(XWindowAttributes)]
    x.XGetImage.restype = ctypes.POINTER(XImage)
    x.XGetImage.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                            ctypes.c_ulong, ctypes.c_int]
    x.XSetInputFocus.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_ulong]
    x.XMoveResizeWindow.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                    ctypes.c_uint]
    x.XInternAtom.restype = Atom
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XSendEvent.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_long, ctypes.POINTER(XEvent)]
    x.XSelectInput.argtypes = [ctypes.c_void_p, Window, ctypes.c_long]
    x.XPending.argtypes = [ctypes.c_void_p]
    x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
    x.XGetAtomName.restype = ctypes.c_void_p
    x.XGetAtomName.argtypes = [ctypes.c_void_p, Atom]
    x.XSetErrorHandler.argtypes = [_ERROR_HANDLER]
    x.XSetErrorHandler.restype = ctypes.c_void_p
    x.XTranslateCoordinates.argtypes = [ctypes.c_void_p, Window, Window, ctypes.c_int, ctypes.c_int,
                                        ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                        ctypes.POINTER(Window)]
    x.XGetWindowProperty.argtypes = [ctypes.c_void_p, Window, Atom, ctypes.c_long, ctypes.c_long, ctypes.c_int,
                                     Atom, ctypes.POINTER(Atom), ctypes.POINTER(ctypes.c_int),
                                     ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                                     ctypes.POINTER(ctypes.c_void_p)]
    x.XQueryColors.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XColor), ctypes.c_int]
    x.XDestroyWindow.argtypes = [ctypes.c_void_p, Window]
    x.XKillClient.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x.XGrabServer.argtypes = [ctypes.c_void_p]
    x.XUngrabServer.argtypes = [ctypes.c_void_p]
    x.XCreateSimpleWindow.restype = Window
    x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                      ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
    x.XMapWindow.argtypes = [ctypes.c_void_p, Window]
    x.XChangeProperty.argtypes = [ctypes.c_void_p, Window, Atom, Atom, ctypes.c_int, ctypes.c_int, ctypes.c_char_p,
                                  ctypes.c_int]
    x.XDeleteProperty.argtypes = [ctypes.c_void_p, Window, Atom]
    _xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    _xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
    _xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]


_declare()

# Without this Xlib's default handler ends the whole process on any error, e.g. when the game's window
# goes away between a lookup and a capture.
_errors = []


@_ERROR_HANDLER
def _on_error(_display, _event):
    _errors.append(1)
    return 0


_x11.XSetErrorHandler(_on_error)


class Capture:
    """A window's pixels as packed RGB bytes, row by row; `bits` is how many bits of red, green and blue
    the display keeps (each channel is widened back to 8 bits by repeating its high bits)."""

    def __init__(self, width, height, rgb, bits=(8, 8, 8)):
        self.width, self.height, self.rgb, self.bits = width, height, rgb, bits

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])


class XClient:
    def __init__(self, display_name):
        self.dpy = _x11.XOpenDisplay(display_name.encode())
        if not self.dpy:
            raise RuntimeError("cannot connect to X display " + display_name)
        self.root = _x11.XDefaultRootWindow(self.dpy)
        self._keycodes = {}

    def close(self):
        if self.dpy:
            _x11.XCloseDisplay(self.dpy)
            self.dpy = None

    def sync(self):
        _x11.XSync(self.dpy, 0)

    # Keys -------------------------------------------------------------------------------------------
    def keycode(self, keysym_name):
        if keysym_name not in self._keycodes:
            sym = _x11.XStringToKeysym(keysym_name.encode())
            code = _x11.XKeysymToKeycode(self.dpy, sym) if sym else 0
            if not code:
                raise ValueError("no key for keysym " + keysym_name)
            shifted = _x11.XKeycodeToKeysym(self.dpy, code, 0) != sym
            self._keycodes[keysym_name] = (code, shifted)
        return self._keycodes[keysym_name]

    def key_event(self, keycode, press, delay_ms=0):
        _xtst.XTestFakeKeyEvent(self.dpy, keycode, 1 if press else 0, delay_ms)

    def tap(self, keysym_names, flush=True, gap_ms=0):
        """Presses and releases each key in turn; a name may be a chord "Alt_L+Return". Shift is added for
        a keysym that sits on the shifted level of its key. With `gap_ms` the server holds each press back
        that long after the key before it: a burst sent at once that still arrives as separate presses,
        not as the key's auto-repeat."""
        shift, _ = self.keycode("Shift_L")
        for name in keysym_names:
            parts = name.split("+")
            codes = []
            for part in parts:
                code, shifted = self.keycode(part)
                if shifted:
                    codes.append(shift)
                codes.append(code)
            for i, code in enumerate(codes):
                self.key_event(code, True, gap_ms if i == 0 else 0)
            for code in reversed(codes):
                self.key_event(code, False)
        if flush:
            _x11.XFlush(self.dpy)

    # Pointer --------------------------------------------------------------------------------------
    def click(self, window, x, y, button=1):
        """Moves the pointer to (x, y) of the window and presses and releases `button` there."""
        left, top, _, _ = self.geometry(window)
        _xtst.XTestFakeMotionEvent(self.dpy, -1, left + x, top + y, 0)
        _xtst.XTestFakeButtonEvent(self.dpy, button, 1, 0)
        _xtst.XTestFakeButtonEvent(self.dpy, button, 0, 0)
        _x11.XFlush(self.dpy)

    # Windows ----------------------------------------------------------------------------------------
    def children(self, window):
        root_ret, parent_ret = Window(), Window()
        children = ctypes.POINTER(Window)()
        count = ctypes.c_uint()
        if not _x11.XQueryTree(self.dpy, window, ctypes.byref(root_ret), ctypes.byref(parent_ret),
                               ctypes.byref(children), ctypes.byref(count)):
            return []
        result = [children[i] for i in range(count.value)]
        if children:
            _x11.XFree(children)
        return result

    def top_windows(self):
        return self.children(self.root)

    def name(self, window):
        name = ctypes.c_char_p()
        if not _x11.XFetchName(self.dpy, window, ctypes.byref(name)) or not name.value:
            return None
        value = name.value.decode("latin-1")
        _x11.XFree(name)
        return value

    def attributes(self, window):
        attrs = XWindowAttributes()
        del _errors[:]
        ok = _x11.XGetWindowAttributes(self.dpy, window, ctypes.byref(attrs))
        self.sync()
        if not ok or _errors:
            return None
        return attrs

    def find_viewable(self, title):
        """A viewable window of that name: at the top, or (under a window manager) inside a frame."""
        level = self.top_windows()
        for _ in range(3):
            for window in level:
                if self.name(window) == title:
                    attrs = self.attributes(window)
                    if attrs and attrs.map_state == IsViewable:
                        return window
            level = [child for window in level for child in self.children(window)]
        return None

    def geometry(self, window):
        """(x, y, width, height) of the window, x and y on the screen (a frame around it or not)."""
        attrs = self.attributes(window)
        if not attrs:
            return None
        x, y, child = ctypes.c_int(), ctypes.c_int(), Window()
        _x11.XTranslateCoordinates(self.dpy, window, self.root, 0, 0, ctypes.byref(x), ctypes.byref(y),
                                   ctypes.byref(child))
        return x.value, y.value, attrs.width, attrs.height

    def focus(self, window):
        _x11.XSetInputFocus(self.dpy, window, RevertToParent, CurrentTime)
        self.sync()

    def move_resize(self, window, x, y, width, height):
        _x11.XMoveResizeWindow(self.dpy, window, x, y, width, height)
        self.sync()

    def request_close(self, window):
        """What a window manager sends when the user closes a window: WM_DELETE_WINDOW."""
        event = XEvent()
        event.xclient.type = ClientMessage
        event.xclient.window = window
        event.xclient.message_type = _x11.XInternAtom(self.dpy, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.l[0] = _x11.XInternAtom(self.dpy, b"WM_DELETE_WINDOW", 0)
        event.xclient.l[1] = CurrentTime
        _x11.XSendEvent(self.dpy, window, 0, NoEventMask, ctypes.byref(event))
        self.sync()

    def window_manager_running(self):
        """Whether a window manager has announced itself on the root window (_NET_SUPPORTING_WM_CHECK)."""
        kind, size, count, after = Atom(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.c_void_p()
        check = _x11.XInternAtom(self.dpy, b"_NET_SUPPORTING_WM_CHECK", 0)
        AnyPropertyType = 0
        if _x11.XGetWindowProperty(self.dpy, self.root, check, 0, 1, 0, AnyPropertyType, ctypes.byref(kind),
                                   ctypes.byref(size), ctypes.byref(count), ctypes.byref(after),
                                   ctypes.byref(data)) != 0:
            return False
        if data:
            _x11.XFree(data)
        return count.value == 1

    # Window-manager requests ------------------------------------------------------------------------
    def watch_root(self):
        """From now on, client messages sent to the root window (the requests a program makes of its
        window manager) are kept; read them with state_requests()."""
        _x11.XSelectInput(self.dpy, self.root, SubstructureNotifyMask)
        self.sync()

    def atom_name(self, atom):
        pointer = _x11.XGetAtomName(self.dpy, atom)
        if not pointer:
            return None
        name = ctypes.string_at(pointer).decode()
        _x11.XFree(pointer)
        return name

    def state_requests(self):
        """The _NET_WM_STATE requests received so far, as (window, action, [state names]); action 0 is
        remove, 1 add, 2 toggle. Other events are dropped."""
        self.sync()
        found = []
        event = XEvent()
        while _x11.XPending(self.dpy):
            _x11.XNextEvent(self.dpy, ctypes.byref(event))
            message = event.xclient
            if message.type != ClientMessage or self.atom_name(message.message_type) != "_NET_WM_STATE":
                continue
            states = [self.atom_name(a) for a in (message.l[1], message.l[2]) if a]
            found.append((message.window, message.l[0], states))
        return found

    # The server and its properties --------------------------------------------------------------------
    def grab_server(self):
        """Until ungrab_server, the server handles only this connection's requests: the game still gets
        the events it is sent, but its own requests wait."""
        _x11.XGrabServer(self.dpy)
        self.sync()

    def ungrab_server(self):
        _x11.XUngrabServer(self.dpy)
        self.sync()

    def create_window(self):
        """A plain unmapped 1x1 window of this connection."""
        window = _x11.XCreateSimpleWindow(self.dpy, self.root, 0, 0, 1, 1, 0, 0, 0)
        self.sync()
        return window

    def map_window(self, window):
        _x11.XMapWindow(self.dpy, window)
        self.sync()

    def set_property(self, window, name, type_name, format_bits, data):
        """Sets a property to `data` (bytes) as items of `format_bits` (8, 16 or 32; 32-bit items given as
        longs, as Xlib takes them), whatever the property's usual type and format."""
        size = {8: 1, 16: 2, 32: ctypes.sizeof(ctypes.c_long)}[format_bits]
        _x11.XChangeProperty(self.dpy, window, _x11.XInternAtom(self.dpy, name.encode(), 0),
                             _x11.XInternAtom(self.dpy, type_name.encode(), 0), format_bits, 0, data,
                             len(data) // size)
        self.sync()

    def delete_property(self, window, name):
        _x11.XDeleteProperty(self.dpy, window, _x11.XInternAtom(self.dpy, name.encode(), 0))
        self.sync()

    def capture(self, window, area=None):
        """The window's pixels (or those of area = (x, y, width, height) of it), or None when they cannot
        be read (gone, unmapped, off screen)."""
        attrs = self.attributes(window)
        if not attrs or attrs.map_state != IsViewable:
            return None
        x, y, width, height = area or (0, 0, attrs.width, attrs.height)
        del _errors[:]
        image = _x11.XGetImage(self.dpy, window, x, y, width, height, AllPlanes.value, ZPixmap)
        self.sync()
        if not image or _errors:
            return None
        try:
            img = image.contents
            if img.byte_order != 0 or img.bits_per_pixel not in (8, 16, 32):
                raise RuntimeError("unexpected X image format: %d bpp, order %d" % (img.bits_per_pixel,
                                                                                    img.byte_order))
            w, h, stride, size = img.width, img.height, img.bytes_per_line, img.bits_per_pixel // 8
            masks = (img.red_mask, img.green_mask, img.blue_mask)
            raw = ctypes.string_at(img.data, stride * h)
        finally:
            _x11.XFree(image.contents.data)
            _x11.XFree(image)
        if stride != w * size:
            raw = b"".join(raw[y * stride:y * stride + w * size] for y in range(h))
        rgb = bytearray(w * h * 3)
        if size == 1:
            # Colormap cells: looked up in the window's own colormap, the one a window manager installs.
            tables = self._colormap_tables(attrs.colormap)
            for c in range(3):
                rgb[c::3] = raw.translate(tables[c])
            return Capture(w, h, bytes(rgb))
        if size == 4 and masks == (0xFF0000, 0xFF00, 0xFF):
            rgb[0::3] = raw[2::4]
            rgb[1::3] = raw[1::4]
            rgb[2::3] = raw[0::4]
            return Capture(w, h, bytes(rgb))
        if size != 2:
            raise RuntimeError("unexpected 32-bit X image masks %s" % (masks,))
        # 16 bits a pixel: each channel is gathered from the pixel's two bytes by tables (the two parts
        # have no bit in common, so they are joined by OR-ing the byte strings as big integers) and
        # widened to 8 bits.
        low, high, n = raw[0::2], raw[1::2], w * h
        bits = tuple(bin(mask).count("1") for mask in masks)
        for c, mask in enumerate(masks):
            shift = (mask & -mask).bit_length() - 1
            from_low = bytes((b & mask) >> shift for b in range(256))
            from_high = bytes(((b << 8) & mask) >> shift for b in range(256))
            joined = (int.from_bytes(low.translate(from_low), "little") |
                      int.from_bytes(high.translate(from_high), "little")).to_bytes(n, "little")
            rgb[c::3] = joined.translate(bytes(widen(v, bits[c]) if v < 1 << bits[c] else 0 for v in range(256)))
        return Capture(w, h, bytes(rgb), bits)

    def _colormap_tables(self, colormap):
        cells = (XColor * 256)()
        for i in range(256):
            cells[i].pixel = i
        _x11.XQueryColors(self.dpy, colormap, cells, 256)
        return [bytes(getattr(cells[i], channel) >> 8 for i in range(256)) for channel in ("red", "green", "blue")]

    # Other clients' doings ------------------------------------------------------------------------
    def destroy_window(self, window):
        """What `xdotool windowclose` does: the window is destroyed under its owner."""
        _x11.XDestroyWindow(self.dpy, window)
        self.sync()

    def kill_client(self, window):
        """What xkill does: the server closes the connection of the client that made the window."""
        _x11.XKillClient(self.dpy, window)
        self.sync()


def widen(value, bits):
    """An n-bit channel value as 8 bits, its high bits repeated into the low ones."""
    value <<= 8 - bits
    while bits < 8:
        value |= value >> bits
        bits *= 2
    return value & 0xFF
