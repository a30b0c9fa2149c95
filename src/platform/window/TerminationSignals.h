// SIGINT, SIGTERM and SIGHUP ask the run to end in order: they are blocked in every thread from the
// start of the process and taken by one thread of their own, which records them and, once the event
// loop exists, wakes it, so a sleeping game needs no timer to notice them. A second signal ends the
// process at once. A signal the process was started with ignored (nohup, `trap '' INT`) stays ignored.
#pragma once

namespace crossnumber {

namespace terminationSignals {

// Blocks the signals that were not ignored at start, in the calling thread and so in every thread it
// starts later. Runs once, before anything of the program's that can take time (see main.cpp); a signal
// that comes earlier waits, blocked, for the thread that takes it.
void blockAtStart();

// Starts the thread that takes the blocked signals (blocking them first if blockAtStart has not run).
void start();

// From now on each first signal also calls `wake`, from the signal thread; call it once whatever `wake`
// uses exists (SDL's event queue). A signal taken before is only recorded: received() tells it.
void wakeWith(void (*wake)());

// The first signal taken, or 0.
int received();

}  // namespace terminationSignals

}  // namespace crossnumber
