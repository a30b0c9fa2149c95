// Where the player aids keep each puzzle's progress between runs. A platform only stores and fetches the
// bytes (a file per puzzle on the desktop, the browser's storage on the web page); what they mean is the
// game's (PuzzleProgress.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace crossnumber {

class ProgressStorage {
 public:
  virtual ~ProgressStorage() = default;

  // The bytes kept for puzzle `number`, or nothing when none are kept (or they cannot be read, which the
  // storage has said where it says such things).
  virtual std::optional<std::string> fetch(int number) = 0;

  // Keeps `bytes` as the whole record of puzzle `number`, replacing any before. A storage that cannot
  // says so once and lets play go on.
  virtual void store(int number, std::string_view bytes) = 0;

  // The record of `number` is damaged (`reason` says how): kept aside under another name, so that the
  // puzzle starts empty and nothing is lost, and said once.
  virtual void setAside(int number, std::string_view reason) = 0;

  // Drops the record of `number`; false when there was none.
  virtual bool forget(int number) = 0;
};

}  // namespace crossnumber
