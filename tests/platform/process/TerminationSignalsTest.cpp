// The termination signals, each in a process of its own: taken and recorded while the run goes on, and
// the process ended by the same signal once the run is over.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/process/TerminationSignals.h"

using namespace crossnumber;

namespace {

// Sends `signal` to the process and waits until the signal thread has taken it, or 5 s have gone.
int sendAndWait(int signal) {
  kill(getpid(), signal);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (terminationSignals::received() == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return terminationSignals::received();
}

class TerminationSignalsTest : public testing::TestWithParam<int> {
 protected:
  // The signal thread is running: each case starts its process afresh.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The signal only asks for the end; the process goes on until the run is over, and what it wrote is
// still written out before the signal ends it.
TEST_P(TerminationSignalsTest, ARunEndedByASignalThenEndsByThatSignal) {
  const int signal = GetParam();
  EXPECT_EXIT(
      {
        terminationSignals::block();
        terminationSignals::start();
        if (sendAndWait(signal) != signal) std::_Exit(10);
        static char buffer[256];
        std::setvbuf(stderr, buffer, _IOFBF, sizeof buffer);
        std::fputs("ended in order\n", stderr);
        terminationSignals::endByReceivedSignal();
        std::_Exit(11);
      },
      testing::KilledBySignal(signal), "ended in order");
}

// Started with the signal ignored (nohup, trap '' INT): it stays ignored, nothing is recorded, and the
// end after the run is the ordinary one.
TEST_P(TerminationSignalsTest, ASignalIgnoredAtStartStaysIgnored) {
  const int signal = GetParam();
  EXPECT_EXIT(
      {
        std::signal(signal, SIG_IGN);
        terminationSignals::block();
        terminationSignals::start();
        kill(getpid(), signal);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (terminationSignals::received() != 0) std::_Exit(10);
        terminationSignals::endByReceivedSignal();
        std::_Exit(3);
      },
      testing::ExitedWithCode(3), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignalsTest, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

TEST(TerminationSignalsEndTest, WithoutASignalTheEndIsTheOrdinaryOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        terminationSignals::block();
        terminationSignals::start();
        terminationSignals::endByReceivedSignal();
        std::_Exit(3);
      },
      testing::ExitedWithCode(3), "");
}

}  // namespace
