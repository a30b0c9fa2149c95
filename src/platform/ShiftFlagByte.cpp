// The shift-flag byte a backend keeps.
#include "ShiftFlagByte.h"

namespace crossnumber {

void ShiftFlagByte::takeHostLocks(uint8_t known, uint8_t on) {
  if (!followsHost_) return;
  flags_ = static_cast<uint8_t>((flags_ & ~known) | (on & known));
}

}  // namespace crossnumber
