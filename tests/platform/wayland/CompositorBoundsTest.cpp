// What a compositor sends, bounded: scales, sizes and repeat rates clamped into what a real screen and
// keyboard can be, each kind of refusal said once.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/wayland/CompositorBounds.h"

using namespace crossnumber;

namespace {

// A factor inside 1 to 8 comes back as it is with changed false; one outside moves to the nearer
// end and sets changed, so 9 gives 8 and -3 gives 1.
TEST(CompositorBounds, ClampsScalesIntoOneToEight) {
  const struct {
    int32_t factor;
    int scale;
    bool changed;
  } cases[] = {{1, 1, false}, {2, 2, false}, {8, 8, false},        {9, 8, true},        {1000, 8, true},
               {0, 1, true},  {-3, 1, true}, {INT32_MIN, 1, true}, {INT32_MAX, 8, true}};
  for (const auto& c : cases) {
    // The checks below don't stop the loop, so the trace tells which row failed.
    SCOPED_TRACE(c.factor);
    Bounded<int> scale = boundedOutputScale(c.factor);
    EXPECT_EQ(scale.value, c.scale);
    EXPECT_EQ(scale.changed, c.changed);
  }
}

// Zero passes through unflagged instead of rising to the minimum of 120, while 1 and 60 do rise.
// UINT32_MAX must end at 960: turned into a signed int before the comparison it would be -1 and
// come out as 120.
TEST(CompositorBounds, ClampsFractionalScalesKeepingNotSaid) {
  const struct {
    uint32_t scale120;
    int value;
    bool changed;
  } cases[] = {{0, 0, false},      {120, 120, false}, {150, 150, false}, {960, 960, false},
               {10000, 960, true}, {60, 120, true},   {1, 120, true},    {UINT32_MAX, 960, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale120);
    Bounded<int> scale = boundedScale120(c.scale120);
    EXPECT_EQ(scale.value, c.value);
    EXPECT_EQ(scale.changed, c.changed);
  }
}

// Each side is clamped on its own, and one flag covers both: -1 by 480 keeps its height, gives 0
// by 480 and is marked changed. A zero side is within range and is not marked.
TEST(CompositorBounds, ClampsSizesToTheLargestScreenSide) {
  const struct {
    int32_t width, height;
    PixelSize size;
    bool changed;
  } cases[] = {{0, 0, {0, 0}, false},
               {640, 480, {640, 480}, false},
               {16384, 16384, {16384, 16384}, false},
               {100000, 100000, {16384, 16384}, true},
               {-1, 480, {0, 480}, true},
               {INT32_MAX, INT32_MIN, {16384, 0}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Bounded<PixelSize> size = boundedSize(c.width, c.height);
    EXPECT_EQ(size.value.width, c.size.width);
    EXPECT_EQ(size.value.height, c.size.height);
    EXPECT_EQ(size.changed, c.changed);
  }
}

TEST(CompositorBounds, CapsTheRepeatRateAndDelay) {
  EXPECT_EQ(boundedRepeatRate(25).value, 25);
  EXPECT_FALSE(boundedRepeatRate(25).changed);
  EXPECT_EQ(boundedRepeatRate(0).value, 0);  // no repeat, as the protocol says
  EXPECT_EQ(boundedRepeatRate(INT32_MAX).value, maxRepeatRate);
  EXPECT_TRUE(boundedRepeatRate(INT32_MAX).changed);
  // A negative rate falls to 0, which turns repeat off.
  EXPECT_EQ(boundedRepeatRate(-5).value, 0);
  EXPECT_EQ(boundedRepeatDelay(600).value, 600);
  EXPECT_EQ(boundedRepeatDelay(INT32_MAX).value, maxRepeatDelayMs);
  EXPECT_EQ(boundedRepeatDelay(-1).value, 0);
}

TEST(CompositorBounds, SaysEachKindOfRefusalOnceOnItsOwnLine) {
  CompositorRefusals refusals;
  std::vector<std::string> lines;
  refusals.setSink([&lines](const std::string& line) { lines.push_back(line); });
  refusals.refuse(CompositorRefusals::Kind::size, "size one");
  refusals.refuse(CompositorRefusals::Kind::size, "size two");
  refusals.refuse(CompositorRefusals::Kind::keymap, "keymap one");
  // A thousand refusals of one kind add a single line, so a compositor repeating a bad value can't
  // flood the output.
  for (int i = 0; i < 1000; ++i) refusals.refuse(CompositorRefusals::Kind::outputScale, "scale");
  ASSERT_EQ(lines.size(), 3u);
  // The first text of a kind is the one kept, so "size two" never appears. The prefix and newline
  // are added to the bare text passed in.
  EXPECT_EQ(lines[0], "crossnumber: size one\n");
  EXPECT_EQ(lines[1], "crossnumber: keymap one\n");
  EXPECT_EQ(lines[2], "crossnumber: scale\n");
}

}  // namespace
