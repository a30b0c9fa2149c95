// The game's side of the accessibility module: where the session bus is, that a run without assistive
// technology asks no further, and the words the module is handed for each screen.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/atspi/AccessibleScreenOf.h"
#include "platform/atspi/AssistiveTechnology.h"
#include "puzzle/PuzzleSeries.h"
#include "reader/ReaderWords.h"

using namespace crossnumber;

TEST(AccessibilityTest, theBusSocketIsTheFirstUnixAddressOfTheList) {
  struct Case {
    const char* address;
    std::optional<BusSocket> socket;
  } cases[] = {
      {"unix:path=/run/user/1000/bus", BusSocket{"/run/user/1000/bus", false}},
      {"unix:abstract=/tmp/dbus-Xy,guid=0123", BusSocket{"/tmp/dbus-Xy", true}},
      {"unix:guid=0123,path=/tmp/b", BusSocket{"/tmp/b", false}},
      {"tcp:host=localhost,port=1;unix:path=/tmp/second", BusSocket{"/tmp/second", false}},
      {"tcp:host=localhost,port=1", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(busSocketOf(c.address), c.socket) << c.address;
}

// No bus, or one that is switched off, is an answer at once: no assistive technology.
TEST(AccessibilityTest, withoutABusOrWithItSwitchedOffNoAssistiveTechnologyIsOn) {
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
  EXPECT_FALSE(assistiveTechnologyOn(100));
  setenv("NO_AT_BRIDGE", "1", 1);
  EXPECT_FALSE(assistiveTechnologyOn(100));
  unsetenv("NO_AT_BRIDGE");
}

TEST(AccessibilityTest, theBoardsCellsAreNamedByPlaceAndHeldAndGivenOnesAreReadOnly) {
  EntrySlots slots;
  BoardRecord record = boardRecordOf(BoardScreen::puzzle, builtInPuzzle().data, slots, {1, 4});
  record.cells[0][1].entry = '5';
  ScreenView view = screenViewOf(ReadableText{}, &record);
  AccessibleScreen screen = accessibleScreenOf(view, nullptr);
  ASSERT_TRUE(screen.table);
  const AccessibleTable& table = *screen.table;
  EXPECT_EQ(table.name, "Board");
  EXPECT_EQ(table.cells[0][0].name, "Row 1, column 1, 6");
  EXPECT_TRUE(table.cells[0][0].readOnly);
  EXPECT_EQ(table.cells[0][1].name, "Row 1, column 2, hidden, 5");
  EXPECT_EQ(table.cells[0][1].text, "hidden, 5");
  EXPECT_FALSE(table.cells[0][1].readOnly);
  EXPECT_EQ(table.cells[0][3].text, "hidden, empty");
  EXPECT_EQ(table.rowHeaders[0], "row total 31");
  EXPECT_EQ(table.columnHeaders[3], "column total 28");
  EXPECT_EQ((std::pair{table.cursorRow, table.cursorColumn}), (std::pair{1, 4}));
  EXPECT_EQ(screen.heading, "Puzzle screen");
}

// The title's prompt blinks: while it is out, the title reads as it did with it.
TEST(AccessibilityTest, theTitleKeepsItsPromptWhileItBlinks) {
  ScreenView shown;
  shown.parts = {{"3,5", false, {{3, 5, {"PUZZLE #5"}}}}, {"30,50", false, {{30, 50, {"Press Any Key..."}}}}};
  AccessibleScreen withPrompt = accessibleScreenOf(shown, nullptr);
  ScreenView out = shown;
  out.parts.pop_back();
  EXPECT_EQ(accessibleScreenOf(out, &withPrompt).lines, withPrompt.lines);
  EXPECT_EQ(withPrompt.lines, (std::vector<std::string>{"PUZZLE #5", "Press Any Key..."}));
  // A new title line is no blink.
  ScreenView other = out;
  other.parts[0].lines[0].phrases = {"PUZZLE #6"};
  EXPECT_EQ(accessibleScreenOf(other, &withPrompt).lines, std::vector<std::string>{"PUZZLE #6"});
}
