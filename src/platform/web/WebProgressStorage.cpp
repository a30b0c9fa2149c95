// The browser's local storage, reached through a few lines of the page's JavaScript; every call is
// guarded, as a browser may refuse storage at any time.
#include "WebProgressStorage.h"

#include <emscripten.h>

#include <algorithm>
#include <string>

#include "puzzle/JsonReader.h"

// The stored text of puzzle `number`: its UTF-8 bytes, up to `size` of them, into `buffer`; returns the
// whole length in bytes, or -1 when nothing is stored (or storage is refused).
EM_JS(int, webFetchProgress, (int number, char* buffer, int size), {
  try {
    var text = localStorage.getItem('crossnumber-progress-' + number);
    if (text == null) return -1;
    var bytes = new TextEncoder().encode(text);
    HEAPU8.set(bytes.subarray(0, size), buffer);
    return bytes.length;
  } catch (refused) {
    return -1;
  }
});

EM_JS(void, webStoreProgress, (int number, const char* text), {
  try {
    localStorage.setItem('crossnumber-progress-' + number, UTF8ToString(text));
  } catch (refused) {
    // No storage, or no room: play goes on without it.
  }
});

EM_JS(void, webSetProgressAside, (int number, const char* reason), {
  var key = 'crossnumber-progress-' + number;
  try {
    var text = localStorage.getItem(key);
    if (text == null) return;
    localStorage.setItem(key + '-damaged-' + Date.now(), text);
    localStorage.removeItem(key);
  } catch (refused) {
  }
  console.warn('crossnumber: the progress of puzzle #' + number + ' is unusable (' + UTF8ToString(reason) +
               '); kept aside, the puzzle starts empty');
});

EM_JS(int, webForgetProgress, (int number), {
  try {
    var key = 'crossnumber-progress-' + number;
    var had = localStorage.getItem(key) != null;
    localStorage.removeItem(key);
    return had ? 1 : 0;
  } catch (refused) {
    return 0;
  }
});

EM_JS(int, webWantsAids, (), {
  if (new URLSearchParams(location.search).get('aids') == '1') return 1;
  try {
    return localStorage.getItem('crossnumber-aids') == 'on' ? 1 : 0;
  } catch (refused) {
    return 0;
  }
});

namespace crossnumber {

std::optional<std::string> WebProgressStorage::fetch(int number) {
  // A record is a few KB; a longer one is read only as far as the game would read it at all.
  std::string bytes(jsonReadLimit + 1, '\0');
  const int length = webFetchProgress(number, bytes.data(), static_cast<int>(bytes.size()));
  if (length < 0) return std::nullopt;
  bytes.resize(std::min(bytes.size(), static_cast<std::size_t>(length)));
  return bytes;
}

void WebProgressStorage::store(int number, std::string_view bytes) {
  webStoreProgress(number, std::string(bytes).c_str());
}

void WebProgressStorage::setAside(int number, std::string_view reason) {
  webSetProgressAside(number, std::string(reason).c_str());
}

bool WebProgressStorage::forget(int number) { return webForgetProgress(number) != 0; }

bool pageWantsAids() { return webWantsAids() != 0; }

}  // namespace crossnumber
