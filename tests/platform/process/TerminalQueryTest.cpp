// The terminal query's reading of the locale: the character set of the locale the environment names,
// also when that locale is not installed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/process/TerminalQuery.h"

using namespace crossnumber;

namespace {

// Sets the locale variables for one case and puts them back after it.
class LocaleEnvironment {
 public:
  LocaleEnvironment(const char* all, const char* ctype, const char* lang) {
    for (auto& [name, saved] : saved_) {
      const char* value = std::getenv(name);
      saved = value ? std::optional<std::string>(value) : std::nullopt;
    }
    set("LC_ALL", all);
    set("LC_CTYPE", ctype);
    set("LANG", lang);
  }
  ~LocaleEnvironment() {
    for (const auto& [name, saved] : saved_) set(name, saved ? saved->c_str() : nullptr);
  }
  LocaleEnvironment(const LocaleEnvironment&) = delete;
  LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

 private:
  static void set(const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  std::pair<const char*, std::optional<std::string>> saved_[3] = {{"LC_ALL", {}}, {"LC_CTYPE", {}}, {"LANG", {}}};
};

TEST(TerminalQueryTest, TheLocalesCharacterSetDecidesUtf8) {
  struct Case {
    const char *all, *ctype, *lang;
    bool utf8;
  };
  const Case cases[] = {
      {nullptr, nullptr, "C.UTF-8", true},
      {nullptr, nullptr, "C", false},
      {nullptr, nullptr, "POSIX", false},
      {nullptr, nullptr, nullptr, false},
      {"C", nullptr, "C.UTF-8", false},                // LC_ALL first
      {nullptr, "C.UTF-8", "C", true},                 // then LC_CTYPE
      {nullptr, nullptr, "xx_YY.UTF-8", true},         // not installed: the name says it
      {nullptr, nullptr, "xx_YY.utf8@euro", true},     // with a modifier
      {nullptr, nullptr, "xx_YY.ISO-8859-15", false},  // not installed, not UTF-8
      {nullptr, nullptr, "xx_YY", false},              // no character set named
  };
  int devNull = open("/dev/null", O_WRONLY);
  ASSERT_GE(devNull, 0);
  for (const Case& c : cases) {
    LocaleEnvironment environment(c.all, c.ctype, c.lang);
    EXPECT_EQ(queryTerminal(devNull).utf8, c.utf8)
        << (c.all ? c.all : "-") << " " << (c.ctype ? c.ctype : "-") << " " << (c.lang ? c.lang : "-");
  }
  close(devNull);
}

}  // namespace
