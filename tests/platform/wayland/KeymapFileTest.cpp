// The keymap's file read only when it holds the size claimed for it, up to the bound, and closed in every
// case: an empty file claiming 4096 bytes, a 1 GiB claim on a small keymap, a pipe, a closed descriptor.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "platform/wayland/CompositorBounds.h"
#include "platform/wayland/KeymapFile.h"

using namespace crossnumber;

namespace {

// Hands descriptors to readKeymapFile with a claimed size and checks the text or refusal that
// comes back. The files live in memory, and writing leaves their offset at the end, so the reader
// can't count on starting at byte 0. Ownership passes with the call: the tests close only the
// pipe's write end themselves.
int fileWith(const std::string& bytes) {
  int fd = ::memfd_create("keymap-test", MFD_CLOEXEC);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  return fd;
}

// F_GETFD fails on a closed descriptor. Ask before anything else is opened, since the kernel may
// give the same number out again.
bool isOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

TEST(KeymapFile, ReadsOnlyWhatTheFileReallyHolds) {
  const std::string keymap = "xkb_keymap { };";
  const struct {
    const char* label;
    std::string contents;
    // The keymap is 15 bytes, so a claim of 15 is read and 16 refused.
    uint32_t claimed;
    bool read;
  } cases[] = {
      {"the size claimed", keymap, static_cast<uint32_t>(keymap.size()), true},
      {"less than the file holds", keymap + std::string(100, '\0'), static_cast<uint32_t>(keymap.size()), true},
      {"an empty file claiming 4096 bytes", "", 4096, false},
      {"a 1 GiB claim on a small keymap", keymap, 1u << 30, false},
      {"one byte more than the file", keymap, static_cast<uint32_t>(keymap.size() + 1), false},
      {"past the bound, though the file holds it", std::string(maxKeymapBytes + 1, 'x'), maxKeymapBytes + 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    int fd = fileWith(c.contents);
    KeymapText text = readKeymapFile(fd, c.claimed);
    EXPECT_FALSE(isOpen(fd)) << "the descriptor was left open";
    EXPECT_EQ(text.text.has_value(), c.read);
    if (c.read) {
      // With 115 bytes in the file and 15 claimed, the text ends before the zero padding.
      EXPECT_EQ(*text.text, c.contents.substr(0, c.claimed));
      EXPECT_TRUE(text.refusal.empty());
    } else {
      EXPECT_NE(text.refusal.find(std::to_string(c.claimed) + " bytes claimed"), std::string::npos) << text.refusal;
    }
  }
}

TEST(KeymapFile, RefusesWhatIsNoFile) {
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  // Three bytes wait and three are claimed, so the size alone gives no reason to refuse.
  ASSERT_EQ(::write(pipeEnds[1], "xkb", 3), 3);
  KeymapText fromPipe = readKeymapFile(pipeEnds[0], 3);
  EXPECT_FALSE(fromPipe.text);
  EXPECT_FALSE(isOpen(pipeEnds[0]));
  ::close(pipeEnds[1]);
  EXPECT_FALSE(readKeymapFile(-1, 10).text);
}

}  // namespace
