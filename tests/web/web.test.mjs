// Plays the web build in headless Chromium and checks that its canvas shows, stage by stage, exactly the
// frames the headless platform renders for the same keys (crossnumber-snapshot --ppm).
//
// Inputs (environment): CROSSNUMBER_SITE (the folder with index.html, crossnumber.js, crossnumber.wasm),
// CROSSNUMBER_SNAPSHOT (the host snapshot tool), CHROMIUM (optional; else chromium on PATH),
// CROSSNUMBER_WEB_OUT (optional; where the screenshot and failure pictures go).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '..', '..');
const site = process.env.CROSSNUMBER_SITE || path.join(repo, 'build-web', 'site');
const snapshotTool = process.env.CROSSNUMBER_SNAPSHOT || path.join(repo, 'build', 'crossnumber-snapshot');
const outDir = process.env.CROSSNUMBER_WEB_OUT || path.join(repo, 'build-web', 'test-output');
const siteFiles = { '/index.html': 'text/html', '/crossnumber.js': 'text/javascript', '/crossnumber.wasm': 'application/wasm' };
const width = 640;
const height = 480;
const waitMs = 20000;

// The run both platforms play; each |marker| is a stage the page must reach with the same keys.
const headlessScript = '~|title|x|puzzle|12{right}3{down}4 {left}5|typed|{kp6}{kp2}7|keypad|/|solution| |back|Q';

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

// A binary PPM (P6, maxval 255) as RGBA bytes, the layout of the canvas's ImageData.
function readPpm(file) {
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
  assert.equal(`${w}x${h}/${maxval}`, `${width}x${height}/255`, `${file}: unexpected size`);
  const rgba = Buffer.alloc(width * height * 4);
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
let frames;
let failedEarlier = false;

before(async () => {
  for (const file of Object.keys(siteFiles))
    assert.ok(fs.existsSync(path.join(site, file)), `missing ${path.join(site, file)}: build the web target first`);
  fs.mkdirSync(outDir, { recursive: true });

  const shots = fs.mkdtempSync(path.join(os.tmpdir(), 'crossnumber-web-'));
  execFileSync(snapshotTool, ['--out', shots, '--ppm', headlessScript], { stdio: 'ignore' });
  frames = {};
  for (const name of ['title', 'puzzle', 'typed', 'keypad', 'solution', 'back', 'final'])
    frames[name] = readPpm(path.join(shots, `${name}.ppm`));
  fs.rmSync(shots, { recursive: true, force: true });

  // Serves the three files and nothing else; every request is kept for the checks.
  server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    requests.push(url.pathname);
    const name = url.pathname === '/' ? '/index.html' : url.pathname;
    if (request.method !== 'GET' || !siteFiles[name]) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'content-type': siteFiles[name], 'cache-control': 'no-store' });
    response.end(fs.readFileSync(path.join(site, name)));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  baseUrl = `http://127.0.0.1:${server.address().port}/`;

  const executablePath = process.env.CHROMIUM || findOnPath('chromium') || findOnPath('chromium-browser');
  assert.ok(executablePath, 'no chromium on PATH');
  // A fresh profile for every run (Playwright adds --no-sandbox itself).
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'crossnumber-chromium-'));
  browser = await chromium.launchPersistentContext(profile, {
    executablePath,
    args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
    viewport: { width: 1400, height: 1000 },
    deviceScaleFactor: 1,
  });
  page = browser.pages()[0] || (await browser.newPage());
  page.on('pageerror', (error) => console.error('page error:', error.message));
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
});

// Each stage builds on the one before; after a failure the rest are skipped rather than failed again.
function stage(name, body) {
  test(name, async (t) => {
    if (failedEarlier) return t.skip('an earlier stage failed');
    try {
      await body(t);
    } catch (error) {
      failedEarlier = true;
      throw error;
    }
  });
}

async function logLength() {
  return page.evaluate(() => window.__watch.log.length);
}

// Waits until the canvas shows frame `name` (after log entry `since`), or explains what it shows instead.
async function expectFrame(name, since = 0) {
  try {
    await page.waitForFunction(
      ([wanted, from]) => window.__watch.log.length > from && window.__watch.log.at(-1).split('=').includes(wanted),
      [name, since], { timeout: waitMs, polling: 'raf' });
  } catch {
    const picture = path.join(outDir, `failed-${name}.png`);
    await page.locator('#screen').screenshot({ path: picture });
    const differing = await page.evaluate((wanted) => {
      const canvas = document.getElementById('screen');
      const pixels = new Uint32Array(canvas.getContext('2d').getImageData(0, 0, 640, 480).data.buffer);
      const frame = window.__watch.frames.find((f) => f.name === wanted).pixels;
      let count = 0;
      for (let i = 0; i < pixels.length; i++) if (pixels[i] !== frame[i]) count++;
      return count;
    }, name);
    const log = await page.evaluate(() => window.__watch.log.join(' > '));
    assert.fail(`the canvas never showed "${name}": ${differing} pixels differ (see ${picture}); shown: ${log}`);
  }
}

async function press(keys) {
  for (const key of keys) await page.keyboard.press(key);
}

// The default action of each key since `from`, by code: true when the page kept it from the browser.
async function preventedSince(from) {
  const keys = await page.evaluate((at) => window.__watch.keys.slice(at), from);
  return Object.fromEntries(keys.map((k) => [k.code, k.prevented]));
}

async function keyCount() {
  return page.evaluate(() => window.__watch.keys.length);
}

stage('the page loads only its three files, takes the focus and shows the title with its prompt', async () => {
  await page.addInitScript(`window.addEventListener('DOMContentLoaded', ${installWatcher.toString()})`);
  await page.goto(baseUrl);
  for (const [name, rgba] of Object.entries(frames)) {
    await page.evaluate(([frameName, base64]) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      window.__watch.frames.push({ name: frameName, pixels: new Uint32Array(bytes.buffer) });
    }, [name, rgba.toString('base64')]);
  }
  await expectFrame('title');
  assert.equal(await page.evaluate(() => document.activeElement && document.activeElement.id), 'screen');
  // A whole number of screen pixels per picture pixel: 1400x1000 fits twice.
  assert.deepEqual(await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    return [canvas.width, canvas.height, canvas.getBoundingClientRect().width, canvas.getBoundingClientRect().height];
  }), [640, 480, 1280, 960]);
  assert.deepEqual([...new Set(requests)].sort(), ['/', '/crossnumber.js', '/crossnumber.wasm']);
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
  await press(['Home', 'End', 'PageUp', 'PageDown', 'Insert', 'Delete', 'F1', 'Escape', 'Tab', 'Backspace',
               'Enter', 'Numpad5', 'a', 'Numpad6', 'Numpad2', '7']);
  await expectFrame('keypad', from);
  const prevented = await preventedSince(keysFrom);
  for (const code of ['Home', 'End', 'PageUp', 'PageDown', 'F1', 'Tab', 'Backspace', 'Numpad6'])
    assert.equal(prevented[code], true, `${code} went on to the browser`);
  assert.deepEqual(await page.evaluate(() => [window.scrollX, window.scrollY]), [0, 0]);
  assert.equal(await page.evaluate(() => document.activeElement && document.activeElement.id), 'screen');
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
  assert.deepEqual([...new Set(requests)].sort(), ['/', '/crossnumber.js', '/crossnumber.wasm']);
});
