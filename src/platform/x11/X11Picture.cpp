// The X window's image.
#include "X11Picture.h"

#include <sys/mman.h>
#include <unistd.h>
#include <xcb/shm.h>

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "platform/WindowUnavailable.h"

namespace crossnumber {

namespace {

// Above this many bytes an update goes through shared memory; below it, the copy through the socket
// costs less than the server's answer that the shared image is free again.
constexpr size_t sharedUpdateBytes = 64 * 1024;

}  // namespace

X11PixelFormat pixelFormatOf(const X11Connection& connection, const xcb_visualtype_t& visual, uint8_t depth) {
  const xcb_setup_t* setup = xcb_get_setup(connection.get());
  X11PixelFormat format;
  format.depth = depth;
  for (xcb_format_iterator_t f = xcb_setup_pixmap_formats_iterator(setup); f.rem > 0; xcb_format_next(&f))
    if (f.data->depth == depth) {
      format.bitsPerPixel = f.data->bits_per_pixel;
      format.scanlinePad = f.data->scanline_pad;
    }
  bool leastFirst = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
  bool paletted = visual._class == XCB_VISUAL_CLASS_PSEUDO_COLOR || visual._class == XCB_VISUAL_CLASS_GRAY_SCALE;
  bool trueColour = visual._class == XCB_VISUAL_CLASS_TRUE_COLOR || visual._class == XCB_VISUAL_CLASS_DIRECT_COLOR;
  if (paletted && format.bitsPerPixel == 8 && visual.colormap_entries >= 16) {
    format.writer = PixelWriter::paletteCells();
  } else if (trueColour && (format.bitsPerPixel == 16 || format.bitsPerPixel == 32)) {
    format.writer = PixelWriter::trueColour(format.bitsPerPixel / 8, visual.red_mask, visual.green_mask,
                                            visual.blue_mask, 0, leastFirst);
  } else {
    throw WindowUnavailable("the X display " + connection.name() + " has a visual of depth " + std::to_string(depth) +
                            " that the game cannot draw on");
  }
  return format;
}

X11Picture::X11Picture(const X11Connection& connection, xcb_window_t window, const X11PixelFormat& format)
    : connection_(connection), window_(window), format_(format), painter_(format.writer) {
  xcb_connection_t* c = connection_.get();
  gc_ = xcb_generate_id(c);
  const uint32_t noExposures = 0;
  xcb_create_gc(c, gc_, window_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
  // Shared memory is handed to the server as a descriptor, which only a local socket carries (MIT-SHM 1.2).
  // The version is asked now and its answer read at the first frame: the server answers while the game
  // draws it.
  if (connection_.local()) {
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
    if (shm && shm->present) {
      versionAsked_ = true;
      version_ = xcb_shm_query_version(c);
    }
  }
}

bool X11Picture::shmUsable() {
  if (versionAsked_) {
    versionAsked_ = false;
    xcb_shm_query_version_reply_t* version = xcb_shm_query_version_reply(connection_.get(), version_, nullptr);
    shmUsable_ =
        version && (version->major_version > 1 || (version->major_version == 1 && version->minor_version >= 2));
    std::free(version);
  }
  return shmUsable_;
}

X11Picture::~X11Picture() { releaseImage(); }

void X11Picture::releaseImage() {
  if (attachUnconfirmed_) xcb_discard_reply(connection_.get(), attach_.sequence);
  attachUnconfirmed_ = false;
  if (sharedSegment_) {
    // The server handles the detach after every earlier request, so an image still being copied is not cut.
    xcb_shm_detach(connection_.get(), sharedSegment_);
    sharedSegment_ = 0;
  }
  if (mappedBytes_) munmap(pixels_, mappedBytes_);
  mappedBytes_ = 0;
  pixels_ = nullptr;
  plainPixels_ = {};
}

void X11Picture::resize(PixelSize size) {
  releaseImage();
  size_ = size;
  int pad = std::max(8, format_.scanlinePad);
  int bits = size.width * format_.bitsPerPixel;
  stride_ = (bits + pad - 1) / pad * pad / 8;
  size_t bytes = static_cast<size_t>(stride_) * size.height;
  if (shmUsable()) {
    int fd = memfd_create("crossnumber-picture", MFD_CLOEXEC);
    void* mapped = MAP_FAILED;
    if (fd >= 0 && ftruncate(fd, static_cast<off_t>(bytes)) == 0)
      mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (mapped != MAP_FAILED) {
      xcb_connection_t* c = connection_.get();
      uint32_t segment = xcb_generate_id(c);
      // xcb closes the descriptor once it is sent. Whether the server took the segment is read after the
      // first image sent through it, whose answer carries this one's (see send).
      attach_ = xcb_shm_attach_fd_checked(c, segment, fd, 0);
      attachUnconfirmed_ = true;
      sharedSegment_ = segment;
      pixels_ = static_cast<uint8_t*>(mapped);
      mappedBytes_ = bytes;
      return;
    }
    if (fd >= 0) close(fd);
  }
  plainPixels_.assign(bytes, 0);
  pixels_ = plainPixels_.data();
}

// A server that refused the segment refused the image sent through it too (an error nobody waits for):
// the image moves into plain memory, and what was to be sent goes again by PutImage. A server that refuses
// one segment refuses the next one too.
bool X11Picture::attachRefused() {
  attachUnconfirmed_ = false;
  xcb_generic_error_t* error = xcb_request_check(connection_.get(), attach_);
  if (!error) return false;
  std::free(error);
  shmUsable_ = false;
  plainPixels_.assign(pixels_, pixels_ + mappedBytes_);
  munmap(pixels_, mappedBytes_);
  mappedBytes_ = 0;
  sharedSegment_ = 0;
  pixels_ = plainPixels_.data();
  return true;
}

void X11Picture::send(int fromY, int toY) {
  xcb_connection_t* c = connection_.get();
  size_t bytes = static_cast<size_t>(toY - fromY) * stride_;
  if (sharedSegment_ && bytes >= sharedUpdateBytes) {
    xcb_shm_put_image(c, window_, gc_, static_cast<uint16_t>(size_.width), static_cast<uint16_t>(size_.height), 0,
                      static_cast<uint16_t>(fromY), static_cast<uint16_t>(size_.width),
                      static_cast<uint16_t>(toY - fromY), 0, static_cast<int16_t>(fromY), format_.depth,
                      XCB_IMAGE_FORMAT_Z_PIXMAP, 0, sharedSegment_, 0);
    // The image is painted again only once the server has copied it: an answer to any later request says so.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    if (!attachUnconfirmed_ || !attachRefused()) return;
  }
  // As many rows a request as the server takes (with BIG-REQUESTS, many megabytes).
  size_t limit = static_cast<size_t>(xcb_get_maximum_request_length(c)) * 4;
  int rowsPerRequest = static_cast<int>(std::max<size_t>(1, (limit > 64 ? limit - 64 : 0) / std::max(stride_, 1)));
  for (int y = fromY; y < toY; y += rowsPerRequest) {
    int rows = std::min(rowsPerRequest, toY - y);
    xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_, static_cast<uint16_t>(size_.width),
                  static_cast<uint16_t>(rows), 0, static_cast<int16_t>(y), 0, format_.depth,
                  static_cast<uint32_t>(rows) * stride_, pixels_ + static_cast<size_t>(y) * stride_);
  }
}

void X11Picture::draw(PixelSize size, const ShownFrame& frame, RowSpan rows, bool whole) {
  if (size.width <= 0 || size.height <= 0) return;
  if (size.width != size_.width || size.height != size_.height || !pixels_) {
    resize(size);
    whole = true;
  }
  if (whole) rows = allRows;
  PixelArea changed = painter_.paint(pixels_, stride_, size, frame, rows);
  // A new image is sent whole, whatever the painter changed in it.
  if (whole) changed = {0, 0, size.width, size.height};
  if (changed.width <= 0 || changed.height <= 0) return;
  send(changed.y, changed.y + changed.height);
}

}  // namespace crossnumber
