// Reading ?puzzle= from the page's address, with the browser's local date for this week's puzzle and its
// random numbers for a random one.
#include "PagePuzzle.h"

#include <emscripten.h>

#include <array>
#include <string_view>

#include "puzzle/PuzzleChoice.h"

// The value's UTF-8 bytes, up to `size` of them, into `buffer`; returns the value's whole length in bytes,
// or -1 when the address has no ?puzzle=.
EM_JS(int, webPuzzleParameter, (char* buffer, int size), {
  var value = new URLSearchParams(location.search).get('puzzle');
  if (value == null) return -1;
  var bytes = new TextEncoder().encode(value);
  HEAPU8.set(bytes.subarray(0, size), buffer);
  return bytes.length;
});

// Today by the browser's clock in its time zone, as year * 10000 + month * 100 + day.
EM_JS(int, webLocalDate, (), {
  var today = new Date();
  return today.getFullYear() * 10000 + (today.getMonth() + 1) * 100 + today.getDate();
});

// 53 random bits, which a double holds exactly.
EM_JS(double, webRandomSeed, (), {
  var words = new Uint32Array(2);
  if (window.crypto && crypto.getRandomValues) {
    crypto.getRandomValues(words);
  } else {
    words[0] = Math.floor(Math.random() * 4294967296);
  }
  return (words[0] & 0x1FFFFF) * 4294967296 + words[1];
});

// The run's number goes on the canvas and, when the address chose it, into the address.
EM_JS(void, webPuzzleChosen, (int number, int intoAddress), {
  if (intoAddress) {
    var url = new URL(location.href);
    url.searchParams.set('puzzle', String(number));
    history.replaceState(history.state, String(), url.href);
  }
  var canvas = document.getElementById('screen');
  canvas.dataset.puzzle = String(number);
  canvas.dispatchEvent(new CustomEvent('crossnumberpuzzle', {detail : {number : number}}));
});

EM_JS(void, webPuzzleRefused, (), {
  var canvas = document.getElementById('screen');
  canvas.dataset.puzzle = 'refused';
  canvas.dispatchEvent(new CustomEvent('crossnumberbadpuzzle'));
});

namespace crossnumber {

CalendarDate pageToday() {
  const int today = webLocalDate();
  return {today / 10000, today / 100 % 100, today % 100};
}

std::optional<SeriesPuzzle> puzzleOfPage() {
  // Every accepted form is far shorter: a longer value is refused whatever its first bytes say.
  std::array<char, 32> buffer{};
  const int length = webPuzzleParameter(buffer.data(), static_cast<int>(buffer.size()));
  if (length < 0) {
    webPuzzleChosen(builtInPuzzleNumber, 0);
    return builtInPuzzle();
  }
  std::optional<PuzzleChoice> choice;
  if (length <= static_cast<int>(buffer.size()))
    choice = parsePuzzleChoice(std::string_view(buffer.data(), static_cast<std::size_t>(length)));
  if (!choice) {
    webPuzzleRefused();
    return std::nullopt;
  }
  const int number = resolvePuzzleChoice(*choice, pageToday(), static_cast<uint64_t>(webRandomSeed()));
  webPuzzleChosen(number, 1);
  return seriesPuzzle(number);
}

}  // namespace crossnumber
