// The key fuzzer's input language: the header bytes, then one event after another.
#include "FuzzInput.h"

namespace crossnumber::model {

namespace {

constexpr int builtInNumber = 5;
constexpr int lastNumber = 9999;
constexpr std::size_t headerSize = 3;
constexpr uint8_t twoByteKeyLead = 0;
constexpr uint8_t pressLead = 255;
constexpr std::size_t pressSize = 4;  // the lead and three bytes of pixel
constexpr int pictureWidth = 640, pictureHeight = 480;

GamePixel pixelOf(const uint8_t* bytes) {
  const int x = bytes[0] | (bytes[2] & 3) << 8, y = bytes[1] | (bytes[2] & 4) << 6;
  return {x % pictureWidth, y % pictureHeight};
}

}  // namespace

int puzzleNumberOf(unsigned value) {
  if (value == 0) return builtInNumber;
  return static_cast<int>((value - 1) % lastNumber) + 1;
}

FuzzInput decodeFuzzInput(const uint8_t* data, std::size_t size) {
  FuzzInput input;
  if (size > 0) {
    input.wholeGame = (data[0] & 2) == 0;
    input.startOnTitle = (data[0] & 1) != 0;
    input.aids = (data[0] & 4) != 0;
  }
  if (size >= headerSize) input.puzzleNumber = puzzleNumberOf(static_cast<unsigned>(data[1]) << 8 | data[2]);
  for (std::size_t i = headerSize; i < size; ++i) {
    // A lead byte at the very end has nothing after it and counts as a key of its own.
    if (data[i] == twoByteKeyLead && i + 1 < size) {
      input.events.push_back({InputEvent::Kind::key, std::string{'\0', static_cast<char>(data[i + 1])}, {}});
      ++i;
    } else if (data[i] == pressLead && i + pressSize <= size) {
      input.events.push_back({InputEvent::Kind::press, {}, pixelOf(data + i + 1)});
      i += pressSize - 1;
    } else {
      input.events.push_back({InputEvent::Kind::key, std::string(1, static_cast<char>(data[i])), {}});
    }
  }
  return input;
}

}  // namespace crossnumber::model
