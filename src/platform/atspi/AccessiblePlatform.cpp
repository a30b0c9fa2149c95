/*
 * Decides whether a window gets a reader in front of it, and carries the reader's output to an
 * interface that a shared module supplies. withAccessibility probes for assistive technology
 * first, then loads the module, looks up its entry point and starts it; if one of these steps does
 * not succeed, the caller gets its own window back. Otherwise an AccessiblePlatform takes over the
 * window and the listener, which remembers the last screen it handed over.
 */
#include "AccessiblePlatform.h"

#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "AccessibleScreen.h"
#include "AccessibleScreenOf.h"
#include "AssistiveTechnology.h"
#include "platform/process/GameModule.h"
#include "reader/ReaderPlatform.h"

namespace crossnumber {

namespace {

constexpr const char* moduleName = "crossnumber-atspi.so";
constexpr const char* windowName = "The KELVANTRO Crossnumber";

// Hands the module copies of the reader's words.
class ModuleListener : public ReaderListener {
 public:
  explicit ModuleListener(AccessibleWindow* window) : window_(window) {}
  // The listener owns the object the module made, and deleting it runs the module's code, so the
  // module must still be loaded here.
  ~ModuleListener() override { delete window_; }

  void screenChanged(const ScreenView& view, const Narrator::Said& said) override {
    AccessibleChange change;
    change.screen = accessibleScreenOf(view, last_ ? &*last_ : nullptr);
    change.changed = true;
    change.say = said.now;
    change.sayWhenStill = said.whenStill;
    last_ = change.screen;
    window_->show(change);
  }
  void say(const std::string& words) override { window_->say(words); }

 private:
  AccessibleWindow* window_;
  std::optional<AccessibleScreen> last_;
};

// Bases are built in declaration order, so a listener held in the first base exists when
// ReaderPlatform is given it; a plain member would be built too late.
struct ListenerHolder {
  explicit ListenerHolder(AccessibleWindow* window) : listener(window) {}
  ModuleListener listener;
};

// The listener outlives the reader platform in front of the window, which it is made before.
class AccessiblePlatform : private ListenerHolder, public ReaderPlatform {
 public:
  AccessiblePlatform(std::unique_ptr<Platform> window, AccessibleWindow* accessible)
      : ListenerHolder(accessible), ReaderPlatform(std::move(window), listener, [] {
          using namespace std::chrono;
          // The steady clock keeps intervals right when the system time is changed.
          return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
        }) {}
};

}  // namespace

std::unique_ptr<Platform> withAccessibility(std::unique_ptr<Platform> window) {
  if (!assistiveTechnologyOn()) return window;
  // Never closed: GLib's types cannot be unloaded, and the module's thread lives until the run ends.
  std::string error;
  void* module = openGameModule(moduleName, error);
  auto start = module ? reinterpret_cast<StartAccessibleWindow>(dlsym(module, startAccessibleWindowSymbol)) : nullptr;
  AccessibleWindow* accessible = start ? start(windowName, Narrator::settleMs) : nullptr;
  if (!accessible) {
    std::fprintf(stderr, "crossnumber: assistive technology is on, but the accessibility module did not start%s%s\n",
                 module ? "" : ": ", module ? "" : error.c_str());
    return window;
  }
  return std::make_unique<AccessiblePlatform>(std::move(window), accessible);
}

}  // namespace crossnumber
