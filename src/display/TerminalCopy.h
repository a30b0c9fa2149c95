// The final text-mode screen as bytes for an ANSI terminal, so that it can stay on the user's terminal
// after the window has gone.
#pragma once

#include <string>

#include "DisplayMemory.h"

// Clears the terminal, writes the 25 rows at their places with their colours (UTF-8 glyphs, no line end
// after the last row, so nothing scrolls), then resets the attributes and puts the terminal cursor where
// the text cursor stands.
std::string terminalCopy(const DisplayMemory& memory);

// The SGR parameters of one cell attribute, e.g. "0;97;44;5": reset, foreground, background, blink.
std::string sgrParameters(uint8_t attribute);
