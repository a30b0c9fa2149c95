// The keymap's file, checked and read.
#include "KeymapFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "CompositorBounds.h"

namespace crossnumber {

namespace {

// Closes the descriptor on whichever return is taken, and also when building a string throws; a
// negative one is left alone.
struct ClosedOnReturn {
  int fd;
  ~ClosedOnReturn() {
    if (fd >= 0) ::close(fd);
  }
};

std::string refusalOf(uint32_t claimed, const std::string& why) {
  return "the compositor's keymap (" + std::to_string(claimed) + " bytes claimed) " + why +
         ": refused, the keys keep their US places";
}

}  // namespace

KeymapText readKeymapFile(int fd, uint32_t claimedSize) {
  ClosedOnReturn closer{fd};
  if (fd < 0) return {std::nullopt, refusalOf(claimedSize, "came without a file")};
  // Checked before the string is made, so the claim alone cannot make it allocate more than the
  // limit.
  if (claimedSize > maxKeymapBytes)
    return {std::nullopt, refusalOf(claimedSize, "is larger than " + std::to_string(maxKeymapBytes) + " bytes")};
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
    return {std::nullopt, refusalOf(claimedSize, "is no regular file")};
  // A longer file is accepted, but only the claimed bytes are read.
  if (status.st_size < static_cast<off_t>(claimedSize))
    return {std::nullopt, refusalOf(claimedSize, "is in a file of " + std::to_string(status.st_size) + " bytes")};
  std::string text(claimedSize, '\0');
  std::size_t got = 0;
  while (got < text.size()) {
    ssize_t n = ::pread(fd, text.data() + got, text.size() - got, static_cast<off_t>(got));
    // Reading at an explicit offset leaves the descriptor's own position untouched. A short read
    // goes on from `got`; an end of file before the claimed size, as when the file shrank after
    // fstat, is refused like an error.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return {std::nullopt, refusalOf(claimedSize, "could not be read whole")};
    got += static_cast<std::size_t>(n);
  }
  return {std::move(text), {}};
}

std::string keymapOfEvent(bool xkbText, int fd, uint32_t size) {
  // This path never reaches readKeymapFile, so it closes the descriptor itself; after that call it
  // must not be closed again.
  if (!xkbText || size == 0) {
    if (fd >= 0) ::close(fd);
    return {};
  }
  KeymapText read = readKeymapFile(fd, size);
  if (!read.text) {
    compositorRefusals().refuse(CompositorRefusals::Kind::keymap, read.refusal);
    return {};
  }
  return std::move(*read.text);
}

}  // namespace crossnumber
