// The page's progress storage for the player aids: one entry per puzzle in the browser's local storage,
// "crossnumber-progress-N". Where the browser refuses storage (a private window, a blocked site), nothing
// is kept and play goes on.
#pragma once

#include "puzzle/ProgressStorage.h"

namespace crossnumber {

class WebProgressStorage : public ProgressStorage {
 public:
  std::optional<std::string> fetch(int number) override;
  void store(int number, std::string_view bytes) override;
  // Moved to "crossnumber-progress-N-damaged-TIME", with one line on the console.
  void setAside(int number, std::string_view reason) override;
  bool forget(int number) override;
};

// Whether the page asks for the aids: ?aids=1 in the address, or the page's switch left on.
bool pageWantsAids();

}  // namespace crossnumber
