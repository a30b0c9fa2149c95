// The texts of --help and --version, the messages for a command line the game cannot follow, and the
// reading of the arguments.
#include "CommandLine.h"

#include <string_view>
#include <utility>

namespace crossnumber {

#ifndef CROSSNUMBER_VERSION
#error "CROSSNUMBER_VERSION must name the project's version"
#endif

namespace {

// CROSSNUMBER_VERSION must expand to a string literal: the compiler joins it to the literals on
// either side, and a bare number would not compile.
constexpr std::string_view versionText = "crossnumber (The KELVANTRO Crossnumber) " CROSSNUMBER_VERSION "\n";

constexpr std::string_view helpIntroduction =
    "Usage: crossnumber [--puzzle N | --puzzle this-week | --puzzle random]\n"
    "\n"
    "The KELVANTRO Crossnumber in a window: PUZZLE #5 of May 15, 1995, or any\n"
    "other of the weekly series, #1 to #9999, one every Monday, each with\n"
    "exactly one solution. Fill the twelve hidden cells of the 5x5 grid with\n"
    "the digits 1 to 9, no digit twice in a row or a column, so that every row\n"
    "and column adds up to its total. Nothing judges your entries: compare them\n"
    "with the solution.\n"
    "\n"
    "Keys:\n";

struct KeyHelp {
  std::string_view keys;
  std::string_view does;
};
// helpText() prints these in this order, one line each; a new entry needs no other change as long
// as its name fits the column.
constexpr KeyHelp keyHelp[] = {
    {"any key", "leave the title screen"},
    {"cursor keys", "move the cursor bar to another hidden cell (keypad too)"},
    {"1 to 9", "write the digit into the cell under the cursor bar"},
    {"Space", "blank that cell again"},
    {"/ or ?", "show the solution until Space is pressed"},
    {"Q", "quit, leaving the closing screen"},
    {"Alt+Enter, F11", "switch between the window and full screen"},
};
// Counts the name and the blanks after it: "cursor keys" has 11 characters and gets 5 blanks,
// "Alt+Enter, F11" has 14 and gets 2.
constexpr std::string_view::size_type keyColumnWidth = 16;
// Checked while compiling because helpText() subtracts the name's length from the width in an
// unsigned type: a longer name would wrap round to a huge count of blanks, and one of exactly 16
// would touch its description.
static_assert(
    [] {
      for (const KeyHelp& key : keyHelp)
        if (key.keys.size() >= keyColumnWidth) return false;
      return true;
    }(),
    "every key's name leaves a blank before its description");

constexpr std::string_view helpEnding =
    "\n"
    "Options:\n"
    "  --puzzle N          play puzzle N of the series, 1 to 9999 (without it: #5)\n"
    "  --puzzle this-week  play the puzzle of the latest Monday by the local date\n"
    "  --puzzle random     play a random puzzle from #1 to this week's\n"
    "  -h, --help          show this help and exit\n"
    "  -V, --version       show the version and exit\n"
    "\n"
    "Exit status: 0 when the game or an answer ended well, 1 when no window\n"
    "could be opened, 2 for a command line it cannot follow.\n"
    "\n"
    "The manual page tells more: man 6 crossnumber\n";

constexpr std::string_view puzzleOption = "--puzzle";
constexpr std::string_view tryHelp = "Try 'crossnumber --help' for more information.\n";

// The help or the version on standard output.
CommandLineAnswer answered(std::string text) {
  // exitStatus keeps its default of 0, and error stays empty.
  CommandLineAnswer answer;
  answer.exitNow = true;
  answer.text = std::move(text);
  return answer;
}

// The message comes without a line end; the one added here lets unrecognized() append its hint as
// a second line.
CommandLineAnswer usageError(const std::string& message) {
  CommandLineAnswer answer;
  answer.exitNow = true;
  answer.exitStatus = usageExitStatus;
  answer.error = "crossnumber: " + message + "\n";
  return answer;
}

CommandLineAnswer unrecognized(std::string_view argument) {
  CommandLineAnswer answer = usageError("unrecognized option '" + std::string(argument) + "'");
  answer.error += tryHelp;
  return answer;
}

// One line that names the value and the forms the option takes.
CommandLineAnswer badPuzzle(std::string_view value) {
  return usageError("invalid puzzle '" + std::string(value) + "': --puzzle takes " + std::string(acceptedPuzzleForms));
}

std::string helpText() {
  std::string text(helpIntroduction);
  for (const KeyHelp& key : keyHelp) {
    text += "  ";
    text += key.keys;
    // With the two leading blanks every description starts after 18 characters.
    text.append(keyColumnWidth - key.keys.size(), ' ');
    text += key.does;
    text += '\n';
  }
  text += helpEnding;
  return text;
}

}  // namespace

// The answer starts out as "play, no puzzle named" and is returned that way if no argument changes
// it. The early returns build a fresh answer, so a puzzle read before --help or an error is
// dropped.
CommandLineAnswer answerCommandLine(int argc, const char* const* argv) {
  CommandLineAnswer answer;
  bool optionsEnded = false;
  // Starts after the program's name; an argc of 0 or an early null pointer just ends the loop.
  for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
    const std::string_view argument = argv[i];
    // Even --help is a stray argument here, as is a second "--".
    if (optionsEnded) return unrecognized(argument);
    if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help" || argument == "-h") {
      return answered(helpText());
    } else if (argument == "--version" || argument == "-V") {
      return answered(std::string(versionText));
    } else if (argument == puzzleOption || argument.starts_with("--puzzle=")) {
      std::string_view value;
      if (argument == puzzleOption) {
        // As with any option that needs a value, the next argument is taken whatever it looks like.
        if (i + 1 >= argc || argv[i + 1] == nullptr)
          return usageError("option '--puzzle' needs a value: " + std::string(acceptedPuzzleForms));
        // Stepping i past the value keeps the loop from reading it again as an option: "--puzzle
        // --help" tries "--help" as a puzzle and shows no help.
        value = argv[++i];
      } else {
        // Skips the 8 characters of the name and the "=": "--puzzle=7" gives "7", and "--puzzle="
        // gives an empty value, since substr may start right at the end.
        value = argument.substr(puzzleOption.size() + 1);
      }
      // Overwrites an earlier choice, but each value is checked as it comes: a bad one ends the
      // reading even if a good one follows.
      answer.puzzle = parsePuzzleChoice(value);
      if (!answer.puzzle) return badPuzzle(value);
    } else {
      return unrecognized(argument);
    }
  }
  return answer;
}

}  // namespace crossnumber
