// The saved form of a puzzle's progress, written piece by piece and read back through the JSON reader.
#include "puzzle/PuzzleProgress.h"

#include <utility>
#include <vector>

#include "puzzle/BoardRecord.h"
#include "puzzle/JsonReader.h"

namespace crossnumber {

namespace {

// A cell with no entry is '\0' and becomes the bare word null, so it stays distinct from a typed
// blank, written " ". The character goes between the quotes unescaped, which holds only for
// entries JSON allows as they are, such as a space or a digit.
void appendEntry(std::string& json, char entry) {
  if (entry == '\0') {
    json += "null";
    return;
  }
  json += '"';
  json += entry;
  json += '"';
}

// "2027-01-04": the year in four digits, month and day in two.
std::string isoDate(const CalendarDate& date) {
  std::string text;
  for (auto [value, digits] : {std::pair{date.year, 4}, std::pair{date.month, 2}, std::pair{date.day, 2}}) {
    if (!text.empty()) text += '-';
    for (int power = digits - 1; power >= 0; --power) {
      int divisor = 1;
      for (int i = 0; i < power; ++i) divisor *= 10;
      // Picks one decimal digit, highest first, so short values get leading zeros: month 1 in two
      // digits gives 1 / 10 % 10 = 0, then 1 / 1 % 10 = 1, hence "01".
      text += static_cast<char>('0' + value / divisor % 10);
    }
  }
  return text;
}

// The length is tested first, which keeps the fixed positions read below inside the text.
std::optional<CalendarDate> dateFromIso(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto digits = [&](std::size_t from, std::size_t count) {
    int n = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      // -1 lies below the smallest year, month and day, so the range test below turns down a part
      // with a stray character.
      if (text[i] < '0' || text[i] > '9') return -1;
      n = 10 * n + (text[i] - '0');
    }
    return n;
  };
  CalendarDate date{digits(0, 4), digits(5, 2), digits(8, 2)};
  constexpr int monthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is checked before it serves as an index: with 0 or 13, monthDays would be read
  // outside its twelve elements.
  if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1 || date.day > monthDays[date.month - 1])
    return std::nullopt;
  return date;
}

// An entry as the record writes it: null, " " or a digit.
std::optional<char> entryFrom(const JsonValue& value) {
  if (value.isNull()) return '\0';
  // A string holding a zero character is refused because '\0' already means no entry, and null is
  // its only spelling.
  if (value.kind != JsonValue::Kind::string || value.text.size() != 1 || value.text[0] == '\0' ||
      !isEntry(value.text[0]))
    return std::nullopt;
  return value.text[0];
}

// Takes a pointer so that the result of a member lookup can be passed straight in; an absent
// member gives nothing, like a wrong kind or a number outside low to high. The range is tested
// before the cast, so the int can hold the result.
std::optional<int> wholeNumber(const JsonValue* value, int low, int high) {
  if (!value || value->kind != JsonValue::Kind::number || value->number < low || value->number > high)
    return std::nullopt;
  return static_cast<int>(value->number);
}

// Leaves the progress empty, so a caller can tell failure from success by that field alone.
ProgressReading turnedDown(std::string reason) { return {std::nullopt, std::move(reason)}; }

// The cells must be the puzzle's givens and, in its hidden cells, the entries of `slots`.
bool cellsAgree(const JsonValue* cells, const PuzzleData& puzzle, const EntrySlots& slots) {
  if (!cells || cells->kind != JsonValue::Kind::array || cells->items.size() != gridSize) return false;
  for (int row = 1; row <= gridSize; ++row) {
    const JsonValue& line = cells->items[row - 1];
    if (line.kind != JsonValue::Kind::array || line.items.size() != gridSize) return false;
    for (int column = 1; column <= gridSize; ++column) {
      const JsonValue& cell = line.items[column - 1];
      // Exactly one member, so a cell cannot be both a given and an entry.
      if (cell.kind != JsonValue::Kind::object || cell.members.size() != 1) return false;
      if (auto slot = slotAtTextPosition(textRowOf(row), textColumnOf(column))) {
        const JsonValue* entry = cell.member("entry");
        if (!entry || entryFrom(*entry) != entryOf(slots, *slot)) return false;
      } else if (wholeNumber(cell.member("given"), 1, 9) != puzzle.solution[row - 1][column - 1]) {
        // A given that is missing or not 1 to 9 reads as nullopt, which equals no digit, so it
        // ends here just as a wrong digit does.
        return false;
      }
    }
  }
  return true;
}

// Turns [row, column, before, after] into a change of a slot. For example [2, 5, null, "7"]
// becomes slot 5, '\0', '7'.
std::optional<EntryChange> changeFrom(const JsonValue& value) {
  if (value.kind != JsonValue::Kind::array || value.items.size() != 4) return std::nullopt;
  std::optional<int> row = wholeNumber(&value.items[0], 1, gridSize);
  std::optional<int> column = wholeNumber(&value.items[1], 1, gridSize);
  if (!row || !column) return std::nullopt;
  std::optional<int> slot = slotAtTextPosition(textRowOf(*row), textColumnOf(*column));
  std::optional<char> before = entryFrom(value.items[2]);
  std::optional<char> after = entryFrom(value.items[3]);
  // A given cell has no slot, so a change that names one, such as row 1, column 1, is refused
  // here.
  if (!slot || !before || !after) return std::nullopt;
  return EntryChange{*slot, *before, *after};
}

}  // namespace

std::string progressJson(const PuzzleProgress& progress, const PuzzleData& puzzle) {
  std::string json = "{\"version\": " + std::to_string(progressVersion) +
                     ", \"puzzle\": " + std::to_string(progress.number) + ", \"cells\": ";
  // The cells repeat what the history in force already says; readProgress compares the two to
  // detect a record that disagrees with itself. Progress keeps no cursor, so startCell fills that
  // argument.
  json += boardCellsJson(boardRecordOf(BoardScreen::puzzle, puzzle, progress.history.entries(), startCell));
  json += ", \"history\": [";
  bool first = true;
  // Undone changes are written too, after those in force; "done" marks the border, so redo still
  // works after a reload.
  for (const EntryChange& change : progress.history.changes()) {
    const HiddenCell& cell = hiddenCellBySlot(change.slot);
    json += first ? "[" : ", [";
    first = false;
    json += std::to_string(cell.gridRow) + ", " + std::to_string(cell.gridColumn) + ", ";
    appendEntry(json, change.before);
    json += ", ";
    appendEntry(json, change.after);
    json += ']';
  }
  json += "], \"done\": " + std::to_string(progress.history.done()) + ", \"solved\": ";
  json += progress.solvedOn ? '"' + isoDate(*progress.solvedOn) + '"' : std::string("null");
  json += "}\n";
  return json;
}

ProgressReading readProgress(std::string_view bytes, int number, const PuzzleData& puzzle) {
  if (bytes.empty()) return turnedDown("empty");
  JsonReading reading = readJson(bytes);
  if (!reading.value) return turnedDown(reading.error);
  // Refers into `reading`, which therefore has to stay alive until the end of the function.
  const JsonValue& record = *reading.value;
  if (record.kind != JsonValue::Kind::object) return turnedDown("not a record of a puzzle");
  const JsonValue* version = record.member("version");
  if (!version || version->kind != JsonValue::Kind::number) return turnedDown("no version");
  if (version->number > progressVersion)
    return turnedDown("version " + std::to_string(version->number) + " is of a later game");
  if (version->number != progressVersion) return turnedDown("unknown version " + std::to_string(version->number));
  // The range is wider than the series so that a foreign number is still named in the reason:
  // 12000 gives "a record of puzzle #12000", not "no puzzle number".
  std::optional<int> recorded = wholeNumber(record.member("puzzle"), 0, 1'000'000);
  if (!recorded) return turnedDown("no puzzle number");
  if (*recorded != number) return turnedDown("a record of puzzle #" + std::to_string(*recorded));

  const JsonValue* history = record.member("history");
  if (!history || history->kind != JsonValue::Kind::array) return turnedDown("no history");
  if (history->items.size() > EntryHistory::limit) return turnedDown("a history longer than kept");
  std::vector<EntryChange> changes;
  for (const JsonValue& item : history->items) {
    std::optional<EntryChange> change = changeFrom(item);
    if (!change) return turnedDown("a change that is none of an entry");
    changes.push_back(*change);
  }
  // With five changes, 0 to 5 is accepted: 3 leaves two to redo, 6 is turned down. The size has to
  // be read here, before the changes are moved away below.
  std::optional<int> done = wholeNumber(record.member("done"), 0, static_cast<int>(changes.size()));
  if (!done) return turnedDown("no count of changes in force");
  std::optional<EntryHistory> restored = EntryHistory::restored(std::move(changes), static_cast<std::size_t>(*done));
  if (!restored) return turnedDown("a history that does not follow from the empty board");
  if (!cellsAgree(record.member("cells"), puzzle, restored->entries()))
    return turnedDown("cells that are not this puzzle's or not what its history left");

  PuzzleProgress progress{number, std::move(*restored), std::nullopt};
  const JsonValue* solved = record.member("solved");
  // The member has to be there even for an unsolved puzzle, where it is null; leaving it out is an
  // error.
  if (!solved) return turnedDown("no solved mark");
  if (!solved->isNull()) {
    progress.solvedOn = solved->kind == JsonValue::Kind::string ? dateFromIso(solved->text) : std::nullopt;
    if (!progress.solvedOn) return turnedDown("a solved mark that is no date");
  }
  return {std::move(progress), {}};
}

}  // namespace crossnumber
