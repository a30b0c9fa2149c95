// Text services: the text cursor, printing into the shared pixels (mode 12) or the cells (mode 0), the
// keyboard and the busy wait, all through the platform.
#include "TextServices.h"

#include <algorithm>
#include <cstring>

#include "Font.h"

namespace crossnumber {

namespace {

int lastRow(const DisplayMemory& memory) {
  return memory.mode == ScreenMode::graphics12 ? DisplayMemory::graphicsTextRows : DisplayMemory::textModeRows;
}

// The last row of the scrolling area: a line end there scrolls instead of moving down.
int lastScrollingRow(const DisplayMemory& memory) { return lastRow(memory) - 1; }

}  // namespace

TextServices::TextServices(DisplayMemory& memory, GraphicsServices& graphics, Platform& platform,
                           FailurePolicy& failures)
    : memory_(memory), graphics_(graphics), platform_(platform), failures_(failures) {}

Status TextServices::locate(int row, int column) {
  if (row < 1 || row > lastRow(memory_)) return failures_.fail("locate", "row out of range");
  if (column < 1 || column > DisplayMemory::textColumns) return failures_.fail("locate", "column out of range");
  memory_.cursorRow = row;
  memory_.cursorColumn = column;
  memory_.touch();
  return Status::ok;
}

Status TextServices::setTextColor(int foreground) {
  if (memory_.mode == ScreenMode::graphics12) {
    if (foreground < 0 || foreground > 15) return failures_.fail("setTextColor", "colour out of range");
    graphics_.setForegroundColor(foreground);
    return Status::ok;
  }
  if (foreground < 0 || foreground > 31) return failures_.fail("setTextColor", "colour out of range");
  int background = (memory_.textAttribute >> 4) & 7;
  memory_.textAttribute = static_cast<uint8_t>(background * 16 + foreground % 16 + (foreground >= 16 ? 128 : 0));
  return Status::ok;
}

Status TextServices::setTextColor(int foreground, int background) {
  if (memory_.mode == ScreenMode::graphics12) return failures_.fail("setTextColor", "no background in mode 12");
  if (foreground < 0 || foreground > 31 || background < 0 || background > 15)
    return failures_.fail("setTextColor", "colour out of range");
  memory_.textAttribute = static_cast<uint8_t>((background % 8) * 16 + foreground % 16 + (foreground >= 16 ? 128 : 0));
  return Status::ok;
}

void TextServices::lineEnd() {
  memory_.cursorColumn = 1;
  if (memory_.cursorRow < lastScrollingRow(memory_)) {
    ++memory_.cursorRow;
    return;
  }
  // Scroll rows 1 to the last scrolling row up by one; the last scrolling row becomes blank.
  int bottom = lastScrollingRow(memory_);
  if (memory_.mode == ScreenMode::graphics12) {
    uint8_t* pixels = memory_.pixels.data();
    size_t rowBytes = size_t{DisplayMemory::width} * DisplayMemory::cellHeight;
    std::memmove(pixels, pixels + rowBytes, rowBytes * (bottom - 1));
    std::memset(pixels + rowBytes * (bottom - 1), 0, rowBytes);
    memory_.printedText.scrollUp(bottom);
  } else {
    auto first = memory_.cells.begin();
    std::copy(first + DisplayMemory::textColumns, first + DisplayMemory::textColumns * bottom, first);
    std::fill(first + DisplayMemory::textColumns * (bottom - 1), first + DisplayMemory::textColumns * bottom,
              TextCell{});
  }
  memory_.cursorRow = bottom;
  memory_.touch();
}

void TextServices::putCharacter(uint8_t byte) {
  if (memory_.cursorColumn > DisplayMemory::textColumns) lineEnd();
  int row = memory_.cursorRow;
  int column = memory_.cursorColumn;
  if (memory_.mode == ScreenMode::graphics12) {
    // Text is opaque: the glyph in the foreground colour, the rest of the cell black.
    auto colour = static_cast<uint8_t>(graphics_.foregroundColor());
    const auto& glyph = cp437Font[byte];
    int x0 = (column - 1) * DisplayMemory::cellWidth;
    int y0 = (row - 1) * DisplayMemory::cellHeight;
    for (int y = 0; y < DisplayMemory::cellHeight; ++y) {
      uint8_t bits = glyph[y];
      uint8_t* line = &memory_.pixel(x0, y0 + y);
      for (int x = 0; x < DisplayMemory::cellWidth; ++x) line[x] = (bits & (0x80 >> x)) ? colour : clearedPixel;
    }
    memory_.printedText.print(row, column, byte, colour);
  } else {
    memory_.cell(row, column) = TextCell{byte, memory_.textAttribute};
  }
  memory_.cursorColumn = column + 1;
}

void TextServices::printText(std::string_view bytes) {
  int room = 81 - memory_.cursorColumn;
  if (static_cast<int>(bytes.size()) > room && memory_.cursorColumn != 1) lineEnd();
  for (char c : bytes) putCharacter(static_cast<uint8_t>(c));
  memory_.touch();
}

void TextServices::printLine(std::string_view bytes) {
  printText(bytes);
  lineEnd();
  memory_.touch();
}

void TextServices::printSpaces(int count) {
  if (count < 1) return;
  for (int i = 0; i < count % 80; ++i) putCharacter(' ');
  memory_.touch();
}

std::string TextServices::pollKey() {
  // A poll right after an empty one, with nothing drawn or waited in between, would come back empty again
  // and again until a key arrives: it may as well sleep until then. The first empty poll still returns at
  // once, so a loop that polls between timed waits keeps its pace.
  bool onlyNothingToFind = lastPollEmpty_ && memory_.version == versionAtLastPoll_;
  platform_.present(memory_);
  if (platform_.quitRequested()) throw QuitRequested{};
  if (onlyNothingToFind) {
    platform_.waitForKey();
    if (platform_.quitRequested()) throw QuitRequested{};
  }
  std::string key = platform_.takeKey();
  if (platform_.quitRequested()) throw QuitRequested{};
  lastPollEmpty_ = key.empty();
  versionAtLastPoll_ = memory_.version;
  return key;
}

uint8_t TextServices::readKeyboardFlags() { return platform_.readShiftFlags(); }

void TextServices::writeKeyboardFlags(uint8_t flags) { platform_.writeShiftFlags(flags); }

void TextServices::busyWait(long passes) {
  lastPollEmpty_ = false;
  platform_.present(memory_);
  if (platform_.quitRequested()) throw QuitRequested{};
  platform_.waitPasses(passes);
  if (platform_.quitRequested()) throw QuitRequested{};
}

}  // namespace crossnumber
