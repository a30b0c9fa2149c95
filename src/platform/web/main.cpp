// The game's entry point in a web page. The platform outlives main: the page keeps it (and the last
// screen) after the run has ended. A failure before the run-wide failure policy is installed aborts the
// module (this build does not catch exceptions); the page shows the abort.
#include "WebPlatform.h"
#include "app/MainSequence.h"

int main() {
  using namespace crossnumber;
  static WebPlatform platform;
  return runGame(platform);
}
