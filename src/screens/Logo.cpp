// The QOVA logo: one macro call per glyph, at the scale the caller has set.
#include "screens/Logo.h"

#include "screens/LogoGlyphs.h"

namespace crossnumber {

void drawLogoInitial(Services& services) { leaveToPolicy(services.graphics.drawMacro(logo::initialGlyph)); }

void drawLogoLetters(Services& services) {
  for (std::string_view glyph : logo::letterGlyphs) leaveToPolicy(services.graphics.drawMacro(glyph));
}

}  // namespace crossnumber
