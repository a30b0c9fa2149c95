// A screen's view and what to say about it, as one line of JSON for the web page's reader, which only
// places and announces what it is given: {"kind", "heading", "parts": [{"key", "lines": [[phrase...]...]}
// or {"key": "board", "board": true}], "table": {"label", "corner", "columns", "rows": [{"name",
// "header", "cells": [{"words", "readOnly"}]}]} or null, "caption", "prompt", "cursor": [row, column],
// "say", "sayWhenStill", "stillAt": [row, column]}.
#pragma once

#include <string>

#include "Narrator.h"
#include "ScreenView.h"

namespace crossnumber {

std::string readerJson(const ScreenView& view, const Narrator::Said& said);

}  // namespace crossnumber
