// SIGINT, SIGTERM and SIGHUP ask the run to end in order: they are blocked in every thread from the
// first line of main and taken by one thread of their own, which records them and, once the event loop
// exists, wakes it, so a sleeping game needs no timer to notice them. Once the run has ended in order, the
// process ends by the signal after all, so that whoever started it sees that it was stopped. A second
// signal ends the process at once. A signal the process was started with ignored (nohup, `trap '' INT`)
// stays ignored.
#pragma once

namespace crossnumber {

namespace terminationSignals {

// Blocks the signals not ignored at start in the calling thread, and so in every thread it starts later:
// the first thing main does. One that comes before ends the process by its default action, which loses
// nothing, as the game has changed nothing yet.
void block();

// Blocks them (again: whoever calls it, the thread's set and the mask stay the same) and starts the
// thread that takes them.
void start();

// From now on each first signal also calls `wake`, from the signal thread; call it once whatever `wake`
// uses exists (the window loop's wake-up). A signal taken before is only recorded: received() tells it.
void wakeWith(void (*wake)());

// The first signal taken, or 0.
int received();

// After the run has ended in order: when a signal asked for the end, ends the process by that signal's
// default action (the output written so far flushed first); otherwise returns.
void endByReceivedSignal();

}  // namespace terminationSignals

}  // namespace crossnumber
