// The player aids on the page: ?aids=1 plays them as the headless --aids run does, frame by frame; the
// switch beside the Keys button is remembered by the browser; each puzzle's progress is kept in its
// storage across a reload and offline, and forgotten by its button; a browser that refuses storage plays
// on; and the screen reader hears the check, the solved puzzle and every step of undo, the aided game of
// tests/reader/aids_game.tsv word for word.
//
// Inputs (environment): see harness.mjs.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {
  baseUrl, expectFrame, giveFrames, logLength, offlineCopyReady, openGame, phoneBrowser, press, readPpm, repo,
  serving, snapshotTool, startWeb, stopWeb, waitMs,
} from './harness.mjs';

before(() => startWeb());
after(stopWeb);

// The browser's date, which the page marks a solved puzzle with.
function today() {
  const now = new Date();
  return `${now.getFullYear()}-${String(now.getMonth() + 1).padStart(2, '0')}-${String(now.getDate()).padStart(2, '0')}`;
}

// Headless runs with the aids, one after the other on one state folder, as one browser's storage keeps
// them: their frames by marker, named "aids MARKER", and the last run's records.
function aidedFrames(scripts) {
  const state = fs.mkdtempSync(path.join(os.tmpdir(), 'crossnumber-aids-state-'));
  const frames = [];
  try {
    for (const script of scripts) {
      const shots = fs.mkdtempSync(path.join(os.tmpdir(), 'crossnumber-aids-'));
      execFileSync(snapshotTool, ['--out', shots, '--ppm', '--aids', '--today', today(), script],
                   { stdio: 'ignore', env: { ...process.env, XDG_STATE_HOME: state } });
      for (const name of fs.readdirSync(shots).filter((file) => file.endsWith('.ppm') && file !== 'final.ppm'))
        frames.push([`aids ${name.slice(0, -4)}`, readPpm(path.join(shots, name)).toString('base64')]);
      fs.rmSync(shots, { recursive: true, force: true });
    }
    return frames;
  } finally {
    fs.rmSync(state, { recursive: true, force: true });
  }
}

async function giveAidedFrames(on, frames) {
  await giveFrames(on);
  for (const entry of frames) {
    await on.evaluate(([frameName, base64]) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      window.__watch.frames.push({ name: frameName, pixels: new Uint32Array(bytes.buffer) });
    }, entry);
  }
}

// Plays stages of [keys, frame] and waits for each frame.
async function playStages(on, stages) {
  for (const [keys, frame] of stages) {
    const from = await logLength(on);
    await press(keys, on);
    await expectFrame(`aids ${frame}`, from, on);
  }
}

const firstRun = '~|title|x|puzzle|12{right}3|typed|c|checked|u|undone|q';
const secondRun = '~|again|x|resumed|q';
const firstStages = [[['x'], 'puzzle'], [['1', '2', 'ArrowRight', '3'], 'typed'], [['c'], 'checked'],
                     [['u'], 'undone']];

test('?aids=1 plays the aids as the headless run does, and a reload finds the entries kept', async () => {
  const frames = aidedFrames([firstRun, secondRun]);
  const context = await phoneBrowser.newContext({ viewport: { width: 1400, height: 1000 }, serviceWorkers: 'block' });
  try {
    const visit = await context.newPage();
    const errors = [];
    visit.on('pageerror', (error) => errors.push(error.message));
    await openGame(visit, baseUrl + '?aids=1');
    await giveAidedFrames(visit, frames);
    await expectFrame('aids title', 0, visit);
    await playStages(visit, firstStages);
    const kept = await visit.evaluate(() => JSON.parse(localStorage.getItem('crossnumber-progress-5')));
    assert.equal(kept.version, 1);
    assert.equal(kept.puzzle, 5);
    assert.deepEqual(kept.cells[0][1], { entry: '2' });

    await visit.reload();
    await giveAidedFrames(visit, frames);
    await expectFrame('aids again', 0, visit);
    await playStages(visit, [[['x'], 'resumed']]);
    // Ctrl+Z is the game's U while the aids are on: the last change (the 2) goes back to the 1.
    await visit.keyboard.press('Control+z');
    await visit.waitForFunction(() => {
      const board = window.Module.webText.board;
      return board && board.cells[0][1].entry === '1';
    }, null, { timeout: waitMs });
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('the switch beside the Keys button turns the aids on and off and is remembered', async () => {
  const context = await phoneBrowser.newContext({ viewport: { width: 1400, height: 1000 }, serviceWorkers: 'block' });
  try {
    const visit = await context.newPage();
    await visit.goto(baseUrl);
    const aids = visit.locator('#aids');
    assert.equal(await aids.getAttribute('aria-pressed'), 'false');
    // Without the on-screen keys it lies in the side's corner, after the Keys button; with them, in the
    // tools before it.
    const order = () => visit.evaluate(() => [...document.querySelectorAll('#side button')]
      .filter((b) => ['toggle', 'aids'].includes(b.id)).map((b) => b.id));
    assert.deepEqual(await order(), ['toggle', 'aids']);
    await visit.locator('#toggle').click();
    assert.deepEqual(await order(), ['aids', 'toggle']);
    await visit.locator('#toggle').click();
    await Promise.all([visit.waitForEvent('load'), aids.click()]);
    assert.equal(new URL(visit.url()).searchParams.get('aids'), '1');
    assert.equal(await visit.locator('#aids').getAttribute('aria-pressed'), 'true');

    // Remembered: the plain address plays with the aids, as the board record says.
    await visit.goto(baseUrl);
    assert.equal(await visit.locator('#aids').getAttribute('aria-pressed'), 'true');
    await visit.waitForFunction(() => window.Module && window.Module.webText, null, { timeout: waitMs });
    await visit.keyboard.press('x');
    await visit.waitForFunction(() => window.Module.webText.board && window.Module.webText.board.aids, null,
                                { timeout: waitMs });
    await Promise.all([visit.waitForEvent('load'), visit.locator('#aids').click()]);
    assert.equal(new URL(visit.url()).searchParams.get('aids'), null);
    assert.equal(await visit.evaluate(() => localStorage.getItem('crossnumber-aids')), 'off');
    await visit.waitForFunction(() => window.Module && window.Module.webText, null, { timeout: waitMs });
    await visit.keyboard.press('x');
    await visit.waitForFunction(() => window.Module.webText.board, null, { timeout: waitMs });
    assert.equal(await visit.evaluate(() => 'aids' in window.Module.webText.board), false);
  } finally {
    await context.close();
  }
});

test('the progress is kept offline, and the end of a run offers to forget it', async () => {
  const frames = aidedFrames([firstRun, secondRun]);
  const context = await phoneBrowser.newContext({ viewport: { width: 1000, height: 800 } });
  try {
    const visit = await context.newPage();
    await openGame(visit, baseUrl + '?aids=1');
    await giveAidedFrames(visit, frames);
    await offlineCopyReady(visit);
    await expectFrame('aids title', 0, visit);
    await playStages(visit, firstStages);

    serving.offline = true;
    await context.setOffline(true);
    await visit.reload();
    await giveAidedFrames(visit, frames);
    await expectFrame('aids again', 0, visit);
    await playStages(visit, [[['x'], 'resumed']]);

    // At the end of the run the page offers to forget the puzzle.
    await press(['q'], visit);
    await visit.waitForFunction(() => document.getElementById('screen').dataset.finished === 'true');
    await Promise.all([visit.waitForEvent('load'), visit.locator('#forget').click()]);
    assert.equal(new URL(visit.url()).searchParams.get('puzzle'), '5');
    assert.equal(await visit.evaluate(() => localStorage.getItem('crossnumber-progress-5')), null);
    await giveAidedFrames(visit, frames);
    await expectFrame('aids title', 0, visit);
    await playStages(visit, [[['x'], 'puzzle']]);
  } finally {
    serving.offline = false;
    await context.close();
  }
});

test('a browser that refuses storage plays with the aids all the same and keeps nothing', async () => {
  const frames = aidedFrames([firstRun]);
  const context = await phoneBrowser.newContext({ viewport: { width: 1400, height: 1000 }, serviceWorkers: 'block' });
  await context.addInitScript(() => {
    Object.defineProperty(window, 'localStorage', {
      get() { throw new DOMException('The user denied storage', 'SecurityError'); },
    });
  });
  try {
    const visit = await context.newPage();
    const errors = [];
    visit.on('pageerror', (error) => errors.push(error.message));
    await openGame(visit, baseUrl + '?aids=1');
    await giveAidedFrames(visit, frames);
    await expectFrame('aids title', 0, visit);
    await playStages(visit, firstStages);
    await visit.reload();
    await giveAidedFrames(visit, frames);
    await expectFrame('aids title', 0, visit);
    await playStages(visit, [[['x'], 'puzzle']]);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('the screen reader hears the check, each step of undo and redo, and the solved puzzle', async () => {
  const context = await phoneBrowser.newContext({ viewport: { width: 1400, height: 1000 }, serviceWorkers: 'block' });
  await context.addInitScript(() => {
    window.__said = [];
    document.addEventListener('DOMContentLoaded', () => {
      new MutationObserver((records) => {
        for (const record of records)
          for (const node of record.addedNodes) if (node.textContent) window.__said.push(node.textContent);
      }).observe(document.getElementById('reader-status'), { childList: true, subtree: true });
    });
  });
  try {
    const visit = await context.newPage();
    await visit.goto(baseUrl + '?aids=1');
    await visit.waitForFunction(() => window.Module && window.Module.webText, null, { timeout: waitMs });
    await visit.keyboard.press('x');
    await visit.waitForFunction(() => window.Module.webText.board, null, { timeout: waitMs });
    const heard = async (words) => {
      await visit.waitForFunction((wanted) => window.__said.some((said) => said.includes(wanted)), words,
                                  { timeout: waitMs })
        .catch(async () => assert.fail(`never heard "${words}"; heard: ${(await visit.evaluate(() => window.__said)).join(' | ')}`));
    };
    // #5's hidden cells in reading order hold 5 9 5 7 1 1 5 9 5 8 9 3; the cursor starts on row 1, column 2.
    await press(['4', 'ArrowRight', '9', 'ArrowRight', '2'], visit);  // the 4 and the 2 differ
    await heard('2 in row 2, column 5');
    await press(['c'], visit);
    await heard('2 entries differ from the solution');
    await press(['u'], visit);
    await heard('Undone: row 2, column 5, empty');
    await press(['u'], visit);
    await heard('Undone: row 1, column 4, empty');
    await press(['r'], visit);
    await heard('Redone: row 1, column 4, 9');
    // Every cell by the grid's presses, in reading order: the last digit solves the puzzle.
    const solution = '595711595893';
    for (let slot = 0; slot < 12; slot++) {
      const row = Math.floor((2 * slot + 1) / 5) + 1;
      const column = ((2 * slot + 1) % 5) + 1;
      await visit.evaluate(([r, c]) => window.Module._webCellPress(r, c), [row, column]);
      await visit.waitForFunction(([r, c]) => {
        const cursor = window.Module.webText.board.cursor;
        return cursor[0] === r && cursor[1] === c;
      }, [row, column], { timeout: waitMs });
      await press([solution[slot]], visit);
    }
    await heard('3 in row 5, column 4');
    await heard('Solved');
  } finally {
    await context.close();
  }
});

// The aided game every front end's tests play (tests/reader/aids_game.tsv), key by key in a browser that
// keeps nothing from before: after each key the page says once what the table says, and it holds the
// board record the headless --aids run of the same keys holds.
const aidsGame = fs.readFileSync(path.join(repo, 'tests', 'reader', 'aids_game.tsv'), 'utf8').split('\n')
  .filter((line) => line && !line.startsWith('#')).map((line) => line.split('\t'));

test('the screen reader hears the aided game as its table says, step by step', async () => {
  const script = '~|title|' + aidsGame.map(([, scriptKey, stage], i) =>
    scriptKey + (i === aidsGame.length - 1 ? '' : `|${stage}|`)).join('');
  const state = fs.mkdtempSync(path.join(os.tmpdir(), 'crossnumber-aids-state-'));
  const shots = fs.mkdtempSync(path.join(os.tmpdir(), 'crossnumber-aids-'));
  const records = {};
  try {
    execFileSync(snapshotTool, ['--out', shots, '--text', '--aids', '--today', today(), script],
                 { stdio: 'ignore', env: { ...process.env, XDG_STATE_HOME: state } });
    for (const [, , stage] of aidsGame.slice(0, -1))
      records[stage] = JSON.parse(fs.readFileSync(path.join(shots, `${stage}.json`), 'utf8')).board;
  } finally {
    fs.rmSync(shots, { recursive: true, force: true });
    fs.rmSync(state, { recursive: true, force: true });
  }
  const context = await phoneBrowser.newContext({ viewport: { width: 1400, height: 1000 }, serviceWorkers: 'block' });
  await context.addInitScript(() => {
    window.__said = [];
    document.addEventListener('DOMContentLoaded', () => {
      new MutationObserver((changes) => {
        for (const change of changes)
          for (const node of change.addedNodes) if (node.textContent) window.__said.push(node.textContent);
      }).observe(document.getElementById('reader-status'), { childList: true, subtree: true });
    });
  });
  try {
    const visit = await context.newPage();
    const errors = [];
    visit.on('pageerror', (error) => errors.push(error.message));
    await visit.goto(baseUrl + '?aids=1');
    await visit.waitForFunction(() => window.Module && window.Module.webText, null, { timeout: waitMs });
    for (const [key, , stage, words] of aidsGame) {
      const count = await visit.evaluate(() => window.__said.length);
      await visit.keyboard.press(key);
      await visit.waitForFunction((n) => window.__said.length > n, count, { timeout: waitMs })
        .catch(() => assert.fail(`${stage}: nothing said after ${key}`));
      // Anything more for the same key would come within a move's wait.
      await visit.waitForTimeout(500);
      assert.deepEqual(await visit.evaluate((n) => window.__said.slice(n), count), [words], `${stage} (${key})`);
      if (records[stage]) assert.deepEqual(await visit.evaluate(() => window.Module.webBoard), records[stage], stage);
    }
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
