// The game's answer to its command line: --help and --version are answered, every other argument is
// ignored, since the game itself takes none.
#pragma once

#include <string>

namespace crossnumber {

struct CommandLineAnswer {
  bool exitNow = false;  // print `text` and end instead of starting the game
  std::string text;
};

// The first --help or --version before any "--" decides; without either the game starts.
CommandLineAnswer answerCommandLine(int argc, const char* const* argv);

}  // namespace crossnumber
