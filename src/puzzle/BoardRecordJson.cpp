// The board record written as JSON, for the web page and the snapshot tool alike. Appended piece by piece
// into one string: the web build carries this code, and every temporary string costs it.
#include <span>

#include "puzzle/BoardRecord.h"

namespace crossnumber {

namespace {

const char* screenName(BoardScreen screen) {
  switch (screen) {
    case BoardScreen::puzzle:
      return "puzzle";
    case BoardScreen::solution:
      return "solution";
    case BoardScreen::closed:
      return "closed";
  }
  return "";
}

// Small whole numbers only (digits and totals).
void appendNumber(std::string& json, int value) {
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

void appendCell(std::string& json, const BoardCellRecord& cell) {
  if (cell.given) {
    json += "{\"given\": ";
    appendNumber(json, cell.given);
  } else if (cell.entry == '\0') {
    json += "{\"entry\": null";
  } else {
    json += "{\"entry\": \"";
    // Entries are digits or the blank; anything else would still be a valid string.
    if (cell.entry == '"' || cell.entry == '\\') json += '\\';
    json += cell.entry;
    json += '"';
  }
  json += '}';
}

}  // namespace

std::string boardRecordJson(const BoardRecord& record) {
  std::string json = "{\"screen\": \"";
  json += screenName(record.screen);
  json += "\", \"cells\": [";
  for (int row = 0; row < gridSize; ++row) {
    json += row ? ", [" : "[";
    for (int column = 0; column < gridSize; ++column) {
      if (column) json += ", ";
      appendCell(json, record.cells[row][column]);
    }
    json += ']';
  }
  json += "], \"rowTotals\": ";
  appendNumbers(json, record.rowTotals);
  json += ", \"columnTotals\": ";
  appendNumbers(json, record.columnTotals);
  json += ", \"cursor\": [";
  appendNumber(json, record.cursor.row);
  json += ", ";
  appendNumber(json, record.cursor.column);
  json += "], \"solution\": ";
  if (record.screen != BoardScreen::solution) {
    json += "null}";
    return json;
  }
  json += '[';
  for (int row = 0; row < gridSize; ++row) {
    if (row) json += ", ";
    appendNumbers(json, record.solution[row]);
  }
  json += "]}";
  return json;
}

}  // namespace crossnumber
