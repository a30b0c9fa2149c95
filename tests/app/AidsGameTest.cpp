// Whole games with the player aids on, on the headless platform: undo to the empty board and redo to
// the end, the check with none, some and every entry differing, solved by keys and by presses, Page Down
// and Page Up across the series' ends and this week's number, and a game resumed after Q.
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/CursorMoves.h"
#include "app/MainSequence.h"
#include "display/ReadableText.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/storage/StateFolderStorage.h"
#include "puzzle/PuzzleProgress.h"
#include "puzzle/PuzzleSeries.h"
#include "puzzle/SeriesDate.h"
#include "screens/AidPanels.h"
#include "support/TextCells.h"

using namespace crossnumber;

namespace {

constexpr int entryColour = 11, differingColour = paletteIndex(differingEntryColor), shadeColour = 15;
constexpr CalendarDate today{2027, 1, 4};

class MemoryStorage : public ProgressStorage {
 public:
  std::optional<std::string> fetch(int number) override {
    auto found = records.find(number);
    if (found == records.end()) return std::nullopt;
    return found->second;
  }
  void store(int number, std::string_view bytes) override { records[number] = std::string(bytes); }
  void setAside(int number, std::string_view reason) override {
    setAsideReasons.emplace_back(reason);
    records.erase(number);
  }
  bool forget(int number) override { return records.erase(number) > 0; }

  std::map<int, std::string> records;
  std::vector<std::string> setAsideReasons;
};

// One game with the aids: the script after the title's key, the memory at each marker, every record.
struct AidedGame {
  std::map<std::string, DisplayMemory> shown;
  std::vector<BoardRecord> boards;
};

AidedGame play(const std::string& script, MemoryStorage& storage, int puzzle = builtInPuzzleNumber) {
  HeadlessPlatform platform("~x" + script + "q");
  AidedGame game;
  platform.onMarker = [&](const std::string& name, const DisplayMemory& memory) { game.shown[name] = memory; };
  AidsSetup setup{&storage, today};
  runGame(platform, seriesPuzzle(puzzle), &setup);
  game.boards = platform.boards;
  return game;
}

// The text of a row from `column`, `length` cells, as a screen reader reads it ('.' where none shows).
std::string readRow(const DisplayMemory& memory, int row, int column, int length) {
  ReadableText text = readText(memory);
  std::string line;
  for (int c = column; c < column + length; ++c)
    line += text.cell(row, c).text ? static_cast<char>(text.cell(row, c).character) : '.';
  return line;
}

char solutionDigit(const PuzzleData& puzzle, int slot) {
  const HiddenCell& cell = hiddenCellBySlot(slot);
  return static_cast<char>('0' + puzzle.solution[cell.gridRow - 1][cell.gridColumn - 1]);
}

// The cursor keys that bring the bar from one hidden cell to another (the shortest way).
std::string keysBetween(GridCell from, GridCell to) {
  const std::pair<Direction, const char*> directions[] = {
      {Direction::right, "{right}"}, {Direction::left, "{left}"}, {Direction::up, "{up}"}, {Direction::down, "{down}"}};
  std::map<std::pair<int, int>, std::string> way{{{from.row, from.column}, ""}};
  std::deque<GridCell> next{from};
  while (!next.empty()) {
    GridCell cell = next.front();
    next.pop_front();
    if (cell == to) return way[{cell.row, cell.column}];
    for (auto [direction, key] : directions) {
      CellCursor cursor;
      cursor.row = textRowOf(cell.row);
      cursor.column = textColumnOf(cell.column);
      moveCursor(cursor, direction);
      GridCell reached = gridCellOf(cursor);
      if (way.emplace(std::pair{reached.row, reached.column}, way[{cell.row, cell.column}] + key).second)
        next.push_back(reached);
    }
  }
  return "";
}

// Types `digits` (one per slot, '.' to leave a slot) by cursor keys, slot after slot, starting on slot 1.
std::string typedByKeys(const std::string& digits) {
  std::string keys;
  GridCell at = startCell;
  for (int slot = 1; slot <= hiddenCellCount; ++slot) {
    if (digits[slot - 1] == '.') continue;
    const HiddenCell& cell = hiddenCellBySlot(slot);
    keys += keysBetween(at, {cell.gridRow, cell.gridColumn}) + digits[slot - 1];
    at = {cell.gridRow, cell.gridColumn};
  }
  return keys;
}

std::string typedByPresses(const std::string& digits) {
  std::string keys;
  for (int slot = 1; slot <= hiddenCellCount; ++slot) {
    if (digits[slot - 1] == '.') continue;
    const HiddenCell& cell = hiddenCellBySlot(slot);
    keys += "{click " + std::to_string(cellCentreX(cell.gridColumn)) + "," + std::to_string(cellCentreY(cell.gridRow)) +
            "}" + digits[slot - 1];
  }
  return keys;
}

std::string solutionOf(const PuzzleData& puzzle) {
  std::string digits;
  for (int slot = 1; slot <= hiddenCellCount; ++slot) digits += solutionDigit(puzzle, slot);
  return digits;
}

std::string replaced(std::string text, std::string_view what, std::string_view with) {
  return text.replace(text.find(what), what.size(), with);
}

std::string entriesOf(const BoardRecord& board) {
  std::string entries;
  for (const HiddenCell& cell : hiddenCells) {
    char entry = board.cells[cell.gridRow - 1][cell.gridColumn - 1].entry;
    entries += entry == '\0' ? '.' : entry;
  }
  return entries;
}

TEST(AidsGameTest, UndoLeadsToTheEmptyBoardAndRedoBackToTheEnd) {
  MemoryStorage storage;
  const std::string typed = "1{right}2{right}3 {down}4";
  const std::string undos(5, 'u'), redos = "RRRRR";
  AidedGame game =
      play(typed + "|typed|" + undos + "|empty|u|still_empty|" + redos + "|redone|r|still_redone|", storage);
  const DisplayMemory& typedMemory = game.shown.at("typed");
  const DisplayMemory& empty = game.shown.at("empty");
  for (const HiddenCell& cell : hiddenCells)
    EXPECT_TRUE(cellShows(empty, cell.textRow, cell.textColumn, 0xB0, shadeColour)) << "slot " << cell.slot;
  EXPECT_EQ(empty.pixels, game.shown.at("still_empty").pixels);
  // The bar stands under the first cell changed, slot 1; redone, the board is as typed, bar and all.
  EXPECT_EQ(empty.pixel(8 * 11 - 8, 16 * 7 + 2), 14);
  EXPECT_EQ(game.shown.at("redone").pixels, typedMemory.pixels);
  EXPECT_EQ(game.shown.at("still_redone").pixels, typedMemory.pixels);

  // Every step is told with its cell and the entry it left: the first undo takes the 4 in row 2, column 5
  // back and leaves the cell empty, as it was.
  std::vector<std::string> steps;
  for (const BoardRecord& board : game.boards)
    if (board.aids && board.aids->step != BoardAidsRecord::Step::none)
      steps.push_back(std::string(board.aids->step == BoardAidsRecord::Step::undone ? "undone " : "redone ") +
                      std::to_string(board.aids->stepCell.row) + "," + std::to_string(board.aids->stepCell.column) +
                      "=" + (board.aids->stepEntry == '\0' ? "none" : std::string(1, board.aids->stepEntry)));
  EXPECT_EQ(steps, (std::vector<std::string>{"undone 4,5=none", "undone 2,5=3", "undone 2,5=none", "undone 1,4=none",
                                             "undone 1,2=none", "redone 1,2=1", "redone 1,4=2", "redone 2,5=3",
                                             "redone 2,5= ", "redone 4,5=4"}))
      << "the typed changes: 1 in (1,2), 2 in (1,4), 3 in (2,5), Space there, 4 in (4,5)";
}

TEST(AidsGameTest, TheCheckShowsHowManyDifferUntilTheNextKey) {
  const PuzzleData& puzzle = puzzleData;
  const std::string solution = solutionOf(puzzle);
  std::string someWrong = solution;
  someWrong[2] = someWrong[2] == '1' ? '2' : '1';  // slot 3
  someWrong[9] = someWrong[9] == '1' ? '2' : '1';  // slot 10
  for (std::size_t i = 4; i < 8; ++i) someWrong[i] = '.';
  std::string allWrong;
  for (char digit : solution) allWrong += digit == '9' ? '1' : static_cast<char>(digit + 1);
  std::string noneWrong = solution.substr(0, 6) + "......";

  struct Case {
    const char* what;
    std::string digits;
    std::string countLine;
    std::set<int> differing;
  };
  const Case cases[] = {
      {"none", noneWrong, "No entry differs from it.", {}},
      {"some", someWrong, "2 entries differ from it,", {3, 10}},
      {"all", allWrong, "12 entries differ from it,", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryStorage storage;
    AidedGame game = play(typedByKeys(c.digits) + "|typed|c|checked|{left}|gone|", storage);
    const DisplayMemory& checked = game.shown.at("checked");
    EXPECT_EQ(readRow(checked, 24, 7, static_cast<int>(c.countLine.size())), c.countLine);
    for (const HiddenCell& cell : hiddenCells) {
      char digit = c.digits[cell.slot - 1];
      if (digit == '.') continue;
      int colour = c.differing.count(cell.slot) ? differingColour : entryColour;
      EXPECT_TRUE(cellShows(checked, cell.textRow, cell.textColumn, static_cast<uint8_t>(digit), colour))
          << "slot " << cell.slot;
    }
    // The record tells the same cells while the check is shown, and none once a key took it away.
    auto told = std::find_if(game.boards.rbegin(), game.boards.rend(),
                             [](const BoardRecord& board) { return board.aids && board.aids->checkShown; });
    ASSERT_NE(told, game.boards.rend());
    std::set<int> toldDiffering;
    for (const HiddenCell& cell : hiddenCells)
      if (told->aids->differing[cell.gridRow - 1][cell.gridColumn - 1]) toldDiffering.insert(cell.slot);
    EXPECT_EQ(toldDiffering, c.differing);
    // The next key puts the entries and the instruction panel back as they were before the check.
    const DisplayMemory& gone = game.shown.at("gone");
    const DisplayMemory& typed = game.shown.at("typed");
    ReadableText goneText = readText(gone), typedText = readText(typed);
    for (int row = 6; row <= 27; ++row)  // the board and the instruction panel, colours and all
      for (int column = 1; column <= 34; ++column)
        EXPECT_EQ(goneText.cell(row, column), typedText.cell(row, column)) << row << "," << column;
    EXPECT_EQ(readRow(gone, 21, 3, 32), readRow(typed, 21, 3, 32));
  }
}

TEST(AidsGameTest, SolvedByKeysOrByPressesIsSaidAndMarkedWithTheDate) {
  for (int number : {builtInPuzzleNumber, 1656}) {
    const SeriesPuzzle puzzle = seriesPuzzle(number);
    const std::string solution = solutionOf(puzzle.data);
    for (bool presses : {false, true}) {
      SCOPED_TRACE(testing::Message() << "#" << number << (presses ? " by presses" : " by keys"));
      MemoryStorage storage;
      std::string almost = solution;
      almost[11] = '.';
      std::string typing = presses ? typedByPresses(almost) : typedByKeys(almost);
      AidedGame game = play(typing + "|almost|" +
                                (presses ? typedByPresses(std::string(11, '.') + solution[11])
                                         : keysBetween({5, 2}, {5, 4}) + solution[11]) +
                                "|solved|u|unsolved|",
                            storage, number);
      EXPECT_EQ(readRow(game.shown.at("almost"), 21, 3, 32), "  Hidden numbers \xB0 are 1 to 9.  ");
      EXPECT_EQ(readRow(game.shown.at("solved"), 22, 15, 7), "SOLVED!");
      EXPECT_EQ(readRow(game.shown.at("solved"), 26, 7, 23), "Solved January 4, 2027.");
      // Undone, the instruction panel is back.
      for (int row = 21; row <= 27; ++row)
        EXPECT_EQ(readRow(game.shown.at("unsolved"), row, 3, 32), readRow(game.shown.at("almost"), row, 3, 32));
      ASSERT_TRUE(storage.records.count(number));
      ProgressReading kept = readProgress(storage.records[number], number, puzzle.data);
      ASSERT_TRUE(kept.progress) << kept.error;
      EXPECT_EQ(kept.progress->solvedOn, today);  // the mark stays once it is made
      bool toldSolved = false;
      for (const BoardRecord& board : game.boards) toldSolved |= board.aids && board.aids->solved;
      EXPECT_TRUE(toldSolved);
    }
  }
}

// The solved panel is printed after the last digit: the text cursor is back on the cell before the next
// poll, as after every key, and the next digit goes into the cell.
TEST(AidsGameTest, AfterTheSolvedPanelTheTextCursorIsBackOnTheCell) {
  MemoryStorage storage;
  AidedGame game = play(typedByPresses(solutionOf(puzzleData)) + "|solved|1|after|", storage);
  const HiddenCell& last = hiddenCellBySlot(hiddenCellCount);
  EXPECT_EQ(game.shown.at("solved").cursorRow, last.textRow);
  EXPECT_EQ(game.shown.at("solved").cursorColumn, last.textColumn);
  EXPECT_TRUE(cellShows(game.shown.at("after"), last.textRow, last.textColumn, '1', entryColour));
  // No longer solved: the rules are back in the panel.
  EXPECT_EQ(readRow(game.shown.at("after"), 27, 3, 32), "  underneath.                   ");
}

TEST(AidsGameTest, PageDownAndUpGoThroughTheSeriesEachPuzzleKeepingItsEntries) {
  const int thisWeek = puzzleNumberOfWeek(today);
  struct Case {
    int start;
    std::string keys;
    std::vector<int> numbers;  // the puzzles shown, in order
  };
  const Case cases[] = {
      {lastPuzzleNumber - 1, "{pgdn}{pgdn}{pgdn}", {9998, 9999, 1, 2}},
      {2, "{pgup}{pgup}{pgup}", {2, 1, 9999, 9998}},
      {thisWeek, "{pgdn}{pgup}{pgup}", {thisWeek, thisWeek + 1, thisWeek, thisWeek - 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    MemoryStorage storage;
    AidedGame game = play("7|first|" + c.keys + "|last|", storage, c.start);
    std::vector<int> numbers;
    for (const BoardRecord& board : game.boards)
      if (board.aids && (numbers.empty() || numbers.back() != board.aids->puzzle))
        numbers.push_back(board.aids->puzzle);
    EXPECT_EQ(numbers, c.numbers);
    // The header names the last puzzle with its date; the first kept its entry, the others have none.
    const SeriesPuzzle last = seriesPuzzle(c.numbers.back());
    EXPECT_NE(
        readRow(game.shown.at("last"), 3, 37, 41).find("PUZZLE #" + std::to_string(last.number) + "      " + last.date),
        std::string::npos)
        << readRow(game.shown.at("last"), 3, 37, 41);
    EXPECT_EQ(game.boards.back().screen, BoardScreen::closed);
    ASSERT_TRUE(storage.records.count(c.start));
    EXPECT_EQ(storage.records.size(), 1U);
  }
  // Back on a puzzle played before in the same run, its entries are there.
  MemoryStorage storage;
  AidedGame game = play("7{pgdn}3{pgup}|back|", storage, 100);
  const HiddenCell& first = hiddenCellBySlot(1);
  EXPECT_TRUE(cellShows(game.shown.at("back"), first.textRow, first.textColumn, '7', entryColour));
  EXPECT_EQ(storage.records.size(), 2U);
}

TEST(AidsGameTest, AGameResumedAfterQHasItsEntriesHistoryAndSolvedMark) {
  MemoryStorage storage;
  AidedGame before = play("4{right}6{right}8u|before|", storage);
  AidedGame after = play("|after|rr", storage);
  // The board comes back as it was left, bar the cursor, which starts on the first cell again.
  for (int row = 7; row <= 15; row += 2)
    EXPECT_EQ(readRow(after.shown.at("after"), row, 5, 26), readRow(before.shown.at("before"), row, 5, 26));
  EXPECT_EQ(entriesOf(after.boards.front()), "46..........");
  // The history came back too: redo brings the 8 undone in the last run back, and there is no more.
  EXPECT_EQ(entriesOf(after.boards.at(after.boards.size() - 2)), "46..8.......");
  AidedGame undone = play("uuuu|empty|", storage);
  EXPECT_EQ(entriesOf(undone.boards.at(undone.boards.size() - 2)), "............");

  // A solved puzzle comes back solved, with the day it was solved.
  play(typedByPresses(solutionOf(puzzleData)), storage);
  AidedGame solved = play("|solved|", storage);
  EXPECT_EQ(readRow(solved.shown.at("solved"), 22, 15, 7), "SOLVED!");
  EXPECT_EQ(readRow(solved.shown.at("solved"), 26, 7, 23), "Solved January 4, 2027.");

  // A damaged record is set aside and the puzzle starts empty.
  storage.records[builtInPuzzleNumber] = "{\"version\": 1, \"puzzle\": 5, \"cells\": [[";
  AidedGame damaged = play("|fresh|", storage);
  ASSERT_EQ(storage.setAsideReasons.size(), 1U);
  EXPECT_EQ(entriesOf(damaged.boards.front()), "............");
}

}  // namespace

namespace {

// The desktop's storage under a whole game: a file cut short, of a later game or of another puzzle is
// kept aside with one line, the puzzle starts empty, and the game's own record takes its place.
TEST(AidsGameTest, ADamagedFileInTheStateFolderIsKeptAsideAndThePuzzleStartsEmpty) {
  namespace fs = std::filesystem;
  const std::string good = [] {
    MemoryStorage storage;
    play("8", storage);
    return storage.records.at(builtInPuzzleNumber);
  }();
  const std::pair<const char*, std::string> damaged[] = {
      {"cut short", good.substr(0, good.size() / 2)},
      {"of a later game", replaced(good, "\"version\": 1", "\"version\": 7")},
      {"of another puzzle", replaced(good, "\"puzzle\": 5", "\"puzzle\": 6")},
  };
  for (const auto& [what, bytes] : damaged) {
    SCOPED_TRACE(what);
    const fs::path folder = fs::temp_directory_path() / ("crossnumber-aids-game-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "puzzle-5.json") << bytes;
    std::vector<std::string> lines;
    StateFolderStorage storage(folder, [&](const std::string& line) { lines.push_back(line); });
    HeadlessPlatform platform("~x|fresh|3q");
    std::optional<DisplayMemory> fresh;
    platform.onMarker = [&](const std::string&, const DisplayMemory& memory) { fresh = memory; };
    AidsSetup setup{&storage, today};
    runGame(platform, builtInPuzzle(), &setup);
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_NE(lines[0].find("kept as"), std::string::npos) << lines[0];
    EXPECT_EQ(entriesOf(platform.boards.front()), "............");
    // The one kept aside holds the damaged bytes; the game's new record reads back with its 3.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
      ++files;
      if (entry.path().filename() == "puzzle-5.json") continue;
      std::ifstream in(entry.path());
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
    }
    EXPECT_EQ(files, 2);
    ProgressReading now = readProgress(*storage.fetch(builtInPuzzleNumber), builtInPuzzleNumber, puzzleData);
    ASSERT_TRUE(now.progress) << now.error;
    EXPECT_EQ(entryOf(now.progress->history.entries(), 1), '3');
    fs::remove_all(folder);
  }
}

}  // namespace
