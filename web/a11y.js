// The game's screens as text for screen readers, rendered into #reader, which the page's style sheet hides
// from sight but not from the accessibility tree. The game itself makes every word (its reader, in the
// module): with every frame that changes what a reader shows, the "crossnumbertext" event on the canvas
// carries the reading's `reader`, the screen's blocks of words, the board as a table of words and what to
// say; this script only places and announces them. The puzzle screen's board is an ARIA grid whose
// active cell follows the game's cursor and whose row and column headers are the totals; activating a
// cell moves the cursor there. What the game says is spoken through one polite live region. The keys go
// to the game as before.
//
//   rendering .......... the screen's elements, changed only where their words changed
//   speaking ........... the game's words, a move alone once the cursor stands still
(function () {
  'use strict';
  (window.pageScripts = window.pageScripts || []).push('a11y.js');
  var canvas = document.getElementById('screen');
  var reader = document.getElementById('reader');
  if (!canvas || !reader) return;

  function element(tag, attributes, text) {
    var made = document.createElement(tag);
    Object.keys(attributes || {}).forEach(function (name) { made.setAttribute(name, attributes[name]); });
    if (text !== undefined) made.textContent = text;
    return made;
  }

  var keys = element('p', { id: 'reader-keys' },
    'Keys: any key leaves the title screen. On the puzzle screen the arrow keys move the cursor from one ' +
    'hidden cell to the next, the digits 1 to 9 write into the cell under the cursor, Space blanks it, ' +
    'slash or question mark shows the solution until Space is pressed, and Q quits. Alt+Enter or F11 ' +
    'toggles fullscreen. With a screen reader, switch to its focus or forms mode (NVDA: Insert+Space) so ' +
    'that the keys reach the game; the board below follows the cursor, and every move is spoken.');
  var screen = element('div', { id: 'reader-screen' });
  var status = element('div', { id: 'reader-status', 'aria-live': 'polite' });
  reader.appendChild(keys);
  reader.appendChild(screen);
  reader.appendChild(status);
  canvas.setAttribute('aria-describedby', 'reader-keys');

  // --- rendering --------------------------------------------------------------------------------------
  function screenOf(kind) { return kind === 'board' || kind === 'solution' ? 'puzzle' : kind; }
  var shown = { screen: null };

  function setText(node, text) { if (node.textContent !== text) node.textContent = text; }
  function setAttribute(node, name, value) { if (node.getAttribute(name) !== value) node.setAttribute(name, value); }

  // The board as WAI-ARIA's grid: a row of column headers (the corner, heading the row totals, then the
  // column totals), then five rows, each its row total as its row header and then its five cells, given
  // cells read-only; every row is named by its words parted by commas. The cell under the cursor is the
  // grid's active descendant, so a screen reader with the focus on the grid follows the cursor;
  // activating a cell moves the cursor there. The grid takes the focus from a reader but stands outside
  // the tab order, which leads from the picture straight to the page's buttons.
  function makeGrid() {
    var grid = element('div', { role: 'grid', id: 'reader-board', tabindex: '-1' });
    var headers = element('div', { role: 'row' });
    for (var k = 0; k <= 5; k++) headers.appendChild(element('span', { role: 'columnheader' }));
    grid.appendChild(headers);
    for (var r = 1; r <= 5; r++) {
      var row = element('div', { role: 'row' });
      row.appendChild(element('span', { role: 'rowheader' }));
      for (var c = 1; c <= 5; c++) row.appendChild(element('span', { role: 'gridcell', id: 'reader-cell-' + r + '-' + c }));
      grid.appendChild(row);
    }
    // The game takes the press as one in the middle of that cell (Module._webCellPress).
    var press = function (cell) {
      var place = cell && /^reader-cell-(\d)-(\d)$/.exec(cell.id);
      if (place) window.Module._webCellPress(Number(place[1]), Number(place[2]));
    };
    // A reader's Enter on a cell is a click on it; the active cell is the cursor's own, where a press
    // changes nothing.
    grid.addEventListener('click', function (event) { press(event.target.closest('[role=gridcell]')); });
    return grid;
  }
  function fillGrid(grid, view) {
    var table = view.table;
    var rows = grid.children;
    setAttribute(grid, 'aria-label', table.label);
    setAttribute(rows[0], 'aria-label', table.headerName);
    setText(rows[0].children[0], table.corner);
    for (var k = 0; k < 5; k++) setText(rows[0].children[k + 1], table.columns[k]);
    for (var r = 0; r < 5; r++) {
      var cells = rows[r + 1].children;
      setAttribute(rows[r + 1], 'aria-label', table.rows[r].name);
      setText(cells[0], table.rows[r].header);
      for (var c = 0; c < 5; c++) {
        var cell = table.rows[r].cells[c];
        setText(cells[c + 1], cell.words);
        if (cell.readOnly) setAttribute(cells[c + 1], 'aria-readonly', 'true');
        else cells[c + 1].removeAttribute('aria-readonly');
      }
    }
    setAttribute(grid, 'aria-activedescendant', 'reader-cell-' + view.cursor[0] + '-' + view.cursor[1]);
    if (shown.focusBack) grid.focus({ preventScroll: true });
    shown.focusBack = false;
  }
  // The solved grid, to read at leisure: a table shaped as the grid under the view's caption.
  function makeSolution(view) {
    var table = view.table;
    var box = element('div', { id: 'reader-solution', tabindex: '-1', 'aria-label': view.caption });
    var made = element('div', { role: 'table', 'aria-label': table.label });
    var headers = element('div', { role: 'row', 'aria-label': table.headerName });
    headers.appendChild(element('span', { role: 'columnheader' }, table.corner));
    table.columns.forEach(function (words) { headers.appendChild(element('span', { role: 'columnheader' }, words)); });
    made.appendChild(headers);
    table.rows.forEach(function (line) {
      var row = element('div', { role: 'row', 'aria-label': line.name });
      row.appendChild(element('span', { role: 'rowheader' }, line.header));
      line.cells.forEach(function (cell) { row.appendChild(element('span', { role: 'cell' }, cell.words)); });
      made.appendChild(row);
    });
    box.appendChild(element('p', {}, view.caption));
    box.appendChild(made);
    if (view.prompt) box.appendChild(element('p', {}, view.prompt));
    return box;
  }
  function makePart(part) {
    // A single line of several phrases is a row of items, as the key legend is; else one paragraph a line.
    if (part.lines.length === 1 && part.lines[0].phrases.length > 1) {
      var list = element('ul', {});
      part.lines[0].phrases.forEach(function (words) { list.appendChild(element('li', {}, words)); });
      return list;
    }
    var box = element('div', {});
    part.lines.forEach(function (line) { box.appendChild(element('p', {}, line.words)); });
    return box;
  }

  // The board's place shows the grid or, in the solution view, the solved grid after it, hidden; the
  // focus, if it was in the grid, goes to the solution and back to the cursor's cell afterwards.
  function renderBoard(view, before) {
    if (!shown.grid) shown.grid = makeGrid();
    if (before.nextSibling !== shown.grid) before.after(shown.grid);
    if (view.kind === 'board') {
      if (shown.solution) {
        shown.focusBack = shown.solution.node.contains(document.activeElement);
        shown.solution.node.remove();
        shown.solution = null;
      }
      shown.grid.hidden = false;
      fillGrid(shown.grid, view);
      return shown.grid;
    }
    var signature = JSON.stringify(view.table);
    if (!shown.solution || shown.solution.signature !== signature) {
      var moveFocus = shown.grid.contains(document.activeElement) ||
                      !!(shown.solution && shown.solution.node.contains(document.activeElement));
      if (shown.solution) shown.solution.node.remove();
      shown.solution = { node: makeSolution(view), signature: signature };
      shown.grid.after(shown.solution.node);
      shown.grid.hidden = true;
      if (moveFocus) shown.solution.node.focus({ preventScroll: true });
    }
    return shown.solution.node;
  }

  function render(view) {
    var screenName = screenOf(view.kind);
    if (shown.screen !== screenName) {
      screen.textContent = '';
      shown = { screen: screenName, parts: {}, heading: element('h2', {}, view.heading) };
      screen.appendChild(shown.heading);
    }
    var keep = {};
    var before = shown.heading;
    view.parts.forEach(function (part) {
      var node;
      if (part.board) {
        keep[part.key] = true;
        before = renderBoard(view, before);
        return;
      } else {
        if (!part.lines.length) return;
        var old = shown.parts[part.key];
        var signature = JSON.stringify(part.lines);
        if (!old || old.signature !== signature) {
          if (old) old.node.remove();
          old = { node: makePart(part), signature: signature };
        }
        shown.parts[part.key] = old;
        node = old.node;
      }
      keep[part.key] = true;
      if (before.nextSibling !== node) before.after(node);
      before = node;
    });
    // A title's prompt blinks: while it is hidden its words stay where they were, so the title reads the
    // same throughout. Elsewhere what went from the screen goes from the text.
    if (screenName === 'title') return;
    Object.keys(shown.parts).forEach(function (key) {
      if (keep[key]) return;
      shown.parts[key].node.remove();
      delete shown.parts[key];
    });
  }

  // --- speaking ---------------------------------------------------------------------------------------
  function say(words) {
    if (!words) return;
    // Each message is a new paragraph, so that the same words twice are still spoken twice.
    status.replaceChildren(element('p', {}, words));
  }
  // A move alone is said once the cursor has stood still this long (the game's own wait, which it counts
  // on): a held arrow is heard where it stops, not at every cell it passes.
  var settleMs = 250;
  var pendingMove = null;
  function speak(view, missed, changed) {
    if (!changed) return;
    clearTimeout(pendingMove);
    pendingMove = null;
    say(missed.concat(view.say ? [view.say] : []).join('. '));
    if (view.sayWhenStill) pendingMove = setTimeout(function () {
      pendingMove = null;
      say(view.sayWhenStill);
    }, settleMs);
  }

  function take(reading, missed, changed) {
    render(reading.reader);
    speak(reading.reader, missed, changed || reading.reader.changed);
  }
  // A reading comes in the animation frame that paints it; it is taken in a task of its own, so that the
  // frame stays short. Readings that come before it is taken are of no more use than the last, save for
  // the words they had to say.
  var waiting = null;
  var missed = [];
  var missedChange = false;
  function later(reading) {
    if (waiting === null) {
      setTimeout(function () {
        var next = waiting, words = missed, changed = missedChange;
        waiting = null;
        missed = [];
        missedChange = false;
        take(next, words, changed);
      }, 0);
    } else {
      missedChange = missedChange || waiting.reader.changed;
      if (waiting.reader.say) missed.push(waiting.reader.say);
    }
    waiting = reading;
  }
  canvas.addEventListener('crossnumbertext', function (event) { later(event.detail); });
  // Words that no change of the screen brought: a digit typed over the same digit, Space on a blank.
  canvas.addEventListener('crossnumbersay', function (event) { say(event.detail); });
  if (window.Module && window.Module.webText) later(window.Module.webText);
})();
