// The start-up's watcher thread.
#include "StartupDeadline.h"

#include <unistd.h>

#include <string>

namespace crossnumber {

StartupDeadline::StartupDeadline(std::chrono::milliseconds limit) {
  watcher_ = std::thread([this, limit] {
    std::unique_lock lock(mutex_);
    if (changed_.wait_for(lock, limit, [this] { return met_; })) return;
    std::string line = "crossnumber: cannot open a window: the display gave none within " +
                       std::to_string(limit.count() / 1000) + " s\n";
    ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size());
    (void)ignored;
    // The main thread is stuck waiting for the display: nothing else can end the run.
    _exit(1);
  });
}

StartupDeadline::~StartupDeadline() {
  met();
  if (watcher_.joinable()) watcher_.join();
}

void StartupDeadline::met() {
  {
    std::lock_guard lock(mutex_);
    met_ = true;
  }
  changed_.notify_all();
}

}  // namespace crossnumber
