// The board record written as JSON, for the web page and the snapshot tool alike.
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

std::string numbers(std::span<const int> values) {
  std::string json = "[";
  for (std::size_t i = 0; i < values.size(); ++i) json += (i ? ", " : "") + std::to_string(values[i]);
  return json + "]";
}

// Entries are digits or a blank: nothing in them needs escaping but a quote or a backslash, which the
// key loop never stores; they are escaped all the same.
std::string quoted(const std::string& text) {
  std::string json = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') json += '\\';
    json += c;
  }
  return json + "\"";
}

std::string cellJson(const BoardCellRecord& cell) {
  if (cell.given) return "{\"given\": " + std::to_string(cell.given) + "}";
  return "{\"entry\": " + (cell.entry.empty() ? std::string("null") : quoted(cell.entry)) + "}";
}

}  // namespace

std::string boardRecordJson(const BoardRecord& record) {
  std::string json = "{\"screen\": \"" + std::string(screenName(record.screen)) + "\", \"cells\": [";
  for (int row = 0; row < gridSize; ++row) {
    json += row ? ", [" : "[";
    for (int column = 0; column < gridSize; ++column)
      json += (column ? ", " : "") + cellJson(record.cells[row][column]);
    json += "]";
  }
  json += "], \"rowTotals\": " + numbers(record.rowTotals) + ", \"columnTotals\": " + numbers(record.columnTotals);
  json += ", \"cursor\": [" + std::to_string(record.cursor.row) + ", " + std::to_string(record.cursor.column) + "]";
  json += ", \"solution\": ";
  if (record.screen != BoardScreen::solution) return json + "null}";
  json += "[";
  for (int row = 0; row < gridSize; ++row) json += (row ? ", " : "") + numbers(record.solution[row]);
  return json + "]}";
}

}  // namespace crossnumber
