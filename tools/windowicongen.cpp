// windowicongen: writes the window's icon, the desktop icon's picture at one size, as a C++ source, so
// that the game shows its own icon in title bars and task switchers without reading a file.
//
//   windowicongen OUT.cpp SIZE
#include <charconv>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <string_view>

#include "IconArt.h"

using namespace crossnumber;

int main(int argc, char** argv) {
  int size = 0;
  std::string_view text = argc == 3 ? argv[2] : "";
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
  if (argc != 3 || error != std::errc() || end != text.data() + text.size() || size < 8 || size > 256) {
    std::fputs("usage: windowicongen OUT.cpp SIZE (8 to 256)\n", stderr);
    return 2;
  }
  try {
    std::vector<uint32_t> pixels = icon::render(icon::drawInitialMask(), size);
    std::ofstream out(argv[1]);
    out << "// Made by windowicongen from the game's logo initial; not to be edited.\n"
        << "#include \"platform/x11/WindowIcon.h\"\n\n"
        << "namespace crossnumber {\n\n"
        << "const int windowIconSize = " << size << ";\n"
        << "const uint32_t windowIconPixels[" << pixels.size() << "] = {\n";
    char word[16];
    for (size_t i = 0; i < pixels.size(); ++i) {
      std::snprintf(word, sizeof word, "0x%08X,", 0xFF000000u | pixels[i]);
      out << (i % 8 == 0 ? "    " : " ") << word << (i % 8 == 7 ? "\n" : "");
    }
    out << "};\n\n}  // namespace crossnumber\n";
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[1]);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "windowicongen: %s\n", failure.what());
    return 1;
  }
  return 0;
}
