// The terminal copy of the text screen: colour mapping, glyphs at their places, cursor, no scrolling.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "display/Cp437.h"
#include "display/TerminalCopy.h"

namespace {

// A small ANSI terminal: enough of one to replay the copy and see what lands in each cell.
struct Replay {
  struct Shown {
    char32_t character = 0;
    std::string sgr;
  };
  std::map<std::pair<int, int>, Shown> cells;
  int row = 1, column = 1;
  std::string sgr = "0";
  int clears = 0;
  bool wrapOffWhileWriting = false;

  explicit Replay(const std::string& out) {
    bool autowrap = true;
    for (size_t i = 0; i < out.size();) {
      unsigned char c = out[i];
      if (c == 0x1b) {
        EXPECT_EQ(out.at(i + 1), '[');
        size_t end = out.find_first_of("HJmlh", i + 2);
        std::string body = out.substr(i + 2, end - i - 2);
        char command = out[end];
        if (command == 'H') {
          size_t semi = body.find(';');
          row = std::stoi(body.substr(0, semi));
          column = std::stoi(body.substr(semi + 1));
        } else if (command == 'm') {
          sgr = body;
        } else if (command == 'J') {
          EXPECT_EQ(body, "2");
          ++clears;
        } else {
          EXPECT_EQ(body, "?7");
          autowrap = command == 'h';
        }
        i = end + 1;
        continue;
      }
      EXPECT_GE(c, 0x20) << "control byte " << int(c) << " at " << i;
      int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      char32_t code = length == 1 ? c : c & (0xFF >> (length + 1));
      for (int k = 1; k < length; ++k) code = (code << 6) | (out[i + k] & 0x3F);
      i += length;
      if (!autowrap) wrapOffWhileWriting = true;
      cells[{row, column}] = {code, sgr};
      ++column;
    }
  }
};

TEST(TerminalCopyTest, ColoursMapToTheAnsiOrder) {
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

TEST(TerminalCopyTest, EveryCellLandsAtItsPlaceWithItsGlyphAndColour) {
  DisplayMemory memory;
  memory.mode = ScreenMode::text0;
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column)
      memory.cell(row, column) =
          TextCell{static_cast<uint8_t>(row * 80 + column), static_cast<uint8_t>(row * 7 + column / 9)};
  Replay screen(terminalCopy(memory));
  EXPECT_EQ(screen.clears, 1);
  EXPECT_TRUE(screen.wrapOffWhileWriting);
  ASSERT_EQ(screen.cells.size(), 25u * 80u);
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) {
      const TextCell& cell = memory.cell(row, column);
      const auto& shown = screen.cells.at({row, column});
      ASSERT_EQ(shown.character, cp437ToUnicode[cell.character]) << row << "," << column;
      ASSERT_EQ(shown.sgr, sgrParameters(cell.attribute)) << row << "," << column;
    }
  EXPECT_EQ(screen.sgr, "0");  // attributes reset at the end
}

TEST(TerminalCopyTest, AShadeRowIsOneColourChangeAndEightyGlyphs) {
  DisplayMemory memory;
  memory.mode = ScreenMode::text0;
  for (int column = 1; column <= 80; ++column) memory.cell(3, column) = TextCell{0xB0, 0x17};
  std::string out = terminalCopy(memory);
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
    std::string out = terminalCopy(memory);
    EXPECT_EQ(out.find('\n'), std::string::npos);
    EXPECT_EQ(out.find('\r'), std::string::npos);
    std::string ending = c.ending;
    ASSERT_GE(out.size(), ending.size());
    EXPECT_EQ(out.substr(out.size() - ending.size()), ending) << c.row << "," << c.column;
    Replay screen(out);
    EXPECT_EQ(screen.row, c.row);
    EXPECT_EQ(screen.column, std::min(c.column, 80));
  }
}

}  // namespace
