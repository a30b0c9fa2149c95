// icongen: writes the desktop icons, drawn from the game's own logo initial, into a hicolor tree.
//
//   icongen DIR SIZE...    writes DIR/<SIZE>x<SIZE>/apps/crossnumber.png for each size, and
//                          DIR/scalable/apps/crossnumber.svg for the size "scalable", and
//                          DIR/maskable/<SIZE>x<SIZE>/crossnumber.png for "maskable-SIZE"
#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "IconArt.h"
#include "PngWriter.h"

using namespace crossnumber;

namespace {

// Arguments are all checked and turned into requests before anything is created, so a bad size
// exits with 2 and leaves no files behind. The initial is then drawn once as a mask, which every
// request shares. An exception while writing ends the run with 1, and icons already written stay.
constexpr const char* usage = "usage: icongen DIR SIZE|scalable...\n";
// Marks the SVG request in the size field; parseSize refuses anything below 8, so no pixel size
// can equal it.
constexpr int scalable = 0;

// The whole text must be the number: "48px" stops at the "p", short of the end, and is refused. An
// out-of-range number such as 4 is still stored in size.
bool parseSize(std::string_view text, int& size) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
  return error == std::errc() && end == text.data() + text.size() && size >= 8 && size <= 1024;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs(usage, stderr);
    return 2;
  }
  struct Request {
    int size;
    bool maskable;
  };
  std::vector<Request> requests;
  constexpr std::string_view maskablePrefix = "maskable-";
  for (int i = 2; i < argc; ++i) {
    std::string_view argument = argv[i];
    Request request{scalable, argument.starts_with(maskablePrefix)};
    if (request.maskable) argument.remove_prefix(maskablePrefix.size());
    // Plain "scalable" skips parsing and keeps size 0. "maskable-192" parses as 192, while
    // "maskable-scalable" reaches parseSize and is refused.
    if ((argument != "scalable" || request.maskable) && !parseSize(argument, request.size)) {
      std::fprintf(stderr, "icongen: neither \"scalable\" nor an icon size from 8 to 1024: %s\n", argv[i]);
      return 2;
    }
    requests.push_back(request);
  }

  try {
    const std::filesystem::path root = argv[1];
    const icon::Mask mask = icon::drawInitialMask();
    for (auto [size, maskable] : requests) {
      if (maskable) {
        std::filesystem::path dir = root / "maskable" / (std::to_string(size) + "x" + std::to_string(size));
        std::filesystem::create_directories(dir);
        writePng((dir / "crossnumber.png").string(), icon::renderMaskable(mask, size), size, size);
        continue;
      }
      if (size == scalable) {
        std::filesystem::path dir = root / "scalable" / "apps";
        std::filesystem::create_directories(dir);
        std::ofstream file(dir / "crossnumber.svg", std::ios::binary);
        file << icon::svg(mask);
        // The stream reports errors only through its state. Flushing here reveals a failed open or
        // write before the destructor would swallow it.
        if (!file.flush()) throw std::runtime_error("cannot write " + (dir / "crossnumber.svg").string());
        continue;
      }
      std::string square = std::to_string(size) + "x" + std::to_string(size);
      std::filesystem::path dir = root / square / "apps";
      std::filesystem::create_directories(dir);
      writePng((dir / "crossnumber.png").string(), icon::render(mask, size), size, size);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "icongen: %s\n", error.what());
    return 1;
  }
  return 0;
}
