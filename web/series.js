// The series on the page: the closing screen's "Next puzzle" and "This week's puzzle" beside "Play again",
// and what the page says when its ?puzzle= names no puzzle of the series. The game tells the page the
// run's number (event "crossnumberpuzzle") or that it refused the address's value ("crossnumberbadpuzzle").
(function () {
  'use strict';
  (window.pageScripts = window.pageScripts || []).push('series.js');
  var root = document.documentElement;
  var canvas = document.getElementById('screen');
  var again = document.getElementById('again');
  var lastNumber = 9999;
  var number = null;

  function addressFor(value) {
    var url = new URL(location.href);
    if (value === null) url.searchParams.delete('puzzle');
    else url.searchParams.set('puzzle', value);
    return url.href;
  }

  function endButton(id, label, value) {
    var button = document.createElement('button');
    button.type = 'button';
    button.id = id;
    button.className = 'series-end';
    button.textContent = label;
    button.hidden = true;
    button.addEventListener('click', function () { location.assign(addressFor(value())); });
    again.parentNode.insertBefore(button, again.nextSibling);
    return button;
  }
  // In the order they stand: Play again, Next puzzle, This week's puzzle.
  var thisWeek = endButton('this-week', 'This week\u2019s puzzle', function () { return 'this-week'; });
  var next = endButton('next', 'Next puzzle', function () { return String(number + 1); });

  canvas.addEventListener('crossnumberpuzzle', function (event) {
    number = event.detail.number;
    next.title = number < lastNumber ? 'Puzzle #' + (number + 1) : '';
  });
  canvas.addEventListener('crossnumberfinished', function () {
    next.hidden = number === null || number >= lastNumber;
    thisWeek.hidden = false;
  });

  // A character of the address that would steer the text round it (a direction mark, override or
  // isolate, a control or invisible character) is shown by its code instead, so that it cannot reorder or
  // hide the page's own words.
  var steering = /[\u0000-\u001f\u007f-\u009f\u00ad\u061c\u115f\u1160\u180e\u200b-\u200f\u202a-\u202e\u2060-\u206f\u3164\ufeff\ufff9-\ufffb]/;
  function shown(character) {
    if (!steering.test(character)) return character;
    return '[U+' + character.codePointAt(0).toString(16).toUpperCase().padStart(4, '0') + ']';
  }
  var shownValueLength = 32;
  canvas.addEventListener('crossnumberbadpuzzle', function () {
    // Shown cut to a few dozen characters: the address may hold anything, of any length.
    var characters = Array.from(new URLSearchParams(location.search).get('puzzle') || '');
    var value = characters.slice(0, shownValueLength).map(shown).join('') +
                (characters.length > shownValueLength ? '\u2026' : '');
    var notice = document.createElement('div');
    notice.id = 'series-notice';
    notice.setAttribute('role', 'alert');
    var what = document.createElement('p');
    var rest = ' The puzzles are numbered from 1 to ' + lastNumber + ', one for each Monday since April 17, 1995.';
    if (value) {
      // Isolated too: a right-to-left value stays one run between its quotes.
      var isolated = document.createElement('bdi');
      isolated.textContent = value;
      what.append('There is no puzzle \u201c', isolated, '\u201d in the series.' + rest);
    } else {
      what.textContent = 'The address names no puzzle.' + rest;
    }
    notice.appendChild(what);
    var choices = document.createElement('p');
    [['This week\u2019s puzzle', 'this-week'], ['A random puzzle', 'random'], ['Puzzle #5 of May 15, 1995', null]]
      .forEach(function (choice, i) {
        if (i) choices.appendChild(document.createTextNode(' \u00b7 '));
        var link = document.createElement('a');
        link.href = addressFor(choice[1]);
        link.textContent = choice[0];
        choices.appendChild(link);
      });
    notice.appendChild(choices);
    document.body.appendChild(notice);
    root.classList.add('refused');
  });
})();
