// The closing screen's finished picture, cell by cell, and what it leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/MainSequence.h"
#include "display/Services.h"
#include "platform/headless/HeadlessPlatform.h"
#include "screens/ClosingScreen.h"
#include "screens/Publisher.h"

using namespace crossnumber;

namespace {

// The high four bits of a text attribute are the background and the low four the foreground: 0x42
// is background 4 with foreground 2.
constexpr uint8_t shadeAttribute = 0x42;      // green on red
constexpr uint8_t frameAttribute = 0x47;      // light grey on red
constexpr uint8_t noticeAttribute = 0x1C;     // light red on blue
constexpr uint8_t offerAttribute = 0x1E;      // yellow on blue
constexpr uint8_t crosswordAttribute = 0x1F;  // bright white on blue

// A run of cells: either one repeated byte or the given text, all in one attribute.
struct Span {
  // Columns count from 1, as on the screen, and the run's length is that of bytes.
  int firstColumn;
  std::string bytes;
  uint8_t attribute;
};

// Both ends are included, so shade(1, 20) makes 20 cells.
Span shade(int first, int last) { return {first, std::string(last - first + 1, '\xB2'), shadeAttribute}; }
// Spaces show only their background, yet the grey foreground is compared as well, since the whole
// attribute byte must match.
Span red(int first, int last) { return {first, std::string(last - first + 1, ' '), frameAttribute}; }
Span frame(int column, std::string bytes) { return {column, std::move(bytes), frameAttribute}; }

std::vector<Span> fullShade() { return {shade(1, 80)}; }

// The corners and 38 bars between them fill columns 22 to 61, with one red cell either side; 20 +
// 1 + 40 + 1 + 18 makes 80.
std::vector<Span> frameEdgeRow(char left, char right) {
  return {shade(1, 20), red(21, 21), frame(22, left + std::string(38, '\xCD') + right), red(62, 62), shade(63, 80)};
}

// The text must be exactly 34 bytes, for columns 25 to 58. A shorter or longer one trips the gap
// check in expectPicture().
std::vector<Span> noticeRow(std::string_view text) {
  return {shade(1, 20), red(21, 21),       frame(22, "\xBA"), red(23, 24),  {25, std::string(text), noticeAttribute},
          red(59, 60),  frame(61, "\xBA"), red(62, 62),       shade(63, 80)};
}

// Here the text must be 36 bytes, for columns 24 to 59.
std::vector<Span> offerRow(std::string_view text) {
  return {shade(1, 23), {24, std::string(text), offerAttribute}, shade(60, 80)};
}

// The picture as a viewer describes it, row by row.
std::vector<std::vector<Span>> expectedPicture() {
  // Index 0 is screen row 1, so rows[2] and rows[11] are the frame's edges on rows 3 and 12. The
  // notices fill rows 4 to 11 between them, and the offers rows 14 to 20.
  std::vector<std::vector<Span>> rows(25);
  for (int row : {1, 2, 13, 21, 23, 24}) rows[row - 1] = fullShade();
  rows[2] = frameEdgeRow('\xC9', '\xBB');
  rows[11] = frameEdgeRow('\xC8', '\xBC');
  const char* notices[] = {"     The KELVANTRO Crossnumber    ", "       Published Every Monday     ",
                           "                by                "};
  for (int i = 0; i < 3; ++i) rows[3 + i] = noticeRow(notices[i]);
  for (int i = 0; i < 5; ++i) rows[6 + i] = noticeRow(publisher::noticeLines[i]);
  const char* offers[] = {" Self-Generating Crossnumber Puzzle ", "  Unlimited Number of Combinations  ",
                          "     Only $10 (Canadian Funds)      ", " Send Certified Cheque/Money Order  ",
                          "         To Above Address           ", "  For Demo, Download QOVADEMO.ZIP   ",
                          " Super Fundraiser -- Agents Wanted  "};
  for (int i = 0; i < 7; ++i) rows[13 + i] = offerRow(offers[i]);
  rows[21] = {
      shade(1, 14), {15, " If You Like Crossword Puzzles, Download TELPIN14.ZIP ", crosswordAttribute}, shade(69, 80)};
  rows[24] = {{1, std::string(80, ' '), 0x07}};  // never written
  return rows;
}

// Walks the spans with a running column, which tests the table along with the screen: each span
// must start where the last one ended, and the row must end at 81. An ASSERT here leaves only this
// function, not the calling test.
void expectPicture(const DisplayMemory& memory) {
  auto rows = expectedPicture();
  for (int row = 1; row <= 25; ++row) {
    int column = 1;
    for (const Span& span : rows[row - 1]) {
      ASSERT_EQ(span.firstColumn, column) << "picture table gap in row " << row;
      for (char byte : span.bytes) {
        const TextCell& cell = memory.cell(row, column);
        // The cast matters where char is signed: '\xB2' would be negative there and never equal
        // the stored 178.
        EXPECT_EQ(cell.character, static_cast<uint8_t>(byte)) << "row " << row << " column " << column;
        EXPECT_EQ(cell.attribute, span.attribute) << "row " << row << " column " << column;
        ++column;
      }
    }
    ASSERT_EQ(column, 81) << "picture table does not cover row " << row;
  }
}

class ClosingScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    services.failures.install();
    EXPECT_EQ(services.graphics.setScreenMode(0), Status::ok);
  }
  HeadlessPlatform platform;
  Services services{platform};
};

TEST_F(ClosingScreenTest, DrawsTheFinishedPictureWithoutScrolling) {
  drawClosingScreen(services);
  // Row 1 still shows shade blocks: printing the full row 24 made no line end and scrolled nothing.
  expectPicture(services.memory);
}

TEST_F(ClosingScreenTest, LeavesTheCursorAtTheLastShadeRowAndTheColorsOnBlue) {
  drawClosingScreen(services);
  // Row 24 is full width, so a cursor still at its first column shows that the printing was placed
  // without carrying the cursor on to row 25.
  EXPECT_EQ(services.text.cursorRow(), 24);
  EXPECT_EQ(services.text.cursorColumn(), 1);
  // The attribute left behind is the one of the crossword line on row 22, not the shade's,
  // although the cursor is on a shade row.
  EXPECT_EQ(services.memory.textAttribute, crosswordAttribute);
}

TEST(ClosingScreenRunTest, IsTheLastPictureOfARunAfterQuit) {
  HeadlessPlatform platform("x~q");
  EXPECT_EQ(runGame(platform), 0);
  // Must hold before the dereferences below. The picture is read from this copy because the run's
  // display memory is not reachable from the test.
  ASSERT_TRUE(platform.finalMemory.has_value());
  // Checked first because the picture is compared as text cells, which mean something only in a
  // text mode.
  EXPECT_EQ(platform.finalMemory->mode, ScreenMode::text0);
  expectPicture(*platform.finalMemory);
  EXPECT_EQ(platform.finalMemory->cursorRow, 24);
  EXPECT_EQ(platform.finalMemory->cursorColumn, 1);
}

}  // namespace
