// A limit on the window's start-up: a display that accepts the connection and then never answers (or a
// compositor that never lets the window be shown) would leave a display library waiting for an answer, a process
// with no window that nothing ends. Past the limit the process ends with one line and status 1.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace crossnumber {

class StartupDeadline {
 public:
  explicit StartupDeadline(std::chrono::milliseconds limit);
  // Met, whether the start-up succeeded or threw.
  ~StartupDeadline();
  StartupDeadline(const StartupDeadline&) = delete;
  StartupDeadline& operator=(const StartupDeadline&) = delete;

  // The window is up: the limit no longer applies.
  void met();

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool met_ = false;
  std::thread watcher_;
};

}  // namespace crossnumber
