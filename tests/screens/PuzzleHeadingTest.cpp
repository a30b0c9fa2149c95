// Where the title screen and the header name the puzzle: #5 exactly as published, any other number and
// date in the same places by the same rules.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/HeadlessPlatform.h"
#include "screens/PuzzleHeader.h"
#include "screens/TitleScreen.h"
#include "support/PixelChecks.h"
#include "support/TextCells.h"

using namespace crossnumber;

namespace {

constexpr int white = 15, green = 2;

TEST(PuzzleHeadingTest, HeaderCaptionCentresNumberAndDateWithTheOddBlankOnTheRight) {
  struct Case {
    PuzzleHeading heading;
    const char* line;
  };
  const Case cases[] = {
      {builtInHeading, "       PUZZLE #5      May 15, 1995       "},
      {{6, "May 22, 1995"}, "       PUZZLE #6      May 22, 1995       "},
      {{47, "March 4, 1996"}, "      PUZZLE #47      March 4, 1996      "},
      {{1000, "June 9, 2014"}, "     PUZZLE #1000      June 9, 2014      "},
      {{1654, "December 21, 2026"}, "   PUZZLE #1654      December 21, 2026   "},
      {{9999, "September 30, 2186"}, "  PUZZLE #9999      September 30, 2186   "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(headerCaptionLine(c.heading), c.line);
  }
}

struct Heading {
  PuzzleHeading heading;
  int dateColumn;  // where the title screen's date starts: it always ends in column 76
};
const Heading headings[] = {
    {builtInHeading, 65},
    {{1654, "December 21, 2026"}, 60},
    {{9999, "September 30, 2186"}, 59},
    {{1, "April 17, 1995"}, 63},
};

TEST(PuzzleHeadingTest, TitleNamesTheNumberFromColumnFiveAndEndsTheDateInColumn76) {
  for (const Heading& h : headings) {
    SCOPED_TRACE(h.heading.date);
    HeadlessPlatform platform;
    Services services(platform);
    ASSERT_EQ(services.graphics.setScreenMode(12), Status::ok);
    drawTitleScreen(services, h.heading);
    const std::string number = puzzleNumberCaption(h.heading.number);
    EXPECT_EQ(firstCellNotShowing(services.memory, 3, 5, number, white), 0);
    EXPECT_EQ(firstCellNotShowing(services.memory, 3, h.dateColumn, h.heading.date, white), 0);
    EXPECT_EQ(h.dateColumn + static_cast<int>(h.heading.date.size()) - 1, 76);
    // The blanks before a short date are black cells, as the published "     May 15, 1995" prints them.
    for (int column = 60; column < h.dateColumn; ++column) EXPECT_TRUE(cellShows(services.memory, 3, column, ' ', 0));
  }
}

TEST(PuzzleHeadingTest, HeaderShowsItsCaptionLineInTheBox) {
  for (const Heading& h : headings) {
    SCOPED_TRACE(h.heading.date);
    HeadlessPlatform platform;
    Services services(platform);
    ASSERT_EQ(services.graphics.setScreenMode(12), Status::ok);
    drawPuzzleHeader(services, h.heading);
    EXPECT_EQ(firstCellNotShowing(services.memory, 3, 37, headerCaptionLine(h.heading), green), 0);
  }
}

// Naming #5 explicitly draws the very same pixels as the screens' defaults.
TEST(PuzzleHeadingTest, PuzzleFiveNamedDrawsTheDefaultScreens) {
  HeadlessPlatform platform;
  Services byDefault(platform), named(platform);
  for (Services* services : {&byDefault, &named}) ASSERT_EQ(services->graphics.setScreenMode(12), Status::ok);
  drawTitleScreen(byDefault);
  const std::string date = std::string("May 15, ") + "1995";  // not the default's own characters
  drawTitleScreen(named, PuzzleHeading{5, date});
  EXPECT_TRUE(samePicture(byDefault.memory.pixels, named.memory.pixels));
}

}  // namespace
