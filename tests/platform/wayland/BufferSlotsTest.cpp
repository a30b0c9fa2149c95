// Which buffer a frame is drawn into: never one the compositor still holds; a third when two are held;
// none past the limit until one comes back; and each buffer redraws what it missed of the others' frames.
#include <gtest/gtest.h>

#include "platform/ShownFrame.h"
#include "platform/wayland/BufferSlots.h"

using namespace crossnumber;

namespace {

constexpr PixelSize size1x{640, 480};

// Draws a frame changing `rows` into the chosen slot and hands it to the compositor.
size_t drawAndSend(BufferSlots& slots, RowSpan rows, PixelSize size = size1x) {
  auto choice = slots.choose(size);
  EXPECT_TRUE(choice);
  if (!choice) return 0;
  EXPECT_FALSE(slots.held(choice->slot));
  slots.drawn(choice->slot, rows);
  slots.attached(choice->slot);
  return choice->slot;
}

TEST(BufferSlots, NeverDrawsIntoAHeldBufferAndMakesAThirdWhenTwoAreHeld) {
  BufferSlots slots;
  size_t first = drawAndSend(slots, allRows);
  size_t second = drawAndSend(slots, {10, 12});  // the compositor holds both, as sway does
  EXPECT_NE(first, second);
  auto third = slots.choose(size1x);
  ASSERT_TRUE(third);
  EXPECT_TRUE(third->make);
  EXPECT_NE(third->slot, first);
  EXPECT_NE(third->slot, second);
  slots.attached(third->slot);
  // All three held: the frame waits.
  EXPECT_FALSE(slots.choose(size1x));
  EXPECT_EQ(slots.count(), BufferSlots::limit);
  // A release: that buffer again, not a new one.
  slots.released(first);
  auto again = slots.choose(size1x);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->slot, first);
  EXPECT_FALSE(again->make);
}

TEST(BufferSlots, ABufferRedrawsTheRowsItMissed) {
  BufferSlots slots;
  size_t a = drawAndSend(slots, allRows);
  size_t b = drawAndSend(slots, {100, 110});
  EXPECT_TRUE(slots.missing(b).empty());
  slots.released(a);
  auto next = slots.choose(size1x);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->slot, a);
  // It missed b's rows: those are drawn with the new frame's own.
  EXPECT_EQ(slots.missing(a).first, 100);
  EXPECT_EQ(slots.missing(a).last, 110);
  slots.drawn(a, {5, 6});
  slots.attached(a);
  EXPECT_TRUE(slots.missing(a).empty());
  EXPECT_EQ(slots.missing(b).first, 5);
  EXPECT_EQ(slots.missing(b).last, 6);
}

TEST(BufferSlots, ABufferHeldOverSeveralFramesRedrawsTheRowsOfEach) {
  BufferSlots slots;
  size_t a = drawAndSend(slots, allRows);
  drawAndSend(slots, {100, 110});  // a and this one held, as sway does: a third is made
  drawAndSend(slots, {300, 302});
  slots.released(a);
  auto next = slots.choose(size1x);
  ASSERT_TRUE(next);
  ASSERT_EQ(next->slot, a);
  // Both frames drawn while it was held: their rows and those between.
  EXPECT_EQ(slots.missing(a).first, 100);
  EXPECT_EQ(slots.missing(a).last, 302);
}

TEST(BufferSlots, ANewSizeRemakesAFreeBufferWhole) {
  BufferSlots slots;
  size_t a = drawAndSend(slots, allRows);
  slots.released(a);
  auto resized = slots.choose({1280, 960});
  ASSERT_TRUE(resized);
  EXPECT_EQ(resized->slot, a);
  EXPECT_TRUE(resized->make);
  EXPECT_TRUE(coversAllRows(slots.missing(a)));
}

TEST(BufferSlots, JoinsRowSpans) {
  EXPECT_TRUE(joined({}, {}).empty());
  EXPECT_EQ(joined({}, {3, 4}).first, 3);
  EXPECT_EQ(joined({1, 2}, {}).last, 2);
  RowSpan both = joined({10, 12}, {3, 4});
  EXPECT_EQ(both.first, 3);
  EXPECT_EQ(both.last, 12);
}

// A slot whose buffer of an old size was let go is made anew at the size asked, and misses every row.
TEST(BufferSlots, AnEmptiedSlotIsMadeAnewAtTheNextSize) {
  BufferSlots slots;
  size_t first = drawAndSend(slots, allRows);
  slots.released(first);
  EXPECT_TRUE(slots.holdsSize(first, size1x));
  slots.emptied(first);
  EXPECT_FALSE(slots.holdsSize(first, size1x));
  constexpr PixelSize size2x{1280, 960};
  auto choice = slots.choose(size2x);
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->slot, first);
  EXPECT_TRUE(choice->make);
  EXPECT_TRUE(coversAllRows(slots.missing(first)));
  EXPECT_TRUE(slots.holdsSize(first, size2x));
  // Even at the size it had before: what it held is gone.
  slots.emptied(first);
  choice = slots.choose(size1x);
  ASSERT_TRUE(choice);
  EXPECT_TRUE(choice->make);
}

}  // namespace
