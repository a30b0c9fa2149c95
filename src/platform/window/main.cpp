// The game's entry point: the window platform under the whole run.
#include <cstdio>
#include <exception>

#include "WindowPlatform.h"
#include "app/MainSequence.h"
#include "display/FailurePolicy.h"

int main() {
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
