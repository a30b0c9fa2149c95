// The imprint lettering joined into the macros that the title screen draws.
#include "screens/ImprintLettering.h"

namespace crossnumber {

namespace imprint {

std::string monogram() {
  std::string macro;
  for (std::string_view letter : monogramLetters) macro += letter;
  return macro;
}

std::string lettering() {
  std::string macro(letteringStart);
  for (std::string_view glyph : letteringGlyphs) macro += glyph;
  return macro;
}

}  // namespace imprint

}  // namespace crossnumber
