// The terminal's size and capabilities, read from the system; the decision itself is decideTerminal's.
#include "TerminalQuery.h"

#include <langinfo.h>
#include <locale.h>
#include <sys/ioctl.h>

#include <cstdlib>
#include <string>

namespace crossnumber {

namespace {

// The character set of the user's locale (LC_ALL, LC_CTYPE, LANG), asked for without changing the
// program's own locale. A locale the system does not have installed still names its character set in
// its name (en_US.UTF-8@euro): that is what the user's terminal speaks.
bool localeIsUtf8() {
  if (locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr))) {
    bool utf8 = isUtf8Codeset(nl_langinfo_l(CODESET, user));
    freelocale(user);
    return utf8;
  }
  const char* name = nullptr;
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"})
    if (const char* value = std::getenv(variable); value && *value) {
      name = value;
      break;
    }
  if (!name) return false;
  std::string codeset(name);
  if (auto modifier = codeset.find('@'); modifier != std::string::npos) codeset.erase(modifier);
  auto dot = codeset.find('.');
  return dot != std::string::npos && isUtf8Codeset(codeset.c_str() + dot + 1);
}

}  // namespace

TerminalCapabilities queryTerminal(int fd) {
  winsize size{};
  const bool sized = ioctl(fd, TIOCGWINSZ, &size) == 0;
  TerminalCapabilities terminal =
      decideTerminal(std::getenv("TERM"), std::getenv("NO_COLOR"), sized ? size.ws_row : 0, sized ? size.ws_col : 0);
  terminal.utf8 = localeIsUtf8();
  return terminal;
}

}  // namespace crossnumber
