// The picture in the X window: one image of the window's size in the screen's pixel format, painted by
// the shared painter and sent with MIT-SHM where the server is on this machine and offers it, or with
// plain PutImage requests (a remote display, a server without the extension). A shared image is written
// again only once the server has copied it, so large updates wait for that at once, in the same wake-up;
// small ones (the title's blinking prompt) go by PutImage, which needs no answer and wakes nothing.
#pragma once

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

#include "X11Connection.h"
#include "platform/WindowGeometry.h"
#include "platform/window/FramePainter.h"
#include "platform/window/PixelWriter.h"

namespace crossnumber {

// How the screen's visual keeps a pixel, or throws WindowUnavailable for one the game cannot draw on.
struct X11PixelFormat {
  uint8_t depth = 0;
  int bitsPerPixel = 0;
  int scanlinePad = 32;
  PixelWriter writer = PixelWriter::xrgb32();
};
X11PixelFormat pixelFormatOf(const X11Connection& connection, const xcb_visualtype_t& visual, uint8_t depth);

class X11Picture {
 public:
  X11Picture(const X11Connection& connection, xcb_window_t window, const X11PixelFormat& format);
  ~X11Picture();
  X11Picture(const X11Picture&) = delete;
  X11Picture& operator=(const X11Picture&) = delete;

  // Paints `rows` of `frame` into the image of a window `size` big (all of it when `whole`) and sends
  // what changed.
  void draw(PixelSize size, const ShownFrame& frame, RowSpan rows, bool whole);

 private:
  void resize(PixelSize size);
  void releaseImage();
  void send(int fromY, int toY);
  bool shmUsable();
  bool attachRefused();

  const X11Connection& connection_;
  xcb_window_t window_;
  xcb_gcontext_t gc_;
  X11PixelFormat format_;
  FramePainter painter_;
  bool versionAsked_ = false;  // and not yet answered
  xcb_shm_query_version_cookie_t version_{};
  bool shmUsable_ = false;
  bool attachUnconfirmed_ = false;
  xcb_void_cookie_t attach_{};
  PixelSize size_;
  int stride_ = 0;
  uint8_t* pixels_ = nullptr;  // mapped shared memory, or plainPixels_
  size_t mappedBytes_ = 0;
  uint32_t sharedSegment_ = 0;
  std::vector<uint8_t> plainPixels_;
};

}  // namespace crossnumber
