// Every code-page-437 character lies in Unicode's first plane, so one UTF-16 unit holds each cell.
#include "ScreenText.h"

#include "display/Cp437.h"

namespace crossnumber {

bool ScreenText::update(const DisplayMemory& memory) {
  ReadableText now = readText(memory);
  if (last_ && *last_ == now) return false;
  const auto count = static_cast<std::size_t>(now.rows) * columns;
  characters_.assign(count, u'\0');
  attributes_.assign(count, 0);
  for (std::size_t i = 0; i < count; ++i) {
    const ReadableCell& cell = now.cells[i];
    if (!cell.text) continue;
    characters_[i] = static_cast<char16_t>(cp437ToUnicode[cell.character]);
    attributes_[i] = cell.attribute;
  }
  last_ = now;
  return true;
}

}  // namespace crossnumber
