// GObject boilerplate kept to what atk-bridge asks: children, index, states, text and table lookups.
#include "AtkNodes.h"

#include <algorithm>

namespace crossnumber::atk {

namespace {

// Bridges ATK's C callbacks to plain C++ data: an accessible object is a GObject derived from
// AtkObject that points at a Node, and the callbacks answer from that Node. makeObject asks typeOf
// for the type, registered on first use, and instance creation makes the Node that finalize later
// deletes. The text and table callbacks reach the same Node through nodeOf, so the setters at the
// end need only change it and emit the matching signal. Nothing here locks, neither the type
// caches nor the Nodes, so calls must stay on one thread.
struct CnObject {
  AtkObject parent;
  Node* node;
};
struct CnObjectClass {
  // First member, as in CnObject: GObject reads the start of the struct as the parent's class.
  AtkObjectClass parent;
};

GType cnObjectType();
#define CN_OBJECT(o) (reinterpret_cast<CnObject*>(o))

gint nChildren(AtkObject* object) { return static_cast<gint>(nodeOf(object).children.size()); }

AtkObject* refChild(AtkObject* object, gint index) {
  Node& node = nodeOf(object);
  if (index < 0 || index >= static_cast<gint>(node.children.size())) return nullptr;
  // The caller gets a reference of its own to release; without the extra one, its unref would use
  // up the reference that children holds.
  return ATK_OBJECT(g_object_ref(node.children[static_cast<std::size_t>(index)]));
}

// Searches the parent's list, so the answer follows setChildren at once. It is -1 without a parent
// or when the parent no longer lists the object. The parent must itself come from makeObject,
// since nodeOf casts unchecked.
gint indexInParent(AtkObject* object) {
  AtkObject* parent = atk_object_get_parent(object);
  if (!parent) return -1;
  const auto& siblings = nodeOf(parent).children;
  auto found = std::find(siblings.begin(), siblings.end(), object);
  return found == siblings.end() ? -1 : static_cast<gint>(found - siblings.begin());
}

// Builds a fresh set on each call, which the caller owns. Four states are fixed; the others mirror
// the Node's flags.
AtkStateSet* refStateSet(AtkObject* object) {
  Node& node = nodeOf(object);
  AtkStateSet* states = atk_state_set_new();
  for (AtkStateType state : {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_VISIBLE, ATK_STATE_SHOWING})
    atk_state_set_add_state(states, state);
  if (node.focusable) atk_state_set_add_state(states, ATK_STATE_FOCUSABLE);
  if (node.focused) atk_state_set_add_state(states, ATK_STATE_FOCUSED);
  if (node.readOnly) atk_state_set_add_state(states, ATK_STATE_READ_ONLY);
  if (node.active) atk_state_set_add_state(states, ATK_STATE_ACTIVE);
  if (node.multiLine) atk_state_set_add_state(states, ATK_STATE_MULTI_LINE);
  if (node.selectable) atk_state_set_add_state(states, ATK_STATE_SELECTABLE);
  if (node.selected) atk_state_set_add_state(states, ATK_STATE_SELECTED);
  return states;
}

GObjectClass* atkObjectClass = nullptr;  // AtkObject's, whose finalize ends ours

// Runs when the last reference goes. Headers are not released separately, because columnHeaders
// and rowHeaders only borrow references that children owns. The parent class's finalize comes
// last, as it takes down the AtkObject part.
void finalize(GObject* object) {
  Node* node = CN_OBJECT(object)->node;
  for (AtkObject* child : node->children) g_object_unref(child);
  delete node;
  atkObjectClass->finalize(object);
}

void classInit(gpointer klass, gpointer) {
  atkObjectClass = G_OBJECT_CLASS(g_type_class_peek_parent(klass));
  AtkObjectClass* atkClass = ATK_OBJECT_CLASS(klass);
  atkClass->get_n_children = nChildren;
  atkClass->ref_child = refChild;
  atkClass->get_index_in_parent = indexInParent;
  atkClass->ref_state_set = refStateSet;
  G_OBJECT_CLASS(klass)->finalize = finalize;
}

// GObject runs this for instances of the derived types too, so nodeOf works as soon as
// g_object_new returns.
void instanceInit(GTypeInstance* instance, gpointer) { CN_OBJECT(instance)->node = new Node; }

GType cnObjectType() {
  static GType type = 0;
  if (!type) {
    GTypeInfo info{};
    info.class_size = sizeof(CnObjectClass);
    info.class_init = classInit;
    info.instance_size = sizeof(CnObject);
    info.instance_init = instanceInit;
    type = g_type_register_static(ATK_TYPE_OBJECT, "CrossnumberAccessible", &info, GTypeFlags{});
  }
  return type;
}

// --- text: the node's text as characters, every boundary but a character's being the whole text ------
glong characterCount(const Node& node) { return g_utf8_strlen(node.text.c_str(), -1); }

// Offsets count characters, not bytes: in "é1", 0 to 1 copies two bytes. A negative or too large
// end means the end of the text. The end is settled first because clamp needs its upper bound to
// be at least 0; a start beyond it gives an empty string. The caller frees the copy with g_free.
gchar* textBetween(const Node& node, gint start, gint end) {
  glong count = characterCount(node);
  if (end < 0 || end > count) end = static_cast<gint>(count);
  start = std::clamp(start, 0, end);
  const gchar* from = g_utf8_offset_to_pointer(node.text.c_str(), start);
  const gchar* to = g_utf8_offset_to_pointer(node.text.c_str(), end);
  return g_strndup(from, static_cast<gsize>(to - from));
}

gchar* getText(AtkText* text, gint start, gint end) { return textBetween(nodeOf(ATK_OBJECT(text)), start, end); }
gint getCharacterCount(AtkText* text) { return static_cast<gint>(characterCount(nodeOf(ATK_OBJECT(text)))); }
gunichar getCharacterAt(AtkText* text, gint offset) {
  const Node& node = nodeOf(ATK_OBJECT(text));
  if (offset < 0 || offset >= characterCount(node)) return 0;
  return g_utf8_get_char(g_utf8_offset_to_pointer(node.text.c_str(), offset));
}
gint getCaretOffset(AtkText*) { return 0; }

// Writes the range found to start and end, which must not be null, and returns its text for the
// caller to free. An offset past the end gives an empty string by character and the last line by
// line.
gchar* stringAt(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start, gint* end) {
  const Node& node = nodeOf(ATK_OBJECT(text));
  gint count = static_cast<gint>(characterCount(node));
  if (granularity == ATK_TEXT_GRANULARITY_CHAR) {
    *start = std::clamp(offset, 0, count);
    *end = std::min(*start + 1, count);
  } else if (granularity == ATK_TEXT_GRANULARITY_LINE) {
    // Lines are parted by newlines.
    const char* all = node.text.c_str();
    gint lineStart = 0, at = 0;
    for (const char* p = all; *p; p = g_utf8_next_char(p), ++at) {
      // Tested before the newline, so a newline belongs to the line it ends. In "12\n34", offset 2
      // stops with lineStart 0 and yields 0 to 3, "12\n"; offset 3 has passed the newline and
      // yields 3 to 5, "34".
      if (at >= offset) break;
      if (*p == '\n') lineStart = at + 1;
    }
    gint lineEnd = lineStart;
    for (const char* p = g_utf8_offset_to_pointer(all, lineStart); *p && *p != '\n'; p = g_utf8_next_char(p)) ++lineEnd;
    *start = lineStart;
    *end = lineEnd < count ? lineEnd + 1 : lineEnd;
  } else {
    *start = 0;
    *end = count;
  }
  return textBetween(node, *start, *end);
}

gchar* textAtOffset(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end) {
  // Boundaries other than character and line, words and sentences included, become PARAGRAPH,
  // which stringAt answers with the whole text.
  AtkTextGranularity granularity = boundary == ATK_TEXT_BOUNDARY_CHAR ? ATK_TEXT_GRANULARITY_CHAR
                                   : boundary == ATK_TEXT_BOUNDARY_LINE_START || boundary == ATK_TEXT_BOUNDARY_LINE_END
                                       ? ATK_TEXT_GRANULARITY_LINE
                                       : ATK_TEXT_GRANULARITY_PARAGRAPH;
  return stringAt(text, offset, granularity, start, end);
}

void textInterfaceInit(gpointer iface, gpointer) {
  auto* text = static_cast<AtkTextIface*>(iface);
  text->get_text = getText;
  text->get_character_count = getCharacterCount;
  text->get_character_at_offset = getCharacterAt;
  text->get_caret_offset = getCaretOffset;
  text->get_text_at_offset = textAtOffset;
  text->get_string_at_offset = stringAt;
}

// --- table: 25 cells in reading order, each line's header --------------------------------------------
AtkObject* refAt(AtkTable* table, gint row, gint column) {
  Node& node = nodeOf(ATK_OBJECT(table));
  gint index = row * node.columns + column;
  // The column needs its own check: with 5 columns, row 0 column 5 would otherwise give index 5,
  // the first cell of row 1. The index limit keeps out the headers stored after the cells: row 5
  // column 0 is 25, the first column header.
  if (row < 0 || column < 0 || column >= node.columns || index >= static_cast<gint>(node.columns * node.columns))
    return nullptr;
  return refChild(ATK_OBJECT(table), index);
}
gint indexAt(AtkTable* table, gint row, gint column) { return row * nodeOf(ATK_OBJECT(table)).columns + column; }
// With 5 columns, index 17 is row 3, column 2. The max avoids dividing by zero while columns is
// still 0.
gint rowAtIndex(AtkTable* table, gint index) { return index / std::max(1, nodeOf(ATK_OBJECT(table)).columns); }
gint columnAtIndex(AtkTable* table, gint index) { return index % std::max(1, nodeOf(ATK_OBJECT(table)).columns); }
gint nLines(AtkTable* table) { return nodeOf(ATK_OBJECT(table)).columns; }
// Returns a borrowed pointer, unlike refAt, which adds a reference.
AtkObject* header(const std::vector<AtkObject*>& headers, gint at) {
  return at >= 0 && at < static_cast<gint>(headers.size()) ? headers[static_cast<std::size_t>(at)] : nullptr;
}
AtkObject* rowHeader(AtkTable* table, gint row) { return header(nodeOf(ATK_OBJECT(table)).rowHeaders, row); }
AtkObject* columnHeader(AtkTable* table, gint column) {
  return header(nodeOf(ATK_OBJECT(table)).columnHeaders, column);
}

void tableInterfaceInit(gpointer iface, gpointer) {
  auto* table = static_cast<AtkTableIface*>(iface);
  table->ref_at = refAt;
  table->get_index_at = indexAt;
  table->get_row_at_index = rowAtIndex;
  table->get_column_at_index = columnAtIndex;
  // One count serves both directions, as the table is square.
  table->get_n_rows = nLines;
  table->get_n_columns = nLines;
  table->get_row_header = rowHeader;
  table->get_column_header = columnHeader;
}

// AtkWindow brings signals and no methods to fill in.
void windowInterfaceInit(gpointer, gpointer) {}

GType typeOf(Kind kind) {
  // Indexed by Kind's value, with 0 for not yet registered. A new Kind needs room here, a name at
  // the same position below and a branch of its own, since the last else makes a window.
  static GType types[4] = {};
  auto at = static_cast<std::size_t>(kind);
  if (types[at]) return types[at];
  if (kind == Kind::plain) return types[at] = cnObjectType();
  static const char* names[] = {"", "CrossnumberText", "CrossnumberTable", "CrossnumberWindow"};
  // No class_init: the derived types inherit the callbacks. Running classInit for them would make
  // atkObjectClass our own base class, and finalize would call itself without end.
  GTypeInfo info{};
  info.class_size = sizeof(CnObjectClass);
  info.instance_size = sizeof(CnObject);
  types[at] = g_type_register_static(cnObjectType(), names[at], &info, GTypeFlags{});
  GInterfaceInfo iface{};
  if (kind == Kind::text) {
    iface.interface_init = textInterfaceInit;
    g_type_add_interface_static(types[at], ATK_TYPE_TEXT, &iface);
  } else if (kind == Kind::table) {
    iface.interface_init = tableInterfaceInit;
    g_type_add_interface_static(types[at], ATK_TYPE_TABLE, &iface);

  } else {
    iface.interface_init = windowInterfaceInit;
    g_type_add_interface_static(types[at], ATK_TYPE_WINDOW, &iface);
  }
  return types[at];
}

}  // namespace

// An unchecked cast: valid only for objects from makeObject, and the reference lasts as long as
// the object.
Node& nodeOf(AtkObject* object) { return *CN_OBJECT(object)->node; }

AtkObject* makeObject(Kind kind, AtkRole role, const std::string& name) {
  auto* object = ATK_OBJECT(g_object_new(typeOf(kind), nullptr));
  nodeOf(object).object = object;
  atk_object_set_role(object, role);
  atk_object_set_name(object, name.c_str());
  return object;
}

void setName(AtkObject* object, const std::string& name) {
  const char* now = atk_object_get_name(object);
  // The name is null until first set, and comparing a std::string with null is undefined. Equal
  // names are dropped because Tree::fill sets the names again on each show.
  if (!now || name != now) atk_object_set_name(object, name.c_str());
}

void setDescription(AtkObject* object, const std::string& description) {
  atk_object_set_description(object, description.c_str());
}

void setText(AtkObject* object, const std::string& text, bool tell) {
  Node& node = nodeOf(object);
  if (node.text == text) return;
  // Counted before the assignment, since characterCount reads the Node. Going from "12" to "345"
  // reports 2 characters deleted at 0, then 3 inserted at 0; an empty side sends no event.
  gint removed = static_cast<gint>(characterCount(node));
  node.text = text;
  if (!tell) return;
  if (removed) g_signal_emit_by_name(object, "text-changed::delete", 0, removed);
  gint added = static_cast<gint>(characterCount(node));
  if (added) g_signal_emit_by_name(object, "text-changed::insert", 0, added);
}

void setFocused(AtkObject* object, bool focused) {
  Node& node = nodeOf(object);
  if (node.focused == focused) return;
  // Stored before the notification, so a listener that asks for the state set sees the new value.
  // setReadOnly and setSelected keep the same order.
  node.focused = focused;
  atk_object_notify_state_change(object, ATK_STATE_FOCUSED, focused);
}

void setReadOnly(AtkObject* object, bool readOnly) {
  Node& node = nodeOf(object);
  if (node.readOnly == readOnly) return;
  node.readOnly = readOnly;
  atk_object_notify_state_change(object, ATK_STATE_READ_ONLY, readOnly);
}

void setSelected(AtkObject* object, bool selected) {
  Node& node = nodeOf(object);
  if (node.selected == selected) return;
  node.selected = selected;
  atk_object_notify_state_change(object, ATK_STATE_SELECTED, selected);
}

// Takes over the caller's references to the new children. The old list is moved aside and released
// only at the end, so the removal signals still carry live objects.
void setChildren(AtkObject* parent, std::vector<AtkObject*> children) {
  Node& node = nodeOf(parent);
  std::vector<AtkObject*> old = std::move(node.children);
  node.children.clear();
  // Backwards, so that removing one child leaves the indices still to be reported unchanged: three
  // children go as 2, 1, 0. An empty list skips the loop without the unsigned index wrapping.
  for (std::size_t i = old.size(); i-- > 0;) {
    g_signal_emit_by_name(parent, "children-changed::remove", static_cast<guint>(i), old[i]);
  }
  // Parents are set before the add signals, so a listener can already walk up from the new child.
  for (AtkObject* child : children) atk_object_set_parent(child, parent);
  node.children = std::move(children);
  for (std::size_t i = 0; i < node.children.size(); ++i)
    g_signal_emit_by_name(parent, "children-changed::add", static_cast<guint>(i), node.children[i]);
  for (AtkObject* child : old) g_object_unref(child);
}

}  // namespace crossnumber::atk
