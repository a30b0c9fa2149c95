// The board's text as lines of bytes and colours, laid out from the board's rules and compared cell by
// cell with what the display reads.
#include "BoardTextModel.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "display/Font.h"

namespace crossnumber::model {

namespace {

constexpr int firstRow = 5, lastRow = 18, firstColumn = 5, lastColumn = 32;
// 14 rows by 28 columns, both ends included.
constexpr int rowCount = lastRow - firstRow + 1, columnCount = lastColumn - firstColumn + 1;
constexpr uint8_t white = 15, lightCyan = 11, lightRed = 12, yellow = 14, green = 2;

// Box-drawing bytes of code page 437. They lie above 0x7F and are negative where char is signed,
// so they go through uint8_t before being stored or used as an index.
constexpr char topLeft = '\xC9', topJoint = '\xCB', topRight = '\xBB';
constexpr char leftJoint = '\xCC', crossing = '\xCE', rightJoint = '\xB9';
constexpr char bottomLeft = '\xC8', bottomJoint = '\xCA', bottomRight = '\xBC';
constexpr char horizontal = '\xCD', vertical = '\xBA', singleVertical = '\xB3', shade = '\xB0';

using Area = std::array<std::array<ReadableCell, columnCount>, rowCount>;

// Takes screen coordinates and checks no bounds: the whole string must fit in rows 5 to 18 and
// columns 5 to 32. A later call overwrites what an earlier one put in the same cells.
void put(Area& area, int row, int column, const std::string& bytes, uint8_t colour) {
  for (std::size_t i = 0; i < bytes.size(); ++i)
    area[row - firstRow][column - firstColumn + static_cast<int>(i)] =
        ReadableCell{true, static_cast<uint8_t>(bytes[i]), colour};
}

// One byte and then five groups of four make 21 bytes, which fill columns 5 to 25.
std::string gridLine(char left, char joint, char right) {
  std::string line(1, left);
  for (int c = 1; c <= 5; ++c) line += std::string(3, horizontal) + (c < 5 ? joint : right);
  return line;
}

// Nothing is padded, so the layout counts on totals from 10 to 99; a shorter or longer one would
// shift the rest of the column totals' line.
std::string twoDigits(int total) { return std::to_string(total); }

// Printed from column 5, the totals start at columns 7, 11, 15, 19 and 23, each under its column's
// digits, and the closing space ends the line at column 25 like the grid's.
std::string columnTotalsLine(const ModelPuzzle& puzzle) {
  std::string line = "  " + twoDigits(puzzle.columnTotal(1));
  for (int c = 2; c <= 5; ++c) line += std::string(1, singleVertical) + " " + twoDigits(puzzle.columnTotal(c));
  return line + " ";
}

// The grid lines of the board and of the solution view, by text row.
void putGridLines(Area& area, uint8_t colour) {
  put(area, 6, 5, gridLine(topLeft, topJoint, topRight), colour);
  // The inner lines fall on rows 8, 10, 12 and 14, between the digit rows 7 to 15.
  for (int k = 1; k <= 4; ++k) put(area, 6 + 2 * k, 5, gridLine(leftJoint, crossing, rightJoint), colour);
  put(area, 16, 5, gridLine(bottomLeft, bottomJoint, bottomRight), colour);
}

Area expectedArea(const PuzzleScreenModel& screen) {
  const ModelPuzzle& puzzle = screen.puzzle();
  // Cells nothing is put into stay without text, so stray text the display reads there is a
  // mismatch too.
  Area area{};
  const bool solution = screen.showingSolution();
  const uint8_t lines = solution ? lightCyan : white;
  putGridLines(area, lines);
  for (int r = 1; r <= 5; ++r) {
    const int textRow = 5 + 2 * r;
    put(area, textRow, 5, std::string(1, vertical), lines);
    for (int c = 1; c <= 5; ++c) {
      const int textColumn = 3 + 4 * c;
      const char digit = static_cast<char>('0' + puzzle.solution[r - 1][c - 1]);
      put(area, textRow, textColumn - 1, " ", lines);
      put(area, textRow, textColumn + 1, std::string(" ") + vertical, lines);
      // Given digits take the colour of the lines; the solution view prints hidden cells the same
      // way, whatever the player entered.
      if (solution || !hiddenInSeries(r, c)) {
        put(area, textRow, textColumn, std::string(1, digit), lines);
        continue;
      }
      int slot = 0;
      for (int k = 1; k <= PuzzleScreenModel::slots; ++k)
        if (PuzzleScreenModel::cellOfSlot(k) == TextPosition{textRow, textColumn}) slot = k;
      const std::string& entry = screen.entry(slot);
      // A cell never filled and one blanked with a space look alike here; only the board record
      // tells them apart.
      if (entry.empty() || entry == " ")
        put(area, textRow, textColumn, std::string(1, shade), white);
      else
        put(area, textRow, textColumn, entry, screen.differs(slot) ? lightRed : lightCyan);
    }
    put(area, textRow, 26, " = ", lines);
    put(area, textRow, 29, twoDigits(puzzle.rowTotal(r)), lightCyan);
  }
  put(area, 17, 5, columnTotalsLine(puzzle), lightCyan);
  // Rows 5 and 18 belong to the compared area for these two captions; on the puzzle screen they
  // must read as nothing.
  if (solution) {
    put(area, 5, 13, "Solution", lightCyan);
    put(area, 18, 13, "Press Spacebar....", yellow);
  }
  return area;
}

std::string describe(const ReadableCell& cell) {
  // Byte and colour are left out where no text was read.
  if (!cell.text) return "nothing";
  char text[48];
  std::snprintf(text, sizeof text, "byte 0x%02X in colour %d", cell.character, cell.foreground());
  return text;
}

// The cursor bar lies on the third pixel line of the grid line under its cell, across two cells of the
// horizontal double line; the model counts on that line being blank in the glyph, so that the bar (a few
// yellow pixels on black) and its erasure (black on black) leave the line's text as it was printed.
void requireBarOffTheGlyph() {
  // Lines count from 0, so 2 is the third.
  constexpr int barLine = 2;
  if (cp437Font[static_cast<uint8_t>(horizontal)][barLine] != 0) {
    std::fprintf(stderr, "BoardTextModel: the double line's glyph has pixels on the bar's line\n");
    std::abort();
  }
}

}  // namespace

std::string boardTextMismatch(const ReadableText& text, const PuzzleScreenModel& screen) {
  // The static's initializer runs the font check once per process, on the first comparison, and
  // the comma gives the variable its value.
  static const bool checked = (requireBarOffTheGlyph(), true);
  (void)checked;
  const Area expected = expectedArea(screen);
  // Rows run from the top and columns from the left, so the message names the first differing cell
  // in reading order.
  for (int row = firstRow; row <= lastRow; ++row)
    for (int column = firstColumn; column <= lastColumn; ++column) {
      const ReadableCell& want = expected[row - firstRow][column - firstColumn];
      const ReadableCell& got = text.cell(row, column);
      if (got != want)
        return "text row " + std::to_string(row) + ", column " + std::to_string(column) + " reads " + describe(got) +
               ", the model has " + describe(want);
    }
  return {};
}

std::string headerTextMismatch(const ReadableText& text, const ModelPuzzle& puzzle) {
  // The caption's field covers columns 37 to 77 of text row 3.
  constexpr int row = 3, column = 37, width = 41;
  std::string shown;
  for (int i = 0; i < width; ++i) {
    const ReadableCell& cell = text.cell(row, column + i);
    // Blanks around the words count too: each of the 41 cells must read as text in green.
    if (!cell.text || cell.foreground() != green)
      return "the header's caption cell at column " + std::to_string(column + i) + " reads " + describe(cell);
    shown += static_cast<char>(cell.character);
  }
  const std::string words = "PUZZLE #" + std::to_string(puzzle.number) + "      " + puzzle.date;
  const std::size_t first = shown.find_first_not_of(' '), last = shown.find_last_not_of(' ');
  // Only the words are compared, not where they stand in the field. An all-blank caption is caught
  // first, because substr throws when it starts at npos.
  if (first == std::string::npos || shown.substr(first, last - first + 1) != words)
    return "the header's caption reads \"" + shown + "\", the model has \"" + words + "\"";
  return {};
}

}  // namespace crossnumber::model
