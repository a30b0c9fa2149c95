// Keeps the session-bus library from launching a bus of its own: SDL reaches for the session bus (input
// methods), and with no bus announced the library would fork `dbus-launch --autolaunch`, which can leave
// a bus daemon running after the game has ended.
#pragma once

namespace crossnumber {

// Call before SDL starts. A session that has a bus (DBUS_SESSION_BUS_ADDRESS, or the user bus socket in
// XDG_RUNTIME_DIR) is left as it is; otherwise this process is told there is none.
void refuseBusAutolaunch();

}  // namespace crossnumber
