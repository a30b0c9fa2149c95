import { chromium } from 'playwright-core';
import { serveSite } from './host.mjs';
const site = process.argv[2], out = process.argv[3];
const server = await serveSite(site);
const url = `http://127.0.0.1:${server.address().port}/` + (process.argv[4] || '');
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--headless'] });
const profiles = [[640, 360, 1.5], [480, 320, 2], [320, 480, 2], [390, 844, 3], [360, 640, 1.5], [844, 390, 3]];
const box = (p) => p.evaluate(() => { const r = document.getElementById('screen').getBoundingClientRect(); return `${r.width.toFixed(1)}x${r.height.toFixed(1)}`; });
for (const [w, h, r] of profiles) {
  const ctx = await browser.newContext({ viewport: { width: w, height: h }, deviceScaleFactor: r, isMobile: true, hasTouch: true, serviceWorkers: 'block' });
  const p = await ctx.newPage();
  await p.goto(url);
  await p.waitForFunction(() => document.getElementById('loading').hidden || document.documentElement.classList.contains('refused'));
  const name = `${w}x${h}@${r}`;
  if (process.argv[4]) { await p.screenshot({ path: `${out}/${name}-refused.png` }); await ctx.close(); continue; }
  await p.waitForTimeout(800);
  await p.locator('#screen').tap();
  await p.waitForTimeout(1500);
  const b0 = await box(p);
  await p.getByRole('button', { name: 'Solution' }).tap();
  await p.waitForTimeout(400);
  const b1 = await box(p);
  await p.screenshot({ path: `${out}/${name}-hint.png` });
  await p.getByRole('button', { name: 'Space', exact: false }).first().tap();
  await p.waitForTimeout(300);
  await p.getByRole('button', { name: 'Quit' }).tap();
  await p.waitForTimeout(200);
  const b2 = await box(p);
  await p.screenshot({ path: `${out}/${name}-armed.png` });
  await p.getByRole('button', { name: 'Tap again to quit' }).tap();
  await p.waitForTimeout(600);
  await p.screenshot({ path: `${out}/${name}-end.png` });
  const again = await p.locator('#again').boundingBox();
  console.log(name, 'puzzle', b0, 'hint', b1, 'armed', b2, 'again', JSON.stringify(again));
  await ctx.close();
}
await browser.close(); server.close();
