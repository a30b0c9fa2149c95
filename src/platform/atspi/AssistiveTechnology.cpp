// The D-Bus wire format, as little of it as two property reads need: the EXTERNAL authentication, then
// Hello and two Get calls in one write, and the replies read until both have come.
#include "AssistiveTechnology.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace crossnumber {

// Entries are tried from left to right and the first path or abstract key wins:
// "tcp:host=a;unix:guid=1,path=/run/bus" skips the tcp entry and the guid, and gives "/run/bus",
// not abstract.
std::optional<BusSocket> busSocketOf(const std::string& address) {
  std::size_t start = 0;
  while (start < address.size()) {
    std::size_t end = address.find(';', start);
    if (end == std::string::npos) end = address.size();
    std::string entry = address.substr(start, end - start);
    // After the last entry this is one past the size, which ends the loop.
    start = end + 1;
    if (entry.rfind("unix:", 0) != 0) continue;
    std::string keys = entry.substr(5);
    std::size_t at = 0;
    while (at < keys.size()) {
      std::size_t comma = keys.find(',', at);
      if (comma == std::string::npos) comma = keys.size();
      std::string pair = keys.substr(at, comma - at);
      at = comma + 1;
      if (pair.rfind("path=", 0) == 0) return BusSocket{pair.substr(5), false};
      if (pair.rfind("abstract=", 0) == 0) return BusSocket{pair.substr(9), true};
    }
  }
  return std::nullopt;
}

namespace {

// Appends values in D-Bus wire form. Padding is counted from the start of `bytes`, so a body built
// separately keeps its alignment only when it is joined on at a multiple of 8.
class Message {
 public:
  void pad(std::size_t to) {
    while (bytes.size() % to) bytes.push_back(0);
  }
  void u8(uint8_t v) { bytes.push_back(v); }
  // Aligned to 4, low byte first: after 5 bytes, the value 258 adds three zeros and then 2, 1, 0,
  // 0.
  void u32(uint32_t v) {
    pad(4);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  // The length leaves out the closing zero: "Get" is 3, 0, 0, 0, then its letters and a zero.
  void string(const std::string& s) {
    u32(static_cast<uint32_t>(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
    bytes.push_back(0);
  }
  // Unlike a string, a signature has a one-byte length and needs no alignment.
  void signature(const std::string& s) {
    u8(static_cast<uint8_t>(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
    bytes.push_back(0);
  }
  std::vector<uint8_t> bytes;
};

// A method call: header fields path (1), interface (2), member (3), destination (6), signature (8).
std::vector<uint8_t> methodCall(uint32_t serial, const char* destination, const char* path, const char* interface,
                                const char* member, const std::vector<std::string>& stringArguments) {
  // The body is built first because the header states its length.
  Message body;
  for (const std::string& argument : stringArguments) body.string(argument);
  Message m;
  // Little-endian, method call, no flags, protocol version 1.
  for (uint8_t b : {uint8_t{'l'}, uint8_t{1}, uint8_t{0}, uint8_t{1}}) m.u8(b);
  m.u32(static_cast<uint32_t>(body.bytes.size()));
  m.u32(serial);
  m.u32(0);  // the fields' length, filled in below
  std::size_t fieldsStart = m.bytes.size();
  auto field = [&](uint8_t code, const char* type, const std::string& value) {
    // Each field starts on a multiple of 8. The padding between fields counts in the fields'
    // length, but that after the last one does not, so the length is taken before the final pad.
    m.pad(8);
    m.u8(code);
    m.signature(type);
    if (type[0] == 'g')
      m.signature(value);
    else
      m.string(value);
  };
  field(1, "o", path);
  field(2, "s", interface);
  field(3, "s", member);
  field(6, "s", destination);
  // One 's' for each argument, so two strings give "ss"; a call without a body has no signature
  // field.
  if (!stringArguments.empty()) field(8, "g", std::string(stringArguments.size(), 's'));
  uint32_t fieldsLength = static_cast<uint32_t>(m.bytes.size() - fieldsStart);
  std::memcpy(&m.bytes[12], &fieldsLength, 4);
  m.pad(8);
  m.bytes.insert(m.bytes.end(), body.bytes.begin(), body.bytes.end());
  return m.bytes;
}

uint32_t readU32(const std::vector<uint8_t>& b, std::size_t at) {
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 | static_cast<uint32_t>(b[at + 2]) << 16 |
         static_cast<uint32_t>(b[at + 3]) << 24;
}

struct Reply {
  uint8_t type = 0;
  uint32_t replySerial = 0;
  std::size_t bodyStart = 0, end = 0;
};

// The first whole message at the start of `b` (little-endian only: the bus answers in the caller's order).
std::optional<Reply> firstMessage(const std::vector<uint8_t>& b) {
  if (b.size() < 16 || b[0] != 'l') return std::nullopt;
  std::size_t fieldsLength = readU32(b, 12);
  // The fields are padded up to a multiple of 8 before the body: with 61 bytes of fields, 77
  // becomes 80.
  std::size_t bodyStart = (16 + fieldsLength + 7) / 8 * 8;
  Reply reply{b[1], 0, bodyStart, bodyStart + readU32(b, 4)};
  if (b.size() < reply.end) return std::nullopt;
  std::size_t at = 16;
  while (at < 16 + fieldsLength) {
    at = (at + 7) / 8 * 8;
    uint8_t code = b[at];
    uint8_t typeLength = b[at + 1];
    char type = static_cast<char>(b[at + 2]);
    at += 3 + typeLength;
    if (type == 'u') {
      at = (at + 3) / 4 * 4;
      // Field 5 is the serial of the call being answered; it stays 0 in a message that carries
      // none, such as a signal.
      if (code == 5) reply.replySerial = readU32(b, at);
      at += 4;
    } else if (type == 's' || type == 'o') {
      at = (at + 3) / 4 * 4;
      at += 4 + readU32(b, at) + 1;
    } else if (type == 'g') {
      at += 1 + b[at] + 1;
    } else {
      return std::nullopt;
    }
  }
  return reply;
}

// The boolean in a Get reply's body: a variant of signature "b".
bool variantBoolean(const std::vector<uint8_t>& b, const Reply& reply) {
  // The value is aligned to 4 after its signature, and a boolean takes 32 bits: 1, 'b', 0, 0, 1,
  // 0, 0, 0 is true.
  std::size_t at = reply.bodyStart;
  if (reply.end < at + 8 || b[at] != 1 || b[at + 1] != 'b') return false;
  return readU32(b, at + 4) != 0;
}

class Socket {
 public:
  explicit Socket(int fd) : fd(fd) {}
  ~Socket() {
    if (fd >= 0) close(fd);
  }
  int fd;
};

}  // namespace

// True when at least one of the two properties reads true. A failed connection, a refused
// authentication or a timeout while waiting for replies gives false, just as if the technology
// were off.
bool assistiveTechnologyOn(int timeoutMs) {
  const char* off = std::getenv("NO_AT_BRIDGE");
  if (off && std::strcmp(off, "1") == 0) return false;
  std::optional<BusSocket> bus;
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS")) bus = busSocketOf(address);
  if (!bus) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime) return false;
    bus = BusSocket{std::string(runtime) + "/bus", false};
  }
  sockaddr_un where{};
  where.sun_family = AF_UNIX;
  // An abstract name has a zero byte in front, which takes one place. With `>=`, a file path
  // leaves room for its closing zero, already there because `where` is zeroed.
  if (bus->path.size() + (bus->abstract ? 1 : 0) >= sizeof(where.sun_path)) return false;
  std::memcpy(where.sun_path + (bus->abstract ? 1 : 0), bus->path.data(), bus->path.size());
  // The exact length matters for an abstract name, where trailing zeros would count as part of the
  // name.
  auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + bus->path.size() + (bus->abstract ? 1 : 0));
  Socket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (socket.fd < 0 || connect(socket.fd, reinterpret_cast<sockaddr*>(&where), length) != 0) return false;

  // One deadline for all the waits together, so replies that trickle in do not extend it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  std::vector<uint8_t> in;
  auto receive = [&]() {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{socket.fd, POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    uint8_t buffer[4096];
    ssize_t got = read(socket.fd, buffer, sizeof buffer);
    if (got <= 0) return false;
    in.insert(in.end(), buffer, buffer + got);
    return true;
  };
  auto send = [&](const std::vector<uint8_t>& bytes) {
    // MSG_NOSIGNAL turns a closed connection into an error instead of a SIGPIPE that would end the
    // game. A partial send counts as failure.
    return ::send(socket.fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  };

  std::string uid = std::to_string(getuid()), hex;
  // EXTERNAL takes the user id as the hex of its decimal digits: 1000 becomes "31303030".
  for (char c : uid) {
    static const char digits[] = "0123456789abcdef";
    hex += digits[(c >> 4) & 15];
    hex += digits[c & 15];
  }
  // The protocol wants a single zero byte before the first command.
  std::string auth = std::string(1, '\0') + "AUTH EXTERNAL " + hex + "\r\n";
  if (!send(std::vector<uint8_t>(auth.begin(), auth.end()))) return false;
  // The answer may arrive in pieces, so reading goes on until a line end closes it.
  while (in.size() < 2 || in[in.size() - 2] != '\r' || in.back() != '\n')
    if (!receive()) return false;
  if (in.size() < 3 || std::memcmp(in.data(), "OK ", 3) != 0) return false;
  in.clear();

  std::string begin = "BEGIN\r\n";
  std::vector<uint8_t> out(begin.begin(), begin.end());
  auto append = [&](const std::vector<uint8_t>& message) { out.insert(out.end(), message.begin(), message.end()); };
  // The bus requires Hello as the first message on a connection, so it goes ahead of the Get
  // calls.
  append(methodCall(1, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello", {}));
  for (uint32_t serial : {2u, 3u})
    append(methodCall(serial, "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Get",
                      {"org.a11y.Status", serial == 2 ? "IsEnabled" : "ScreenReaderEnabled"}));
  if (!send(out)) return false;

  int answered = 0;
  bool on = false;
  while (answered < 2) {
    std::optional<Reply> reply = firstMessage(in);
    if (!reply) {
      if (!receive()) return false;
      continue;
    }
    // Hello's reply and signals are dropped uncounted. An error reply counts as an answer but
    // leaves `on` as it was, so a missing property does not hold up the loop.
    if (reply->replySerial == 2 || reply->replySerial == 3) {
      ++answered;
      if (reply->type == 2) on = on || variantBoolean(in, *reply);
    }
    // One read can bring several messages; what follows this one stays and is parsed before more
    // is received.
    in.erase(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(reply->end));
  }
  return on;
}

}  // namespace crossnumber
