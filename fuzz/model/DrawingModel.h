// A reference model of the display's drawing, for the macro fuzzer: a pixel surface with a viewport, the
// colour rules, straight lines and boxes, a naive flood fill and an interpreter of the macro language.
// It is written from the rules of the drawing services, not from their code, and follows them only where
// the result is exact: macro moves at angles of 0, 90, 180 and 270 degrees, whatever the scale, from a
// pen that stays within reach of the display. Beyond that the pixels and the pen are unknown (`exact()`
// turns false), while the colour, scale, angle and the macro's success are still followed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace crossnumber::model {

class DrawingModel {
 public:
  static constexpr int width = 640;
  static constexpr int height = 480;
  static constexpr int colours = 16;

  enum class Shape { line, outline, box };
  struct Rect {
    int x1, y1, x2, y2;  // inclusive, absolute pixels
    bool contains(int64_t x, int64_t y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
  };

  // Mode 12 just selected, on a display of one colour everywhere.
  explicit DrawingModel(uint8_t background);

  // Back to the state after mode 12 was selected, with every pixel of `area` in the background colour
  // (the rest of the display is assumed to hold it already).
  void restart(const Rect& area);

  // The operations as the drawing services offer them; coordinates are viewport pixels.
  bool setViewport(int x1, int y1, int x2, int y2);
  bool setWorldWindow(float x1, float y1, float x2, float y2);
  void drawLine(int x1, int y1, int x2, int y2, int colour, Shape shape);
  void plotPoint(int x, int y);
  // A point plotted through a world window: where it falls is not modelled, so the caller says which
  // absolute pixel the pen went to.
  void plotPointAtPixel(int64_t x, int64_t y);
  // True when the macro holds no refused command; it stops at the first one, as the services do.
  bool drawMacro(std::string_view macro);

  bool exact() const { return exact_; }
  bool worldWindowOn() const { return worldOn_; }
  const Rect& viewport() const { return viewport_; }
  int drawColor() const { return drawColor_; }
  int64_t penX() const { return penX_; }
  int64_t penY() const { return penY_; }
  int scale() const { return scale_; }
  int angle() const { return angle_; }
  const std::array<uint8_t, width * height>& pixels() const { return pixels_; }

 private:
  // A colour as the display takes it: above 15 is 15, and (the services' choice) below 0 is 0.
  static int colourIndex(int64_t colour);
  void put(int64_t x, int64_t y, uint8_t colour);
  void fillRect(int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint8_t colour);
  void line(int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint8_t colour);
  void floodFill(int64_t x, int64_t y, int fill, int border);
  void move(int64_t unitX, int64_t unitY, int64_t count);
  void setPen(int64_t x, int64_t y);

  uint8_t background_;
  std::array<uint8_t, width * height> pixels_;
  Rect viewport_{};
  bool worldOn_ = false;
  int foregroundColor_ = 15;
  int drawColor_ = 15;
  int64_t penX_ = 0, penY_ = 0;
  int scale_ = 0;  // 0: unset
  int angle_ = 0;
  char prefix_ = 0;  // 'B', 'N' or 0
  bool exact_ = true;
  std::vector<int> region_;       // scratch space of the flood fill
  std::vector<uint8_t> visited_;  // likewise: all 0 between fills
};

}  // namespace crossnumber::model
