// A screen's view and what to say about it, as one line of JSON for the web page's reader, which only
// places and announces what it is given: {"kind", "heading", "parts": [{"key", "lines": [{"words", "phrases"}]}
// or {"key": "board", "board": true}], "table": {"label", "corner", "columns", "rows": [{"name",
// "header", "cells": [{"words", "readOnly"}]}]} or null, "caption", "prompt", "cursor": [row, column],
// "changed", "say", "sayWhenStill", "stillAt": [row, column]}. `changed` says that the view differs from
// the last one the narrator heard of: a move still waiting to be said is then dropped.
#pragma once

#include <string>

#include "Narrator.h"
#include "ScreenView.h"

namespace crossnumber {

std::string readerJson(const ScreenView& view, const Narrator::Said& said, bool changed);

}  // namespace crossnumber
