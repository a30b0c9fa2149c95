// The run as a whole: the lock handling around the puzzle screen, the title key, quitting and closing.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "app/MainSequence.h"
#include "platform/headless/HeadlessPlatform.h"

using namespace crossnumber;

namespace {

struct LockCase {
  const char* name;
  uint8_t atStart;
  std::optional<uint8_t> playerSetsDuringPuzzle;  // the flag byte after the player pressed lock keys
  uint8_t duringPuzzle;
  uint8_t atEnd;
  std::vector<uint8_t> writes;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

class KeyboardLockTest : public ::testing::TestWithParam<LockCase> {};

TEST_P(KeyboardLockTest, NumLockIsOffForThePuzzleAndRestoredAfter) {
  const LockCase& c = GetParam();
  HeadlessPlatform platform("x|puzzle|q");
  platform.shiftFlags = c.atStart;
  std::optional<uint8_t> seen;
  platform.onMarker = [&](const std::string&, const DisplayMemory&) {
    seen = platform.shiftFlags;
    if (c.playerSetsDuringPuzzle) platform.shiftFlags = *c.playerSetsDuringPuzzle;
  };
  EXPECT_EQ(runGame(platform), 0);
  ASSERT_TRUE(seen);
  EXPECT_EQ(*seen, c.duringPuzzle);
  EXPECT_EQ(platform.shiftFlags, c.atEnd);
  EXPECT_EQ(platform.flagWrites, c.writes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyboardLockTest,
    ::testing::Values(LockCase{"NumLockOn", 0x20, std::nullopt, 0x00, 0x20, {0x00, 0x20}},
                      LockCase{"NumLockOff", 0x00, std::nullopt, 0x00, 0x00, {}},
                      LockCase{"OffThenPlayerSwitchesItOn", 0x00, 0x20, 0x00, 0x20, {}},
                      LockCase{"OnThenPlayerSwitchesItOnAgain", 0x20, 0x20, 0x00, 0x00, {0x00, 0x00}},
                      // Shift and the other bits stay as they are; only the NumLock bit is ever inverted.
                      LockCase{"OtherBitsKept", 0x2B, std::nullopt, 0x0B, 0x2B, {0x0B, 0x2B}},
                      // CapsLock is left on, for the puzzle and after it.
                      LockCase{"CapsLockOn", 0x40, std::nullopt, 0x40, 0x40, {0x40}},
                      LockCase{"BothOn", 0x60, std::nullopt, 0x40, 0x60, {0x40, 0x40, 0x60}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MainSequenceTest, TheKeyThatEndsTheTitleNeverReachesTheKeyLoop) {
  // "q" ends the title; with nothing after it the key loop never sees a Q and the script runs out.
  HeadlessPlatform titleOnly("q");
  EXPECT_EQ(runGame(titleOnly), 0);
  EXPECT_TRUE(titleOnly.quitRequested());

  HeadlessPlatform quitInPuzzle("qq");
  EXPECT_EQ(runGame(quitInPuzzle), 0);
  EXPECT_FALSE(quitInPuzzle.quitRequested());
}

TEST(MainSequenceTest, QuittingEndsInTextModeWithStatusZero) {
  for (const char* script : {"xq", "xQ", "x", ""}) {
    SCOPED_TRACE(script);
    HeadlessPlatform platform(script);
    EXPECT_EQ(runGame(platform), 0);
    ASSERT_TRUE(platform.finished);
    EXPECT_EQ(platform.finalMemory->mode, ScreenMode::text0);
  }
}

TEST(MainSequenceTest, ClosingTheWindowOnTheTitleLeavesTheLocksAlone) {
  HeadlessPlatform platform("");
  platform.shiftFlags = 0x20;
  EXPECT_EQ(runGame(platform), 0);
  EXPECT_TRUE(platform.flagWrites.empty());
  EXPECT_EQ(platform.shiftFlags, 0x20);
}

TEST(MainSequenceTest, ClosingTheWindowOnThePuzzleScreenRestoresNumLock) {
  HeadlessPlatform platform("x");
  platform.shiftFlags = 0x20;
  EXPECT_EQ(runGame(platform), 0);
  EXPECT_EQ(platform.shiftFlags, 0x20);
  EXPECT_EQ(platform.finalMemory->mode, ScreenMode::text0);
}

}  // namespace
