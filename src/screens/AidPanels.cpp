// The aids' legend row and the two messages that stand in the instruction panel's place, in the
// panel's own colours and positions: 32 columns from text column 3 on rows 21 to 27, inside its red frame,
// which is left as it is.
#include "screens/AidPanels.h"

#include <array>
#include <optional>
#include <string>

#include "screens/InformationPanels.h"

namespace crossnumber {

namespace {

// --- Legend row ----------------------------------------------------------------------------------------

// The row under the key legend, which the 1995 screen leaves to the backdrop.
constexpr int aidsLegendRow = 30;
constexpr Color legendWordColor = Color::green;
constexpr Color legendKeyColor = Color::yellow;
constexpr int legendClearWidth = 79;  // column 80 keeps the backdrop, as on the legend's row

struct LegendPiece {
  int column;  // 0: right after the piece before
  Color colour;
  std::string_view bytes;
};

// The last row of the display: every piece is printText, so nothing scrolls.
constexpr std::array<LegendPiece, 14> aidsLegendPieces = {{
    {3, legendKeyColor, "U"},
    {0, legendWordColor, " Or "},
    {0, legendKeyColor, "^Z"},
    {0, legendWordColor, " To Undo \xDB"},
    {21, legendKeyColor, "R"},
    {0, legendWordColor, " Or "},
    {0, legendKeyColor, "^Y"},
    {0, legendWordColor, " To Redo \xDB"},
    {39, legendKeyColor, "C"},
    {0, legendWordColor, " To Check \xDB"},
    {52, legendKeyColor, "PgDn"},
    {0, legendWordColor, "/"},
    {0, legendKeyColor, "PgUp"},
    {0, legendWordColor, " Next/Prior Puzzle"},
}};

constexpr int legendEndColumn() {
  int column = 1;
  for (const LegendPiece& piece : aidsLegendPieces)
    column = (piece.column != 0 ? piece.column : column) + static_cast<int>(piece.bytes.size());
  return column;
}
static_assert(legendEndColumn() <= legendClearWidth + 1);

// --- Messages in the instruction panel -----------------------------------------------------------------

constexpr int panelColumn = 3;
constexpr std::size_t panelWidth = 32;
constexpr Color panelColor = Color::brightWhite;
constexpr Color panelAccentColor = Color::lightCyan;  // the colour of "Totals" in the panel
constexpr std::string_view panelBlank = "                                ";

// A line of the panel, 32 columns from text column 3.
struct PanelLine {
  int row;
  std::string_view text;
  Color colour;
};

constexpr std::array<PanelLine, 4> checkLines = {{
    {22, "    Checked with the solution:  ", panelColor},
    {25, "    shown in red on the board.  ", panelColor},
    {27, "    Any key goes on.            ", panelColor},
    {25, panelBlank, panelColor},  // instead of the second line when none differs
}};

constexpr std::array<PanelLine, 4> solvedLines = {{
    {22, "            SOLVED!             ", panelAccentColor},
    {24, "    Every hidden number is in   ", panelColor},
    {25, "    its place.                  ", panelColor},
    {27, "    PgDn: the next puzzle.      ", panelColor},
}};
constexpr int solvedDateRow = 26;

constexpr bool linesOfPanelWidth(const auto& lines) {
  for (const PanelLine& line : lines)
    if (line.text.size() != panelWidth) return false;
  return true;
}
static_assert(linesOfPanelWidth(checkLines) && linesOfPanelWidth(solvedLines) && panelBlank.size() == panelWidth);

// `words` from the panel's fifth column, blank-padded to the panel's width.
std::string panelText(const std::string& words) {
  std::string line = "    " + words;
  line.resize(panelWidth, ' ');
  return line;
}

void printPanelLine(TextServices& text, int row, std::string_view line, Color colour) {
  leaveToPolicy(text.setTextColor(colour));
  leaveToPolicy(text.locate(row, panelColumn));
  text.printText(line);
}

// Every row of the panel blank, then the message's lines over them.
void clearPanel(TextServices& text) {
  for (int row = 21; row <= 27; ++row) printPanelLine(text, row, panelBlank, panelColor);
}

}  // namespace

void drawAidsLegend(Services& services) {
  TextServices& text = services.text;
  leaveToPolicy(text.setTextColor(legendWordColor));
  leaveToPolicy(text.locate(aidsLegendRow, 1));
  text.printText(std::string(legendClearWidth, ' '));
  for (const LegendPiece& piece : aidsLegendPieces) {
    if (piece.column != 0) leaveToPolicy(text.locate(aidsLegendRow, piece.column));
    leaveToPolicy(text.setTextColor(piece.colour));
    text.printText(piece.bytes);
  }
}

void drawCheckPanel(Services& services, int differing) {
  TextServices& text = services.text;
  clearPanel(text);
  printPanelLine(text, checkLines[0].row, checkLines[0].text, checkLines[0].colour);
  std::string count = differing == 0   ? "No entry differs from it."
                      : differing == 1 ? "1 entry differs from it,"
                                       : std::to_string(differing) + " entries differ from it,";
  printPanelLine(text, 24, panelText(count), differing == 0 ? panelColor : differingEntryColor);
  const PanelLine& second = differing == 0 ? checkLines[3] : checkLines[1];
  printPanelLine(text, second.row, second.text, second.colour);
  printPanelLine(text, checkLines[2].row, checkLines[2].text, checkLines[2].colour);
  drawInstructionFrame(services);
}

void drawSolvedPanel(Services& services, std::string_view solvedDate) {
  TextServices& text = services.text;
  clearPanel(text);
  for (const PanelLine& line : solvedLines) printPanelLine(text, line.row, line.text, line.colour);
  printPanelLine(text, solvedDateRow, panelText("Solved " + std::string(solvedDate) + "."), panelColor);
  drawInstructionFrame(services);
}

}  // namespace crossnumber
