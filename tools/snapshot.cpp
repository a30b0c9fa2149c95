// crossnumber-snapshot: plays the whole game headless from a key script and writes a PNG at every marker
// and of the finished screen.
//
//   crossnumber-snapshot [--out DIR] [--ppm] [--text] [--puzzle N] [--size WxH] [--aids [--today DATE]] KEYSCRIPT
//   crossnumber-snapshot --out shots "~|title|x|puzzle|12{right}3|typed|/|solution| |back|q"
//
// --ppm writes binary PPM (P6) files instead, which a script reads without a PNG decoder. --text writes
// beside each picture a .json file of the text a screen reader can read at that moment (the web page's
// tests compare their spoken words with it), with the board record the game last handed its platform
// ("board", null before the puzzle screen). --puzzle plays puzzle N of the series (1 to 9999) instead
// of #5. --size writes each picture averaged to W x H pixels, as a window or the web page shows the game
// at a size that is not a whole multiple of its own. --aids plays with the player aids on, as the game's
// --aids does, keeping the progress in the state folder that XDG_STATE_HOME (or HOME) names; --today
// YYYY-MM-DD is the day a puzzle solved in the run is marked with (by default the local date).
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "PictureWriteError.h"
#include "PngWriter.h"
#include "app/MainSequence.h"
#include "display/Cp437.h"
#include "display/FrameRenderer.h"
#include "display/ReadableText.h"
#include "platform/AreaReduction.h"
#include "platform/ShownFrame.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/storage/StateFolderStorage.h"
#include "puzzle/BoardRecord.h"
#include "puzzle/PuzzleChoice.h"
#include "puzzle/PuzzleSeries.h"

using namespace crossnumber;

namespace {

constexpr const char* usage =
    "usage: crossnumber-snapshot [--out DIR] [--ppm] [--text] [--puzzle N] [--size WxH] [--aids [--today "
    "YYYY-MM-DD]] KEYSCRIPT\n";

std::optional<CalendarDate> parseDate(std::string_view text) {
  CalendarDate date{};
  char rest = 0;
  if (std::sscanf(std::string(text).c_str(), "%4d-%2d-%2d%c", &date.year, &date.month, &date.day, &rest) != 3 ||
      date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31)
    return std::nullopt;
  return date;
}

CalendarDate localToday() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

struct PictureSize {
  int width = frameWidth;
  int height = frameHeight;
};

// "WxH", each from 1 to the area reduction's largest.
std::optional<PictureSize> parseSize(std::string_view text) {
  PictureSize size;
  char x = 0;
  char rest = 0;
  if (std::sscanf(std::string(text).c_str(), "%d%c%d%c", &size.width, &x, &size.height, &rest) != 3 || x != 'x')
    return std::nullopt;
  if (size.width < 1 || size.height < 1 || size.width > AreaReduction::maxFactor * frameWidth ||
      size.height > AreaReduction::maxFactor * frameHeight)
    return std::nullopt;
  return size;
}

// Marker names become file names: keep them to one plain path component.
bool isPlainName(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) return false;
  return true;
}

void writePpm(const std::string& path, const std::vector<uint32_t>& rgb, PictureSize size) {
  std::string bytes = "P6\n" + std::to_string(size.width) + " " + std::to_string(size.height) + "\n255\n";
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
void writeFrame(const std::filesystem::path& outDir, const std::string& name, bool ppm, PictureSize size,
                const DisplayMemory& memory) {
  std::vector<uint32_t> frame(static_cast<size_t>(size.width) * size.height);
  if (size.width == frameWidth && size.height == frameHeight) {
    renderFrame(memory, frame, true);
  } else {
    ShownFrame shown;
    shown.update(memory, true);
    AreaReduction().reduce(shown, size.width, size.height, frame);
  }
  std::filesystem::path file = outDir / (name + (ppm ? ".ppm" : ".png"));
  if (ppm)
    writePpm(file.string(), frame, size);
  else
    writePng(file.string(), frame, size.width, size.height);
  std::printf("%s\n", file.c_str());
}

// {"mode": 12, "cursor": [row, column], "text": [rows], "colours": [rows], "board": record}: per row its
// 80 characters, a blank where no text shows, and their foreground colours as hex digits, "." where no
// text shows; the board record as puzzle/BoardRecord.h writes it.
void writeText(const std::filesystem::path& outDir, const std::string& name, const DisplayMemory& memory,
               const std::vector<BoardRecord>& boards) {
  ReadableText readable = readText(memory);
  std::string text, colours;
  for (int row = 1; row <= readable.rows; ++row) {
    text += row == 1 ? "\n  \"" : ",\n  \"";
    colours += row == 1 ? "\n  \"" : ",\n  \"";
    for (int column = 1; column <= ReadableText::columns; ++column) {
      const ReadableCell& cell = readable.cell(row, column);
      std::string character = cell.text ? cp437ToUtf8(cell.character) : " ";
      if (character == "\"" || character == "\\") character.insert(0, "\\");
      text += character;
      colours += cell.text ? "0123456789abcdef"[cell.foreground()] : '.';
    }
    text += '"';
    colours += '"';
  }
  std::string json = "{\"mode\": " + std::string(readable.mode == ScreenMode::text0 ? "0" : "12") + ", \"cursor\": [" +
                     std::to_string(readable.cursorRow) + ", " + std::to_string(readable.cursorColumn) +
                     "],\n\"text\": [" + text + "],\n\"colours\": [" + colours +
                     "],\n\"board\": " + (boards.empty() ? std::string("null") : boardRecordJson(boards.back())) +
                     "}\n";
  std::filesystem::path file = outDir / (name + ".json");
  std::ofstream out(file, std::ios::binary);
  out << json;
  out.close();
  if (!out) throw PictureWriteError(file.string() + ": cannot write the file");
  std::printf("%s\n", file.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path outDir = ".";
  std::string script;
  bool haveScript = false;
  bool ppm = false;
  bool text = false;
  int puzzleNumber = builtInPuzzleNumber;
  PictureSize size;
  bool aids = false;
  std::optional<CalendarDate> today;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--out" && i + 1 < argc) {
      outDir = argv[++i];
    } else if (arg == "--ppm") {
      ppm = true;
    } else if (arg == "--text") {
      text = true;
    } else if (arg == "--puzzle" && i + 1 < argc) {
      std::optional<PuzzleChoice> choice = parsePuzzleChoice(argv[++i]);
      if (!choice || choice->kind != PuzzleChoice::Kind::number) {
        std::fprintf(stderr, "crossnumber-snapshot: --puzzle takes a number from %d to %d\n", firstPuzzleNumber,
                     lastPuzzleNumber);
        return 2;
      }
      puzzleNumber = choice->number;
    } else if (arg == "--size" && i + 1 < argc) {
      std::optional<PictureSize> parsed = parseSize(argv[++i]);
      if (!parsed) {
        std::fprintf(stderr, "crossnumber-snapshot: --size takes WIDTHxHEIGHT, each from 1 to %d times the picture's\n",
                     AreaReduction::maxFactor);
        return 2;
      }
      size = *parsed;
    } else if (arg == "--aids") {
      aids = true;
    } else if (arg == "--today" && i + 1 < argc) {
      today = parseDate(argv[++i]);
      if (!today) {
        std::fputs("crossnumber-snapshot: --today takes a date as YYYY-MM-DD\n", stderr);
        return 2;
      }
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
      writeFrame(outDir, marker, ppm, size, memory);
      if (text) writeText(outDir, marker, memory, platform.boards);
    };
    std::optional<StateFolderStorage> storage;
    AidsSetup setup;
    if (aids) {
      if (auto folder = StateFolderStorage::folderFromEnvironment(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")))
        storage.emplace(*folder,
                        [](const std::string& line) { std::fprintf(stderr, "crossnumber: %s\n", line.c_str()); });
      setup.storage = storage ? &*storage : nullptr;
      setup.today = today ? *today : localToday();
    }
    runGame(platform, seriesPuzzle(puzzleNumber), aids ? &setup : nullptr);
    if (!platform.finalMemory) throw std::runtime_error("the run did not finish");
    writeFrame(outDir, "final", ppm, size, *platform.finalMemory);
    if (text) writeText(outDir, "final", *platform.finalMemory, platform.boards);
  } catch (const KeyScriptError& error) {
    std::fprintf(stderr, "crossnumber-snapshot: bad key script: %s\n", error.what());
    return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "crossnumber-snapshot: %s\n", error.what());
    return 1;
  }
  return 0;
}
