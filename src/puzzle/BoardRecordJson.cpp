// The board record written as JSON, for the web page and the snapshot tool alike. Appended piece by piece
// into one string: the web build carries this code, and every temporary string costs it.
#include <span>

#include "puzzle/BoardRecord.h"

namespace crossnumber {

namespace {

// The append helpers each add their piece to the caller's string, and the two public functions
// start that string and return it. Both write the cells through appendCells, so the cells read the
// same in either result. Separators go in before an item, never after it, which keeps trailing
// commas out of every list.
const char* screenName(BoardScreen screen) {
  switch (screen) {
    case BoardScreen::puzzle:
      return "puzzle";
    case BoardScreen::solution:
      return "solution";
    case BoardScreen::closed:
      return "closed";
  }
  // Reached only by a value outside the three enumerators.
  return "";
}

// Small whole numbers only (digits and totals).
void appendNumber(std::string& json, int value) {
  // The recursion writes the higher digits first: 45 appends '4' on the way back, then '5'. 0
  // still gives one digit.
  if (value >= 10) appendNumber(json, value / 10);
  json += static_cast<char>('0' + value % 10);
}

void appendNumbers(std::string& json, std::span<const int> values) {
  json += '[';
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) json += ", ";
    appendNumber(json, values[i]);
  }
  json += ']';
}

// An entry: null for none, else its character in quotes.
void appendEntry(std::string& json, char entry) {
  if (entry == '\0') {
    json += "null";
    return;
  }
  json += '"';
  // Entries are digits or the blank; anything else would still be a valid string.
  if (entry == '"' || entry == '\\') json += '\\';
  json += entry;
  json += '"';
}

void appendCell(std::string& json, const BoardCellRecord& cell) {
  // A given of 0 marks a hidden cell, so a closed board, whose cells keep their defaults, comes
  // out as 25 null entries.
  if (cell.given) {
    json += "{\"given\": ";
    appendNumber(json, cell.given);
  } else {
    json += "{\"entry\": ";
    appendEntry(json, cell.entry);
  }
  json += '}';
}

void appendCells(std::string& json, const BoardRecord& record) {
  json += '[';
  for (int row = 0; row < gridSize; ++row) {
    json += row ? ", [" : "[";
    for (int column = 0; column < gridSize; ++column) {
      if (column) json += ", ";
      appendCell(json, record.cells[row][column]);
    }
    json += ']';
  }
  json += ']';
}

// Row before column, both counted from 1, as in the record's cursor.
void appendCellPlace(std::string& json, GridCell cell) {
  json += '[';
  appendNumber(json, cell.row);
  json += ", ";
  appendNumber(json, cell.column);
  json += ']';
}

void appendAids(std::string& json, const BoardAidsRecord& aids) {
  // Starts with a comma because it continues the object boardRecordJson has open, after the
  // solution member.
  json += ", \"aids\": {\"puzzle\": ";
  appendNumber(json, aids.puzzle);
  json += aids.solved ? ", \"solved\": true" : ", \"solved\": false";
  json += ", \"differing\": ";
  // A check that finds no difference gives [], which a reader can tell from null, no check shown.
  if (aids.checkShown) {
    json += '[';
    bool first = true;
    for (int row = 1; row <= gridSize; ++row)
      for (int column = 1; column <= gridSize; ++column)
        if (aids.differing[row - 1][column - 1]) {
          // The first differing cell may stand anywhere in the grid, so a flag decides on the
          // comma, not the loop index.
          if (!first) json += ", ";
          first = false;
          appendCellPlace(json, {row, column});
        }
    json += ']';
  } else {
    json += "null";
  }
  json += ", \"step\": ";
  if (aids.step == BoardAidsRecord::Step::none) {
    // This brace closes the aids object; the path below closes the step object as well and so
    // needs two.
    json += "null}";
    return;
  }
  json += aids.step == BoardAidsRecord::Step::undone ? "{\"undone\": " : "{\"redone\": ";
  appendCellPlace(json, aids.stepCell);
  json += ", \"entry\": ";
  appendEntry(json, aids.stepEntry);
  json += "}}";
}

}  // namespace

std::string boardCellsJson(const BoardRecord& record) {
  std::string json;
  appendCells(json, record);
  return json;
}

std::string boardRecordJson(const BoardRecord& record) {
  std::string json = "{\"screen\": \"";
  json += screenName(record.screen);
  json += "\", \"cells\": ";
  appendCells(json, record);
  json += ", \"rowTotals\": ";
  appendNumbers(json, record.rowTotals);
  json += ", \"columnTotals\": ";
  appendNumbers(json, record.columnTotals);
  json += ", \"cursor\": [";
  appendNumber(json, record.cursor.row);
  json += ", ";
  appendNumber(json, record.cursor.column);
  json += "], \"solution\": ";
  // The screen decides, not the contents: off the solution view the array holds zeros, which would
  // otherwise read as a grid.
  if (record.screen != BoardScreen::solution) {
    json += "null";
  } else {
    json += '[';
    for (int row = 0; row < gridSize; ++row) {
      if (row) json += ", ";
      appendNumbers(json, record.solution[row]);
    }
    json += ']';
  }
  // Must come before the closing brace, since the aids are a member of the same object.
  if (record.aids) appendAids(json, *record.aids);
  json += '}';
  return json;
}

}  // namespace crossnumber
