// Fuzz target: any bytes as a puzzle's saved progress. Reading them must never crash; what it accepts must
// follow the game's rules (a history within its limit whose changes follow from the empty board), be
// written back to the same JSON whatever spelling came in, and read back as the same progress.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "puzzle/PuzzleProgress.h"
#include "puzzle/PuzzleSeries.h"

using namespace crossnumber;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const SeriesPuzzle puzzle = seriesPuzzle(builtInPuzzleNumber);
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ProgressReading reading = readProgress(bytes, puzzle.number, puzzle.data);
  if (!reading.progress) {
    if (reading.error.empty()) std::abort();  // every refusal says why
    return 0;
  }
  const PuzzleProgress& progress = *reading.progress;
  if (progress.number != puzzle.number || progress.history.changes().size() > EntryHistory::limit ||
      progress.history.done() > progress.history.changes().size())
    std::abort();
  const std::string written = progressJson(progress, puzzle.data);
  ProgressReading again = readProgress(written, puzzle.number, puzzle.data);
  if (!again.progress || !(*again.progress == progress)) std::abort();
  if (progressJson(*again.progress, puzzle.data) != written) std::abort();
  return 0;
}
