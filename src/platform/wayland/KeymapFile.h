// The text of a keymap a compositor hands over as a file descriptor and a size: read only when the file
// really holds that many bytes, and only up to maxKeymapBytes. Read, not mapped: a file cut short after
// the check then gives a short read, where a mapping would give SIGBUS.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace crossnumber {

struct KeymapText {
  std::optional<std::string> text;  // nothing when refused
  std::string refusal;              // why, for a refusal's line
};

// Closes `fd` in every case.
KeymapText readKeymapFile(int fd, uint32_t claimedSize);

// What a keyboard takes from a keymap event: the text; nothing (no keymap) for a format it does not read,
// an empty one, or one refused, whose refusal is said once (compositorRefusals). Closes `fd`.
std::string keymapOfEvent(bool xkbText, int fd, uint32_t size);

}  // namespace crossnumber
