// The texts of --help and --version, the messages for a command line the game cannot follow, and the
// reading of the arguments by getopt_long, as GNU tools read theirs.
#include "CommandLine.h"

#include <getopt.h>

#include <string_view>
#include <utility>
#include <vector>

#include "QuotedValue.h"

namespace crossnumber {

#ifndef CROSSNUMBER_VERSION
#error "CROSSNUMBER_VERSION must name the project's version"
#endif

namespace {

constexpr std::string_view versionText = "crossnumber (The KELVANTRO Crossnumber) " CROSSNUMBER_VERSION "\n";

constexpr std::string_view helpIntroduction =
    "Usage: crossnumber [--puzzle N | --puzzle this-week | --puzzle random] [--aids]\n"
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
constexpr KeyHelp keyHelp[] = {
    {"any key", "leave the title screen"},
    {"cursor keys", "move the cursor bar to another hidden cell (keypad too)"},
    {"1 to 9", "write the digit into the cell under the cursor bar"},
    {"Space", "blank that cell again"},
    {"/ or ?", "show the solution until Space is pressed"},
    {"Q", "quit, leaving the closing screen"},
    {"Alt+Enter, F11", "switch between the window and full screen"},
    {"With --aids:", ""},
    {"U or Ctrl+Z", "undo the last change of an entry"},
    {"R or Ctrl+Y", "redo it"},
    {"C", "show the entries that differ from the solution"},
    {"Page Down/Up", "go to the next or the previous puzzle of the series"},
};
constexpr std::string_view::size_type keyColumnWidth = 16;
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
    "  --aids              play with the player aids: undo and redo, a check on\n"
    "                      request, the solved mark, Page Down/Up through the\n"
    "                      series, and each puzzle's entries kept until the next\n"
    "                      run with --aids (in $XDG_STATE_HOME/crossnumber)\n"
    "  --forget N          clear what is kept of puzzle N and exit\n"
    "  -h, --help          show this help and exit\n"
    "  -V, --version       show the version and exit\n"
    "\n"
    "Exit status: 0 when the game or an answer ended well, 1 when no window\n"
    "could be opened, 2 for a command line it cannot follow.\n"
    "\n"
    "The manual page tells more: man 6 crossnumber\n";

constexpr std::string_view tryHelp = "Try 'crossnumber --help' for more information.\n";

// The options as getopt_long reads them. --puzzle has no short form; its value lies beyond every byte,
// so that a '?' with it in optopt can only mean that its value is missing.
constexpr int puzzleOption = 256;
constexpr int aidsOption = 257;
constexpr int forgetOption = 258;
constexpr char shortOptions[] = "hV";
constexpr option longOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"puzzle", required_argument, nullptr, puzzleOption},
    {"aids", no_argument, nullptr, aidsOption},
    {"forget", required_argument, nullptr, forgetOption},
    {nullptr, 0, nullptr, 0},
};

// The help or the version on standard output.
CommandLineAnswer answered(std::string text) {
  CommandLineAnswer answer;
  answer.exitNow = true;
  answer.text = std::move(text);
  return answer;
}

CommandLineAnswer usageError(const std::string& message) {
  CommandLineAnswer answer;
  answer.exitNow = true;
  answer.exitStatus = usageExitStatus;
  answer.error = "crossnumber: " + message + "\n";
  return answer;
}

// A message about the command line as a whole, followed by where to read how it goes.
CommandLineAnswer usageErrorWithHelp(const std::string& message) {
  CommandLineAnswer answer = usageError(message);
  answer.error += tryHelp;
  return answer;
}

// One line that names the value and the forms the option takes.
CommandLineAnswer badPuzzle(std::string_view value) {
  return usageError("invalid puzzle " + quotedValue(value) + ": --puzzle takes " + std::string(acceptedPuzzleForms));
}

// What getopt_long turned down: `element` is the argument it last finished with, `optionByte` the
// option it has in optopt.
CommandLineAnswer turnedDown(const char* element, int optionByte) {
  if (optionByte == puzzleOption)
    return usageError("option '--puzzle' needs a value: " + std::string(acceptedPuzzleForms));
  if (optionByte == forgetOption) return usageError("option '--forget' needs a puzzle number from 1 to 9999");
  // An unknown short option, alone or in a bundle, is named by itself.
  if (optionByte != 0 && optionByte != 'h' && optionByte != 'V' && optionByte != aidsOption)
    return usageErrorWithHelp("unrecognized option " + quotedValue(std::string{'-', static_cast<char>(optionByte)}));
  // An unknown long option, or --help or --version given a value: the whole argument.
  return usageErrorWithHelp("unrecognized option " + quotedValue(element));
}

std::string helpText() {
  std::string text(helpIntroduction);
  for (const KeyHelp& key : keyHelp) {
    text += "  ";
    text += key.keys;
    // A heading over the keys that follow has no description.
    if (!key.does.empty()) text.append(keyColumnWidth - key.keys.size(), ' ');
    text += key.does;
    text += '\n';
  }
  text += helpEnding;
  return text;
}

}  // namespace

CommandLineAnswer answerCommandLine(int argc, const char* const* argv) {
  // getopt_long moves the operands behind the options: it works on a copy, the caller's array stays.
  std::vector<char*> arguments;
  for (int i = 0; i < argc && argv[i] != nullptr; ++i) arguments.push_back(const_cast<char*>(argv[i]));
  const int count = static_cast<int>(arguments.size());
  arguments.push_back(nullptr);
  // 0 makes glibc's getopt start afresh, also in the middle of a bundle a former call left; the messages
  // are the program's own, so getopt prints none.
  optind = 0;
  opterr = 0;
  CommandLineAnswer answer;
  for (;;) {
    const int option = getopt_long(count, arguments.data(), shortOptions, longOptions, nullptr);
    if (option == -1) break;
    switch (option) {
      case 'h':
        return answered(helpText());
      case 'V':
        return answered(std::string(versionText));
      case puzzleOption:
        answer.puzzle = parsePuzzleChoice(optarg);
        if (!answer.puzzle) return badPuzzle(optarg);
        break;
      case aidsOption:
        answer.aids = true;
        break;
      case forgetOption: {
        std::optional<PuzzleChoice> choice = parsePuzzleChoice(optarg);
        if (!choice || choice->kind != PuzzleChoice::Kind::number)
          return usageError("invalid puzzle " + quotedValue(optarg) + ": --forget takes a number from 1 to 9999");
        answer.forget = choice->number;
        break;
      }
      default:
        return turnedDown(arguments[optind - 1], optopt);
    }
  }
  if (optind < count) return usageErrorWithHelp("extra operand " + quotedValue(arguments[optind]));
  return answer;
}

}  // namespace crossnumber
