#include "ReaderPlatform.h"

namespace crossnumber {

ReaderPlatform::ReaderPlatform(std::unique_ptr<Platform> inner, ReaderListener& listener, std::function<double()> nowMs)
    : inner_(std::move(inner)), listener_(listener), nowMs_(std::move(nowMs)) {}

void ReaderPlatform::present(const DisplayMemory& memory) {
  memory_ = &memory;
  inner_->present(memory);
}

// Only a drawn screen is read: the display memory's version tells whether anything was drawn since.
void ReaderPlatform::readScreen() {
  if (!memory_ || (memory_->version == readVersion_ && !boardChanged_)) return;
  readVersion_ = memory_->version;
  boardChanged_ = false;
  ScreenView view = screenViewOf(readText(*memory_), board_ ? &*board_ : nullptr);
  if (view_ && *view_ == view) return;
  view_ = view;
  listener_.screenChanged(view, narrator_.screenChanged(view, nowMs_()));
}

// Each poll comes after the game has drawn what the key before brought, and is cheap when nothing was.
std::string ReaderPlatform::takeKey() {
  readScreen();
  std::string key = inner_->takeKey();
  if (!key.empty()) narrator_.keyTaken(key);
  return key;
}

void ReaderPlatform::waitForKey() {
  readScreen();
  inner_->waitForKey();
}

void ReaderPlatform::describeBoard(const BoardRecord& board) {
  inner_->describeBoard(board);
  if (!board_ || !(*board_ == board)) boardChanged_ = true;
  board_ = board;
  std::string words = narrator_.boardHanded(board);
  if (!words.empty()) listener_.say(words);
}

void ReaderPlatform::finish(const DisplayMemory& memory) {
  memory_ = &memory;
  readScreen();
  inner_->finish(memory);
}

}  // namespace crossnumber
