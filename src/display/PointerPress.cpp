// The bytes of a pointer press in the type-ahead buffer.
#include "display/PointerPress.h"

#include "display/FrameRenderer.h"

namespace crossnumber {

namespace {

constexpr char pressMark = '\xFF';
constexpr std::size_t pressLength = 8;  // 0, the mark, three digits of x, three of y

void putThreeDigits(char* to, int value) {
  to[0] = static_cast<char>('0' + value / 100 % 10);
  to[1] = static_cast<char>('0' + value / 10 % 10);
  to[2] = static_cast<char>('0' + value % 10);
}

// The number of three digits at `from`; -1 where one is no digit.
int readThreeDigits(const char* from) {
  int value = 0;
  for (int i = 0; i < 3; ++i) {
    if (from[i] < '0' || from[i] > '9') return -1;
    value = value * 10 + (from[i] - '0');
  }
  return value;
}

}  // namespace

std::string pointerPressKey(GamePixel pixel) {
  char bytes[pressLength] = {'\0', pressMark};
  putThreeDigits(bytes + 2, pixel.x);
  putThreeDigits(bytes + 5, pixel.y);
  return std::string(bytes, pressLength);
}

std::optional<GamePixel> pointerPressIn(std::string_view key) {
  if (key.size() != pressLength || key[0] != '\0' || key[1] != pressMark) return std::nullopt;
  int x = readThreeDigits(key.data() + 2), y = readThreeDigits(key.data() + 5);
  if (x < 0 || y < 0 || x >= frameWidth || y >= frameHeight) return std::nullopt;
  return GamePixel{x, y};
}

}  // namespace crossnumber
