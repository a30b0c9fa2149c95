// The puzzle screen's frame: the white header band with the small logo and the caption box, the grey
// backdrop and the banner along its left edge.
#include "screens/PuzzleHeader.h"

#include <array>
#include <string>
#include <string_view>

#include "screens/BannerLettering.h"
#include "screens/Logo.h"
#include "screens/TextTables.h"

namespace crossnumber {

namespace {

struct Rect {
  int x1, y1, x2, y2;
};

constexpr Rect band = {0, 0, 639, 55};
constexpr Color bandColor = Color::brightWhite;
constexpr Rect backdrop = {0, 59, 639, 479};
constexpr Color backdropColor = Color::lightGrey;

// One world window for band and backdrop: 1 pixel per unit across, squeezed down to the viewport's height.
constexpr Rect world = {0, 0, 639, 479};

// Logo positions in world units; macro moves stay in pixels, so only the starting points are squeezed.
struct LogoStep {
  float x, y;
  std::string_view scale;
};
constexpr LogoStep logoInitial = {20, 460, "s8"};  // display (20,53), 2 pixels per unit
constexpr LogoStep logoLetters = {80, 370, "s6"};  // display (80,42), 1.5 pixels per unit
constexpr Rect logoBar = {80, 380, 232, 472};      // display (80,44)-(232,54)
constexpr Color logoBarColor = Color::blue;

constexpr Color captionColor = Color::green;
constexpr Color colourLeftAfterCaption = Color::black;  // the text colour the header leaves in force
// Two lines of one width, from column 37; the blanks print black cells, so the box is 41 cells wide on
// both rows whatever the words. The second names the puzzle (see headerCaptionLine).
constexpr int captionColumn = 37;
constexpr std::size_t captionWidth = 41;
constexpr PlacedText titleCaption = {2, captionColumn, "    The  KELVANTRO Crossnumber Puzzle    "};
constexpr int puzzleCaptionRow = 3;
constexpr std::string_view numberDateGap = "      ";
static_assert(titleCaption.text.size() == captionWidth);

// Grey on grey: the point only places the pen at the banner's start, display (28,266).
constexpr float bannerStartX = 28, bannerStartY = 236;
constexpr Color bannerStartColor = Color::lightGrey;

void setWorld(GraphicsServices& graphics) {
  leaveToPolicy(graphics.setWorldWindow(world.x1, world.y1, world.x2, world.y2));
}

}  // namespace

std::string headerCaptionLine(const PuzzleHeading& heading) {
  const std::string words =
      puzzleNumberCaption(heading.number) + std::string(numberDateGap) + std::string(heading.date);
  const std::size_t blanks = words.size() < captionWidth ? captionWidth - words.size() : 0;
  return std::string(blanks / 2, ' ') + words + std::string(blanks - blanks / 2, ' ');
}

void drawPuzzleHeader(Services& services, const PuzzleHeading& heading) {
  GraphicsServices& graphics = services.graphics;
  TextServices& text = services.text;

  leaveToPolicy(graphics.setViewport(band.x1, band.y1, band.x2, band.y2, bandColor));
  setWorld(graphics);
  leaveToPolicy(graphics.plotPoint(logoInitial.x, logoInitial.y));
  leaveToPolicy(graphics.drawMacro(logoInitial.scale));
  drawLogoInitial(services);
  leaveToPolicy(graphics.plotPoint(logoLetters.x, logoLetters.y));
  leaveToPolicy(graphics.drawMacro(logoLetters.scale));
  drawLogoLetters(services);
  leaveToPolicy(graphics.drawLine(logoBar.x1, logoBar.y1, logoBar.x2, logoBar.y2, logoBarColor, LineKind::boxFill));
  leaveToPolicy(graphics.resetWorldWindow());

  leaveToPolicy(text.setTextColor(captionColor));
  const std::string puzzleCaption = headerCaptionLine(heading);
  for (const PlacedText& line : {titleCaption, PlacedText{puzzleCaptionRow, captionColumn, puzzleCaption}}) {
    leaveToPolicy(text.locate(line.row, line.column));
    text.printText(line.text);
  }
  leaveToPolicy(text.setTextColor(colourLeftAfterCaption));

  // A new viewport also unsets the logo's scale, so the banner comes out at one pixel per unit.
  leaveToPolicy(graphics.setViewport(backdrop.x1, backdrop.y1, backdrop.x2, backdrop.y2, backdropColor));
  setWorld(graphics);
  drawBanner(services);
  leaveToPolicy(graphics.resetWorldWindow());
}

void drawBanner(Services& services) {
  GraphicsServices& graphics = services.graphics;
  leaveToPolicy(graphics.plotPoint(bannerStartX, bannerStartY, bannerStartColor));
  leaveToPolicy(graphics.drawMacro(banner::macro()));
}

}  // namespace crossnumber
