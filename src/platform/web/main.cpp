// The game's entry point in a web page. The platform outlives main: the page keeps it (and the last
// screen) after the run has ended. A failure before the run-wide failure policy is installed aborts the
// module (this build does not catch exceptions); the page shows the abort.
#include "PagePuzzle.h"
#include "WebPlatform.h"
#include "WebProgressStorage.h"
#include "app/MainSequence.h"

int main() {
  using namespace crossnumber;
  const std::optional<SeriesPuzzle> puzzle = puzzleOfPage();
  if (!puzzle) return 0;  // a ?puzzle= the series does not know: the page says so, and no game starts
  static WebPlatform platform;
  // The aids as the page's switch or ?aids=1 ask; the page learns of them from the board records.
  if (!pageWantsAids()) return runGame(platform, *puzzle);
  static WebProgressStorage storage;
  static AidsSetup aids{&storage, pageToday()};
  return runGame(platform, *puzzle, &aids);
}
