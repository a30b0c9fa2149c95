// Where the board (its cells and their totals) stands on the page, and whether the page shows it in
// close-up: from the game's canvas, whose box is the whole picture's, shown or clipped by the stage.
export const boardPixels = [32, 80, 240, 272];  // left, top, right, bottom, in game pixels

// Runs in the page (hand it to evaluate with boardPixels): the board's box and the stage's, in CSS px.
export function boardOnPage([left, top, right, bottom]) {
  const box = document.getElementById('screen').getBoundingClientRect();
  const x = box.width / 640, y = box.height / 480;
  return {
    closeUp: document.documentElement.classList.contains('close-up'),
    board: { left: box.left + left * x, top: box.top + top * y, right: box.left + right * x, bottom: box.top + bottom * y },
    stage: document.getElementById('stage').getBoundingClientRect().toJSON(),
  };
}

export const boardPlace = (on) => on.evaluate(boardOnPage, boardPixels);
export const meet = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
// Within `outer`, to a 64th of a CSS px (the browser's unit for a box).
export const within = (inner, outer) => inner.left >= outer.left - 1 / 64 && inner.top >= outer.top - 1 / 64 &&
                                        inner.right <= outer.right + 1 / 64 && inner.bottom <= outer.bottom + 1 / 64;
