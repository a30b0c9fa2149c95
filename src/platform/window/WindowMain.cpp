// The window program, loaded by the executable once the termination signals are blocked (main.cpp): the
// command line, then the whole run on the window platform.
#include <cstdio>
#include <exception>

#include "WindowPlatform.h"
#include "app/MainSequence.h"
#include "display/FailurePolicy.h"
#include "platform/window/CommandLine.h"

extern "C" __attribute__((visibility("default"))) int crossnumberWindowMain(int argc, char** argv) {
  using namespace crossnumber;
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
