// The window's shared-memory buffers: XRGB pixels in memory the compositor maps, each reused once the
// compositor releases it (BufferSlots decides which one a frame goes into).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "BufferSlots.h"

struct wl_buffer;
struct wl_shm;

namespace crossnumber {

class ShmPool {
 public:
  explicit ShmPool(wl_shm* shm) : shm_(shm) {}
  ~ShmPool();
  ShmPool(const ShmPool&) = delete;
  ShmPool& operator=(const ShmPool&) = delete;

  struct Frame {
    std::size_t slot = 0;
    uint32_t* pixels = nullptr;
    RowSpan missing;  // rows the buffer misses of the frames drawn into the others
  };
  // A buffer of `size` to draw the next frame into, none while every buffer is held; throws
  // std::runtime_error when no memory can be had.
  std::optional<Frame> take(PixelSize size);
  // The frame in `slot` changed `rows` and goes to the compositor as this buffer.
  wl_buffer* send(std::size_t slot, RowSpan rows);

 private:
  struct Buffer {
    wl_buffer* buffer = nullptr;
    void* memory = nullptr;
    std::size_t bytes = 0;
  };
  void drop(Buffer& buffer);
  void dropStale();
  Buffer make(PixelSize size);

  wl_shm* shm_;
  BufferSlots slots_;
  std::vector<Buffer> buffers_;
  PixelSize size_;  // of the last frame taken

 public:
  // For the listener.
  void released(wl_buffer* buffer);
};

}  // namespace crossnumber
