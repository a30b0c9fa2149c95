// Parting the readable text into blocks, lines and phrases, as a sighted player reads a screen: each
// panel on its own, from the top, then from the left.
#include "ScreenView.h"

#include <algorithm>
#include <limits>

#include "display/Cp437.h"

namespace crossnumber {

namespace {

char32_t characterAt(const ReadableText& text, int row, int column) {
  if (row < 1 || row > text.rows || column < 1 || column > ReadableText::columns) return 0;
  const ReadableCell& cell = text.cell(row, column);
  return cell.text ? cp437ToUnicode[cell.character] : 0;
}

// Lines, corners and shades frame and separate the words; the light shade stays, as the word for a
// hidden cell in the game's own instructions.
bool isDecoration(char32_t c) { return c == 0 || (c >= 0x2500 && c <= 0x259f && c != 0x2591); }
bool isBlank(char32_t c) { return c == U' ' || c == 0xa0; }

void appendUtf8(std::string& to, char32_t c) {
  if (c < 0x80) {
    to += static_cast<char>(c);
  } else if (c < 0x800) {
    to += static_cast<char>(0xc0 | (c >> 6));
    to += static_cast<char>(0x80 | (c & 0x3f));
  } else {
    to += static_cast<char>(0xe0 | (c >> 12));
    to += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    to += static_cast<char>(0x80 | (c & 0x3f));
  }
}

// The phrases of text row `row` between two columns: runs of words parted by decoration or by three
// blanks or more, each with its blanks squeezed to one.
std::vector<std::string> phrasesOf(const ReadableText& text, int row, int first, int last) {
  std::vector<std::string> found;
  std::string current;
  int blanks = 0;
  auto close = [&] {
    if (!current.empty()) found.push_back(current);
    current.clear();
    blanks = 0;
  };
  for (int column = first; column <= last + 1; ++column) {
    char32_t c = column <= last ? characterAt(text, row, column) : 0;
    if (isDecoration(c)) {
      close();
    } else if (isBlank(c)) {
      if (++blanks == 3) close();
      blanks = std::min(blanks, 3);
    } else {
      if (blanks > 0 && blanks < 3 && !current.empty()) current += ' ';
      blanks = 0;
      appendUtf8(current, c);
    }
  }
  return found;
}

struct Block {
  int top = std::numeric_limits<int>::max(), bottom = 0;
  int left = std::numeric_limits<int>::max(), right = 0;
  bool holdsBoardCorner = false;
  int first = 0;  // its first cell in reading order, which no other block holds
};

// Groups of text cells that touch (left, right, above, below): on a graphics screen each panel, caption
// and notice is printed as one such block, blanks included.
std::vector<Block> blocksOf(const ReadableText& text) {
  const int columns = ReadableText::columns;
  std::vector<bool> seen(static_cast<std::size_t>(text.rows * columns), false);
  std::vector<Block> found;
  auto isText = [&](int row, int column) { return characterAt(text, row, column) != 0; };
  for (int start = 0; start < text.rows * columns; ++start) {
    int startRow = start / columns + 1, startColumn = start % columns + 1;
    if (seen[start] || !isText(startRow, startColumn)) continue;
    Block block;
    block.first = start;
    std::vector<int> stack{start};
    seen[start] = true;
    while (!stack.empty()) {
      int index = stack.back();
      stack.pop_back();
      int row = index / columns + 1, column = index % columns + 1;
      block.top = std::min(block.top, row);
      block.bottom = std::max(block.bottom, row);
      block.left = std::min(block.left, column);
      block.right = std::max(block.right, column);
      if (row == boardFirstTextRow && column == boardFirstTextColumn) block.holdsBoardCorner = true;
      const int next[4][2] = {{row - 1, column}, {row + 1, column}, {row, column - 1}, {row, column + 1}};
      for (const auto& [r, c] : next) {
        if (r < 1 || r > text.rows || c < 1 || c > columns) continue;
        int i = (r - 1) * columns + c - 1;
        if (!seen[i] && isText(r, c)) {
          seen[i] = true;
          stack.push_back(i);
        }
      }
    }
    found.push_back(block);
  }
  std::sort(found.begin(), found.end(), [](const Block& a, const Block& b) {
    if (a.top != b.top) return a.top < b.top;
    return a.left != b.left ? a.left < b.left : a.first < b.first;
  });
  return found;
}

// A block's words: one line per text row that has any.
std::vector<TextLine> linesOf(const ReadableText& text, int top, int bottom, int left, int right) {
  std::vector<TextLine> found;
  for (int row = top; row <= bottom; ++row) {
    std::vector<std::string> words = phrasesOf(text, row, left, right);
    if (!words.empty()) found.push_back({row, left, std::move(words)});
  }
  return found;
}

std::string joined(const std::vector<std::string>& parts, const char* separator) {
  std::string out;
  for (const std::string& part : parts) out += (out.empty() ? "" : separator) + part;
  return out;
}

}  // namespace

BoardView boardViewOf(const BoardRecord& record) {
  BoardView board;
  board.solved = record.screen == BoardScreen::solution;
  for (int r = 0; r < gridSize; ++r)
    for (int c = 0; c < gridSize; ++c) {
      const BoardCellRecord& cell = record.cells[r][c];
      ReaderCell& to = board.cells[r][c];
      if (cell.given) {
        to = {false, static_cast<char>('0' + cell.given)};
      } else if (board.solved) {
        to = {true, static_cast<char>('0' + record.solution[r][c])};
      } else {
        to = {true, cell.entry >= '1' && cell.entry <= '9' ? cell.entry : '\0', cell.notes};
      }
    }
  board.rowTotals = record.rowTotals;
  board.columnTotals = record.columnTotals;
  board.cursor = record.cursor;
  board.aids = record.aids;
  return board;
}

ScreenView screenViewOf(const ReadableText& text, const BoardRecord* record) {
  ScreenView view;
  const bool textMode = text.mode == ScreenMode::text0;
  if (textMode) view.kind = ScreenKind::closing;
  if (record && record->screen != BoardScreen::closed && !textMode) {
    view.board = boardViewOf(*record);
    view.kind = view.board->solved ? ScreenKind::solution : ScreenKind::board;
  }
  if (textMode) {
    // Text mode has no blocks to part, every cell being text: the screen is one block of lines, the
    // words between the shades.
    view.parts.push_back({"text", false, linesOf(text, 1, text.rows, 1, ReadableText::columns)});
    return view;
  }
  for (const Block& block : blocksOf(text)) {
    std::vector<TextLine> lines = linesOf(text, block.top, block.bottom, block.left, block.right);
    if (view.board && block.holdsBoardCorner) {
      for (const TextLine& line : lines) {
        if (line.row < boardFirstTextRow) view.board->caption = joined(line.phrases, " ");
        if (line.row > columnTotalsTextRow) view.board->prompt = joined(line.phrases, " ");
      }
      view.parts.push_back({"board", true, {}});
    } else {
      view.parts.push_back({std::to_string(block.top) + "," + std::to_string(block.left), false, std::move(lines)});
    }
  }
  return view;
}

}  // namespace crossnumber
