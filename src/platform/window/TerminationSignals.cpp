// The thread that takes the termination signals.
#include "TerminationSignals.h"

#include <pthread.h>

#include <array>
#include <atomic>
#include <csignal>
#include <mutex>
#include <thread>

namespace crossnumber {

namespace terminationSignals {
namespace {

constexpr std::array<int, 3> terminationSignals = {SIGINT, SIGTERM, SIGHUP};

std::once_flag blocked;
sigset_t handled;  // written once under `blocked`, read only after it
std::atomic<int> first{0};
std::atomic<void (*)()> wakeUp{nullptr};

bool ignoredAtStart(int signal) {
  struct sigaction current {};
  return sigaction(signal, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN;
}

void blockOnce() {
  std::call_once(blocked, [] {
    sigemptyset(&handled);
    for (int signal : terminationSignals)
      if (!ignoredAtStart(signal)) sigaddset(&handled, signal);
    pthread_sigmask(SIG_BLOCK, &handled, nullptr);
  });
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

void blockAtStart() { blockOnce(); }

void start() {
  blockOnce();
  // Detached: it sleeps in sigwait until the process ends.
  std::thread(takeSignals).detach();
}

void wakeWith(void (*wake)()) { wakeUp.store(wake); }

int received() { return first.load(); }

}  // namespace terminationSignals

}  // namespace crossnumber
