// The key-script notation and the headless platform that plays it: keys, markers, empty polls, the end.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "display/PointerPress.h"
#include "display/Services.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/KeyScript.h"

using namespace crossnumber;

namespace {

// Checks the script notation by itself, then the headless platform playing scripts under the real
// services. parseKeyScript turns text into an ordered list of keys, markers and idle polls, and
// rejects malformed text with an exception. The platform hands out one key per poll and holds each
// marker back until the program polls again, so the marker sees what was drawn in answer to the
// key before it. The fixture records the character at 1,1 whenever a marker fires, which makes
// that timing visible. This helper builds strings byte by byte because many keys begin with a
// zero.
std::string bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

TEST(KeyScriptTest, NamedKeysGiveTheBytesOfTheKeyboard) {
  // The keypad names give cursor bytes, as the keypad does with NumLock off. Numbers in braces are
  // raw decimal bytes joined by colons, so {65} is "A" and {0:104} is a zero followed by 104. A
  // lone closing brace stands for itself, but an opening one has to be written {lbrace}.
  const std::pair<const char*, std::string> cases[] = {
      {"{up}", bytes({0, 72})},
      {"{down}", bytes({0, 80})},
      {"{left}", bytes({0, 75})},
      {"{right}", bytes({0, 77})},
      {"{home}", bytes({0, 71})},
      {"{end}", bytes({0, 79})},
      {"{pgup}", bytes({0, 73})},
      {"{pgdn}", bytes({0, 81})},
      {"{ins}", bytes({0, 82})},
      {"{del}", bytes({0, 83})},
      {"{f1}", bytes({0, 59})},
      {"{f10}", bytes({0, 68})},
      {"{kp8}", bytes({0, 72})},
      {"{kp2}", bytes({0, 80})},
      {"{kp4}", bytes({0, 75})},
      {"{kp6}", bytes({0, 77})},
      {"{kp7}", bytes({0, 71})},
      {"{kp1}", bytes({0, 79})},
      {"{kp9}", bytes({0, 73})},
      {"{kp3}", bytes({0, 81})},
      {"{kp0}", bytes({0, 82})},
      {"{kpdot}", bytes({0, 83})},
      {"{enter}", "\r"},
      {"{esc}", "\x1b"},
      {"{bksp}", "\b"},
      {"{tab}", "\t"},
      {"{tilde}", "~"},
      {"{bar}", "|"},
      {"{lbrace}", "{"},
      {"{0:104}", bytes({0, 104})},
      {"{65}", "A"},
      {"{0}", bytes({0})},
      {"{255:1:2}", bytes({255, 1, 2})},
      {"}", "}"},
      {" ", " "},
  };
  for (const auto& [script, expected] : cases) {
    auto entries = parseKeyScript(script);
    // Exactly one entry must come out; the lines below index the first, so an empty result has to
    // stop the test here.
    ASSERT_EQ(entries.size(), 1u) << script;
    EXPECT_EQ(entries[0].kind, ScriptEntry::Kind::key) << script;
    EXPECT_EQ(entries[0].text, expected) << script;
  }
}

// A press becomes a key of its own that only a press decodes to; the bytes of other keys decode to none.
TEST(KeyScriptTest, AClickIsAPointerPressAtThatGamePixel) {
  // Leading zeros are accepted, so 7,009 is column 7, row 9.
  const std::pair<const char*, GamePixel> cases[] = {{"{click 0,0}", {0, 0}},
                                                     {"{click 639,479}", {639, 479}},
                                                     {"{click 100,116}", {100, 116}},
                                                     {"{click 7,009}", {7, 9}}};
  for (const auto& [script, pixel] : cases) {
    std::vector<ScriptEntry> entries = parseKeyScript(script);
    ASSERT_EQ(entries.size(), 1U) << script;
    EXPECT_EQ(entries[0].text, pointerPressKey(pixel)) << script;
    EXPECT_EQ(pointerPressIn(entries[0].text), pixel) << script;
  }
  // Near misses of a press: a bare 0, 255 pair, a column of 640 just outside the picture, 254 in
  // place of 255, and one digit too many at the end. An ordinary cursor key, plain text and the
  // empty string must not decode either.
  for (const std::string& key :
       {bytes({0, 72}), std::string("7"), std::string(""), bytes({0, 255}),
        bytes({0, 255, '6', '4', '0', '0', '0', '0'}), bytes({0, 254, '1', '0', '0', '1', '1', '6'}),
        bytes({0, 255, '1', '0', '0', '1', '1', '6', '0'})})
    EXPECT_FALSE(pointerPressIn(key).has_value()) << key.size() << " bytes";
}

TEST(KeyScriptTest, ASequenceKeepsItsOrderWithMarkersAndEmptyPolls) {
  using Kind = ScriptEntry::Kind;
  // Text between two bars is a marker name and everything outside is keys, so "12" splits into two
  // entries and "||" is a marker with an empty name, not a missing one.
  auto entries = parseKeyScript("~|title|x|puzzle|12{right}3||q");
  const std::vector<std::pair<Kind, std::string>> expected = {
      {Kind::idlePoll, ""}, {Kind::marker, "title"},  {Kind::key, "x"}, {Kind::marker, "puzzle"}, {Kind::key, "1"},
      {Kind::key, "2"},     {Kind::key, keys::right}, {Kind::key, "3"}, {Kind::marker, ""},       {Kind::key, "q"},
  };
  ASSERT_EQ(entries.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(entries[i].kind, expected[i].first) << i;
    EXPECT_EQ(entries[i].text, expected[i].second) << i;
  }
  EXPECT_TRUE(parseKeyScript("").empty());
}

TEST(KeyScriptTest, MalformedScriptsAreRefused) {
  // The byte values stop at 255, so {256} is refused, and a marker without its closing bar is
  // refused as well, not read as keys.
  const char* cases[] = {"{up", "ab|marker", "{nokey}", "{256}", "{1234}", "{:5}", "{f11}", "{f0}", "{}", "{0:}",
                         "{f1x}",
                         // a press needs two numbers inside the 640x480 picture
                         "{click 640,0}", "{click 0,480}", "{click 1}", "{click 1,}", "{click ,1}", "{click a,1}",
                         "{click -1,5}", "{click 1000,5}"};
  for (const char* script : cases) EXPECT_THROW(parseKeyScript(script), KeyScriptError) << script;
}

// The headless platform under the real services, as the game uses it.
class HeadlessPlatformTest : public ::testing::Test {
 protected:
  // Runs before each test: the screen mode is set first so that there is a text screen to print
  // on, then the callback is installed that copies the marker name and the character at 1,1 at the
  // moment of firing.
  void SetUp() override {
    EXPECT_EQ(services.graphics.setScreenMode(0), Status::ok);
    platform.onMarker = [this](const std::string& name, const DisplayMemory& memory) {
      seen.emplace_back(name, memory.cell(1, 1).character);
    };
  }
  void print(char c) {
    EXPECT_EQ(services.text.locate(1, 1), Status::ok);
    services.text.printText(std::string(1, c));
  }

  // Must be declared before the services, which are constructed from it: members are initialised
  // in declaration order and destroyed in reverse.
  HeadlessPlatform platform;
  Services services{platform};
  std::vector<std::pair<std::string, uint8_t>> seen;  // marker, the character then shown at 1,1
};

TEST_F(HeadlessPlatformTest, MarkersFireAtTheNextPollWithWhatWasDrawn) {
  // The script holds six steps: key a, marker one, key b, markers two and three, then an idle
  // poll.
  platform.addScript(
      "a|one|b|two|"
      "|three|~");  // two markers back to back
  print('A');
  EXPECT_EQ(services.text.pollKey(), "a");
  EXPECT_TRUE(seen.empty());
  print('B');  // drawn after the key, before the next poll: the marker sees it
  EXPECT_EQ(services.text.pollKey(), "b");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], std::make_pair(std::string("one"), uint8_t{'B'}));
  print('C');
  services.text.busyWait(1600);  // still busy with the key "b": the markers wait for the next poll
  EXPECT_EQ(seen.size(), 1u);
  // The idle poll releases both waiting markers in script order before it returns nothing, and
  // both see the 'C' printed since the last poll.
  EXPECT_EQ(services.text.pollKey(), "");
  ASSERT_EQ(seen.size(), 3u);
  print('D');
  // A script may be extended during a run; the new marker joins the end of what is left.
  platform.addScript("|four|");
  services.text.busyWait(6000);  // a wait after an empty poll is waiting for input: markers fire
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[1], std::make_pair(std::string("two"), uint8_t{'C'}));
  EXPECT_EQ(seen[2], std::make_pair(std::string("three"), uint8_t{'C'}));
  EXPECT_EQ(seen[3], std::make_pair(std::string("four"), uint8_t{'D'}));
  EXPECT_EQ(platform.waits, (std::vector<long>{1600, 6000}));
  // The total adds up the recorded waits, 1600 + 6000, whether or not markers fired during them.
  EXPECT_EQ(platform.totalPasses, 7600);
}

TEST_F(HeadlessPlatformTest, AnEmptyPollIsEmptyAndTheScriptEndRequestsQuit) {
  platform.addScript("~x");
  EXPECT_EQ(services.text.pollKey(), "");
  EXPECT_FALSE(platform.quitRequested());
  EXPECT_EQ(services.text.pollKey(), "x");
  // The quit comes on the poll after the last key, not together with it, so the program still gets
  // to act on "x". From then on a busy wait throws too, which ends a program that waits without
  // polling.
  EXPECT_THROW(services.text.pollKey(), QuitRequested);
  EXPECT_TRUE(platform.quitRequested());
  EXPECT_THROW(services.text.busyWait(10), QuitRequested);
  // The idle poll is not counted as a key.
  EXPECT_EQ(platform.keysDelivered, 1);
}

TEST_F(HeadlessPlatformTest, WithoutQuitAtTheEndPollsStayEmpty) {
  platform.quitWhenScriptEnds = false;
  // Adds the raw bytes of a key directly, without going through the script notation.
  platform.addKey(keys::left);
  EXPECT_EQ(services.text.pollKey(), keys::left);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(services.text.pollKey(), "");
  EXPECT_FALSE(platform.quitRequested());
}

TEST_F(HeadlessPlatformTest, MarkersAfterTheLastKeyFireWhenTheRunFinishes) {
  platform.addScript("q|final|");
  EXPECT_EQ(services.text.pollKey(), "q");
  print('Z');
  // No further poll comes to release the marker, so finish has to fire it, using the memory it is
  // given. The 'Z' drawn after the last key is therefore seen.
  platform.finish(services.memory);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], std::make_pair(std::string("final"), uint8_t{'Z'}));
  // Guards the dereference below, since the optional holds the screen only after finish.
  ASSERT_TRUE(platform.finalMemory.has_value());
  EXPECT_EQ(platform.finalMemory->cell(1, 1).character, 'Z');
  EXPECT_TRUE(platform.finished);
}

}  // namespace
