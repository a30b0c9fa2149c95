// The page shows exactly the frames the headless platform renders for the same keys: a whole run on a
// desktop, stage by stage, with the keys the page keeps from the browser and those it leaves it; a click on
// a cell; keys typed while loading; no timer while the game waits; and the picture at every scale, on
// whole device pixels where they fill the window, else the game's own area reduction of its frame.
//
// Inputs (environment): see harness.mjs.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {
  baseUrl, cellCentre, expectFrame, fillByPointing, framesBase64, giveFrames, height, installWatcher, keysShown,
  logLength, openGame, openPuzzle, outDir, page, phoneBrowser, press, readPpm, requests, screenContext, serving,
  siteFiles, snapshotTool, stagedTests, startWeb, stopWeb, waitMs, width,
} from './harness.mjs';

before(() => startWeb({ desktop: true }));
after(stopWeb);

// The default action of each key since `from`, by code: true when the page kept it from the browser.
async function preventedSince(from) {
  const keys = await page.evaluate((at) => window.__watch.keys.slice(at), from);
  return Object.fromEntries(keys.map((k) => [k.code, k.prevented]));
}

async function keyCount() {
  return page.evaluate(() => window.__watch.keys.length);
}

// Every request so far was for a file of the site, and found.
function assertOnlySiteFiles() {
  const paths = [...new Set(requests)];
  const outside = paths.filter((name) => name !== '/' && !siteFiles[name]);
  assert.deepEqual(outside, [], `the page asked for files outside its site: ${outside.join(', ')}`);
  for (const name of ['/', '/crossnumber.js', '/crossnumber.wasm'])
    assert.ok(paths.includes(name), `${name} was never loaded`);
}

const stage = stagedTests();

stage('the page loads only the files of its site, takes the focus and shows the title with its prompt', async () => {
  await openGame(page);
  await expectFrame('title');
  assert.equal(await page.evaluate(() => document.activeElement && document.activeElement.id), 'screen');
  // A whole number of screen pixels per picture pixel: 1400x1000 fits twice.
  assert.deepEqual(await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    return [canvas.width, canvas.height, canvas.getBoundingClientRect().width, canvas.getBoundingClientRect().height];
  }), [640, 480, 1280, 960]);
  assertOnlySiteFiles();
});

stage('the prompt blinks, and lone modifier keys do not end the title', async () => {
  const from = await logLength();
  const keysFrom = await keyCount();
  await press(['Shift', 'Control', 'Alt', 'CapsLock', 'CapsLock']);
  // A key taken at the next poll would end the title within one blink cycle, so two more showings of
  // the prompt without the puzzle screen mean that none of these reached the game.
  await page.waitForFunction(
    (at) => window.__watch.log.slice(at).filter((name) => name === 'title').length >= 2 ||
            window.__watch.log.slice(at).some((name) => name !== 'title' && name !== 'other'),
    from, { timeout: waitMs, polling: 'raf' });
  const log = await page.evaluate((at) => window.__watch.log.slice(at), from);
  assert.ok(log.every((name) => name === 'title' || name === 'other'), `the title ended: ${log.join(' > ')}`);
  assert.ok(log.includes('other'), 'the prompt never went out');
  assert.deepEqual(await preventedSince(keysFrom),
                   { ShiftLeft: false, ControlLeft: false, AltLeft: false, CapsLock: false });
});

stage('on a desktop the on-screen keys are hidden, shown by their toggle and hidden again by a key', async () => {
  assert.equal(await keysShown(), false, 'the keys are shown with a mouse and a keyboard');
  const toggle = page.getByRole('button', { name: 'On-screen keys' });
  await toggle.click();
  assert.equal(await keysShown(), true, 'the toggle did not show the keys');
  assert.equal(await toggle.getAttribute('aria-pressed'), 'true');
  await press(['Shift']);
  assert.equal(await keysShown(), false, 'a key press left the keys on the screen');
  assert.equal(await toggle.getAttribute('aria-pressed'), 'false');
  // The click did not take the focus from the game, nor end its title.
  assert.equal(await page.evaluate(() => document.activeElement && document.activeElement.id), 'screen');
  assert.match(await page.evaluate(() => window.__watch.log.at(-1)), /^(title|other)$/);
});

stage('any key ends the title: the puzzle screen', async () => {
  const from = await logLength();
  await press(['x']);
  await expectFrame('puzzle', from);
  await page.screenshot({ path: path.join(outDir, 'puzzle-screen.png') });
});

stage('digits, Space and the cursor keys fill the grid without scrolling the page', async () => {
  const from = await logLength();
  const keysFrom = await keyCount();
  await press(['1', '2', 'ArrowRight', '3', 'ArrowDown', '4', 'Space', 'ArrowLeft', '5']);
  await expectFrame('typed', from);
  const prevented = await preventedSince(keysFrom);
  for (const code of ['Digit1', 'ArrowRight', 'ArrowDown', 'Space', 'ArrowLeft'])
    assert.equal(prevented[code], true, `${code} went on to the browser`);
  assert.deepEqual(await page.evaluate(() => [window.scrollX, window.scrollY]), [0, 0]);
});

stage('keys the puzzle does not know change nothing; the keypad moves the cursor with NumLock off', async () => {
  const from = await logLength();
  const keysFrom = await keyCount();
  await press(['Home', 'End', 'PageUp', 'PageDown', 'Insert', 'Delete', 'F1', 'Escape', 'Backspace',
               'Enter', 'Numpad5', 'a', 'Numpad6', 'Numpad2', '7']);
  await expectFrame('keypad', from);
  // Only the keys the game reads are kept from the browser; the others keep their browser meaning too.
  const prevented = await preventedSince(keysFrom);
  for (const code of ['Numpad5', 'KeyA', 'Numpad6', 'Numpad2', 'Digit7'])
    assert.equal(prevented[code], true, `${code} went on to the browser`);
  for (const code of ['Home', 'End', 'PageUp', 'PageDown', 'Insert', 'Delete', 'F1', 'Escape', 'Backspace', 'Enter'])
    assert.equal(prevented[code], false, `${code} was kept from the browser`);
  assert.deepEqual(await page.evaluate(() => [window.scrollX, window.scrollY]), [0, 0]);
  assert.equal(await page.evaluate(() => document.activeElement && document.activeElement.id), 'screen');
});

stage('F11 and Alt+Enter toggle fullscreen, and the picture stays on whole pixels', async () => {
  const size = () => page.evaluate(() => {
    const box = document.getElementById('screen').getBoundingClientRect();
    return [box.width, box.height];
  });
  const fullscreen = () => page.evaluate(() => document.fullscreenElement === document.documentElement);
  const from = await logLength();
  for (const [key, wanted] of [['F11', true], ['F11', false], ['Alt+Enter', true], ['Alt+Enter', false]]) {
    await press([key]);
    await page.waitForFunction((on) => (document.fullscreenElement !== null) === on, wanted, { timeout: waitMs });
    assert.equal(await fullscreen(), wanted, `${key} did not ${wanted ? 'enter' : 'leave'} fullscreen`);
  }
  await page.waitForFunction(() => document.getElementById('screen').getBoundingClientRect().width === 1280, null,
                             { timeout: waitMs });
  assert.deepEqual(await size(), [1280, 960]);
  // None of them reached the game.
  const log = await page.evaluate((at) => window.__watch.log.slice(at), from);
  assert.ok(log.every((name) => name.split('=').includes('keypad')), `the board changed: ${log.join(' > ')}`);
});

stage('"/" shows the solution', async () => {
  const from = await logLength();
  const keysFrom = await keyCount();
  await press(['/']);
  await expectFrame('solution', from);
  assert.deepEqual(await preventedSince(keysFrom), { Slash: true });
});

stage('Space ends the solution view and the entries come back', async () => {
  const from = await logLength();
  await press(['Space']);
  await expectFrame('back', from);
});

stage('Q ends the run and the closing screen stays on the page', async () => {
  const from = await logLength();
  await press(['Shift+KeyQ']);
  await expectFrame('final', from);
  await page.waitForFunction(() => document.getElementById('screen').dataset.finished === 'true', null,
                             { timeout: waitMs });
  // Half a second of animation frames later it is still there, untouched.
  const frameCount = await page.evaluate(() => window.__watch.frameCount);
  await page.waitForFunction((count) => window.__watch.frameCount >= count + 30, frameCount,
                             { timeout: waitMs, polling: 'raf' });
  assert.equal(await page.evaluate(() => window.__watch.log.at(-1)), 'final');
  assertOnlySiteFiles();
});

stage('after the run the browser has its keys back, and "Play again" starts a new run', async () => {
  const focused = () => page.evaluate(() => document.activeElement && document.activeElement.textContent);
  // The end of the run puts the focus on its first button.
  assert.equal(await focused(), 'Play again');
  const keysFrom = await keyCount();
  await press(['Control+a', 'Tab', 'Shift+Tab']);
  assert.deepEqual(await preventedSince(keysFrom), { ControlLeft: false, KeyA: false, Tab: false, ShiftLeft: false });
  assert.equal(await focused(), 'Play again');
  await Promise.all([page.waitForEvent('load'), press(['Enter'])]);
  await giveFrames(page);
  await expectFrame('title');
  // In the middle of a run too, the browser keeps its reload keys (headless Chromium has no browser
  // shortcuts to act on them, so what is checked is that the page leaves them alone).
  const from = await logLength();
  const reloadKeysFrom = await keyCount();
  await press(['F5', 'Control+r']);
  assert.deepEqual(await preventedSince(reloadKeysFrom), { F5: false, ControlLeft: false, KeyR: false });
  assert.ok((await page.evaluate((at) => window.__watch.log.slice(at), from)).every((name) => name !== 'puzzle'));
});

test('with a mouse a click on a cell brings the cursor there, and a click elsewhere changes nothing', async () => {
  const context = await phoneBrowser.newContext({ viewport: { width: 1000, height: 800 }, serviceWorkers: 'block' });
  try {
    const desk = await context.newPage();
    await openGame(desk);
    await expectFrame('title', 0, desk);
    let from = await logLength(desk);
    await press(['x'], desk);
    await expectFrame('puzzle', from, desk);
    // The advert, a given cell and the right button: nothing.
    const box = await desk.locator('#screen').boundingBox();
    const at = (x, y) => [box.x + (x + 0.5) * box.width / width, box.y + (y + 0.5) * box.height / height];
    await desk.mouse.click(...at(400, 200));
    await desk.mouse.click(...at(...cellCentre([1, 1])));
    await desk.mouse.click(...at(...cellCentre([3, 4])), { button: 'right' });
    from = await logLength(desk);
    await fillByPointing(desk, (x, y) => desk.mouse.click(x, y), (d) => press([d], desk));
    await expectFrame('pointed', from, desk);
  } finally {
    await context.close();
  }
});

test('the picture takes whole device pixels where they fill most of the window, else fits it, never cut', async () => {
  // viewport, device pixel ratio, and the picture's size in device pixels (null: fitted, not whole)
  const cases = [
    [{ width: 760, height: 560 }, 1, [640, 480]],
    [{ width: 1400, height: 1000 }, 2, [2560, 1920]],
    [{ width: 900, height: 700 }, 2, [1280, 960]],  // twice fills more than three quarters
    [{ width: 975, height: 700 }, 1, null],  // once would fill less than three quarters
    [{ width: 600, height: 400 }, 1, null],
    [{ width: 320, height: 240 }, 1, null],
  ];
  for (const [viewport, ratio, wanted] of cases) {
    const context = await phoneBrowser.newContext({ viewport, deviceScaleFactor: ratio, serviceWorkers: 'block' });
    try {
      const visit = await context.newPage();
      await visit.goto(baseUrl);
      const box = await visit.evaluate(() => document.getElementById('screen').getBoundingClientRect().toJSON());
      const label = `${viewport.width}x${viewport.height}@${ratio}`;
      assert.ok(box.left >= 0 && box.top >= 0 && box.right <= viewport.width + 0.01 && box.bottom <= viewport.height + 0.01,
                `${label}: the picture is cut off: ${JSON.stringify(box)}`);
      const device = [Math.round(box.width * ratio), Math.round(box.height * ratio)];
      if (wanted) {
        assert.deepEqual(device, wanted, label);
      } else {
        assert.ok(device[0] % 640 !== 0, `${label}: a whole factor where it leaves most of the window empty`);
        // Fitted: it fills the room in one direction.
        assert.ok(box.width >= viewport.width - 80 || box.height >= viewport.height - 2, `${label}: ${JSON.stringify(box)}`);
      }
    } finally {
      await context.close();
    }
  }
});

// Waiting for a key the game sets no timer and asks for no animation frame: it awaits the key itself.
test('waiting for a key on the puzzle screen, the page sets no timer and paints nothing', async () => {
  const context = await phoneBrowser.newContext({ viewport: { width: 1000, height: 800 }, serviceWorkers: 'block' });
  try {
    const idle = await context.newPage();
    await idle.addInitScript(() => {
      window.__wakeups = { timers: 0, frames: 0 };
      const setTimer = window.setTimeout.bind(window);
      const askFrame = window.requestAnimationFrame.bind(window);
      window.setTimeout = (...args) => { window.__wakeups.timers++; return setTimer(...args); };
      // The test's own frame watcher (its callback is named tick) is not the game.
      window.requestAnimationFrame = (callback) => {
        if (callback.name !== 'tick') window.__wakeups.frames++;
        return askFrame(callback);
      };
    });
    await openGame(idle);
    await expectFrame('title', 0, idle);
    await press(['x'], idle);
    await expectFrame('puzzle', 0, idle);
    await idle.waitForTimeout(500);
    const before = await idle.evaluate(() => ({ ...window.__wakeups }));
    await idle.waitForTimeout(2000);
    const after = await idle.evaluate(() => ({ ...window.__wakeups }));
    assert.deepEqual(after, before, 'timers or animation frames were asked for while the game waited for a key');
    // A key still wakes it at once.
    await idle.keyboard.press('ArrowRight');
    await idle.waitForFunction((count) => window.__wakeups.frames > count, before.frames, { timeout: 2000 });
  } finally {
    await context.close();
  }
});

test('keys typed while the game is still loading are kept, in order', async () => {
  const context = await phoneBrowser.newContext({ viewport: { width: 1000, height: 800 }, serviceWorkers: 'block' });
  serving.wasmDelayMs = 3000;
  try {
    const early = await context.newPage();
    await early.addInitScript(`window.addEventListener('DOMContentLoaded', ${installWatcher.toString()})`);
    await early.goto(baseUrl);
    const loaded = () => early.evaluate(() => !!(window.Module && window.Module.webContext));
    assert.equal(await loaded(), false, 'the game was ready before the keys could be typed');
    await press(['x', '1', '2', 'ArrowRight', '3', 'ArrowDown', '4', 'Space', 'ArrowLeft', '5'], early);
    assert.equal(await loaded(), false, 'the game became ready while the keys were typed');
    await giveFrames(early);
    await expectFrame('typed', 0, early);
  } finally {
    serving.wasmDelayMs = 0;
    await context.close();
  }
});

// off by more than a quarter of the range in a channel: a lost or doubled row shows there, a soft edge not.
// Only the part of the picture in `seen` (device pixels of the picture: left, top, right, bottom) counts:
// a close-up of the board leaves the rest to the stage's clipping.
async function compareWithAveraged([png, frame, left, top, width, height, seen]) {
  const bitmap = await createImageBitmap(new Blob([Uint8Array.from(atob(png), (c) => c.charCodeAt(0))]));
  const canvas = new OffscreenCanvas(width, height);
  const context = canvas.getContext('2d');
  context.drawImage(bitmap, -left, -top);
  const shown = context.getImageData(0, 0, width, height).data;
  const [fromX, fromY, toX, toY] = seen || [0, 0, width, height];
  const source = Uint8Array.from(atob(frame), (c) => c.charCodeAt(0));
  const cover = (from, to) => Array.from({ length: to }, (_, i) => {
    const step = from / to, start = i * step, end = start + step, parts = [];
    for (let s = Math.floor(start); s < end && s < from; s++) parts.push([s, (Math.min(end, s + 1) - Math.max(start, s)) / step]);
    return parts;
  });
  const columns = cover(640, width), rows = cover(480, height);
  let off = 0;
  for (let y = fromY; y < toY; y++) {
    for (let x = fromX; x < toX; x++) {
      for (let c = 0; c < 3; c++) {
        let sum = 0;
        for (const [sy, wy] of rows[y]) for (const [sx, wx] of columns[x]) sum += source[(sy * 640 + sx) * 4 + c] * wy * wx;
        if (Math.abs(shown[(y * width + x) * 4 + c] - sum) > 64) {
          off++;
          break;
        }
      }
    }
  }
  return { off, share: off / ((toX - fromX) * (toY - fromY)) };
}

test('at every scale the picture shows each row and column of the game: no digit reads wrong, no stroke shimmers',
     async () => {
  // viewport, device pixel ratio, how it is pointed at (a phone's finger, a mouse, a mouse with the
  // on-screen keys shown, as a phone's whole picture); the scale each gives (device pixels per game pixel)
  const cases = [
    [667, 375, 2, 'keys'],      // 0.96, a phone sideways
    [360, 640, 1.5, 'keys'],    // 0.84
    [640, 360, 1.5, 'keys'],    // 0.68
    [500, 400, 1, 'mouse'],     // 0.66
    [320, 640, 1, 'keys'],      // 0.5
    [412, 915, 2.625, 'keys'],  // 1.69
    [390, 844, 3, 'keys'],      // 1.83
    [1366, 768, 1, 'mouse'],    // 1.6
    [1280, 720, 1, 'mouse'],    // 1.5
    [1400, 1000, 1, 'mouse'],   // 2, whole
    [844, 390, 3, 'keys'],      // 2, whole
    [900, 700, 1.5, 'mouse'],   // 2, whole
    // A phone's close-up of the board, the rest of the picture clipped by the stage.
    [667, 375, 2, 'finger'],      // 2, whole
    [640, 360, 1.5, 'finger'],    // 2
    [320, 640, 1, 'finger'],      // 1, whole
    [412, 915, 2.625, 'finger'],  // 2
    [844, 390, 3, 'finger'],      // 3, whole
    [480, 320, 2, 'finger'],      // 1.5
  ];
  const comparer = await (await phoneBrowser.newContext()).newPage();
  const problems = [];
  try {
    for (const [width, height, ratio, pointing] of cases) {
      const touch = pointing === 'finger';
      const label = `${width}x${height}@${ratio}${pointing === 'mouse' ? '' : `-${pointing}`}`;
      const context = await screenContext(width, height, ratio, touch);
      try {
        const visit = await context.newPage();
        await openPuzzle(visit, touch);
        if (pointing === 'keys') await visit.getByRole('button', { name: 'On-screen keys' }).click();
        await visit.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
        if (await visit.evaluate(() => document.documentElement.classList.contains('close-up')) !== touch)
          problems.push(`${label}: ${touch ? 'no' : 'a'} close-up`);
        // A large change is averaged in slices; the picture is whole once none waits.
        await visit.waitForFunction(() => !document.getElementById('view').dataset.pending, null, { timeout: waitMs });
        const [box, stage] = await visit.evaluate(() => ['screen', 'stage'].map((id) =>
          document.getElementById(id).getBoundingClientRect().toJSON()));
        const device = [box.left, box.top, box.width, box.height].map((v) => v * ratio);
        // Its corner on a whole device pixel (its size is measured in 64ths of a CSS pixel).
        if (device.slice(0, 2).some((v) => Math.abs(v - Math.round(v)) > 0.02))
          problems.push(`${label}: not on a whole device pixel: ${device}`);
        const [left, top, w, h] = device.map(Math.round);
        const shot = await visit.screenshot();
        fs.writeFileSync(path.join(outDir, `screen-${label}.png`), shot);
        const png = shot.toString('base64');
        const frame = framesBase64.find(([name]) => name === 'puzzle')[1];
        // The device pixels wholly in the stage.
        const seen = [Math.max(0, Math.ceil(stage.left * ratio) - left), Math.max(0, Math.ceil(stage.top * ratio) - top),
                      Math.min(w, Math.floor(stage.right * ratio) - left), Math.min(h, Math.floor(stage.bottom * ratio) - top)];
        const result = await comparer.evaluate(compareWithAveraged, [png, frame, left, top, w, h, seen]);
        if (result.share > 0.002) {
          await visit.screenshot({ path: path.join(outDir, `failed-scale-${label}.png`) });
          problems.push(`${label} (scale ${(w / 640).toFixed(2)}): ${result.off} device pixels ` +
                        `(${(100 * result.share).toFixed(2)}%)`);
        }
      } finally {
        await context.close();
      }
    }
  } finally {
    await comparer.context().close();
  }
  assert.deepEqual(problems, [], 'device pixels that are not what the game\'s pixels under them average to');
});

// The game's frame averaged to a size by the host build's area reduction, as RGBA bytes.
function averagedFrame(script, marker, pictureWidth, pictureHeight) {
  const shots = fs.mkdtempSync(path.join(os.tmpdir(), 'crossnumber-averaged-'));
  try {
    execFileSync(snapshotTool, ['--out', shots, '--ppm', '--size', `${pictureWidth}x${pictureHeight}`, script],
                 { stdio: 'ignore' });
    return readPpm(path.join(shots, `${marker}.ppm`), pictureWidth, pictureHeight);
  } finally {
    fs.rmSync(shots, { recursive: true, force: true });
  }
}

test('the resampled picture is the game\'s own area reduction of its frame, exactly, growing or shrinking', async () => {
  // viewport, device pixel ratio, touch screen: scales 0.68, 0.96, 1.69 and 1.83 with a mouse and the
  // on-screen keys shown, as a phone's whole picture; 2, 2 and 1.5 in a phone's close-up of the board
  const cases = [[640, 360, 1.5, false], [667, 375, 2, false], [412, 915, 2.625, false], [390, 844, 3, false],
                 [640, 360, 1.5, true], [412, 915, 2.625, true], [480, 320, 2, true]];
  for (const [viewportWidth, viewportHeight, ratio, touch] of cases) {
    const label = `${viewportWidth}x${viewportHeight}@${ratio}${touch ? ' in close-up' : ''}`;
    const context = await screenContext(viewportWidth, viewportHeight, ratio, touch);
    try {
      const visit = await context.newPage();
      await openPuzzle(visit, touch);
      if (!touch) await visit.getByRole('button', { name: 'On-screen keys' }).click();
      await visit.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      assert.equal(await visit.evaluate(() => document.documentElement.classList.contains('close-up')), touch, label);
      await visit.waitForFunction(() => !document.getElementById('view').dataset.pending, null, { timeout: waitMs });
      const [pictureWidth, pictureHeight] = await visit.evaluate((r) => {
        const box = document.getElementById('screen').getBoundingClientRect();
        return [Math.round(box.width * r), Math.round(box.height * r)];
      }, ratio);
      assert.equal(await visit.locator('#view').isVisible(), true, `${label}: not resampled`);
      const wanted = averagedFrame('~|title|x~|puzzle|q', 'puzzle', pictureWidth, pictureHeight);
      const shown = Buffer.from(await visit.evaluate(([w, h]) => {
        const view = document.getElementById('view');
        return Array.from(view.getContext('2d').getImageData(0, 0, w, h).data);
      }, [pictureWidth, pictureHeight]));
      let differing = 0;
      for (let i = 0; i < wanted.length; i += 4)
        if (wanted[i] !== shown[i] || wanted[i + 1] !== shown[i + 1] || wanted[i + 2] !== shown[i + 2]) differing++;
      assert.equal(differing, 0, `${label} (${pictureWidth}x${pictureHeight}): pixels that differ`);
    } finally {
      await context.close();
    }
  }
});

test('the keys the game does not read stay the browser\'s: Tab reaches the page\'s buttons', async () => {
  const context = await screenContext(1000, 800, 1, false);
  try {
    const visit = await context.newPage();
    await openPuzzle(visit, false);
    const from = await visit.evaluate(() => window.__watch.keys.length);
    await press(['Escape', 'F1', 'F3', 'F6', 'F7', 'F10', 'Tab'], visit);
    const keys = await visit.evaluate((at) => window.__watch.keys.slice(at), from);
    assert.deepEqual(keys.filter((k) => k.prevented).map((k) => k.code), []);
    assert.equal(await visit.evaluate(() => document.activeElement.id), 'toggle');
    // The game's own keys still do not move the page or the focus.
    const before = await visit.evaluate(() => window.__watch.keys.length);
    await visit.locator('#screen').focus();
    await press(['ArrowDown', 'Space', 'Slash'], visit);
    const gameKeys = await visit.evaluate((at) => window.__watch.keys.slice(at), before);
    assert.deepEqual(gameKeys.map((k) => k.prevented), [true, true, true]);
  } finally {
    await context.close();
  }
});
