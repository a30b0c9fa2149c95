// Which video drivers the window tries, in which order: the displays the environment names decide,
// SDL_VIDEODRIVER may put one of the two real drivers first, and nothing else it names is taken.
#include <gtest/gtest.h>

#include <vector>

#include "platform/x11/VideoDriverChoice.h"

using namespace crossnumber;

namespace {

constexpr VideoDriver x11 = VideoDriver::x11;
constexpr VideoDriver wayland = VideoDriver::wayland;

TEST(VideoDriverChoice, TriesTheNamedDisplaysWaylandFirstUnlessAskedOtherwise) {
  struct Case {
    const char* label;
    const char* requested;
    NamedDisplays named;
    std::vector<VideoDriver> order;
  } const cases[] = {
      {"X only", nullptr, {true, false}, {x11}},
      {"pure Wayland", nullptr, {false, true}, {wayland}},
      {"Xwayland: Wayland is the default", nullptr, {true, true}, {wayland, x11}},
      {"Xwayland, asked for wayland", "wayland", {true, true}, {wayland, x11}},
      {"Xwayland, asked for x11", "x11", {true, true}, {x11, wayland}},
      {"a list: its first real driver", "dummy,wayland,x11", {true, true}, {wayland, x11}},
      {"dummy is never taken", "dummy", {true, true}, {wayland, x11}},
      {"offscreen is never taken", "offscreen", {false, true}, {wayland}},
      {"nonsense", "nonsense", {true, false}, {x11}},
      {"empty", "", {false, true}, {wayland}},
      {"asked for wayland with no Wayland display", "wayland", {true, false}, {x11}},
      {"asked for x11 on pure Wayland", "x11", {false, true}, {wayland}},
      {"no display", "x11", {false, false}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(videoDriverOrder(c.requested, c.named), c.order) << c.label;
}

TEST(VideoDriverChoice, NamesTheDriversAsSdlDoes) {
  EXPECT_EQ(driverName(x11), "x11");
  EXPECT_EQ(driverName(wayland), "wayland");
}

}  // namespace
