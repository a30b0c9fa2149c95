// The on-screen keys. Each sends the key-down its keyboard key sends, the moment a finger (or the mouse
// button) goes down on it: every finger gives its own key once, however the touches overlap, and a finger
// that slides off before lifting has given its key already. A held arrow repeats as a keyboard's does,
// until that finger lifts or leaves it. Quit asks for a second tap, since one stray tap would end the
// game; any other key in between takes the question back.
(function () {
  'use strict';
  (window.pageScripts = window.pageScripts || []).push('keys.js');
  var root = document.documentElement;
  var canvas = document.getElementById('screen');
  var keys = document.getElementById('keys');
  var hint = document.getElementById('hint');
  var toggle = document.getElementById('toggle');

  var repeatDelayMs = 500;  // a keyboard's typematic delay and rate
  var repeatEveryMs = 33;
  var quitGuardMs = 3000;
  var quitLabel = 'Quit';
  var quitArmedLabel = 'Tap again to quit';

  // place, label, second label, KeyboardEvent code and key, repeats while held, grid row with a keyboard,
  // grid row on a touch screen (a phone's 1-2-3 on top rather than the PC keypad's 7-8-9), column, span
  var keyTable = [
    ['cross', '\u2191', '', 'ArrowUp', 'ArrowUp', true, 1, 1, 2, 1],
    ['cross', '\u2190', '', 'ArrowLeft', 'ArrowLeft', true, 2, 2, 1, 1],
    ['cross', '\u2192', '', 'ArrowRight', 'ArrowRight', true, 2, 2, 3, 1],
    ['cross', '\u2193', '', 'ArrowDown', 'ArrowDown', true, 3, 3, 2, 1],
    ['cross', 'Solution', '', 'Slash', '/', false, 4, 4, 1, 3],
    ['apart', quitLabel, '', 'KeyQ', 'q', false, 1, 1, 1, 1],
    ['pad', 'Space', 'Blank', 'Space', ' ', false, 4, 4, 1, 3]
  ];
  var arrowNames = { ArrowUp: 'Up', ArrowLeft: 'Left', ArrowRight: 'Right', ArrowDown: 'Down' };
  for (var digit = 1; digit <= 9; digit++)
    keyTable.push(['pad', String(digit), '', 'Digit' + digit, String(digit), false,
                   3 - Math.floor((digit - 1) / 3), 1 + Math.floor((digit - 1) / 3), (digit - 1) % 3 + 1, 1]);

  var touchQuery = window.matchMedia && window.matchMedia('(pointer: coarse)');
  var placed = [];
  keyTable.forEach(function (entry) {
    var button = document.createElement('button');
    button.type = 'button';
    button.textContent = entry[1];
    if (arrowNames[entry[3]]) button.setAttribute('aria-label', arrowNames[entry[3]]);
    if (entry[1].length > 1) button.className = 'word';
    if (entry[2]) {
      // The name is what the picture asks for; the second label, its description, is what the key does in
      // the grid.
      var second = document.createElement('small');
      second.id = 'key-' + entry[3] + '-does';
      second.textContent = entry[2];
      second.setAttribute('aria-hidden', 'true');
      button.appendChild(second);
      button.setAttribute('aria-describedby', second.id);
    }
    button.dataset.code = entry[3];
    button.dataset.key = entry[4];
    if (entry[5]) button.dataset.repeats = 'true';
    placed.push([button, entry]);
    document.getElementById(entry[0]).appendChild(button);
  });
  function arrange() {
    var touch = !!(touchQuery && touchQuery.matches);
    placed.forEach(function (item) {
      var entry = item[1];
      item[0].style.gridArea = (touch ? entry[7] : entry[6]) + ' / ' + entry[8] + ' / auto / span ' + entry[9];
    });
  }
  arrange();
  if (touchQuery && touchQuery.addEventListener) touchQuery.addEventListener('change', arrange);

  function send(code, key, repeat) {
    document.dispatchEvent(new KeyboardEvent('keydown', { code: code, key: key, repeat: repeat, bubbles: true,
                                                          cancelable: true }));
  }

  var quitTimer = null;
  function disarmQuit(button) {
    clearTimeout(quitTimer);
    quitTimer = null;
    button.textContent = quitLabel;
    button.classList.remove('armed');
  }
  function quitPressed(button) {
    if (quitTimer !== null) {
      disarmQuit(button);
      send('KeyQ', 'q', false);
      return;
    }
    button.textContent = quitArmedLabel;
    button.classList.add('armed');
    quitTimer = setTimeout(function () { disarmQuit(button); }, quitGuardMs);
  }

  var quitButton = document.querySelector('#apart button');
  var repeating = {};  // by pointer id: the held key and the timer of its next repeat
  function stopRepeat(pointerId) {
    if (!repeating[pointerId]) return;
    clearTimeout(repeating[pointerId].timer);
    delete repeating[pointerId];
  }
  function pressed(button, pointerId) {
    if (button.dataset.code === 'KeyQ') {
      quitPressed(button);
      return;
    }
    if (quitTimer !== null) disarmQuit(quitButton);
    send(button.dataset.code, button.dataset.key, false);
    if (pointerId === undefined || !button.dataset.repeats) return;
    var held = (repeating[pointerId] = { button: button, timer: 0 });
    var again = function () {
      send(button.dataset.code, button.dataset.key, true);
      held.timer = setTimeout(again, repeatEveryMs);
    };
    held.timer = setTimeout(again, repeatDelayMs);
  }
  keys.addEventListener('pointerdown', function (event) {
    var button = event.target.closest('button');
    if (!button || event.button > 0) return;  // the mouse's other buttons are not taps
    event.preventDefault();  // the focus stays with the game
    // A touch is held by the element it went down on; let go, the key learns when the finger leaves it.
    if (button.hasPointerCapture(event.pointerId)) button.releasePointerCapture(event.pointerId);
    stopRepeat(event.pointerId);
    pressed(button, event.pointerId);
  });
  // Released anywhere: the finger may have slid off the key, the mouse left the page.
  ['pointerup', 'pointercancel'].forEach(function (type) {
    document.addEventListener(type, function (event) { stopRepeat(event.pointerId); });
  });
  keys.addEventListener('pointerleave', function (event) {
    var held = repeating[event.pointerId];
    if (held && event.target === held.button) stopRepeat(event.pointerId);
  }, true);
  window.addEventListener('blur', function () { Object.keys(repeating).forEach(stopRepeat); });
  // Enter on a focused key is a click without a pointer.
  keys.addEventListener('click', function (event) {
    var button = event.target.closest('button');
    if (button && event.detail === 0) pressed(button);
  });

  // Every button of the page shows as pressed until the finger or the mouse button lifts.
  ['pointerdown', 'pointerup', 'pointercancel', 'pointerout'].forEach(function (type) {
    document.addEventListener(type, function (event) {
      var button = event.target.closest && event.target.closest('button');
      if (button) button.classList.toggle('down', type === 'pointerdown');
    });
  });
  document.addEventListener('contextmenu', function (event) { event.preventDefault(); });

  function showKeys(on) {
    root.classList.toggle('keys-on', on);
    toggle.setAttribute('aria-pressed', String(on));
  }
  showKeys(!!(touchQuery && touchQuery.matches));
  toggle.addEventListener('click', function () { showKeys(!root.classList.contains('keys-on')); });
  // A real keyboard's key hides them: who types has no use for them.
  window.addEventListener('keydown', function (event) {
    if (!event.isTrusted) return;
    showKeys(false);
    if (quitTimer !== null) disarmQuit(quitButton);
  }, true);

  // What the game shows, followed from the keys it reads: any key ends the title, "/" or "?" on the
  // puzzle screen opens the solution view, and only Space closes it again.
  var showing = 'title';
  canvas.addEventListener('crossnumberkey', function (event) {
    var key = event.detail;
    if (showing === 'title') showing = 'puzzle';
    else if (showing === 'puzzle' && (key === '/' || key === '?')) showing = 'solution';
    else if (showing === 'solution' && key === ' ') showing = 'puzzle';
    root.classList.toggle('solution', showing === 'solution');
    hint.hidden = showing !== 'solution';
  });

  // The title screen ends on any key, so until a key is on its way a tap anywhere but on a button (the
  // gaps between the keys too) is that key.
  var titleKeySent = false;
  document.addEventListener('pointerup', function (event) {
    if (titleKeySent || showing !== 'title' || event.button > 0 ||
        event.target.closest('button, a, #failure, #update, #series-notice')) return;
    titleKeySent = true;
    send('Space', ' ', false);
  });
  window.addEventListener('keydown', function (event) { if (event.defaultPrevented) titleKeySent = true; });
})();
