// The web page platform. Painting happens in the browser's animation frames while the game waits, so a
// burst of drawing becomes one frame, and only the rows that changed are converted and put to the canvas.
// A wait gives the page back to the browser until a key comes or something is due, so an idle game costs
// nothing.
#include "WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "WebKeys.h"
#include "display/Palette.h"
#include "platform/BusyWait.h"
#include "puzzle/BoardGeometry.h"
#include "puzzle/BoardRecord.h"
#include "reader/ReaderJson.h"
#include "reader/ScreenView.h"

// The page side. The canvas is the element with id "screen"; the lock states are read from each key event
// by a listener that runs before the keyboard callbacks (window, capture phase), since the event record
// handed to them does not carry getModifierState.
EM_JS(void, webAttachPage, (), {
  var canvas = document.getElementById('screen');
  Module.webCanvas = canvas;
  Module.webContext = canvas.getContext('2d', {alpha : false});
  Module.webHostLocks = -1;
  window.addEventListener(
      'keydown',
      function(event) {
        if (!event.getModifierState) return;
        Module.webHostLocks =
            (event.getModifierState('NumLock') ? 1 : 0) | (event.getModifierState('CapsLock') ? 2 : 0);
      },
      true);
});

EM_JS(int, webHostLocks, (), { return Module.webHostLocks; });

// Puts rows first to first + count - 1 of the 640-pixel-wide RGBA picture at `rgba` onto the canvas, and
// tells the page which rows changed (it shows the picture scaled from them).
EM_JS(void, webPutRows, (const void* rgba, int width, int height, int first, int count), {
  var image = Module.webImage;
  if (!image) image = Module.webImage = Module.webContext.createImageData(width, height);
  var from = rgba + first * width * 4;
  image.data.set(HEAPU8.subarray(from, from + count * width * 4), first * width * 4);
  Module.webContext.putImageData(image, 0, 0, 0, first, width, count);
  Module.webCanvas.dispatchEvent(new CustomEvent('crossnumberframe', {detail : {first : first, count : count}}));
});

// Tells the page each key the game has read, as its bytes, in the order it read them.
EM_JS(void, webKeyTaken, (const char* bytes, int length), {
  var text = String.fromCharCode.apply(null, HEAPU8.subarray(bytes, bytes + length));
  Module.webCanvas.dispatchEvent(new CustomEvent('crossnumberkey', {detail : text}));
});

// Sleeps until webWake is called (a key arrived) or, with `ms` >= 0, until that many milliseconds passed.
EM_ASYNC_JS(void, webSleep, (double ms), {
  await new Promise(function(resolve) {
    var timer = ms >= 0 ? setTimeout(resolve, ms) : null;
    Module.webWake = function() {
      if (timer) clearTimeout(timer);
      resolve();
    };
  });
  Module.webWake = null;
});

EM_JS(void, webWake, (), {
  if (Module.webWake) Module.webWake();
});

// Keeps the board record as Module.webBoard, which every reading of the text (webShowText) carries along.
// It comes as the numbers of packBoard and is made here into the object that boardRecordJson
// (puzzle/BoardRecord.h) writes, so that the page and the snapshot tool agree; the web build carries no
// JSON writer. With it comes where the board stands in the text (Module.webBoardPlace), for the reader to
// tell the board's lines from the free text round it.
EM_JS(void, webShowBoard, (const int* packed), {
  var v = HEAP32.subarray(packed >> 2, (packed >> 2) + 124);
  Module.webBoardPlace = {firstRow : v[88], firstColumn : v[89], lastRow : v[90]};
  var rows = function(from, cell) {
    return [ 0, 5, 10, 15, 20 ].map(function(r) {
      return Array.from(v.subarray(from + r, from + r + 5)).map(function(value, c) { return cell(value, r + c); });
    });
  };
  Module.webBoard = {
    screen : [ 'puzzle', 'solution', 'closed' ][v[0]],
    cells : rows(
        13,
        function(given, i) {
          return given ? {given : given} : {entry : v[38 + i] ? String.fromCharCode(v[38 + i]) : null};
        }),
    rowTotals : Array.from(v.subarray(3, 8)),
    columnTotals : Array.from(v.subarray(8, 13)),
    cursor : [ v[1], v[2] ],
    solution : v[0] == 1 ? rows(
                               63, function(digit) { return digit; })
                         : null
  };
  // The player aids' part, when they are on.
  if (v[91]) {
    var differing = [];
    for (var i = 0; i < 25; i++)
      if (v[95 + i]) differing.push([ Math.floor(i / 5) + 1, i % 5 + 1 ]);
    var step = null;
    if (v[120]) {
      step = {};
      step[v[120] == 1 ? 'undone' : 'redone'] = [ v[121], v[122] ];
      step.entry = v[123] ? String.fromCharCode(v[123]) : null;
    }
    Module.webBoard.aids = {puzzle : v[92], solved : !!v[93], differing : v[94] ? differing : null, step : step};
  }
});

// Hands the page the display's readable text (see ScreenText.h) in a "crossnumbertext" event on the
// canvas, and keeps it as Module.webText for a reader that comes later. With it comes the reader's view
// and what to say (reader/ReaderJson.h), `reader` being its UTF-8 JSON.
EM_JS(void, webShowText,
      (int mode, int rows, int columns, const char16_t* characters, const uint8_t* attributes, int cursorRow,
       int cursorColumn, const char* reader, int readerLength),
      {
        var count = rows * columns;
        var units = HEAPU16.subarray(characters >> 1, (characters >> 1) + count);
        var text = String();
        for (var at = 0; at < count; at += 1000) text += String.fromCharCode.apply(null, units.subarray(at, at + 1000));
        var detail = {
          mode : mode,
          rows : rows,
          columns : columns,
          text : text,
          attributes : HEAPU8.slice(attributes, attributes + count),
          cursor : {row : cursorRow, column : cursorColumn},
          board : Module.webBoard,
          place : Module.webBoardPlace,
          reader : JSON.parse(new TextDecoder().decode(HEAPU8.subarray(reader, reader + readerLength)))
        };
        Module.webText = detail;
        Module.webCanvas.dispatchEvent(new CustomEvent('crossnumbertext', {detail : detail}));
      });

// Hands the page's reader words to say at once that no change of the screen brought, in a
// "crossnumbersay" event on the canvas.
EM_JS(void, webSay, (const char* words, int length), {
  var text = new TextDecoder().decode(HEAPU8.subarray(words, words + length));
  Module.webCanvas.dispatchEvent(new CustomEvent('crossnumbersay', {detail : text}));
});

// Tells the page (and anyone watching it) that the run is over and the canvas holds its last screen.
EM_JS(void, webFinished, (), {
  Module.webCanvas.dataset.finished = 'true';
  Module.webCanvas.dispatchEvent(new CustomEvent('crossnumberfinished'));
});

namespace crossnumber {

namespace {

WebPlatform* listening = nullptr;  // the platform that takes the page's presses, until its run finishes

// The board record as webShowBoard reads it: screen, cursor row and column, the row totals, the column
// totals, then per cell in reading order its given digit, its entry's byte and its solution digit, each
// as 25 numbers; then the board's first text row and column and the text row of its column totals; last
// the aids' part: whether there is one, the puzzle's number, solved, a check shown and per cell whether
// it differs, the step (0 none, 1 undone, 2 redone), its cell and entry.
constexpr std::size_t packedBoardSize = 3 + 2 * gridSize + 3 * gridSize * gridSize + 3 + 4 + gridSize * gridSize + 4;
using PackedBoard = std::array<int, packedBoardSize>;

PackedBoard packBoard(const BoardRecord& board) {
  PackedBoard packed{};
  std::size_t at = 0;
  packed[at++] = static_cast<int>(board.screen);
  packed[at++] = board.cursor.row;
  packed[at++] = board.cursor.column;
  for (int total : board.rowTotals) packed[at++] = total;
  for (int total : board.columnTotals) packed[at++] = total;
  for (std::size_t cell = 0; cell < gridSize * gridSize; ++cell) {
    const BoardCellRecord& record = board.cells[cell / gridSize][cell % gridSize];
    packed[at + cell] = record.given;
    packed[at + gridSize * gridSize + cell] = static_cast<unsigned char>(record.entry);
    packed[at + 2 * gridSize * gridSize + cell] = board.solution[cell / gridSize][cell % gridSize];
  }
  at += 3 * gridSize * gridSize;
  packed[at++] = boardFirstTextRow;
  packed[at++] = boardFirstTextColumn;
  packed[at++] = columnTotalsTextRow;
  if (!board.aids) return packed;
  const BoardAidsRecord& aids = *board.aids;
  packed[at++] = 1;
  packed[at++] = aids.puzzle;
  packed[at++] = aids.solved ? 1 : 0;
  packed[at++] = aids.checkShown ? 1 : 0;
  for (std::size_t cell = 0; cell < gridSize * gridSize; ++cell)
    packed[at++] = aids.differing[cell / gridSize][cell % gridSize] ? 1 : 0;
  packed[at++] = static_cast<int>(aids.step);
  packed[at++] = aids.stepCell.row;
  packed[at++] = aids.stepCell.column;
  packed[at] = static_cast<unsigned char>(aids.stepEntry);
  return packed;
}
static_assert(packedBoardSize == 124);
static_assert(static_cast<int>(BoardAidsRecord::Step::undone) == 1 &&
              static_cast<int>(BoardAidsRecord::Step::redone) == 2);
static_assert(static_cast<int>(BoardScreen::puzzle) == 0 && static_cast<int>(BoardScreen::solution) == 1 &&
              static_cast<int>(BoardScreen::closed) == 2);

}  // namespace

WebPlatform::WebPlatform()
    : pacing_(emscripten_get_now()), rgba_(static_cast<size_t>(frameWidth) * frameHeight, 0), picture_(shown_) {
  webAttachPage();
  listening = this;
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, false, &WebPlatform::onKeyDown);
}

int WebPlatform::onKeyDown(int, const EmscriptenKeyboardEvent* event, void* self) {
  return static_cast<WebPlatform*>(self)->handleKeyDown(*event);
}

int WebPlatform::onAnimationFrame(double, void* self) {
  auto& platform = *static_cast<WebPlatform*>(self);
  platform.frameRequested_ = false;
  double now = emscripten_get_now();
  if (platform.memory_ && platform.pacing_.wanted(*platform.memory_, now))
    platform.paint(*platform.memory_, platform.pacing_.blinkOn(now));
  return 0;  // one frame per request
}

// Returns whether the browser should leave the key alone (preventDefault): so for the keys the game
// reads, which keeps Space and the arrows from scrolling and "/" from opening a search; Tab, Escape and
// the function keys keep their browser meaning.
bool WebPlatform::handleKeyDown(const EmscriptenKeyboardEvent& event) {
  // The page learns the host's locks only from a key event: they are taken at the first one that tells
  // them, unless the program wrote the byte before.
  if (shiftFlags_.followsHost()) {
    int locks = webHostLocks();
    if (locks >= 0) {
      shiftFlags_.takeHostLocks(numLockBit | capsLockBit, (locks & 1 ? numLockBit : 0) | (locks & 2 ? capsLockBit : 0));
      shiftFlags_.stopFollowingHost();
    }
  }
  WebKey key = translateKeyDown(event.code, event.key, {event.ctrlKey != 0, event.altKey != 0, event.metaKey != 0});
  switch (key.kind) {
    case WebKey::Kind::none:
      return false;
    case WebKey::Kind::lock:
      shiftFlags_.lockKeyDown(key.lockBit, event.repeat != 0);
      return false;
    case WebKey::Kind::bytes:
      keys_.push(std::move(key.bytes));
      webWake();
      return key.keptFromBrowser;
    case WebKey::Kind::named:
      keys_.push(*key.key);
      webWake();
      return key.keptFromBrowser;
  }
  return false;
}

void WebPlatform::takePress(GamePixel pixel) {
  keys_.push(pixel);
  webWake();
}

void WebPlatform::describeBoard(const BoardRecord& board) {
  board_ = board;
  if (!record_ || !(*record_ == board)) recordChanged_ = true;
  record_ = board;
  std::string words = narrator_.boardHanded(board);
  if (!words.empty()) webSay(words.data(), static_cast<int>(words.size()));
}

void WebPlatform::writeShiftFlags(uint8_t flags) { shiftFlags_.write(flags); }

void WebPlatform::requestFrame() {
  if (frameRequested_ || !memory_ || !pacing_.wanted(*memory_, emscripten_get_now())) return;
  frameRequested_ = true;
  emscripten_request_animation_frame(&WebPlatform::onAnimationFrame, this);
}

// The frame is only asked for here; it is painted in the next animation frame, which comes while the
// game waits.
void WebPlatform::present(const DisplayMemory& memory) {
  memory_ = &memory;
  requestFrame();
}

std::string WebPlatform::takeKey() {
  std::string key = keys_.take(shiftFlags_.read());
  if (!key.empty()) {
    webKeyTaken(key.data(), static_cast<int>(key.size()));
    narrator_.keyTaken(key);
  }
  return key;
}

// The animation frame asked for by present comes while this sleeps; only the text-mode blink needs a
// timed wake-up of its own.
void WebPlatform::waitForKey() {
  while (keys_.empty()) {
    requestFrame();
    double now = emscripten_get_now();
    double due = memory_ && memory_->mode == ScreenMode::text0 ? pacing_.nextBlinkTurn(now) : FramePacing::never;
    webSleep(due == FramePacing::never ? -1.0 : std::max(1.0, due - now));
  }
}

void WebPlatform::waitPasses(long passes) {
  if (passes <= 0) return;
  double deadline = emscripten_get_now() + busyWaitMs(passes);
  for (;;) {
    double now = emscripten_get_now();
    if (now >= deadline) return;
    requestFrame();
    double wake = deadline;
    if (memory_ && memory_->mode == ScreenMode::text0) wake = std::min(wake, pacing_.nextBlinkTurn(now));
    emscripten_sleep(static_cast<unsigned>(std::max(1.0, std::ceil(wake - now))));
  }
}

void WebPlatform::paint(const DisplayMemory& memory, bool blinkOn) {
  RowSpan rows = shown_.update(memory, blinkOn);
  pacing_.shown(memory, blinkOn, emscripten_get_now());
  showText(memory);
  if (rows.empty()) return;
  const uint8_t* from = shown_.row(rows.first);
  uint32_t* to = &rgba_[static_cast<size_t>(rows.first) * frameWidth];
  for (size_t i = 0, n = static_cast<size_t>(rows.count()) * frameWidth; i < n; ++i)
    to[i] = canvasColor(palette[from[i]]);
  webPutRows(rgba_.data(), frameWidth, frameHeight, rows.first, rows.count());
}

// With the frame that shows it, so that what a screen reader says never runs ahead of the picture; the
// board record first, so that the reading that comes with it has it.
void WebPlatform::showText(const DisplayMemory& memory) {
  if (board_) {
    webShowBoard(packBoard(*board_).data());
    board_.reset();
  }
  if (!text_.update(memory) && !recordChanged_) return;
  recordChanged_ = false;
  // The narrator hears only of changes to what the reader shows, not of a blink.
  ScreenView view = screenViewOf(text_.reading(), record_ ? &*record_ : nullptr);
  const bool changed = !narrator_.lastView() || !(*narrator_.lastView() == view);
  std::string reader =
      readerJson(view, changed ? narrator_.screenChanged(view, emscripten_get_now()) : Narrator::Said{}, changed);
  webShowText(text_.mode(), text_.rows(), ScreenText::columns, text_.characters(), text_.attributes(),
              text_.cursorRow(), text_.cursorColumn(), reader.data(), static_cast<int>(reader.size()));
}

// The last screen stays on the canvas, cursor shown, after the run has ended; nothing repaints it. From
// then on every key is the browser's (Tab to the page's controls, Enter to press them).
void WebPlatform::finish(const DisplayMemory& memory) {
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, false, nullptr);
  listening = nullptr;
  paint(memory, true);
  memory_ = nullptr;
  webFinished();
}

}  // namespace crossnumber

// The page's presses, as Module._webPointerPress and Module._webCellPress: the game pixel of a press on
// the picture (web/pointer.js), and the grid row and column of a cell the reader's grid activated
// (web/a11y.js), which is a press in the middle of that cell. Both are passed over once the run is over.
extern "C" EMSCRIPTEN_KEEPALIVE void webPointerPress(int x, int y) {
  using namespace crossnumber;
  if (listening && x >= 0 && y >= 0 && x < frameWidth && y < frameHeight) listening->takePress({x, y});
}

extern "C" EMSCRIPTEN_KEEPALIVE void webCellPress(int row, int column) {
  using namespace crossnumber;
  if (row >= 1 && row <= gridSize && column >= 1 && column <= gridSize)
    webPointerPress(cellCentreX(column), cellCentreY(row));
}
