// The title screen: double frame with the blue band, the QOVA logo, title and notices, the flag emblem
// with its leaf, the imprint tile with its lettering, and the blinking prompt.
#include "screens/TitleScreen.h"

#include <array>
#include <string>
#include <string_view>

#include "screens/ImprintLettering.h"
#include "screens/Logo.h"
#include "screens/Publisher.h"
#include "screens/TextTables.h"

namespace crossnumber {

namespace {

struct Rect {
  int x1, y1, x2, y2;
};
struct Point {
  int x, y;
};
struct WorldPoint {
  float x, y;
};

constexpr Rect fullScreen = {0, 0, 639, 479};

// The frames are drawn at one pixel per unit: the viewport just set unsets the scale.
constexpr Point frameStart = {8, 0};  // black: the outer frame's first stroke covers it
constexpr Color frameStartColor = Color::black;
constexpr std::string_view outerFrame = "c15 r623 f8 d447 g8 l623 h8 u447 e8";
constexpr std::string_view innerFrame = "bd12 br8 r608 f4 d431 g4 l608 h4 u431 e4";  // still in 15
constexpr Color frameColor = Color::brightWhite;

constexpr Point bandStart = {16, 4};
constexpr Color bandColor = Color::blue;
constexpr std::string_view intoBand = "br4 c3";  // pen to (20,4), between the frames

constexpr Rect logoArea = {30, 40, 622, 399};  // cleared inside the inner frame
constexpr Point initialCorner = {40, 168};     // display (70,208)
constexpr std::string_view initialScale = "s20";
constexpr std::string_view lettersScale = "s12";
constexpr Point lettersCorner = {170, 120};  // display (200,160)
constexpr Color lettersCornerColor = Color::black;

// Row 3: the puzzle's number from column 5 and its date ending in column 76, blank-padded to the width of
// "     May 15, 1995" at column 60 (a longer date starts further left).
constexpr int headingRow = 3;
constexpr int numberColumn = 5;
constexpr int dateEndColumn = 76;
constexpr std::size_t dateCaptionWidth = 17;

std::string dateCaption(std::string_view date) {
  std::string caption(date.size() < dateCaptionWidth ? dateCaptionWidth - date.size() : 0, ' ');
  caption += date;
  return caption;
}

constexpr Rect titleBox = {170, 124, 476, 168};  // display (200,164)-(506,208)
constexpr Color titleBoxColor = Color::brightWhite;

constexpr std::array<PlacedText, 5> captions = {{
    {12, 35, "KELVANTRO Crossnumber"},
    {13, 29, publisher::copyrightLine},
    {15, 37, "This Is Freeware"},
    {16, 29, "Make As Many Copies As You Wish"},
    {18, 17, "(Reproduction In A Newspaper Or Magazine Is Prohibited)"},
}};
static_assert(publisher::copyrightLine.size() == 33);

// The flag: a white field with red bars, in world units 71 across and 36 down.
constexpr Rect flagArea = {16, 305, 624, 447};
constexpr Color flagFieldColor = Color::brightWhite;
constexpr WorldPoint flagWorldCorner = {71, 36};
constexpr Color flagColor = Color::red;
constexpr std::array<std::array<WorldPoint, 2>, 2> flagBars = {{
    {{{0, 0}, {23, 36}}},
    {{{50, 0}, {71, 36}}},
}};

// The leaf: a closed polyline over the flag's middle, in world units 45 across and 31 down.
constexpr Rect leafArea = {216, 313, 441, 439};
constexpr WorldPoint leafWorldCorner = {45, 31};
constexpr Color leafColor = Color::red;
constexpr std::array<WorldPoint, 26> leafOutline = {{
    {23, 0},  {24.5, 7}, {29, 3},     {26, 13},    {30, 8},     {29, 12},    {35, 9},   {32, 15}, {35, 15},
    {29, 20}, {32, 23},  {23.25, 21}, {23.25, 31}, {22.25, 31}, {22.25, 21}, {14, 23},  {17, 21}, {10, 15},
    {13, 15}, {10, 9},   {16, 12},    {15, 8},     {20, 13},    {17, 3},     {21.5, 7}, {23, 0},
}};
constexpr WorldPoint leafFillPoint = {23, 18};

// The tile: turned 8 degrees at 2 pixels per unit, from its top-left corner.
constexpr Point tileCorner = {40, 318};
constexpr std::string_view tileTurn = "ta8s8";
constexpr std::string_view tileOuterFrames = "c15 r50 d62 l50 u62 bf1 r48 d60 l48 u60 bf1 p2,15";
constexpr std::string_view tileInnerFrames = "bf2 c15 r42 d54 l42 u54 bf1 r40 d52 l40 u52 bf4 br5";
constexpr std::string_view tilePageEdges = "c15 f2 r50 u62 nh2f2 d62 nh4 l50 h2 bu12br5";
// The lettering keeps the tile's angle at one pixel per unit.
constexpr std::string_view letteringScale = "s4";

constexpr PlacedText prompt = {30, 50, "Press Any Key..."};
constexpr Color promptShownColor = Color::yellow;
constexpr Color promptHiddenColor = Color::black;
constexpr long promptShownPasses = 1600;
constexpr long promptHiddenPasses = 6000;

void setViewport(GraphicsServices& graphics, const Rect& r) {
  leaveToPolicy(graphics.setViewport(r.x1, r.y1, r.x2, r.y2));
}

void setViewport(GraphicsServices& graphics, const Rect& r, Color fill) {
  leaveToPolicy(graphics.setViewport(r.x1, r.y1, r.x2, r.y2, fill));
}

void printCaptions(TextServices& text, const auto& table) {
  for (const PlacedText& caption : table) {
    leaveToPolicy(text.locate(caption.row, caption.column));
    text.printLine(caption.text);
  }
}

std::string tileMacro() {
  std::string macro;
  for (std::string_view piece : {tileTurn, tileOuterFrames, tileInnerFrames}) macro += piece;
  macro += imprint::monogram();
  macro += tilePageEdges;
  return macro;
}

std::string letteringMacro() { return std::string(letteringScale) + imprint::lettering(); }

void drawFrames(GraphicsServices& graphics) {
  setViewport(graphics, fullScreen);
  leaveToPolicy(graphics.plotPoint(frameStart.x, frameStart.y, frameStartColor));
  leaveToPolicy(graphics.drawMacro(outerFrame));
  leaveToPolicy(graphics.drawMacro(innerFrame));
  leaveToPolicy(graphics.plotPoint(bandStart.x, bandStart.y, bandColor));
  leaveToPolicy(graphics.drawMacro(intoBand));
  leaveToPolicy(graphics.floodFillFromPen(0, 0, bandColor, frameColor));
}

void drawLogo(Services& services) {
  GraphicsServices& graphics = services.graphics;
  setViewport(graphics, logoArea);
  leaveToPolicy(graphics.clearViewport());
  leaveToPolicy(graphics.plotPoint(initialCorner.x, initialCorner.y));
  leaveToPolicy(graphics.drawMacro(initialScale));
  drawLogoInitial(services);
  leaveToPolicy(graphics.drawMacro(lettersScale));
  leaveToPolicy(graphics.plotPoint(lettersCorner.x, lettersCorner.y, lettersCornerColor));
  drawLogoLetters(services);
}

void drawFlag(GraphicsServices& graphics) {
  setViewport(graphics, flagArea, flagFieldColor);
  leaveToPolicy(graphics.setWorldWindow(0, 0, flagWorldCorner.x, flagWorldCorner.y));
  leaveToPolicy(graphics.drawLine(0, 0, flagWorldCorner.x, flagWorldCorner.y, flagColor, LineKind::boxOutline));
  for (const auto& bar : flagBars)
    leaveToPolicy(graphics.drawLine(bar[0].x, bar[0].y, bar[1].x, bar[1].y, flagColor, LineKind::boxFill));
  leaveToPolicy(graphics.resetWorldWindow());
}

void drawLeaf(GraphicsServices& graphics) {
  setViewport(graphics, leafArea);
  leaveToPolicy(graphics.setWorldWindow(0, 0, leafWorldCorner.x, leafWorldCorner.y));
  for (std::size_t i = 0; i + 1 < leafOutline.size(); ++i)
    leaveToPolicy(
        graphics.drawLine(leafOutline[i].x, leafOutline[i].y, leafOutline[i + 1].x, leafOutline[i + 1].y, leafColor));
  leaveToPolicy(graphics.floodFill(leafFillPoint.x, leafFillPoint.y, leafColor, leafColor));
  leaveToPolicy(graphics.resetWorldWindow());
}

void drawTile(GraphicsServices& graphics) {
  // The new viewport unsets the logo's scale and angle before the tile sets its own.
  setViewport(graphics, fullScreen);
  leaveToPolicy(graphics.plotPoint(tileCorner.x, tileCorner.y));
  leaveToPolicy(graphics.drawMacro(tileMacro()));
  leaveToPolicy(graphics.drawMacro(letteringMacro()));
}

void printPrompt(TextServices& text, Color colour) {
  leaveToPolicy(text.locate(prompt.row, prompt.column));
  leaveToPolicy(text.setTextColor(colour));
  text.printText(prompt.text);
}

}  // namespace

void drawTitleScreen(Services& services, const PuzzleHeading& heading) {
  GraphicsServices& graphics = services.graphics;
  TextServices& text = services.text;

  drawFrames(graphics);
  drawLogo(services);
  const std::string number = puzzleNumberCaption(heading.number);
  const std::string date = dateCaption(heading.date);
  printCaptions(text, std::array<PlacedText, 2>{{
                          {headingRow, numberColumn, number},
                          {headingRow, dateEndColumn + 1 - static_cast<int>(date.size()), date},
                      }});
  leaveToPolicy(
      graphics.drawLine(titleBox.x1, titleBox.y1, titleBox.x2, titleBox.y2, titleBoxColor, LineKind::boxOutline));
  printCaptions(text, captions);
  drawFlag(graphics);
  drawLeaf(graphics);
  drawTile(graphics);
}

void blinkPromptUntilKey(Services& services) {
  TextServices& text = services.text;
  for (;;) {
    std::string key = text.pollKey();
    printPrompt(text, promptShownColor);
    text.busyWait(promptShownPasses);
    printPrompt(text, promptHiddenColor);
    text.busyWait(promptHiddenPasses);
    if (!key.empty()) return;  // the key is dropped
  }
}

}  // namespace crossnumber
