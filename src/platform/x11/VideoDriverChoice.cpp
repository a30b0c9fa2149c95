// The order of the windows.
#include "VideoDriverChoice.h"

#include <algorithm>

namespace crossnumber {

namespace {

// The first of the two real drivers that the list names, if any.
std::vector<VideoDriver> firstRequested(std::string_view list) {
  while (!list.empty()) {
    size_t comma = list.find(',');
    // With no comma left, `comma` is npos and substr takes the whole rest. Names must match
    // exactly: "dummy,x11" skips dummy and gives x11.
    std::string_view name = list.substr(0, comma);
    for (VideoDriver driver : {VideoDriver::x11, VideoDriver::wayland})
      if (name == driverName(driver)) return {driver};
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return {};
}

}  // namespace

std::string_view driverName(VideoDriver driver) { return driver == VideoDriver::x11 ? "x11" : "wayland"; }

std::vector<VideoDriver> videoDriverOrder(const char* requested, NamedDisplays named) {
  std::vector<VideoDriver> order = firstRequested(requested ? requested : "");
  // Adds whichever drivers are not in the order yet, Wayland first: "x11" gives x11, wayland; no
  // usable request gives wayland, x11.
  for (VideoDriver driver : {VideoDriver::wayland, VideoDriver::x11})
    if (std::find(order.begin(), order.end(), driver) == order.end()) order.push_back(driver);
  // Filtering last also drops a requested driver whose display is not named; with neither named
  // the order is empty.
  std::erase_if(order,
                [named](VideoDriver driver) { return driver == VideoDriver::x11 ? !named.x11 : !named.wayland; });
  return order;
}

}  // namespace crossnumber
