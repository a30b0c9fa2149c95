// A compact notation for scripted key input: plain characters are one-byte keys, {name} a named key,
// {0:104} raw bytes, ~ one empty poll, |name| a marker where a snapshot or check may be taken.
//
//   "12{right}3/ q"    digits, a cursor key, the solution view, Space, quit
//   "~|title|x|puzzle|" one empty poll, a marker, any key, a marker
//
// Named keys: up down left right home end pgup pgdn ins del f1-f10 enter esc bksp tab, and kp0-kp9 /
// kpdot for the numeric keypad as the platform would translate it with NumLock off (kp8 = up, ...);
// {tilde} {bar} {lbrace} give the characters the notation uses. {click X,Y} is a press of the pointer at
// game pixel (X, Y) of the 640x480 picture, absolute: "{click 100,116}" presses the cell of grid row 1,
// column 3.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "display/Keyboard.h"

namespace crossnumber {

struct ScriptEntry {
  enum class Kind { key, idlePoll, marker };
  Kind kind = Kind::key;
  std::string text;  // the key's bytes, or the marker's name
};

class KeyScriptError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

std::vector<ScriptEntry> parseKeyScript(std::string_view script);

}  // namespace crossnumber
