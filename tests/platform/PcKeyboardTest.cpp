// The PC keyboard every backend shares: the bytes of each named key under both NumLock states, the
// type-ahead buffer (translation when taken, the full buffer) and typed text in code page 437.
#include <gtest/gtest.h>

#include <string>

#include "platform/PcKeyboard.h"

using namespace crossnumber;

namespace {

// Checks how named keys turn into PC key strings, first directly through pcKeyBytes and then
// through TypeAheadBuffer, which holds keypad keys undecided until take is told the lock state.
// The last tests cover typed UTF-8 text, which has to end up as single bytes of code page 437.
// Extended keys are two bytes, a zero and then the scan code; the helper builds them from an
// initializer list because a string made from a C literal would end at the zero. An empty string
// means no key throughout.
std::string two(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

TEST(PcKeyboard, EveryNamedKeyGivesThePcBytesUnderBothNumLockStates) {
  struct Case {
    PcKey key;
    std::string numLockOn;
    std::string numLockOff;
  };
  const Case cases[] = {
      {PcKey::up, two(72), two(72)},     {PcKey::down, two(80), two(80)},
      {PcKey::left, two(75), two(75)},   {PcKey::right, two(77), two(77)},
      {PcKey::home, two(71), two(71)},   {PcKey::end, two(79), two(79)},
      {PcKey::pageUp, two(73), two(73)}, {PcKey::pageDown, two(81), two(81)},
      {PcKey::insert, two(82), two(82)}, {PcKey::del, two(83), two(83)},
      {PcKey::f1, two(59), two(59)},     {PcKey::f5, two(63), two(63)},
      {PcKey::f10, two(68), two(68)},    {PcKey::enter, "\r", "\r"},
      {PcKey::escape, "\x1B", "\x1B"},   {PcKey::backspace, "\b", "\b"},
      {PcKey::tab, "\t", "\t"},          {PcKey::padDivide, "/", "/"},
      {PcKey::padMultiply, "*", "*"},    {PcKey::padMinus, "-", "-"},
      {PcKey::padPlus, "+", "+"},        {PcKey::padEnter, "\r", "\r"},
      {PcKey::pad0, "0", two(82)},       {PcKey::pad1, "1", two(79)},
      {PcKey::pad2, "2", two(80)},       {PcKey::pad3, "3", two(81)},
      {PcKey::pad4, "4", two(75)},       {PcKey::pad5, "5", ""},
      {PcKey::pad6, "6", two(77)},       {PcKey::pad7, "7", two(71)},
      {PcKey::pad8, "8", two(72)},       {PcKey::pad9, "9", two(73)},
      {PcKey::padDecimal, ".", two(83)},
  };
  // The trace prints the enum value of the key, since a failure inside the loop would otherwise
  // not say which row of the table it belongs to.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key));
    EXPECT_EQ(pcKeyBytes(c.key, numLockBit), c.numLockOn);
    EXPECT_EQ(pcKeyBytes(c.key, 0), c.numLockOff);
    // Only the NumLock bit counts: every other bit of the byte set changes nothing.
    EXPECT_EQ(pcKeyBytes(c.key, 0xFF), c.numLockOn);
    // The complement is computed as an int, so the cast cuts it back to one byte: 0x20 becomes
    // 0xDF, every bit set but NumLock.
    EXPECT_EQ(pcKeyBytes(c.key, static_cast<uint8_t>(~numLockBit)), c.numLockOff);
  }
  // Function keys count from 1 and their scan codes run on without a gap: F1 is 58 + 1 = 59 and
  // F10 is 58 + 10 = 68.
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(pcKeyBytes(functionKey(n), 0), two(58 + n)) << "F" << n;
}

TEST(PcKeyboard, LockBitsStandWhereThePcShiftFlagByteHasThem) {
  static_assert(scrollLockBit == 0x10 && numLockBit == 0x20 && capsLockBit == 0x40);
  EXPECT_EQ(keys::left, two(75));
}

TEST(TypeAheadBuffer, KeypadKeysBecomeWhatTheLockSaysWhenTaken) {
  TypeAheadBuffer buffer;
  buffer.push(PcKey::pad4);
  buffer.push(PcKey::pad4);
  buffer.push("a");
  // Typed with NumLock on, taken after the program switched it off: a cursor key.
  EXPECT_EQ(buffer.take(0), two(75));
  // The same key was pushed twice, and the lock state given to each take decides alone. A buffer
  // that translated on push would give the same answer both times.
  EXPECT_EQ(buffer.take(numLockBit), "4");
  EXPECT_EQ(buffer.take(0), "a");
  EXPECT_EQ(buffer.take(0), "");
  EXPECT_TRUE(buffer.empty());
}

TEST(TypeAheadBuffer, APointerPressKeepsItsPlaceAmongTheKeys) {
  TypeAheadBuffer buffer;
  buffer.push("7");
  buffer.push(GamePixel{100, 116});
  buffer.push(PcKey::pad4);
  EXPECT_EQ(buffer.take(0), "7");
  // A press travels through the buffer as a string like any key, and pointerPressIn turns it back
  // into its pixel. It must come out second, between the typed 7 and the keypad key.
  EXPECT_EQ(pointerPressIn(buffer.take(0)), (GamePixel{100, 116}));
  EXPECT_EQ(buffer.take(0), two(75));
}

TEST(TypeAheadBuffer, AKeyThatGivesNothingIsPassedOver) {
  TypeAheadBuffer buffer;
  buffer.push(PcKey::pad5);
  buffer.push(PcKey::pad5);
  buffer.push(PcKey::up);
  // One take skips both keypad fives, which give nothing without NumLock, and goes on to the
  // cursor key behind them. Returning an empty string at the first five would look like an empty
  // buffer while a real key was waiting.
  EXPECT_EQ(buffer.take(0), two(72));
  EXPECT_TRUE(buffer.empty());
  buffer.push(PcKey::pad5);
  EXPECT_EQ(buffer.take(0), "");
  buffer.push(PcKey::pad5);
  EXPECT_EQ(buffer.take(numLockBit), "5");
}

TEST(TypeAheadBuffer, AFullBufferDropsTheNewestKeysAndKeepsTheOrder) {
  TypeAheadBuffer buffer;
  // The digits repeat 0 to 9, so the order can be checked on the way out. If the two refused
  // pushes overwrote the oldest keys instead, the first take would no longer give '0'.
  for (std::size_t i = 0; i < TypeAheadBuffer::capacity; ++i)
    ASSERT_TRUE(buffer.push(std::string(1, static_cast<char>('0' + i % 10))));
  EXPECT_FALSE(buffer.push("x"));
  EXPECT_FALSE(buffer.push(PcKey::up));
  for (std::size_t i = 0; i < TypeAheadBuffer::capacity; ++i)
    ASSERT_EQ(buffer.take(0), std::string(1, static_cast<char>('0' + i % 10))) << i;
  EXPECT_EQ(buffer.take(0), "");
  // Once drained, the buffer accepts keys again, so being full is not a lasting state.
  EXPECT_TRUE(buffer.push(PcKey::up));
}

TEST(TypedText, Utf8BecomesCodePage437AndWhatItLacksIsDropped) {
  struct Case {
    const char* utf8;
    std::string cp437;
  };
  const Case cases[] = {
      {"q", "q"},
      {"Q7 /?", "Q7 /?"},
      {"\xC3\xA9", "\x82"},      // é
      {"\xE2\x96\x91", "\xB0"},  // ░
      {"a\xE2\x82\xAC"
       "b",
       "ab"},                    // € has no byte
      {"\xF0\x9F\x98\x80", ""},  // an emoji
      {"\xC3", ""},              // cut off
      {"\xC3\x41", "A"},         // bad continuation: the A stays
      {"\xC0\xAF", ""},          // over-long '/'
      {"\xE0\x80\xAF", ""},      // over-long '/'
      {"\xED\xA0\x80", ""},      // a surrogate
      {"\xF4\x90\x80\x80", ""},  // beyond U+10FFFF
      {"\x80\xBF"
       "z",
       "z"},  // stray continuation bytes
  };
  for (const Case& c : cases) EXPECT_EQ(cp437FromUtf8(c.utf8), c.cp437) << c.utf8;
}

TEST(TypedText, SingleCharacterOnlyForExactlyOneCharacterCodePage437Has) {
  EXPECT_EQ(singleCp437Character("a"), uint8_t{'a'});
  EXPECT_EQ(singleCp437Character("\xC3\xA9"), uint8_t{0x82});
  EXPECT_EQ(singleCp437Character(""), std::nullopt);
  EXPECT_EQ(singleCp437Character("ab"), std::nullopt);
  // Key names such as "Shift" are several characters long and must not be taken for typed text.
  EXPECT_EQ(singleCp437Character("Shift"), std::nullopt);
  EXPECT_EQ(singleCp437Character("\xC3"), std::nullopt);
  EXPECT_EQ(singleCp437Character("\xE2\x82\xAC"), std::nullopt);
}

}  // namespace
