// A press on the picture, by mouse, pen or touch, handed to the game as the game pixel under it, while
// the board is up (on the title a tap is already a key: keys.js). The game's canvas covers the picture
// exactly, whether it shows it or the page's resampled copy lies over it, so its box alone gives the pixel.
(function () {
  'use strict';
  var screen = document.getElementById('screen');
  if (!screen) return;
  screen.addEventListener('pointerdown', function (event) {
    if (event.button !== 0) return;  // the main button, a finger or a pen's tip
    var board = window.Module && window.Module.webBoard;
    if (!board || board.screen === 'closed') return;
    var box = screen.getBoundingClientRect();
    if (!(box.width > 0 && box.height > 0)) return;
    var x = Math.floor((event.clientX - box.left) * screen.width / box.width);
    var y = Math.floor((event.clientY - box.top) * screen.height / box.height);
    if (x < 0 || y < 0 || x >= screen.width || y >= screen.height) return;
    screen.dispatchEvent(new CustomEvent('crossnumberpress', { detail: { x: x, y: y } }));
  });
})();
