// Audits the built page with Lighthouse, as a phone and as a desktop: performance, accessibility, best
// practices and SEO. Each form factor is run three times and judged by its median run, as Lighthouse's
// own guidance on variance advises (the simulated slow phone's timings vary from run to run). Prints each
// score and the audits that cost points; exits non-zero below 100.
//
//   CHROME_PATH=/usr/bin/chromium node lighthouse.mjs SITE_DIR [REPORT_DIR]
import fs from 'node:fs';
import path from 'node:path';
import lighthouse from 'lighthouse';
import desktopConfig from 'lighthouse/core/config/desktop-config.js';
import * as chromeLauncher from 'chrome-launcher';
import { serveSite } from './host.mjs';

const site = path.resolve(process.argv[2]);
const reportDir = process.argv[3];
const categories = ['performance', 'accessibility', 'best-practices', 'seo'];

// A static host, sending the site compressed as such hosts do.
const server = await serveSite(site);
const url = `http://localhost:${server.address().port}/`;

let failed = false;
const chrome = await chromeLauncher.launch({ chromePath: process.env.CHROME_PATH,
                                             chromeFlags: ['--headless=new', '--no-sandbox', '--disable-gpu'] });
try {
  for (const [formFactor, config] of [['mobile', undefined], ['desktop', desktopConfig]]) {
    const runs = [];
    for (let run = 0; run < 3; run++) {
      runs.push(await lighthouse(url, { port: chrome.port, output: 'html', logLevel: 'error',
                                        onlyCategories: categories }, config));
    }
    const performance = (r) => (r.lhr.categories.performance ? r.lhr.categories.performance.score : 0);
    runs.sort((a, b) => performance(a) - performance(b));
    const result = runs[1];
    const lhr = result.lhr;
    console.log(`  lighthouse ${formFactor} performance of the three runs: ` +
                runs.map((r) => Math.round(performance(r) * 100)).join(', '));
    if (reportDir) fs.writeFileSync(path.join(reportDir, `lighthouse-${formFactor}.html`), result.report);
    const scores = categories.map((id) => `${id} ${Math.round(lhr.categories[id].score * 100)}`);
    console.log(`  lighthouse ${formFactor}: ${scores.join(', ')}`);
    for (const id of categories) {
      if (lhr.categories[id].score === 1) continue;
      failed = true;
      for (const ref of lhr.categories[id].auditRefs) {
        const audit = lhr.audits[ref.id];
        if (ref.weight > 0 && audit.score !== null && audit.score < 1)
          console.log(`    ${id}: ${ref.id} ${audit.score} ${audit.displayValue || ''}`);
      }
    }
    if (lhr.runtimeError) {
      failed = true;
      console.log(`    ${lhr.runtimeError.code}: ${lhr.runtimeError.message}`);
    }
  }
} finally {
  await chrome.kill();
  server.close();
}
process.exit(failed ? 1 : 0);
