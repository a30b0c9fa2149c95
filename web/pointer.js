// A press on the picture, by mouse, pen or touch, handed to the game as the game pixel under it, once
// the board has been up (on the title a tap is already a key: keys.js); the game passes over a pixel off
// the picture and any press after the run. The game's canvas covers the picture exactly, whether it shows
// it or the page's resampled copy lies over it, so its box alone gives the pixel.
(function () {
  'use strict';
  (window.pageScripts = window.pageScripts || []).push('pointer.js');
  var screen = document.getElementById('screen');
  if (!screen) return;
  screen.addEventListener('pointerdown', function (event) {
    // The main button, a finger or a pen's tip.
    if (event.button !== 0 || !window.Module || !window.Module.webBoard) return;
    var box = screen.getBoundingClientRect();
    window.Module._webPointerPress(Math.floor((event.clientX - box.left) * screen.width / box.width),
                                   Math.floor((event.clientY - box.top) * screen.height / box.height));
  });
})();
