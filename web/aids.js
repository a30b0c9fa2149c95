// The player aids on the page: the switch beside the Keys button, remembered by the browser (or asked
// for by ?aids=1 in the address), which starts the game again with or without them; the button that
// forgets what is kept of the puzzle on the board; and, while they are on, Ctrl+Z and Ctrl+Y handed to
// the game as its U and R. The game reads the same setting when it starts (WebProgressStorage.cpp) and
// keeps each puzzle's progress in the browser's storage, "crossnumber-progress-N".
(function () {
  'use strict';
  var canvas = document.getElementById('screen');
  var toggle = document.getElementById('toggle');
  if (!canvas || !toggle) return;
  var settingKey = 'crossnumber-aids';

  function remembered() {
    try {
      return localStorage.getItem(settingKey) === 'on';
    } catch (refused) {
      return false;
    }
  }
  var on = new URLSearchParams(location.search).get('aids') === '1' || remembered();

  // The switch: with the on-screen keys shown it stands in the tools before the Keys button, where the
  // keys leave room; without them, in a group of its own laid over the side's corner (page.css), so that
  // the picture keeps its size and the focus reaches the Keys button first.
  var root = document.documentElement;
  var tools = toggle.parentNode;
  var corner = document.createElement('div');
  corner.id = 'aids-tools';
  tools.after(corner);
  var aids = document.createElement('button');
  aids.type = 'button';
  aids.id = 'aids';
  aids.textContent = 'Aids';
  aids.title = 'Undo, redo, check, the series by Page Down and Page Up, progress kept';
  aids.setAttribute('aria-pressed', String(on));
  aids.setAttribute('aria-label', 'Player aids');
  function place() {
    if (root.classList.contains('keys-on')) tools.insertBefore(aids, toggle);
    else corner.appendChild(aids);
  }
  place();
  new MutationObserver(place).observe(root, { attributes: true, attributeFilter: ['class'] });

  // Forgetting is offered where a run ends, beside Play again.
  var again = document.getElementById('again');
  var forget = document.createElement('button');
  forget.type = 'button';
  forget.id = 'forget';
  forget.textContent = 'Forget this puzzle';
  forget.hidden = true;
  again.parentNode.appendChild(forget);
  canvas.addEventListener('crossnumberfinished', function () { forget.hidden = !on; });

  // The address carries the choice too, so that it holds where the browser keeps nothing.
  function restart(changes) {
    var url = new URL(location.href);
    Object.keys(changes).forEach(function (name) {
      if (changes[name] === null) url.searchParams.delete(name);
      else url.searchParams.set(name, changes[name]);
    });
    location.assign(url.href);
  }
  aids.addEventListener('click', function () {
    try {
      localStorage.setItem(settingKey, on ? 'off' : 'on');
    } catch (refused) {
      // Only the address remembers it then.
    }
    restart({ aids: on ? null : '1' });
  });

  // The puzzle on the board, which Page Down and Page Up change: the game tells it in its board record.
  var number = null;
  canvas.addEventListener('crossnumberpuzzle', function (event) { number = event.detail.number; });
  canvas.addEventListener('crossnumbertext', function (event) {
    var board = event.detail && event.detail.board;
    if (board && board.aids) number = board.aids.puzzle;
  });
  forget.addEventListener('click', function () {
    if (number === null) return;
    try {
      localStorage.removeItem('crossnumber-progress-' + number);
    } catch (refused) {
      // Nothing was kept.
    }
    restart({ puzzle: String(number) });
  });

  if (!on) return;
  window.addEventListener('keydown', function (event) {
    if (!event.ctrlKey || event.altKey || event.metaKey || event.shiftKey) return;
    var key = { z: 'u', y: 'r' }[event.key.toLowerCase()];
    if (!key) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    document.dispatchEvent(new KeyboardEvent('keydown', { key: key, code: 'Key' + key.toUpperCase(), bubbles: true,
                                                          cancelable: true }));
  }, true);
})();
