// SIGINT, SIGTERM and SIGHUP ask the run to end in order: they are blocked in every thread and taken by
// one thread of their own, which records them and wakes the event loop, so a sleeping game needs no
// timer to notice them. A second signal ends the process at once.
#pragma once

namespace crossnumber {

namespace terminationSignals {

// Blocks the signals in the calling thread (and so in every thread it starts later: call it before SDL
// starts any) and starts the thread that takes them. `wake` is called from that thread after each first
// signal; it must be safe to call from any thread.
void start(void (*wake)());

// The first signal taken, or 0.
int received();

}  // namespace terminationSignals

}  // namespace crossnumber
