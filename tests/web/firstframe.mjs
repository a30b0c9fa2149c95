// A report of how soon the game's first frame shows, in headless Chromium, from a static host that sends
// the site compressed (host.mjs): a first visit (cold), a first visit on a slow phone (150 ms round trip,
// 1.6 Mbps down, 750 kbps up, the processor slowed 4 times, the browser's cache off) with the time the
// whole resampled picture stands, and a later visit on that phone served by the offline copy (warm). Each
// is the median of RUNS visits; the slow phone's median visit is printed as a waterfall. A report, not a
// test: it exits non-zero only when the page does not start.
//
// The measurements are exported for the hosting test, which takes them from other servers.
//
//   node firstframe.mjs SITE_DIR [RUNS]
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serveSite } from './host.mjs';

export const slowPhone = { latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8, cpu: 4 };
// A mid-range phone upright: its picture is resampled (not a whole number of device pixels per game pixel).
const phone = { viewport: { width: 412, height: 823 }, deviceScaleFactor: 1.75, isMobile: true, hasTouch: true };

// In the page: the moment of the first frame and of the first whole resampled picture after it.
function watchFrames() {
  window.__times = {};
  window.addEventListener('crossnumberframe', () => {
    if (window.__times.frame !== undefined) return;
    window.__times.frame = performance.now();
    const settled = () => {
      const view = document.getElementById('view');
      if (view.hidden || !view.dataset.pending) window.__times.picture = performance.now();
      else requestAnimationFrame(settled);
    };
    requestAnimationFrame(settled);
  }, true);
}

async function throttle(visit, profile) {
  const cdp = await visit.context().newCDPSession(visit);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  if (profile) {
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: profile.latency,
      downloadThroughput: profile.downloadThroughput, uploadThroughput: profile.uploadThroughput });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: profile.cpu });
  }
  return cdp;
}

// One visit: its times and every file's request start, response end and bytes on the wire.
async function visitOnce(visit, url) {
  await visit.goto(url);
  await visit.waitForFunction(() => window.__times && window.__times.picture !== undefined, null, { timeout: 30000 });
  return visit.evaluate(() => ({
    ...window.__times,
    files: [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')].map((entry) => ({
      name: entry.name.replace(/^.*\//, '') || 'index.html', start: entry.startTime, end: entry.responseEnd,
      bytes: entry.transferSize, size: entry.decodedBodySize, worker: entry.workerStart > 0 }))
  }));
}

export async function cold(browser, url, profile) {
  const context = await browser.newContext({ ...phone, serviceWorkers: 'block' });
  try {
    const visit = await context.newPage();
    await visit.addInitScript(watchFrames);
    await throttle(visit, profile);
    return await visitOnce(visit, url);
  } finally {
    await context.close();
  }
}

export async function warm(browser, url, profile) {
  const context = await browser.newContext(phone);
  try {
    const visit = await context.newPage();
    await visit.addInitScript(watchFrames);
    await visit.goto(url);
    await visit.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller)
        await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
    });
    await throttle(visit, profile);
    return await visitOnce(visit, url);
  } finally {
    await context.close();
  }
}

export function median(results, key) {
  const sorted = [...results].sort((a, b) => a[key] - b[key]);
  return sorted[Math.floor(sorted.length / 2)];
}
const ms = (value) => `${Math.round(value)} ms`.padStart(8);

async function report(site, runs) {
  const server = await serveSite(site);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                                          args: ['--headless', '--disable-gpu', '--no-first-run'] });
  let status = 0;
  try {
    const results = {};
    for (const [name, measure, profile] of [['cold', cold, null], ['slow phone', cold, slowPhone],
                                            ['warm, slow phone', warm, slowPhone]]) {
      const visits = [];
      for (let run = 0; run < runs; run++) visits.push(await measure(browser, url, profile));
      results[name] = visits;
      const frames = visits.map((r) => Math.round(r.frame)).join(', ');
      console.log(`  first frame, ${name}:`.padEnd(36) + `${ms(median(visits, 'frame').frame)} median (${frames})` +
                  `; whole picture ${ms(median(visits, 'picture').picture).trim()}`);
    }
    const typical = median(results['slow phone'], 'frame');
    console.log('  the slow phone\'s median first visit (request start, response end, bytes sent / file size):');
    for (const file of typical.files)
      console.log(`    ${file.name.padEnd(18)} ${ms(file.start)} ${ms(file.end)} ${String(file.bytes).padStart(7)} / ${file.size}`);
    console.log(`    ${'first frame'.padEnd(18)} ${ms(typical.frame)}`);
    const sent = typical.files.reduce((sum, file) => sum + file.bytes, 0);
    console.log(`    ${'sent in all'.padEnd(18)} ${String(sent).padStart(25)} bytes`);
  } catch (error) {
    console.error(`firstframe: ${error.message}`);
    status = 1;
  } finally {
    await browser.close();
    server.close();
  }
  return status;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url))
  process.exit(await report(path.resolve(process.argv[2]), Number(process.argv[3] || 3)));
