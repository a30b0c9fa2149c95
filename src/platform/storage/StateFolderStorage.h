// The desktop's progress storage: one file per puzzle, puzzle-N.json, in the user's state folder
// ($XDG_STATE_HOME/crossnumber, by default ~/.local/state/crossnumber). A file is written whole to a
// temporary file of its own, synced and renamed over the old one, so that a crash or a second run of the
// same puzzle never leaves a torn file (the later save wins). Trouble is said in one line and play goes on.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "puzzle/ProgressStorage.h"

namespace crossnumber {

class StateFolderStorage : public ProgressStorage {
 public:
  using Say = std::function<void(const std::string& line)>;

  // `say` takes each line of trouble (without its line end).
  StateFolderStorage(std::filesystem::path folder, Say say);

  // The folder from the environment: $XDG_STATE_HOME/crossnumber when that is an absolute path, else
  // $HOME/.local/state/crossnumber; nothing when neither is set.
  static std::optional<std::filesystem::path> folderFromEnvironment(const char* xdgStateHome, const char* home);

  // Bytes read beyond this make a record too large: it is read no further.
  static constexpr std::size_t readLimit = 64 * 1024 + 1;

  std::optional<std::string> fetch(int number) override;
  void store(int number, std::string_view bytes) override;
  void setAside(int number, std::string_view reason) override;
  bool forget(int number) override;

  std::filesystem::path fileOf(int number) const;

 private:
  std::filesystem::path folder_;
  Say say_;
  bool toldCannotStore_ = false;
};

}  // namespace crossnumber
