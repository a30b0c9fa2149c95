// The Wayland module's entry point.
#include "WaylandModule.h"

#include <type_traits>

#include "WaylandPlatform.h"
#include "platform/PcKeyboard.h"

extern "C" __attribute__((visibility("default"))) crossnumber::WindowProtocol* crossnumberOpenWaylandWindow(
    const crossnumber::WaylandModuleSettings& settings) {
  crossnumber::passControlLetters(settings.controlLetters);
  return new crossnumber::WaylandPlatform();
}

// The game calls it through this type.
static_assert(std::is_same_v<decltype(&crossnumberOpenWaylandWindow), crossnumber::OpenWaylandWindow>);
