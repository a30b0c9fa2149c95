// The cursor bar, drawn and erased as one line of one length.
#include "board/CursorBar.h"

namespace crossnumber {

namespace {

constexpr Color erasedColor = Color::black;
constexpr int barLength = 8;  // from the left end, so the line covers 9 pixels

void barLine(GraphicsServices& graphics, int16_t barX, int16_t barY, Color colour) {
  leaveToPolicy(graphics.drawLine(barX, barY, barX + barLength, barY, colour, LineKind::line));
}

}  // namespace

void drawCursorBar(GraphicsServices& graphics, int16_t barX, int16_t barY) {
  barLine(graphics, barX, barY, cursorBarColour);
}

void eraseCursorBar(GraphicsServices& graphics, int16_t barX, int16_t barY) {
  barLine(graphics, barX, barY, erasedColor);
}

}  // namespace crossnumber
