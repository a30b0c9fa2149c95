// The desktop's accessibility module: the game's window as an ATK tree, put on the accessibility bus by
// atk-bridge. Loaded by the game (dlopen) only when assistive technology is on, so a plain start maps none
// of GLib, ATK or D-Bus.
//
// ATK and atk-bridge run on a GLib main loop. The game's own loop waits in poll() on the window's
// connection and must not be driven by GLib's, nor wait for a screen reader's calls, so the module keeps
// a thread of its own: every ATK object is made, changed and read there only (atk-bridge answers the bus
// from that loop), and the game hands it copies of the words it made, through a queue, never a pointer
// into its state.
#include <atk-bridge.h>
#include <atk/atk.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <variant>

#include "AccessibleScreen.h"
#include "AtkNodes.h"

namespace crossnumber {

namespace {

using atk::Kind;
using atk::makeObject;
using atk::nodeOf;

AtkObject* rootObject = nullptr;  // the application, what atk_get_root gives atk-bridge

// --- the toolkit's part of ATK: the root, and event listeners as signal emission hooks --------------
AtkObject* getRoot() { return rootObject; }
const gchar* toolkitName() { return "crossnumber"; }
const gchar* toolkitVersion() { return "1"; }

struct Listener {
  guint signal;
  gulong hook;
};
std::vector<Listener> listeners;  // id - 1 -> the hook

// "Gtk:AtkObject:state-change" or "Atk:AtkWindow:activate": a type's signal. The GAIL-style
// "window:activate" is refused, so that atk-bridge asks for AtkWindow's own signal.
guint addGlobalListener(GSignalEmissionHook listener, const gchar* eventType) {
  gchar** parts = g_strsplit(eventType, ":", 3);
  guint id = 0;
  if (parts[0] && parts[1] && parts[2]) {
    GType type = g_type_from_name(parts[1]);
    if (type) {
      gpointer ref = G_TYPE_IS_INTERFACE(type) ? g_type_default_interface_ref(type) : g_type_class_ref(type);
      guint signal = g_signal_lookup(parts[2], type);
      if (signal) {
        gulong hook = g_signal_add_emission_hook(signal, 0, listener, g_strdup(eventType), g_free);
        listeners.push_back({signal, hook});
        id = static_cast<guint>(listeners.size());
      }
      (void)ref;  // kept: the signals live as long as their type's class
    }
  }
  g_strfreev(parts);
  return id;
}

void removeGlobalListener(guint id) {
  if (id == 0 || id > listeners.size() || !listeners[id - 1].hook) return;
  g_signal_remove_emission_hook(listeners[id - 1].signal, listeners[id - 1].hook);
  listeners[id - 1].hook = 0;
}

void takeToolkitPart() {
  auto* util = ATK_UTIL_CLASS(g_type_class_ref(ATK_TYPE_UTIL));
  util->get_root = getRoot;
  util->get_toolkit_name = toolkitName;
  util->get_toolkit_version = toolkitVersion;
  util->add_global_event_listener = addGlobalListener;
  util->remove_global_event_listener = removeGlobalListener;
}

// --- the tree ----------------------------------------------------------------------------------------
class Tree {
 public:
  Tree(const std::string& name, int settleMs) : settleMs_(settleMs) {
    app_ = makeObject(Kind::plain, ATK_ROLE_APPLICATION, name);
    frame_ = makeObject(Kind::window, ATK_ROLE_FRAME, name);
    nodeOf(frame_).active = true;
    atk::setChildren(app_, {frame_});
    rootObject = app_;
  }
  ~Tree() {
    cancelWait();
    g_object_unref(app_);
  }

  void windowShown() { g_signal_emit_by_name(frame_, "activate"); }

  void show(const AccessibleChange& change) {
    const AccessibleScreen& screen = change.screen;
    const bool newScreen = !shown_ || shown_->kind != screen.kind;
    if (newScreen) build(screen);
    fill(screen);
    shown_ = screen;
    if (newScreen) {
      // Said with the focus's arrival: the words are the new focus's description before it comes.
      cancelWait();
      AtkObject* focus = focusOf(screen);
      atk::setDescription(focus, change.say);
      atk::setFocused(focus, true);
      focused_ = focus;
      return;
    }
    if (!change.changed) return;
    cancelWait();
    if (!change.say.empty()) {
      say(change.say);
    } else if (!change.sayWhenStill.empty()) {
      // A move alone: said once the cursor has stood still, so a held arrow is heard where it stops.
      still_ = change.sayWhenStill;
      wait_ = g_timeout_add(static_cast<guint>(settleMs_), &Tree::settled, this);
    }
  }

  // Said through the focus's description, which a screen reader presents as a message when the focus's
  // description changes; cleared first, so that the same words twice are said twice.
  void say(const std::string& words) {
    if (!focused_ || words.empty()) return;
    atk::setDescription(focused_, "");
    atk::setDescription(focused_, words);
  }

 private:
  static gboolean settled(gpointer self) {
    auto* tree = static_cast<Tree*>(self);
    tree->wait_ = 0;
    tree->say(tree->still_);
    return G_SOURCE_REMOVE;
  }
  void cancelWait() {
    if (wait_) g_source_remove(wait_);
    wait_ = 0;
  }

  AtkObject* textObject(const std::string& name) {
    AtkObject* text = makeObject(Kind::text, ATK_ROLE_TEXT, name);
    nodeOf(text).readOnly = true;
    nodeOf(text).multiLine = true;
    return text;
  }

  void build(const AccessibleScreen& screen) {
    focused_ = nullptr;
    table_ = nullptr;
    text_ = textObject(screen.heading);
    std::vector<AtkObject*> children;
    if (screen.table) {
      table_ = makeObject(Kind::table, ATK_ROLE_TABLE, screen.table->name);
      atk::Node& table = nodeOf(table_);
      table.columns = accessibleGridSize;
      std::vector<AtkObject*> cells;
      for (int i = 0; i < accessibleGridSize * accessibleGridSize; ++i) {
        AtkObject* cell = makeObject(Kind::text, ATK_ROLE_TABLE_CELL, "");
        nodeOf(cell).selectable = screen.kind == AccessibleScreenKind::board;
        cells.push_back(cell);
      }
      for (int i = 0; i < accessibleGridSize; ++i) {
        table.columnHeaders.push_back(makeObject(Kind::plain, ATK_ROLE_COLUMN_HEADER, ""));
        cells.push_back(table.columnHeaders.back());
      }
      for (int i = 0; i < accessibleGridSize; ++i) {
        table.rowHeaders.push_back(makeObject(Kind::plain, ATK_ROLE_ROW_HEADER, ""));
        cells.push_back(table.rowHeaders.back());
      }
      atk::setChildren(table_, std::move(cells));
      nodeOf(table_).focusable = true;
      children.push_back(table_);
    } else {
      nodeOf(text_).focusable = true;
    }
    children.push_back(text_);
    atk::setChildren(frame_, std::move(children));
  }

  void fill(const AccessibleScreen& screen) {
    std::string lines;
    for (const std::string& line : screen.lines) lines += (lines.empty() ? "" : "\n") + line;
    atk::setText(text_, lines);
    if (!table_ || !screen.table) return;
    const AccessibleTable& words = *screen.table;
    atk::setName(table_, words.name);
    atk::Node& table = nodeOf(table_);
    constexpr auto size = static_cast<std::size_t>(accessibleGridSize);
    for (std::size_t r = 0; r < size; ++r) {
      atk::setName(table.columnHeaders[r], words.columnHeaders[r]);
      atk::setName(table.rowHeaders[r], words.rowHeaders[r]);
      for (std::size_t c = 0; c < size; ++c) {
        AtkObject* cell = table.children[r * size + c];
        const AccessibleCell& cellWords = words.cells[r][c];
        atk::setName(cell, cellWords.name);
        // Its change is heard as the table's message (say): a text event from a cell would have Orca take
        // the cell for the focus, and the message to the table go unheard.
        atk::setText(cell, cellWords.text, false);
        atk::setReadOnly(cell, cellWords.readOnly);
        atk::setSelected(cell,
                         static_cast<int>(r) + 1 == words.cursorRow && static_cast<int>(c) + 1 == words.cursorColumn);
      }
    }
  }

  // The focus of a screen: the board's table (its selected cell the cursor's) or the solved one, else the
  // screen's text. The table keeps the focus as the cursor moves, as a grid with an active cell does, so
  // that what a screen reader says of a move is the game's words, not its own reading of a new focus.
  AtkObject* focusOf(const AccessibleScreen& screen) const { return screen.table && table_ ? table_ : text_; }

  int settleMs_;
  AtkObject* app_;
  AtkObject* frame_;
  AtkObject* table_ = nullptr;
  AtkObject* text_ = nullptr;
  AtkObject* focused_ = nullptr;
  guint wait_ = 0;
  std::string still_;  // the move waiting to be said
  std::optional<AccessibleScreen> shown_;
};

// --- the thread ---------------------------------------------------------------------------------------
class AtkWindow : public AccessibleWindow {
 public:
  AtkWindow(std::string name, int settleMs) : name_(std::move(name)), settleMs_(settleMs) {
    thread_ = std::thread([this] { run(); });
    std::unique_lock lock(mutex_);
    started_.wait(lock, [this] { return state_ != State::starting; });
  }
  ~AtkWindow() override {
    {
      std::lock_guard lock(mutex_);
      if (state_ == State::running) g_idle_add(&AtkWindow::quit, this);
    }
    if (thread_.joinable()) thread_.join();
  }
  bool running() const { return state_ == State::running; }

  void show(const AccessibleChange& change) override { post(change); }
  void say(const std::string& words) override { post(words); }

 private:
  using Item = std::variant<AccessibleChange, std::string>;
  enum class State { starting, running, failed };

  void post(Item item) {
    std::lock_guard lock(mutex_);
    if (state_ != State::running) return;
    bool idle = queue_.empty();
    queue_.push_back(std::move(item));
    if (idle) g_idle_add(&AtkWindow::drain, this);
  }

  static gboolean drain(gpointer self) {
    auto* window = static_cast<AtkWindow*>(self);
    std::deque<Item> items;
    {
      std::lock_guard lock(window->mutex_);
      items.swap(window->queue_);
    }
    for (Item& item : items) {
      if (auto* change = std::get_if<AccessibleChange>(&item))
        window->tree_->show(*change);
      else
        window->tree_->say(std::get<std::string>(item));
    }
    return G_SOURCE_REMOVE;
  }

  static gboolean quit(gpointer self) {
    g_main_loop_quit(static_cast<AtkWindow*>(self)->loop_);
    return G_SOURCE_REMOVE;
  }

  void run() {
    takeToolkitPart();
    tree_ = std::make_unique<Tree>(name_, settleMs_);
    loop_ = g_main_loop_new(nullptr, FALSE);
    bool bridged = atk_bridge_adaptor_init(nullptr, nullptr) == 0;
    {
      std::lock_guard lock(mutex_);
      state_ = bridged ? State::running : State::failed;
    }
    started_.notify_all();
    if (bridged) {
      tree_->windowShown();
      g_main_loop_run(loop_);
      atk_bridge_adaptor_cleanup();
    }
    tree_.reset();
    g_main_loop_unref(loop_);
  }

  std::string name_;
  int settleMs_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable started_;
  State state_ = State::starting;
  std::deque<Item> queue_;
  GMainLoop* loop_ = nullptr;
  std::unique_ptr<Tree> tree_;
};

}  // namespace

}  // namespace crossnumber

extern "C" __attribute__((visibility("default"))) crossnumber::AccessibleWindow* crossnumberStartAccessibleWindow(
    const char* name, int settleMs) {
  auto window = std::make_unique<crossnumber::AtkWindow>(name, settleMs);
  return window->running() ? window.release() : nullptr;
}
