// The thread that takes the termination signals, and the end by a signal once the run is over.
#include "TerminationSignals.h"

#include <pthread.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace crossnumber {

namespace terminationSignals {
namespace {

sigset_t handled;  // set before the thread starts, read only by it
std::atomic<int> first{0};
std::atomic<void (*)()> wakeUp{nullptr};

bool ignoredAtStart(int signal) {
  struct sigaction current {};
  return sigaction(signal, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN;
}

sigset_t takenSignals() {
  sigset_t set;
  sigemptyset(&set);
  const int signals[] = {SIGINT, SIGTERM, SIGHUP};
  for (int signal : signals)
    if (!ignoredAtStart(signal)) sigaddset(&set, signal);
  return set;
}

// Ends the process as `signal` does by default: the thread that raises it unblocks it for itself, so it
// is delivered there at once, whatever the other threads block.
[[noreturn]] void endBy(int signal) {
  std::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  // Not reached: the default action of each taken signal is to end the process.
  std::_Exit(128 + signal);
}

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
    // The run did not end on the first one: the second ends the process at once.
    endBy(signal);
  }
}

}  // namespace

void block() {
  sigset_t set = takenSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void start() {
  // A second window tried after the first could not open starts nothing more.
  static bool started = false;
  if (started) return;
  started = true;
  handled = takenSignals();
  pthread_sigmask(SIG_BLOCK, &handled, nullptr);
  // Every one ignored: nothing to take, and sigwait would not wait on an empty set.
  if (sigisemptyset(&handled)) return;
  // Detached: it sleeps in sigwait until the process ends.
  std::thread(takeSignals).detach();
}

void wakeWith(void (*wake)()) { wakeUp.store(wake); }

int received() { return first.load(); }

void endByReceivedSignal() {
  const int signal = received();
  if (signal == 0) return;
  // Ending by a signal skips the C library's exit, which would flush what is still buffered.
  std::fflush(nullptr);
  endBy(signal);
}

}  // namespace terminationSignals

}  // namespace crossnumber
