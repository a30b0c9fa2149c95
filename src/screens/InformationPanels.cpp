// The three fixed panels around the board: the rules under it, the key legend on row 29 and the
// advertisement on the right. Text positions are absolute; rectangles are in puzzle-viewport pixels
// (absolute y = y + 56).
#include "screens/InformationPanels.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "screens/Publisher.h"
#include "screens/TextTables.h"

namespace crossnumber {

namespace {

struct Box {
  int x1, y1, x2, y2;
  Color colour;
  LineKind kind;
};

void drawBoxes(GraphicsServices& graphics, const auto& boxes) {
  for (const Box& box : boxes) leaveToPolicy(graphics.drawLine(box.x1, box.y1, box.x2, box.y2, box.colour, box.kind));
}

// --- Instruction panel -------------------------------------------------------------------------------

constexpr int instructionColumn = 3;
constexpr Color instructionColor = Color::brightWhite;
constexpr Color totalsColor = Color::lightCyan;  // the colour of the board's totals

constexpr std::array<PlacedLine, 5> instructionLinesAbove = {{
    {21, "  Hidden numbers \xB0 are 1 to 9.  "},
    {22, "      There are no Zeros.       "},
    {23, "    Each number appears ONCE    "},
    {24, "    in its respective row and   "},
    {25, "    column.                     "},
}};
constexpr int totalsRow = 26;
constexpr std::string_view totalsWord = "  Totals";
constexpr std::string_view totalsRest = " are on the right and   ";
constexpr PlacedLine instructionLastLine = {27, "  underneath.                   "};

static_assert(allOfWidth(instructionLinesAbove, 32));
static_assert(totalsWord.size() + totalsRest.size() == 32);
static_assert(instructionLastLine.text.size() == 32);

// Drawn after the text, over the edge pixels of its cells.
constexpr std::array<Box, 2> instructionFrame = {{
    {17, 262, 273, 376, Color::red, LineKind::boxOutline},
    {18, 263, 272, 375, Color::red, LineKind::boxOutline},
}};

// --- Key legend --------------------------------------------------------------------------------------

constexpr int legendRow = 29;
constexpr Color legendWordColor = Color::green;
constexpr Color legendKeyColor = Color::yellow;
// Clears the row to black except column 80, which keeps the backdrop.
constexpr int legendClearWidth = 79;

// One print of the legend: placed at `column` first unless it is 0, in `colour` if it has one.
struct LegendPiece {
  int column;
  std::optional<Color> colour;
  std::string_view bytes;
};
constexpr std::optional<Color> sameColor = std::nullopt;

// Row 29 is the last scrolling row: every piece is printText, none makes a line end.
constexpr std::array<LegendPiece, 14> legendPieces = {{
    {2, legendKeyColor, " "},
    {0, sameColor, "\x1B"},  // the arrow glyphs, one byte each
    {0, sameColor, "\x18"},
    {0, sameColor, "\x19"},
    {0, sameColor, "\x1A"},
    {0, legendWordColor, " To Move Cursor \xDB"},
    {25, legendKeyColor, "Spacebar"},
    {0, legendWordColor, " To Blank \xDB"},
    {45, legendKeyColor, "Q"},
    {0, legendWordColor, " To Quit \xDB"},
    {57, legendKeyColor, "/"},
    {0, legendWordColor, " Or "},
    {0, legendKeyColor, "?"},
    {0, legendWordColor, " To See Solution "},
}};

// The column after the legend's last byte: 80, so the row's last cell keeps the backdrop.
constexpr int legendEndColumn() {
  int column = 1;
  for (const LegendPiece& piece : legendPieces)
    column = (piece.column != 0 ? piece.column : column) + piece.bytes.size();
  return column;
}
static_assert(legendEndColumn() == 80);

// --- Advertisement panel -----------------------------------------------------------------------------

// Light red down to absolute row 256, light magenta from 257.
constexpr std::array<Box, 2> advertBackground = {{
    {288, 8, 632, 200, Color::lightRed, LineKind::boxFill},
    {288, 201, 632, 376, Color::lightMagenta, LineKind::boxFill},
}};

constexpr int advertColumn = 44;
constexpr Color advertColor = Color::lightCyan;
constexpr std::string_view advertBlank = "                             ";

constexpr std::array<PlacedLine, 21> advertLines = {{
    {6, advertBlank},
    {7, "   NEW!    N E W !    NEW!   "},
    {8, advertBlank},
    {9, "       Self-Generating       "},
    {10, "     Crossnumber  Puzzle     "},
    {11, "      Endless Number Of      "},
    {12, "        Combinations         "},
    {13, advertBlank},
    {14, "  Only $10 (Canadian Funds)  "},
    {15, advertBlank},
    {16, "    Send Certified Cheque    "},
    {17, "             or              "},
    {18, "         Money Order         "},
    {19, "             to              "},
    {20, publisher::advertContactLines[0]},
    {21, publisher::advertContactLines[1]},
    {22, publisher::advertContactLines[2]},
    {23, publisher::advertContactLines[3]},
    {24, "   Free Demo:                "},
    {25, "     Download QOVADEMO.ZIP   "},
    {26, advertBlank},
}};
static_assert(allOfWidth(advertLines, 29));

constexpr std::array<Box, 2> advertFrame = {{
    {344, 24, 576, 360, Color::brightWhite, LineKind::boxOutline},
    {345, 25, 575, 359, Color::brightWhite, LineKind::boxOutline},
}};

}  // namespace

void drawInstructionPanel(Services& services) {
  TextServices& text = services.text;
  leaveToPolicy(text.setTextColor(instructionColor));
  for (const PlacedLine& line : instructionLinesAbove) {
    leaveToPolicy(text.locate(line.row, instructionColumn));
    text.printLine(line.text);
  }
  leaveToPolicy(text.setTextColor(totalsColor));
  leaveToPolicy(text.locate(totalsRow, instructionColumn));
  text.printText(totalsWord);
  leaveToPolicy(text.setTextColor(instructionColor));
  text.printLine(totalsRest);
  leaveToPolicy(text.locate(instructionLastLine.row, instructionColumn));
  text.printLine(instructionLastLine.text);
  drawInstructionFrame(services);
}

void drawInstructionFrame(Services& services) { drawBoxes(services.graphics, instructionFrame); }

void drawKeyLegend(Services& services) {
  TextServices& text = services.text;
  leaveToPolicy(text.setTextColor(legendWordColor));
  leaveToPolicy(text.locate(legendRow, 1));
  text.printText(std::string(legendClearWidth, ' '));
  for (const LegendPiece& piece : legendPieces) {
    if (piece.column != 0) leaveToPolicy(text.locate(legendRow, piece.column));
    if (piece.colour) leaveToPolicy(text.setTextColor(*piece.colour));
    text.printText(piece.bytes);
  }
}

void drawAdvertPanel(Services& services) {
  TextServices& text = services.text;
  drawBoxes(services.graphics, advertBackground);
  leaveToPolicy(text.setTextColor(advertColor));
  for (const PlacedLine& line : advertLines) {
    leaveToPolicy(text.locate(line.row, advertColumn));
    text.printLine(line.text);
  }
  drawBoxes(services.graphics, advertFrame);
}

}  // namespace crossnumber
