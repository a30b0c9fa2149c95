// Blocking the termination signals.
#include "SignalBlock.h"

#include <pthread.h>

namespace crossnumber {

namespace {

bool ignoredAtStart(int signal) {
  struct sigaction current {};
  // A null new action only queries. The flag is tested first because sa_handler is meaningful only
  // without SA_SIGINFO.
  return sigaction(signal, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN;
}

}  // namespace

sigset_t takenTerminationSignals() {
  sigset_t set;
  sigemptyset(&set);
  const int signals[] = {SIGINT, SIGTERM, SIGHUP};
  // A signal whose query fails counts as not ignored and is taken.
  for (int signal : signals)
    if (!ignoredAtStart(signal)) sigaddset(&set, signal);
  return set;
}

void blockTerminationSignals() {
  sigset_t set = takenTerminationSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

}  // namespace crossnumber
