/*
 * Writes a screen view, and the words the narrator wants said, as one JSON object. readerJson
 * appends to a single string from start to end, and table adds the board's part when the view has
 * one. The helpers keep no state: whether a comma is due is read from the last character written,
 * so brackets and members must be appended strictly in order.
 */
#include "ReaderJson.h"

#include "ReaderWords.h"

namespace crossnumber {

namespace {

void quoted(std::string& out, const std::string& text) {
  static const char hex[] = "0123456789abcdef";
  out += '"';
  for (char c : text) {
    // Unsigned, because where char is signed the bytes of a non-ASCII character would be negative,
    // pass for control characters and index hex out of range. They are copied unchanged instead.
    auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      out += "\\u00";
      out += hex[byte >> 4];
      out += hex[byte & 15];
    } else {
      out += c;
    }
  }
  out += '"';
}

void field(std::string& out, const char* name) {
  // An opening brace at the end means this is the object's first member. A text value cannot
  // mislead the test, since it ends in its closing quote. The object must already be open, as
  // back() needs a non-empty string.
  if (out.back() != '{') out += ',';
  quoted(out, name);
  out += ':';
}

void cellPair(std::string& out, GridCell cell) {
  out += '[' + std::to_string(cell.row) + ',' + std::to_string(cell.column) + ']';
}

const char* kindName(ScreenKind kind) {
  switch (kind) {
    case ScreenKind::title:
      return "title";
    case ScreenKind::board:
      return "board";
    case ScreenKind::solution:
      return "solution";
    case ScreenKind::closing:
      return "closing";
  }
  return "";
}

void table(std::string& out, const BoardView& board) {
  out += '{';
  field(out, "label");
  quoted(out, board.solved ? board.caption : readerPhrases.boardLabel);
  field(out, "corner");
  quoted(out, readerPhrases.rowTotalsCorner);
  field(out, "headerName");
  quoted(out, columnHeadersNameWords(board));
  field(out, "columns");
  out += '[';
  for (int c = 1; c <= gridSize; ++c) {
    if (c > 1) out += ',';
    quoted(out, columnHeaderWords(board, c));
  }
  out += ']';
  field(out, "rows");
  out += '[';
  for (int r = 1; r <= gridSize; ++r) {
    if (r > 1) out += ',';
    out += '{';
    field(out, "name");
    quoted(out, rowNameWords(board, r));
    field(out, "header");
    quoted(out, rowHeaderWords(board, r));
    field(out, "cells");
    out += '[';
    for (int c = 1; c <= gridSize; ++c) {
      const ReaderCell& cell = board.at({r, c});
      out += c > 1 ? ",{" : "{";
      field(out, "words");
      // A solved board gives the bare digit and makes every cell read-only, hidden ones included.
      quoted(out, board.solved ? std::string(1, cell.digit) : cellWords(cell));
      field(out, "readOnly");
      out += board.solved || !cell.hidden ? "true" : "false";
      out += '}';
    }
    out += "]}";
  }
  out += "]}";
}

}  // namespace

std::string readerJson(const ScreenView& view, const Narrator::Said& said, bool changed) {
  std::string out = "{";
  field(out, "kind");
  quoted(out, kindName(view.kind));
  field(out, "heading");
  quoted(out, headingWords(view.kind));
  field(out, "parts");
  out += '[';
  for (const TextPart& part : view.parts) {
    // The same test as in field, for array elements: only the first part follows the opening
    // bracket directly.
    out += out.back() == '[' ? "{" : ",{";
    field(out, "key");
    quoted(out, part.key);
    if (part.board) {
      field(out, "board");
      out += "true";
    } else {
      field(out, "lines");
      out += '[';
      for (const TextLine& line : part.lines) {
        out += out.back() == '[' ? "{" : ",{";
        field(out, "words");
        quoted(out, lineWords(line));
        field(out, "phrases");
        out += '[';
        for (std::size_t i = 0; i < line.phrases.size(); ++i) {
          if (i) out += ',';
          quoted(out, line.phrases[i]);
        }
        out += "]}";
      }
      out += ']';
    }
    out += '}';
  }
  out += ']';
  field(out, "table");
  if (view.board) {
    table(out, *view.board);
  } else {
    out += "null";
  }
  field(out, "caption");
  quoted(out, view.board ? view.board->caption : std::string());
  field(out, "prompt");
  quoted(out, view.board ? view.board->prompt : std::string());
  field(out, "cursor");
  // Rows and columns count from 1, so [0,0] can be no cell and stands for a view without a board.
  cellPair(out, view.board ? view.board->cursor : GridCell{0, 0});
  field(out, "changed");
  out += changed ? "true" : "false";
  field(out, "say");
  quoted(out, said.now);
  field(out, "sayWhenStill");
  quoted(out, said.whenStill);
  field(out, "stillAt");
  cellPair(out, said.stillAt);
  out += '}';
  return out;
}

}  // namespace crossnumber
