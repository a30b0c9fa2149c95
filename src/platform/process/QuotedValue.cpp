// Quoting for messages. C escapes rather than the shell's $'...': the messages already quote with
// apostrophes, and a plain value such as '5x' reads the same in both. Every byte above ASCII is escaped
// too, whatever the locale: a UTF-8 sequence can carry a C1 control (CSI is C2 9B) that some terminals
// obey, and an escaped byte is one the reader can still tell apart.
#include "QuotedValue.h"

#include <algorithm>
#include <iterator>

namespace crossnumber {

namespace {

struct NamedEscape {
  char byte;
  char letter;
};
constexpr NamedEscape namedEscapes[] = {{'\a', 'a'}, {'\b', 'b'}, {'\f', 'f'}, {'\n', 'n'},
                                        {'\r', 'r'}, {'\t', 't'}, {'\v', 'v'}};

}  // namespace

std::string quotedValue(std::string_view value) {
  std::string quoted = "'";
  for (char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\'' || c == '\\') {
      quoted += '\\';
      quoted += c;
      continue;
    }
    if (byte >= 0x20 && byte < 0x7f) {
      quoted += c;
      continue;
    }
    quoted += '\\';
    const auto named = std::find_if(std::begin(namedEscapes), std::end(namedEscapes),
                                    [c](const NamedEscape& escape) { return escape.byte == c; });
    if (named != std::end(namedEscapes)) {
      quoted += named->letter;
      continue;
    }
    quoted += static_cast<char>('0' + (byte >> 6));
    quoted += static_cast<char>('0' + ((byte >> 3) & 7));
    quoted += static_cast<char>('0' + (byte & 7));
  }
  quoted += '\'';
  return quoted;
}

}  // namespace crossnumber
