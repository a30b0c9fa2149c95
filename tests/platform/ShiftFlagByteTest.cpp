// The shift-flag byte the window and the web page keep: the host's locks taken over until the program
// writes the byte, lock keys toggling their bit, and the busy wait's length per pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/Keyboard.h"
#include "platform/BusyWait.h"
#include "platform/ShiftFlagByte.h"

using namespace crossnumber;

namespace {

constexpr uint8_t allLocks = numLockBit | capsLockBit | scrollLockBit;
constexpr uint8_t shiftBits = 0x03;  // both Shift keys: a bit that no lock touches

// One step of a backend's life: the host telling its locks, the program writing the byte, a lock key's
// key-down (repeated or not), a backend that stops listening to the host.
struct Step {
  enum Kind { host, write, lockKey, repeatedLockKey, stop } kind;
  uint8_t a = 0, b = 0;  // host: known, on; write: the byte; lock keys: the bit
};

uint8_t after(const std::vector<Step>& steps) {
  ShiftFlagByte flags;
  for (const Step& step : steps) switch (step.kind) {
      case Step::host:
        flags.takeHostLocks(step.a, step.b);
        break;
      case Step::write:
        flags.write(step.a);
        break;
      case Step::lockKey:
        flags.lockKeyDown(step.a, false);
        break;
      case Step::repeatedLockKey:
        flags.lockKeyDown(step.a, true);
        break;
      case Step::stop:
        flags.stopFollowingHost();
        break;
    }
  return flags.read();
}

TEST(ShiftFlagByte, FollowsTheHostUntilTheProgramWrites) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    uint8_t expected;
  } const cases[] = {
      {"nothing known", {}, 0},
      {"the host's locks", {{Step::host, allLocks, numLockBit | scrollLockBit}}, numLockBit | scrollLockBit},
      {"only the known bits", {{Step::host, numLockBit | capsLockBit, allLocks}}, numLockBit | capsLockBit},
      {"taken again on focus", {{Step::host, allLocks, numLockBit}, {Step::host, allLocks, capsLockBit}}, capsLockBit},
      {"the program's write wins",
       {{Step::host, allLocks, numLockBit}, {Step::write, capsLockBit | shiftBits}, {Step::host, allLocks, numLockBit}},
       capsLockBit | shiftBits},
      {"other bits survive the host's", {{Step::write, shiftBits}, {Step::host, allLocks, numLockBit}}, shiftBits},
      {"taken once, then no more",
       {{Step::host, numLockBit | capsLockBit, numLockBit}, {Step::stop}, {Step::host, allLocks, capsLockBit}},
       numLockBit},
  };
  for (const Case& c : cases) EXPECT_EQ(after(c.steps), c.expected) << c.what;
}

TEST(ShiftFlagByte, ALockKeyTogglesItsBitButNotByAutoRepeat) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    uint8_t expected;
  } const cases[] = {
      {"one press", {{Step::lockKey, numLockBit}}, numLockBit},
      {"two presses", {{Step::lockKey, numLockBit}, {Step::lockKey, numLockBit}}, 0},
      {"held down", {{Step::lockKey, capsLockBit}, {Step::repeatedLockKey, capsLockBit}}, capsLockBit},
      {"after the program's write",
       {{Step::write, numLockBit | shiftBits}, {Step::lockKey, numLockBit}, {Step::lockKey, scrollLockBit}},
       shiftBits | scrollLockBit},
      {"on top of the host's",
       {{Step::host, allLocks, numLockBit}, {Step::lockKey, capsLockBit}},
       numLockBit | capsLockBit},
  };
  for (const Case& c : cases) EXPECT_EQ(after(c.steps), c.expected) << c.what;
}

TEST(BusyWait, ThePromptsTwoWaitsLast160And600Ms) {
  EXPECT_DOUBLE_EQ(busyWaitMs(1600), 160.0);
  EXPECT_DOUBLE_EQ(busyWaitMs(6000), 600.0);
  EXPECT_DOUBLE_EQ(busyWaitMs(0), 0.0);
  EXPECT_DOUBLE_EQ(busyWaitMs(-5), 0.0);
}

}  // namespace
