// The accessibility tree's objects as ATK sees them: one GObject type per interface set (plain, text,
// table, window), each keeping its role, words, states and children in a C++ node. Used on the module's
// own thread only.
#pragma once

#include <atk/atk.h>

#include <string>
#include <vector>

namespace crossnumber::atk {

struct Node {
  AtkObject* object = nullptr;       // owns this node
  std::vector<AtkObject*> children;  // owned references
  std::string text;                  // an AtkText's contents, UTF-8
  bool focusable = false, focused = false, readOnly = false, active = false, multiLine = false;
  bool selectable = false, selected = false;
  // A table: its 25 cells are children 0 to 24 in reading order, then the column and row headers.
  std::vector<AtkObject*> columnHeaders, rowHeaders;
  int columns = 0;
};

enum class Kind { plain, text, table, window };

// A new object of `kind`, with one reference the caller owns.
AtkObject* makeObject(Kind kind, AtkRole role, const std::string& name);
Node& nodeOf(AtkObject* object);

// Changes that tell the bus: each emits the event a screen reader listens to, and only when something changed.
void setName(AtkObject* object, const std::string& name);
void setDescription(AtkObject* object, const std::string& description);
// `tell` false changes the text without an event, for a reader that hears of the change another way.
void setText(AtkObject* object, const std::string& text, bool tell = true);
void setFocused(AtkObject* object, bool focused);
void setReadOnly(AtkObject* object, bool readOnly);
void setSelected(AtkObject* object, bool selected);
// Replaces all children, telling the bus of each removed and added.
void setChildren(AtkObject* parent, std::vector<AtkObject*> children);

}  // namespace crossnumber::atk
