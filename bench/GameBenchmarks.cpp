// A whole headless game: title, puzzle screen, moves and digits, two solution views, quit, closing screen.
#include <benchmark/benchmark.h>

#include "app/MainSequence.h"
#include "platform/headless/HeadlessPlatform.h"

using namespace crossnumber;

namespace {

void BM_HeadlessGame(benchmark::State& state) {
  for (auto _ : state) {
    HeadlessPlatform platform("x12{right}3{down}4 {left}5/ /{up} 9q");
    benchmark::DoNotOptimize(runGame(platform));
  }
}
BENCHMARK(BM_HeadlessGame)->Unit(benchmark::kMillisecond);

}  // namespace
