// The page under a host's security headers: its policy, and the report-only one it tries out, still hold
// after a reload from the offline copy, and a script that is not one of the page's files stays forbidden.
//
// Inputs (environment): see harness.mjs.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  expectFrame, giveFrames, offlineCopyReady, openGame, phoneBrowser, serving, startWeb, stopWeb, withHeaders,
} from './harness.mjs';

before(() => startWeb());
after(stopWeb);

test('a host\'s security headers, its report-only policy too, still hold after an offline reload', async () => {
  const policy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; frame-ancestors 'none'";
  // A stricter policy the host is trying out, reported on but not enforced, and where its reports go.
  const tried = "default-src 'none'; report-to tried";
  const security = { 'content-security-policy': policy, 'content-security-policy-report-only': tried,
                     'reporting-endpoints': 'tried="https://reports.example.com/csp"', 'x-frame-options': 'DENY',
                     'x-content-type-options': 'nosniff', 'referrer-policy': 'no-referrer',
                     'permissions-policy': 'camera=()', 'cross-origin-opener-policy': 'same-origin' };
  await withHeaders({ 'cache-control': 'no-store', ...security }, async () => {
    const context = await phoneBrowser.newContext({ viewport: { width: 1000, height: 800 } });
    try {
      const visit = await context.newPage();
      const errors = [];
      visit.on('pageerror', (error) => errors.push(error.message));
      await openGame(visit);
      await expectFrame('title', 0, visit);
      await offlineCopyReady(visit);
      await context.setOffline(true);
      serving.offline = true;
      const response = await visit.reload();
      await giveFrames(visit);
      await expectFrame('title', 0, visit);
      assert.equal(response.fromServiceWorker(), true);
      const headers = response.headers();
      for (const [name, value] of Object.entries(security)) assert.equal(headers[name], value, name);
      // The policy tried out is still reported on offline: the inline script below breaks it.
      const reported = visit.evaluate(() => new Promise((resolve) => {
        document.addEventListener('securitypolicyviolation', (event) => {
          if (event.disposition === 'report') resolve(event.originalPolicy);
        });
      }));
      // A script that is not one of the page's files stays forbidden.
      assert.equal(await visit.evaluate(() => {
        const script = document.createElement('script');
        script.textContent = 'window.__injected = true';
        document.head.appendChild(script);
        return window.__injected === true;
      }), false, 'an inline script ran');
      assert.equal(await reported, tried);
      assert.deepEqual(errors, []);
    } finally {
      serving.offline = false;
      await context.close();
    }
  });
});
