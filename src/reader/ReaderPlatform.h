// A platform in front of another that follows the game for a screen reader: it reads the screen when the
// game has drawn what a key brought (at the next poll, and at the end), makes its view and the words of
// the change, and hands them to a listener; everything else goes to the platform behind.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "Narrator.h"
#include "ScreenView.h"
#include "display/Platform.h"

namespace crossnumber {

class ReaderListener {
 public:
  virtual ~ReaderListener() = default;
  // The screen reads differently: its view and what to say of the change.
  virtual void screenChanged(const ScreenView& view, const Narrator::Said& said) = 0;
  // Words no change of the screen brought (a key that changed nothing), to say at once.
  virtual void say(const std::string& words) = 0;
};

class ReaderPlatform : public Platform {
 public:
  // `nowMs` is the steady clock the narrator's waits are measured on.
  ReaderPlatform(std::unique_ptr<Platform> inner, ReaderListener& listener, std::function<double()> nowMs);

  void present(const DisplayMemory& memory) override;
  std::string takeKey() override;
  void waitForKey() override;
  void waitPasses(long passes) override { inner_->waitPasses(passes); }
  uint8_t readShiftFlags() override { return inner_->readShiftFlags(); }
  void writeShiftFlags(uint8_t flags) override { inner_->writeShiftFlags(flags); }
  bool quitRequested() const override { return inner_->quitRequested(); }
  void describeBoard(const BoardRecord& board) override;
  void finish(const DisplayMemory& memory) override;

 private:
  void readScreen();

  std::unique_ptr<Platform> inner_;
  ReaderListener& listener_;
  std::function<double()> nowMs_;
  Narrator narrator_;
  const DisplayMemory* memory_ = nullptr;
  uint64_t readVersion_ = ~uint64_t{0};
  std::optional<BoardRecord> board_;
  bool boardChanged_ = false;
  std::optional<ScreenView> view_;
};

}  // namespace crossnumber
