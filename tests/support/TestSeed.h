// The seed of a randomised test: fresh on every run, or the one given in CROSSNUMBER_TEST_SEED to
// replay a run. It is printed when the test starts and named again by every failure of the test.
#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

namespace crossnumber {

class TestSeed {
 public:
  static constexpr const char* variable = "CROSSNUMBER_TEST_SEED";

  TestSeed() : value_(choose()), trace_(__FILE__, __LINE__, replayHint()) { std::printf("%s\n", replayHint().c_str()); }
  TestSeed(const TestSeed&) = delete;
  TestSeed& operator=(const TestSeed&) = delete;

  unsigned value() const { return value_; }

 private:
  static unsigned choose() {
    const char* given = std::getenv(variable);
    if (given == nullptr || *given == '\0') return std::random_device{}();
    std::string_view text(given);
    unsigned seed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    // A seed that cannot be read must not quietly become another one: the run would replay nothing.
    if (error != std::errc() || end != text.data() + text.size())
      ADD_FAILURE() << variable << "=" << text << " is not a seed (a whole number from 0 to 4294967295)";
    return seed;
  }
  std::string replayHint() const {
    return "seed " + std::to_string(value_) + " (replay with " + variable + "=" + std::to_string(value_) + ")";
  }

  unsigned value_;
  ::testing::ScopedTrace trace_;
};

}  // namespace crossnumber
