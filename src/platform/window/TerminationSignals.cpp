// The thread that takes the termination signals.
#include "TerminationSignals.h"

#include <pthread.h>

#include <atomic>
#include <csignal>
#include <thread>

namespace crossnumber {

namespace terminationSignals {
namespace {

std::atomic<int> first{0};

sigset_t handledSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

void takeSignals(void (*wake)()) {
  sigset_t set = handledSignals();
  for (;;) {
    int signal = 0;
    if (sigwait(&set, &signal) != 0) continue;
    int none = 0;
    if (first.compare_exchange_strong(none, signal)) {
      if (wake) wake();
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

void start(void (*wake)()) {
  sigset_t set = handledSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  // Detached: it sleeps in sigwait until the process ends.
  std::thread(takeSignals, wake).detach();
}

int received() { return first.load(); }

}  // namespace terminationSignals

}  // namespace crossnumber
