// wl_shm buffers on memory files.
#include "ShmPool.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "CompositorBounds.h"

namespace crossnumber {

namespace {

const wl_buffer_listener bufferListener = {
    .release = [](void* data, wl_buffer* buffer) { static_cast<ShmPool*>(data)->released(buffer); },
};

}  // namespace

ShmPool::~ShmPool() {
  for (Buffer& buffer : buffers_) drop(buffer);
}

void ShmPool::drop(Buffer& buffer) {
  if (buffer.buffer) wl_buffer_destroy(buffer.buffer);
  if (buffer.memory) ::munmap(buffer.memory, buffer.bytes);
  buffer = {};
}

ShmPool::Buffer ShmPool::make(PixelSize size) {
  Buffer made;
  // A pool's size is an int32 on the wire: a buffer that would not fit one is refused, never cut short.
  if (size.width <= 0 || size.height <= 0 || size.width > maxDeviceSide || size.height > maxDeviceSide)
    throw std::runtime_error("no picture buffer of " + std::to_string(size.width) + "x" + std::to_string(size.height));
  int32_t stride = size.width * 4;
  made.bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(size.height);
  if (made.bytes > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
    throw std::runtime_error("no picture buffer of " + std::to_string(made.bytes) + " bytes");
  int fd = ::memfd_create("crossnumber-frame", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0 || ::ftruncate(fd, static_cast<off_t>(made.bytes)) != 0) {
    if (fd >= 0) ::close(fd);
    throw std::runtime_error("no memory for the window's picture");
  }
  made.memory = ::mmap(nullptr, made.bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (made.memory == MAP_FAILED) {
    ::close(fd);
    throw std::runtime_error("no memory for the window's picture");
  }
  // One pool per buffer: a resize replaces a buffer without moving the others.
  wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, static_cast<int32_t>(made.bytes));
  made.buffer = wl_shm_pool_create_buffer(pool, 0, size.width, size.height, stride, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  ::close(fd);
  wl_buffer_add_listener(made.buffer, &bufferListener, this);
  return made;
}

void ShmPool::dropStale() {
  for (std::size_t i = 0; i < buffers_.size(); ++i)
    if (buffers_[i].buffer && !slots_.held(i) && !slots_.holdsSize(i, size_)) {
      drop(buffers_[i]);
      slots_.emptied(i);
    }
}

std::optional<ShmPool::Frame> ShmPool::take(PixelSize size) {
  // Buffers of an old size go as soon as the compositor has let them go: the memory follows the picture's
  // size, not how many sizes came before.
  size_ = size;
  dropStale();
  std::optional<BufferSlots::Choice> choice = slots_.choose(size);
  if (!choice) return std::nullopt;
  if (buffers_.size() <= choice->slot) buffers_.resize(choice->slot + 1);
  Buffer& buffer = buffers_[choice->slot];
  if (choice->make) {
    drop(buffer);
    buffer = make(size);
  }
  return Frame{choice->slot, static_cast<uint32_t*>(buffer.memory), slots_.missing(choice->slot)};
}

wl_buffer* ShmPool::send(std::size_t slot, RowSpan rows) {
  slots_.drawn(slot, rows);
  slots_.attached(slot);
  return buffers_[slot].buffer;
}

void ShmPool::released(wl_buffer* buffer) {
  for (std::size_t i = 0; i < buffers_.size(); ++i)
    if (buffers_[i].buffer == buffer) slots_.released(i);
  dropStale();
}

}  // namespace crossnumber
