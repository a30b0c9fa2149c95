// What a display operation tells its caller: whether it did its work, and that the run is to end.
#pragma once

namespace crossnumber {

// Every caller says what a failure means to it: the game's routines leave it to the failure policy
// (leaveToPolicy), tests check it.
// (clang-format 14 takes the attribute for an initialiser and would glue the braces to the name.)
// clang-format off
enum class [[nodiscard]] Status { ok, failed };
// clang-format on

// Thrown by pollKey and busyWait once the player has closed the window (or a signal asked the run to
// end): the main sequence goes straight to its shut-down.
struct QuitRequested {};

}  // namespace crossnumber
