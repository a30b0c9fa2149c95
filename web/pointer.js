// A press on the picture, by mouse, pen or touch, handed to the game as the game pixel under it, once
// the board has been up (on the title a tap is already a key: keys.js); the game passes over a pixel off
// the picture and any press after the run. The game's canvas covers the picture exactly, whether it shows
// it or the page's resampled copy lies over it, so its box alone gives the pixel. On the board's
// close-up (picture.js) a press counts when it lifts, and one that moves 10 CSS px drags the close-up
// instead and is no press.
(function () {
  'use strict';
  (window.pageScripts = window.pageScripts || []).push('pointer.js');
  var screen = document.getElementById('screen');
  if (!screen) return;
  function press(x, y) {
    var box = screen.getBoundingClientRect();
    window.Module._webPointerPress(Math.floor((x - box.left) * screen.width / box.width),
                                   Math.floor((y - box.top) * screen.height / box.height));
  }
  var held = null;  // the pointer down on the close-up: its id, where it last was, and whether it drags
  screen.addEventListener('pointerdown', function (event) {
    // The main button, a finger or a pen's tip.
    if (event.button !== 0 || !window.Module || !window.Module.webBoard) return;
    if (window.pictureCloseUp && window.pictureCloseUp.shown)
      held = { id: event.pointerId, x: event.clientX, y: event.clientY, drags: false };
    else
      press(event.clientX, event.clientY);
  });
  screen.addEventListener('pointermove', function (event) {
    if (!held || event.pointerId !== held.id) return;
    var dx = event.clientX - held.x, dy = event.clientY - held.y;
    if (!held.drags && dx * dx + dy * dy < 100) return;
    held.drags = true;
    held.x = event.clientX;
    held.y = event.clientY;
    window.pictureCloseUp.drag(dx, dy);
  });
  screen.addEventListener('pointerup', function (event) {
    if (held && event.pointerId === held.id && !held.drags) press(held.x, held.y);
    held = null;
  });
  screen.addEventListener('pointercancel', function () { held = null; });
})();
