// Fuzz target: any byte string as a drawing macro, from any viewport, world window, scale and angle.
// The macro must end without a crash or hang and write no pixel outside the viewport in force.
// One platform and one set of services serve every run: each run starts from the drawing state saved
// after mode 12 was selected, on a display that is all colour 9, and leaves the display all 9 again.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "display/Services.h"
#include "platform/headless/HeadlessPlatform.h"

using namespace crossnumber;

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

// An independent reading of the macro grammar: does the string hold a refused command?
class MacroGrammar {
 public:
  explicit MacroGrammar(std::string_view text) : text_(text) {}

  bool refused() {
    while (next()) {
      char command = take();
      switch (command) {
        case 'U':
        case 'D':
        case 'L':
        case 'R':
        case 'E':
        case 'F':
        case 'G':
        case 'H':
          number();  // optional count
          break;
        case 'B':
        case 'N':
          break;
        case 'C':
          if (!number()) return true;
          break;
        case 'S': {
          auto n = number();
          if (!n || *n < 1 || *n > 255) return true;
          break;
        }
        case 'T': {
          if (!next() || take() != 'A') return true;
          auto n = number();
          if (!n || *n < -360 || *n > 360) return true;
          break;
        }
        case 'P':
          if (!number() || !next() || take() != ',' || !number()) return true;
          break;
        default:
          return true;
      }
    }
    return false;
  }

 private:
  // Skips blanks; true when a character is left.
  bool next() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
    return at_ < text_.size();
  }
  char take() {
    char c = text_[at_++];
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
  }
  static bool digit(char c) { return c >= '0' && c <= '9'; }
  // A signed decimal number, kept within a range no check can pass beyond.
  std::optional<long long> number() {
    if (!next()) return std::nullopt;
    size_t at = at_;
    bool negative = text_[at] == '-';
    if (text_[at] == '-' || text_[at] == '+') ++at;
    if (at >= text_.size() || !digit(text_[at])) return std::nullopt;
    long long value = 0;
    while (at < text_.size() && digit(text_[at])) value = std::min(value * 10 + (text_[at++] - '0'), 1LL << 40);
    at_ = at;
    return negative ? -value : value;
  }

  std::string_view text_;
  size_t at_ = 0;
};

constexpr uint8_t mark = 9;

// What every run starts from.
struct Bench {
  HeadlessPlatform platform;
  Services services{platform};
  GraphicsState modeSelected;
  Bench() {
    services.graphics.setScreenMode(12);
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Bench bench;
  Reader in{data, size};
  GraphicsServices& graphics = bench.services.graphics;
  DisplayMemory& memory = bench.services.memory;
  graphics.restoreState(bench.modeSelected);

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

  // The display is all marks outside the viewport (as the last run left it); the set-up may have plotted
  // a point inside it. Marking the viewport makes a write outside it show.
  const auto viewport = graphics.viewport();
  markRect(memory, viewport);
  std::string_view macro(reinterpret_cast<const char*>(in.data), in.size);
  Status status = graphics.drawMacro(macro);
  // A macro fails exactly when it holds a refused command.
  if ((status == Status::failed) != MacroGrammar(macro).refused()) std::abort();
  if (!markedOutside(memory, viewport)) std::abort();
  markRect(memory, viewport);
  return 0;
}
