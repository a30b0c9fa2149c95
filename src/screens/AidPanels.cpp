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

// The last row of the display: every piece is printText, so nothing scrolls. The words are short so
// that every aid's key fits the one row.
constexpr std::array<LegendPiece, 18> aidsLegendPieces = {{
    {3, legendKeyColor, "U"},
    {0, legendWordColor, "/"},
    {0, legendKeyColor, "^Z"},
    {0, legendWordColor, " Undo \xDB"},
    {15, legendKeyColor, "R"},
    {0, legendWordColor, "/"},
    {0, legendKeyColor, "^Y"},
    {0, legendWordColor, " Redo \xDB"},
    {27, legendKeyColor, "C"},
    {0, legendWordColor, " Check \xDB"},
    {37, legendKeyColor, "N"},
    {0, legendWordColor, " Notes \xDB"},
    {47, legendKeyColor, "H"},
    {0, legendWordColor, " Hint \xDB"},
    {56, legendKeyColor, "PgDn"},
    {0, legendWordColor, "/"},
    {0, legendKeyColor, "PgUp"},
    {0, legendWordColor, " Other Puzzles"},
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

// A hint: the heading, its reason and what the reason rests on, and what H does next.
constexpr int hintHeadingRow = 22;
constexpr int hintReasonRow = 24;
constexpr int hintDetailRow = 25;
constexpr std::array<PanelLine, 3> hintNextLines = {{
    {26, "  H again puts it in, any other ", panelColor},
    {26, "  H again blanks it, any other  ", panelColor},  // for a wrong entry
    {27, "  key goes on.                  ", panelColor},
}};

constexpr bool linesOfPanelWidth(const auto& lines) {
  for (const PanelLine& line : lines)
    if (line.text.size() != panelWidth) return false;
  return true;
}
static_assert(linesOfPanelWidth(checkLines) && linesOfPanelWidth(solvedLines) && linesOfPanelWidth(hintNextLines) &&
              panelBlank.size() == panelWidth);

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

void drawHintPanel(Services& services, bool wrongEntry, std::string_view reason, std::string_view detail) {
  TextServices& text = services.text;
  clearPanel(text);
  auto line = [](std::string_view words) {
    std::string padded = "  " + std::string(words);
    padded.resize(panelWidth, ' ');
    return padded;
  };
  printPanelLine(text, hintHeadingRow, line(wrongEntry ? "Hint: an entry is wrong" : "Hint:"), panelAccentColor);
  printPanelLine(text, hintReasonRow, line(reason), panelColor);
  printPanelLine(text, hintDetailRow, line(detail), panelColor);
  for (const PanelLine* next : {&hintNextLines[wrongEntry ? 1 : 0], &hintNextLines[2]})
    printPanelLine(text, next->row, next->text, next->colour);
  drawInstructionFrame(services);
}

}  // namespace crossnumber
