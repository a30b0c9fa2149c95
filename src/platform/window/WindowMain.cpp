// The window program, loaded by the executable once the termination signals are blocked (main.cpp): the
// command line, then the whole run in the window of the display the environment names.
#include <cstdio>
#include <exception>
#include <memory>
#include <random>

#include "LocalDate.h"
#include "WindowChoice.h"
#include "WindowStartup.h"
#include "app/MainSequence.h"
#include "display/FailurePolicy.h"
#include "platform/window/CommandLine.h"
#include "puzzle/PuzzleSeries.h"

extern "C" __attribute__((visibility("default"))) int crossnumberWindowMain(int argc, char** argv) {
  using namespace crossnumber;
  const CommandLineAnswer answer = answerCommandLine(argc, argv);
  if (answer.exitNow) {
    if (!answer.error.empty()) std::fputs(answer.error.c_str(), stderr);
    if (answer.text.empty()) return answer.exitStatus;
    return std::fputs(answer.text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? answer.exitStatus : 1;
  }
  try {
    // The puzzle is made before the window opens, so that a run without --puzzle starts as it always did.
    const SeriesPuzzle puzzle =
        answer.puzzle ? seriesPuzzle(resolvePuzzleChoice(*answer.puzzle, localToday(), std::random_device{}()))
                      : builtInPuzzle();
    std::unique_ptr<Platform> platform = openChosenWindow();
    return runGame(*platform, puzzle);
  } catch (const WindowUnavailable& error) {
    std::fprintf(stderr, "crossnumber: cannot open a window: %s\n", error.what());
  } catch (const FatalDisplayError& error) {
    std::fprintf(stderr, "crossnumber: display failure: %s\n", error.what());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "crossnumber: %s\n", error.what());
  }
  return 1;
}
