// The page on a touch screen: the whole run by taps in both orientations, a tap on a cell (anywhere in its
// pitch, a target of 24x24 CSS px or more on every phone), the board's close-up dragged, every finger
// giving its key once (overlapping, held, sliding off), Quit apart and asking twice, the keys' names and the
// number pad's order.
//
// Inputs (environment): see harness.mjs.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import {
  baseUrl, expectFrame, fillByPointing, giveFrames, keysShown, logLength, openGame, openPuzzle, outDir,
  phoneBrowser, pointedCells, press, screenContext, startWeb, stopWeb, waitMs, width, height, cellCentre,
} from './harness.mjs';
import { phoneProfiles, profileLabel } from './profiles.mjs';
import { boardPlace, meet, within } from './board.mjs';

before(() => startWeb());
after(stopWeb);

// What a tap sends, stage by stage: the same keys as the keyboard run but those the puzzle ignores, with
// the keypad's Right and Down (NumLock off) as the arrow keys, and Quit tapped twice (it asks again).
const tapRun = [
  ['puzzle', ['#screen']],
  ['typed', ['1', '2', 'Right', '3', 'Down', '4', 'Space', 'Left', '5']],
  ['keypad', ['Right', 'Down', '7']],
  ['solution', ['Solution']],
  ['back', ['Space']],
  ['final', ['Quit', 'Tap again to quit']],
];

for (const [width, height, orientation] of [[390, 844, 'portrait'], [844, 390, 'landscape']]) {
  test(`a phone in ${orientation} (${width}x${height}) plays the whole run by taps`, async () => {
    const context = await phoneBrowser.newContext({ viewport: { width, height }, deviceScaleFactor: 3, isMobile: true,
                                                   hasTouch: true });
    try {
      const phone = await context.newPage();
      await openGame(phone);
      await expectFrame('title', 0, phone);
      assert.equal(await keysShown(phone), true, 'a touch screen shows no keys');

      // The layout: every key big enough for a thumb, the picture and the keys side by side or stacked, all
      // of it on the screen, nothing to scroll, and the picture scaled without smoothing.
      const layout = await phone.evaluate(() => {
        const box = (element) => element.getBoundingClientRect().toJSON();
        const canvas = document.getElementById('screen');
        return {
          canvas: box(canvas),
          keys: box(document.getElementById('keys')),
          buttons: [...document.querySelectorAll('#keys button')].map((b) => ({ name: b.getAttribute('aria-label') ||
                                                                                 b.textContent, ...box(b) })),
          rendering: getComputedStyle(canvas).imageRendering,
          scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
          ratio: window.devicePixelRatio,
        };
      });
      const inside = (b) => b.left >= 0 && b.top >= 0 && b.right <= width && b.bottom <= height;
      assert.equal(layout.buttons.length, 16);
      for (const b of layout.buttons) {
        assert.ok(b.width >= 44 && b.height >= 44, `key ${b.name} is ${b.width}x${b.height}`);
        assert.ok(inside(b), `key ${b.name} is off the screen`);
      }
      assert.ok(inside(layout.canvas), 'the picture is cut off');
      assert.equal(layout.rendering, 'pixelated');
      assert.deepEqual(layout.scroll, [width, height]);
      assert.ok(Math.abs(layout.canvas.width * 3 - layout.canvas.height * 4) < 1, 'the picture is not 4:3');
      if (orientation === 'portrait') {
        assert.equal(layout.canvas.width, width, 'the picture is not full width');
        assert.ok(layout.canvas.bottom <= layout.keys.top, 'the keys are not below the picture');
      } else {
        assert.ok(layout.canvas.right <= layout.keys.left, 'the keys are not beside the picture');
        // Twice as many device pixels as the picture has still fills most of the room here.
        assert.equal(Math.round(layout.canvas.width * layout.ratio), 1280);
      }

      for (const [frame, taps] of tapRun) {
        const from = await logLength(phone);
        for (const name of taps) {
          if (name.startsWith('#')) await phone.locator(name).tap();
          else await phone.getByRole('button', { name, exact: true }).tap();
        }
        await expectFrame(frame, from, phone);
        if (frame === 'typed') {
          await phone.screenshot({ path: path.join(outDir, `phone-${orientation}.png`) });
          // A key shows pressed while it is held, and no key stays so after its tap.
          const lit = () => phone.evaluate((idle) => [...document.querySelectorAll('#keys button')]
            .filter((b) => getComputedStyle(b).backgroundColor !== idle).map((b) => b.textContent), 'rgb(0, 0, 170)');
          assert.deepEqual(await lit(), []);
          const five = phone.getByRole('button', { name: '5', exact: true });
          await five.dispatchEvent('pointerdown');
          assert.deepEqual(await lit(), ['5']);
          await five.dispatchEvent('pointerup');
          assert.deepEqual(await lit(), []);
        }
        if (frame !== 'final') assert.equal(await keysShown(phone), true, 'a tap hid the keys');
      }
      await phone.waitForFunction(() => document.getElementById('screen').dataset.finished === 'true', null,
                                  { timeout: waitMs });
      assert.equal(await keysShown(phone), false, 'the keys stay after the run');
      await phone.screenshot({ path: path.join(outDir, `phone-${orientation}-end.png`) });
      await Promise.all([phone.waitForEvent('load'), phone.getByRole('button', { name: 'Play again' }).tap()]);
      await giveFrames(phone);
      await expectFrame('title', 0, phone);
    } finally {
      await context.close();
    }
  });
}

// (40 by the arrow keys), whichever the puzzle.
for (const [screenWidth, screenHeight, orientation, puzzle] of [[390, 844, 'portrait', 5], [844, 390, 'landscape', 1654]]) {
  test(`on a phone in ${orientation} a tap on a cell of #${puzzle} brings the cursor there: the board filled in 23 taps`, async () => {
    const context = await phoneBrowser.newContext({ viewport: { width: screenWidth, height: screenHeight },
                                                   deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    try {
      const phone = await context.newPage();
      await openGame(phone, `${baseUrl}?puzzle=${puzzle}`);
      await phone.waitForFunction(() => window.Module && window.Module.webText, null, { timeout: waitMs });
      await phone.locator('#screen').tap();
      await phone.waitForFunction(() => window.Module.webBoard, null, { timeout: waitMs });
      const from = await logLength(phone);
      const taps = await fillByPointing(phone, (x, y) => phone.touchscreen.tap(x, y),
                                        (d) => phone.getByRole('button', { name: d, exact: true }).tap());
      await expectFrame(puzzle === 5 ? 'pointed' : 'pointed1654', from, phone);
      assert.equal(taps, 23);
      await phone.screenshot({ path: path.join(outDir, `pointed-${orientation}.png`) });
    } finally {
      await context.close();
    }
  });
}

// The cell targets, in game pixels: each cell's whole pitch round its middle (the grid lines up to half-way
// to the next cell); the totals, for taps that must do nothing.
const pitch = 32;
const givenCells = [];
for (let row = 1; row <= 5; row++)
  for (let column = 1; column <= 5; column++) if ((row + column) % 2 === 0) givenCells.push([row, column]);
// Points of a pitch, from the cell's middle: its corners and the middles of its edges, all of them on the
// grid lines, two game pixels in (a CSS pixel may hold two game pixels, and a touch may be rounded to one).
const pitchPoints = [[-14, -14], [13, -14], [-14, 13], [13, 13], [0, -14], [0, 13], [-14, 0], [13, 0]];
const totals = [[232, 100], [232, 232], [52, 264], [180, 264]];

// Every board record the game hands the page from now on, by its cursor ("row,column").
function recordCursors() {
  let current = window.Module.webBoard;
  window.__cursors = [];
  Object.defineProperty(window.Module, 'webBoard', {
    configurable: true,
    get: () => current,
    set: (record) => {
      current = record;
      window.__cursors.push(record.cursor.join(','));
    },
  });
}

// Draws each cell's target over the page (hidden cells green, given ones red), for a screenshot.
function drawTargets([box, targets]) {
  for (const [x, y, size, hidden] of targets) {
    const mark = document.createElement('div');
    mark.style.cssText = `position:fixed;left:${box.x + x}px;top:${box.y + y}px;width:${size}px;height:${size}px;` +
                         `box-sizing:border-box;border:1px solid ${hidden ? '#0f0' : '#f00'};pointer-events:none;z-index:9`;
    document.body.appendChild(mark);
  }
}

// Every phone shows the board (in close-up where the whole picture would leave a cell under 24 CSS px)
// whole in the stage and clear of the keys, each cell a target of at least 24x24 CSS px.
test('on every phone each cell is a target of 24x24 CSS px or more, the board whole on the screen; a tap at a hidden ' +
     'cell\'s edges or on the lines round it brings the cursor there; a tap on a given cell or a total does nothing',
     async (t) => {
  const problems = [];
  for (const profile of phoneProfiles) {
    const [screenWidth, screenHeight, ratio] = profile;
    const context = await screenContext(screenWidth, screenHeight, ratio, true);
    try {
      const phone = await context.newPage();
      await openPuzzle(phone, true);
      await phone.waitForFunction(() => window.Module.webBoard, null, { timeout: waitMs });
      await phone.evaluate(recordCursors);
      const cdp = await context.newCDPSession(phone);
      const box = await phone.locator('#screen').boundingBox();
      const scale = box.width / width;
      const place = await boardPlace(phone);
      if (!within(place.board, place.stage)) problems.push(`${profileLabel(profile)}: the board is not whole in the stage`);
      const keys = await phone.evaluate(() => [...document.querySelectorAll('#side button')].filter((b) => b.offsetParent)
        .map((b) => ({ name: b.getAttribute('aria-label') || b.textContent, ...b.getBoundingClientRect().toJSON() })));
      for (const key of keys)
        if (meet(key, place.board)) problems.push(`${profileLabel(profile)}: the key ${key.name} lies over the board`);
      const tapAt = async ([x, y]) => {
        const point = [box.x + (x + 0.5) * scale, box.y + (y + 0.5) * scale, 1];
        await touch(cdp, 'touchStart', [point]);
        await touch(cdp, 'touchEnd', []);
      };
      const middle = ([row, column]) => cellCentre([row, column]);
      const records = () => phone.evaluate(() => window.__cursors.length);
      const awaitRecords = (count) => phone.waitForFunction((n) => window.__cursors.length >= n, count,
                                                           { timeout: waitMs }).catch(() => {});
      // Each round of taps goes round every hidden cell, so that each tap moves the cursor (it starts on
      // the first).
      const round = [...pointedCells.slice(1), pointedCells[0]];
      let expected = [];
      for (const [dx, dy] of pitchPoints) {
        for (const cell of round) {
          const [x, y] = middle(cell);
          await tapAt([x + dx, y + dy]);
          expected.push(cell.join(','));
          await awaitRecords(expected.length);
        }
      }
      // A given cell's middle and corner, or a total, then a hidden cell: only the hidden cell's record.
      const missed = [...givenCells.flatMap((cell) => [middle(cell), [middle(cell)[0] - 14, middle(cell)[1] + 13]]),
                      ...totals];
      let k = 0;
      for (const point of missed) {
        await tapAt(point);
        let next = round[k++ % round.length];
        if (next.join(',') === expected.at(-1)) next = round[k++ % round.length];
        await tapAt(middle(next));
        expected.push(next.join(','));
        await awaitRecords(expected.length);
      }
      const cursors = await phone.evaluate(() => window.__cursors);
      for (const [i, cursor] of cursors.entries()) {
        if (cursor === expected[i]) continue;
        const what = i < pitchPoints.length * round.length
          ? `a tap at ${pitchPoints[Math.floor(i / round.length)]} from the middle of cell ${expected[i]}`
          : `the tap after ${missed[i - pitchPoints.length * round.length]}`;
        problems.push(`${profileLabel(profile)}: ${what} put the cursor on ${cursor}`);
        break;
      }
      if (cursors.length !== expected.length)
        problems.push(`${profileLabel(profile)}: ${cursors.length} board records for ${expected.length} moving taps`);
      const side = pitch * scale;
      t.diagnostic(`${profileLabel(profile)}: a cell's target is ${side.toFixed(1)}x${side.toFixed(1)} CSS px ` +
                   `(the inside alone ${(24 * scale).toFixed(1)}x${(16 * scale).toFixed(1)})` +
                   `${place.closeUp ? ', in close-up' : ''}`);
      if (side < 24) problems.push(`${profileLabel(profile)}: a cell's target is ${side.toFixed(1)} CSS px wide`);
      const targets = [...pointedCells.map((cell) => [cell, true]), ...givenCells.map((cell) => [cell, false])]
        .map(([cell, hidden]) => [(middle(cell)[0] - pitch / 2) * scale, (middle(cell)[1] - pitch / 2) * scale,
                                  side, hidden]);
      await phone.evaluate(drawTargets, [box, targets]);
      await phone.screenshot({ path: path.join(outDir, `cell-targets-${profileLabel(profile)}.png`) });
    } finally {
      await context.close();
    }
  }
  assert.deepEqual(problems, []);
});

// The close-up is seen whole by dragging it: a drag moves the picture with the finger, never past its edges,
// and is no press; a finger that moves less than 10 CSS px is still a tap, and taps follow the moved
// picture. The title and the closing screen stay whole, as does a touch screen with room for the whole
// picture.
test('a finger drags the close-up without pressing a cell, taps follow the dragged picture, and the title, the ' +
     'closing screen and a large touch screen show the whole picture', async () => {
  const context = await screenContext(320, 480, 2, true);
  try {
    const phone = await context.newPage();
    await openGame(phone);
    await expectFrame('title', 0, phone);
    const whole = async (what) => {
      const place = await boardPlace(phone);
      const box = (await phone.locator('#screen').boundingBox());
      assert.equal(place.closeUp, false, `${what}: in close-up`);
      assert.ok(within({ left: box.x, top: box.y, right: box.x + box.width, bottom: box.y + box.height }, place.stage),
                `${what}: the picture is not whole`);
    };
    await whole('the title');
    let from = await logLength(phone);
    await phone.locator('#screen').tap();
    await expectFrame('puzzle', from, phone);
    await phone.waitForFunction(() => window.Module.webBoard, null, { timeout: waitMs });
    await phone.evaluate(recordCursors);
    assert.equal((await boardPlace(phone)).closeUp, true);
    const cdp = await context.newCDPSession(phone);
    const at = async () => phone.locator('#screen').boundingBox();
    const cellPoint = (box, cell) => [box.x + (cellCentre(cell)[0] + 0.5) * box.width / width,
                                      box.y + (cellCentre(cell)[1] + 0.5) * box.height / height];
    const drag = async ([x, y], [dx, dy], steps = 4) => {
      await touch(cdp, 'touchStart', [[x, y, 1]]);
      for (let i = 1; i <= steps; i++) await touch(cdp, 'touchMove', [[x + dx * i / steps, y + dy * i / steps, 1]]);
      await touch(cdp, 'touchEnd', []);
    };
    const cursors = () => phone.evaluate(() => window.__cursors);

    // From a hidden cell, 100 px left and 40 px up: the picture follows, the cursor stays.
    const before = await at();
    await drag(cellPoint(before, [2, 3]), [-100, -40]);
    const moved = await at();
    assert.deepEqual([moved.x - before.x, moved.y - before.y, moved.width], [-100, -40, before.width]);
    // Far to the right and down: no further than the picture's edge.
    await drag(cellPoint(moved, [2, 3]), [900, 900], 8);
    const back = await at();
    assert.deepEqual([back.x, back.y], [0, 0]);
    assert.deepEqual(await cursors(), [], 'a drag pressed a cell');
    await drag(cellPoint(back, [2, 3]), [-100, -40]);

    // A tap, and a finger that moves 6 px before it lifts, on cells of the dragged picture.
    const dragged = await at();
    for (const [cell, [dx, dy]] of [[[2, 3], [0, 0]], [[2, 5], [4, -4]]]) {
      const count = (await cursors()).length;
      await drag(cellPoint(dragged, cell), [dx, dy], dx ? 2 : 0);
      await phone.waitForFunction((n) => window.__cursors.length > n, count, { timeout: waitMs });
      assert.equal((await cursors()).at(-1), cell.join(','));
    }
    // The drag is kept while the solution shows and after it.
    from = await logLength(phone);
    await phone.getByRole('button', { name: 'Solution', exact: true }).tap();
    await expectFrame('solution', from, phone);
    assert.deepEqual(await at(), dragged);

    from = await logLength(phone);
    await phone.getByRole('button', { name: 'Space', exact: true }).tap();
    await phone.getByRole('button', { name: 'Quit', exact: true }).tap();
    await phone.getByRole('button', { name: 'Tap again to quit', exact: true }).tap();
    await expectFrame('final', from, phone);
    await phone.waitForFunction(() => document.getElementById('screen').dataset.finished === 'true', null,
                                { timeout: waitMs });
    await whole('the closing screen');
  } finally {
    await context.close();
  }
  // A tablet: the whole picture gives a cell 24 CSS px and more.
  const tablet = await screenContext(1024, 768, 2, true);
  try {
    const visit = await tablet.newPage();
    await openPuzzle(visit, true);
    const place = await boardPlace(visit);
    assert.equal(place.closeUp, false);
    assert.ok(place.board.right - place.board.left >= 208 * 0.75);
  } finally {
    await tablet.close();
  }
});

// Touches by the browser's own input path, finger by finger: `points` are the fingers down after the event.
async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y, id]) => ({ x, y, id })) });
}

async function keyCentre(on, name) {
  const box = await on.getByRole('button', { name, exact: true }).boundingBox();
  return [box.x + box.width / 2, box.y + box.height / 2];
}

// The key-downs the page has sent the game since `from`, by code.
async function sentSince(on, from) {
  return on.evaluate((at) => window.__watch.keys.slice(at).map((k) => k.code), from);
}

test('every finger gives its key once: overlapping taps, a held arrow that repeats until the finger lifts or leaves it, ' +
     'a finger that slides off', async () => {
  const context = await screenContext(390, 844, 3, true);
  try {
    const phone = await context.newPage();
    await openPuzzle(phone, true);
    const cdp = await context.newCDPSession(phone);
    const keysAt = () => phone.evaluate(() => window.__watch.keys.length);

    // Three pairs: the second finger lands before the first lifts.
    let from = await keysAt();
    for (const [first, second] of [['Right', '5'], ['Down', '7'], ['Left', '2']]) {
      const [a, b] = [await keyCentre(phone, first), await keyCentre(phone, second)];
      await touch(cdp, 'touchStart', [[...a, 1]]);
      await touch(cdp, 'touchStart', [[...a, 1], [...b, 2]]);
      await touch(cdp, 'touchMove', [[...b, 2]]);  // the first finger lifts
      await touch(cdp, 'touchEnd', []);
    }
    assert.deepEqual(await sentSince(phone, from), ['ArrowRight', 'Digit5', 'ArrowDown', 'Digit7', 'ArrowLeft', 'Digit2']);

    // A held arrow gives its key at once, then repeats after about half a second, about 30 times a
    // second, until the finger lifts.
    from = await keysAt();
    const right = await keyCentre(phone, 'Right');
    await touch(cdp, 'touchStart', [[...right, 3]]);
    await phone.waitForTimeout(300);
    assert.deepEqual(await sentSince(phone, from), ['ArrowRight'], 'it repeated before the delay');
    await phone.waitForTimeout(1200);
    await touch(cdp, 'touchEnd', []);
    const held = await sentSince(phone, from);
    assert.ok(held.every((code) => code === 'ArrowRight'));
    assert.ok(held.length >= 20 && held.length <= 45, `${held.length} keys in 1.5 s held`);
    await phone.waitForTimeout(300);
    assert.equal((await sentSince(phone, from)).length, held.length, 'it went on repeating after the finger lifted');

    // A held arrow stops repeating when the finger slides off it onto the picture, though still down.
    from = await keysAt();
    const up = await keyCentre(phone, 'Up');
    const picture = await phone.locator('#screen').boundingBox();
    await touch(cdp, 'touchStart', [[...up, 5]]);
    await phone.waitForTimeout(800);
    await touch(cdp, 'touchMove', [[up[0], up[1] - 40, 5]]);
    await touch(cdp, 'touchMove', [[picture.x + picture.width / 2, picture.y + picture.height / 2, 5]]);
    const whenOff = (await sentSince(phone, from)).length;
    assert.ok(whenOff >= 3, `${whenOff} keys before the finger left`);
    await phone.waitForTimeout(600);
    const offFor600Ms = (await sentSince(phone, from)).length - whenOff;
    await touch(cdp, 'touchEnd', []);
    assert.ok(offFor600Ms <= 1, `${offFor600Ms} keys with the finger off the arrow`);

    // A finger that slides off its key has given that key, once, and no other.
    from = await keysAt();
    const [three, solution] = [await keyCentre(phone, '3'), await keyCentre(phone, 'Solution')];
    await touch(cdp, 'touchStart', [[...three, 4]]);
    await touch(cdp, 'touchMove', [[three[0], three[1] + 30, 4]]);
    await touch(cdp, 'touchMove', [[...solution, 4]]);
    await touch(cdp, 'touchEnd', []);
    assert.deepEqual(await sentSince(phone, from), ['Digit3']);
  } finally {
    await context.close();
  }
});

test('on a touch screen Quit stands apart and asks for a second tap; after it the focus is on "Play again"', async () => {
  const context = await screenContext(360, 640, 1.5, true);
  try {
    const phone = await context.newPage();
    await openPuzzle(phone, true);
    const quit = phone.locator('#apart button');
    assert.equal(await quit.getAttribute('aria-label'), null, 'its name is not what it shows');

    // No other key within a thumb's width of it.
    const boxes = await phone.evaluate(() => [...document.querySelectorAll('#keys button')].map((b) => ({
      name: b.getAttribute('aria-label') || b.innerText, ...b.getBoundingClientRect().toJSON() })));
    const quitBox = boxes.find((b) => b.name === 'Quit');
    for (const b of boxes.filter((other) => other.name !== 'Quit')) {
      const gap = Math.max(b.left - quitBox.right, quitBox.left - b.right, b.top - quitBox.bottom, quitBox.top - b.bottom);
      assert.ok(gap >= 20, `Quit is ${gap} px from ${b.name}`);
    }

    // One tap asks; the question lapses after 3 s; two taps within them quit.
    const from = await logLength(phone);
    await quit.tap();
    assert.equal(await quit.innerText(), 'Tap again to quit');
    await phone.waitForTimeout(3300);
    assert.equal(await quit.innerText(), 'Quit');
    assert.ok((await phone.evaluate((at) => window.__watch.log.slice(at), from)).every((name) => name !== 'final'),
              'one tap quit');
    await quit.tap();
    await quit.tap();
    await expectFrame('final', from, phone);
    await phone.waitForFunction(() => document.activeElement && document.activeElement.id === 'again', null,
                                { timeout: waitMs });
    // Space works the focused button.
    await Promise.all([phone.waitForEvent('load'), press(['Space'], phone)]);
  } finally {
    await context.close();
  }
});

test('another key between two taps of Quit takes the question back; a tap between the keys leaves the title', async () => {
  const context = await screenContext(360, 640, 1.5, true);
  try {
    const phone = await context.newPage();
    await openGame(phone);
    await expectFrame('title', 0, phone);
    // The empty corner left of Up, inside the key area.
    const up = await phone.getByRole('button', { name: 'Up', exact: true }).boundingBox();
    let from = await logLength(phone);
    await phone.touchscreen.tap(up.x - up.width / 2, up.y + up.height / 2);
    await expectFrame('puzzle', from, phone);

    from = await logLength(phone);
    const quit = phone.locator('#apart button');
    await quit.tap();
    await phone.getByRole('button', { name: '1', exact: true }).tap();
    assert.equal(await quit.innerText(), 'Quit', 'the digit left Quit armed');
    await quit.tap();
    assert.equal(await quit.innerText(), 'Tap again to quit');
    await phone.waitForTimeout(500);
    assert.ok((await phone.evaluate((at) => window.__watch.log.slice(at), from)).every((name) => name !== 'final'),
              'Quit, a digit and Quit quit');
    // So does a key of a real keyboard.
    await press(['ArrowLeft'], phone);
    assert.equal(await quit.innerText(), 'Quit', 'a keyboard key left Quit armed');
  } finally {
    await context.close();
  }
});

test('the key that sends Space reads "Space", and while the solution is shown the page says it goes back', async () => {
  const context = await screenContext(390, 844, 3, true);
  try {
    const phone = await context.newPage();
    await openPuzzle(phone, true);
    const space = phone.getByRole('button', { name: 'Space', exact: true });
    assert.equal(await space.count(), 1, 'no key is named Space');
    assert.match(await space.innerText(), /^Space\s+Blank$/);
    assert.equal(await space.evaluate((b) => document.getElementById(b.getAttribute('aria-describedby')).textContent),
                 'Blank');
    const hint = phone.locator('#hint');
    assert.equal(await hint.isVisible(), false);
    let from = await logLength(phone);
    await phone.getByRole('button', { name: 'Solution', exact: true }).tap();
    await expectFrame('solution', from, phone);
    assert.equal(await hint.isVisible(), true, 'nothing says how to go back');
    assert.match(await hint.innerText(), /Space/);
    await phone.screenshot({ path: path.join(outDir, 'phone-solution.png') });
    // Other keys leave the view up, and the hint with it (it lies over the digits, which do nothing there).
    await phone.getByRole('button', { name: 'Up', exact: true }).tap();
    await phone.waitForTimeout(200);
    assert.equal(await hint.isVisible(), true);
    from = await logLength(phone);
    await space.tap();
    await expectFrame('puzzle', from, phone);
    assert.equal(await hint.isVisible(), false);
  } finally {
    await context.close();
  }
});

test('the number pad has 1-2-3 on top on a touch screen and the PC keypad\'s 7-8-9 with a mouse', async () => {
  for (const touchScreen of [true, false]) {
    const context = await screenContext(900, 700, 1, touchScreen);
    try {
      const visit = await context.newPage();
      await visit.goto(baseUrl);
      if (!touchScreen) await visit.getByRole('button', { name: 'On-screen keys' }).click();
      const top = (name) => visit.getByRole('button', { name, exact: true }).boundingBox().then((box) => box.y);
      const rows = [await top('1'), await top('4'), await top('7')];
      assert.deepEqual(rows, [...rows].sort((a, b) => (touchScreen ? a - b : b - a)),
                       `${touchScreen ? 'touch' : 'mouse'}: rows of 1, 4 and 7 at ${rows}`);
    } finally {
      await context.close();
    }
  }
});
