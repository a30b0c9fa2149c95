/*
 * Joins the banner's pieces into one turtle macro, after checking at compile time that the name's
 * glyphs match the publisher's text character by character.
 */
#include "screens/BannerLettering.h"

#include <cstddef>

#include "screens/Publisher.h"

namespace crossnumber {

namespace banner {

namespace {

constexpr bool spellsHolder() {
  // Lengths are compared first, so the loop's index stays inside both sequences.
  if (holderGlyphs.size() != publisher::bannerHolder.size()) return false;
  for (std::size_t i = 0; i < holderGlyphs.size(); ++i)
    if (holderGlyphs[i].shows != publisher::bannerHolder[i]) return false;
  return true;
}
static_assert(spellsHolder(), "the banner's glyphs must spell the holder's name");

}  // namespace

std::string lettering() {
  std::string joined;
  joined += signFrame;
  joined += signLetter;
  for (const Glyph& glyph : holderGlyphs) joined += glyph.piece;
  for (std::string_view digit : yearDigits) joined += digit;
  return joined;
}

std::string macro() { return "ta90" + lettering() + "ta0"; }

}  // namespace banner

}  // namespace crossnumber
