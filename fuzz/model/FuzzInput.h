// The key fuzzer's input language. The first byte says how the stream is played: always by the key loop
// on its own, and unless bit 1 is set by the whole game too, which costs as much again for what few runs
// need (the title's key, the shut-down). Bit 0 says where the whole game starts: 0 past the title
// screen, as if its key had been pressed; 1 on the title screen, which takes the first key. Bit 2 set
// plays with the player aids on (undo, redo, check, Page Down and Page Up). The next two
// bytes, high byte first, choose the puzzle of the series: 1 to 9999 stand for themselves, 0 for #5 (the
// puzzle of a run that chooses none), and above 9999 the count goes round again from #1. The rest is
// events, each told by its first byte:
//   0 and the byte after it   a two-byte key (a cursor key is 0 and its scan code)
//   255 and three bytes       a pointer press at a game pixel: x's low byte, y's low byte, then a byte
//                             whose bits 0-1 are x's high bits and bit 2 y's; x is taken modulo 640 and
//                             y modulo 480, so every press is within the picture (the whole board lies
//                             below x 256, y 256: the high byte 0 reaches every cell)
//   any other byte            a one-byte key
// A lead byte without all the bytes it needs after it is a one-byte key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "display/PointerPress.h"

namespace crossnumber::model {

struct InputEvent {
  enum class Kind { key, press };
  Kind kind = Kind::key;
  std::string key;    // a key's bytes: one, or 0 and a second byte
  GamePixel pixel{};  // where a press was
};

struct FuzzInput {
  bool wholeGame = true;
  bool startOnTitle = false;
  bool aids = false;
  int puzzleNumber = 5;
  std::vector<InputEvent> events;
};

FuzzInput decodeFuzzInput(const uint8_t* data, std::size_t size);

// The puzzle number that the two bytes after the first stand for.
int puzzleNumberOf(unsigned value);

}  // namespace crossnumber::model
