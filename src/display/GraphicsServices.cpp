// Placeholder: the graphics operations are being written; this keeps the tree linking.
#include "GraphicsServices.h"

#include <algorithm>

GraphicsServices::GraphicsServices(DisplayMemory& memory, FailurePolicy& failures)
    : memory_(memory), failures_(failures) {}

Status GraphicsServices::setScreenMode(int mode) {
  if (mode != 12 && mode != 0) return failures_.fail("setScreenMode", "unknown mode");
  memory_.mode = mode == 12 ? ScreenMode::graphics12 : ScreenMode::text0;
  memory_.pixels.fill(0);
  memory_.cells.fill(TextCell{});
  memory_.cursorRow = 1;
  memory_.cursorColumn = 1;
  memory_.textAttribute = 0x07;
  foregroundColor_ = drawColor_ = 15;
  viewport_ = Viewport{};
  world_ = WorldWindow{};
  scale_ = angle_ = 0;
  pendingPrefix_ = 0;
  penX256_ = 320 * 256 + 128;
  penY256_ = 240 * 256 + 128;
  memory_.touch();
  return Status::ok;
}
Status GraphicsServices::setViewport(int, int, int, int, std::optional<int>, std::optional<int>) { return Status::ok; }
Status GraphicsServices::resetViewport() { return Status::ok; }
Status GraphicsServices::setWorldWindow(float, float, float, float) { return Status::ok; }
Status GraphicsServices::resetWorldWindow() { return Status::ok; }
Status GraphicsServices::clearViewport() { return Status::ok; }
Status GraphicsServices::clearScreen() { return Status::ok; }
Status GraphicsServices::plotPoint(float, float, std::optional<int>) { return Status::ok; }
Status GraphicsServices::drawLine(float, float, float, float, int, LineKind) { return Status::ok; }
Status GraphicsServices::floodFill(float, float, int, int) { return Status::ok; }
Status GraphicsServices::floodFillFromPen(float, float, int, int) { return Status::ok; }
Status GraphicsServices::drawMacro(std::string_view) { return Status::ok; }
int GraphicsServices::penPixelX() const { return static_cast<int>(penX256_ >> 8); }
int GraphicsServices::penPixelY() const { return static_cast<int>(penY256_ >> 8); }
