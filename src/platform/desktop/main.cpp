// The game's entry point: the termination signals blocked before anything else, the command line, then
// the whole run in the window of the display the environment names, ended by the signal that stopped it
// if one did.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <random>
#include <string>

#include "WindowChoice.h"
#include "app/MainSequence.h"
#include "display/FailurePolicy.h"
#include "platform/PcKeyboard.h"
#include "platform/WindowUnavailable.h"
#include "platform/atspi/AccessiblePlatform.h"
#include "platform/process/CommandLine.h"
#include "platform/process/LocalDate.h"
#include "platform/process/TerminationSignals.h"
#include "platform/storage/StateFolderStorage.h"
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
  const std::optional<std::filesystem::path> stateFolder =
      StateFolderStorage::folderFromEnvironment(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
  StateFolderStorage::Say say = [](const std::string& line) {
    std::fprintf(stderr, "crossnumber: %s\n", line.c_str());
  };
  if (answer.forget) {
    if (!stateFolder) {
      std::fputs("crossnumber: no state folder: neither XDG_STATE_HOME nor HOME is set\n", stderr);
      return 1;
    }
    bool forgotten = StateFolderStorage(*stateFolder, say).forget(*answer.forget);
    std::printf(forgotten ? "crossnumber: the progress of puzzle #%d is forgotten\n"
                          : "crossnumber: nothing was kept of puzzle #%d\n",
                *answer.forget);
    return 0;
  }
  try {
    // The puzzle is made before the window opens, so that a run without --puzzle starts as it always did.
    const SeriesPuzzle puzzle =
        answer.puzzle ? seriesPuzzle(resolvePuzzleChoice(*answer.puzzle, localToday(), std::random_device{}()))
                      : builtInPuzzle();
    // With the aids, a state folder that the environment does not name keeps nothing, and play goes on.
    std::optional<StateFolderStorage> storage;
    AidsSetup aids;
    if (answer.aids) {
      if (stateFolder)
        storage.emplace(*stateFolder, say);
      else
        say("no state folder (neither XDG_STATE_HOME nor HOME is set): nothing is kept");
      aids.storage = storage ? &*storage : nullptr;
      aids.today = localToday();
      passControlLetters(true);  // Ctrl+Z and Ctrl+Y
    }
    int status = 0;
    {
      std::unique_ptr<WindowLoop> window = openChosenWindow();
      const WindowLoop& loop = *window;  // lives as long as the platform that holds it
      std::unique_ptr<Platform> platform = withAccessibility(std::move(window));
      status = runGame(*platform, puzzle, answer.aids ? &aids : nullptr);
      // A lost display ends the run in order, the closing screen on the terminal, and is said last.
      if (std::string lost = loop.lostConnection(); !lost.empty()) {
        std::fprintf(stderr, "crossnumber: lost the connection to %s\n", lost.c_str());
        status = 1;
      }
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
