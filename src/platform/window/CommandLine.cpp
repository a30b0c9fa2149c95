// The texts of --help and --version, and which of them a command line asks for.
#include "CommandLine.h"

#include <string_view>

namespace crossnumber {

#ifndef CROSSNUMBER_VERSION
#error "CROSSNUMBER_VERSION must name the project's version"
#endif

namespace {

constexpr std::string_view versionText = "crossnumber (The KELVANTRO Crossnumber) " CROSSNUMBER_VERSION "\n";

constexpr std::string_view helpIntroduction =
    "Usage: crossnumber [--help | --version]\n"
    "\n"
    "The KELVANTRO Crossnumber, PUZZLE #5 of May 15, 1995, in a window. Fill\n"
    "the twelve hidden cells of the 5x5 grid with the digits 1 to 9, no digit\n"
    "twice in a row or a column, so that every row and column adds up to its\n"
    "total. Nothing judges your entries: compare them with the solution.\n"
    "Other arguments are ignored.\n"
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
    "  --help          show this help and exit\n"
    "  --version       show the version and exit\n"
    "\n"
    "The manual page tells more: man 6 crossnumber\n";

std::string helpText() {
  std::string text(helpIntroduction);
  for (const KeyHelp& key : keyHelp) {
    text += "  ";
    text += key.keys;
    text.append(keyColumnWidth - key.keys.size(), ' ');
    text += key.does;
    text += '\n';
  }
  text += helpEnding;
  return text;
}

}  // namespace

CommandLineAnswer answerCommandLine(int argc, const char* const* argv) {
  for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--") break;
    if (argument == "--help") return {true, helpText()};
    if (argument == "--version") return {true, std::string(versionText)};
  }
  return {};
}

}  // namespace crossnumber
