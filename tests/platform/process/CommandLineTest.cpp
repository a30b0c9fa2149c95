// The command line: which arguments are answered, which choose a puzzle, which are turned down, and
// what the answers say.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/process/CommandLine.h"

using namespace crossnumber;

namespace {

// Checks answerCommandLine, which reads the arguments and returns a decision without printing or
// exiting: whether to exit now, the status, the text or error to show, and the puzzle, aids and
// forget choices. Options are judged in order, so the first help, version or error settles the
// answer, and operands are looked at only after all options. Most tests are tables run through one
// helper that builds an argument array as main would receive it. The help and version texts are
// taken from the function itself, so the tables check which one was chosen, and separate tests at
// the end check their wording.
enum class Asked { nothing, help, version };

// Puts the program name in front and a null pointer at the end, as main's argument array has them.
// The count leaves the null out: for --help the vector holds three pointers and the count passed
// is 2. The vector is a copy, so the case tables stay unchanged.
CommandLineAnswer answer(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "crossnumber");
  arguments.push_back(nullptr);
  return answerCommandLine(static_cast<int>(arguments.size()) - 1, arguments.data());
}

// Read once, on first use, and kept, so that other tests can compare against it cheaply.
const std::string& help() {
  static const std::string text = answer({"--help"}).text;
  return text;
}
const std::string& version() {
  static const std::string text = answer({"--version"}).text;
  return text;
}

// Quotes each argument, so that an empty one or one with spaces can still be told apart in a
// failure message.
std::string shown(const std::vector<const char*>& arguments) {
  std::string text;
  for (const char* argument : arguments) text += std::string(" '") + argument + "'";
  return text;
}

// The second line of the error for unknown options and operands. Errors about a bad value do not
// carry it, as they name the accepted forms themselves.
const std::string tryHelp = "Try 'crossnumber --help' for more information.\n";

TEST(CommandLineTest, HelpAndVersionAreAnsweredAndTheFirstAnswerDecides) {
  struct Case {
    std::vector<const char*> arguments;
    Asked asked;
  };
  // The first answer stops the reading, so the unknown --bogus behind --help is never reached and
  // the status stays 0. In the other order, the unknown option wins, as the next test shows.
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
      // Short options bundled, the first one answered.
      {{"-hV"}, Asked::help},
      {{"-Vh"}, Asked::version},
      {{"-hx"}, Asked::help},
      // Long options abbreviated: the three have different first letters, so any prefix is unambiguous.
      {{"--hel"}, Asked::help},
      {{"--h"}, Asked::help},
      {{"--vers"}, Asked::version},
      // The options are read before the operands, wherever they stand.
      {{"foo", "--help"}, Asked::help},
      {{"-h", "foo"}, Asked::help},
      {{"--puzzle", "7", "8", "-V"}, Asked::version},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(shown(c.arguments));
    CommandLineAnswer got = answer(c.arguments);
    EXPECT_EQ(got.exitNow, c.asked != Asked::nothing);
    // The status is 0 in every row, also where nothing was asked and the game goes on.
    EXPECT_EQ(got.exitStatus, 0);
    EXPECT_EQ(got.text, c.asked == Asked::help ? help() : c.asked == Asked::version ? version() : "");
    EXPECT_EQ(got.error, "");
  }
}

// Anything the game does not know ends it before a window opens: two lines on standard error, status 2,
// worded as GNU tools word them.
TEST(CommandLineTest, UnknownOptionsAndOperandsAreTurnedDownAsGnuToolsDo) {
  struct Case {
    std::vector<const char*> arguments;
    std::string message;  // the first line, without "crossnumber: "
  };
  // An abbreviated or misspelt option is quoted as typed, and from a bundle only the failing
  // letter is named: -qh reports '-q'. Control bytes appear as octal escapes, so an escape
  // character shows as \033 and is not sent raw to the terminal. Of several operands the first is
  // reported, and after "--" even a second "--" is an operand.
  const Case cases[] = {
      {{"-v"}, "unrecognized option '-v'"},
      {{"-x"}, "unrecognized option '-x'"},
      {{"-xh"}, "unrecognized option '-x'"},  // a bundle is read option by option
      {{"--puzzle=3", "-qh"}, "unrecognized option '-q'"},
      {{"--HELP"}, "unrecognized option '--HELP'"},
      {{"--helpme"}, "unrecognized option '--helpme'"},
      {{"--version=2"}, "unrecognized option '--version=2'"},
      {{"--vers=2"}, "unrecognized option '--vers=2'"},
      {{"--puzzles", "7"}, "unrecognized option '--puzzles'"},
      {{"--bogus", "--help"}, "unrecognized option '--bogus'"},
      {{"puzzle.dat", "-x", "--help"}, "unrecognized option '-x'"},  // options first, then operands
      {{"-\x1b"}, "unrecognized option '-\\033'"},
      {{"--\x1b[2J"}, "unrecognized option '--\\033[2J'"},
      {{"help"}, "extra operand 'help'"},
      {{"puzzle.dat"}, "extra operand 'puzzle.dat'"},
      {{""}, "extra operand ''"},
      {{"-"}, "extra operand '-'"},
      {{"a", "b"}, "extra operand 'a'"},
      {{"--", "--help"}, "extra operand '--help'"},  // after "--" nothing is an option
      {{"--", "-x"}, "extra operand '-x'"},
      {{"--", "--"}, "extra operand '--'"},
      {{"--puzzle", "7", "8"}, "extra operand '8'"},
      {{"\x1b[2J"}, "extra operand '\\033[2J'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(shown(c.arguments));
    CommandLineAnswer got = answer(c.arguments);
    EXPECT_TRUE(got.exitNow);
    EXPECT_EQ(got.exitStatus, 2);
    EXPECT_EQ(got.text, "");
    EXPECT_EQ(got.error, "crossnumber: " + c.message + "\n" + tryHelp);
  }
}

TEST(CommandLineTest, PuzzleTakesANumberThisWeekOrRandomAndTheLastOneCounts) {
  using Kind = PuzzleChoice::Kind;
  struct Case {
    std::vector<const char*> arguments;
    Kind kind;
    int number;
  };
  // Both spellings, with a space or with an equals sign, must give the same choice, also for
  // abbreviated names. When the option is repeated the later value replaces the earlier, so 7
  // followed by 12 gives 12.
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
      {{"--puzz", "5"}, Kind::number, 5},
      {{"--p=8"}, Kind::number, 8},
      {{"--p", "this-week"}, Kind::thisWeek, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(shown(c.arguments));
    CommandLineAnswer got = answer(c.arguments);
    EXPECT_FALSE(got.exitNow);
    // The choice is dereferenced below, so a missing one has to end the test here.
    ASSERT_TRUE(got.puzzle.has_value());
    EXPECT_EQ(got.puzzle->kind, c.kind);
    // The number has a meaning only for this kind; the 0 in the other rows is a filler and is not
    // compared.
    if (c.kind == Kind::number) {
      EXPECT_EQ(got.puzzle->number, c.number);
    }
  }
  EXPECT_FALSE(answer({}).puzzle.has_value());  // no --puzzle: the game's own #5
}

// A bad value: one line that names it and the accepted forms, status 2, before any window.
TEST(CommandLineTest, BadPuzzleValuesAreTurnedDownInOneLine) {
  // Shared by two messages: an invalid value and a missing one end with the same list of forms.
  const std::string forms = "a number from 1 to 9999, this-week or random";
  struct Case {
    std::vector<const char*> arguments;
    std::string line;
  };
  // The argument after --puzzle is its value even if it looks like an option, so --help is
  // reported as a bad puzzle and not answered. A good value earlier on does not excuse a later bad
  // one. An abbreviation is given its full name in the message, so --puz is reported as --puzzle.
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
      {{"--puz"}, "crossnumber: option '--puzzle' needs a value: " + forms},
      // What the value holds is shown, each byte that is not printable ASCII escaped.
      {{"--puzzle", "5\xff"}, "crossnumber: invalid puzzle '5\\377': --puzzle takes " + forms},
      {{"--puzzle", "it's"}, "crossnumber: invalid puzzle 'it\\'s': --puzzle takes " + forms},
      {{"--puzzle", "5\n\x1b]0;x\a"}, "crossnumber: invalid puzzle '5\\n\\033]0;x\\a': --puzzle takes " + forms},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(shown(c.arguments));
    CommandLineAnswer got = answer(c.arguments);
    EXPECT_TRUE(got.exitNow);
    EXPECT_EQ(got.exitStatus, 2);
    EXPECT_EQ(got.text, "");
    // The line break is added once here; comparing the whole string also proves that no hint line
    // follows.
    EXPECT_EQ(got.error, c.line + "\n");
  }
}

// getopt_long keeps its place in globals: an answer given in the middle of a bundle must not leave the
// rest of it to the next reading, and the caller's arguments stay in their order.
TEST(CommandLineTest, EachReadingStartsAfreshAndLeavesTheArgumentsAlone) {
  // Stops after the first letter of the bundle with the V still unread, which sets up the next
  // call: a leftover V would make it answer with the version instead of puzzle 3.
  EXPECT_EQ(answer({"-hV"}).text, help());
  CommandLineAnswer next = answer({"--puzzle", "3"});
  EXPECT_FALSE(next.exitNow);
  ASSERT_TRUE(next.puzzle.has_value());
  EXPECT_EQ(next.puzzle->number, 3);
  // The same again with a bundle that ends in an error, followed by an empty command line that
  // must start the game.
  EXPECT_EQ(answer({"-xV"}).error, "crossnumber: unrecognized option '-x'\n" + tryHelp);
  EXPECT_EQ(answer({}).exitNow, false);

  // Operands stand on both sides of the option because getopt_long may move operands behind the
  // options while it reads. An array already in that order would not reveal a change.
  const char* arguments[] = {"crossnumber", "foo", "--puzzle", "7", "bar", nullptr};
  // Copies the words themselves, not the pointers, so a reordering shows up in the comparison. The
  // end at 5 leaves out the null, from which no string can be made.
  const std::vector<std::string> before(arguments, arguments + 5);
  answerCommandLine(5, arguments);
  EXPECT_EQ(std::vector<std::string>(arguments, arguments + 5), before);
}

TEST(CommandLineTest, AidsAndForgetAreReadBesideThePuzzle) {
  CommandLineAnswer plain = answer({"--puzzle", "7"});
  EXPECT_FALSE(plain.aids);
  EXPECT_FALSE(plain.forget);
  CommandLineAnswer aided = answer({"--aids", "--puzzle", "7"});
  EXPECT_FALSE(aided.exitNow);
  EXPECT_TRUE(aided.aids);
  EXPECT_EQ(aided.puzzle->number, 7);
  // Long names may be shortened here too, as long as the prefix fits one option only.
  EXPECT_TRUE(answer({"--ai"}).aids);
  EXPECT_EQ(answer({"--forget", "1656"}).forget, 1656);
  EXPECT_EQ(answer({"--forget=9999"}).forget, 9999);
  // Each row is a whole error text. The forget option takes numbers only, so this-week, which
  // --puzzle accepts, is an invalid value here, and a value given to --aids makes the whole
  // argument unrecognized.
  const struct {
    std::vector<const char*> arguments;
    std::string error;
  } turnedDown[] = {
      {{"--forget", "0"}, "crossnumber: invalid puzzle '0': --forget takes a number from 1 to 9999\n"},
      {{"--forget", "this-week"}, "crossnumber: invalid puzzle 'this-week': --forget takes a number from 1 to 9999\n"},
      {{"--forget"}, "crossnumber: option '--forget' needs a puzzle number from 1 to 9999\n"},
      {{"--aids=yes"},
       "crossnumber: unrecognized option '--aids=yes'\nTry 'crossnumber --help' for more information.\n"},
  };
  for (const auto& c : turnedDown) {
    CommandLineAnswer got = answer(c.arguments);
    EXPECT_TRUE(got.exitNow) << c.error;
    EXPECT_EQ(got.exitStatus, usageExitStatus) << c.error;
    EXPECT_EQ(got.error, c.error);
  }
}

TEST(CommandLineTest, NoArgumentsAtAllStartTheGame) {
  // A program can be started with a count of zero, where even the program name is missing and the
  // first pointer is null. Reading must cope with that and not rely on a name being there.
  const char* none[] = {nullptr};
  EXPECT_FALSE(answerCommandLine(0, none).exitNow);
}

TEST(CommandLineTest, VersionIsTheProjectsOnOneLine) {
  // The macro has to expand to a string literal, since it is joined to its neighbours at compile
  // time.
  EXPECT_EQ(version(), "crossnumber (The KELVANTRO Crossnumber) " CROSSNUMBER_EXPECTED_VERSION "\n");
}

// The help has a usage line, one paragraph about the game, every key, the options and where the manual
// page is, in lines that fit a terminal.
TEST(CommandLineTest, HelpNamesTheKeysOptionsAndManualPage) {
  // Must hold before the next line, because back() on an empty string is undefined.
  ASSERT_FALSE(help().empty());
  // Checked on the text itself, since std::getline gives the same lines whether or not the last
  // one ends in a line break.
  EXPECT_EQ(help().back(), '\n');
  std::istringstream lines(help());
  std::vector<std::string> all;
  for (std::string line; std::getline(lines, line);) {
    // At most 79 characters, which leaves the last column of an 80-column terminal free.
    EXPECT_LT(line.size(), 80u) << line;
    all.push_back(line);
  }
  // The first two lines are indexed below and the search for blank lines starts at the third.
  ASSERT_GE(all.size(), 3u);
  EXPECT_EQ(all[0], "Usage: crossnumber [--puzzle N | --puzzle this-week | --puzzle random] [--aids]");
  EXPECT_EQ(all[1], "");
  // One paragraph about the game, from the third line to the blank line before the keys.
  auto keys = std::find(all.begin(), all.end(), "Keys:");
  ASSERT_NE(keys, all.end());
  // The heading is at index 4 or later: usage, blank, at least one line of text, blank. This also
  // keeps the range counted below from running backwards.
  ASSERT_GT(keys - all.begin(), 3);
  EXPECT_EQ(*(keys - 1), "");
  // The range starts at the paragraph and stops before the blank line that ends it, so a blank
  // line found here would mean a second paragraph.
  EXPECT_EQ(std::count(all.begin() + 2, keys - 1, ""), 0);
  // The trailing spaces matter. "--aids " and "--puzzle random " do not match the usage line,
  // where a bracket follows directly, so they are found only if the options are also described
  // further down. Likewise "Q " and "C " ask for the letter with a space after it, not for just
  // any word that contains it.
  for (const char* needed : {"any key",
                             "cursor keys",
                             "1 to 9",
                             "Space",
                             "/ or ?",
                             "Q ",
                             "Alt+Enter",
                             "F11",
                             "--help ",
                             "--version ",
                             "-h, ",
                             "-V, ",
                             "--puzzle N ",
                             "--puzzle this-week ",
                             "--puzzle random ",
                             "9999",
                             "Exit status",
                             "man 6 crossnumber",
                             "--aids ",
                             "--forget N ",
                             "U or Ctrl+Z",
                             "R or Ctrl+Y",
                             "C ",
                             "Page Down/Up"})
    EXPECT_NE(help().find(needed), std::string::npos) << needed;
}

}  // namespace
