// The graphics operations of the display: modes, viewport and world window, points, lines, boxes,
// flood fill and the turtle macro language, with the drawing state that carries over between calls.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "DisplayMemory.h"
#include "FailurePolicy.h"
#include "FloodFill.h"
#include "Palette.h"
#include "Raster.h"
#include "Status.h"

namespace crossnumber {

// What drawLine draws between its two points: the line itself, or the box that they are corners of, as
// an outline or filled.
enum class LineKind { line, boxOutline, boxFill };

// The drawing state that carries over from one call to the next, in one record so that it can be saved
// and put back whole: a caller that saved it with the display memory can go on drawing from that point.
struct GraphicsState {
  struct Viewport {
    int x1 = 0, y1 = 0, x2 = 639, y2 = 479;  // inclusive, absolute pixels; (x1,y1) is the origin
    bool active = false;
  };
  struct WorldWindow {
    bool on = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  };

  // The text and drawing colour after a mode is selected.
  static constexpr int startColor = paletteIndex(Color::brightWhite);
  int foregroundColor = startColor;
  int drawColor = startColor;
  Viewport viewport;
  WorldWindow world;
  // The pen in absolute pixels with 8 fraction bits; under a world window also in world units.
  int64_t penX256 = 320 * 256 + 128;
  int64_t penY256 = 240 * 256 + 128;
  double worldPenX = 0, worldPenY = 0;
  int scale = 0;  // 0 while unset, else 1-255
  int angle = 0;
  char pendingPrefix = 0;  // 'B', 'N' or 0
};

class GraphicsServices {
 public:
  GraphicsServices(DisplayMemory& memory, FailurePolicy& failures);

  // The whole drawing state, to keep and to put back later (with the display memory it drew).
  const GraphicsState& state() const { return state_; }
  void restoreState(const GraphicsState& saved) { state_ = saved; }

  // Mode 12 (640x480, 16 colours, 30 text rows) or 0 (80x25 text).
  Status setScreenMode(int mode);

  // Corners are sorted; fill and border are a colour or none.
  Status setViewport(int x1, int y1, int x2, int y2, std::optional<int> fill = std::nullopt,
                     std::optional<int> border = std::nullopt);
  Status resetViewport();
  Status setWorldWindow(float x1, float y1, float x2, float y2);
  Status resetWorldWindow();
  Status clearViewport();
  Status clearScreen();

  // Coordinates are viewport pixels, or world units while a world window is on.
  Status plotPoint(float x, float y, std::optional<int> colour = std::nullopt);
  Status drawLine(float x1, float y1, float x2, float y2, int colour, LineKind kind = LineKind::line);
  Status floodFill(float x, float y, int fill, int border);
  // The same, with the point given as an offset from the pen ((0,0) is the pen itself).
  Status floodFillFromPen(float dx, float dy, int fill, int border);
  Status drawMacro(std::string_view macro);

  // The same operations with a named colour; the index they pass is always in range.
  Status setViewport(int x1, int y1, int x2, int y2, Color fill) {
    return setViewport(x1, y1, x2, y2, paletteIndex(fill));
  }
  Status plotPoint(float x, float y, Color colour) { return plotPoint(x, y, paletteIndex(colour)); }
  Status drawLine(float x1, float y1, float x2, float y2, Color colour, LineKind kind = LineKind::line) {
    return drawLine(x1, y1, x2, y2, paletteIndex(colour), kind);
  }
  Status floodFill(float x, float y, Color fill, Color border) {
    return floodFill(x, y, paletteIndex(fill), paletteIndex(border));
  }
  Status floodFillFromPen(float dx, float dy, Color fill, Color border) {
    return floodFillFromPen(dx, dy, paletteIndex(fill), paletteIndex(border));
  }

  // State read by the text services and by tests.
  int foregroundColor() const { return state_.foregroundColor; }
  void setForegroundColor(int colour) { state_.foregroundColor = colour; }
  int drawColor() const { return state_.drawColor; }

  using Viewport = GraphicsState::Viewport;
  const Viewport& viewport() const { return state_.viewport; }
  using WorldWindow = GraphicsState::WorldWindow;
  const WorldWindow& worldWindow() const { return state_.world; }

  // The pen in absolute pixels with 8 fraction bits (pixel * 256 + fraction).
  int64_t penX256() const { return state_.penX256; }
  int64_t penY256() const { return state_.penY256; }
  int penPixelX() const;
  int penPixelY() const;

  // 0 when the scale is unset, else 1-255.
  int macroScale() const { return state_.scale; }
  int macroAngle() const { return state_.angle; }

 private:
  static constexpr const char* noGraphicsInTextMode = "no graphics in text mode";

  struct Pixel {
    int64_t x, y;
  };

  bool inGraphicsMode() const { return memory_.mode == ScreenMode::graphics12; }
  PixelRect clipRect() const {
    return {state_.viewport.x1, state_.viewport.y1, state_.viewport.x2, state_.viewport.y2};
  }
  // A point of the caller's coordinates (viewport pixels or world units) as an absolute pixel.
  Pixel resolve(double x, double y) const;
  // The pen set from a point of the caller's coordinates: fraction one half, world pen the point itself.
  void setPenToPoint(double x, double y);
  // The pen set to an absolute pixel: fraction one half, world pen mapped back from it.
  void setPenToPixel(int64_t x, int64_t y);
  // The world pen := the pen's pixel in world units (while a world window is on).
  void mapPenToWorld();
  void resetMacroState();
  void penToViewportCentre();
  void fillAtPixel(int64_t x, int64_t y, int fill, int border);
  // One macro move by (dx,dy) units; see GraphicsMacro.cpp.
  void macroMove(int64_t dx, int64_t dy);

  DisplayMemory& memory_;
  FailurePolicy& failures_;
  GraphicsState state_;
  FloodFiller filler_;  // scratch space of the fills, no state
};

}  // namespace crossnumber
