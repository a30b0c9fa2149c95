// Where a failing display operation is decided: before the run-wide policy is installed a failure ends
// the run; afterwards the failed operation is simply abandoned and the caller goes on.
#pragma once

#include <stdexcept>
#include <string>

#include "Status.h"

namespace crossnumber {

// Thrown for a failure before the policy is installed; the entry point reports it and exits non-zero.
class FatalDisplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FailurePolicy {
 public:
  void install() { installed_ = true; }

  // Every service reports its failures here and returns the result to its caller.
  Status fail(const char* operation, const char* reason) {
    if (!installed_) throw FatalDisplayError(std::string(operation) + ": " + reason);
    return Status::failed;
  }

 private:
  bool installed_ = false;
};

// Where the game's routines hand the result of every operation: they never react to a failure
// themselves. Before install() a failure has already ended the run; afterwards the failed operation is
// simply abandoned and the routine goes on with its next one.
inline void leaveToPolicy(Status) {}

}  // namespace crossnumber
