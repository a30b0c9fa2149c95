// The two-byte strings pollKey gives for the cursor block: byte 0 and the key's scan code.
#pragma once

#include <string>

namespace keys {
inline const std::string up{'\0', char(72)};
inline const std::string down{'\0', char(80)};
inline const std::string left{'\0', char(75)};
inline const std::string right{'\0', char(77)};
}  // namespace keys
