// The final text-mode screen as bytes for the user's terminal, so that it can stay there after the window
// has gone.
#pragma once

#include <cstdint>
#include <string>

#include "DisplayMemory.h"

namespace crossnumber {

// What the terminal on standard output can show. A size of 0 means the terminal did not say.
struct TerminalCapabilities {
  int rows = DisplayMemory::textModeRows;
  int columns = DisplayMemory::textColumns;
  bool colour = true;            // understands colour escapes and the user allows them
  bool cursorAddressing = true;  // can clear itself and move its cursor
  bool utf8 = true;              // the locale's character set is UTF-8; otherwise the copy is plain ASCII
};

// Decides the capabilities from the environment (TERM and NO_COLOR, null when unset) and the size the
// terminal driver reports (0 or less when it reports none). Color is left out when NO_COLOR is set to
// anything but the empty string; a dumb terminal, or one that gives no TERM, gets neither colour nor
// cursor movement.
TerminalCapabilities decideTerminal(const char* term, const char* noColor, int rows, int columns);

// The screen for that terminal. With cursor addressing the terminal is cleared and the rows are drawn
// with no line end after the last one, the cursor left where the text cursor stands. When the terminal
// is 25 rows or more, all 25 rows stand at their places. A shorter terminal, or one of unknown size, gets
// the rows down to the last one that shows something (or holds the cursor), as lines that scroll the top
// rows off into the terminal's history when they do not fit, so that none is lost. Without cursor
// addressing the rows in use are plain lines, each with its line end. Rows are cut to the terminal's
// width.
std::string terminalCopy(const DisplayMemory& memory, const TerminalCapabilities& terminal);

// Whether a character set name, as nl_langinfo(CODESET) or a locale name's ".codeset" gives it, is UTF-8.
bool isUtf8Codeset(const char* codeset);

// The ASCII character that stands in for a code page 437 byte on a terminal without UTF-8: itself for
// printable ASCII; for the shades and blocks "." ":" "#", for box drawing "|" "-" "=" and "+" at the
// corners and crossings, for the arrows "^" "v" ">" "<"; "?" for anything else.
char asciiStandIn(uint8_t byte);

// The SGR parameters of one cell attribute, e.g. "0;97;44;5": reset, foreground, background, blink.
std::string sgrParameters(uint8_t attribute);

}  // namespace crossnumber
