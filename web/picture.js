// The picture's size and place on the page. A whole number of device pixels per game pixel is shown
// as it is, each game pixel a sharp square. Any other scale would drop or double rows and columns under
// the browser's nearest-pixel scaling (digits that read wrong, strokes that shimmer), so there the page
// shows a picture the game averages for it, each device pixel the average of the game pixels it covers:
// no row is lost, and edges are never more than one device pixel soft. It does so too for a whole factor
// that the browser cannot place on whole device pixels (twice at a ratio of 3), where the average is the
// nearest.
(function () {
  'use strict';
  (window.pageScripts = window.pageScripts || []).push('picture.js');
  var stage = document.getElementById('stage');
  var screen = document.getElementById('screen');
  var view = document.getElementById('view');
  var bands = document.getElementById('bands');
  var root = document.documentElement;
  var sourceWidth = screen.width, sourceHeight = screen.height;

  // A whole factor is taken while it fills at least this share of the room that the best fit would.
  var wholeShare = 0.75;

  var scaled = null;  // while the page shows the averaged picture: its size and the view's context
  var gameReady = false;

  // On a touch screen, where the whole picture would make a cell's pitch (32 game pixels) less than 24
  // CSS px, the board's screens show a close-up instead: the smallest whole factor that reaches 24 and
  // keeps the board (its cells and totals: game pixels 32-240 across, 80-272 down) whole in the stage,
  // else the least scale that reaches 24, else the most that keeps the board whole. The rest of the
  // picture is clipped by the stage and seen by dragging it (pointer.js).
  var touchQuery = window.matchMedia && window.matchMedia('(pointer: coarse)');
  var board = [32, 80, 240, 272];
  var onBoard = false;  // from the key that ends the title to the end of the run
  var drag = [0, 0];  // CSS px the close-up has been dragged by from its place
  var closeUp = window.pictureCloseUp = {
    shown: false,
    drag: function (dx, dy) {
      drag[0] += dx;
      drag[1] += dy;
      fit();
    },
  };
  // The close-up's offset on one axis in CSS px: the board in the middle of the room, but no black where
  // the picture can cover the room, then the drag; on whole steps.
  function closeUpOffset(axis, room, size, scale, step) {
    if (size <= room) return Math.floor((room - size) / 2 / step) * step;
    var centred = room / 2 - (board[axis] + board[axis + 2]) / 2 * scale;
    var edge = Math.min(0, room - size);
    var middle = Math.min(Math.max(centred, edge), 0);
    var at = Math.min(Math.max(middle + drag[axis], edge), 0);
    drag[axis] = at - middle;
    return Math.round(at / step) * step;
  }

  // The picture width x height device pixels large, drawn into the top left corner of a canvas of
  // boxWidth x boxHeight device pixels (the rest stays black, as the page is).
  function startScaling(width, height, boxWidth, boxHeight) {
    view.width = boxWidth;
    view.height = boxHeight;
    scaled = { width: width, height: height, context: view.getContext('2d', { alpha: false }) };
  }

  // Redraws the device rows that cover the game's rows first to last - 1, as the game averages them from
  // the frame it holds.
  function redraw(first, last) {
    if (!scaled || !gameReady || !window.Module || !window.Module.webPicture) return;
    var rows = window.Module.webPicture(scaled.width, scaled.height, first, last);
    if (rows) scaled.context.putImageData(rows.image, 0, rows.top);
  }

  function place(element, width, height, left, top) {
    element.style.width = width + 'px';
    element.style.height = height + 'px';
    element.style.left = left + 'px';
    element.style.top = top + 'px';
  }

  // The browser puts a box on whole CSS pixels, so a box on whole device pixels is a whole number of
  // steps of this many CSS pixels (2 at a ratio of 1.5, 8 at 2.625).
  function cssStep(ratio) {
    for (var step = 1; step <= 64; step++)
      if (Math.abs(step * ratio - Math.round(step * ratio)) < 0.01) return step;
    return 1;
  }
  function steps(css, step) { return Math.ceil(css / step - 1e-6) * step; }

  function fit() {
    var ratio = window.devicePixelRatio || 1;
    var step = cssStep(ratio);
    // The room is the stage's but for the band its notices take at its top (page.css).
    var band = bands ? steps(bands.getBoundingClientRect().height, step) : 0;
    var roomWidth = stage.clientWidth, roomHeight = stage.clientHeight - band;
    var room = Math.min(roomWidth * ratio / sourceWidth, roomHeight * ratio / sourceHeight);
    if (!(room > 0)) return;
    var whole = Math.floor(room);
    var exact = whole >= 1 && whole >= wholeShare * room;
    // The picture in device pixels: a whole factor, or the room's width in whole steps at 4:3.
    var width = exact ? whole * sourceWidth : Math.round(Math.floor(room * sourceWidth / ratio / step) * step * ratio);
    var height = exact ? whole * sourceHeight : Math.min(Math.floor(room * sourceHeight), Math.round(width * 3 / 4));
    var left = Math.max(0, Math.floor((roomWidth - width / ratio) / 2 / step) * step);
    var top = band + Math.max(0, Math.floor((roomHeight - height / ratio) / 2 / step) * step);
    var least = 0.75 * ratio;  // device pixels per game pixel for a pitch of 24 CSS px
    closeUp.shown = onBoard && !!touchQuery && touchQuery.matches && width < least * sourceWidth;
    root.classList.toggle('close-up', closeUp.shown);
    if (closeUp.shown) {
      // A step to spare, for the offsets' rounding to whole steps.
      var most = Math.min((roomWidth - step) / (board[2] - board[0]), (roomHeight - step) / (board[3] - board[1])) * ratio;
      var factor = Math.ceil(least - 1e-6) <= most ? Math.ceil(least - 1e-6) : Math.min(least, most);
      exact = factor % 1 === 0;
      width = Math.round(factor * sourceWidth);
      height = Math.round(factor * sourceHeight);
      left = closeUpOffset(0, roomWidth, width / ratio, factor / ratio, step);
      top = band + closeUpOffset(1, roomHeight, height / ratio, factor / ratio, step);
    } else {
      drag = [0, 0];
    }
    // The game's canvas covers the picture exactly; it is what is seen where the browser can scale it
    // by a whole factor onto whole device pixels.
    place(screen, width / ratio, height / ratio, left, top);
    var boxWidth = steps(width / ratio, step), boxHeight = steps(height / ratio, step);
    var direct = exact && Math.round(boxWidth * ratio) === width && Math.round(boxHeight * ratio) === height;
    root.classList.toggle('resampled', !direct);
    view.hidden = direct;
    if (direct) {
      scaled = null;
      return;
    }
    place(view, boxWidth, boxHeight, left, top);
    if (!scaled || scaled.width !== width || scaled.height !== height || view.width !== Math.round(boxWidth * ratio)) {
      startScaling(width, height, Math.round(boxWidth * ratio), Math.round(boxHeight * ratio));
      slices = [];
      update(0, sourceHeight);
    }
  }

  // A large change (the first picture, a new screen, a new size) is averaged in slices of rows, each in
  // a task of its own, so that it never holds a slow phone's page up for long. A slice reads the game's
  // pixels when its turn comes, so one that waits behind later frames still shows the latest picture;
  // the slices go top to bottom, and each redraws the device rows it shares with the slice before.
  // While slices wait, the view carries data-pending.
  var sliceRows = 48;
  var slices = [];
  var sliceTimer = 0;
  function drawSlices() {
    sliceTimer = 0;
    var slice = slices.shift();
    if (slice) redraw(slice[0], slice[1]);
    if (slices.length) sliceTimer = setTimeout(drawSlices, 0);
    else delete view.dataset.pending;
  }
  function update(first, last) {
    if (last - first <= sliceRows && !slices.length) {
      redraw(first, last);
      return;
    }
    for (var y = first; y < last; y += sliceRows) slices.push([y, Math.min(last, y + sliceRows)]);
    view.dataset.pending = 'true';
    if (!sliceTimer) sliceTimer = setTimeout(drawSlices, 0);
  }

  screen.addEventListener('crossnumberkey', function () {
    if (onBoard || screen.dataset.finished) return;
    onBoard = true;
    fit();
  });
  screen.addEventListener('crossnumberfinished', function () {
    onBoard = false;
    fit();
  });
  screen.addEventListener('crossnumberframe', function (event) {
    if (!gameReady) {
      gameReady = true;
      update(0, sourceHeight);
      return;
    }
    update(event.detail.first, event.detail.first + event.detail.count);
  });
  if (window.ResizeObserver) {
    var observer = new ResizeObserver(fit);
    observer.observe(stage);
    if (bands) observer.observe(bands);  // a notice wraps anew
  }
  // A notice that shows or goes moves the picture in the same task: a resize observer answers only at the
  // next frame, and until then anything that reads the page finds the notice over the picture.
  if (bands && window.MutationObserver)
    new MutationObserver(fit).observe(bands, { subtree: true, childList: true, characterData: true, attributes: true,
                                               attributeFilter: ['hidden'] });
  window.addEventListener('resize', fit);
  // A change of the device pixel ratio (zoom, another monitor) changes no CSS size.
  if (window.matchMedia) {
    var watchRatio = function () {
      var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
      var changed = function () {
        query.removeEventListener('change', changed);
        fit();
        watchRatio();
      };
      query.addEventListener('change', changed);
    };
    watchRatio();
  }
  fit();

  // The one failure page.js cannot name: its own. Without it nothing loads the game.
  window.addEventListener('load', function () {
    if ((window.pageScripts || []).indexOf('page.js') >= 0) return;
    var loading = document.getElementById('loading');
    loading.setAttribute('role', 'alert');
    loading.textContent = 'The game could not be loaded: page.js did not arrive. Check the connection and reload the page.';
  });
})();
