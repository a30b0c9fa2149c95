// Values echoed in messages: shown byte for byte, with nothing a terminal would act on.
#include <gtest/gtest.h>

#include <string>

#include "platform/process/QuotedValue.h"

using namespace crossnumber;

namespace {

TEST(QuotedValueTest, PrintableAsciiStaysAndEverythingElseIsEscaped) {
  using namespace std::string_literals;
  struct Case {
    std::string value;
    std::string quoted;
  };
  const Case cases[] = {
      {"", "''"},
      {"5x", "'5x'"},
      {"this week", "'this week'"},
      {" ~!\"#$%&()*+,-./:;<=>?@[]^_`{|}", "' ~!\"#$%&()*+,-./:;<=>?@[]^_`{|}'"},
      {"it's", "'it\\'s'"},
      {"a\\b", "'a\\\\b'"},
      {"5\xff", "'5\\377'"},
      {"\a\b\f\n\r\t\v", "'\\a\\b\\f\\n\\r\\t\\v'"},
      {"\x1b[2J", "'\\033[2J'"},
      {"\x01\x1f\x7f", "'\\001\\037\\177'"},
      {"a\0b"s, "'a\\000b'"},
      // UTF-8 as bytes: a letter and the two-byte form of the C1 control CSI alike.
      {"\xc3\xa9", "'\\303\\251'"},
      {"\xc2\x9b"
       "31m",
       "'\\302\\23331m'"},
      {"\x80", "'\\200'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quoted);
    EXPECT_EQ(quotedValue(c.value), c.quoted);
  }
}

// Whatever the bytes, the quoted form is printable ASCII on one line.
TEST(QuotedValueTest, EveryByteComesOutPrintable) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  const std::string quoted = quotedValue(all);
  for (char c : quoted) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << static_cast<int>(static_cast<unsigned char>(c));
  // 95 printable bytes (two of them escaped), 7 named escapes, 154 octal ones, two apostrophes.
  EXPECT_EQ(quoted.size(), 95u + 2 + 7 * 2 + 154 * 4 + 2);
}

}  // namespace
