// Plays the web build in headless Chromium and checks that its canvas shows, stage by stage, exactly the
// frames the headless platform renders for the same keys (crossnumber-snapshot --ppm).
//
// Then the same run by taps alone on a phone in both orientations, and the page's own duties: keys typed
// before the game is ready, offline start from the service worker's cache, the manifest and its icons,
// and the messages of a load that fails.
//
// Inputs (environment): CROSSNUMBER_SITE (the folder of the built page: index.html, crossnumber.js, ...),
// CROSSNUMBER_SNAPSHOT (the host snapshot tool), CHROMIUM (optional; else chromium on PATH),
// CROSSNUMBER_WEB_OUT (optional; where the screenshot and failure pictures go).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';
import { encodedFile } from './host.mjs';
import { stagedTests } from './stages.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '..', '..');
const site = process.env.CROSSNUMBER_SITE || path.join(repo, 'build-web', 'site');
const snapshotTool = process.env.CROSSNUMBER_SNAPSHOT || path.join(repo, 'build', 'crossnumber-snapshot');
const outDir = process.env.CROSSNUMBER_WEB_OUT || path.join(repo, 'build-web', 'test-output');
const siteFiles = {
  '/index.html': 'text/html',
  '/a11y.js': 'text/javascript',
  '/pointer.js': 'text/javascript',
  '/series.js': 'text/javascript',
  '/page.css': 'text/css',
  '/page.js': 'text/javascript',
  '/picture.js': 'text/javascript',
  '/keys.js': 'text/javascript',
  '/crossnumber.js': 'text/javascript',
  '/crossnumber.wasm': 'application/wasm',
  '/manifest.json': 'application/manifest+json',
  '/sw.js': 'text/javascript',
  '/icon-32.png': 'image/png',
  '/icon-192.png': 'image/png',
  '/icon-512.png': 'image/png',
  '/icon-maskable-192.png': 'image/png',
};
const width = 640;
const height = 480;
const waitMs = 20000;

// The run both platforms play; each |marker| is a stage the page must reach with the same keys.
const headlessScript = '~|title|x|puzzle|12{right}3{down}4 {left}5|typed|{kp6}{kp2}7|keypad|/|solution| |back|Q';

// The hidden cells (grid row and column) in the order the player fills them by pointing, and the digit
// each gets; the cursor starts on the first. A press goes to the middle of the cell's game pixels.
const pointedCells = [[1, 2], [1, 4], [2, 1], [2, 3], [2, 5], [3, 2], [3, 4], [4, 1], [4, 3], [4, 5], [5, 2], [5, 4]];
const pointedDigits = '975813249634';
const cellCentre = ([row, column]) => [8 * (3 + 4 * column) - 4, 16 * (5 + 2 * row) - 8];
const pointedScript = '~x' + pointedCells.map((cell, i) =>
  (i ? `{click ${cellCentre(cell).join(',')}}` : '') + pointedDigits[i]).join('') + '|pointed|q';

function findOnPath(name) {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(dir, name);
    try {
      fs.accessSync(candidate, fs.constants.X_OK);
      return candidate;
    } catch {}
  }
  return null;
}

// A binary PPM (P6, maxval 255) of the given size as RGBA bytes, the layout of the canvas's ImageData.
function readPpm(file, ppmWidth = width, ppmHeight = height) {
  const data = fs.readFileSync(file);
  const fields = [];
  let at = 0;
  while (fields.length < 4) {
    while (/\s/.test(String.fromCharCode(data[at]))) at++;
    if (data[at] === 0x23) {  // a comment runs to the line end
      while (data[at] !== 0x0a) at++;
      continue;
    }
    let start = at;
    while (!/\s/.test(String.fromCharCode(data[at]))) at++;
    fields.push(data.toString('latin1', start, at));
  }
  at++;  // the one whitespace byte before the pixels
  const [magic, w, h, maxval] = fields;
  assert.equal(magic, 'P6', `${file}: not a binary PPM`);
  assert.equal(`${w}x${h}/${maxval}`, `${ppmWidth}x${ppmHeight}/255`, `${file}: unexpected size`);
  const rgba = Buffer.alloc(ppmWidth * ppmHeight * 4);
  for (let i = 0, j = at; i < rgba.length; i += 4, j += 3) {
    rgba[i] = data[j];
    rgba[i + 1] = data[j + 1];
    rgba[i + 2] = data[j + 2];
    rgba[i + 3] = 255;
  }
  return rgba;
}

// Runs in the page: on every animation frame the canvas is matched against the known frames, and each
// change of what it shows is logged. The log is what the test waits on.
function installWatcher() {
  const watch = (window.__watch = { frames: [], log: [], frameCount: 0, keys: [] });
  window.addEventListener('keydown', (event) => {
    watch.keys.push({ code: event.code, prevented: event.defaultPrevented });
  });
  const canvas = document.getElementById('screen');
  function classify() {
    // The game makes the canvas's context; asking for one first would choose its attributes.
    const context = window.Module && window.Module.webContext;
    if (!context) return 'other';
    const pixels = new Uint32Array(context.getImageData(0, 0, canvas.width, canvas.height).data.buffer);
    // Stages may look alike (the board after the solution view is the board before it): all of the
    // frames that match are named, joined by "=".
    const names = [];
    for (const frame of watch.frames) {
      let same = pixels.length === frame.pixels.length;
      for (let i = 0; same && i < pixels.length; i++) same = pixels[i] === frame.pixels[i];
      if (same) names.push(frame.name);
    }
    return names.length ? names.join('=') : 'other';
  }
  function tick() {
    watch.frameCount++;
    const name = classify();
    if (watch.log.length === 0 || watch.log[watch.log.length - 1] !== name) watch.log.push(name);
    requestAnimationFrame(tick);
  }
  requestAnimationFrame(tick);
}

let server;
let browser;  // the browser context of the fresh profile
let profile;
let page;
let baseUrl;
const requests = [];
const serving = { offline: false, missing: [], alteredPage: false, alteredWorker: false, wasmDelayMs: 0, headers: null };
let frames;
let framesBase64;
let phoneBrowser;  // a second browser, for contexts with their own device (touch, size, no profile)
let launchOptions;  // the browser's path and switches, for a test that needs a profile of its own

before(async () => {
  for (const file of Object.keys(siteFiles))
    assert.ok(fs.existsSync(path.join(site, file)), `missing ${path.join(site, file)}: build the web target first`);
  fs.mkdirSync(outDir, { recursive: true });

  const shots = fs.mkdtempSync(path.join(os.tmpdir(), 'crossnumber-web-'));
  execFileSync(snapshotTool, ['--out', shots, '--ppm', headlessScript], { stdio: 'ignore' });
  frames = {};
  for (const name of ['title', 'puzzle', 'typed', 'keypad', 'solution', 'back', 'final'])
    frames[name] = readPpm(path.join(shots, `${name}.ppm`));
  execFileSync(snapshotTool, ['--out', shots, '--ppm', pointedScript], { stdio: 'ignore' });
  frames.pointed = readPpm(path.join(shots, 'pointed.ppm'));
  execFileSync(snapshotTool, ['--out', shots, '--ppm', '--puzzle', '1654', pointedScript.replace('|pointed|', '|pointed1654|')],
               { stdio: 'ignore' });
  frames.pointed1654 = readPpm(path.join(shots, 'pointed1654.ppm'));
  framesBase64 = Object.entries(frames).map(([name, rgba]) => [name, rgba.toString('base64')]);
  fs.rmSync(shots, { recursive: true, force: true });

  // Serves the site's files and nothing else; every request is kept for the checks. The switches in
  // `serving` let a test take the network away, hold back or hide a file, change the page's or the
  // worker's bytes, or send the headers of a host (its caching rules, its security policy) instead of
  // no-store.
  server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    if (serving.offline) {
      request.socket.destroy();
      return;
    }
    requests.push(url.pathname);
    const name = url.pathname === '/' ? '/index.html' : url.pathname;
    if (request.method !== 'GET' || !siteFiles[name] || serving.missing.includes(name)) {
      response.writeHead(404);
      response.end();
      return;
    }
    // Compressed as a static host sends it, unless the test changes its bytes.
    let { body, headers: coding } = encodedFile(path.join(site, name), request.headers['accept-encoding']);
    const altered = (name === '/index.html' && serving.alteredPage && '<!-- changed -->\n') ||
                    (name === '/sw.js' && serving.alteredWorker && '// a later build\n');
    if (altered) {
      body = Buffer.concat([fs.readFileSync(path.join(site, name)), Buffer.from(altered)]);
      coding = {};
    }
    const send = () => {
      response.writeHead(200, { 'content-type': siteFiles[name], ...coding,
                                ...(serving.headers || { 'cache-control': 'no-store' }) });
      response.end(body);
    };
    if (name === '/crossnumber.wasm' && serving.wasmDelayMs) setTimeout(send, serving.wasmDelayMs);
    else send();
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  baseUrl = `http://127.0.0.1:${server.address().port}/`;

  const executablePath = process.env.CHROMIUM || findOnPath('chromium') || findOnPath('chromium-browser');
  assert.ok(executablePath, 'no chromium on PATH');
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  // A fresh profile for every run (Playwright adds --no-sandbox itself).
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'crossnumber-chromium-'));
  launchOptions = { executablePath, args };
  browser = await chromium.launchPersistentContext(profile, {
    executablePath,
    args,
    viewport: { width: 1400, height: 1000 },
    deviceScaleFactor: 1,
  });
  page = browser.pages()[0] || (await browser.newPage());
  page.on('pageerror', (error) => console.error('page error:', error.message));
  phoneBrowser = await chromium.launch({ executablePath, args });
});

after(async () => {
  if (browser) await browser.close();
  if (phoneBrowser) await phoneBrowser.close();
  if (server) server.close();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
});

const stage = stagedTests();

// Opens the page with the frame watcher and hands it the known frames.
async function openGame(on, url = baseUrl) {
  await on.addInitScript(`window.addEventListener('DOMContentLoaded', ${installWatcher.toString()})`);
  await on.goto(url);
  await giveFrames(on);
}

async function giveFrames(on) {
  for (const entry of framesBase64) {
    await on.evaluate(([frameName, base64]) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      window.__watch.frames.push({ name: frameName, pixels: new Uint32Array(bytes.buffer) });
    }, entry);
  }
}

async function logLength(on = page) {
  return on.evaluate(() => window.__watch.log.length);
}

// Waits until the canvas shows frame `name` (after log entry `since`), or explains what it shows instead.
async function expectFrame(name, since = 0, on = page) {
  try {
    await on.waitForFunction(
      ([wanted, from]) => window.__watch.log.length > from && window.__watch.log.at(-1).split('=').includes(wanted),
      [name, since], { timeout: waitMs, polling: 'raf' });
  } catch {
    const picture = path.join(outDir, `failed-${name}.png`);
    await on.locator('#screen').screenshot({ path: picture });
    const differing = await on.evaluate((wanted) => {
      const canvas = document.getElementById('screen');
      const pixels = new Uint32Array(canvas.getContext('2d').getImageData(0, 0, 640, 480).data.buffer);
      const frame = window.__watch.frames.find((f) => f.name === wanted).pixels;
      let count = 0;
      for (let i = 0; i < pixels.length; i++) if (pixels[i] !== frame[i]) count++;
      return count;
    }, name);
    const log = await on.evaluate(() => window.__watch.log.join(' > '));
    assert.fail(`the canvas never showed "${name}": ${differing} pixels differ (see ${picture}); shown: ${log}`);
  }
}

async function press(keys, on = page) {
  for (const key of keys) await on.keyboard.press(key);
}

// The default action of each key since `from`, by code: true when the page kept it from the browser.
async function preventedSince(from) {
  const keys = await page.evaluate((at) => window.__watch.keys.slice(at), from);
  return Object.fromEntries(keys.map((k) => [k.code, k.prevented]));
}

async function keyCount() {
  return page.evaluate(() => window.__watch.keys.length);
}

async function keysShown(on = page) {
  return on.locator('#keys').isVisible();
}

// Every request so far was for a file of the site, and found.
function assertOnlySiteFiles() {
  const paths = [...new Set(requests)];
  const outside = paths.filter((name) => name !== '/' && !siteFiles[name]);
  assert.deepEqual(outside, [], `the page asked for files outside its site: ${outside.join(', ')}`);
  for (const name of ['/', '/crossnumber.js', '/crossnumber.wasm'])
    assert.ok(paths.includes(name), `${name} was never loaded`);
}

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

// --- the same run by taps on a phone --------------------------------------------------------------------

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

// Fills the whole board by pressing each hidden cell and then its digit: `point` presses at a position on
// the page, `digit` types one. Returns how many taps or clicks it took.
async function fillByPointing(on, point, digit) {
  let presses = 0;
  for (const [i, cell] of pointedCells.entries()) {
    if (i) {
      const box = await on.locator('#screen').boundingBox();
      const [x, y] = cellCentre(cell);
      // The middle of the game pixel, in the page's coordinates.
      await point(box.x + (x + 0.5) * box.width / width, box.y + (y + 0.5) * box.height / height);
      presses++;
    }
    await digit(pointedDigits[i]);
    presses++;
  }
  return presses;
}

// Upright the picture is resampled, sideways it is at twice its size; the board takes 23 taps either way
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

// The build's name and the digests the service worker checks, as the build wrote them.
function serviceWorkerBuild() {
  const text = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
  const build = text.match(/const build = '([0-9a-f]+)';/)[1];
  const files = Object.fromEntries([...text.matchAll(/'([\w.-]+)': '([0-9a-f]{64})'/g)].map((m) => [m[1], m[2]]));
  return { build, files };
}

test('after one visit the page starts and plays with the network off', async () => {
  const context = await phoneBrowser.newContext({ viewport: { width: 1000, height: 800 } });
  try {
    const visit = await context.newPage();
    await openGame(visit);
    await expectFrame('title', 0, visit);
    await visit.evaluate(() => navigator.serviceWorker.ready);

    // The cache is named after the build and holds exactly its files, byte for byte.
    const { build, files } = serviceWorkerBuild();
    assert.deepEqual(Object.keys(files).sort(),
                     Object.keys(siteFiles).filter((name) => name !== '/sw.js').map((name) => name.slice(1)).sort());
    for (const [name, digest] of Object.entries(files)) {
      const onDisk = crypto.createHash('sha256').update(fs.readFileSync(path.join(site, name))).digest('hex');
      assert.equal(digest, onDisk, `sw.js has the wrong digest for ${name}`);
    }
    const cached = await visit.evaluate(async () => {
      const result = {};
      for (const name of await caches.keys()) {
        const cache = await caches.open(name);
        result[name] = {};
        for (const request of await cache.keys()) {
          const body = await (await cache.match(request)).arrayBuffer();
          const digest = await crypto.subtle.digest('SHA-256', body);
          result[name][new URL(request.url).pathname.slice(1)] =
            Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, '0')).join('');
        }
      }
      return result;
    });
    assert.deepEqual(cached, { [`crossnumber-${build}`]: files });

    serving.offline = true;
    await context.setOffline(true);
    const asked = requests.length;
    await visit.reload();
    await giveFrames(visit);
    await expectFrame('title', 0, visit);
    const from = await logLength(visit);
    await press(['x', '1', '2', 'ArrowRight', '3', 'ArrowDown', '4', 'Space', 'ArrowLeft', '5'], visit);
    await expectFrame('typed', from, visit);
    assert.equal(requests.length, asked, 'the offline page reached the server');
  } finally {
    serving.offline = false;
    await context.close();
  }
});

test('a service worker whose files are not those of its build caches nothing, and a good one clears old caches',
     async () => {
  const context = await phoneBrowser.newContext({ viewport: { width: 1000, height: 800 } });
  serving.alteredPage = true;
  try {
    const visit = await context.newPage();
    await visit.goto(baseUrl);
    await visit.evaluate(async () => {
      await (await caches.open('crossnumber-0000000000000000')).put('index.html', new Response('an old build'));
    });
    // The install fails on the changed page: the registration goes and leaves no cache of its own.
    await visit.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return registration === undefined || (!registration.installing && !registration.waiting && !registration.active);
    }, null, { timeout: waitMs, polling: 200 });
    assert.deepEqual(await visit.evaluate(() => caches.keys()), ['crossnumber-0000000000000000']);

    serving.alteredPage = false;
    await visit.reload();
    await visit.evaluate(() => navigator.serviceWorker.ready);
    await visit.waitForFunction(async () => (await caches.keys()).length === 1, null, { timeout: waitMs, polling: 200 });
    assert.deepEqual(await visit.evaluate(() => caches.keys()), [`crossnumber-${serviceWorkerBuild().build}`]);
  } finally {
    serving.alteredPage = false;
    await context.close();
  }
});

test('the manifest parses and names the icons, which exist at their sizes; so does the tab icon', async () => {
  const context = await phoneBrowser.newContext({ serviceWorkers: 'block' });
  try {
    const visit = await context.newPage();
    await visit.goto(baseUrl);
    const found = await visit.evaluate(async () => {
      const manifestUrl = new URL(document.querySelector('link[rel="manifest"]').getAttribute('href'), location.href);
      const manifest = JSON.parse(await (await fetch(manifestUrl)).text());
      const iconSize = async (href) => {
        const response = await fetch(new URL(href, manifestUrl));
        const image = await createImageBitmap(await response.blob());
        return [response.headers.get('content-type'), `${image.width}x${image.height}`];
      };
      const icons = [];
      for (const icon of manifest.icons) icons.push([icon.sizes, icon.type, ...(await iconSize(icon.src))]);
      const tab = document.querySelector('link[rel="icon"]');
      return { manifest, icons, tab: [tab.getAttribute('sizes'), ...(await iconSize(tab.getAttribute('href')))] };
    });
    const { manifest } = found;
    assert.equal(manifest.name, 'The KELVANTRO Crossnumber');
    assert.ok(manifest.short_name && manifest.short_name.length <= 12, `short name ${manifest.short_name}`);
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.theme_color, '#000000');
    assert.equal(manifest.background_color, '#000000');
    assert.equal(new URL(manifest.start_url, baseUrl).href, baseUrl);
    assert.deepEqual(found.icons, [['192x192', 'image/png', 'image/png', '192x192'],
                                   ['512x512', 'image/png', 'image/png', '512x512'],
                                   ['192x192', 'image/png', 'image/png', '192x192']]);
    assert.deepEqual(manifest.icons.map((icon) => icon.purpose || 'any'), ['any', 'any', 'maskable']);
    assert.equal(new URL(manifest.id, baseUrl).href, baseUrl);
    assert.deepEqual(found.tab, ['32x32', 'image/png', '32x32']);
  } finally {
    await context.close();
  }
});

test('a load that fails says so in words a player understands', async () => {
  const cases = [
    { name: 'opened as a file', url: pathToFileURL(path.join(site, 'index.html')).href, words: /web server/ },
    { name: 'the module missing', missing: ['/crossnumber.wasm'], words: /could not be loaded.*reload the page/is },
    { name: 'the loader missing', missing: ['/crossnumber.js'], words: /could not be loaded.*reload the page/is },
    { name: 'a browser without WebAssembly', withoutWasm: true, words: /needs WebAssembly/ },
  ];
  for (const c of cases) {
    const context = await phoneBrowser.newContext({ serviceWorkers: 'block' });
    serving.missing = c.missing || [];
    try {
      const visit = await context.newPage();
      const errors = [];
      visit.on('pageerror', (error) => errors.push(error.message));
      if (c.withoutWasm) await visit.addInitScript(() => { delete window.WebAssembly; });
      await visit.goto(c.url || baseUrl);
      const box = visit.getByRole('alert');
      await box.waitFor({ state: 'visible', timeout: waitMs });
      const text = await box.innerText();
      assert.match(text, c.words, `${c.name}: ${text}`);
      assert.doesNotMatch(text, /ASSERTIONS|Aborted|build with/i, `${c.name}: ${text}`);
      assert.deepEqual(errors, [], `${c.name}: uncaught errors`);
    } finally {
      serving.missing = [];
      await context.close();
    }
  }
});

// --- the page on every screen -----------------------------------------------------------------------------

// A context of a phone (touch, on-screen keys) or of a desktop window, at a size and device pixel ratio.
function screenContext(width, height, ratio, touch, options = {}) {
  return phoneBrowser.newContext({ viewport: { width, height }, deviceScaleFactor: ratio, isMobile: touch,
                                   hasTouch: touch, serviceWorkers: 'block', ...options });
}

// Opens the game on the puzzle screen, by a tap or a key.
async function openPuzzle(on, touch) {
  await openGame(on);
  await expectFrame('title', 0, on);
  const from = await logLength(on);
  if (touch) await on.locator('#screen').tap();
  else await press(['x'], on);
  await expectFrame('puzzle', from, on);
}

// Runs in a blank page: the picture as the screenshot shows it, against the game's frame reduced to the same
// size by averaging the frame's pixels under each device pixel. Counts the device pixels whose colour is
// off by more than a quarter of the range in a channel: a lost or doubled row shows there, a soft edge not.
async function compareWithAveraged([png, frame, left, top, width, height]) {
  const bitmap = await createImageBitmap(new Blob([Uint8Array.from(atob(png), (c) => c.charCodeAt(0))]));
  const canvas = new OffscreenCanvas(width, height);
  const context = canvas.getContext('2d');
  context.drawImage(bitmap, -left, -top);
  const shown = context.getImageData(0, 0, width, height).data;
  const source = Uint8Array.from(atob(frame), (c) => c.charCodeAt(0));
  const cover = (from, to) => Array.from({ length: to }, (_, i) => {
    const step = from / to, start = i * step, end = start + step, parts = [];
    for (let s = Math.floor(start); s < end && s < from; s++) parts.push([s, (Math.min(end, s + 1) - Math.max(start, s)) / step]);
    return parts;
  });
  const columns = cover(640, width), rows = cover(480, height);
  let off = 0;
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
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
  return { off, share: off / (width * height) };
}

test('at every scale the picture shows each row and column of the game: no digit reads wrong, no stroke shimmers',
     async () => {
  // viewport, device pixel ratio, touch screen; the scale each gives (device pixels per game pixel)
  const cases = [
    [667, 375, 2, true],     // 0.96, a phone sideways
    [360, 640, 1.5, true],   // 0.84
    [640, 360, 1.5, true],   // 0.68
    [500, 400, 1, false],    // 0.66
    [320, 640, 1, true],     // 0.5
    [412, 915, 2.625, true], // 1.69
    [390, 844, 3, true],     // 1.83
    [1366, 768, 1, false],   // 1.6
    [1280, 720, 1, false],   // 1.5
    [1400, 1000, 1, false],  // 2, whole
    [844, 390, 3, true],     // 2, whole
    [900, 700, 1.5, false],  // 2, whole
  ];
  const comparer = await (await phoneBrowser.newContext()).newPage();
  const problems = [];
  try {
    for (const [width, height, ratio, touch] of cases) {
      const label = `${width}x${height}@${ratio}`;
      const context = await screenContext(width, height, ratio, touch);
      try {
        const visit = await context.newPage();
        await openPuzzle(visit, touch);
        // A large change is averaged in slices; the picture is whole once none waits.
        await visit.waitForFunction(() => !document.getElementById('view').dataset.pending, null, { timeout: waitMs });
        const box = await visit.evaluate(() => document.getElementById('screen').getBoundingClientRect().toJSON());
        const device = [box.left, box.top, box.width, box.height].map((v) => v * ratio);
        // Its corner on a whole device pixel (its size is measured in 64ths of a CSS pixel).
        if (device.slice(0, 2).some((v) => Math.abs(v - Math.round(v)) > 0.02))
          problems.push(`${label}: not on a whole device pixel: ${device}`);
        const [left, top, w, h] = device.map(Math.round);
        const shot = await visit.screenshot();
        fs.writeFileSync(path.join(outDir, `screen-${label}.png`), shot);
        const png = shot.toString('base64');
        const frame = framesBase64.find(([name]) => name === 'puzzle')[1];
        const result = await comparer.evaluate(compareWithAveraged, [png, frame, left, top, w, h]);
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
  // viewport, device pixel ratio, touch screen: scales 0.68, 0.96, 1.69 and 1.83
  const cases = [[640, 360, 1.5, true], [667, 375, 2, true], [412, 915, 2.625, true], [390, 844, 3, true]];
  for (const [viewportWidth, viewportHeight, ratio, touch] of cases) {
    const label = `${viewportWidth}x${viewportHeight}@${ratio}`;
    const context = await screenContext(viewportWidth, viewportHeight, ratio, touch);
    try {
      const visit = await context.newPage();
      await openPuzzle(visit, touch);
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

test('while loading the page says so, with a progress bar after a second, until the title shows', async () => {
  const context = await screenContext(1000, 800, 1, false);
  serving.wasmDelayMs = 2500;
  try {
    const visit = await context.newPage();
    await visit.addInitScript(`window.addEventListener('DOMContentLoaded', ${installWatcher.toString()})`);
    await visit.goto(baseUrl, { waitUntil: 'domcontentloaded' });
    const loading = visit.getByRole('status').filter({ hasText: 'Loading' });
    assert.equal(await loading.isVisible(), true, 'no word while loading');
    assert.match(await loading.innerText(), /^Loading\u2026/);
    assert.equal(await visit.locator('progress').isVisible(), false, 'a progress bar at once');
    await visit.waitForTimeout(1300);
    assert.equal(await visit.locator('progress').isVisible(), true, 'no progress bar after a second');
    await giveFrames(visit);
    await expectFrame('title', 0, visit);
    assert.equal(await loading.isVisible(), false, 'the loading words stay over the title');
  } finally {
    serving.wasmDelayMs = 0;
    await context.close();
  }
});

// The headers of a host like python's http.server (a modification date, no caching rule of its own), or
// any other set, for one test.
async function withHeaders(headers, body) {
  serving.headers = headers;
  try {
    return await body();
  } finally {
    serving.headers = null;
  }
}

async function offlineCopyReady(on) {
  await on.evaluate(() => navigator.serviceWorker.ready);
  await on.waitForFunction(async () => {
    const names = await caches.keys();
    return names.length === 1 && (await (await caches.open(names[0])).keys()).length > 0;
  }, null, { timeout: waitMs, polling: 200 });
}

test('a first visit fetches each file of the site once, the offline copy included', async () => {
  const modified = new Date(Date.now() - 3600 * 1000).toUTCString();
  await withHeaders({ 'last-modified': modified }, async () => {
    const context = await phoneBrowser.newContext({ viewport: { width: 1000, height: 800 } });
    try {
      const visit = await context.newPage();
      const from = requests.length;
      await openGame(visit);
      await expectFrame('title', 0, visit);
      await offlineCopyReady(visit);
      const counts = {};
      for (const name of requests.slice(from)) {
        const file = name === '/' ? '/index.html' : name;
        counts[file] = (counts[file] || 0) + 1;
      }
      const twice = Object.entries(counts).filter(([, count]) => count > 1);
      assert.deepEqual(twice, [], `fetched more than once: ${JSON.stringify(counts)}`);
    } finally {
      await context.close();
    }
  });
});

test('a new build that waits is offered as a restart, never forced, and taken when the player asks', async () => {
  const context = await phoneBrowser.newContext({ viewport: { width: 1000, height: 800 } });
  try {
    const visit = await context.newPage();
    await openGame(visit);
    await expectFrame('title', 0, visit);
    await offlineCopyReady(visit);
    await visit.reload();
    await visit.waitForFunction(() => !!navigator.serviceWorker.controller, null, { timeout: waitMs });
    await giveFrames(visit);
    await expectFrame('title', 0, visit);
    let from = await logLength(visit);
    await press(['x'], visit);
    await expectFrame('puzzle', from, visit);
    const notice = visit.getByRole('status').filter({ hasText: 'new version' });
    assert.equal(await notice.isVisible(), false);

    serving.alteredWorker = true;
    await visit.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    await notice.waitFor({ state: 'visible', timeout: waitMs });
    // The game goes on under the notice.
    from = await logLength(visit);
    await press(['1'], visit);
    await visit.waitForFunction((at) => window.__watch.log.length > at, from, { timeout: waitMs, polling: 'raf' });
    assert.equal(await visit.evaluate(async () => !!(await navigator.serviceWorker.getRegistration()).waiting), true);
    await visit.screenshot({ path: path.join(outDir, 'update-notice.png') });

    await Promise.all([visit.waitForEvent('load'), notice.getByRole('button', { name: 'Restart with it' }).click()]);
    await visit.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return !registration.waiting && navigator.serviceWorker.controller === registration.active;
    }, null, { timeout: waitMs });
  } finally {
    serving.alteredWorker = false;
    await context.close();
  }
});

test('a host\'s security headers, its report-only policy too, still hold after an offline reload', async () => {
  const policy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; frame-ancestors 'none'";
  // A stricter policy the host is trying out, reported on but not enforced, and where its reports go.
  const tried = "default-src 'none'; report-to tried";
  const security = { 'content-security-policy': policy, 'content-security-policy-report-only': tried,
                     'reporting-endpoints': 'tried="https://reports.example.com/csp"', 'x-frame-options': 'DENY',
                     'x-content-type-options': 'nosniff', 'referrer-policy': 'no-referrer',
                     'permissions-policy': 'camera=()', 'cross-origin-opener-policy': 'same-origin' };
  await withHeaders({ 'cache-control': 'no-store', ...security }, async () => {
    const context = await phoneBrowser.newContext({ viewport: { width: 1000, height: 800 } });
    try {
      const visit = await context.newPage();
      const errors = [];
      visit.on('pageerror', (error) => errors.push(error.message));
      await openGame(visit);
      await expectFrame('title', 0, visit);
      await offlineCopyReady(visit);
      await context.setOffline(true);
      serving.offline = true;
      const response = await visit.reload();
      await giveFrames(visit);
      await expectFrame('title', 0, visit);
      assert.equal(response.fromServiceWorker(), true);
      const headers = response.headers();
      for (const [name, value] of Object.entries(security)) assert.equal(headers[name], value, name);
      // The policy tried out is still reported on offline: the inline script below breaks it.
      const reported = visit.evaluate(() => new Promise((resolve) => {
        document.addEventListener('securitypolicyviolation', (event) => {
          if (event.disposition === 'report') resolve(event.originalPolicy);
        });
      }));
      // A script that is not one of the page's files stays forbidden.
      assert.equal(await visit.evaluate(() => {
        const script = document.createElement('script');
        script.textContent = 'window.__injected = true';
        document.head.appendChild(script);
        return window.__injected === true;
      }), false, 'an inline script ran');
      assert.equal(await reported, tried);
      assert.deepEqual(errors, []);
    } finally {
      serving.offline = false;
      await context.close();
    }
  });
});

test('the page can be installed, describes itself, and axe finds nothing on any screen', async () => {
  const axeSource = fs.readFileSync(path.join(here, 'node_modules', 'axe-core', 'axe.min.js'), 'utf8');
  // A profile of its own: a browser offers no install in an incognito context.
  const installProfile = fs.mkdtempSync(path.join(os.tmpdir(), 'crossnumber-install-'));
  const context = await chromium.launchPersistentContext(installProfile, {
    ...launchOptions, viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
    bypassCSP: true });
  try {
    const phone = context.pages()[0] || (await context.newPage());
    await openGame(phone);
    await expectFrame('title', 0, phone);
    await offlineCopyReady(phone);
    const cdp = await context.newCDPSession(phone);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const description = await phone.evaluate(() => document.querySelector('meta[name="description"]').content);
    assert.ok(description.length >= 50, description);

    // All of axe's rules but the experimental ones, best practices included, at each screen of a run.
    await phone.addScriptTag({ content: axeSource });
    const violations = async (where) => {
      const found = await phone.evaluate(async () => (await window.axe.run(document)).violations
        .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
      return found.map((v) => `${where}: ${v}`);
    };
    const found = [...await violations('title')];
    let from = await logLength(phone);
    await phone.locator('#screen').tap();
    await expectFrame('puzzle', from, phone);
    found.push(...await violations('puzzle'));
    from = await logLength(phone);
    await phone.getByRole('button', { name: 'Solution', exact: true }).tap();
    await expectFrame('solution', from, phone);
    found.push(...await violations('solution'));
    await phone.getByRole('button', { name: 'Space', exact: true }).tap();
    await phone.getByRole('button', { name: 'Quit', exact: true }).tap();
    found.push(...await violations('quit asked'));
    from = await logLength(phone);
    await phone.getByRole('button', { name: 'Tap again to quit', exact: true }).tap();
    await expectFrame('final', from, phone);
    found.push(...await violations('closing'));
    assert.deepEqual(found, []);
  } finally {
    await context.close();
    fs.rmSync(installProfile, { recursive: true, force: true });
  }
});

// --- the series: ?puzzle=, the closing screen's other puzzles, offline numbers ----------------------------

// This week's number by the local date, as the page works it out: #5 on Monday May 15, 1995, one a week.
function thisWeeksNumber() {
  const now = new Date();
  const days = Math.round((Date.UTC(now.getFullYear(), now.getMonth(), now.getDate()) - Date.UTC(1995, 4, 15)) /
                          86400000);
  return Math.min(9999, Math.max(1, 5 + Math.floor(days / 7)));
}

// The headless frames of puzzle `number` for a key script, by marker, named "#number marker".
function seriesFrames(number, script) {
  const shots = fs.mkdtempSync(path.join(os.tmpdir(), 'crossnumber-series-'));
  try {
    execFileSync(snapshotTool, ['--out', shots, '--ppm', '--puzzle', String(number), script], { stdio: 'ignore' });
    return fs.readdirSync(shots).filter((name) => name.endsWith('.ppm'))
      .map((name) => [`#${number} ${name.slice(0, -4)}`, readPpm(path.join(shots, name)).toString('base64')]);
  } finally {
    fs.rmSync(shots, { recursive: true, force: true });
  }
}

async function giveSeriesFrames(on, entries) {
  for (const entry of entries) {
    await on.evaluate(([frameName, base64]) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      window.__watch.frames.push({ name: frameName, pixels: new Uint32Array(bytes.buffer) });
    }, entry);
  }
}

// The number the page's address names now.
async function addressPuzzle(on) {
  return on.evaluate(() => new URLSearchParams(location.search).get('puzzle'));
}

const seriesScript = '~|title|x|puzzle|4{right}6{down}2 |typed|/|solution| |back|q';

test('?puzzle=N plays that puzzle on the desktop, and the closing screen offers the next one', async () => {
  const context = await phoneBrowser.newContext({ viewport: { width: 1400, height: 1000 }, serviceWorkers: 'block' });
  try {
    const visit = await context.newPage();
    const errors = [];
    visit.on('pageerror', (error) => errors.push(error.message));
    await openGame(visit, baseUrl + '?puzzle=1654');
    await giveSeriesFrames(visit, [...seriesFrames(1654, seriesScript), ...seriesFrames(1655, '~|title|')]);
    await expectFrame('#1654 title', 0, visit);
    assert.equal(await addressPuzzle(visit), '1654');
    for (const [keys, frame] of [[['x'], 'puzzle'], [['4', 'ArrowRight', '6', 'ArrowDown', '2', 'Space'], 'typed'],
                                 [['/'], 'solution'], [['Space'], 'back'], [['q'], 'final']]) {
      const from = await logLength(visit);
      await press(keys, visit);
      await expectFrame(`#1654 ${frame}`, from, visit);
    }
    await visit.waitForFunction(() => document.getElementById('screen').dataset.finished === 'true');
    const offered = await visit.evaluate(() => [...document.querySelectorAll('#tools button')]
      .filter((b) => b.offsetParent !== null).map((b) => b.textContent));
    assert.deepEqual(offered, ['Play again', 'Next puzzle', 'This week\u2019s puzzle']);
    await visit.screenshot({ path: path.join(outDir, 'series-end.png') });
    await Promise.all([visit.waitForEvent('load'), visit.getByRole('button', { name: 'Next puzzle' }).click()]);
    await giveFrames(visit);
    await giveSeriesFrames(visit, seriesFrames(1655, '~|title|'));
    await expectFrame('#1655 title', 0, visit);
    assert.equal(await addressPuzzle(visit), '1655');
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('?puzzle=this-week and ?puzzle=random put the number chosen into the address', async () => {
  const context = await phoneBrowser.newContext({ serviceWorkers: 'block' });
  try {
    const visit = await context.newPage();
    const week = thisWeeksNumber();
    await openGame(visit, baseUrl + '?puzzle=this-week');
    await giveSeriesFrames(visit, seriesFrames(week, '~|title|'));
    await expectFrame(`#${week} title`, 0, visit);
    assert.equal(await addressPuzzle(visit), String(week));

    const seen = new Set();
    for (let i = 0; i < 3; i++) {
      await openGame(visit, baseUrl + '?puzzle=random');
      await visit.waitForFunction(() => /^\d+$/.test(document.getElementById('screen').dataset.puzzle || ''));
      const number = Number(await addressPuzzle(visit));
      assert.ok(number >= 1 && number <= week, `random gave #${number}`);
      assert.equal(await visit.evaluate(() => document.getElementById('screen').dataset.puzzle), String(number));
      if (i === 0) {
        await giveSeriesFrames(visit, seriesFrames(number, '~|title|'));
        await expectFrame(`#${number} title`, 0, visit);
      }
      seen.add(number);
    }
    assert.ok(seen.size > 1 || week === 1, 'three random puzzles were all the same');
  } finally {
    await context.close();
  }
});

test('a ?puzzle= the series does not have gets a clear message and no game', async () => {
  const context = await phoneBrowser.newContext({ serviceWorkers: 'block' });
  try {
    const visit = await context.newPage();
    const errors = [];
    visit.on('pageerror', (error) => errors.push(error.message));
    for (const value of ['0', '10000', '-3', 'abc', '', '5x']) {
      await visit.goto(baseUrl + '?puzzle=' + encodeURIComponent(value));
      const notice = visit.getByRole('alert');
      await notice.waitFor({ state: 'visible', timeout: waitMs });
      assert.equal(await visit.locator('#loading').isVisible(), false, `'${value}': the loading text stays`);
      const text = await notice.innerText();
      assert.match(text, value ? new RegExp(`no puzzle \u201c${value.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}\u201d`)
                               : /names no puzzle/, `'${value}': ${text}`);
      assert.match(text, /1 to 9999/);
      const links = await notice.getByRole('link').evaluateAll((all) => all.map((a) => new URL(a.href).search));
      assert.deepEqual(links, ['?puzzle=this-week', '?puzzle=random', '']);
      assert.equal(await visit.evaluate(() => document.getElementById('screen').dataset.puzzle), 'refused');
      assert.equal(await keysShown(visit), false);
      assert.equal(await addressPuzzle(visit), value, 'the address was changed');
    }
    // A value of any length is shown cut to a few dozen characters, in a notice no wider than the page; its
    // links are large enough for a finger.
    await visit.goto(baseUrl + '?puzzle=' + '7'.repeat(4000));
    const notice = visit.getByRole('alert');
    await notice.waitFor({ state: 'visible', timeout: waitMs });
    const shown = await notice.innerText();
    assert.match(shown, /no puzzle \u201c7{20,40}\u2026\u201d/);
    assert.ok(shown.length < 300, `${shown.length} characters`);
    const [noticeWidth, pageWidth] = await visit.evaluate(() => [document.getElementById('series-notice').scrollWidth,
                                                                 document.documentElement.clientWidth]);
    assert.ok(noticeWidth <= pageWidth, `the notice is ${noticeWidth} px wide on a page of ${pageWidth}`);
    for (const box of await notice.getByRole('link').evaluateAll((all) => all.map((a) => a.getBoundingClientRect().height)))
      assert.ok(box >= 44, `a link ${box} px tall`);
    await visit.screenshot({ path: path.join(outDir, 'series-refused.png') });
    await Promise.all([visit.waitForEvent('load'), visit.getByRole('link', { name: 'A random puzzle' }).click()]);
    await visit.waitForFunction(() => /^\d+$/.test(document.getElementById('screen').dataset.puzzle || ''));
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('on a phone ?puzzle=N plays by taps, and the closing screen leads to this week\u2019s puzzle', async () => {
  const context = await phoneBrowser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                                  isMobile: true, hasTouch: true, serviceWorkers: 'block' });
  try {
    const phone = await context.newPage();
    await openGame(phone, baseUrl + '?puzzle=42');
    await giveSeriesFrames(phone, seriesFrames(42, seriesScript));
    await expectFrame('#42 title', 0, phone);
    for (const [taps, frame] of [[['#screen'], 'puzzle'], [['4', 'Right', '6', 'Down', '2', 'Space'], 'typed'],
                                 [['Solution'], 'solution'], [['Space'], 'back'], [['Quit', 'Tap again to quit'], 'final']]) {
      const from = await logLength(phone);
      for (const name of taps) {
        if (name.startsWith('#')) await phone.locator(name).tap();
        else await phone.getByRole('button', { name, exact: true }).tap();
      }
      await expectFrame(`#42 ${frame}`, from, phone);
    }
    await phone.waitForFunction(() => document.getElementById('screen').dataset.finished === 'true');
    for (const name of ['Play again', 'Next puzzle', 'This week\u2019s puzzle']) {
      const box = await phone.getByRole('button', { name, exact: true }).boundingBox();
      assert.ok(box && box.width >= 44 && box.height >= 44, `${name}: ${JSON.stringify(box)}`);
      assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= 390 && box.y + box.height <= 844, `${name} is off the screen`);
    }
    await phone.screenshot({ path: path.join(outDir, 'series-phone-end.png') });
    await Promise.all([phone.waitForEvent('load'),
                       phone.getByRole('button', { name: 'This week\u2019s puzzle', exact: true }).tap()]);
    await phone.waitForFunction(() => /^\d+$/.test(document.getElementById('screen').dataset.puzzle || ''));
    assert.equal(await addressPuzzle(phone), String(thisWeeksNumber()));
  } finally {
    await context.close();
  }
});

test('the closing screen of #5 offers #6, and that of #9999 no next puzzle', async () => {
  const context = await phoneBrowser.newContext({ serviceWorkers: 'block' });
  try {
    const visit = await context.newPage();
    for (const [address, next] of [['', '6'], ['?puzzle=9999', null]]) {
      await openGame(visit, baseUrl + address);
      await expectFrame(address ? 'other' : 'title', 0, visit);
      await visit.waitForFunction(() => document.getElementById('screen').dataset.puzzle);
      await press(['x', 'q'], visit);
      await visit.waitForFunction(() => document.getElementById('screen').dataset.finished === 'true');
      const button = visit.getByRole('button', { name: 'Next puzzle' });
      if (next === null) {
        assert.equal(await button.isVisible(), false);
        continue;
      }
      assert.equal(await addressPuzzle(visit), null, 'a run without ?puzzle= changed the address');
      await Promise.all([visit.waitForEvent('load'), button.click()]);
      assert.equal(await addressPuzzle(visit), next);
    }
  } finally {
    await context.close();
  }
});

test('after one visit every number of the series plays with the network off', async () => {
  const context = await phoneBrowser.newContext({ viewport: { width: 1000, height: 800 } });
  try {
    const visit = await context.newPage();
    await openGame(visit);
    await expectFrame('title', 0, visit);
    await visit.evaluate(() => navigator.serviceWorker.ready);
    serving.offline = true;
    await context.setOffline(true);
    const asked = requests.length;
    for (const number of [777, 9999]) {
      await openGame(visit, baseUrl + '?puzzle=' + number);
      await giveSeriesFrames(visit, seriesFrames(number, '~|title|x|puzzle|'));
      await expectFrame(`#${number} title`, 0, visit);
      const from = await logLength(visit);
      await press(['x'], visit);
      await expectFrame(`#${number} puzzle`, from, visit);
    }
    assert.equal(requests.length, asked, 'the offline page reached the server');
  } finally {
    serving.offline = false;
    await context.close();
  }
});
