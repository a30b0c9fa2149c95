// The terminal copy of the text screen: colour mapping, glyphs at their places, the cursor, nothing lost
// or scrolled in terminals of any size, and the copy without colours or without cursor movement.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "display/Cp437.h"
#include "display/TerminalCopy.h"

using namespace crossnumber;

namespace {

// A small ANSI terminal of a given size: enough of one to replay the copy and see what lands in each
// cell, what scrolled off into its history and where its cursor ends. Cursor moves stop at the edges, as
// a real terminal's do.
struct TerminalReplay {
  struct Shown {
    char32_t character = ' ';
    std::string sgr = "0";
    bool written = false;
  };
  using Line = std::vector<Shown>;

  int rows, columns;
  std::vector<Line> screen;
  std::vector<Line> history;  // lines scrolled off the top, oldest first
  int row = 1, column = 1;
  std::string sgr = "0";
  int clears = 0;
  int written = 0;
  bool wrapOffWhileWriting = false;
  std::set<char> commands;  // the final byte of every control sequence

  TerminalReplay(int rows, int columns, const std::string& out)
      : rows(rows), columns(columns), screen(rows, Line(columns)) {
    bool autowrap = true;
    for (size_t i = 0; i < out.size();) {
      unsigned char c = out[i];
      if (c == 0x1b) {
        EXPECT_EQ(out.at(i + 1), '[');
        size_t end = out.find_first_not_of("0123456789;?", i + 2);
        std::string body = out.substr(i + 2, end - i - 2);
        char command = out.at(end);
        commands.insert(command);
        auto count = [&] { return body.empty() ? 1 : std::stoi(body); };
        if (command == 'H') {
          size_t semi = body.find(';');
          row = body.empty() ? 1 : std::stoi(body.substr(0, semi));
          column = body.empty() ? 1 : std::stoi(body.substr(semi + 1));
        } else if (command == 'A') {
          row -= count();
        } else if (command == 'C') {
          column += count();
        } else if (command == 'm') {
          sgr = body;
        } else if (command == 'J') {
          EXPECT_EQ(body, "2");
          screen.assign(rows, Line(columns));
          ++clears;
        } else if (command == 'l' || command == 'h') {
          EXPECT_EQ(body, "?7");
          autowrap = command == 'h';
        } else {
          ADD_FAILURE() << "unexpected control sequence ending in " << command;
        }
        row = std::clamp(row, 1, rows);
        column = std::clamp(column, 1, columns);
        i = end + 1;
        continue;
      }
      if (c == '\r') {
        column = 1;
      } else if (c == '\n') {
        lineFeed();
      } else {
        EXPECT_GE(c, 0x20) << "control byte " << int(c) << " at " << i;
        int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? c : c & (0xFF >> (length + 1));
        for (int k = 1; k < length; ++k) code = (code << 6) | (out[i + k] & 0x3F);
        i += length;
        if (!autowrap) wrapOffWhileWriting = true;
        if (column > columns) {
          if (autowrap) {
            column = 1;
            lineFeed();
          } else {
            column = columns;
          }
        }
        screen[row - 1][column - 1] = {code, sgr, true};
        ++written;
        ++column;
        continue;
      }
      ++i;
    }
  }

  void lineFeed() {
    if (row < rows) {
      ++row;
      return;
    }
    history.push_back(screen.front());
    screen.erase(screen.begin());
    screen.emplace_back(columns);
  }

  const Shown& cell(int r, int c) const { return screen.at(r - 1).at(c - 1); }
};

constexpr int memoryRows = DisplayMemory::textModeRows;
constexpr int memoryColumns = DisplayMemory::textColumns;

TerminalCapabilities terminalOf(int rows, int columns, bool colour = true, bool cursorAddressing = true) {
  return TerminalCapabilities{rows, columns, colour, cursorAddressing};
}

// The shape of the closing screen: rows 1 to 24 filled, each with its own glyph and colour, row 25 as the
// mode selection left it, the cursor at the start of row 24.
DisplayMemory closingPicture() {
  DisplayMemory memory;
  memory.mode = ScreenMode::text0;
  for (int row = 1; row < memoryRows; ++row)
    for (int column = 1; column <= memoryColumns; ++column)
      memory.cell(row, column) = TextCell{static_cast<uint8_t>(0xA0 + row), static_cast<uint8_t>(0x40 + row % 8)};
  memory.cursorRow = 24;
  memory.cursorColumn = 1;
  return memory;
}

TEST(TerminalCopyTest, ColorsMapToTheAnsiOrder) {
  struct Case {
    uint8_t attribute;
    const char* parameters;
  };
  const Case cases[] = {
      {0x07, "0;37;40"}, {0x00, "0;30;40"},   {0x01, "0;34;40"},   {0x02, "0;32;40"},   {0x03, "0;36;40"},
      {0x04, "0;31;40"}, {0x05, "0;35;40"},   {0x06, "0;33;40"},   {0x08, "0;90;40"},   {0x09, "0;94;40"},
      {0x0A, "0;92;40"}, {0x0B, "0;96;40"},   {0x0C, "0;91;40"},   {0x0D, "0;95;40"},   {0x0E, "0;93;40"},
      {0x0F, "0;97;40"}, {0x10, "0;30;44"},   {0x40, "0;30;41"},   {0x60, "0;30;43"},   {0x70, "0;30;47"},
      {0x1F, "0;97;44"}, {0x8E, "0;93;40;5"}, {0xCB, "0;96;41;5"}, {0xF0, "0;30;47;5"},
  };
  for (const Case& c : cases) EXPECT_EQ(sgrParameters(c.attribute), c.parameters) << int(c.attribute);
}

// In a terminal of 25 rows or more every cell of all 25 rows lands at its place, as it stands on the display.
TEST(TerminalCopyTest, EveryCellLandsAtItsPlaceWithItsGlyphAndColor) {
  DisplayMemory memory;
  memory.mode = ScreenMode::text0;
  for (int row = 1; row <= memoryRows; ++row)
    for (int column = 1; column <= memoryColumns; ++column)
      memory.cell(row, column) =
          TextCell{static_cast<uint8_t>(row * 80 + column), static_cast<uint8_t>(row * 7 + column / 9)};
  for (auto [rows, columns] : {std::pair{25, 80}, {26, 81}, {50, 132}}) {
    SCOPED_TRACE(::testing::Message() << columns << "x" << rows);
    TerminalReplay screen(rows, columns, terminalCopy(memory, terminalOf(rows, columns)));
    EXPECT_EQ(screen.clears, 1);
    EXPECT_TRUE(screen.wrapOffWhileWriting);
    EXPECT_TRUE(screen.history.empty());
    ASSERT_EQ(screen.written, memoryRows * memoryColumns);
    for (int row = 1; row <= memoryRows; ++row)
      for (int column = 1; column <= memoryColumns; ++column) {
        const TextCell& cell = memory.cell(row, column);
        const auto& shown = screen.cell(row, column);
        ASSERT_EQ(shown.character, cp437ToUnicode[cell.character]) << row << "," << column;
        ASSERT_EQ(shown.sgr, sgrParameters(cell.attribute)) << row << "," << column;
      }
    EXPECT_EQ(screen.sgr, "0");  // attributes reset at the end
  }
}

TEST(TerminalCopyTest, AShadeRowIsOneColorChangeAndEightyGlyphs) {
  DisplayMemory memory;
  memory.mode = ScreenMode::text0;
  for (int column = 1; column <= 80; ++column) memory.cell(3, column) = TextCell{0xB0, 0x17};
  std::string out = terminalCopy(memory, terminalOf(25, 80));
  std::string row = "\x1b[3;1H\x1b[0;37;44m";
  for (int i = 0; i < 80; ++i) row += "\u2591";
  row += "\x1b[4;1H";
  EXPECT_NE(out.find(row), std::string::npos);
}

TEST(TerminalCopyTest, EndsWithTheCursorAndNoLineEnd) {
  struct Case {
    int row, column;
    const char* ending;
  };
  const Case cases[] = {{1, 1, "\x1b[1;1H"}, {24, 17, "\x1b[24;17H"}, {25, 81, "\x1b[25;80H"}, {12, 80, "\x1b[12;80H"}};
  for (const Case& c : cases) {
    DisplayMemory memory;
    memory.mode = ScreenMode::text0;
    memory.cursorRow = c.row;
    memory.cursorColumn = c.column;
    std::string out = terminalCopy(memory, terminalOf(25, 80));
    EXPECT_EQ(out.find('\n'), std::string::npos);
    EXPECT_EQ(out.find('\r'), std::string::npos);
    std::string ending = c.ending;
    ASSERT_GE(out.size(), ending.size());
    EXPECT_EQ(out.substr(out.size() - ending.size()), ending) << c.row << "," << c.column;
    TerminalReplay screen(25, 80, out);
    EXPECT_EQ(screen.row, c.row);
    EXPECT_EQ(screen.column, std::min(c.column, 80));
  }
}

// Whatever size the terminal has, and whether or not it tells it, rows 1 to 24 all reach it in order,
// none overwritten, and its cursor ends at the start of the last shade row. A terminal with room for them
// shows them at their places; a shorter one keeps the top rows in its history.
TEST(TerminalCopyTest, TheClosingPictureKeepsEveryRowInTerminalsOfAnySize) {
  struct Case {
    int toldRows, toldColumns;  // what the terminal driver reports, 0 for nothing
    int rows, columns;          // the terminal itself
  };
  const Case cases[] = {
      {24, 80, 24, 80}, {25, 80, 25, 80}, {30, 100, 30, 100}, {50, 132, 50, 132}, {20, 80, 20, 80},
      {0, 0, 24, 80},   {0, 0, 25, 80},   {0, 0, 40, 120},    {0, 0, 12, 80},
  };
  const DisplayMemory memory = closingPicture();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.columns << "x" << c.rows << ", told " << c.toldColumns << "x" << c.toldRows);
    TerminalReplay terminal(c.rows, c.columns, terminalCopy(memory, terminalOf(c.toldRows, c.toldColumns)));
    std::vector<TerminalReplay::Line> lines = terminal.history;
    lines.insert(lines.end(), terminal.screen.begin(), terminal.screen.end());

    // Row 1 starts the line where the terminal was cleared: the top of the screen, or the oldest line of
    // the history it scrolled into.
    for (int row = 1; row < memoryRows; ++row)
      for (int column = 1; column <= memoryColumns; ++column) {
        const auto& shown = lines.at(static_cast<size_t>(row - 1)).at(static_cast<size_t>(column - 1));
        const TextCell& cell = memory.cell(row, column);
        ASSERT_EQ(shown.character, cp437ToUnicode[cell.character]) << row << "," << column;
        ASSERT_EQ(shown.sgr, sgrParameters(cell.attribute)) << row << "," << column;
      }
    const int cursorLine = static_cast<int>(terminal.history.size()) + terminal.row;
    EXPECT_EQ(cursorLine, 24);
    EXPECT_EQ(terminal.column, 1);
    if (c.rows >= 24) {
      EXPECT_TRUE(terminal.history.empty());
    }
    EXPECT_EQ(terminal.sgr, "0");
  }
}

// A terminal too short for the 25 rows, or one that does not tell its size, gets the rows as lines; its
// cursor is then moved up and right from the start of the last line written, and must end on the text
// cursor's row and column (the column held to the terminal's width).
TEST(TerminalCopyTest, InAShortTerminalTheCursorIsMovedBackToTheTextCursor) {
  struct Case {
    int toldRows, toldColumns;  // what the terminal driver reports, 0 for nothing
    int rows, columns;          // the terminal itself
    int cursorRow, cursorColumn;
    int shownColumn;
  };
  const Case cases[] = {
      {20, 80, 20, 80, 24, 17, 17}, {20, 80, 20, 80, 24, 2, 2},   {20, 80, 20, 80, 9, 41, 41},
      {24, 80, 24, 80, 24, 33, 33}, {24, 80, 24, 80, 23, 1, 1},   {0, 0, 24, 80, 12, 5, 5},
      {0, 0, 40, 120, 1, 64, 64},   {20, 60, 20, 60, 24, 45, 45}, {20, 60, 20, 60, 24, 70, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.columns << "x" << c.rows << ", told " << c.toldColumns << "x" << c.toldRows
                                      << ", cursor " << c.cursorRow << "," << c.cursorColumn);
    DisplayMemory memory = closingPicture();
    memory.cursorRow = c.cursorRow;
    memory.cursorColumn = c.cursorColumn;
    TerminalReplay terminal(c.rows, c.columns, terminalCopy(memory, terminalOf(c.toldRows, c.toldColumns)));
    EXPECT_EQ(static_cast<int>(terminal.history.size()) + terminal.row, c.cursorRow);
    EXPECT_EQ(terminal.column, c.shownColumn);
  }
}

// The characters on a replayed terminal's screen, line by line.
std::vector<std::u32string> charactersOn(const TerminalReplay& terminal) {
  std::vector<std::u32string> lines;
  for (const auto& line : terminal.screen) {
    std::u32string text;
    for (const auto& shown : line) text += shown.character;
    lines.push_back(text);
  }
  return lines;
}

// Without colour the same characters reach the same places, with no colour escape at all.
TEST(TerminalCopyTest, WithoutColorTheSameTextReachesTheSamePlaces) {
  const DisplayMemory memory = closingPicture();
  for (auto [rows, columns] : {std::pair{25, 80}, {24, 80}, {24, 60}, {0, 0}}) {
    SCOPED_TRACE(::testing::Message() << columns << "x" << rows);
    int realRows = rows > 0 ? rows : 24, realColumns = columns > 0 ? columns : 80;
    TerminalReplay coloured(realRows, realColumns, terminalCopy(memory, terminalOf(rows, columns)));
    TerminalReplay plain(realRows, realColumns, terminalCopy(memory, terminalOf(rows, columns, false)));
    EXPECT_EQ(plain.commands.count('m'), 0u);
    EXPECT_EQ(charactersOn(plain), charactersOn(coloured));
    EXPECT_EQ(plain.row, coloured.row);
    EXPECT_EQ(plain.column, coloured.column);
    if (columns > 0) {
      EXPECT_EQ(plain.written, 24 * columns);
    }
  }
}

// Each combination of the two capabilities uses only the control sequences it allows.
TEST(TerminalCopyTest, EachCapabilityGatesItsControlSequences) {
  struct Case {
    bool colour, cursorAddressing;
    std::set<char> commands;
  };
  const Case cases[] = {
      {true, true, {'m', 'J', 'l', 'h', 'H'}},
      {false, true, {'J', 'l', 'h', 'H'}},
      {true, false, {'m'}},
      {false, false, {}},
  };
  const DisplayMemory memory = closingPicture();
  for (const Case& c : cases)
    for (int rows : {24, 25}) {
      SCOPED_TRACE(::testing::Message() << "colour " << c.colour << ", addressing " << c.cursorAddressing << ", "
                                        << rows << " rows");
      std::string out = terminalCopy(memory, terminalOf(rows, 80, c.colour, c.cursorAddressing));
      EXPECT_EQ(TerminalReplay(rows, 80, out).commands, c.commands);
    }
}

// A terminal that cannot move its cursor gets the rows in use as plain lines, each with its line end.
TEST(TerminalCopyTest, WithoutCursorAddressingTheRowsArePlainLines) {
  DisplayMemory memory = closingPicture();
  for (int column = 3; column <= memoryColumns; ++column) memory.cell(5, column) = TextCell{};
  std::string expected;
  for (int row = 1; row < memoryRows; ++row) {
    int end = row == 5 ? 2 : memoryColumns;  // trailing blanks left out
    for (int column = 1; column <= end; ++column) expected += cp437ToUtf8(memory.cell(row, column).character);
    expected += '\n';
  }
  EXPECT_EQ(terminalCopy(memory, terminalOf(0, 0, false, false)), expected);
  EXPECT_EQ(terminalCopy(memory, terminalOf(25, 80, false, false)), expected);
}

TEST(TerminalCopyTest, TheEnvironmentAndTheDriverDecideTheCapabilities) {
  struct Case {
    const char* term;
    const char* noColor;
    int rows, columns;
    TerminalCapabilities expected;
  };
  const Case cases[] = {
      {"xterm-256color", nullptr, 24, 80, {24, 80, true, true}},
      {"linux", nullptr, 50, 160, {50, 160, true, true}},
      {"xterm", "1", 25, 80, {25, 80, false, true}},
      {"xterm", "0", 25, 80, {25, 80, false, true}},  // any value but the empty one
      {"xterm", "", 25, 80, {25, 80, true, true}},
      {"dumb", nullptr, 24, 80, {24, 80, false, false}},
      {nullptr, nullptr, 24, 80, {24, 80, false, false}},
      {"", nullptr, 24, 80, {24, 80, false, false}},
      {"vt100", nullptr, 0, 0, {0, 0, true, true}},  // the driver told no size
      {"vt100", nullptr, -1, -1, {0, 0, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "TERM=" << (c.term ? c.term : "(unset)") << " NO_COLOR="
                                      << (c.noColor ? c.noColor : "(unset)") << " " << c.columns << "x" << c.rows);
    TerminalCapabilities got = decideTerminal(c.term, c.noColor, c.rows, c.columns);
    EXPECT_EQ(got.rows, c.expected.rows);
    EXPECT_EQ(got.columns, c.expected.columns);
    EXPECT_EQ(got.colour, c.expected.colour);
    EXPECT_EQ(got.cursorAddressing, c.expected.cursorAddressing);
  }
}

// Without UTF-8 each cell shows its ASCII stand-in, in the same colour at the same place, and nothing
// outside ASCII is written: the closing screen's shades and frame included.
TEST(TerminalCopyTest, WithoutUtf8EveryCellIsItsAsciiStandInInItsColor) {
  DisplayMemory memory;
  memory.mode = ScreenMode::text0;
  for (int row = 1; row <= memoryRows; ++row)
    for (int column = 1; column <= memoryColumns; ++column)
      memory.cell(row, column) =
          TextCell{static_cast<uint8_t>(row * 80 + column), static_cast<uint8_t>(row * 7 + column / 9)};
  TerminalCapabilities ascii = terminalOf(25, 80);
  ascii.utf8 = false;
  const std::string out = terminalCopy(memory, ascii);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
  TerminalReplay screen(25, 80, out);
  TerminalReplay utf8(25, 80, terminalCopy(memory, terminalOf(25, 80)));
  for (int row = 1; row <= memoryRows; ++row)
    for (int column = 1; column <= memoryColumns; ++column) {
      const TextCell& cell = memory.cell(row, column);
      ASSERT_EQ(screen.cell(row, column).character, char32_t(asciiStandIn(cell.character))) << row << "," << column;
      ASSERT_EQ(screen.cell(row, column).sgr, utf8.cell(row, column).sgr) << row << "," << column;
    }
  EXPECT_EQ(screen.row, utf8.row);
  EXPECT_EQ(screen.column, utf8.column);
}

TEST(TerminalCopyTest, AsciiStandInsKeepTheShapesOfThePicture) {
  struct Case {
    uint8_t byte;
    char standIn;
  };
  const Case cases[] = {
      {'A', 'A'},  {' ', ' '},  {'~', '~'},  {0xB0, '.'}, {0xB1, ':'}, {0xB2, '#'}, {0xDB, '#'}, {0xB3, '|'},
      {0xBA, '|'}, {0xC4, '-'}, {0xCD, '='}, {0xC9, '+'}, {0xBB, '+'}, {0xC8, '+'}, {0xBC, '+'}, {0xCE, '+'},
      {0xDA, '+'}, {0x18, '^'}, {0x19, 'v'}, {0x1A, '>'}, {0x1B, '<'}, {0x82, '?'}, {0xE1, '?'}, {0x7F, '?'},
  };
  for (const Case& c : cases) EXPECT_EQ(asciiStandIn(c.byte), c.standIn) << int(c.byte);
  for (int byte = 0; byte < 256; ++byte) {
    char standIn = asciiStandIn(static_cast<uint8_t>(byte));
    EXPECT_TRUE(standIn >= 0x20 && standIn < 0x7F) << byte;
  }
}

TEST(TerminalCopyTest, Utf8IsRecognisedUnderItsSpellings) {
  for (const char* name : {"UTF-8", "utf8", "UTF8", "utf-8", "Utf_8"}) EXPECT_TRUE(isUtf8Codeset(name)) << name;
  for (const char* name : {"ANSI_X3.4-1968", "ISO-8859-1", "UTF-16", "", "utf"})
    EXPECT_FALSE(isUtf8Codeset(name)) << name;
  EXPECT_FALSE(isUtf8Codeset(nullptr));
}

}  // namespace
