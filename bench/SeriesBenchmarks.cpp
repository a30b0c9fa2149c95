// Generating a puzzle of the series (the goal: a median under 1 ms on one core).
#include <benchmark/benchmark.h>

#include "puzzle/PuzzleGenerator.h"
#include "puzzle/PuzzleSeries.h"

namespace {

using namespace crossnumber;

// One puzzle per iteration, walking through the series so no number's luck decides the figure.
void BM_GeneratePuzzle(benchmark::State& state) {
  int number = firstPuzzleNumber;
  for (auto _ : state) {
    benchmark::DoNotOptimize(generatePuzzle(number));
    number = number == lastPuzzleNumber ? firstPuzzleNumber : number + 1;
  }
}
BENCHMARK(BM_GeneratePuzzle);

// The slowest numbers to make are those whose first fair grid comes late; this week's is the one most
// players get.
void BM_GenerateThisWeeksPuzzle(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(generatePuzzle(1654));
}
BENCHMARK(BM_GenerateThisWeeksPuzzle);

}  // namespace
