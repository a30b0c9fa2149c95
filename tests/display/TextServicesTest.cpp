// Text placement, the fit rule and column 81, scrolling, colours in both modes, keys and waits.
#include <gtest/gtest.h>

#include <string>

#include "display/Font.h"
#include "display/Services.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/PixelChecks.h"

using namespace crossnumber;

namespace {

class TextServicesTest : public ::testing::Test {
 protected:
  void SetUp() override { EXPECT_EQ(services.graphics.setScreenMode(12), Status::ok); }

  // True when the 8x16 cell shows the glyph of `byte` in `colour` on colour 0.
  bool cellShows(int row, int column, uint8_t byte, int colour) const {
    const auto& glyph = cp437Font[byte];
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 8; ++x) {
        int expected = (glyph[y] & (0x80 >> x)) ? colour : 0;
        if (services.memory.pixel((column - 1) * 8 + x, (row - 1) * 16 + y) != expected) return false;
      }
    return true;
  }

  HeadlessPlatform platform;
  Services services{platform};
  TextServices& text = services.text;
};

TEST_F(TextServicesTest, ABlankRepaintsItsWholeCellInColorZero) {
  services.memory.pixels.fill(9);
  EXPECT_EQ(text.locate(4, 7), Status::ok);
  text.printText(" ");
  for (int y = 48; y < 64; ++y)
    for (int x = 48; x < 56; ++x) ASSERT_TRUE(pixelIs(services.memory, x, y, 0)) << x << "," << y;
  EXPECT_TRUE(pixelIs(services.memory, 47, 48, 9));
  EXPECT_TRUE(pixelIs(services.memory, 56, 48, 9));
  EXPECT_TRUE(pixelIs(services.memory, 48, 64, 9));
}

TEST_F(TextServicesTest, PrintOnTheLastRowStaysThereAndCanBeErased) {
  const std::string prompt = "Press Any Key...";
  EXPECT_EQ(text.setTextColor(14), Status::ok);
  EXPECT_EQ(text.locate(30, 50), Status::ok);
  text.printText(prompt);
  for (int i = 0; i < 16; ++i) EXPECT_TRUE(cellShows(30, 50 + i, prompt[i], 14)) << i;
  EXPECT_EQ(text.cursorRow(), 30);
  EXPECT_EQ(text.cursorColumn(), 66);

  EXPECT_EQ(text.setTextColor(0), Status::ok);
  EXPECT_EQ(text.locate(30, 50), Status::ok);
  text.printText(prompt);
  for (int y = 464; y < 480; ++y)
    for (int x = 392; x < 520; ++x) ASSERT_TRUE(pixelIs(services.memory, x, y, 0));
}

TEST_F(TextServicesTest, TextThatDoesNotFitStartsOnTheNextRow) {
  struct Case {
    int column;
    int length;
    int expectedRow;
    int expectedColumn;  // where the first character lands
  };
  const Case cases[] = {
      {70, 11, 5, 70},  // exactly fits: columns 70-80
      {70, 12, 6, 1},   // one too many: a line end first
      {1, 85, 5, 1},    // longer than a row from column 1: no line end first, wraps at column 81
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column * 100 + c.length);
    EXPECT_EQ(services.graphics.setScreenMode(12), Status::ok);
    EXPECT_EQ(text.locate(5, c.column), Status::ok);
    text.printText(std::string(c.length, 'X'));
    EXPECT_TRUE(cellShows(c.expectedRow, c.expectedColumn, 'X', 15));
    if (c.expectedColumn > 1) {
      EXPECT_FALSE(cellShows(c.expectedRow, c.expectedColumn - 1, 'X', 15));
    }
  }
  // The 85 characters from column 1: 80 on row 5, the rest on row 6.
  EXPECT_EQ(text.cursorRow(), 6);
  EXPECT_EQ(text.cursorColumn(), 6);
}

TEST_F(TextServicesTest, EightyCharactersLeaveTheCursorAtColumn81UntilTheNextCharacter) {
  EXPECT_EQ(text.locate(29, 1), Status::ok);
  text.printText(std::string(80, 'A'));
  EXPECT_EQ(text.cursorRow(), 29);
  EXPECT_EQ(text.cursorColumn(), 81);
  EXPECT_TRUE(cellShows(29, 80, 'A', 15));  // no scroll happened

  EXPECT_EQ(text.locate(12, 81 - 1), Status::ok);
  text.printText("B");
  EXPECT_EQ(text.cursorColumn(), 81);
  text.printText("C");  // one line end only, then C in column 1
  EXPECT_EQ(text.cursorRow(), 13);
  EXPECT_EQ(text.cursorColumn(), 2);
  EXPECT_TRUE(cellShows(13, 1, 'C', 15));
}

TEST_F(TextServicesTest, ALineEndOnTheLastScrollingRowScrollsTheRowsAbove) {
  EXPECT_EQ(text.locate(2, 3), Status::ok);
  text.printText("K");
  EXPECT_EQ(text.locate(30, 3), Status::ok);
  text.printText("P");  // row 30 lies below the scrolling area
  EXPECT_EQ(text.locate(29, 1), Status::ok);
  text.printLine("Z");
  EXPECT_TRUE(cellShows(1, 3, 'K', 15));
  EXPECT_TRUE(cellShows(28, 1, 'Z', 15));
  EXPECT_TRUE(cellShows(30, 3, 'P', 15));
  EXPECT_EQ(text.cursorRow(), 29);
  EXPECT_EQ(text.cursorColumn(), 1);
}

TEST_F(TextServicesTest, PrintSpacesPrintsCountModuloEighty) {
  const std::pair<int, int> cases[] = {{0, 0}, {-4, 0}, {3, 3}, {80, 0}, {83, 3}};
  for (auto [count, printed] : cases) {
    EXPECT_EQ(text.locate(8, 10), Status::ok);
    text.printSpaces(count);
    EXPECT_EQ(text.cursorColumn(), 10 + printed) << count;
  }
}

TEST_F(TextServicesTest, PlacementAndColorFailuresChangeNothing) {
  services.failures.install();
  EXPECT_EQ(text.locate(3, 4), Status::ok);
  struct Case {
    const char* what;
    Status (*call)(TextServices&);
  };
  const Case cases[] = {
      {"row 31", [](TextServices& t) { return t.locate(31, 1); }},
      {"row 0", [](TextServices& t) { return t.locate(0, 1); }},
      {"column 81", [](TextServices& t) { return t.locate(1, 81); }},
      {"column 0", [](TextServices& t) { return t.locate(1, 0); }},
      {"colour 16", [](TextServices& t) { return t.setTextColor(16); }},
      {"colour -1", [](TextServices& t) { return t.setTextColor(-1); }},
      {"background in mode 12", [](TextServices& t) { return t.setTextColor(7, 0); }},
  };
  EXPECT_EQ(services.text.setTextColor(6), Status::ok);
  for (const Case& c : cases) {
    EXPECT_EQ(c.call(text), Status::failed) << c.what;
    EXPECT_EQ(text.cursorRow(), 3) << c.what;
    EXPECT_EQ(text.cursorColumn(), 4) << c.what;
    EXPECT_EQ(services.graphics.foregroundColor(), 6) << c.what;
  }
  // The failed placement leaves the cursor where it was: the next text lands there.
  text.printText("W");
  EXPECT_TRUE(cellShows(3, 4, 'W', 6));
}

TEST_F(TextServicesTest, AFailureBeforeThePolicyIsInstalledEndsTheRun) {
  EXPECT_THROW(leaveToPolicy(text.locate(31, 1)), FatalDisplayError);
  services.failures.install();
  EXPECT_EQ(text.locate(31, 1), Status::failed);
}

TEST_F(TextServicesTest, TextModeAttributes) {
  EXPECT_EQ(services.graphics.setScreenMode(0), Status::ok);
  struct Case {
    int foreground, background;
    uint8_t attribute;
  };
  const Case cases[] = {
      {2, 4, 0x42}, {12, 9, 0x1C}, {15, 9, 0x1F}, {7, 0, 0x07}, {18, 1, 0x92}, {31, 15, 0xFF},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text.setTextColor(c.foreground, c.background), Status::ok);
    EXPECT_EQ(text.locate(25, 80), Status::ok);
    text.printText("x");
    EXPECT_EQ(int{services.memory.cell(25, 80).attribute}, int{c.attribute}) << c.foreground << "/" << c.background;
    EXPECT_EQ(services.memory.cell(25, 80).character, 'x');
  }
  services.failures.install();
  EXPECT_EQ(text.locate(26, 1), Status::failed);
  EXPECT_EQ(text.setTextColor(32, 0), Status::failed);
  EXPECT_EQ(text.setTextColor(1, 16), Status::failed);
}

TEST_F(TextServicesTest, TheModeChangeResetsCursorAndColors) {
  EXPECT_EQ(text.locate(9, 9), Status::ok);
  EXPECT_EQ(text.setTextColor(3), Status::ok);
  EXPECT_EQ(services.graphics.setScreenMode(0), Status::ok);
  EXPECT_EQ(text.cursorRow(), 1);
  EXPECT_EQ(text.cursorColumn(), 1);
  EXPECT_EQ(int{services.memory.textAttribute}, 0x07);
  EXPECT_EQ(services.memory.cell(25, 80).character, ' ');
  EXPECT_EQ(services.graphics.setScreenMode(12), Status::ok);
  EXPECT_EQ(services.graphics.foregroundColor(), 15);
}

TEST(PollKeyTest, GivesWaitingKeysInOrderAndEmptyWhenNone) {
  HeadlessPlatform platform("~a{left}{f1}");
  platform.quitWhenScriptEnds = false;
  Services services(platform);
  const std::string expected[] = {"", "a", std::string{'\0', 75}, std::string{'\0', 59}, "", ""};
  for (const std::string& key : expected) EXPECT_EQ(services.text.pollKey(), key);
}

// A poll sleeps until a key only when it could find nothing else: the poll before it was empty and nothing
// was drawn or waited since. Each step is p (poll), d (draw), w (busy wait); `sleeps` marks the polls
// that wait for a key.
TEST(PollKeyTest, SleepsOnlyWhenAnotherEmptyPollWouldFindTheSameNothing) {
  struct Case {
    const char* steps;
    const char* script;
    const char* sleeps;
  } const cases[] = {
      {"p", "", "-"},         // the first empty poll returns at once
      {"ppp", "", "-SS"},     // then every further one sleeps
      {"pdp", "", "--"},      // something drawn: look once more before sleeping
      {"pwp", "", "--"},      // the title's pace: poll, wait, poll
      {"ppp", "ab", "---"},   // keys keep coming
      {"pppp", "a", "--SS"},  // a key, one empty poll, then sleep
      {"pdpp", "", "--S"},
  };
  for (const Case& c : cases) {
    HeadlessPlatform platform(c.script);
    platform.quitWhenScriptEnds = false;
    Services services(platform);
    EXPECT_EQ(services.graphics.setScreenMode(12), Status::ok);
    std::string sleeps;
    for (const char* step = c.steps; *step; ++step) {
      if (*step == 'd') services.text.printText("x");
      if (*step == 'w') services.text.busyWait(1600);
      if (*step != 'p') continue;
      long long before = platform.keyWaits;
      services.text.pollKey();
      sleeps += platform.keyWaits > before ? 'S' : '-';
    }
    EXPECT_EQ(sleeps, c.sleeps) << "steps " << c.steps << " with keys \"" << c.script << "\"";
  }
}

TEST(PollKeyTest, AClosedWindowEndsPollsAndWaits) {
  HeadlessPlatform platform;
  Services services(platform);
  platform.requestQuit();
  EXPECT_THROW(services.text.pollKey(), QuitRequested);
  EXPECT_THROW(services.text.busyWait(10), QuitRequested);
}

TEST(BusyWaitTest, ShowsTheDisplayThenWaits) {
  HeadlessPlatform platform;
  Services services(platform);
  EXPECT_EQ(services.graphics.setScreenMode(12), Status::ok);
  services.text.printText("x");
  services.text.busyWait(1600);
  services.text.busyWait(6000);
  EXPECT_EQ(platform.waits, (std::vector<long>{1600, 6000}));
  EXPECT_EQ(platform.totalPasses, 7600);
  EXPECT_EQ(platform.presents, 1);
}

}  // namespace
