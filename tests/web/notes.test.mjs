// Notes and hints on the page with the aids on: on a phone the aids' on-screen keys (Undo, Redo, Notes,
// Check, Hint) play them as the headless --aids run does, frame by frame, and the Notes key shows the
// mode; the screen reader hears a cell's notes ("notes 1, 5, 8"), the mode and a hint's reason.
//
// Inputs (environment): see harness.mjs.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {
  baseUrl, expectFrame, giveFrames, logLength, openGame, outDir, press, readPpm, screenContext, snapshotTool, startWeb,
  stopWeb, waitMs,
} from './harness.mjs';
import { boardPlace, within } from './board.mjs';

before(() => startWeb());
after(stopWeb);

// The headless run with the aids: its frames by marker, named "notes MARKER".
function aidedFrames(script) {
  const state = fs.mkdtempSync(path.join(os.tmpdir(), 'crossnumber-notes-state-'));
  const shots = fs.mkdtempSync(path.join(os.tmpdir(), 'crossnumber-notes-'));
  try {
    execFileSync(snapshotTool, ['--out', shots, '--ppm', '--aids', script],
                 { stdio: 'ignore', env: { ...process.env, XDG_STATE_HOME: state } });
    return fs.readdirSync(shots).filter((file) => file.endsWith('.ppm') && file !== 'final.ppm')
      .map((name) => [`notes ${name.slice(0, -4)}`, readPpm(path.join(shots, name)).toString('base64')]);
  } finally {
    fs.rmSync(shots, { recursive: true, force: true });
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

test('on a phone the aids\' keys write notes, give a hint, enter it and undo it as the headless run does', async () => {
  const frames = aidedFrames('~|title|x|puzzle|n158|noted|n|entries|hh|hinted|u|undone|q');
  const context = await screenContext(412, 915, 2.625, true);
  try {
    const phone = await context.newPage();
    const errors = [];
    phone.on('pageerror', (error) => errors.push(error.message));
    await openGame(phone, baseUrl + '?aids=1');
    await giveAidedFrames(phone, frames);
    await expectFrame('notes title', 0, phone);
    let from = await logLength(phone);
    await phone.locator('#screen').tap();
    await expectFrame('notes puzzle', from, phone);
    assert.deepEqual(await phone.evaluate(() => [...document.querySelectorAll('#aid button')].map((b) => b.textContent)),
                     ['Undo', 'Redo', 'Notes', 'Check', 'Hint']);
    const tap = async (name) => phone.getByRole('button', { name, exact: true }).tap();
    const stages = [[['Notes', '1', '5', '8'], 'noted'], [['Notes'], 'entries'], [['Hint', 'Hint'], 'hinted'],
                    [['Undo'], 'undone']];
    for (const [names, frame] of stages) {
      from = await logLength(phone);
      for (const name of names) await tap(name);
      await expectFrame(`notes ${frame}`, from, phone);
      if (frame === 'noted') {
        assert.equal(await phone.locator('#aid button[data-code="KeyN"]').getAttribute('aria-pressed'), 'true');
        fs.mkdirSync(outDir, { recursive: true });
        await phone.screenshot({ path: path.join(outDir, 'phone-notes.png') });
      }
    }
    assert.equal(await phone.locator('#aid button[data-code="KeyN"]').getAttribute('aria-pressed'), 'false');
    // The keys' rows fit the phone's screen beside the picture.
    const keys = await phone.locator('#keys').boundingBox();
    assert.ok(keys.y + keys.height <= 915, `the keys reach ${keys.y + keys.height}`);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('on a phone held sideways the aids\' keys fit beside the picture', async () => {
  const frames = aidedFrames('~|title|x|puzzle|q');
  const context = await screenContext(844, 390, 3, true);
  try {
    const phone = await context.newPage();
    await openGame(phone, baseUrl + '?aids=1');
    await giveAidedFrames(phone, frames);
    await expectFrame('notes title', 0, phone);
    const from = await logLength(phone);
    await phone.locator('#screen').tap();
    await expectFrame('notes puzzle', from, phone);
    fs.mkdirSync(outDir, { recursive: true });
    await phone.screenshot({ path: path.join(outDir, 'phone-landscape-aids.png') });
    for (const name of ['#keys', '#aid', '#stage']) {
      const box = await phone.locator(name).boundingBox();
      assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= 844 && box.y + box.height <= 390,
                `${name} reaches ${JSON.stringify(box)}`);
    }
    // The board's close-up, whole in the stage, which clips the rest of the picture.
    const shown = await boardPlace(phone);
    assert.ok(shown.closeUp && within(shown.board, shown.stage), `the board reaches ${JSON.stringify(shown.board)}`);
    const keys = await phone.locator('#keys').boundingBox();
    assert.ok(keys.x >= shown.stage.right - 1, 'the keys lie over the picture');
  } finally {
    await context.close();
  }
});

test('the screen reader hears notes, note mode and a hint with its reason', async () => {
  const context = await screenContext(1400, 1000, 1, false);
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
    await press(['n'], visit);
    await heard('Note mode');
    await press(['1', '5', '8'], visit);
    await heard('Notes 1, 5, 8 in row 1, column 2');
    await press(['ArrowRight'], visit);
    await heard('Row 1, column 4, hidden, empty');
    await press(['ArrowLeft'], visit);
    await heard('Row 1, column 2, hidden, empty, notes 1, 5, 8');
    // The reader's grid says the notes in the cell's name too.
    await visit.waitForFunction(() => document.getElementById('reader-board') &&
                                  document.getElementById('reader-board').textContent.includes('notes 1, 5, 8'),
                                null, { timeout: waitMs });
    await press(['n', 'h'], visit);
    await heard('Entry mode');
    await heard('Hint: Column 3: only 7 left makes 12. H again puts it in');
    await press(['h'], visit);
    await heard('7 in row 2, column 3');
  } finally {
    await context.close();
  }
});
