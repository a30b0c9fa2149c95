// The game's entry point: the window platform under the whole run.
#include <cstdio>
#include <exception>

#include "WindowPlatform.h"
#include "app/MainSequence.h"
#include "display/FailurePolicy.h"
#include "platform/window/CommandLine.h"
#include "platform/window/TerminationSignals.h"

int main(int argc, char** argv) {
  using namespace crossnumber;
  terminationSignals::blockAtStart();
  if (CommandLineAnswer answer = answerCommandLine(argc, argv); answer.exitNow)
    return std::fputs(answer.text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
  try {
    WindowPlatform platform;
    return runGame(platform);
  } catch (const WindowUnavailable& error) {
    std::fprintf(stderr, "crossnumber: cannot open a window: %s\n", error.what());
  } catch (const FatalDisplayError& error) {
    std::fprintf(stderr, "crossnumber: display failure: %s\n", error.what());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "crossnumber: %s\n", error.what());
  }
  return 1;
}
