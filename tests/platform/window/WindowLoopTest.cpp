// The loop both desktop windows share, against a protocol of the test's: what the protocol hands on
// reaches the keys and the shift-flag byte, buffers the display still holds keep their rows waiting,
// input that came while getting ready to sleep is acted upon at once, and a lost connection ends every
// wait, hides nothing and is told.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/Keyboard.h"
#include "platform/window/WindowLoop.h"

using namespace crossnumber;

namespace {

double clockMs = 0;
double testClock() { return clockMs; }

// A display that gives what the test queues, one batch per dispatch, and records what is asked of it.
class FakeProtocol : public WindowProtocol {
 public:
  struct Draw {
    RowSpan rows;
    bool whole;
  };
  std::deque<std::function<void(WindowInput&)>> batches;  // handed on, one per dispatch
  std::function<void()> onIdle;
  std::vector<Draw> draws;
  Drawn answer = Drawn::sent;
  int waits = 0, toggles = 0, hides = 0;
  bool closed = false;
  std::string lost;

  void dispatch(WindowInput& input) override {
    if (batches.empty()) return;
    auto batch = std::move(batches.front());
    batches.pop_front();
    batch(input);
  }
  void idle() override {
    if (onIdle) onIdle();
  }
  void wait(int timeoutMs, int) override {
    ++waits;
    // A wait without end with nothing to come would hang the test: it fails instead.
    if (timeoutMs < 0 && batches.empty()) {
      ADD_FAILURE() << "the loop slept with nothing to wake it";
      closed = true;
    }
    if (timeoutMs > 0) clockMs += timeoutMs;
  }
  Drawn draw(const ShownFrame&, RowSpan rows, bool whole) override {
    draws.push_back({rows, whole});
    return answer;
  }
  void toggleFullscreen() override { ++toggles; }
  void hide() override { ++hides; }
  bool closeWanted() const override { return closed; }
  std::string lostConnection() const override { return lost; }
  double frameIntervalMs() const override { return 10; }
};

KeyAction action(KeyAction::Kind kind) {
  KeyAction made;
  made.kind = kind;
  return made;
}

class WindowLoopTest : public testing::Test {
 protected:
  WindowLoopTest() {
    clockMs = 1000;
    auto owned = std::make_unique<FakeProtocol>();
    fake_ = owned.get();
    loop_ = std::make_unique<WindowLoop>(std::move(owned), &testClock);
  }
  FakeProtocol* fake_;
  std::unique_ptr<WindowLoop> loop_;
  DisplayMemory memory_;
};

TEST_F(WindowLoopTest, HandsKeysPressesAndLocksOn) {
  fake_->batches.push_back([](WindowInput& input) {
    KeyAction typed = action(KeyAction::Kind::text);
    typed.text = "7";
    input.keyAction(typed);
    KeyAction right = action(KeyAction::Kind::pcKey);
    right.key = PcKey::right;
    input.keyAction(right);
    input.pointerPress({100, 200});
    KeyAction numLock = action(KeyAction::Kind::lockKey);
    numLock.lockBit = numLockBit;
    input.keyAction(numLock);
    numLock.repeat = true;
    input.keyAction(numLock);  // a held lock key toggles once
    input.hostLocks(capsLockBit, capsLockBit);
  });
  EXPECT_EQ(loop_->takeKey(), "7");
  EXPECT_EQ(loop_->takeKey().size(), 2u);  // a scan code
  EXPECT_FALSE(loop_->takeKey().empty());  // the press
  EXPECT_EQ(loop_->readShiftFlags(), numLockBit | capsLockBit);
  EXPECT_EQ(loop_->takeKey(), "");
}

TEST_F(WindowLoopTest, FullscreenIsTheProtocolsAndRedrawsTheWholeWindow) {
  loop_->present(memory_);
  ASSERT_EQ(fake_->draws.size(), 1u);
  fake_->batches.push_back([](WindowInput& input) { input.keyAction(action(KeyAction::Kind::fullscreen)); });
  clockMs += 20;
  loop_->present(memory_);
  EXPECT_EQ(fake_->toggles, 1);
  ASSERT_EQ(fake_->draws.size(), 2u);
  EXPECT_TRUE(fake_->draws[1].whole);
  EXPECT_EQ(loop_->takeKey(), "");  // no key reaches the game
}

TEST_F(WindowLoopTest, RowsOfAHeldBufferWaitForTheNextPass) {
  loop_->present(memory_);
  fake_->answer = WindowProtocol::Drawn::held;
  for (int x = 0; x < frameWidth; ++x) memory_.pixel(x, 100) = 4;
  memory_.touch();
  clockMs += 20;
  loop_->present(memory_);
  ASSERT_FALSE(fake_->draws.empty());
  EXPECT_EQ(fake_->draws.back().rows.first, 100);
  EXPECT_EQ(fake_->draws.back().rows.last, 100);
  fake_->answer = WindowProtocol::Drawn::sent;
  for (int x = 0; x < frameWidth; ++x) memory_.pixel(x, 300) = 4;
  memory_.touch();
  clockMs += 20;
  loop_->present(memory_);
  // The row held back goes out with the new one.
  size_t drawn = fake_->draws.size();
  EXPECT_EQ(fake_->draws.back().rows.first, 100);
  EXPECT_EQ(fake_->draws.back().rows.last, 300);
  clockMs += 20;
  loop_->present(memory_);
  EXPECT_EQ(fake_->draws.size(), drawn);  // nothing new, nothing waiting
}

TEST_F(WindowLoopTest, InputThatCameWhileGettingReadyToSleepEndsTheWait) {
  loop_->present(memory_);
  // What the protocol read with a reply, or made ready while idle, comes with the dispatch before the
  // sleep: the key is taken without sleeping.
  fake_->onIdle = [this] {
    fake_->batches.push_back([](WindowInput& input) {
      KeyAction typed = action(KeyAction::Kind::text);
      typed.text = "q";
      input.keyAction(typed);
    });
    fake_->onIdle = nullptr;
  };
  loop_->waitForKey();
  EXPECT_EQ(fake_->waits, 0);
  EXPECT_EQ(loop_->takeKey(), "q");
}

TEST_F(WindowLoopTest, ALostConnectionEndsEveryWaitAndIsTold) {
  loop_->present(memory_);
  EXPECT_FALSE(loop_->quitRequested());
  EXPECT_EQ(loop_->lostConnection(), "");
  fake_->lost = "the X display :9";
  EXPECT_TRUE(loop_->quitRequested());
  loop_->waitForKey();
  loop_->waitPasses(100000);
  EXPECT_EQ(fake_->waits, 0);
  size_t drawn = fake_->draws.size();
  memory_.touch();
  clockMs += 20;
  loop_->present(memory_);
  EXPECT_EQ(fake_->draws.size(), drawn);  // nothing is drawn on a lost connection
  loop_->finish(memory_);
  EXPECT_EQ(fake_->hides, 0);
  EXPECT_EQ(loop_->lostConnection(), "the X display :9");
}

TEST_F(WindowLoopTest, AClosedWindowEndsTheRunAndIsHidden) {
  loop_->present(memory_);
  fake_->closed = true;
  EXPECT_TRUE(loop_->quitRequested());
  loop_->waitForKey();
  loop_->finish(memory_);
  EXPECT_EQ(fake_->hides, 1);
  EXPECT_EQ(loop_->lostConnection(), "");
}

TEST_F(WindowLoopTest, ABusyWaitSleepsTillItsEndWithKeysBuffered) {
  loop_->present(memory_);
  fake_->batches.push_back([](WindowInput& input) {
    KeyAction typed = action(KeyAction::Kind::text);
    typed.text = "5";
    input.keyAction(typed);
  });
  double started = clockMs;
  loop_->waitPasses(1000);  // 100 ms
  EXPECT_GE(clockMs - started, 100);
  EXPECT_EQ(loop_->takeKey(), "5");
}

}  // namespace
