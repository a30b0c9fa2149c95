// The publisher named on the title screen, the banner, the advertisement panel and the closing notice.
// One invented publisher throughout: Ewart Pellinger's DRAMMELWICK imprint in Saskatchewan.
#pragma once

#include <array>
#include <string_view>

namespace crossnumber {

namespace publisher {

// Title screen, row 13: exactly 33 characters.
inline constexpr std::string_view copyrightLine = "Copyright 1995 by Ewart Pellinger";

// The rights holder as the banner letters it, in capitals.
inline constexpr std::string_view bannerHolder = "E. PELLINGER";

// Advertisement panel, rows 20 to 23: 29 bytes each, centred.
inline constexpr std::array<std::string_view, 4> advertContactLines = {
    "       Ewart Pellinger       ",
    "       418 Thistle Lane      ",
    "   Brackenfold, SK  S0Z 9Z9  ",
    "            Canada           ",
};

// Closing notice, rows 7 to 11: 34 bytes each, centred.
inline constexpr std::array<std::string_view, 5> noticeLines = {
    "   Ewart Pellinger's DRAMMELWICK  ", " 418 Thistle Lane, Brackenfold, SK", "              S0Z 9Z9             ",
    "              Canada              ", "  Internet: pellinger@example.com ",
};

}  // namespace publisher

}  // namespace crossnumber
