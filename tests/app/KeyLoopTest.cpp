// The key loop's dispatch: which keys do what, what each action prints and stores, and where it leaves
// the text cursor.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/CellCursor.h"
#include "app/KeyDispatch.h"
#include "app/KeyLoop.h"
#include "board/Board.h"
#include "board/CursorBar.h"
#include "display/Services.h"
#include "platform/headless/HeadlessPlatform.h"
#include "puzzle/PuzzleData.h"
#include "support/PixelChecks.h"
#include "support/TextCells.h"

using namespace crossnumber;

namespace {

// The puzzle screen as far as the key loop needs it: mode 12, the puzzle viewport and the board.
class KeyLoopTest : public ::testing::Test {
 protected:
  // Fatal assertions can't be used in a constructor, so a failed mode or viewport call is reported
  // and the test still runs on.
  KeyLoopTest() {
    EXPECT_EQ(services.graphics.setScreenMode(12), Status::ok);
    EXPECT_EQ(services.graphics.setViewport(0, 56, 639, 479), Status::ok);
    // The fill covers every pixel, so it has to come before drawBoard; after it, the board would
    // be gone.
    services.memory.pixels.fill(7);  // the grey backdrop under the board
    drawBoard(services, puzzleData);
  }

  // Returns only when the loop ends, so anything to be checked in the middle of play has to be
  // hung on platform.onMarker before this call.
  void run() { runKeyLoop(services, puzzleData, slots, cursor); }

  HeadlessPlatform platform;
  // Members are initialised in the order they are declared, so platform has to stay above
  // services, which is built from it.
  Services services{platform};
  EntrySlots slots;
  CellCursor cursor{1, 1, 0, 0};  // the loop puts it on its first cell
};

// What a key is expected to do when pressed on the start cell. The four directions share the
// default branch of the switch and are told apart by the position check after it.
enum class Effect { nothing, digit, blank, quit, solution, up, down, right, left };

// The name becomes the suffix of the test's name, so it has to be unique in the table and made of
// letters and digits. The key is a std::string because it may hold a zero byte.
struct KeyCase {
  const char* name;
  std::string key;
  Effect effect;
};

// Builds the string from a list of two chars, which keeps a leading zero byte. A string made from
// a C literal would stop there: raw(0, 72) has length 2, while one made from "\0H" would be empty.
std::string raw(int first, int second) { return std::string{static_cast<char>(first), static_cast<char>(second)}; }

// The last four rows have a small letter's code as their second byte. Upper-casing takes 32 off
// it, which gives a cursor key's code: 0x68 is 104, and 104 - 32 = 72, the code in the Up row.
const std::vector<KeyCase> keyCases = {
    {"One", "1", Effect::digit},
    {"Five", "5", Effect::digit},
    {"Nine", "9", Effect::digit},
    {"Zero", "0", Effect::nothing},
    {"Colon", ":", Effect::nothing},  // the byte after "9"
    {"DigitWithSecondByte", "1x", Effect::nothing},
    {"EmptyPoll", "", Effect::nothing},
    {"LetterA", "a", Effect::nothing},
    {"LetterZ", "Z", Effect::nothing},
    {"LetterH", "h", Effect::nothing},
    {"Enter", "\r", Effect::nothing},
    {"Escape", "\x1b", Effect::nothing},
    {"Backspace", "\b", Effect::nothing},
    {"Tab", "\t", Effect::nothing},
    {"HighByte", "\xB0", Effect::nothing},
    {"Home", raw(0, 71), Effect::nothing},
    {"End", raw(0, 79), Effect::nothing},
    {"PageUp", raw(0, 73), Effect::nothing},
    {"PageDown", raw(0, 81), Effect::nothing},
    {"Insert", raw(0, 82), Effect::nothing},
    {"Delete", raw(0, 83), Effect::nothing},
    {"F1", raw(0, 59), Effect::nothing},
    {"F10", raw(0, 68), Effect::nothing},
    {"ZeroThenSpace", raw(0, 32), Effect::nothing},
    {"ExtendedPrefixUp", raw(0xE0, 72), Effect::nothing},
    {"Space", " ", Effect::blank},
    {"Slash", "/", Effect::solution},
    {"QuestionMark", "?", Effect::solution},
    {"CapitalQ", "Q", Effect::quit},
    {"SmallQ", "q", Effect::quit},
    {"Up", raw(0, 72), Effect::up},
    {"Down", raw(0, 80), Effect::down},
    {"Right", raw(0, 77), Effect::right},
    {"Left", raw(0, 75), Effect::left},
    {"UpFromSmallH", raw(0, 0x68), Effect::up},
    {"DownFromSmallP", raw(0, 0x70), Effect::down},
    {"RightFromSmallM", raw(0, 0x6D), Effect::right},
    {"LeftFromSmallK", raw(0, 0x6B), Effect::left},
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// KeyCase.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class KeyCaseTest : public KeyLoopTest, public ::testing::WithParamInterface<KeyCase> {};

// One key on the start cell (7, 11), then Q.
TEST_P(KeyCaseTest, KeyOnTheStartCell) {
  const KeyCase& c = GetParam();
  DisplayMemory before;
  bool after = false;
  // The lambda runs inside run() and captures the locals by reference, so they have to be declared
  // in this scope and outlive that call.
  platform.onMarker = [&](const std::string& name, const DisplayMemory& memory) {
    if (name == "before") {
      // A full copy is kept, since the display goes on changing once the key is handled.
      before = memory;
      return;
    }
    after = true;
    // The text cursor is back on the cell after every action.
    EXPECT_EQ(memory.cursorRow, cursor.row);
    EXPECT_EQ(memory.cursorColumn, cursor.column);
    int used = 0;
    // Counts the filled slots, so a key stored in a second or a wrong slot is noticed as well as a
    // missing one.
    for (int k = 1; k <= 12; ++k) used += !slots.get(k).empty();
    switch (c.effect) {
      case Effect::nothing:
        // An ignored key must not draw at all. Comparing pixels would let a redraw with the same
        // result pass.
        EXPECT_EQ(memory.version, before.version) << "something was drawn";
        EXPECT_EQ(used, 0);
        break;
      case Effect::digit:
        EXPECT_TRUE(cellShows(memory, 7, 11, static_cast<uint8_t>(c.key[0]), 11));
        EXPECT_EQ(slots.get(1), c.key);
        EXPECT_EQ(used, 1);
        break;
      case Effect::blank:
        EXPECT_TRUE(cellShows(memory, 7, 11, 0xB0, 15));
        // The untouched cell already shows the shaded glyph, so blanking it leaves the picture as
        // it was, while slot 1 goes from empty to a space.
        EXPECT_TRUE(samePicture(memory.pixels, before.pixels));
        EXPECT_EQ(slots.get(1), " ");
        EXPECT_EQ(used, 1);
        break;
      case Effect::solution:
        // By this marker the extra Space has ended the view, so the board has to be back in full
        // and that Space must not have been stored.
        EXPECT_TRUE(samePicture(memory.pixels, before.pixels));
        EXPECT_EQ(used, 0);
        break;
      case Effect::quit:
        ADD_FAILURE() << "the loop went on after the key";
        break;
      default:
        EXPECT_EQ(used, 0);
        break;
    }
    int expectedRow = 7, expectedColumn = 11;
    // The hidden cells of text column 11 are on rows 7, 11 and 15, so Up from the first wraps to
    // the last. Row 7 has no hidden cell further left, so Left goes on to the next row's first
    // one, at (9, 7).
    if (c.effect == Effect::up) expectedRow = 15;
    if (c.effect == Effect::down) expectedRow = 11;
    if (c.effect == Effect::right) expectedColumn = 19;
    if (c.effect == Effect::left) expectedRow = 9, expectedColumn = 7;
    EXPECT_EQ(cursor.row, expectedRow);
    EXPECT_EQ(cursor.column, expectedColumn);
  };
  platform.addScript("|before|");
  platform.addKey(c.key);
  // The solution view swallows keys until a Space, so without this one the closing Q would be
  // lost.
  if (c.effect == Effect::solution) platform.addKey(" ");
  platform.addScript("|after|Q");
  run();
  // Without this check a marker that is not reached would skip all the expectations above and the
  // test would still pass. For a quitting key it has to be missed, with the rest of the script
  // unread.
  EXPECT_EQ(after, c.effect != Effect::quit);
  EXPECT_EQ(platform.scriptUsedUp(), c.effect != Effect::quit);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyCaseTest, ::testing::ValuesIn(keyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyDispatchTest, UpperCasingTouchesOnlySmallLettersInEveryByte) {
  EXPECT_EQ(upperCaseKey("q"), "Q");
  // The characters on both sides of the range: "`" comes just before "a" and "{" just after "z".
  EXPECT_EQ(upperCaseKey("az{`"), "AZ{`");
  EXPECT_EQ(upperCaseKey(raw(0, 0x6B)), raw(0, 75));
  // These are the codes of "a" and "z" with the top bit set, which would be changed if that bit
  // were ignored.
  EXPECT_EQ(upperCaseKey(raw(0xE1, 0xFA)), raw(0xE1, 0xFA));  // bytes from 0x80 stay
  EXPECT_EQ(upperCaseKey(""), "");
}

TEST(KeyDispatchTest, StoreEntryFindsTheSlotOfTheCursorCell) {
  struct Case {
    int row, column;
    int slot;
  };
  // Slots are numbered row by row from the left. Grid row r is on text row 2r + 5 and grid column
  // c on text column 4c + 3, so row 1, column 2 gives (7, 11).
  const Case cases[] = {{7, 11, 1},  {7, 19, 2}, {9, 7, 3},   {9, 15, 4},   {9, 23, 5},   {11, 11, 6},
                        {11, 19, 7}, {13, 7, 8}, {13, 15, 9}, {13, 23, 10}, {15, 11, 11}, {15, 19, 12}};
  for (const Case& c : cases) {
    EntrySlots slots;
    storeEntry(slots, CellCursor{c.row, c.column, 0, 0}, "6");
    // Starts at 0 so that an entry landing in slot 0 is caught too.
    for (int k = 0; k <= 12; ++k) EXPECT_EQ(slots.get(k), k == c.slot ? "6" : "") << c.slot << " " << k;
  }
  // A given cell and a place off the board store nothing.
  for (auto [row, column] : {std::pair{7, 7}, {11, 15}, {8, 11}, {0, 0}}) {
    EntrySlots slots;
    storeEntry(slots, CellCursor{row, column, 0, 0}, "6");
    for (int k = 0; k <= 12; ++k) EXPECT_EQ(slots.get(k), "") << row << "," << column;
  }
}

TEST_F(KeyLoopTest, StartsOnTheFirstHiddenCellWithTheBarUnderIt) {
  platform.addScript("|start|q");
  bool seen = false;
  platform.onMarker = [&](const std::string&, const DisplayMemory& memory) {
    seen = true;
    EXPECT_EQ(cursor.row, 7);
    EXPECT_EQ(cursor.column, 11);
    EXPECT_EQ(cursor.barX, 80);
    EXPECT_EQ(cursor.barY, 58);
    EXPECT_EQ(memory.cursorRow, 7);
    EXPECT_EQ(memory.cursorColumn, 11);
    for (int x = 80; x <= 88; ++x) EXPECT_TRUE(pixelIs(memory, x, 114, cursorBarColour)) << "the bar";
  };
  run();
  EXPECT_TRUE(seen);
}

TEST_F(KeyLoopTest, EntriesAreStoredAsTypedWithoutAnyCheck) {
  // 4 repeats a given of grid row 1, 7 replaces it, 1 in slot 2 differs from the solution, Space blanks
  // slot 1 for good: each slot keeps the last key stored in it.
  platform.addScript("4|four|7|seven|{right}1|one|{left} |blank|q");
  std::vector<std::string> seen;
  platform.onMarker = [&](const std::string& name, const DisplayMemory& memory) {
    seen.push_back(name);
    if (name == "four") {
      EXPECT_TRUE(cellShows(memory, 7, 11, '4', 11));
      EXPECT_EQ(slots.get(1), "4");
    } else if (name == "seven") {
      EXPECT_TRUE(cellShows(memory, 7, 11, '7', 11));
      EXPECT_EQ(slots.get(1), "7");
    } else if (name == "one") {
      EXPECT_TRUE(cellShows(memory, 7, 19, '1', 11));
      EXPECT_TRUE(cellShows(memory, 7, 11, '7', 11));
      EXPECT_EQ(slots.get(2), "1");
    } else if (name == "blank") {
      EXPECT_TRUE(cellShows(memory, 7, 11, 0xB0, 15));
      EXPECT_TRUE(cellShows(memory, 7, 19, '1', 11));
      EXPECT_EQ(slots.get(1), " ");
    }
    EXPECT_EQ(memory.cursorRow, cursor.row) << name;
    EXPECT_EQ(memory.cursorColumn, cursor.column) << name;
  };
  run();
  // Comparing the whole list also proves that each marker was reached, once and in this order.
  EXPECT_EQ(seen, (std::vector<std::string>{"four", "seven", "one", "blank"}));
  EXPECT_EQ(slots.get(1), " ");
  EXPECT_EQ(slots.get(2), "1");
  for (int k : {0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) EXPECT_EQ(slots.get(k), "") << k;
}

TEST_F(KeyLoopTest, TheSolutionViewSwallowsItsKeysAndPlayGoesOnOnTheSameCell) {
  // Q, / , a digit and a cursor key during the view are lost; after the Space that ends it the cursor is
  // on the same cell, and the next Space and digit go into that cell.
  platform.addScript("{down}2/q/3{right} |back| |blank|8|typed|q");
  struct Expected {
    std::string slot;
    uint8_t glyph;
    int colour;
  };
  const std::map<std::string, Expected> expected = {
      {"back", {"2", '2', 11}}, {"blank", {" ", 0xB0, 15}}, {"typed", {"8", '8', 11}}};
  int seen = 0;
  platform.onMarker = [&](const std::string& name, const DisplayMemory& memory) {
    ++seen;
    // An unexpected marker name makes at() throw, which fails the test.
    const Expected& e = expected.at(name);
    EXPECT_EQ(cursor.row, 11) << name;
    EXPECT_EQ(cursor.column, 11) << name;
    EXPECT_EQ(memory.cursorRow, 11) << name;
    EXPECT_EQ(memory.cursorColumn, 11) << name;
    EXPECT_EQ(slots.get(6), e.slot) << name;
    EXPECT_TRUE(cellShows(memory, 11, 11, e.glyph, e.colour)) << name;
    for (int x = 80; x <= 88; ++x) EXPECT_TRUE(pixelIs(memory, x, 16 * 11 + 2, cursorBarColour)) << name << ": the bar";
  };
  run();
  EXPECT_EQ(seen, 3);
  for (int k = 0; k <= 12; ++k)
    if (k != 6) {
      EXPECT_EQ(slots.get(k), "") << k;
    }
  // Had the q inside the view ended the loop, the rest of the script would be left over.
  EXPECT_TRUE(platform.scriptUsedUp());
}

}  // namespace
