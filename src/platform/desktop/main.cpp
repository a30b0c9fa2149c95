// The game's entry point: the termination signals blocked before anything else, the command line, then
// the whole run in the window of the display the environment names, ended by the signal that stopped it
// if one did.
#include <cstdio>
#include <exception>
#include <memory>
#include <random>

#include "WindowChoice.h"
#include "app/MainSequence.h"
#include "display/FailurePolicy.h"
#include "platform/WindowUnavailable.h"
#include "platform/atspi/AccessiblePlatform.h"
#include "platform/process/CommandLine.h"
#include "platform/process/LocalDate.h"
#include "platform/process/TerminationSignals.h"
#include "puzzle/PuzzleSeries.h"

int main(int argc, char** argv) {
  using namespace crossnumber;
  terminationSignals::block();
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
    int status = 0;
    {
      std::unique_ptr<Platform> platform = withAccessibility(openChosenWindow());
      status = runGame(*platform, puzzle);
    }
    // The lock keys are the host's again and the window has gone: now a signal may end the process.
    terminationSignals::endByReceivedSignal();
    return status;
  } catch (const WindowUnavailable& error) {
    std::fprintf(stderr, "crossnumber: cannot open a window: %s\n", error.what());
  } catch (const FatalDisplayError& error) {
    std::fprintf(stderr, "crossnumber: display failure: %s\n", error.what());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "crossnumber: %s\n", error.what());
  }
  return 1;
}
