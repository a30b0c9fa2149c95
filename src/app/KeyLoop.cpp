// Placeholder until the key loop is written: Q ends it.
#include "app/KeyLoop.h"

void runKeyLoop(Services& services, EntrySlots&, CellCursor&) {
  for (;;) {
    std::string key = services.text.pollKey();
    if (key == "q" || key == "Q") return;
  }
}
