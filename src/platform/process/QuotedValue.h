// A value the program echoes in a message, quoted so that the message shows every byte of it and
// nothing in it can reach the terminal as a control.
#pragma once

#include <string>
#include <string_view>

namespace crossnumber {

// `value` between apostrophes, as GNU tools quote in their messages: printable ASCII as it is, an
// apostrophe or a backslash after a backslash, the usual C escapes (\n, \t, ...) and every other byte as
// three octal digits: quotedValue("5\xff") is '5\377'.
std::string quotedValue(std::string_view value);

}  // namespace crossnumber
