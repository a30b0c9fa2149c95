// The header, banner and panels as the player sees them in a real run: whatever the run draws after
// them (board, cursor bar) leaves them exactly as they were drawn on their own.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/MainSequence.h"
#include "display/Services.h"
#include "platform/headless/HeadlessPlatform.h"
#include "screens/InformationPanels.h"
#include "screens/PuzzleHeader.h"
#include "support/PixelChecks.h"

using namespace crossnumber;

namespace {

struct Region {
  const char* name;
  int x1, y1, x2, y2;  // inclusive, absolute
};

// The puzzle screen of a run, at the key loop's first poll.
DisplayMemory puzzleScreenOfARun() {
  HeadlessPlatform platform("x|puzzle|q");
  std::optional<DisplayMemory> shown;
  platform.onMarker = [&](const std::string& name, const DisplayMemory& memory) {
    if (name == "puzzle") shown = memory;
  };
  runGame(platform);
  EXPECT_TRUE(shown.has_value());
  return shown.value_or(DisplayMemory{});
}

// The header and the panels drawn by themselves, in the run's order, with nothing else on the screen.
DisplayMemory headerAndPanelsAlone() {
  HeadlessPlatform platform;
  Services services(platform);
  EXPECT_EQ(services.graphics.setScreenMode(12), Status::ok);
  EXPECT_EQ(services.graphics.resetViewport(), Status::ok);
  EXPECT_EQ(services.graphics.clearScreen(), Status::ok);
  services.failures.install();
  drawPuzzleHeader(services);
  EXPECT_EQ(services.graphics.setViewport(0, 56, 639, 479), Status::ok);
  drawInstructionPanel(services);
  drawKeyLegend(services);
  drawAdvertPanel(services);
  return services.memory;
}

TEST(PuzzleScreenTest, NothingDrawnLaterCoversTheHeaderBannerOrPanels) {
  const DisplayMemory run = puzzleScreenOfARun();
  const DisplayMemory alone = headerAndPanelsAlone();
  const Region regions[] = {
      {"header band and black rule", 0, 0, 639, 58}, {"banner", 14, 91, 28, 266},
      {"instruction panel", 16, 318, 273, 432},      {"advertisement panel", 288, 64, 632, 432},
      {"key legend and row 30", 0, 448, 639, 479},
  };
  for (const Region& region : regions) {
    int differing = 0;
    for (int y = region.y1; y <= region.y2; ++y)
      for (int x = region.x1; x <= region.x2; ++x) differing += run.pixel(x, y) != alone.pixel(x, y);
    EXPECT_EQ(differing, 0) << region.name;
  }
  // And the alone picture is not trivially empty: the band is white, the backdrop grey.
  EXPECT_TRUE(pixelIs(alone, 300, 2, 15));
  EXPECT_TRUE(pixelIs(alone, 300, 470, 7));
  EXPECT_TRUE(pixelIs(alone, 639, 455, 7));
}

}  // namespace
