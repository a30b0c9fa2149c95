// icongen: writes the desktop icons, drawn from the game's own logo initial, into a hicolor tree.
//
//   icongen DIR SIZE...    writes DIR/<SIZE>x<SIZE>/apps/crossnumber.png for each size, and
//                          DIR/scalable/apps/crossnumber.svg for the size "scalable"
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

constexpr const char* usage = "usage: icongen DIR SIZE|scalable...\n";
constexpr int scalable = 0;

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
  std::vector<int> sizes;
  for (int i = 2; i < argc; ++i) {
    int size = scalable;
    if (std::string_view(argv[i]) != "scalable" && !parseSize(argv[i], size)) {
      std::fprintf(stderr, "icongen: neither \"scalable\" nor an icon size from 8 to 1024: %s\n", argv[i]);
      return 2;
    }
    sizes.push_back(size);
  }

  try {
    const std::filesystem::path root = argv[1];
    const icon::Mask mask = icon::drawInitialMask();
    for (int size : sizes) {
      if (size == scalable) {
        std::filesystem::path dir = root / "scalable" / "apps";
        std::filesystem::create_directories(dir);
        std::ofstream file(dir / "crossnumber.svg", std::ios::binary);
        file << icon::svg(mask);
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
