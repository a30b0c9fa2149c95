// What the desktop's accessibility module is handed of a screen: plain words, made by the game's reader
// (reader/), copied into the module's thread. The module sees no other type of the game.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace crossnumber {

inline constexpr int accessibleGridSize = 5;

struct AccessibleCell {
  std::string name;  // "Row 1, column 2, hidden, empty"
  std::string text;  // "hidden, empty", or the digit of a given or solved cell
  bool readOnly = false;
  friend bool operator==(const AccessibleCell&, const AccessibleCell&) = default;
};

struct AccessibleTable {
  std::string name;  // "Board", or the solution view's caption
  std::array<std::string, accessibleGridSize> columnHeaders, rowHeaders;
  std::array<std::array<AccessibleCell, accessibleGridSize>, accessibleGridSize> cells;
  int cursorRow = 0, cursorColumn = 0;  // 0 where no cell is the cursor's (the solved grid)
  friend bool operator==(const AccessibleTable&, const AccessibleTable&) = default;
};

enum class AccessibleScreenKind { title, board, solution, closing };

struct AccessibleScreen {
  AccessibleScreenKind kind = AccessibleScreenKind::title;
  std::string heading;             // "Title screen"
  std::vector<std::string> lines;  // the screen's words line by line, the board's aside
  std::optional<AccessibleTable> table;
  friend bool operator==(const AccessibleScreen&, const AccessibleScreen&) = default;
};

// One change, as the game's reader made it.
struct AccessibleChange {
  AccessibleScreen screen;
  bool changed = false;      // what a reader shows changed: a move still waiting is dropped
  std::string say;           // to say at once
  std::string sayWhenStill;  // a move, to say once the cursor has stood still
};

// The module's side, called from the game's thread; every call returns at once.
class AccessibleWindow {
 public:
  virtual ~AccessibleWindow() = default;
  virtual void show(const AccessibleChange& change) = 0;
  virtual void say(const std::string& words) = 0;
};

// The module's one entry point (dlsym'd by name): the tree's application and window named `name`, its
// bus started on a thread of its own. Null when the bridge cannot start.
using StartAccessibleWindow = AccessibleWindow* (*)(const char* name, int settleMs);
inline constexpr const char* startAccessibleWindowSymbol = "crossnumberStartAccessibleWindow";

}  // namespace crossnumber
