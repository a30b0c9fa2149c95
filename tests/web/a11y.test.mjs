// The page as a screen reader meets it: the accessibility tree at every stage of a game, the words its
// live region speaks after every key, the board's active cell following the cursor, axe-core's rules and
// the size of the site. What the page says is compared with what the headless run of the same keys shows
// (crossnumber-snapshot --text: the readable text of every stage, itself checked against the pixels by
// the C++ tests).
//
// Inputs (environment): CROSSNUMBER_SITE, CROSSNUMBER_SNAPSHOT, CHROMIUM, as for harness.mjs.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { stagedTests } from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '..', '..');
const site = process.env.CROSSNUMBER_SITE || path.join(repo, 'build-web', 'site');
const snapshotTool = process.env.CROSSNUMBER_SNAPSHOT || path.join(repo, 'build', 'crossnumber-snapshot');
const waitMs = 20000;
const siteLimit = 170 * 1024;

const types = { '.html': 'text/html', '.css': 'text/css', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.json': 'application/manifest+json', '.png': 'image/png' };

// The game, key by key: the short game every front end's tests play (tests/reader/short_game.tsv): each
// key as the browser names it, as the headless key script names it, the stage the headless run names
// after it, and the words a reader hears then. The same keys are pressed in the browser one at a time,
// each waiting for what the page says about it.
const shortGame = fs.readFileSync(path.join(repo, 'tests', 'reader', 'short_game.tsv'), 'utf8').split('\n')
  .filter((line) => line && !line.startsWith('#')).map((line) => line.split('\t'));
const steps = shortGame.map(([key, , stage]) => [key, stage]);
const tableWords = Object.fromEntries(shortGame.map(([, , stage, words]) => [stage, words]));
const headlessScript = '~|title|' + shortGame.map(([, scriptKey, stage]) =>
  scriptKey + (stage === 'final' ? '' : `|${stage}|`)).join('');

// --- the headless run's text and board ----------------------------------------------------------------
let shown;  // stage -> { mode, cursor, text: [rows], colours: [rows], board: the game's record of the board }

const isDecoration = (c) => c >= '\u2500' && c <= '\u259f' && c !== '\u2591';
// The words of a row between two columns, as a reader hears them: parted at lines and shades and at gaps
// of three blanks or more.
function phrasesOf(stage, row, first = 1, last = 80) {
  const text = [...shown[stage].text[row - 1]].slice(first - 1, last).map((c) => (isDecoration(c) ? '\0' : c)).join('');
  return text.split(/\0|\s{3,}/).map((p) => p.replace(/\s+/g, ' ').trim()).filter(Boolean);
}
// The words with letters that `stage` shows and `base` does not, in reading order: what a view adds.
function addedWords(stage, base) {
  const added = [];
  for (let row = 1; row <= shown[stage].text.length; row++) {
    const before = new Set(phrasesOf(base, row));
    added.push(...phrasesOf(stage, row).filter((p) => /[A-Za-z]/.test(p) && !before.has(p)));
  }
  return added;
}
// What a cell holds in the game's record: its digit, or for a hidden cell what was typed (a blank is none).
function cellOf(stage, r, c) {
  const cell = shown[stage].board.cells[r][c];
  if (cell.given) return { hidden: false, digit: String(cell.given) };
  return { hidden: true, digit: cell.entry && cell.entry !== ' ' ? cell.entry : '' };
}
const solvedOf = (stage, r, c) => String(shown[stage].board.solution[r][c]);
const cellWords = (cell) => (!cell.hidden ? cell.digit : cell.digit ? `hidden, ${cell.digit}` : 'hidden, empty');
const rowTotal = (stage, r) => String(shown[stage].board.rowTotals[r]);
const columnTotal = (stage, c) => String(shown[stage].board.columnTotals[c]);
const cursorOf = (stage) => ({ row: shown[stage].board.cursor[0], column: shown[stage].board.cursor[1] });
const where = (p) => `row ${p.row}, column ${p.column}`;
const five = [0, 1, 2, 3, 4];
function positionWords(stage) {
  const p = cursorOf(stage);
  return `Row ${p.row}, column ${p.column}, ${cellWords(cellOf(stage, p.row - 1, p.column - 1))}`;
}
// A move: the cell, then the total of each line the cursor entered.
function moveWords(from, to) {
  const before = cursorOf(from), now = cursorOf(to);
  const said = [positionWords(to)];
  if (before.row !== now.row) said.push(`Row total ${rowTotal(to, now.row - 1)}`);
  if (before.column !== now.column) said.push(`Column total ${columnTotal(to, now.column - 1)}`);
  return said.join('. ');
}

// What the live region should say after the key that led from stage `from` to stage `to`.
function expectedWords(from, to) {
  if (to === 'puzzle') return { ends: positionWords(to), has: phrasesOf(to, 3, 37, 77) };
  if (to === 'solution') {
    const [caption, prompt] = [addedWords(to, from)[0], addedWords(to, from).at(-1)];
    const rows = five.map((r) => `Row ${r + 1}: ${five.map((c) => solvedOf(to, r, c)).join('; ')}; total ${rowTotal(to, r)}`);
    return { starts: `${caption}.`, has: rows, ends: prompt };
  }
  if (to === 'back') return { equals: `The board again. ${positionWords(to)}` };
  if (to === 'final') return { equals: 'The game has ended.' };
  const before = cursorOf(from), now = cursorOf(to);
  if (before.row !== now.row || before.column !== now.column) return { equals: moveWords(from, to) };
  const cell = cellOf(to, now.row - 1, now.column - 1);
  return { equals: cell.digit ? `${cell.digit} in ${where(now)}` : `Blank in ${where(now)}` };
}
function assertWords(said, wanted, label) {
  if (wanted.equals) assert.equal(said, wanted.equals, label);
  if (wanted.starts) assert.ok(said.startsWith(wanted.starts), `${label}: "${said}" does not start with "${wanted.starts}"`);
  if (wanted.ends) assert.ok(said.endsWith(wanted.ends), `${label}: "${said}" does not end with "${wanted.ends}"`);
  for (const words of wanted.has || []) assert.ok(said.includes(words), `${label}: "${said}" lacks "${words}"`);
}

// --- the page's accessibility tree --------------------------------------------------------------------
// ariaSnapshot's lines as [depth, role, name, text]: `- role "name": text`, quotes taken off.
function treeOf(snapshot) {
  const unquote = (s) => (s && s.startsWith('"') ? JSON.parse(s) : s);
  return snapshot.split('\n').filter(Boolean).map((line) => {
    const m = /^(\s*)- ([\w-]+)(?: ("(?:[^"\\]|\\.)*"))?(?: \[[^\]]*\])*(?::(?: (.*))?)?$/.exec(line);
    assert.ok(m, `unexpected ariaSnapshot line: ${line}`);
    return [m[1].length / 2, m[2], unquote(m[3]) || '', unquote(m[4]) || ''];
  });
}
const texts = (tree, role) => tree.filter((n) => n[1] === role).map((n) => n[3] || n[2]);

let server;
let browser;
let page;
let baseUrl;

before(async () => {
  const shots = fs.mkdtempSync(path.join(os.tmpdir(), 'crossnumber-a11y-'));
  execFileSync(snapshotTool, ['--out', shots, '--text', headlessScript], { stdio: 'ignore' });
  shown = {};
  for (const stage of ['title', ...steps.map((s) => s[1])])
    shown[stage] = JSON.parse(fs.readFileSync(path.join(shots, `${stage}.json`), 'utf8'));
  fs.rmSync(shots, { recursive: true, force: true });

  server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://127.0.0.1').pathname.replace(/^\/$/, '/index.html');
    const file = path.join(site, path.normalize(name));
    if (!file.startsWith(site) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream' });
    response.end(fs.readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  baseUrl = `http://127.0.0.1:${server.address().port}/`;
  const executablePath = process.env.CHROMIUM || '/usr/bin/chromium';
  browser = await chromium.launch({ executablePath, args: ['--headless', '--disable-gpu', '--no-first-run'] });
  page = await browser.newPage({ viewport: { width: 1400, height: 1000 } });
  page.on('pageerror', (error) => console.error('page error:', error.message));
  // Every message of the live region, in order, as a screen reader is handed them.
  await page.addInitScript(() => {
    window.__said = [];
    document.addEventListener('DOMContentLoaded', () => {
      const status = document.getElementById('reader-status');
      new MutationObserver((records) => {
        for (const record of records)
          for (const node of record.addedNodes) if (node.textContent) window.__said.push(node.textContent);
      }).observe(status, { childList: true, subtree: true, characterData: true });
    });
  });
  await page.goto(baseUrl);
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

const stage = stagedTests();

async function readerTree() {
  return treeOf(await page.locator('#reader-screen').ariaSnapshot());
}

// The canvas as the accessibility tree has it: its role and name stay; its description lists the keys.
async function canvasNode() {
  const cdp = await page.context().newCDPSession(page);
  const { root } = await cdp.send('DOM.getDocument');
  const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector: '#screen' });
  const { nodes } = await cdp.send('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: false });
  await cdp.detach();
  const node = nodes[0];
  return { role: node.role && node.role.value, name: node.name && node.name.value,
           description: node.description && node.description.value };
}
let canvasAtStart;

// axe-core with the WCAG and best-practice rules over the whole page, as it is at this stage.
const axeSource = fs.readFileSync(path.join(here, 'node_modules', 'axe-core', 'axe.min.js'), 'utf8');
async function expectAxeClean(t, label) {
  await page.evaluate(axeSource);
  const result = await page.evaluate(() => axe.run(document, {
    runOnly: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'] }));
  const summary = result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  assert.deepEqual(summary, [], `${label}: axe-core finds`);
  t.diagnostic(`${label}: axe-core ${result.violations.length} violations, ${result.passes.length} rules passed`);
}

// Only the live region speaks; the rest of the text is there to be read, not announced.
async function expectOneLiveRegion() {
  const live = await page.evaluate(() => [...document.querySelectorAll(
    '#reader [aria-live], #reader [role=status], #reader [role=log], #reader [role=alert]')]
    .map((e) => [e.id, e.getAttribute('aria-live')]));
  assert.deepEqual(live, [['reader-status', 'polite']]);
}

// The grid's active cell, which names a cell of the grid.
async function activeCell(on = page) {
  return on.evaluate(() => {
    const id = document.getElementById('reader-board').getAttribute('aria-activedescendant');
    const cell = id && document.getElementById(id);
    return cell && cell.closest('#reader-board') && cell.getAttribute('role') === 'gridcell' ? id : null;
  });
}

async function pressAndHear(key) {
  const heard = await page.evaluate(() => window.__said.length);
  await page.keyboard.press(key);
  await page.waitForFunction((count) => window.__said.length > count, heard, { timeout: waitMs });
  // Anything more for the same key would come within the page's echo delay.
  await page.waitForTimeout(500);
  return page.evaluate((count) => window.__said.slice(count), heard);
}

stage('the title reads as its captions and notices, then its prompt; the canvas keeps its name', async (t) => {
  await page.waitForFunction(() => window.Module && window.Module.webText, null, { timeout: waitMs });
  const tree = await readerTree();
  assert.deepEqual(tree[0], [0, 'heading', 'Title screen', '']);
  const wanted = [];
  for (let row = 1; row <= 30; row++) wanted.push(...phrasesOf('title', row));
  assert.deepEqual(texts(tree, 'paragraph'), wanted);
  assert.equal(wanted.at(-1), 'Press Any Key...');
  assert.ok(wanted.includes('PUZZLE #5'));
  // The prompt blinks; while it is out the title still reads the same.
  await page.waitForFunction(() => window.Module.webText.text.charCodeAt(29 * 80 + 49) === 0, null,
                             { timeout: waitMs, polling: 'raf' });
  assert.deepEqual(texts(await readerTree(), 'paragraph'), wanted, 'the title changed while its prompt was out');
  canvasAtStart = await canvasNode();
  assert.equal(canvasAtStart.name, 'The KELVANTRO Crossnumber');
  assert.match(canvasAtStart.description, /arrow keys move the cursor.*Space blanks it.*Q quits/);
  await expectOneLiveRegion();
  assert.deepEqual(await page.evaluate(() => window.__said), [], 'the title spoke');
  await expectAxeClean(t, 'title');
});

let previous = 'title';
for (const [key, stageName] of steps) {
  stage(`${key}: the page says what the headless "${stageName}" shows`, async (t) => {
    const said = await pressAndHear(key);
    assert.equal(said.length, 1, `one message for ${key}: ${JSON.stringify(said)}`);
    assertWords(said[0], expectedWords(previous, stageName), stageName);
    assert.equal(said[0], tableWords[stageName], `${stageName}: the short game's table`);
    t.diagnostic(`${key} -> ${said[0]}`);
    if (['digit', 'moved', 'moved2', 'blanked', 'back'].includes(stageName)) {
      const cursor = cursorOf(stageName);
      assert.equal(await activeCell(), `reader-cell-${cursor.row}-${cursor.column}`, 'the active cell is not the cursor\'s');
    }
    previous = stageName;
    // The page was handed the game's own record of the board, the one the headless run writes.
    assert.deepEqual(await page.evaluate(() => window.Module.webBoard), shown[stageName].board, 'the board record');

    const tree = await readerTree();
    if (['puzzle', 'digit', 'blanked', 'back'].includes(stageName)) {
      // The board as the grid pattern: a row of column headers (the corner, then the column totals),
      // then five rows, each its total as its row header first, then its five cells; every row named by
      // its words with separators, given cells read-only; the cells and totals are the game's own record.
      const grid = tree.findIndex((n) => n[1] === 'grid');
      assert.ok(grid >= 0, 'no grid');
      assert.equal(tree[grid][2], 'Board');
      const columnHeaders = ['Row totals', ...five.map((c) => `column total ${columnTotal(stageName, c)}`)];
      const rows = [[columnHeaders.join(', '), ...columnHeaders.map((words) => `columnheader:${words}`)]];
      for (const r of five) {
        const words = [`row total ${rowTotal(stageName, r)}`, ...five.map((c) => cellWords(cellOf(stageName, r, c)))];
        rows.push([words.join(', '), `rowheader:${words[0]}`, ...words.slice(1).map((w) => `gridcell:${w}`)]);
      }
      const gridRows = [];
      for (let i = grid + 1; i < tree.length && tree[i][0] > tree[grid][0]; i++) {
        if (tree[i][1] === 'row') gridRows.push([tree[i][2]]);
        else gridRows.at(-1).push(`${tree[i][1]}:${tree[i][2]}`);
      }
      assert.deepEqual(gridRows, rows);
      const readOnly = await page.evaluate(() => [...document.querySelectorAll('#reader-board [role=gridcell]')]
        .map((cell) => cell.getAttribute('aria-readonly') === 'true'));
      assert.deepEqual(readOnly, five.flatMap((r) => five.map((c) => !cellOf(stageName, r, c).hidden)), 'read-only cells');
      // Around it the header's caption, the advertisement, the instructions and the key legend.
      const paragraphs = texts(tree, 'paragraph');
      for (const row of [21, 22, 25, 27]) assert.ok(paragraphs.includes(phrasesOf(stageName, row, 3, 34)[0]), `row ${row}`);
      assert.ok(paragraphs.includes(phrasesOf(stageName, 10, 44, 72)[0]), 'the advertisement');
      assert.deepEqual(texts(tree, 'listitem'), phrasesOf(stageName, 29));
      assert.equal(tree[0][2], 'Puzzle screen');
    }
    if (stageName === 'solution') {
      const table = tree.findIndex((n) => n[1] === 'table');
      assert.ok(table >= 0, 'no solved grid');
      const added = addedWords(stageName, 'blanked');
      assert.equal(tree[table][2], added[0]);
      const cells = texts(tree, 'cell');
      assert.deepEqual(cells, five.flatMap((r) => five.map((c) => solvedOf(stageName, r, c))));
      // Shaped as the grid: the header row first, each row's total first in it.
      const tableRows = [];
      for (let i = table + 1; i < tree.length && tree[i][0] > tree[table][0]; i++) {
        if (tree[i][1] === 'row') tableRows.push([tree[i][2]]);
        else tableRows.at(-1).push(`${tree[i][1]}:${tree[i][3] || tree[i][2]}`);
      }
      const headers = ['Row totals', ...five.map((c) => `total ${columnTotal(stageName, c)}`)];
      const wantedRows = [[headers.join(', '), ...headers.map((words) => `columnheader:${words}`)]];
      for (const r of five) {
        const words = [`total ${rowTotal(stageName, r)}`, ...five.map((c) => solvedOf(stageName, r, c))];
        wantedRows.push([words.join(', '), `rowheader:${words[0]}`, ...words.slice(1).map((w) => `cell:${w}`)]);
      }
      assert.deepEqual(tableRows, wantedRows);
      assert.ok(!tree.some((n) => n[1] === 'grid'), 'the board is still in the tree behind the solution');
      assert.ok(texts(tree, 'paragraph').includes(added.at(-1)));
    }
    if (stageName === 'final') {
      await page.waitForFunction(() => document.getElementById('screen').dataset.finished === 'true', null,
                                 { timeout: waitMs });
      assert.deepEqual(tree[0], [0, 'heading', 'Closing screen', '']);
      const wanted = [];
      for (let row = 1; row <= 25; row++) if (phrasesOf(stageName, row).length) wanted.push(phrasesOf(stageName, row).join(', '));
      assert.deepEqual(texts(tree, 'paragraph'), wanted);
      const whole = treeOf(await page.locator('body').ariaSnapshot());
      assert.ok(whole.some((n) => n[1] === 'button' && n[2] === 'Play again'), 'no "Play again"');
      // Read once: the live region does not repeat the closing text, and the end's button is no key.
      const spoken = await page.locator('#reader-status').textContent();
      assert.ok(!wanted.some((line) => spoken.includes(line)), `the live region repeats the closing text: ${spoken}`);
      assert.equal(await page.evaluate(() => document.getElementById('again').closest('[aria-label="Keys"]')), null,
                   '"Play again" is in the region of the keys');
    }
    if (['puzzle', 'solution', 'back', 'final'].includes(stageName)) {
      assert.deepEqual(await canvasNode(), canvasAtStart, 'the canvas changed in the accessibility tree');
      await expectOneLiveRegion();
      await expectAxeClean(t, stageName);
    }
  });
}

test('in a new game a reader on the board follows the cursor, and the keys a reader needs stay its own', async () => {
  const context = await browser.newContext({ viewport: { width: 1000, height: 800 } });
  try {
    const visit = await context.newPage();
    await visit.goto(baseUrl);
    await visit.waitForFunction(() => window.Module && window.Module.webText, null, { timeout: waitMs });
    await visit.keyboard.press('x');
    await visit.waitForSelector('#reader-board[aria-activedescendant]', { state: 'attached', timeout: waitMs });
    // A screen reader brings the focus onto the grid; the game's keys still reach the game.
    await visit.locator('#reader-board').focus();
    const focused = () => visit.evaluate(() => document.activeElement.id);
    assert.equal(await focused(), 'reader-board');
    assert.equal(await activeCell(visit), 'reader-cell-1-2');
    for (const [key, cell] of [['ArrowRight', 'reader-cell-1-4'], ['ArrowDown', 'reader-cell-3-4'],
                               ['ArrowLeft', 'reader-cell-3-2'], ['ArrowUp', 'reader-cell-1-2']]) {
      await visit.keyboard.press(key);
      await visit.waitForFunction((id) => document.getElementById('reader-board').getAttribute('aria-activedescendant') === id,
                                  cell, { timeout: waitMs });
      assert.equal(await focused(), 'reader-board');
    }
    await visit.keyboard.press('9');
    await visit.waitForFunction(() => document.getElementById('reader-cell-1-2').textContent === 'hidden, 9', null,
                                { timeout: waitMs });
    // Through the solution view and back, the focus goes to the solved grid and comes back to the board.
    await visit.keyboard.press('/');
    await visit.waitForFunction(() => document.activeElement.id === 'reader-solution', null, { timeout: waitMs });
    await visit.keyboard.press('Space');
    await visit.waitForFunction(() => document.activeElement.id === 'reader-board', null, { timeout: waitMs });
    assert.equal(await activeCell(visit), 'reader-cell-1-2');
    // Tab from the picture passes the text by: the grid is no stop of the tab order.
    assert.equal(await visit.evaluate(() => document.getElementById('reader-board').tabIndex), -1);
    assert.deepEqual(await visit.evaluate(() => [...document.querySelectorAll('#reader [tabindex]')]
      .filter((e) => e.tabIndex >= 0).map((e) => e.id)), []);
    // A reader's own keys: its modifiers and lock keys, held or alone, stay with the browser.
    const prevented = await visit.evaluate(() => {
      window.__prevented = [];
      window.addEventListener('keydown', (event) => window.__prevented.push([event.key, event.defaultPrevented]));
    });
    assert.equal(prevented, undefined);
    for (const key of ['Shift', 'Control', 'Alt', 'CapsLock', 'CapsLock', 'Meta']) await visit.keyboard.press(key);
    assert.deepEqual(await visit.evaluate(() => window.__prevented.filter(([, p]) => p)), []);
    assert.equal(await focused(), 'reader-board');
  } finally {
    await context.close();
  }
});

test('a held arrow is heard where it stops; activating a cell of the grid, or clicking it on the picture, moves the cursor there', async () => {
  // The same keys and presses in the headless run: its record of the board at every stage.
  const centre = (row, column) => `{click ${8 * (3 + 4 * column) - 4},${16 * (5 + 2 * row) - 8}}`;
  const script = `~|title|x|start|{right}{right}{right}{right}|held|${centre(4, 3)}|activated|6|typed|` +
                 `${centre(5, 4)}|clicked|q`;
  const shots = fs.mkdtempSync(path.join(os.tmpdir(), 'crossnumber-a11y-'));
  execFileSync(snapshotTool, ['--out', shots, '--text', script], { stdio: 'ignore' });
  for (const name of ['start', 'held', 'activated', 'typed', 'clicked'])
    shown[name] = JSON.parse(fs.readFileSync(path.join(shots, `${name}.json`), 'utf8'));
  fs.rmSync(shots, { recursive: true, force: true });

  const context = await browser.newContext({ viewport: { width: 1000, height: 800 } });
  try {
    const visit = await context.newPage();
    await visit.addInitScript(() => {
      window.__said = [];
      document.addEventListener('DOMContentLoaded', () => {
        new MutationObserver((records) => {
          for (const record of records) for (const node of record.addedNodes) if (node.textContent) window.__said.push(node.textContent);
        }).observe(document.getElementById('reader-status'), { childList: true, subtree: true });
      });
    });
    await visit.goto(baseUrl);
    await visit.waitForFunction(() => window.Module && window.Module.webText, null, { timeout: waitMs });
    await visit.keyboard.press('x');
    await visit.waitForFunction(() => window.__said.length === 1, null, { timeout: waitMs });
    await visit.locator('#reader-board').focus();
    const activeIs = (stage) => visit.waitForFunction((id) =>
      document.getElementById('reader-board').getAttribute('aria-activedescendant') === id,
    `reader-cell-${cursorOf(stage).row}-${cursorOf(stage).column}`, { timeout: waitMs });
    const heardAfter = async (count) => {
      await visit.waitForFunction((n) => window.__said.length > n, count, { timeout: waitMs });
      await visit.waitForTimeout(600);
      return visit.evaluate((n) => window.__said.slice(n), count);
    };

    // Four arrows as fast as a held key repeats: one message, for the cell where the cursor stopped.
    let count = await visit.evaluate(() => window.__said.length);
    for (let i = 0; i < 4; i++) await visit.keyboard.press('ArrowRight', { delay: 0 });
    await activeIs('held');
    assert.deepEqual(await heardAfter(count), [moveWords('start', 'held')]);

    // A screen reader activates a cell of the grid (a click on it): the cursor goes there.
    count = await visit.evaluate(() => window.__said.length);
    await visit.locator('#reader-cell-4-3').dispatchEvent('click');
    await activeIs('activated');
    assert.deepEqual(await heardAfter(count), [moveWords('held', 'activated')]);
    // Enter on the grid activates its active cell: the cursor stays, nothing is said.
    await visit.locator('#reader-board').press('Enter');
    await visit.keyboard.press('6');
    await visit.waitForFunction(() => document.getElementById('reader-cell-4-3').textContent === 'hidden, 6', null,
                                { timeout: waitMs });
    // A click on the picture's cell is the headless run's click.
    count = await visit.evaluate(() => window.__said.length);
    const box = await visit.locator('#screen').boundingBox();
    await visit.mouse.click(box.x + (8 * 19 - 4 + 0.5) * box.width / 640, box.y + (16 * 15 - 8 + 0.5) * box.height / 480);
    await activeIs('clicked');
    assert.deepEqual(await heardAfter(count), [moveWords('typed', 'clicked')]);
    const cells = await visit.evaluate(() => [...document.querySelectorAll('#reader-board [role=gridcell]')]
      .map((cell) => cell.textContent));
    assert.deepEqual(cells, five.flatMap((r) => five.map((c) => cellWords(cellOf('clicked', r, c)))));
    assert.equal(await visit.evaluate(() => document.getElementById('reader-board').hasAttribute('aria-readonly')), false);
  } finally {
    await context.close();
  }
});

test('a puzzle of the series reads as its own board and number', async () => {
  const number = 1654;
  const shots = fs.mkdtempSync(path.join(os.tmpdir(), 'crossnumber-a11y-'));
  execFileSync(snapshotTool, ['--out', shots, '--text', '--puzzle', String(number), '~|title|x|puzzle|q'],
               { stdio: 'ignore' });
  shown.series = JSON.parse(fs.readFileSync(path.join(shots, 'puzzle.json'), 'utf8'));
  fs.rmSync(shots, { recursive: true, force: true });
  const context = await browser.newContext({ viewport: { width: 1000, height: 800 } });
  try {
    const visit = await context.newPage();
    await visit.goto(`${baseUrl}?puzzle=${number}`);
    await visit.waitForFunction(() => window.Module && window.Module.webText, null, { timeout: waitMs });
    await visit.keyboard.press('x');
    await visit.waitForSelector('#reader-board', { state: 'attached', timeout: waitMs });
    await visit.waitForFunction(() => document.querySelector('#reader-status p'), null, { timeout: waitMs });
    const said = await visit.locator('#reader-status').textContent();
    assert.ok(said.includes(`PUZZLE #${number}`), said);
    const cells = await visit.evaluate(() => [...document.querySelectorAll('#reader-board [role=gridcell]')]
      .map((cell) => cell.textContent));
    // The headless run's own record of the board.
    assert.deepEqual(cells, five.flatMap((r) => five.map((c) => cellWords(cellOf('series', r, c)))));
    const totals = await visit.evaluate(() => [...document.querySelectorAll('#reader-board [role=rowheader]')]
      .map((cell) => cell.textContent));
    assert.deepEqual(totals, five.map((r) => `row total ${rowTotal('series', r)}`));
  } finally {
    await context.close();
  }
});

test('the whole site is under 170 KB', () => {
  // As it is, without the compressed copies a host sends instead.
  const files = fs.readdirSync(site).filter((name) => fs.statSync(path.join(site, name)).isFile() &&
                                                      !/\.(gz|br)$/.test(name));
  const total = files.reduce((sum, name) => sum + fs.statSync(path.join(site, name)).size, 0);
  assert.ok(files.includes('a11y.js'));
  assert.ok(total < siteLimit, `the site is ${total} bytes`);
});
