// A puzzle's kept progress in memory, for games with the aids on the headless platform.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/ProgressStorage.h"

namespace crossnumber {

class MemoryStorage : public ProgressStorage {
 public:
  std::optional<std::string> fetch(int number) override {
    auto found = records.find(number);
    if (found == records.end()) return std::nullopt;
    return found->second;
  }
  void store(int number, std::string_view bytes) override { records[number] = std::string(bytes); }
  void setAside(int number, std::string_view reason) override {
    setAsideReasons.emplace_back(reason);
    records.erase(number);
  }
  bool forget(int number) override { return records.erase(number) > 0; }

  std::map<int, std::string> records;
  std::vector<std::string> setAsideReasons;
};

}  // namespace crossnumber
