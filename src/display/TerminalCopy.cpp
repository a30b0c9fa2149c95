// The terminal copy of the text screen, shaped to the terminal it goes to.
#include "TerminalCopy.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "Cp437.h"

namespace crossnumber {

namespace {

// The display numbers its colours blue, green, red (bits 0, 1, 2); ANSI numbers them red, green, blue.
constexpr std::array<int, 8> ansiColor = {0, 4, 2, 6, 1, 5, 3, 7};

std::string csi(const std::string& body) { return "\x1b[" + body; }

bool isCleared(const TextCell& cell) {
  constexpr TextCell cleared{};
  return cell.character == cleared.character && cell.attribute == cleared.attribute;
}

// The rows down to the last one not as the mode selection left it, and at least down to the cursor's.
int rowsInUse(const DisplayMemory& memory) {
  const int cursorRow = std::clamp(memory.cursorRow, 1, DisplayMemory::textModeRows);
  for (int row = DisplayMemory::textModeRows; row > cursorRow; --row)
    for (int column = 1; column <= DisplayMemory::textColumns; ++column)
      if (!isCleared(memory.cell(row, column))) return row;
  return cursorRow;
}

// One row's first `columns` cells. Without colour, trailing blanks show nothing and are left out.
void appendRow(std::string& out, const DisplayMemory& memory, int row, int columns, bool colour, bool utf8) {
  int end = columns;
  if (!colour)
    while (end > 0 && memory.cell(row, end).character == ' ') --end;
  int shownAttribute = -1;
  for (int column = 1; column <= end; ++column) {
    const TextCell& cell = memory.cell(row, column);
    if (colour && cell.attribute != shownAttribute) {
      out += csi(sgrParameters(cell.attribute) + "m");
      shownAttribute = cell.attribute;
    }
    if (utf8)
      out += cp437ToUtf8(cell.character);
    else
      out += asciiStandIn(cell.character);
  }
}

}  // namespace

TerminalCapabilities decideTerminal(const char* term, const char* noColor, int rows, int columns) {
  TerminalCapabilities terminal;
  terminal.rows = std::max(rows, 0);
  terminal.columns = std::max(columns, 0);
  const bool dumb = term == nullptr || std::string_view(term).empty() || std::string_view(term) == "dumb";
  terminal.cursorAddressing = !dumb;
  terminal.colour = !dumb && (noColor == nullptr || std::string_view(noColor).empty());
  return terminal;
}

bool isUtf8Codeset(const char* codeset) {
  if (codeset == nullptr) return false;
  std::string letters;
  for (const char* c = codeset; *c; ++c)
    if (*c != '-' && *c != '_') letters += static_cast<char>(*c >= 'A' && *c <= 'Z' ? *c - 'A' + 'a' : *c);
  return letters == "utf8";
}

char asciiStandIn(uint8_t byte) {
  if (byte >= 0x20 && byte < 0x7F) return static_cast<char>(byte);
  switch (byte) {
    case 0x18:
      return '^';
    case 0x19:
      return 'v';
    case 0x1A:
      return '>';
    case 0x1B:
      return '<';
    case 0x00:
      return ' ';
    case 0xB0:
      return '.';
    case 0xB1:
      return ':';
    case 0xB2:
    case 0xDB:
    case 0xDC:
    case 0xDD:
    case 0xDE:
    case 0xDF:
      return '#';
    case 0xB3:
    case 0xBA:
      return '|';
    case 0xC4:
      return '-';
    case 0xCD:
      return '=';
    default:
      // The rest of 0xB4 to 0xDA are corners, tees and crossings of single and double lines.
      return byte >= 0xB4 && byte <= 0xDA ? '+' : '?';
  }
}

std::string sgrParameters(uint8_t attribute) {
  int foreground = attribute & 15;
  int background = (attribute >> 4) & 7;
  // Bright foregrounds use the 90-97 range, which keeps bold out of the picture.
  int fgCode = (foreground < 8 ? 30 : 90) + ansiColor[foreground & 7];
  std::string parameters = "0;" + std::to_string(fgCode) + ";" + std::to_string(40 + ansiColor[background]);
  if (attribute & 0x80) parameters += ";5";
  return parameters;
}

std::string terminalCopy(const DisplayMemory& memory, const TerminalCapabilities& terminal) {
  const int columns =
      terminal.columns > 0 ? std::min(terminal.columns, DisplayMemory::textColumns) : DisplayMemory::textColumns;
  const std::string reset = terminal.colour ? csi("0m") : "";
  std::string out;
  out.reserve(8192);

  if (!terminal.cursorAddressing) {
    const int rows = rowsInUse(memory);
    for (int row = 1; row <= rows; ++row) {
      appendRow(out, memory, row, columns, terminal.colour, terminal.utf8);
      out += reset + "\n";
    }
    return out;
  }

  const int rows = terminal.rows >= DisplayMemory::textModeRows ? DisplayMemory::textModeRows : rowsInUse(memory);
  // Autowrap off while the rows are written: a terminal narrower than it says cuts the rows instead of
  // spilling them onto the next one.
  out += reset + csi("2J") + csi("?7l");
  // A terminal that holds the rows gets each at its place; any other gets them as lines from its top,
  // which scroll the first rows into its history when it is short (the attributes are reset before each
  // line end, so that a scrolled-in line starts blank).
  const bool placed = terminal.rows >= rows;
  if (!placed) out += csi("H");
  for (int row = 1; row <= rows; ++row) {
    if (placed)
      out += csi(std::to_string(row) + ";1H");
    else if (row > 1)
      out += reset + "\r\n";
    appendRow(out, memory, row, columns, terminal.colour, terminal.utf8);
  }

  const int cursorRow = std::clamp(memory.cursorRow, 1, DisplayMemory::textModeRows);
  const int cursorColumn = std::clamp(memory.cursorColumn, 1, columns);
  out += reset + csi("?7h");
  if (placed) {
    out += csi(std::to_string(cursorRow) + ";" + std::to_string(cursorColumn) + "H");
  } else {
    // Whatever the terminal's height, its cursor now stands on the last row written: move from there.
    out += "\r";
    if (rows > cursorRow) out += csi(std::to_string(rows - cursorRow) + "A");
    if (cursorColumn > 1) out += csi(std::to_string(cursorColumn - 1) + "C");
  }
  return out;
}

}  // namespace crossnumber
