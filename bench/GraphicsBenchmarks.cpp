// Costs of the graphics services: flood fills by area, long macros and very long strokes.
#include <benchmark/benchmark.h>

#include <string>

#include "display/Services.h"
#include "platform/headless/HeadlessPlatform.h"

using namespace crossnumber;

namespace {

// A drawing operation that fails leaves nothing worth timing: the benchmark stops and says so.
void check(benchmark::State& state, Status status) {
  if (status != Status::ok) state.SkipWithError("a drawing operation failed");
}

struct Display {
  Display() {
    // Before the policy is installed a failure throws.
    leaveToPolicy(services.graphics.setScreenMode(12));
    services.failures.install();
  }
  HeadlessPlatform platform;
  Services services{platform};
};

void BM_FullScreenFill(benchmark::State& state) {
  Display d;
  int colour = 1;
  for (auto _ : state) {
    check(state, d.services.graphics.floodFill(320, 240, colour, 15));
    colour = colour % 14 + 1;
    benchmark::DoNotOptimize(d.services.memory.pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * DisplayMemory::width * DisplayMemory::height);
}
BENCHMARK(BM_FullScreenFill)->Unit(benchmark::kMicrosecond);

// A box 512 pixels wide and `rows` high, with a sieve of border dots inside so that the fill has to
// split into many runs: the cost should grow with the area painted, not with the display.
void BM_FillByArea(benchmark::State& state) {
  Display d;
  auto& g = d.services.graphics;
  const int rows = static_cast<int>(state.range(0));
  check(state, g.drawLine(0, 0, 513, rows + 1, 15, LineKind::boxOutline));
  for (int y = 2; y <= rows; y += 3)
    for (int x = 2; x <= 512; x += 5) check(state, g.plotPoint(x, y, 15));
  int colour = 1;
  for (auto _ : state) {
    check(state, g.floodFill(1, 1, colour, 15));
    colour = colour % 14 + 1;
    benchmark::DoNotOptimize(d.services.memory.pixels.data());
  }
  state.SetComplexityN(512 * state.range(0));
}
BENCHMARK(BM_FillByArea)->RangeMultiplier(2)->Range(4, 448)->Complexity(benchmark::oN);

// About 8000 commands: a staircase of small turned and scaled strokes, with prefixes.
void BM_LongMacro(benchmark::State& state) {
  std::string macro = "S6TA15C3";
  for (int i = 0; i < 1000; ++i) macro += "R7D3BL2NU4E2F2G1H1";
  Display d;
  for (auto _ : state) {
    check(state, d.services.graphics.resetViewport());
    check(state, d.services.graphics.drawMacro(macro));
    benchmark::DoNotOptimize(d.services.memory.pixels.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(macro.size()));
}
BENCHMARK(BM_LongMacro)->Unit(benchmark::kMicrosecond);

// Strokes a billion pixels long cost what their visible part costs.
void BM_BillionPixelStroke(benchmark::State& state) {
  Display d;
  auto& g = d.services.graphics;
  check(state, g.setViewport(100, 100, 499, 399));
  for (auto _ : state) {
    check(state, g.drawLine(-1e9f, -1e9f, 1e9f, 1e9f, 5));  // crosses the viewport corner to corner
    check(state, g.plotPoint(200, 150, 6));
    check(state, g.drawMacro("TA33R999999999"));
  }
}
BENCHMARK(BM_BillionPixelStroke)->Unit(benchmark::kMicrosecond);

}  // namespace
