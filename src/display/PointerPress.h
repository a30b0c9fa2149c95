// A press of the pointer (mouse button, touch) at a game pixel. It waits in the type-ahead buffer as a key
// of its own, so that it keeps its place among the keys typed around it and ends every wait for "any key"
// (the title prompt, the closing screen kept in the window) as a key would. Only the puzzle screen's key
// loop reads where it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace crossnumber {

// A pixel of the 640x480 picture, absolute (not in any viewport): x from the left, y from the top.
struct GamePixel {
  int x = 0;
  int y = 0;
  friend constexpr bool operator==(GamePixel, GamePixel) = default;
};

// The key's bytes for a press at `pixel` (within the picture): the byte 0, the byte 255, then x and y as
// three decimal digits each. No PC key gives 0 followed by 255, and digits survive the key loop's
// upper-casing.
std::string pointerPressKey(GamePixel pixel);

// The pixel of a key made by pointerPressKey; nothing for every other key.
std::optional<GamePixel> pointerPressIn(std::string_view key);

}  // namespace crossnumber
