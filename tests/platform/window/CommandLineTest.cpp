// The command line: which arguments are answered, which choose a puzzle, which are turned down, and
// what the answers say.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/window/CommandLine.h"

using namespace crossnumber;

namespace {

enum class Asked { nothing, help, version };

// Builds the array main() would get: program name first, null pointer last, with the null left out
// of the count. {"--help"} becomes three entries and a count of 2. The vector is taken by value,
// so the case tables stay unchanged.
CommandLineAnswer answer(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "crossnumber");
  arguments.push_back(nullptr);
  return answerCommandLine(static_cast<int>(arguments.size()) - 1, arguments.data());
}

// Asked for once and then kept as the reference for the other spellings and orders; the wording
// itself is checked in a test of its own.
const std::string& help() {
  static const std::string text = answer({"--help"}).text;
  return text;
}
const std::string& version() {
  static const std::string text = answer({"--version"}).text;
  return text;
}

// The quotes keep an empty argument visible in a failure trace: {"--puzzle", ""} shows as
// '--puzzle' ''.
std::string shown(const std::vector<const char*>& arguments) {
  std::string text;
  for (const char* argument : arguments) text += std::string(" '") + argument + "'";
  return text;
}

std::string unrecognized(const std::string& argument) {
  return "crossnumber: unrecognized option '" + argument + "'\nTry 'crossnumber --help' for more information.\n";
}

TEST(CommandLineTest, HelpAndVersionAreAnsweredAndTheFirstAnswerDecides) {
  struct Case {
    std::vector<const char*> arguments;
    Asked asked;
  };
  // Arguments are taken from left to right and reading stops at the first answer, so "--help"
  // before "--bogus" still succeeds with status 0. In "--puzzle 7 --help" the 7 is used up as a
  // value before the help is reached.
  const Case cases[] = {
      {{}, Asked::nothing},
      {{"--"}, Asked::nothing},
      {{"--help"}, Asked::help},
      {{"-h"}, Asked::help},
      {{"--version"}, Asked::version},
      {{"-V"}, Asked::version},
      {{"--version", "--help"}, Asked::version},
      {{"--help", "--version"}, Asked::help},
      {{"-V", "-h"}, Asked::version},
      {{"--puzzle", "7", "--help"}, Asked::help},
      {{"--help", "--bogus"}, Asked::help},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(shown(c.arguments));
    CommandLineAnswer got = answer(c.arguments);
    EXPECT_EQ(got.exitNow, c.asked != Asked::nothing);
    EXPECT_EQ(got.exitStatus, 0);
    // When nothing was asked the expected text is empty, so starting the game prints nothing.
    EXPECT_EQ(got.text, c.asked == Asked::help ? help() : c.asked == Asked::version ? version() : "");
    EXPECT_EQ(got.error, "");
  }
}

// Anything the game does not know ends it before a window opens: two lines on standard error, status 2.
TEST(CommandLineTest, UnknownOptionsAndStrayArgumentsAreTurnedDown) {
  struct Case {
    std::vector<const char*> arguments;
    const char* named;  // the argument the message names
  };
  // The message names the first argument that is not accepted, and a "--help" after it no longer
  // helps. Names must match exactly: no abbreviation ("--hel"), no other case ("--HELP"), no
  // bundled short options ("-hV"). In "--puzzle 7 8" the 7 belongs to the option and only the 8 is
  // stray.
  const Case cases[] = {
      {{"-v"}, "-v"},
      {{"-x"}, "-x"},
      {{"-"}, "-"},
      {{"-hV"}, "-hV"},
      {{"--HELP"}, "--HELP"},
      {{"--hel"}, "--hel"},
      {{"--helpme"}, "--helpme"},
      {{"--version=2"}, "--version=2"},
      {{"--puzzles", "7"}, "--puzzles"},
      {{"help"}, "help"},
      {{"puzzle.dat"}, "puzzle.dat"},
      {{""}, ""},
      {{"puzzle.dat", "-x", "--help"}, "puzzle.dat"},
      {{"--bogus", "--help"}, "--bogus"},
      {{"--", "--help"}, "--help"},  // after "--" nothing is an option, and the game takes no arguments
      {{"--puzzle", "7", "8"}, "8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(shown(c.arguments));
    CommandLineAnswer got = answer(c.arguments);
    EXPECT_TRUE(got.exitNow);
    EXPECT_EQ(got.exitStatus, 2);
    EXPECT_EQ(got.text, "");
    EXPECT_EQ(got.error, unrecognized(c.named));
  }
}

TEST(CommandLineTest, PuzzleTakesANumberThisWeekOrRandomAndTheLastOneCounts) {
  using Kind = PuzzleChoice::Kind;
  struct Case {
    std::vector<const char*> arguments;
    Kind kind;
    int number;
  };
  // Covers both ways of attaching the value and both ends of the range, 1 and 9999. The 0 beside
  // thisWeek and random only fills the column and is not compared.
  const Case cases[] = {
      {{"--puzzle", "7"}, Kind::number, 7},
      {{"--puzzle=7"}, Kind::number, 7},
      {{"--puzzle", "1"}, Kind::number, 1},
      {{"--puzzle", "9999"}, Kind::number, 9999},
      {{"--puzzle", "5"}, Kind::number, 5},
      {{"--puzzle", "this-week"}, Kind::thisWeek, 0},
      {{"--puzzle=random"}, Kind::random, 0},
      {{"--puzzle", "7", "--puzzle", "12"}, Kind::number, 12},
      {{"--puzzle", "random", "--"}, Kind::random, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(shown(c.arguments));
    CommandLineAnswer got = answer(c.arguments);
    EXPECT_FALSE(got.exitNow);
    // Must be an ASSERT, because the lines below dereference the optional. A failure here ends the
    // whole test, not just this case.
    ASSERT_TRUE(got.puzzle.has_value());
    EXPECT_EQ(got.puzzle->kind, c.kind);
    if (c.kind == Kind::number) {
      EXPECT_EQ(got.puzzle->number, c.number);
    }
  }
  EXPECT_FALSE(answer({}).puzzle.has_value());  // no --puzzle: the game's own #5
}

// A bad value: one line that names it and the accepted forms, status 2, before any window.
TEST(CommandLineTest, BadPuzzleValuesAreTurnedDownInOneLine) {
  const std::string forms = "a number from 1 to 9999, this-week or random";
  struct Case {
    std::vector<const char*> arguments;
    std::string line;
  };
  // Whatever follows "--puzzle" is its value, even "--help", which is then refused instead of
  // answered. An empty value still counts as one, so "--puzzle=" is reported as invalid ''; only a
  // "--puzzle" with nothing after it needs a value. A good choice earlier on does not excuse a bad
  // one later.
  const Case cases[] = {
      {{"--puzzle", "0"}, "crossnumber: invalid puzzle '0': --puzzle takes " + forms},
      {{"--puzzle", "10000"}, "crossnumber: invalid puzzle '10000': --puzzle takes " + forms},
      {{"--puzzle", "-3"}, "crossnumber: invalid puzzle '-3': --puzzle takes " + forms},
      {{"--puzzle", "abc"}, "crossnumber: invalid puzzle 'abc': --puzzle takes " + forms},
      {{"--puzzle", ""}, "crossnumber: invalid puzzle '': --puzzle takes " + forms},
      {{"--puzzle="}, "crossnumber: invalid puzzle '': --puzzle takes " + forms},
      {{"--puzzle", "5x"}, "crossnumber: invalid puzzle '5x': --puzzle takes " + forms},
      {{"--puzzle", "--help"}, "crossnumber: invalid puzzle '--help': --puzzle takes " + forms},
      {{"--puzzle", "7", "--puzzle", "0"}, "crossnumber: invalid puzzle '0': --puzzle takes " + forms},
      {{"--puzzle"}, "crossnumber: option '--puzzle' needs a value: " + forms},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(shown(c.arguments));
    CommandLineAnswer got = answer(c.arguments);
    EXPECT_TRUE(got.exitNow);
    EXPECT_EQ(got.exitStatus, 2);
    EXPECT_EQ(got.text, "");
    // The table holds the line without its line end, so this comparison also proves that exactly
    // one newline closes the message.
    EXPECT_EQ(got.error, c.line + "\n");
  }
}

TEST(CommandLineTest, NoArgumentsAtAllStartTheGame) {
  // A count of 0 means there is not even a program name, and the first entry is already the null
  // pointer, so the parser must not assume that arguments begin at index 1.
  const char* none[] = {nullptr};
  EXPECT_FALSE(answerCommandLine(0, none).exitNow);
}

TEST(CommandLineTest, VersionIsTheProjectsOnOneLine) {
  // The version macro has to expand to a string literal, since it is joined to its neighbours at
  // compile time.
  EXPECT_EQ(version(), "crossnumber (The KELVANTRO Crossnumber) " CROSSNUMBER_EXPECTED_VERSION "\n");
}

// The help has a usage line, one paragraph about the game, every key, the options and where the manual
// page is, in lines that fit a terminal.
TEST(CommandLineTest, HelpNamesTheKeysOptionsAndManualPage) {
  // Stops here on an empty text, because back() on an empty string is undefined.
  ASSERT_FALSE(help().empty());
  EXPECT_EQ(help().back(), '\n');
  std::istringstream lines(help());
  std::vector<std::string> all;
  for (std::string line; std::getline(lines, line);) {
    // getline() has removed the newline, so the limit is 79 bytes of text per line.
    EXPECT_LT(line.size(), 80u) << line;
    all.push_back(line);
  }
  // Guards the fixed indices below and the search range that starts at the third line.
  ASSERT_GE(all.size(), 3u);
  EXPECT_EQ(all[0], "Usage: crossnumber [--puzzle N | --puzzle this-week | --puzzle random]");
  EXPECT_EQ(all[1], "");
  // One paragraph about the game, from the third line to the blank line before the keys.
  auto keys = std::find(all.begin(), all.end(), "Keys:");
  ASSERT_NE(keys, all.end());
  // The heading can be at index 4 at the earliest: usage, blank line, at least one line of
  // paragraph, blank line. This also makes stepping back from it valid.
  ASSERT_GT(keys - all.begin(), 3);
  EXPECT_EQ(*(keys - 1), "");
  // The range stops before the closing blank line, so a count of 0 means the text in between is a
  // single paragraph.
  EXPECT_EQ(std::count(all.begin() + 2, keys - 1, ""), 0);
  // The trailing spaces are part of the search. "--puzzle random " cannot be found in the usage
  // line, where a bracket follows the word, so it must also stand elsewhere in the help.
  for (const char* needed : {"any key", "cursor keys", "1 to 9", "Space", "/ or ?", "Q ", "Alt+Enter", "F11", "--help ",
                             "--version ", "-h, ", "-V, ", "--puzzle N ", "--puzzle this-week ", "--puzzle random ",
                             "9999", "Exit status", "man 6 crossnumber"})
    EXPECT_NE(help().find(needed), std::string::npos) << needed;
}

}  // namespace
