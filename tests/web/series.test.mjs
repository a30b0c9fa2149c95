// The series on the page: ?puzzle= plays that number (this week's, a random one) or refuses what the
// series does not have; the closing screen offers the next puzzle and this week's, on a desktop and by
// taps; and every number plays offline after one visit.
//
// Inputs (environment): see harness.mjs.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {
  baseUrl, expectFrame, giveFrames, keysShown, logLength, openGame, outDir, phoneBrowser, press, readPpm,
  requests, serving, snapshotTool, startWeb, stopWeb, waitMs,
} from './harness.mjs';

before(() => startWeb());
after(stopWeb);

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

// A value made to turn the page's own words round (a right-to-left override, an isolate left open, a
// direction mark, a control character) is shown by its codes, isolated from the words round it; a value
// written right to left stays one run between its quotes.
test('a ?puzzle= of direction and control characters cannot reorder the notice\'s words', async () => {
  const context = await phoneBrowser.newContext({ serviceWorkers: 'block' });
  try {
    const visit = await context.newPage();
    for (const [value, shown] of [['\u202e5 ni', '[U+202E]5 ni'], ['\u2067x', '[U+2067]x'], ['7\u200f\u0007', '7[U+200F][U+0007]'],
                                  ['\u05e9\u05dc\u05d5\u05dd', '\u05e9\u05dc\u05d5\u05dd'], ['\u061c1\u200b', '[U+061C]1[U+200B]']]) {
      await visit.goto(baseUrl + '?puzzle=' + encodeURIComponent(value));
      const notice = visit.getByRole('alert');
      await notice.waitFor({ state: 'visible', timeout: waitMs });
      const { text, isolated } = await visit.evaluate(() => {
        const words = document.querySelector('#series-notice p');
        const bdi = words.querySelector('bdi');
        return { text: words.textContent, isolated: bdi && bdi.textContent };
      });
      assert.equal(isolated, shown, JSON.stringify(value));
      assert.ok(text.startsWith(`There is no puzzle \u201c${shown}\u201d in the series. The puzzles are numbered`),
                JSON.stringify(text));
      assert.doesNotMatch(text, /[\u0000-\u001f\u200b-\u200f\u202a-\u202e\u2066-\u2069\u061c]/u, JSON.stringify(text));
      if (value.startsWith('\u202e')) await visit.screenshot({ path: path.join(outDir, 'series-refused-bidi.png') });
    }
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
