// What the player aids show around the board: their keys on the row under the key legend, and in the
// instruction panel's place the outcome of a check or the solved puzzle. Drawn only with the aids on.
#pragma once

#include <string_view>

#include "display/Palette.h"
#include "display/Services.h"

namespace crossnumber {

// The colour of an entry that differs from the solution while a check is shown.
inline constexpr Color differingEntryColor = Color::lightRed;

// Row 30, in the key legend's style: U or ^Z, R or ^Y, C, PgDn and PgUp.
void drawAidsLegend(Services& services);

// The instruction panel's lines replaced by how many entries differ from the solution.
void drawCheckPanel(Services& services, int differing);

// The instruction panel's lines replaced by the solved puzzle and the day it was first solved.
void drawSolvedPanel(Services& services, std::string_view solvedDate);

}  // namespace crossnumber
