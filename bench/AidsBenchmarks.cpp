// The player aids' save after every change (the goal: under 1 ms, and a file under 4 KB): the largest
// record the game writes, a history at its limit, made into JSON and stored whole in a state folder
// (temporary file, fsync, rename); and reading it back, as the start of a puzzle does.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/storage/StateFolderStorage.h"
#include "puzzle/PuzzleProgress.h"
#include "puzzle/PuzzleSeries.h"
#include "puzzle/SeriesRandom.h"

namespace {

using namespace crossnumber;

PuzzleProgress largestProgress() {
  PuzzleProgress progress;
  progress.number = lastPuzzleNumber;
  SeriesRandom random(11);
  EntrySlots slots;
  for (int i = 0; progress.history.changes().size() < EntryHistory::limit; ++i) {
    int slot = 1 + i % hiddenCellCount;
    char entry = entryOf(slots, slot) == ' ' ? static_cast<char>('1' + random.below(9)) : ' ';
    progress.history.record({slot, entryOf(slots, slot), entry});
    setEntry(slots, slot, entry);
  }
  progress.solvedOn = CalendarDate{2027, 12, 31};
  return progress;
}

void BM_ProgressJson(benchmark::State& state) {
  const PuzzleProgress progress = largestProgress();
  const SeriesPuzzle puzzle = seriesPuzzle(progress.number);
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string json = progressJson(progress, puzzle.data);
    bytes = json.size();
    benchmark::DoNotOptimize(json);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ProgressJson)->Unit(benchmark::kMicrosecond);

// One save as the game makes it: the JSON and the whole write, in the folder TMPDIR names (the state
// folder's file system decides what fsync costs).
void BM_SaveProgress(benchmark::State& state) {
  const PuzzleProgress progress = largestProgress();
  const SeriesPuzzle puzzle = seriesPuzzle(progress.number);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("crossnumber-bench-" + std::to_string(::getpid()));
  StateFolderStorage storage(folder, [&](const std::string& line) { state.SkipWithError(line.c_str()); });
  for (auto _ : state) storage.store(progress.number, progressJson(progress, puzzle.data));
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(storage.fileOf(progress.number)));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveProgress)->Unit(benchmark::kMicrosecond);

void BM_ReadProgress(benchmark::State& state) {
  const PuzzleProgress progress = largestProgress();
  const SeriesPuzzle puzzle = seriesPuzzle(progress.number);
  const std::string json = progressJson(progress, puzzle.data);
  for (auto _ : state) benchmark::DoNotOptimize(readProgress(json, progress.number, puzzle.data));
}
BENCHMARK(BM_ReadProgress)->Unit(benchmark::kMicrosecond);

}  // namespace
