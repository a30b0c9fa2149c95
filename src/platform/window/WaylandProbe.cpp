// The Wayland probe: one registry listing and one round trip, spoken on the socket directly.
#include "WaylandProbe.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace crossnumber {

namespace {

// The wire protocol's objects and requests used here.
constexpr uint32_t displayObject = 1;
// Ids 2 and 3 are chosen on this side and announced in the two requests. Wayland wants new client
// ids taken in sequence, so the registry request has to go out before the sync.
constexpr uint32_t registryObject = 2;
constexpr uint32_t callbackObject = 3;
constexpr uint16_t syncRequest = 0;
constexpr uint16_t getRegistryRequest = 1;
// Opcodes count from 0 within each interface, so these three are equal and only the object id in
// the header tells the events apart.
constexpr uint16_t errorEvent = 0;   // on the display
constexpr uint16_t globalEvent = 0;  // on the registry
constexpr uint16_t doneEvent = 0;    // on the callback
constexpr const char* neededGlobals[] = {"wl_compositor", "xdg_wm_base"};

// Owns the descriptor, so every early return of the probe closes the connection; copying is off
// because two owners would close it twice.
class Socket {
 public:
  explicit Socket(int fd) : fd_(fd) {}
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// A message is its object, (size << 16 | opcode) and 32-bit arguments, in the host's byte order.
void appendRequest(std::vector<uint32_t>& out, uint32_t object, uint16_t opcode, uint32_t newId) {
  // 12 bytes: the 8-byte header and one argument, the new object's id. For the registry request
  // the second word is 0x000C0001.
  out.insert(out.end(), {object, (12u << 16) | opcode, newId});
}

// A string argument: its length with the terminating zero, then the bytes padded to 32 bits.
std::string stringArgument(const uint8_t* body, size_t bodySize, size_t offset) {
  uint32_t length = 0;
  if (offset + 4 > bodySize) return {};
  std::memcpy(&length, body + offset, 4);
  if (length == 0 || offset + 4 + length > bodySize) return {};
  // The length counts the terminating zero: "wl_compositor" arrives as 14 and gives 13 characters.
  return std::string(reinterpret_cast<const char*>(body + offset + 4), length - 1);
}

}  // namespace

std::string waylandCompositorProblem(const std::string& socketPath, int timeoutMs) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Equality is refused too, because the copy below includes the terminating zero.
  if (socketPath.size() >= sizeof(address.sun_path)) return "the socket path " + socketPath + " is too long";
  std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
  Socket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (socket.fd() < 0 || ::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
    return "nothing accepts connections at " + socketPath;

  std::vector<uint32_t> requests;
  appendRequest(requests, displayObject, getRegistryRequest, registryObject);
  appendRequest(requests, displayObject, syncRequest, callbackObject);
  size_t requestBytes = requests.size() * 4;
  // Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE, which by default
  // ends the process instead of returning an error.
  if (::send(socket.fd(), requests.data(), requestBytes, MSG_NOSIGNAL) != static_cast<ssize_t>(requestBytes))
    return "the compositor hung up";

  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  std::vector<uint8_t> received;
  std::set<std::string> globals;
  for (;;) {
    // Every complete message received so far.
    size_t used = 0;
    while (received.size() - used >= 8) {
      uint32_t header[2];
      std::memcpy(header, received.data() + used, 8);
      size_t size = header[1] >> 16;
      uint16_t opcode = header[1] & 0xFFFF;
      // The size includes the header; a smaller one would make size - 8 wrap round, and 0 would
      // never advance the loop.
      if (size < 8) return "the compositor sent a malformed message";
      // An incomplete message stays in the buffer until later bytes finish it.
      if (received.size() - used < size) break;
      const uint8_t* body = received.data() + used + 8;
      if (header[0] == displayObject && opcode == errorEvent) return "the compositor reported an error";
      // Offset 4 skips the global's numeric name, which precedes its interface string.
      if (header[0] == registryObject && opcode == globalEvent) globals.insert(stringArgument(body, size - 8, 4));
      // Requests are handled in order, so the callback's answer comes after the registry's
      // listing: a global not seen by now is not offered.
      if (header[0] == callbackObject && opcode == doneEvent) {
        for (const char* needed : neededGlobals)
          if (!globals.count(needed))
            return std::string("the compositor offers no ") + needed + " (no desktop windows)";
        return {};
      }
      used += size;
    }
    received.erase(received.begin(), received.begin() + static_cast<std::ptrdiff_t>(used));

    // Recomputed on each pass, so neither interruptions nor a trickle of messages extends the
    // deadline. Less than a whole millisecond rounds to 0 and counts as expired.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd waiting{socket.fd(), POLLIN, 0};
    int ready = left.count() > 0 ? ::poll(&waiting, 1, static_cast<int>(left.count())) : 0;
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return "the compositor did not answer within " + std::to_string(timeoutMs) + " ms";
    uint8_t chunk[4096];
    ssize_t got = ::recv(socket.fd(), chunk, sizeof(chunk), 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return "the compositor hung up";
    received.insert(received.end(), chunk, chunk + got);
  }
}

}  // namespace crossnumber
