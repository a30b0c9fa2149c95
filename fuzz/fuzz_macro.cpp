// Fuzz target: any byte string as a drawing macro, from any viewport, world window, scale and angle.
// The macro must end without a crash or hang and write no pixel outside the viewport in force.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "display/Services.h"
#include "display/headless/HeadlessPlatform.h"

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
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in{data, size};
  HeadlessPlatform platform;
  Services services(platform);
  GraphicsServices& graphics = services.graphics;
  graphics.setScreenMode(12);
  services.failures.install();

  uint8_t setup = in.next();
  if (setup & 1) {
    int x1 = in.nextWord() % 640, y1 = in.nextWord() % 480, x2 = in.nextWord() % 640, y2 = in.nextWord() % 480;
    graphics.setViewport(x1, y1, x2, y2);
  }
  if (setup & 2) {
    auto coordinate = [&] { return static_cast<float>(static_cast<int16_t>(in.nextWord())) / 4.0f; };
    float a = coordinate(), b = coordinate(), c = coordinate(), d = coordinate();
    graphics.setWorldWindow(a, b, c, d);
  }
  if (setup & 4) graphics.plotPoint(static_cast<int16_t>(in.nextWord()), static_cast<int16_t>(in.nextWord()));
  std::string prefix;
  if (setup & 8) prefix += "S" + std::to_string(1 + in.next());
  if (setup & 16) prefix += "TA" + std::to_string(static_cast<int>(in.nextWord() % 721) - 360);
  if (!prefix.empty()) graphics.drawMacro(prefix);

  // Mark every pixel so that a write outside the viewport shows.
  services.memory.pixels.fill(9);
  const auto viewport = graphics.viewport();
  std::string_view macro(reinterpret_cast<const char*>(in.data), in.size);
  graphics.drawMacro(macro);

  for (int y = 0; y < DisplayMemory::height; ++y)
    for (int x = 0; x < DisplayMemory::width; ++x) {
      bool inside = x >= viewport.x1 && x <= viewport.x2 && y >= viewport.y1 && y <= viewport.y2;
      if (!inside && services.memory.pixel(x, y) != 9) std::abort();
    }
  return 0;
}
