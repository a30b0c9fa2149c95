// The page's loading, its offline copy and its installation: the service worker's cache of exactly its
// build's files, a start with the network off, each file fetched once, a new build offered as a restart
// (in room of its own on every screen), the manifest and icons, the messages of a load that fails or is
// slow, and what axe finds on an installed page.
//
// Inputs (environment): see harness.mjs.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';
import {
  baseUrl, expectFrame, giveFrames, here, installWatcher, launchOptions, logLength, offlineCopyReady, openGame,
  outDir, phoneBrowser, press, requests, screenContext, serving, site, siteFiles, startWeb, stopWeb, waitMs,
  withHeaders,
} from './harness.mjs';
import { serveSite } from './host.mjs';
import { boardPlace } from './board.mjs';
import { profileLabel, screenProfiles } from './profiles.mjs';

before(() => startWeb());
after(stopWeb);

function serviceWorkerBuild() {
  const text = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
  const build = text.match(/const build ?= ?'([0-9a-f]+)';/)[1];
  const files = Object.fromEntries([...text.matchAll(/'([\w.-]+)': ?'([0-9a-f]{64})'/g)].map((m) => [m[1], m[2]]));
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
    assert.deepEqual(cached, { [`crossnumber / ${build}`]: files });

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

test('a service worker whose files are not those of its build caches nothing, and a good one clears its old caches',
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
    assert.deepEqual(await visit.evaluate(() => caches.keys()), [`crossnumber / ${serviceWorkerBuild().build}`]);
  } finally {
    serving.alteredPage = false;
    await context.close();
  }
});

// Two copies in two folders of one site, a stable one and a test one of another build: each keeps its own
// offline copy, and both start with the network off. A cache of the earlier naming is cleared only by the
// copy whose files it holds.
test('two copies in two folders of one site both install, neither clears the other\'s offline copy, both start ' +
     'offline', async () => {
  const stable = '/games/crossnumber/', beta = '/games/crossnumber-beta/';
  const otherBuild = (name, text) => (name === '/sw.js' ? text.replace(/const build ?= ?'[0-9a-f]+';/,
                                                                       "const build = '0123456789abcdef';") : null);
  const host = await serveSite(site, { 'cache-control': 'no-cache' }, { [stable]: null, [beta]: otherBuild });
  const origin = `http://127.0.0.1:${host.address().port}`;
  const context = await phoneBrowser.newContext({ viewport: { width: 1000, height: 800 } });
  try {
    const visit = await context.newPage();
    const ownCache = (folder) => visit.waitForFunction(async (scope) => {
      const registration = await navigator.serviceWorker.getRegistration(scope);
      if (!registration || !registration.active || registration.active.state !== 'activated') return false;
      for (const name of await caches.keys())
        if (name.includes(` ${scope} `) && (await (await caches.open(name)).keys()).length > 0) return true;
      return false;
    }, folder, { timeout: waitMs, polling: 200 });
    await openGame(visit, origin + stable);
    await expectFrame('title', 0, visit);
    // An earlier cache that holds the test copy's page: not the stable copy's to clear.
    await visit.evaluate(async (url) => {
      await (await caches.open('crossnumber-0000000000000000')).put(url, new Response('an earlier build'));
    }, origin + beta + 'index.html');
    await ownCache(stable);
    await openGame(visit, origin + beta);
    await expectFrame('title', 0, visit);
    await ownCache(beta);
    const build = serviceWorkerBuild().build;
    assert.deepEqual((await visit.evaluate(() => caches.keys())).sort(),
                     [`crossnumber ${beta} 0123456789abcdef`, `crossnumber ${stable} ${build}`]);

    host.offline = true;
    await context.setOffline(true);
    for (const folder of [stable, beta]) {
      await visit.goto(origin + folder);
      await giveFrames(visit);
      await expectFrame('title', 0, visit);
      const from = await logLength(visit);
      await press(['x'], visit);
      await expectFrame('puzzle', from, visit);
    }
  } finally {
    await context.close();
    host.close();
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
    // A host's own policy beside the page's: what it must allow, named; reloading cannot help.
    { name: 'a host policy without wasm-unsafe-eval', headers: { 'content-security-policy': "script-src 'self'" },
      words: /Content-Security-Policy.*WebAssembly.*will not help.*'wasm-unsafe-eval'/s },
    { name: 'a host policy that requires Trusted Types of its own policies alone',
      headers: { 'content-security-policy': "require-trusted-types-for 'script'; trusted-types hosts-own" },
      words: /Trusted Types.*crossnumber.*will not help.*trusted-types/s },
    // Each of the page's scripts missing in turn: one line names it.
    ...['picture.js', 'keys.js', 'series.js', 'a11y.js', 'pointer.js'].map((script) => (
      { name: `${script} missing`, missing: [`/${script}`],
        words: new RegExp(`did not load: ${script.replace('.', '\\.')} \\(.*reload the page`, 's') })),
    { name: 'page.js missing', missing: ['/page.js'], words: /page\.js did not arrive.*reload the page/s },
  ];
  for (const c of cases) {
    const context = await phoneBrowser.newContext({ serviceWorkers: 'block' });
    serving.missing = c.missing || [];
    serving.headers = c.headers ? { 'cache-control': 'no-store', ...c.headers } : null;
    try {
      const visit = await context.newPage();
      const errors = [];
      visit.on('pageerror', (error) => errors.push(error.message));
      if (c.withoutWasm) await visit.addInitScript(() => { delete window.WebAssembly; });
      await visit.goto(c.url || baseUrl);
      const box = visit.getByRole('alert');
      await box.waitFor({ state: 'visible', timeout: waitMs });
      await visit.waitForLoadState('load');
      const text = await box.innerText();
      assert.match(text, c.words, `${c.name}: ${text}`);
      assert.doesNotMatch(text, /ASSERTIONS|Aborted|build with/i, `${c.name}: ${text}`);
      if (c.headers) assert.doesNotMatch(text, /reload the page/i, `${c.name}: ${text}`);
      assert.deepEqual(errors, [], `${c.name}: uncaught errors`);
      if (c.name === 'keys.js missing') await visit.screenshot({ path: path.join(outDir, 'script-missing.png') });
    } finally {
      serving.missing = [];
      serving.headers = null;
      await context.close();
    }
  }
});

// A host that requires Trusted Types and lets the page make its policy: the game plays, and its offline
// copy installs.
test('under a host policy that requires Trusted Types the game plays and installs its offline copy', async () => {
  const policy = "require-trusted-types-for 'script'; trusted-types crossnumber";
  await withHeaders({ 'cache-control': 'no-store', 'content-security-policy': policy }, async () => {
    const context = await phoneBrowser.newContext({ viewport: { width: 1000, height: 800 } });
    try {
      const visit = await context.newPage();
      const errors = [];
      visit.on('pageerror', (error) => errors.push(error.message));
      await openGame(visit);
      await expectFrame('title', 0, visit);
      const from = await logLength(visit);
      await press(['x'], visit);
      await expectFrame('puzzle', from, visit);
      await offlineCopyReady(visit);
      assert.equal(await visit.locator('#failure').isVisible(), false);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
});

// A script that does not arrive leaves the offline copy without it, not without an offline copy; the next
// visit that reaches it fills the copy in. Without the module there is no copy to keep.
test('the offline copy installs what arrived and fetches the rest at a later visit', async () => {
  const context = await phoneBrowser.newContext({ viewport: { width: 1000, height: 800 } });
  const cachedNames = (visit) => visit.evaluate(async () => {
    const names = await caches.keys();
    if (names.length !== 1) return names;
    return (await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname.slice(1)).sort();
  });
  const all = Object.keys(serviceWorkerBuild().files).sort();
  try {
    const visit = await context.newPage();
    serving.missing = ['/a11y.js', '/series.js'];
    await openGame(visit);
    await expectFrame('title', 0, visit);
    await offlineCopyReady(visit);
    assert.deepEqual(await cachedNames(visit), all.filter((name) => name !== 'a11y.js' && name !== 'series.js'));
    serving.missing = [];
    await visit.reload();
    await visit.waitForFunction(async (count) => {
      const names = await caches.keys();
      return names.length === 1 && (await (await caches.open(names[0])).keys()).length === count;
    }, all.length, { timeout: waitMs, polling: 200 });
    assert.deepEqual(await cachedNames(visit), all);
  } finally {
    serving.missing = [];
    await context.close();
  }
  const withoutModule = await phoneBrowser.newContext({ viewport: { width: 1000, height: 800 } });
  try {
    const visit = await withoutModule.newPage();
    serving.missing = ['/crossnumber.wasm'];
    await visit.goto(baseUrl);
    await visit.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return registration === undefined || (!registration.installing && !registration.waiting && !registration.active);
    }, null, { timeout: waitMs, polling: 200 });
    assert.deepEqual(await visit.evaluate(() => caches.keys()), []);
  } finally {
    serving.missing = [];
    await withoutModule.close();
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

// The offer on every screen, upright and sideways: a band of its own, clear of every key and of the
// picture; the keys under a finger stay the game's (a tap on the Up key moves the cursor); "Not now" puts
// the offer away and gives the picture its room back.
test('on every screen the offer of a new build lies over no key and no picture, the keys still play, and it can ' +
     'be put away', async () => {
  const problems = [];
  for (const profile of screenProfiles) {
    const [screenWidth, screenHeight, ratio, touch] = profile;
    const label = profileLabel(profile);
    const context = await screenContext(screenWidth, screenHeight, ratio, touch, { serviceWorkers: 'allow' });
    try {
      const visit = await context.newPage();
      await openGame(visit);
      await expectFrame('title', 0, visit);
      await offlineCopyReady(visit);
      await visit.reload();
      await visit.waitForFunction(() => !!navigator.serviceWorker.controller, null, { timeout: waitMs });
      await giveFrames(visit);
      await expectFrame('title', 0, visit);
      const from = await logLength(visit);
      const press = (locator) => (touch ? locator.tap() : locator.click());
      await press(visit.locator('#screen'));
      await expectFrame('puzzle', from, visit);
      if (!touch) await visit.getByRole('button', { name: 'On-screen keys' }).click();
      // The picture refitted beside the keys.
      await visit.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      const picture = () => visit.locator('#screen').boundingBox();
      const before = await picture();

      serving.alteredWorker = true;
      await visit.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
      const notice = visit.getByRole('status').filter({ hasText: 'new version' });
      await notice.waitFor({ state: 'visible', timeout: waitMs });
      await visit.waitForFunction(() => !document.getElementById('view').dataset.pending, null, { timeout: waitMs });
      const boxes = await visit.evaluate(() => {
        const box = (element) => element.getBoundingClientRect().toJSON();
        return {
          notice: box(document.getElementById('update')),
          picture: box(document.getElementById('screen')),
          keys: [...document.querySelectorAll('#side button')].filter((b) => b.offsetParent)
            .map((b) => ({ name: b.getAttribute('aria-label') || b.textContent, ...box(b) })),
          own: [...document.querySelectorAll('#update button')].map(box),
        };
      });
      const meet = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
      const { notice: box } = boxes;
      if (box.left < 0 || box.top < 0 || box.right > screenWidth || box.bottom > screenHeight)
        problems.push(`${label}: the offer is off the screen at ${box.left},${box.top} to ${box.right},${box.bottom}`);
      // A phone's close-up leaves the picture round the board to the stage's clipping, the band's too.
      const shown = await boardPlace(visit);
      if (meet(box, shown.closeUp ? shown.board : boxes.picture))
        problems.push(`${label}: the offer lies over the ${shown.closeUp ? 'board' : 'picture'}`);
      for (const key of boxes.keys) if (meet(box, key)) problems.push(`${label}: the offer lies over the key ${key.name}`);
      for (const own of boxes.own)
        if (own.left < box.left || own.right > box.right || own.width < 44 || own.height < 44)
          problems.push(`${label}: a button of the offer is ${own.width}x${own.height} at ${own.left}`);
      if (profile[0] === 844 || profile[0] === 390)
        await visit.screenshot({ path: path.join(outDir, `update-notice-${label}.png`) });

      // The Up key under the finger is the game's: from the first hidden cell to the bottom row.
      const cursorBefore = await visit.evaluate(() => window.Module.webBoard.cursor.join(','));
      await press(visit.getByRole('button', { name: 'Up', exact: true }));
      try {
        await visit.waitForFunction((was) => window.Module.webBoard.cursor.join(',') !== was, cursorBefore,
                                    { timeout: waitMs });
      } catch {
        problems.push(`${label}: a tap on Up during the offer did not move the cursor`);
      }
      if (!(await notice.isVisible())) problems.push(`${label}: the offer went without being answered`);

      await press(notice.getByRole('button', { name: 'Not now' }));
      await notice.waitFor({ state: 'hidden', timeout: waitMs });
      try {
        await visit.waitForFunction((was) => JSON.stringify(document.getElementById('screen').getBoundingClientRect()
          .toJSON(), ['x', 'y', 'width', 'height']) === was, JSON.stringify(before, ['x', 'y', 'width', 'height']),
                                    { timeout: waitMs });
      } catch {
        problems.push(`${label}: the picture did not get its room back (${JSON.stringify(await picture())})`);
      }
      if (!(await visit.evaluate(async () => !!(await navigator.serviceWorker.getRegistration()).waiting)))
        problems.push(`${label}: putting the offer away dropped the new build`);
    } finally {
      serving.alteredWorker = false;
      await context.close();
    }
  }
  assert.deepEqual(problems, []);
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
