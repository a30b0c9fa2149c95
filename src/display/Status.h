// What a display operation tells its caller: whether it did its work, and that the run is to end.
#pragma once

namespace crossnumber {

enum class Status { ok, failed };

// Thrown by pollKey and busyWait once the player has closed the window (or a signal asked the run to
// end): the main sequence goes straight to its shut-down.
struct QuitRequested {};

}  // namespace crossnumber
