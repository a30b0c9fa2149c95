// What puts the shown frame into the SDL window: the window's own surface.
#pragma once

#include "platform/ShownFrame.h"

namespace crossnumber {

class WindowPicture {
 public:
  virtual ~WindowPicture() = default;
  // Sends `rows` of `frame` to the window. Every row (a span from 0 to frameHeight - 1) means the whole
  // window, the black bars round the picture included; that is the caller's decision.
  virtual void draw(const ShownFrame& frame, RowSpan rows) = 0;
};

}  // namespace crossnumber
