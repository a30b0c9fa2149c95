// The display services of one run, bound to one platform.
#pragma once

#include "DisplayMemory.h"
#include "FailurePolicy.h"
#include "GraphicsServices.h"
#include "Platform.h"
#include "TextServices.h"

namespace crossnumber {

struct Services {
  explicit Services(Platform& platform)
      : platform(platform), graphics(memory, failures), text(memory, graphics, platform, failures) {}
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  Platform& platform;
  DisplayMemory memory;
  FailurePolicy failures;
  GraphicsServices graphics;
  TextServices text;
};

}  // namespace crossnumber
