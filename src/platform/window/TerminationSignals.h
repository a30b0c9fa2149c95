// SIGINT, SIGTERM and SIGHUP ask the run to end in order: they are blocked in every thread from the
// first line of main (main.cpp) and taken by one thread of their own, which records them and, once the event
// loop exists, wakes it, so a sleeping game needs no timer to notice them. A second signal ends the
// process at once. A signal the process was started with ignored (nohup, `trap '' INT`) stays ignored.
#pragma once

namespace crossnumber {

namespace terminationSignals {

// Blocks the signals (see SignalBlock.h; the executable has done so already) and starts the thread that
// takes them.
void start();

// From now on each first signal also calls `wake`, from the signal thread; call it once whatever `wake`
// uses exists (SDL's event queue). A signal taken before is only recorded: received() tells it.
void wakeWith(void (*wake)());

// The first signal taken, or 0.
int received();

}  // namespace terminationSignals

}  // namespace crossnumber
