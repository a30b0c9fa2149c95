// What every desktop backend throws when its window cannot be opened, so that the next one can be tried.
#pragma once

#include <stdexcept>

namespace crossnumber {

// No window could be opened; the text names the cause.
class WindowUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace crossnumber
