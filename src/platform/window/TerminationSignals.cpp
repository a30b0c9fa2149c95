// The thread that takes the termination signals.
#include "TerminationSignals.h"

#include <pthread.h>

#include <atomic>
#include <csignal>
#include <thread>

#include "SignalBlock.h"

namespace crossnumber {

namespace terminationSignals {
namespace {

sigset_t handled;  // set before the thread starts, read only by it
std::atomic<int> first{0};
std::atomic<void (*)()> wakeUp{nullptr};

void takeSignals() {
  for (;;) {
    int signal = 0;
    if (sigwait(&handled, &signal) != 0) continue;
    int none = 0;
    if (first.compare_exchange_strong(none, signal)) {
      // Read after the signal is recorded: a loop that starts waking later sees the record instead.
      if (auto wake = wakeUp.load()) wake();
      continue;
    }
    // The run did not end on the first one: the second ends the process as the signal does by default.
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
  }
}

}  // namespace

void start() {
  // A second window tried after the first could not open starts nothing more.
  static bool started = false;
  if (started) return;
  started = true;
  // The executable has blocked them already (main.cpp); blocking them here too keeps the thread's set and
  // the mask the same, whoever starts the window program.
  handled = takenTerminationSignals();
  pthread_sigmask(SIG_BLOCK, &handled, nullptr);
  // Every one ignored: nothing to take, and sigwait would not wait on an empty set.
  if (sigisemptyset(&handled)) return;
  // Detached: it sleeps in sigwait until the process ends.
  std::thread(takeSignals).detach();
}

void wakeWith(void (*wake)()) { wakeUp.store(wake); }

int received() { return first.load(); }

}  // namespace terminationSignals

}  // namespace crossnumber
