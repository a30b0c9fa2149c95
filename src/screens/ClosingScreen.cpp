// The closing screen: dark shade over rows 1 to 24, a double frame holding the weekly notice, the offer
// block and the crossword line, left on the display when the program ends.
#include "screens/ClosingScreen.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "screens/Publisher.h"
#include "screens/TextTables.h"

namespace crossnumber {

namespace {

constexpr Color shadeForeground = Color::green;
constexpr Color shadeBackground = Color::red;
constexpr Color frameForeground = Color::lightGrey;
constexpr Color noticeForeground = Color::lightRed;
constexpr Color offerForeground = Color::yellow;
constexpr Color crosswordForeground = Color::brightWhite;
// Light blue shows as blue: text mode keeps only the background's low three bits.
constexpr Color lineBackground = Color::lightBlue;

constexpr char shadeByte = '\xB2';
constexpr int shadeRows = 24;

constexpr int frameColumn = 21;
constexpr int frameTopRow = 3;
constexpr int frameBottomRow = 12;
constexpr int frameInnerWidth = 38;

// Notice lines, 34 bytes each at column 25, in the order printed.
constexpr int noticeColumn = 25;
constexpr std::array<PlacedLine, 8> noticeLines = {{
    {4, "     The KELVANTRO Crossnumber    "},
    {5, "       Published Every Monday     "},
    {6, "                by                "},
    {7, publisher::noticeLines[0]},
    {8, publisher::noticeLines[1]},
    {9, publisher::noticeLines[2]},
    {10, publisher::noticeLines[3]},
    {11, publisher::noticeLines[4]},
}};

// Offer lines, 36 bytes each at column 24.
constexpr int offerColumn = 24;
constexpr std::array<PlacedLine, 7> offerLines = {{
    {14, " Self-Generating Crossnumber Puzzle "},
    {15, "  Unlimited Number of Combinations  "},
    {16, "     Only $10 (Canadian Funds)      "},
    {17, " Send Certified Cheque/Money Order  "},
    {18, "         To Above Address           "},
    {19, "  For Demo, Download QOVADEMO.ZIP   "},
    {20, " Super Fundraiser -- Agents Wanted  "},
}};

constexpr int crosswordColumn = 15;
constexpr PlacedLine crosswordLine = {22, " If You Like Crossword Puzzles, Download TELPIN14.ZIP "};

static_assert(allOfWidth(noticeLines, 34));
static_assert(allOfWidth(offerLines, 36));
static_assert(crosswordLine.text.size() == 54);

// One horizontal edge of the frame from the cursor: a blank, the corner, the double rule, the other
// corner, a blank and the line end.
void frameEdge(TextServices& text, char leftCorner, char rightCorner) {
  text.printText(" ");
  text.printText(std::string(1, leftCorner));
  text.printText(std::string(frameInnerWidth, '\xCD'));
  text.printText(std::string(1, rightCorner));
  text.printLine(" ");
}

}  // namespace

void drawClosingScreen(Services& services) {
  TextServices& text = services.text;

  leaveToPolicy(text.setTextColor(shadeForeground, shadeBackground));
  const std::string shadeRow(80, shadeByte);
  for (int row = 1; row <= shadeRows; ++row) {
    leaveToPolicy(text.locate(row, 1));
    // 80 bytes from column 1 leave the cursor at column 81 without a line end, so row 24 does not scroll.
    text.printText(shadeRow);
  }

  leaveToPolicy(text.locate(frameTopRow, frameColumn));
  leaveToPolicy(text.setTextColor(frameForeground, shadeBackground));
  frameEdge(text, '\xC9', '\xBB');
  for (int row = frameTopRow + 1; row < frameBottomRow; ++row) {
    leaveToPolicy(text.locate(row, frameColumn));
    text.printText(" ");
    text.printText("\xBA");
    text.printSpaces(frameInnerWidth);
    text.printText("\xBA");
    text.printLine(" ");
  }
  leaveToPolicy(text.locate(frameBottomRow, frameColumn));
  frameEdge(text, '\xC8', '\xBC');

  leaveToPolicy(text.locate(noticeLines[0].row, noticeColumn));
  leaveToPolicy(text.setTextColor(noticeForeground, lineBackground));
  text.printLine(noticeLines[0].text);
  for (std::size_t i = 1; i < noticeLines.size(); ++i) {
    leaveToPolicy(text.locate(noticeLines[i].row, noticeColumn));
    text.printLine(noticeLines[i].text);
  }

  leaveToPolicy(text.setTextColor(offerForeground, lineBackground));
  for (const PlacedLine& line : offerLines) {
    leaveToPolicy(text.locate(line.row, offerColumn));
    text.printLine(line.text);
  }

  leaveToPolicy(text.setTextColor(crosswordForeground, lineBackground));
  leaveToPolicy(text.locate(crosswordLine.row, crosswordColumn));
  text.printLine(crosswordLine.text);

  leaveToPolicy(text.locate(shadeRows, 1));
}

}  // namespace crossnumber
