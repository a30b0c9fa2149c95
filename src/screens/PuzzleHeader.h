// The puzzle screen's header band with the small logo and caption box, the grey backdrop and the banner.
#pragma once

#include <string>

#include "display/Services.h"
#include "screens/PuzzleHeading.h"

namespace crossnumber {

// Names the puzzle in the caption box's second line.
void drawPuzzleHeader(Services& services, const PuzzleHeading& heading = builtInHeading);
void drawBanner(Services& services);

// The caption box's second line: "PUZZLE #N", six blanks and the date, centred in 41 cells (an odd blank
// goes to the right).
std::string headerCaptionLine(const PuzzleHeading& heading);

}  // namespace crossnumber
