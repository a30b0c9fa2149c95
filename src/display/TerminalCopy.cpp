// The terminal copy of the text screen.
#include "TerminalCopy.h"

#include <algorithm>
#include <array>

#include "Cp437.h"

namespace {

// The display numbers its colours blue, green, red (bits 0, 1, 2); ANSI numbers them red, green, blue.
constexpr std::array<int, 8> ansiColour = {0, 4, 2, 6, 1, 5, 3, 7};

std::string csi(const std::string& body) { return "\x1b[" + body; }

}  // namespace

std::string sgrParameters(uint8_t attribute) {
  int foreground = attribute & 15;
  int background = (attribute >> 4) & 7;
  // Bright foregrounds use the 90-97 range, which keeps bold out of the picture.
  int fgCode = (foreground < 8 ? 30 : 90) + ansiColour[foreground & 7];
  std::string parameters = "0;" + std::to_string(fgCode) + ";" + std::to_string(40 + ansiColour[background]);
  if (attribute & 0x80) parameters += ";5";
  return parameters;
}

std::string terminalCopy(const DisplayMemory& memory) {
  std::string out;
  out.reserve(8192);
  // Autowrap off while the rows are written: a terminal narrower than 80 columns cuts the rows instead of
  // spilling them onto the next one.
  out += csi("0m") + csi("2J") + csi("?7l");
  for (int row = 1; row <= DisplayMemory::textModeRows; ++row) {
    out += csi(std::to_string(row) + ";1H");
    int shownAttribute = -1;
    for (int column = 1; column <= DisplayMemory::textColumns; ++column) {
      const TextCell& cell = memory.cell(row, column);
      if (cell.attribute != shownAttribute) {
        out += csi(sgrParameters(cell.attribute) + "m");
        shownAttribute = cell.attribute;
      }
      out += cp437ToUtf8(cell.character);
    }
  }
  int cursorRow = std::clamp(memory.cursorRow, 1, DisplayMemory::textModeRows);
  int cursorColumn = std::clamp(memory.cursorColumn, 1, DisplayMemory::textColumns);
  out += csi("0m") + csi("?7h") + csi(std::to_string(cursorRow) + ";" + std::to_string(cursorColumn) + "H");
  return out;
}
