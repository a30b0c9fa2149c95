// The frame clock of the window and the web page: the blink phases, a frame per change at most once a
// refresh, and what is due while the program sleeps.
#include <gtest/gtest.h>

#include "platform/FramePacing.h"
#include "platform/ShownFrame.h"

using namespace crossnumber;

namespace {

// Feeds the frame clock made-up times in milliseconds, so no test has to sleep. wanted tells
// whether the picture is out of date and mayShow whether the refresh interval has passed; shown
// records a frame, and nextDue works from that record. ShownFrame compares the memory with the
// frame before it and returns the span of rows to send.
constexpr double half = FramePacing::blinkHalfPeriodMs;

TEST(FramePacing, BlinkTurnsEveryHalfPeriodFromTheStart) {
  FramePacing pacing(1000);
  struct Case {
    double at;
    bool on;
    double nextTurn;
  } const cases[] = {
      {1000, true, 1000 + half},
      {1000 + half - 0.5, true, 1000 + half},
      {1000 + half, false, 1000 + 2 * half},
      {1000 + 2 * half + 1, true, 1000 + 3 * half},
  };
  // Phases count from the start time 1000, not from zero. The turn belongs to the new phase: at
  // 1000 + half the blink is already off.
  for (const Case& c : cases) {
    EXPECT_EQ(pacing.blinkOn(c.at), c.on) << c.at;
    EXPECT_DOUBLE_EQ(pacing.nextBlinkTurn(c.at), c.nextTurn) << c.at;
  }
}

TEST(FramePacing, AGraphicsScreenShownIsDueAgainOnlyWhenItChanges) {
  FramePacing pacing(0, 10);
  DisplayMemory memory;
  EXPECT_TRUE(pacing.wanted(memory, 0));
  EXPECT_TRUE(pacing.mayShow(0));
  pacing.shown(memory, true, 0);
  EXPECT_FALSE(pacing.wanted(memory, 5000));
  EXPECT_EQ(pacing.nextDue(memory, 5000), FramePacing::never);

  memory.touch();
  EXPECT_TRUE(pacing.wanted(memory, 4));
  EXPECT_FALSE(pacing.mayShow(4));
  EXPECT_DOUBLE_EQ(pacing.nextDue(memory, 4), 10);  // held back to the next refresh
  // The refresh at 10 has gone by, so the change is due at once: the answer is the time asked
  // about, never one already past.
  EXPECT_DOUBLE_EQ(pacing.nextDue(memory, 12), 12);
}

TEST(FramePacing, TextModeIsDueAtEveryBlinkTurn) {
  FramePacing pacing(0, 10);
  DisplayMemory memory;
  memory.mode = ScreenMode::text0;
  pacing.shown(memory, pacing.blinkOn(20), 20);
  EXPECT_FALSE(pacing.wanted(memory, 100));
  EXPECT_DOUBLE_EQ(pacing.nextDue(memory, 100), half);
  EXPECT_TRUE(pacing.wanted(memory, half));
}

TEST(ShownFrame, OnlyTheRowsAGraphicsFrameChangedAreSent) {
  ShownFrame frame;
  DisplayMemory memory;
  RowSpan first = frame.update(memory, true);
  EXPECT_EQ(first.first, 0);
  EXPECT_EQ(first.last, frameHeight - 1);
  EXPECT_TRUE(frame.update(memory, true).empty());

  memory.pixel(3, 40) = 12;
  memory.pixel(639, 47) = 9;
  // Both ends count, and the span also takes in the unchanged rows 41 to 46.
  RowSpan changed = frame.update(memory, true);
  EXPECT_EQ(changed.first, 40);
  EXPECT_EQ(changed.last, 47);
  EXPECT_EQ(frame.row(40)[3], 12);
  EXPECT_EQ(frame.row(47)[639], 9);

  memory.mode = ScreenMode::text0;
  EXPECT_EQ(frame.update(memory, true).count(), frameHeight);
  memory.mode = ScreenMode::graphics12;
  EXPECT_EQ(frame.update(memory, true).count(), frameHeight);  // back from text mode: all of it
}

}  // namespace
