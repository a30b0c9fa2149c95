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

// This week's puzzle (#1654), the one most players ask for, and the slowest number of the series to make,
// whose first fair grid comes late.
void BM_GenerateOnePuzzle(benchmark::State& state) {
  const auto number = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(generatePuzzle(number));
}
BENCHMARK(BM_GenerateOnePuzzle)->Arg(1654)->Arg(8292);

}  // namespace
