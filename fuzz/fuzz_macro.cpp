// Fuzz target: any byte string as a drawing macro, from any viewport, world window, scale and angle, after
// an optional line, outline or box drawn by a direct call. A reference model (fuzz/model/DrawingModel)
// draws the same beside the services; the run must end without a crash or hang, succeed exactly when the
// macro holds no refused command, leave the colour, scale and angle the model has, and, where the model
// follows every pixel, show exactly the model's pixels with the pen where the model has it. Where it
// does not, no pixel outside the viewport may be written.
// One platform and one set of services serve every run: each run starts from the drawing state saved
// after mode 12 was selected, on a display that is all colour 9, and leaves the display all 9 again.
//
// The input: a set-up byte, the values its bits call for in this order, then the macro.
//   bit 0   setViewport: four 16-bit words (x1, y1, x2, y2), each taken modulo the display's size
//   bit 5   drawLine: a shape byte (modulo 3: line, outline, box), a colour byte (signed), then four
//           signed 16-bit words (x1, y1, x2, y2) in viewport pixels
//   bit 1   setWorldWindow: four signed 16-bit words, in quarters
//   bit 2   plotPoint: two signed 16-bit words
//   bit 3   a macro "S" with 1 + the next byte
//   bit 4   a macro "TA" with the next word modulo 721, less 360
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "display/Services.h"
#include "model/DrawingModel.h"
#include "platform/headless/HeadlessPlatform.h"

using namespace crossnumber;
using model::DrawingModel;

namespace {

// The first bytes of the input choose the drawing state; the rest is the macro.
struct Reader {
  const uint8_t* data;
  size_t size;
  uint8_t next() {
    if (!size) return 0;
    --size;
    return *data++;
  }
  int nextWord() { return next() | (next() << 8); }
  int16_t nextSigned() { return static_cast<int16_t>(nextWord()); }
};

[[noreturn]] void mismatch(const char* what, long long game, long long model) {
  std::fprintf(stderr, "fuzz_macro: %s is %lld, the model says %lld\n", what, game, model);
  std::abort();
}

void expectSame(const char* what, long long game, long long model) {
  if (game != model) mismatch(what, game, model);
}

// The one call of the services that takes a shape.
void drawShape(GraphicsServices& graphics, int x1, int y1, int x2, int y2, int colour, DrawingModel::Shape shape) {
  constexpr std::array<LineKind, 3> kinds = {LineKind::line, LineKind::boxOutline, LineKind::boxFill};
  (void)graphics.drawLine(x1, y1, x2, y2, colour, kinds[static_cast<size_t>(shape)]);
}

constexpr uint8_t mark = 9;

// What every run starts from.
struct Bench {
  HeadlessPlatform platform;
  Services services{platform};
  GraphicsState modeSelected;
  DrawingModel model{mark};
  Bench() {
    (void)services.graphics.setScreenMode(12);
    services.failures.install();
    modeSelected = services.graphics.state();
    services.memory.pixels.fill(mark);
  }
};

size_t rowStart(int y) { return static_cast<size_t>(y) * DisplayMemory::width; }

// Every pixel of the rectangle (inclusive, within the display) becomes the mark.
void markRect(DisplayMemory& memory, const GraphicsServices::Viewport& rect) {
  for (int y = rect.y1; y <= rect.y2; ++y)
    std::memset(memory.pixels.data() + rowStart(y) + rect.x1, mark, rect.x2 - rect.x1 + 1);
}

// True when every pixel outside the rectangle still has the mark (compared a row at a time: pixel by
// pixel, the check would cost more than most macros).
bool markedOutside(const DisplayMemory& memory, const GraphicsServices::Viewport& rect) {
  static const auto marks = [] {
    std::array<uint8_t, DisplayMemory::width> line;
    line.fill(mark);
    return line;
  }();
  for (int y = 0; y < DisplayMemory::height; ++y) {
    const uint8_t* pixels = memory.pixels.data() + rowStart(y);
    if (y < rect.y1 || y > rect.y2) {
      if (std::memcmp(pixels, marks.data(), DisplayMemory::width) != 0) return false;
    } else if (std::memcmp(pixels, marks.data(), rect.x1) != 0 ||
               std::memcmp(pixels + rect.x2 + 1, marks.data(), DisplayMemory::width - 1 - rect.x2) != 0) {
      return false;
    }
  }
  return true;
}

void expectModelPixels(const DisplayMemory& memory, const DrawingModel& model) {
  const auto& expected = model.pixels();
  if (std::memcmp(memory.pixels.data(), expected.data(), expected.size()) == 0) return;
  for (size_t at = 0; at < expected.size(); ++at)
    if (memory.pixels[at] != expected[at]) {
      std::fprintf(stderr, "fuzz_macro: pixel (%zu,%zu) is %d, the model says %d\n", at % DisplayMemory::width,
                   at / DisplayMemory::width, memory.pixels[at], expected[at]);
      std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Bench bench;
  Reader in{data, size};
  GraphicsServices& graphics = bench.services.graphics;
  DisplayMemory& memory = bench.services.memory;
  DrawingModel& model = bench.model;
  graphics.restoreState(bench.modeSelected);

  uint8_t setup = in.next();
  if (setup & 1) {
    int x1 = in.nextWord() % 640, y1 = in.nextWord() % 480, x2 = in.nextWord() % 640, y2 = in.nextWord() % 480;
    (void)graphics.setViewport(x1, y1, x2, y2);
    model.setViewport(x1, y1, x2, y2);
  }
  const auto& viewport = graphics.viewport();
  expectSame("the viewport's left", viewport.x1, model.viewport().x1);
  expectSame("the viewport's top", viewport.y1, model.viewport().y1);
  expectSame("the viewport's right", viewport.x2, model.viewport().x2);
  expectSame("the viewport's bottom", viewport.y2, model.viewport().y2);
  if (setup & 32) {
    auto shape = static_cast<DrawingModel::Shape>(in.next() % 3);
    int colour = in.next();
    if (colour > 127) colour -= 256;  // colours below 0 too
    int x1 = in.nextSigned(), y1 = in.nextSigned(), x2 = in.nextSigned(), y2 = in.nextSigned();
    drawShape(graphics, x1, y1, x2, y2, colour, shape);
    model.drawLine(x1, y1, x2, y2, colour, shape);
  }
  if (setup & 2) {
    auto coordinate = [&] { return static_cast<float>(in.nextSigned()) / 4.0f; };
    float a = coordinate(), b = coordinate(), c = coordinate(), d = coordinate();
    (void)graphics.setWorldWindow(a, b, c, d);
    model.setWorldWindow(a, b, c, d);
    expectSame("the world window's being on", graphics.worldWindow().on, model.worldWindowOn());
  }
  if (setup & 4) {
    int x = in.nextSigned(), y = in.nextSigned();
    (void)graphics.plotPoint(static_cast<float>(x), static_cast<float>(y));
    // Where a world point falls is not modelled: the model plots at the pixel the pen went to.
    if (model.worldWindowOn())
      model.plotPointAtPixel(graphics.penX256() >> 8, graphics.penY256() >> 8);
    else
      model.plotPoint(x, y);
  }
  std::string prefix;
  if (setup & 8) prefix += "S" + std::to_string(1 + in.next());
  if (setup & 16) prefix += "TA" + std::to_string(static_cast<int>(in.nextWord() % 721) - 360);
  if (!prefix.empty()) {
    (void)graphics.drawMacro(prefix);
    model.drawMacro(prefix);
  }

  std::string_view macro(reinterpret_cast<const char*>(in.data), in.size);
  bool succeeded = graphics.drawMacro(macro) == Status::ok;
  expectSame("the macro's success", succeeded, model.drawMacro(macro));
  expectSame("drawColor", graphics.drawColor(), model.drawColor());
  expectSame("the macro scale", graphics.macroScale(), model.scale());
  expectSame("the macro angle", graphics.macroAngle(), model.angle());
  if (model.exact()) {
    expectModelPixels(memory, model);
    expectSame("the pen's x", graphics.penX256() >> 8, model.penX());
    expectSame("the pen's y", graphics.penY256() >> 8, model.penY());
  } else if (!markedOutside(memory, viewport)) {
    std::fprintf(stderr, "fuzz_macro: a pixel outside the viewport was written\n");
    std::abort();
  }
  markRect(memory, viewport);
  model.restart({viewport.x1, viewport.y1, viewport.x2, viewport.y2});
  return 0;
}
