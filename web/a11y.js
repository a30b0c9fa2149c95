// The game's screens as text for screen readers: what the game drew, handed over by the web platform with
// every frame that changes it (the "crossnumbertext" event on the canvas), rendered into #reader, which the
// page's style sheet hides from sight but not from the accessibility tree. The puzzle screen's board is
// the game's own record of it (the reading's `board`), shown as an ARIA grid whose active cell follows the
// game's cursor and whose row and column headers are the totals; activating a cell moves the cursor
// there. Moves, digits, blanks and the solution view are spoken through one polite live region, and with
// the player aids on their outcomes: a check, the solved puzzle, a step of undo or redo, another puzzle.
// The keys go to the game as before.
//
//   reading the text ... blocks of text cells, their lines and phrases
//   the board .......... the game's record of it, and the solution view's caption and prompt round it
//   rendering .......... the screen's elements, changed only where their words changed
//   speaking ........... what changed from one reading to the next, in one sentence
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

  // --- reading the text ------------------------------------------------------------------------------
  // A reading: mode, rows, columns, text (one character per cell, "\0" where no text shows), attributes
  // (the foreground in the low four bits, unused here), cursor {row, column}, board (the game's record of
  // the board, once one has been up) and place (the board's first text row and column, its last text row).
  function at(reading, row, column) {
    if (row < 1 || row > reading.rows || column < 1 || column > reading.columns) return '\0';
    return reading.text.charAt((row - 1) * reading.columns + column - 1);
  }
  // Lines, corners and shades frame and separate the words; the light shade stays, as the word for a
  // hidden cell in the game's own instructions.
  function isDecoration(character) {
    var code = character.charCodeAt(0);
    return code === 0 || (code >= 0x2500 && code <= 0x259f && code !== 0x2591);
  }
  // The phrases of text row `row` between two columns: runs of words parted by decoration or by three
  // blanks or more, each with its blanks squeezed to one.
  function phrases(reading, row, first, last) {
    var found = [];
    var current = '';
    for (var column = first; column <= last + 1; column++) {
      var character = column <= last ? at(reading, row, column) : '\0';
      if (isDecoration(character)) character = '\0';
      current += character;
    }
    current.split(/\0|\s{3,}/).forEach(function (part) {
      var words = part.replace(/\s+/g, ' ').trim();
      if (words) found.push(words);
    });
    return found;
  }
  // Groups of text cells that touch (left, right, above, below): on a graphics screen each panel, caption
  // and notice is printed as one such block, blanks included. Sorted as read: from the top, then the left.
  function blocks(reading) {
    var seen = new Uint8Array(reading.rows * reading.columns);
    var found = [];
    for (var start = 0; start < seen.length; start++) {
      if (seen[start] || reading.text.charCodeAt(start) === 0) continue;
      var block = { top: Infinity, bottom: -Infinity, left: Infinity, right: -Infinity, cells: [] };
      var stack = [start];
      seen[start] = 1;
      while (stack.length) {
        var index = stack.pop();
        var row = Math.floor(index / reading.columns) + 1, column = index % reading.columns + 1;
        block.cells.push(index);
        block.top = Math.min(block.top, row);
        block.bottom = Math.max(block.bottom, row);
        block.left = Math.min(block.left, column);
        block.right = Math.max(block.right, column);
        [[row - 1, column], [row + 1, column], [row, column - 1], [row, column + 1]].forEach(function (next) {
          if (next[0] < 1 || next[0] > reading.rows || next[1] < 1 || next[1] > reading.columns) return;
          var i = (next[0] - 1) * reading.columns + next[1] - 1;
          if (!seen[i] && reading.text.charCodeAt(i) !== 0) {
            seen[i] = 1;
            stack.push(i);
          }
        });
      }
      found.push(block);
    }
    return found.sort(function (a, b) { return a.top - b.top || a.left - b.left; });
  }
  // A block's words: one entry per text row that has any, the row's phrases joined.
  function lines(reading, block) {
    var found = [];
    for (var row = block.top; row <= block.bottom; row++) {
      var words = phrases(reading, row, block.left, block.right);
      if (words.length) found.push({ row: row, column: block.left, phrases: words });
    }
    return found;
  }

  // --- the board --------------------------------------------------------------------------------------
  // The board as the game describes it, or null where none is up: cells {hidden, digit}, totals, cursor
  // {row, column}; in the solution view `solved`, its cells the solution.
  function readBoard(reading) {
    var record = reading.board;
    if (!record || record.screen === 'closed' || reading.mode !== 12) return null;
    var solved = record.screen === 'solution';
    return {
      solved: solved,
      cells: record.cells.map(function (line, r) {
        return line.map(function (cell, c) {
          if (cell.given) return { hidden: false, digit: String(cell.given) };
          if (solved) return { hidden: true, digit: String(record.solution[r][c]) };
          return { hidden: true, digit: cell.entry && cell.entry !== ' ' ? cell.entry : '' };
        });
      }),
      rowTotals: record.rowTotals.map(String),
      columnTotals: record.columnTotals.map(String),
      cursor: { row: record.cursor[0], column: record.cursor[1] },
      aids: record.aids || null,
      caption: '',
      prompt: ''
    };
  }
  // Whether a block holds the board's lines: it holds the board's top left corner.
  function isBoardBlock(reading, block) {
    var place = reading.place;
    return !!place && block.cells.indexOf((place.firstRow - 1) * reading.columns + place.firstColumn - 1) >= 0;
  }
  // The words the board's block has above and below the board: the solution view's caption and prompt.
  function captionAndPrompt(reading, block, board) {
    lines(reading, block).forEach(function (line) {
      if (line.row < reading.place.firstRow) board.caption = line.phrases.join(' ');
      else if (line.row > reading.place.lastRow) board.prompt = line.phrases.join(' ');
    });
  }
  function cellWords(cell) {
    if (!cell.hidden) return cell.digit;
    return cell.digit ? 'hidden, ' + cell.digit : 'hidden, empty';
  }
  function where(position) { return 'row ' + position.row + ', column ' + position.column; }
  function capitalised(text) { return text.charAt(0).toUpperCase() + text.slice(1); }
  function positionWords(board) {
    if (!board.cursor) return '';
    return capitalised(where(board.cursor)) + ', ' + cellWords(board.cells[board.cursor.row - 1][board.cursor.column - 1]);
  }
  function solvedWords(board) {
    var rows = board.cells.map(function (line, r) {
      return 'Row ' + (r + 1) + ': ' + line.map(function (cell) { return cell.digit; }).join('; ') +
        '; total ' + board.rowTotals[r];
    });
    return rows.join('. ') + '. Column totals: ' + board.columnTotals.join(', ');
  }

  // --- rendering --------------------------------------------------------------------------------------
  // What a reading shows: the kind of screen, its board if any, and its other words block by block.
  function understand(reading) {
    var view = { kind: 'title', board: null, parts: [] };
    if (reading.mode === 0) view.kind = 'closing';
    var board = readBoard(reading);
    if (board) {
      view.kind = board.solved ? 'solution' : 'board';
      view.board = board;
    }
    if (reading.mode === 0) {
      // Text mode has no blocks to part, every cell being text: the screen is one block of lines, the
      // words between the shades.
      view.parts.push({ key: 'text', lines: lines(reading, { top: 1, bottom: reading.rows, left: 1,
                                                             right: reading.columns }) });
      return view;
    }
    blocks(reading).forEach(function (block) {
      if (board && isBoardBlock(reading, block)) {
        captionAndPrompt(reading, block, board);
        view.parts.push({ key: 'board', board: true });
      }
      else view.parts.push({ key: block.top + ',' + block.left, lines: lines(reading, block) });
    });
    return view;
  }

  var headings = { title: 'Title screen', puzzle: 'Puzzle screen', closing: 'Closing screen' };
  function screenOf(kind) { return kind === 'board' || kind === 'solution' ? 'puzzle' : kind; }
  var shown = { screen: null };

  function setText(node, text) { if (node.textContent !== text) node.textContent = text; }

  // The board as a grid: a row of the column totals as column headers, then five rows of five cells, each
  // ending in its row total as its row header, so that a reader moving across hears the totals of the
  // lines it enters. The cell under the cursor is the grid's active descendant, so a screen reader with
  // the focus on the grid follows the cursor; activating a cell moves the cursor there. The grid takes the focus from a reader but stands outside the tab order,
  // which leads from the picture straight to the page's buttons.
  function makeGrid() {
    var grid = element('div', { role: 'grid', id: 'reader-board', 'aria-label': 'Board', tabindex: '-1' });
    var headers = element('div', { role: 'row' });
    for (var k = 1; k <= 5; k++) headers.appendChild(element('span', { role: 'columnheader' }));
    grid.appendChild(headers);
    for (var r = 1; r <= 5; r++) {
      var row = element('div', { role: 'row' });
      for (var c = 1; c <= 6; c++) {
        var cell = element('span', { role: c === 6 ? 'rowheader' : 'gridcell' });
        if (c < 6) cell.id = 'reader-cell-' + r + '-' + c;
        row.appendChild(cell);
      }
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
  function fillGrid(grid, board) {
    var rows = grid.children;
    for (var k = 0; k < 5; k++) setText(rows[0].children[k], 'column total ' + board.columnTotals[k]);
    for (var r = 0; r < 5; r++) {
      var cells = rows[r + 1].children;
      for (var c = 0; c < 5; c++) setText(cells[c], cellWords(board.cells[r][c]));
      setText(cells[5], 'row total ' + board.rowTotals[r]);
    }
    if (board.cursor) grid.setAttribute('aria-activedescendant', 'reader-cell-' + board.cursor.row + '-' + board.cursor.column);
    else grid.removeAttribute('aria-activedescendant');
    if (shown.focusBack) grid.focus({ preventScroll: true });
    shown.focusBack = false;
  }
  // The solved grid, to read at leisure: a table of the same shape under the view's caption.
  function makeSolution(board) {
    var box = element('div', { id: 'reader-solution', tabindex: '-1', 'aria-label': board.caption });
    var table = element('div', { role: 'table', 'aria-label': board.caption });
    board.cells.forEach(function (line, r) {
      var row = element('div', { role: 'row' });
      line.forEach(function (cell) { row.appendChild(element('span', { role: 'cell' }, cell.digit)); });
      row.appendChild(element('span', { role: 'rowheader' }, 'total ' + board.rowTotals[r]));
      table.appendChild(row);
    });
    var totals = element('div', { role: 'row' });
    board.columnTotals.forEach(function (total) { totals.appendChild(element('span', { role: 'columnheader' }, 'total ' + total)); });
    table.appendChild(totals);
    box.appendChild(element('p', {}, board.caption));
    box.appendChild(table);
    if (board.prompt) box.appendChild(element('p', {}, board.prompt));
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
    part.lines.forEach(function (line) { box.appendChild(element('p', {}, line.phrases.join(', '))); });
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
      fillGrid(shown.grid, view.board);
      return shown.grid;
    }
    var signature = JSON.stringify(view.board.cells);
    if (!shown.solution || shown.solution.signature !== signature) {
      var moveFocus = shown.grid.contains(document.activeElement) ||
                      !!(shown.solution && shown.solution.node.contains(document.activeElement));
      if (shown.solution) shown.solution.node.remove();
      shown.solution = { node: makeSolution(view.board), signature: signature };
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
      shown = { screen: screenName, parts: {}, heading: element('h2', {}, headings[screenName]) };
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
  function headerWords(view) {
    var first = view.parts.find(function (part) { return !part.board && part.lines.length; });
    return first ? first.lines.map(function (line) { return line.phrases.join(', '); }).join(', ') : '';
  }
  // What the board's change says: each entry that changed, then, if the cursor moved, where it stands and
  // the total of each line it entered. `from` is the cursor as last announced.
  function entryWords(before, after) {
    var said = [];
    for (var r = 0; r < after.cells.length; r++)
      for (var c = 0; c < after.cells[r].length; c++) {
        var was = before.cells[r][c], now = after.cells[r][c];
        if (!now.hidden || was.digit === now.digit) continue;
        var position = { row: r + 1, column: c + 1 };
        said.push(now.digit ? now.digit + ' in ' + where(position) : 'Blank in ' + where(position));
      }
    return said;
  }
  function moveWords(from, board) {
    var to = board.cursor;
    var said = [positionWords(board)];
    if (from.row !== to.row) said.push('Row total ' + board.rowTotals[to.row - 1]);
    if (from.column !== to.column) said.push('Column total ' + board.columnTotals[to.column - 1]);
    return said.join('. ');
  }
  // What the aids' part of the record says when it changes: a step of undo or redo with its cell and
  // what it holds now, a check's count, the puzzle solved, another puzzle of the series.
  function aidWords(before, after) {
    var was = before.aids || {}, now = after.aids;
    if (!now) return '';
    var said = [];
    if (was.puzzle && now.puzzle !== was.puzzle) said.push('Puzzle #' + now.puzzle + '. ' + positionWords(after));
    var step = now.step;
    if (step) {
      var cell = step.undone || step.redone;
      var entry = step.entry && step.entry !== ' ' ? step.entry : 'empty';
      said.push((step.undone ? 'Undone' : 'Redone') + ': ' + where({ row: cell[0], column: cell[1] }) + ', ' + entry);
    }
    if (now.differing && !was.differing) {
      var count = now.differing.length;
      said.push(count === 0 ? 'No entry differs from the solution'
                : count === 1 ? '1 entry differs from the solution' : count + ' entries differ from the solution');
    }
    if (now.solved && !was.solved) said.push('Solved');
    return said.join('. ');
  }
  function sameCell(a, b) { return !!a && !!b && a.row === b.row && a.column === b.column; }

  // A move alone is spoken once the cursor has stood still this long: a held arrow is heard where it
  // stops, not at every cell it passes.
  var settleMs = 250;
  var announced = null;  // the cursor as last spoken
  var pendingMove = null;
  function announceMove() {
    clearTimeout(pendingMove);
    pendingMove = setTimeout(function () {
      pendingMove = null;
      if (!last || last.kind !== 'board' || sameCell(announced, last.board.cursor)) return;
      say(moveWords(announced || last.board.cursor, last.board));
      announced = last.board.cursor;
    }, settleMs);
  }
  var last = null;
  function speak(view) {
    var before = last;
    last = view;
    if (!before || before.kind === view.kind) {
      if (!before || view.kind !== 'board') return;
      var aided = aidWords(before.board, view.board);
      var aids = view.board.aids, wasAids = before.board.aids;
      // A step names its own cell, another puzzle its header: the entries they change go unsaid.
      if (aids && (aids.step || (wasAids && aids.puzzle !== wasAids.puzzle))) {
        clearTimeout(pendingMove);
        announced = view.board.cursor;
        say(aided);
        return;
      }
      var said = entryWords(before.board, view.board);
      if (aided) said.push(aided);
      if (said.length) {
        clearTimeout(pendingMove);
        if (!sameCell(announced, view.board.cursor)) said.push(moveWords(announced, view.board));
        announced = view.board.cursor;
        say(said.join('. '));
      } else if (!sameCell(announced, view.board.cursor)) {
        announceMove();
      }
      return;
    }
    clearTimeout(pendingMove);
    if (view.board) announced = view.board.cursor;
    if (view.kind === 'board' && before.kind === 'solution') say('The board again. ' + positionWords(view.board));
    else if (view.kind === 'board') say(headerWords(view) + '. ' + positionWords(view.board));
    else if (view.kind === 'solution') say(view.board.caption + '. ' + solvedWords(view.board) + '. ' + view.board.prompt);
    else if (view.kind === 'closing') say('The game has ended.');
  }

  // A digit typed over the same digit, or Space on a cell already blank, changes nothing on the screen,
  // so no reading comes; the player still hears where it went, once the game has had time to draw.
  var readings = 0;
  var echo = null;
  window.addEventListener('keydown', function (event) {
    if (!last || last.kind !== 'board' || event.ctrlKey || event.altKey || event.metaKey) return;
    if (!/^[1-9 ]$/.test(event.key)) return;
    var key = event.key, since = readings;
    clearTimeout(echo);
    echo = setTimeout(function () {
      var board = last && last.kind === 'board' ? last.board : null;
      if (readings !== since || !board || !board.cursor) return;
      var cell = board.cells[board.cursor.row - 1][board.cursor.column - 1];
      if (key === ' ' && !cell.digit) say('Blank in ' + where(board.cursor));
      else if (key === cell.digit) say(key + ' in ' + where(board.cursor));
    }, 400);
  });

  function take(reading) {
    readings++;
    var view = understand(reading);
    render(view);
    speak(view);
  }
  // A reading comes in the animation frame that paints it; it is taken in a task of its own, so that the
  // frame stays short. Readings that come before it is taken are of no more use than the last.
  var waiting = null;
  function later(reading) {
    if (waiting === null) setTimeout(function () {
      var next = waiting;
      waiting = null;
      take(next);
    }, 0);
    waiting = reading;
  }
  canvas.addEventListener('crossnumbertext', function (event) { later(event.detail); });
  if (window.Module && window.Module.webText) later(window.Module.webText);
})();
