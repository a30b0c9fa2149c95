// wl_output, the surface's enter and leave, and wp_fractional_scale_v1.
#include "OutputScales.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "CompositorBounds.h"
#include "fractional-scale-v1-client.h"

namespace crossnumber {

// One bound output and what it last reported. It is the data of its own listener, so it is held by
// pointer and its address stays the same when the list moves its elements.
struct OutputScales::Output {
  OutputScales* scales;
  uint32_t name;
  wl_output* output;
  int scale = 1;
  PixelSize mode;
  int refreshMilliHz = 0;
  bool surfaceOn = false;
  ~Output() {
    // The release request exists from version 3 on, and an older output must not be sent it;
    // destroying frees the client's side alone.
    if (wl_output_get_version(output) >= WL_OUTPUT_RELEASE_SINCE_VERSION)
      wl_output_release(output);
    else
      wl_output_destroy(output);
  }
};

namespace {

using Output = OutputScales::Output;

// Mode and scale are only stored as they come; `done` closes the batch and reports it once through
// outputChanged, so a half-updated output is not announced.
const wl_output_listener outputListener = {
    .geometry = [](void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*,
                   int32_t) {},
    .mode =
        [](void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t refresh) {
          // An output may also list modes it is not using; those would overwrite the size and rate
          // in use.
          if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
          auto* output = static_cast<Output*>(data);
          Bounded<PixelSize> mode = boundedSize(width, height);
          if (mode.changed)
            compositorRefusals().refuse(CompositorRefusals::Kind::outputMode,
                                        "an output's mode of " + std::to_string(width) + "x" + std::to_string(height) +
                                            " is out of bounds: taken as " + std::to_string(mode.value.width) + "x" +
                                            std::to_string(mode.value.height));
          output->mode = mode.value;
          // A negative rate becomes 0, which frameIntervalMs takes as unknown.
          output->refreshMilliHz = std::max(0, refresh);
        },
    .done = [](void* data, wl_output*) { static_cast<Output*>(data)->scales->outputChanged(); },
    .scale =
        [](void* data, wl_output*, int32_t factor) {
          // A factor of 0 is taken as 1 and one of 12 as 8. As no stored scale is below 1,
          // integerScale can use 0 for "on no output".
          Bounded<int> scale = boundedOutputScale(factor);
          if (scale.changed)
            compositorRefusals().refuse(CompositorRefusals::Kind::outputScale,
                                        "an output's scale of " + std::to_string(factor) +
                                            " is out of bounds: taken as " + std::to_string(scale.value));
          static_cast<Output*>(data)->scale = scale.value;
        },
    .name = [](void*, wl_output*, const char*) {},
    .description = [](void*, wl_output*, const char*) {},
};

// A surface can lie on several outputs at once, so each enter or leave changes the mark of its own
// output and leaves the others.
const wl_surface_listener surfaceListener = {
    .enter = [](void* data, wl_surface*,
                wl_output* output) { static_cast<OutputScales*>(data)->surfaceEntered(output, true); },
    .leave = [](void* data, wl_surface*,
                wl_output* output) { static_cast<OutputScales*>(data)->surfaceEntered(output, false); },
};

// The protocol counts in 120ths: 180 stands for a scale of 1.5.
const wp_fractional_scale_v1_listener fractionalListener = {
    .preferred_scale =
        [](void* data, wp_fractional_scale_v1*, uint32_t scale120) {
          Bounded<int> scale = boundedScale120(scale120);
          if (scale.changed)
            compositorRefusals().refuse(CompositorRefusals::Kind::fractionalScale,
                                        "the compositor's preferred scale of " + std::to_string(scale120) +
                                            "/120 is out of bounds: taken as " + std::to_string(scale.value) + "/120");
          static_cast<OutputScales*>(data)->setFractional(scale.value);
        },
};

}  // namespace

OutputScales::OutputScales() = default;

// The outputs release themselves as the list goes. Both kinds of object belong to the connection,
// so this must run before the display is disconnected.
OutputScales::~OutputScales() {
  if (fractional_) wp_fractional_scale_v1_destroy(fractional_);
}

// True means that the global was an output, even one too old to be bound, which then never enters
// the list.
bool OutputScales::globalAdded(wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
  if (std::strcmp(interface, wl_output_interface.name) != 0) return false;
  // Version 2 for the scale, 3 to release it.
  if (version < 2) return true;
  // Bound at version 3 at most, so the name and description events, which came with version 4, are
  // not sent.
  auto* output = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, std::min(version, 3u)));
  // Stored before the listener is added, since the stored object is the listener's data. Until
  // events arrive it has scale 1, no mode and no rate.
  outputs_.emplace_back(new Output{this, name, output, 1, {}, 0, false});
  wl_output_add_listener(output, &outputListener, outputs_.back().get());
  return true;
}

// The registry announces the removal of any global by its number alone, so `changed_` is set only
// if an output really went. Erasing it also releases it.
void OutputScales::globalRemoved(uint32_t name) {
  if (std::erase_if(outputs_, [name](const std::unique_ptr<Output>& output) { return output->name == name; }))
    changed_ = true;
}

// Call it once per object: a second call would overwrite `fractional_`. Without a manager that
// stays null, and no preferred scale is ever reported.
void OutputScales::follow(wl_surface* surface, wp_fractional_scale_manager_v1* manager) {
  wl_surface_add_listener(surface, &surfaceListener, this);
  if (manager) {
    fractional_ = wp_fractional_scale_manager_v1_get_fractional_scale(manager, surface);
    wp_fractional_scale_v1_add_listener(fractional_, &fractionalListener, this);
  }
}

void OutputScales::surfaceEntered(wl_output* output, bool entered) {
  for (auto& known : outputs_)
    if (known->output == output) known->surfaceOn = entered;
  changed_ = true;
}

// The largest scale among the outputs the surface is on; before it has entered one, the largest of
// all. With outputs of scale 1 and 2, a surface on the first alone gets 1, one on neither gets 2;
// with no outputs the result is 1.
int OutputScales::integerScale() const {
  int onSurface = 0;
  int anywhere = 1;
  for (const auto& output : outputs_) {
    anywhere = std::max(anywhere, output->scale);
    if (output->surfaceOn) onSurface = std::max(onSurface, output->scale);
  }
  return onSurface > 0 ? onSurface : anywhere;
}

// The first output is the earliest bound that is still there, not necessarily the one showing the
// window.
PixelSize OutputScales::firstMode() const { return outputs_.empty() ? PixelSize{} : outputs_.front()->mode; }

double OutputScales::firstScale() const { return outputs_.empty() ? 1.0 : outputs_.front()->scale; }

// The rate is in thousandths of a hertz, so 1e6 divided by it gives milliseconds: 60000 gives
// about 16.7. An unknown rate counts as 60 frames a second.
double OutputScales::frameIntervalMs() const {
  int refresh = outputs_.empty() ? 0 : outputs_.front()->refreshMilliHz;
  // Between 1 and 1000 frames a second, whatever the mode says.
  return refresh > 0 ? std::clamp(1e6 / refresh, 1.0, 1000.0) : 1000.0 / 60;
}

}  // namespace crossnumber
