// The bytes of a pointer press in the type-ahead buffer.
#include "display/PointerPress.h"

#include "display/FrameRenderer.h"

namespace crossnumber {

namespace {

constexpr char pressMark = '\xFF';
constexpr std::size_t digitsEach = 3;
constexpr std::size_t pressLength = 2 + 2 * digitsEach;

std::string threeDigits(int value) {
  return {static_cast<char>('0' + value / 100), static_cast<char>('0' + value / 10 % 10),
          static_cast<char>('0' + value % 10)};
}

std::optional<int> readThreeDigits(std::string_view digits) {
  int value = 0;
  for (char digit : digits) {
    if (digit < '0' || digit > '9') return std::nullopt;
    value = value * 10 + (digit - '0');
  }
  return value;
}

}  // namespace

std::string pointerPressKey(GamePixel pixel) {
  return std::string{'\0', pressMark} + threeDigits(pixel.x) + threeDigits(pixel.y);
}

std::optional<GamePixel> pointerPressIn(std::string_view key) {
  if (key.size() != pressLength || key[0] != '\0' || key[1] != pressMark) return std::nullopt;
  std::optional<int> x = readThreeDigits(key.substr(2, digitsEach));
  std::optional<int> y = readThreeDigits(key.substr(2 + digitsEach, digitsEach));
  if (!x || !y || *x >= frameWidth || *y >= frameHeight) return std::nullopt;
  return GamePixel{*x, *y};
}

}  // namespace crossnumber
