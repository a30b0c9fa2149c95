// The command line: which arguments are answered, which are ignored, and what the answers say.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/window/CommandLine.h"

using namespace crossnumber;

namespace {

enum class Asked { nothing, help, version };

CommandLineAnswer answer(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "crossnumber");
  arguments.push_back(nullptr);
  return answerCommandLine(static_cast<int>(arguments.size()) - 1, arguments.data());
}

const std::string& help() {
  static const std::string text = answer({"--help"}).text;
  return text;
}
const std::string& version() {
  static const std::string text = answer({"--version"}).text;
  return text;
}

TEST(CommandLineTest, OnlyHelpAndVersionAreAnsweredAndTheFirstOfThemDecides) {
  struct Case {
    std::vector<const char*> arguments;
    Asked asked;
  };
  const Case cases[] = {
      {{}, Asked::nothing},
      {{"--help"}, Asked::help},
      {{"--version"}, Asked::version},
      {{"--version", "--help"}, Asked::version},
      {{"--help", "--version"}, Asked::help},
      {{"puzzle.dat", "-x", "--help"}, Asked::help},
      {{"--", "--help"}, Asked::nothing},  // after "--" nothing is an option
      {{"-h"}, Asked::nothing},
      {{"-v"}, Asked::nothing},
      {{"--HELP"}, Asked::nothing},
      {{"--hel"}, Asked::nothing},
      {{"--helpme"}, Asked::nothing},
      {{"--version=2"}, Asked::nothing},
      {{"help"}, Asked::nothing},
      {{""}, Asked::nothing},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const char* argument : c.arguments) shown += std::string(" '") + argument + "'";
    SCOPED_TRACE(shown);
    CommandLineAnswer got = answer(c.arguments);
    EXPECT_EQ(got.exitNow, c.asked != Asked::nothing);
    EXPECT_EQ(got.text, c.asked == Asked::help ? help() : c.asked == Asked::version ? version() : "");
  }
}

TEST(CommandLineTest, NoArgumentsAtAllStartTheGame) {
  const char* none[] = {nullptr};
  EXPECT_FALSE(answerCommandLine(0, none).exitNow);
}

TEST(CommandLineTest, VersionIsTheProjectsOnOneLine) {
  EXPECT_EQ(version(), "crossnumber (The KELVANTRO Crossnumber) " CROSSNUMBER_EXPECTED_VERSION "\n");
}

// The help has a usage line, one paragraph about the game, every key, the options and where the manual
// page is, in lines that fit a terminal.
TEST(CommandLineTest, HelpNamesTheKeysOptionsAndManualPage) {
  ASSERT_FALSE(help().empty());
  EXPECT_EQ(help().back(), '\n');
  std::istringstream lines(help());
  std::vector<std::string> all;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LT(line.size(), 80u) << line;
    all.push_back(line);
  }
  ASSERT_GE(all.size(), 3u);
  EXPECT_EQ(all[0], "Usage: crossnumber [--help | --version]");
  EXPECT_EQ(all[1], "");
  // One paragraph about the game, from the third line to the blank line before the keys.
  auto keys = std::find(all.begin(), all.end(), "Keys:");
  ASSERT_NE(keys, all.end());
  ASSERT_GT(keys - all.begin(), 3);
  EXPECT_EQ(*(keys - 1), "");
  EXPECT_EQ(std::count(all.begin() + 2, keys - 1, ""), 0);
  for (const char* needed : {"any key", "cursor keys", "1 to 9", "Space", "/ or ?", "Q ", "Alt+Enter", "F11", "--help ",
                             "--version ", "man 6 crossnumber"})
    EXPECT_NE(help().find(needed), std::string::npos) << needed;
}

}  // namespace
