// Keeps the session-bus library from launching a bus of its own: a desktop library the window loads may
// reach for the session bus (an input method's, a screen reader's), and with no bus announced the library
// would fork `dbus-launch --autolaunch`, which can leave a bus daemon running after the game has ended.
#pragma once

namespace crossnumber {

// Call before the window opens. A session that has a bus (DBUS_SESSION_BUS_ADDRESS, or the user bus socket in
// XDG_RUNTIME_DIR) is left as it is; otherwise this process is told there is none.
void refuseBusAutolaunch();

}  // namespace crossnumber
