// The page's layout on phones and desktops, upright and sideways: the picture keeps its size whatever
// comes and goes beside it (the solution view's hint, the armed Quit's question), takes a phone's width
// when upright, and the end screen's buttons stay on the screen down to 320x480.
//
// Inputs (environment): CROSSNUMBER_SITE (the built page), CHROMIUM (optional), CROSSNUMBER_WEB_OUT
// (optional; where the screenshots go).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serveSite } from './host.mjs';
import { profileLabel, screenProfiles } from './profiles.mjs';
import { boardPlace } from './board.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.env.CROSSNUMBER_SITE || path.join(here, '..', '..', 'build-web', 'site'));
const outDir = process.env.CROSSNUMBER_WEB_OUT || path.join(here, '..', '..', 'build-web', 'test-output');
const waitMs = 20000;

const profiles = screenProfiles;
const label = profileLabel;

let server;
let browser;
let baseUrl;

before(async () => {
  fs.mkdirSync(outDir, { recursive: true });
  server = await serveSite(site);
  baseUrl = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                                    args: ['--headless', '--disable-gpu', '--no-first-run'] });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

// Runs `body` with a page of the game at that profile, its keys shown (on a desktop, unless `keys` is
// false), the game past its title; `query` goes into the address.
async function onPuzzle(profile, body, { query = '', keys = true } = {}) {
  const [width, height, ratio, touch] = profile;
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: ratio, isMobile: touch,
                                             hasTouch: touch, serviceWorkers: 'block' });
  try {
    const visit = await context.newPage();
    // Each key the game reads, as the page is told it.
    await visit.addInitScript(() => {
      window.__read = [];
      window.addEventListener('crossnumberkey', (event) => window.__read.push(event.detail), true);
    });
    await visit.goto(baseUrl + query);
    await visit.waitForFunction(() => document.getElementById('loading').hidden, null, { timeout: waitMs });
    const tap = (name) => (touch ? visit.getByRole('button', { name, exact: true }).tap()
                                 : visit.getByRole('button', { name, exact: true }).click());
    if (!touch && keys) await visit.getByRole('button', { name: 'On-screen keys' }).click();
    if (touch || keys) await tap('Down');  // any key ends the title
    else await visit.keyboard.press('ArrowDown');
    await visit.waitForFunction(() => window.__read.length === 1, null, { timeout: waitMs });
    await body(visit, tap);
  } finally {
    await context.close();
  }
}

const pictureBox = (visit) => visit.evaluate(() => document.getElementById('screen').getBoundingClientRect().toJSON());

test('the picture keeps its size while the solution\'s hint shows and while Quit asks again, on every screen',
     async () => {
  const problems = [];
  for (const profile of profiles) {
    await onPuzzle(profile, async (visit, tap) => {
      const before = await pictureBox(visit);
      await tap('Solution');
      await visit.locator('#hint').waitFor({ state: 'visible', timeout: waitMs });
      const withHint = await pictureBox(visit);
      if (profile[0] > profile[1] && profile[0] <= 640)
        await visit.screenshot({ path: path.join(outDir, `layout-${label(profile)}-hint.png`) });
      await tap('Space');
      await visit.locator('#hint').waitFor({ state: 'hidden', timeout: waitMs });
      await tap('Quit');
      const quit = visit.locator('#apart button');
      assert.equal(await quit.innerText(), 'Tap again to quit');
      const armed = await pictureBox(visit);
      for (const [what, box] of [['the hint', withHint], ['the armed Quit', armed]]) {
        if (box.width !== before.width || box.height !== before.height || box.left !== before.left ||
            box.top !== before.top)
          problems.push(`${label(profile)}: ${what} moves the picture from ${before.width}x${before.height} at ` +
                        `${before.left},${before.top} to ${box.width}x${box.height} at ${box.left},${box.top}`);
      }
    });
  }
  assert.deepEqual(problems, []);
});

// The notices' band (the offer of a new build, a script that did not load) takes room of its own at the
// top of the picture's: the picture moves under it before anything else can read the page (the next task),
// not only at the next frame, and the band lies over no key, the aids' switch included, with the aids on
// and off and on a desktop with the keys shown and hidden.
test('a notice moves the picture under its band at once and lies over no key, on every screen, with the aids ' +
     'on and off', async () => {
  const problems = [];
  for (const profile of profiles) {
    const touch = profile[3];
    for (const [query, keys] of [['', true], ['?aids=1', true], ...(touch ? [] : [['', false], ['?aids=1', false]])]) {
      const what = `${label(profile)}${query}${keys ? '' : ' without the keys'}`;
      await onPuzzle(profile, async (visit) => {
        await visit.evaluate(() => { document.getElementById('update').hidden = false; });
        const boxes = await visit.evaluate(() => {
          const box = (element) => element.getBoundingClientRect().toJSON();
          return {
            notice: box(document.getElementById('update')),
            picture: box(document.getElementById('screen')),
            keys: [...document.querySelectorAll('#side button')].filter((b) => b.offsetParent)
              .map((b) => ({ name: b.getAttribute('aria-label') || b.textContent, ...box(b) })),
          };
        });
        const meet = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
        // A phone's close-up leaves the picture round the board to the stage's clipping, the band's too.
        const shown = await boardPlace(visit);
        if (meet(boxes.notice, shown.closeUp ? shown.board : boxes.picture))
          problems.push(`${what}: the notice lies over the ${shown.closeUp ? 'board' : 'picture'}`);
        for (const key of boxes.keys)
          if (meet(boxes.notice, key)) problems.push(`${what}: the notice lies over the key ${key.name}`);
        if (!boxes.keys.some((key) => key.name === 'Player aids')) problems.push(`${what}: no aids switch shown`);
      }, { query, keys });
    }
  }
  assert.deepEqual(problems, []);
});

test('upright on a phone the picture takes the screen\'s width but a small margin; the end\'s buttons stay on ' +
     'every phone\'s screen', async () => {
  const problems = [];
  for (const profile of profiles.filter(([, , , touch]) => touch)) {
    const [width, height] = profile;
    await onPuzzle(profile, async (visit, tap) => {
      const picture = await pictureBox(visit);
      if (height > width && picture.width < width - 24)
        problems.push(`${label(profile)}: the picture is ${picture.width} px wide`);
      await tap('Quit');
      await tap('Tap again to quit');
      await visit.waitForFunction(() => document.getElementById('screen').dataset.finished === 'true', null,
                                  { timeout: waitMs });
      const buttons = await visit.evaluate(() => [...document.querySelectorAll('#end button')]
        .filter((button) => button.offsetParent !== null)
        .map((button) => ({ name: button.textContent, ...button.getBoundingClientRect().toJSON() })));
      if (buttons.length < 2) problems.push(`${label(profile)}: ${buttons.length} end buttons`);
      for (const b of buttons)
        if (b.left < 0 || b.top < 0 || b.right > width || b.bottom > height || b.height < 44)
          problems.push(`${label(profile)}: "${b.name}" at ${b.left},${b.top} to ${b.right},${b.bottom}`);
      if (width === 320 && height === 480)
        await visit.screenshot({ path: path.join(outDir, `layout-${label(profile)}-end.png`) });
    });
  }
  assert.deepEqual(problems, []);
});
