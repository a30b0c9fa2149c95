// The game's command line: --puzzle chooses a puzzle of the series, --aids turns the player aids on,
// --forget clears a puzzle's kept progress, --help and --version are answered, and anything else is
// turned down before a window opens.
#pragma once

#include <optional>
#include <string>

#include "puzzle/PuzzleChoice.h"

namespace crossnumber {

struct CommandLineAnswer {
  bool exitNow = false;  // print `text` and `error` and end with `exitStatus` instead of starting the game
  int exitStatus = 0;
  std::string text;                    // for standard output: the help or the version
  std::string error;                   // for standard error: what was wrong and what to do about it
  std::optional<PuzzleChoice> puzzle;  // when the game starts: the puzzle asked for, if any (else #5)
  bool aids = false;                   // --aids: the player aids on
  std::optional<int> forget;           // --forget N: clear that puzzle's kept progress instead of playing
};

// Exit status for a command line the game cannot follow.
inline constexpr int usageExitStatus = 2;

// Read as GNU tools read theirs (getopt_long): options before and among the operands, "--" ending them,
// short ones bundled (-hV), long ones abbreviated while that stays unambiguous (--puzz 5). --help (-h) and
// --version (-V) are answered at once, and so are an unknown option and a bad puzzle; --puzzle VALUE or
// --puzzle=VALUE may come more than once, the last one counts. The game takes no operands: the first one
// is turned down as an extra operand once the options are read. Every value a message echoes is quoted
// (QuotedValue.h). Not thread-safe: getopt_long keeps its place in globals.
CommandLineAnswer answerCommandLine(int argc, const char* const* argv);

}  // namespace crossnumber
