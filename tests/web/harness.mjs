// What the web tests share: the site served as a static host serves it (with switches a test turns to take
// the network away, hold back, hide or change a file, or send a host's headers), the browsers, the frames
// the headless platform renders for the same keys, a watcher in the page that names the frame its canvas
// shows, and tests that play one run in stages.
//
// Inputs (environment): CROSSNUMBER_SITE (the folder of the built page: index.html, crossnumber.js, ...),
// CROSSNUMBER_SNAPSHOT (the host snapshot tool), CHROMIUM (optional; else chromium on PATH),
// CROSSNUMBER_WEB_OUT (optional; where the screenshots and failure pictures go).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { encodedFile } from './host.mjs';
export const here = path.dirname(fileURLToPath(import.meta.url));
export const repo = path.resolve(here, '..', '..');
export const site = process.env.CROSSNUMBER_SITE || path.join(repo, 'build-web', 'site');
export const snapshotTool = process.env.CROSSNUMBER_SNAPSHOT || path.join(repo, 'build', 'crossnumber-snapshot');
export const outDir = process.env.CROSSNUMBER_WEB_OUT || path.join(repo, 'build-web', 'test-output');
export const siteFiles = {
  '/index.html': 'text/html',
  '/a11y.js': 'text/javascript',
  '/pointer.js': 'text/javascript',
  '/aids.js': 'text/javascript',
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
export const width = 640;
export const height = 480;
export const waitMs = 20000;

// The run both platforms play; each |marker| is a stage the page must reach with the same keys.
export const headlessScript = '~|title|x|puzzle|12{right}3{down}4 {left}5|typed|{kp6}{kp2}7|keypad|/|solution| |back|Q';

// The hidden cells (grid row and column) in the order the player fills them by pointing, and the digit
// each gets; the cursor starts on the first. A press goes to the middle of the cell's game pixels.
export const pointedCells = [[1, 2], [1, 4], [2, 1], [2, 3], [2, 5], [3, 2], [3, 4], [4, 1], [4, 3], [4, 5], [5, 2], [5, 4]];
export const pointedDigits = '975813249634';
export const cellCentre = ([row, column]) => [8 * (3 + 4 * column) - 4, 16 * (5 + 2 * row) - 8];
export const pointedScript = '~x' + pointedCells.map((cell, i) =>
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
export function readPpm(file, ppmWidth = width, ppmHeight = height) {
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
export function installWatcher() {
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


export let server;
export let browser;  // the browser context of the fresh profile, for the desktop run
export let profile;
export let page;  // that context's page
export let baseUrl;
export const requests = [];
export const serving = { offline: false, missing: [], alteredPage: false, alteredWorker: false, wasmDelayMs: 0,
                         headers: null };
export let frames;
export let framesBase64;
export let phoneBrowser;  // a browser for contexts with their own device (touch, size, no profile)
export let launchOptions;  // the browser's path and switches, for a test that needs a profile of its own

// For a file's `before`: the frames, the server and the browsers; `desktop` also opens the page of a fresh
// profile that a staged run plays in.
export async function startWeb({ desktop = false } = {}) {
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
  launchOptions = { executablePath, args };
  phoneBrowser = await chromium.launch({ executablePath, args });
  if (!desktop) return;
  // A fresh profile for every run (Playwright adds --no-sandbox itself).
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'crossnumber-chromium-'));
  browser = await chromium.launchPersistentContext(profile, {
    executablePath,
    args,
    viewport: { width: 1400, height: 1000 },
    deviceScaleFactor: 1,
  });
  page = browser.pages()[0] || (await browser.newPage());
  page.on('pageerror', (error) => console.error('page error:', error.message));
}

export async function stopWeb() {
  if (browser) await browser.close();
  if (phoneBrowser) await phoneBrowser.close();
  if (server) server.close();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
}

// Opens the page with the frame watcher and hands it the known frames.
export async function openGame(on, url = baseUrl) {
  await on.addInitScript(`window.addEventListener('DOMContentLoaded', ${installWatcher.toString()})`);
  await on.goto(url);
  await giveFrames(on);
}

export async function giveFrames(on) {
  for (const entry of framesBase64) {
    await on.evaluate(([frameName, base64]) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      window.__watch.frames.push({ name: frameName, pixels: new Uint32Array(bytes.buffer) });
    }, entry);
  }
}

export async function logLength(on = page) {
  return on.evaluate(() => window.__watch.log.length);
}

// Waits until the canvas shows frame `name` (after log entry `since`), or explains what it shows instead.
export async function expectFrame(name, since = 0, on = page) {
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

export async function press(keys, on = page) {
  for (const key of keys) await on.keyboard.press(key);
}

export async function keysShown(on = page) {
  return on.locator('#keys').isVisible();
}

// Fills the whole board by pressing each hidden cell and then its digit: `point` presses at a position on
// the page, `digit` types one. Returns how many taps or clicks it took.
export async function fillByPointing(on, point, digit) {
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


// A context of a phone (touch, on-screen keys) or of a desktop window, at a size and device pixel ratio.
export function screenContext(width, height, ratio, touch, options = {}) {
  return phoneBrowser.newContext({ viewport: { width, height }, deviceScaleFactor: ratio, isMobile: touch,
                                   hasTouch: touch, serviceWorkers: 'block', ...options });
}

// Opens the game on the puzzle screen, by a tap or a key.
export async function openPuzzle(on, touch) {
  await openGame(on);
  await expectFrame('title', 0, on);
  const from = await logLength(on);
  if (touch) await on.locator('#screen').tap();
  else await press(['x'], on);
  await expectFrame('puzzle', from, on);
}

// Runs in a blank page: the picture as the screenshot shows it, against the game's frame reduced to the same

// The headers of a host like python's http.server (a modification date, no caching rule of its own), or
// any other set, for one test.
export async function withHeaders(headers, body) {
  serving.headers = headers;
  try {
    return await body();
  } finally {
    serving.headers = null;
  }
}

export async function offlineCopyReady(on) {
  await on.evaluate(() => navigator.serviceWorker.ready);
  await on.waitForFunction(async () => {
    const names = await caches.keys();
    return names.length === 1 && (await (await caches.open(names[0])).keys()).length > 0;
  }, null, { timeout: waitMs, polling: 200 });
}

// Tests that play one run of the page in order, each stage building on the one before: after a failure
// the later stages are skipped rather than failed again.
export function stagedTests() {
  let failedEarlier = false;
  return function stage(name, body) {
    test(name, async (t) => {
      if (failedEarlier) return t.skip('an earlier stage failed');
      try {
        await body(t);
      } catch (error) {
        failedEarlier = true;
        throw error;
      }
    });
  };
}
