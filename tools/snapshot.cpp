// crossnumber-snapshot: plays the whole game headless from a key script and writes a PNG at every marker
// and of the finished screen.
//
//   crossnumber-snapshot [--out DIR] [--ppm] [--puzzle N] KEYSCRIPT
//   crossnumber-snapshot --out shots "~|title|x|puzzle|12{right}3|typed|/|solution| |back|q"
//
// --ppm writes binary PPM (P6) files instead, which a script reads without a PNG decoder. --puzzle plays
// puzzle N of the series (1 to 9999) instead of #5.
#include <cctype>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "PictureWriteError.h"
#include "PngWriter.h"
#include "app/MainSequence.h"
#include "display/FrameRenderer.h"
#include "platform/headless/HeadlessPlatform.h"
#include "puzzle/PuzzleChoice.h"
#include "puzzle/PuzzleSeries.h"

using namespace crossnumber;

namespace {

constexpr const char* usage = "usage: crossnumber-snapshot [--out DIR] [--ppm] [--puzzle N] KEYSCRIPT\n";

// Marker names become file names: keep them to one plain path component.
bool isPlainName(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) return false;
  return true;
}

void writePpm(const std::string& path, const std::vector<uint32_t>& rgb) {
  std::string bytes = "P6\n" + std::to_string(frameWidth) + " " + std::to_string(frameHeight) + "\n255\n";
  for (uint32_t pixel : rgb) {
    bytes.push_back(static_cast<char>((pixel >> 16) & 0xFF));
    bytes.push_back(static_cast<char>((pixel >> 8) & 0xFF));
    bytes.push_back(static_cast<char>(pixel & 0xFF));
  }
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw PictureWriteError(path + ": cannot write the file");
}

// Writes DIR/<name>.png, or DIR/<name>.ppm.
void writeFrame(const std::filesystem::path& outDir, const std::string& name, bool ppm, const DisplayMemory& memory) {
  std::vector<uint32_t> frame(static_cast<size_t>(frameWidth) * frameHeight);
  renderFrame(memory, frame, true);
  std::filesystem::path file = outDir / (name + (ppm ? ".ppm" : ".png"));
  if (ppm)
    writePpm(file.string(), frame);
  else
    writePng(file.string(), frame, frameWidth, frameHeight);
  std::printf("%s\n", file.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path outDir = ".";
  std::string script;
  bool haveScript = false;
  bool ppm = false;
  int puzzleNumber = builtInPuzzleNumber;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--out" && i + 1 < argc) {
      outDir = argv[++i];
    } else if (arg == "--ppm") {
      ppm = true;
    } else if (arg == "--puzzle" && i + 1 < argc) {
      std::optional<PuzzleChoice> choice = parsePuzzleChoice(argv[++i]);
      if (!choice || choice->kind != PuzzleChoice::Kind::number) {
        std::fprintf(stderr, "crossnumber-snapshot: --puzzle takes a number from %d to %d\n", firstPuzzleNumber,
                     lastPuzzleNumber);
        return 2;
      }
      puzzleNumber = choice->number;
    } else if (arg == "-h" || arg == "--help") {
      std::fputs(usage, stdout);
      return 0;
    } else if (!haveScript && (arg.empty() || arg.front() != '-' || arg == "-")) {
      script = arg;
      haveScript = true;
    } else {
      std::fputs(usage, stderr);
      return 2;
    }
  }
  if (!haveScript) {
    std::fputs(usage, stderr);
    return 2;
  }

  try {
    HeadlessPlatform platform(script);
    for (const ScriptEntry& entry : parseKeyScript(script))
      if (entry.kind == ScriptEntry::Kind::marker && !isPlainName(entry.text))
        throw KeyScriptError("marker |" + entry.text + "| is not usable as a file name");

    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) throw std::runtime_error(outDir.string() + ": " + ec.message());

    platform.onMarker = [&](const std::string& marker, const DisplayMemory& memory) {
      writeFrame(outDir, marker, ppm, memory);
    };
    runGame(platform, seriesPuzzle(puzzleNumber));
    if (!platform.finalMemory) throw std::runtime_error("the run did not finish");
    writeFrame(outDir, "final", ppm, *platform.finalMemory);
  } catch (const KeyScriptError& error) {
    std::fprintf(stderr, "crossnumber-snapshot: bad key script: %s\n", error.what());
    return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "crossnumber-snapshot: %s\n", error.what());
    return 1;
  }
  return 0;
}
