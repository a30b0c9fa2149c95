// The series on the page: the closing screen's "Next puzzle" and "This week's puzzle" beside "Play again",
// and what the page says when its ?puzzle= names no puzzle of the series. The game tells the page the
// run's number (event "crossnumberpuzzle") or that it refused the address's value ("crossnumberbadpuzzle").
(function () {
  'use strict';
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

  var shownValueLength = 32;
  canvas.addEventListener('crossnumberbadpuzzle', function () {
    // Shown cut to a few dozen characters: the address may hold anything, of any length.
    var characters = Array.from(new URLSearchParams(location.search).get('puzzle') || '');
    var value = characters.length > shownValueLength ? characters.slice(0, shownValueLength).join('') + '\u2026'
                                                     : characters.join('');
    var notice = document.createElement('div');
    notice.id = 'series-notice';
    notice.setAttribute('role', 'alert');
    var what = document.createElement('p');
    what.textContent = (value ? 'There is no puzzle \u201c' + value + '\u201d in the series.'
                              : 'The address names no puzzle.') +
                       ' The puzzles are numbered from 1 to ' + lastNumber +
                       ', one for each Monday since April 17, 1995.';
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
