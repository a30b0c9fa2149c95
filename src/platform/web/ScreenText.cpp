// Every code-page-437 character lies in Unicode's first plane, so one UTF-16 unit holds each cell.
#include "ScreenText.h"

#include "display/Cp437.h"

namespace crossnumber {

bool ScreenText::update(const DisplayMemory& memory) {
  ReadableText now = readText(memory);
  if (last_ && *last_ == now) return false;
  for (std::size_t i = 0; i < cells; ++i) {
    const ReadableCell& cell = now.cells[i];
    characters_[i] = cell.text ? static_cast<char16_t>(cp437ToUnicode[cell.character]) : u'\0';
    attributes_[i] = cell.attribute;
  }
  last_ = now;
  return true;
}

}  // namespace crossnumber
