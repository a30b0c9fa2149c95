// The page's copy of the readable text: renewed exactly when what a reader would hear changed, with the
// characters in Unicode and no text where none shows.
#include <gtest/gtest.h>

#include "display/Services.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/web/ScreenText.h"

using namespace crossnumber;

namespace {

// Gives every test its own platform, services and ScreenText, so the first update() in a test has
// no earlier reading to compare with.
class ScreenTextTest : public ::testing::Test {
 public:
  void SetUp() override { ASSERT_EQ(services.graphics.setScreenMode(12), Status::ok); }
  // Leaves the cursor wherever printing ends; a test that needs a known cursor position has to
  // call locate() again afterwards.
  void print(int row, int column, const char* bytes, int colour) {
    EXPECT_EQ(services.text.setTextColor(colour), Status::ok);
    EXPECT_EQ(services.text.locate(row, column), Status::ok);
    services.text.printText(bytes);
  }
  // Rows and columns count from 1, the array from 0: (7, 5) is index 6 * 80 + 4 = 484. There is no
  // range check.
  char16_t at(int row, int column) const {
    return screen.characters()[static_cast<std::size_t>(row - 1) * ScreenText::columns + (column - 1)];
  }
  uint8_t attributeAt(int row, int column) const {
    return screen.attributes()[static_cast<std::size_t>(row - 1) * ScreenText::columns + (column - 1)];
  }

  HeadlessPlatform platform;
  // Built from the platform, so it must stay declared after it.
  Services services{platform};
  ScreenText screen;
};

TEST_F(ScreenTextTest, RenewedOnlyWhenTheTextColoursModeOrCursorChange) {
  struct Step {
    const char* name;
    void (*act)(ScreenTextTest&);
    bool changed;
  };
  // Order matters: one ScreenText lives through all steps, and each expectation is relative to the
  // state the step before left.
  const Step steps[] = {
      {"the first reading", [](ScreenTextTest&) {}, true},
      {"nothing new", [](ScreenTextTest&) {}, false},
      {"a shade block printed", [](ScreenTextTest& t) { t.print(7, 11, "\xB0", 15); }, true},
      {"the same printed again", [](ScreenTextTest& t) { t.print(7, 11, "\xB0", 15); }, false},
      {"the cursor put back", [](ScreenTextTest& t) { EXPECT_EQ(t.services.text.locate(7, 11), Status::ok); }, true},
      {"graphics away from any text",
       [](ScreenTextTest& t) {
         EXPECT_EQ(t.services.graphics.drawLine(0, 400, 639, 479, 7, LineKind::boxFill), Status::ok);
       },
       false},
      {"a digit over the block",
       [](ScreenTextTest& t) {
         t.print(7, 11, "5", 11);
         // The cursor goes back to where the previous reading saw it, so only the cell itself can
         // account for the change.
         EXPECT_EQ(t.services.text.locate(7, 11), Status::ok);
       },
       true},
      {"the same digit in another colour",
       [](ScreenTextTest& t) {
         t.print(7, 11, "5", 15);
         EXPECT_EQ(t.services.text.locate(7, 11), Status::ok);
       },
       true},
      {"text mode", [](ScreenTextTest& t) { EXPECT_EQ(t.services.graphics.setScreenMode(0), Status::ok); }, true},
  };
  for (const Step& step : steps) {
    step.act(*this);
    EXPECT_EQ(screen.update(services.memory), step.changed) << step.name;
  }
}

TEST_F(ScreenTextTest, CharactersInUnicodeWithTheirColoursAndNothingWhereNoTextShows) {
  print(7, 5, "\xBA\xB0\x18=", 15);
  print(30, 50, "Press", 0);  // black on black: nothing to read
  EXPECT_EQ(services.text.locate(7, 11), Status::ok);
  ASSERT_TRUE(screen.update(services.memory));
  EXPECT_EQ(screen.mode(), 12);
  EXPECT_EQ(screen.rows(), 30);
  // Index 6 * 80 + 4 is row 7, column 5, where the four bytes were printed.
  EXPECT_EQ(std::u16string(screen.characters() + 6 * 80 + 4, 4), u"║░↑=");
  EXPECT_EQ(attributeAt(7, 5), 15);
  EXPECT_EQ(at(30, 50), u'\0');
  EXPECT_EQ(at(1, 1), u'\0');
  EXPECT_EQ(screen.cursorRow(), 7);
  EXPECT_EQ(screen.cursorColumn(), 11);

  EXPECT_EQ(services.graphics.setScreenMode(0), Status::ok);
  EXPECT_EQ(services.text.setTextColor(2, 4), Status::ok);
  // Printed without locate(): the checks at (1, 1) rely on the mode change having put the cursor
  // there.
  services.text.printText("\xB2");
  ASSERT_TRUE(screen.update(services.memory));
  EXPECT_EQ(screen.mode(), 0);
  EXPECT_EQ(at(1, 1), u'▓');
  // Background in the high four bits, foreground in the low four: 4 * 16 + 2 = 66.
  EXPECT_EQ(attributeAt(1, 1), 4 * 16 + 2);
  // An untouched cell reads as a space in text mode, but as a null character in graphics mode.
  EXPECT_EQ(at(1, 2), u' ');
}

}  // namespace
