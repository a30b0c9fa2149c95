// The headless platform: scripted keys and a virtual clock.
#include "HeadlessPlatform.h"

namespace crossnumber {

// Plays a queue of script entries against the program's calls: a poll first fires the markers at
// the front, then uses up one idle poll or key. Since present keeps only a pointer, a marker sees
// the memory as it is when the marker fires, and that memory must still exist then.
void HeadlessPlatform::addScript(std::string_view script) {
  for (auto& entry : parseKeyScript(script)) script_.push_back(std::move(entry));
}

void HeadlessPlatform::addKey(std::string key) { script_.push_back({ScriptEntry::Kind::key, std::move(key)}); }

void HeadlessPlatform::present(const DisplayMemory& memory) {
  lastShown_ = &memory;
  if (memory.version != shownVersion_) {
    shownVersion_ = memory.version;
    ++presents;
  }
}

void HeadlessPlatform::fireMarkers() {
  while (!script_.empty() && script_.front().kind == ScriptEntry::Kind::marker) {
    std::string name = std::move(script_.front().text);
    script_.pop_front();
    // A marker reached before the first present is dropped, not kept for later.
    if (onMarker && lastShown_) onMarker(name, *lastShown_);
  }
}

std::string HeadlessPlatform::takeKey() {
  ++polls;
  if (onPoll) onPoll();
  fireMarkers();
  lastPollEmpty_ = true;
  if (script_.empty()) {
    if (quitWhenScriptEnds) quitRequested_ = true;
    return "";
  }
  ScriptEntry entry = std::move(script_.front());
  script_.pop_front();
  if (entry.kind == ScriptEntry::Kind::idlePoll) return "";
  lastPollEmpty_ = false;
  ++keysDelivered;
  return entry.text;
}

void HeadlessPlatform::waitPasses(long passes) {
  // After a poll that delivered a key, markers stay queued until the next poll.
  if (lastPollEmpty_) fireMarkers();
  waits.push_back(passes);
  if (passes > 0) totalPasses += passes;
}

void HeadlessPlatform::finish(const DisplayMemory& memory) {
  present(memory);
  fireMarkers();
  finished = true;
  finalMemory = memory;
}

}  // namespace crossnumber
