// The site served by Debian's nginx, as docs/hosting.md configures it and as Debian's default
// configuration does: what is sent for each file (the precompressed copy the request accepts, its type,
// Vary, the cache and security headers), that the page starts under the documented headers, and a report
// of the bytes a slow phone's first visit fetches and how soon its first frame shows under each.
// nginx listens on a port of 127.0.0.1 only, started and stopped here.
//
// Inputs (environment): CROSSNUMBER_SITE (the built page), CHROMIUM (optional), NGINX (optional; else
// /usr/sbin/nginx).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { cold, median, slowPhone } from './firstframe.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.env.CROSSNUMBER_SITE || path.join(here, '..', '..', 'build-web', 'site'));
const nginxBinary = process.env.NGINX || '/usr/sbin/nginx';
const debianConf = '/etc/nginx/nginx.conf';
const debianSite = '/etc/nginx/sites-available/default';
const firstFrameGoalMs = 800;

// The server block of docs/hosting.md's nginx section, as a reader copies it.
function documentedServer() {
  const page = fs.readFileSync(path.join(here, '..', '..', 'docs', 'hosting.md'), 'utf8');
  const block = page.match(/```nginx\n([\s\S]*?)```/);
  assert.ok(block, 'docs/hosting.md has no nginx block');
  return block[1];
}

async function freePort() {
  const probe = net.createServer();
  await new Promise((resolve) => probe.listen(0, '127.0.0.1', resolve));
  const { port } = probe.address();
  await new Promise((resolve) => probe.close(resolve));
  return port;
}

let work;
let browser;
const running = new Set();

before(async () => {
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'crossnumber-nginx-'));
  fs.chmodSync(work, 0o755);  // nginx's workers run as www-data where the test runs as root
  const root = path.join(work, 'site');
  fs.mkdirSync(root, { mode: 0o755 });
  for (const name of fs.readdirSync(site)) fs.copyFileSync(path.join(site, name), path.join(root, name));
  for (const name of fs.readdirSync(root)) fs.chmodSync(path.join(root, name), 0o644);
  browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                                    args: ['--headless', '--disable-gpu', '--no-first-run'] });
});

after(async () => {
  for (const server of running) await server.stop();
  if (browser) await browser.close();
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

// Debian's nginx.conf as it is, but for the files a test must not touch (its pid, logs and temporary
// folders go into a folder of the test's) and for the sites, which become `server` alone.
async function startNginx(name, server) {
  const dir = path.join(work, name);
  fs.mkdirSync(dir);
  const port = await freePort();
  const rooted = server.replace(/^\s*root\s+[^;]+;/m, `    root ${path.join(work, 'site')};`)
    .replace(/^\s*listen\s+\[::\][^;]*;\n/m, '')
    .replace(/^\s*listen\s+80\b([^;]*);/m, `    listen 127.0.0.1:${port}$1;`);
  assert.ok(rooted.includes(`listen 127.0.0.1:${port}`), `${name}: no listen line to point at the loopback port`);
  fs.writeFileSync(path.join(dir, 'site.conf'), rooted);
  const temporary = ['client_body', 'proxy', 'fastcgi', 'uwsgi', 'scgi'].map((kind) =>
    `    ${kind}_temp_path ${path.join(dir, kind)};`).join('\n');
  let conf = fs.readFileSync(debianConf, 'utf8')
    .replace(/^\s*pid\s+[^;]+;/m, `pid ${path.join(dir, 'nginx.pid')};`)
    .replace(/^\s*error_log\s+[^;]+;/m, `error_log ${path.join(dir, 'error.log')};`)
    .replace(/^\s*access_log\s+[^;]+;/m, `    access_log ${path.join(dir, 'access.log')};`)
    .replace(/^\s*include\s+\/etc\/nginx\/sites-enabled\/\*;/m, `    include ${path.join(dir, 'site.conf')};`)
    .replace(/^http\s*\{/m, `http {\n${temporary}`);
  if (process.getuid() !== 0) conf = conf.replace(/^\s*user\s+[^;]+;/m, '');
  fs.writeFileSync(path.join(dir, 'nginx.conf'), conf);
  const child = spawn(nginxBinary, ['-c', path.join(dir, 'nginx.conf'), '-g', 'daemon off;'],
                      { stdio: ['ignore', 'ignore', 'pipe'] });
  let errors = '';
  child.stderr.on('data', (data) => { errors += data; });
  const exited = new Promise((resolve) => child.on('exit', resolve));
  const handle = {
    url: `http://127.0.0.1:${port}/`,
    stop: async () => {
      running.delete(handle);
      if (child.exitCode === null) child.kill('SIGTERM');
      await exited;
    },
  };
  running.add(handle);
  for (let tries = 0; ; tries++) {
    if (child.exitCode !== null) assert.fail(`nginx (${name}) did not start: ${errors}`);
    try {
      await get(handle.url, {});
      break;
    } catch (error) {
      if (tries > 100) throw error;
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }
  return handle;
}

// One GET as a client that decodes nothing: the status, the headers and the bytes as sent.
function get(url, headers) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers }, (response) => {
      const parts = [];
      response.on('data', (part) => parts.push(part));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers,
                                         body: Buffer.concat(parts) }));
    }).on('error', reject);
  });
}

const compressed = ['index.html', 'page.css', 'page.js', 'picture.js', 'keys.js', 'series.js', 'a11y.js',
                    'pointer.js', 'crossnumber.js', 'crossnumber.wasm', 'manifest.json', 'sw.js'];
const types = { html: 'text/html', css: 'text/css', js: 'application/javascript', wasm: 'application/wasm',
                json: 'application/manifest+json', png: 'image/png' };

// The slow phone's first visits: the median first frame and what that visit fetched.
async function firstVisits(url, runs = 3) {
  const visits = [];
  for (let run = 0; run < runs; run++) visits.push(await cold(browser, url, slowPhone));
  const typical = median(visits, 'frame');
  return { frames: visits.map((v) => Math.round(v.frame)), frame: Math.round(typical.frame),
           bytes: typical.files.reduce((sum, file) => sum + file.bytes, 0) };
}

test('nginx as docs/hosting.md configures it sends each file\'s precompressed copy with Vary, the page\'s types ' +
     'and headers, and the page starts under them', async (t) => {
  const nginx = await startNginx('documented', documentedServer());
  try {
    const problems = [];
    for (const name of compressed) {
      const url = nginx.url + (name === 'index.html' ? '' : name);
      for (const [accepts, coding, suffix] of [['br, gzip', 'br', '.br'], ['gzip', 'gzip', '.gz'], ['', undefined, '']]) {
        const answer = await get(url, accepts ? { 'accept-encoding': accepts } : {});
        const what = `${name} for "${accepts}"`;
        if (answer.status !== 200) {
          problems.push(`${what}: HTTP ${answer.status}`);
          continue;
        }
        if (answer.headers['content-encoding'] !== coding)
          problems.push(`${what}: content-encoding ${answer.headers['content-encoding']}`);
        if (!answer.body.equals(fs.readFileSync(path.join(site, name + suffix))))
          problems.push(`${what}: not the bytes of ${name + suffix}`);
        if (coding && !/\baccept-encoding\b/i.test(answer.headers.vary || ''))
          problems.push(`${what}: Vary is "${answer.headers.vary}"`);
        if (answer.headers['content-type'].split(';')[0] !== types[name.split('.').pop()])
          problems.push(`${what}: content-type ${answer.headers['content-type']}`);
        if (answer.headers['cache-control'] !== 'no-cache')
          problems.push(`${what}: cache-control ${answer.headers['cache-control']}`);
        if (!/'wasm-unsafe-eval'/.test(answer.headers['content-security-policy'] || ''))
          problems.push(`${what}: content-security-policy ${answer.headers['content-security-policy']}`);
        if (answer.headers['x-content-type-options'] !== 'nosniff') problems.push(`${what}: no nosniff`);
      }
    }
    const icon = await get(nginx.url + 'icon-192.png', { 'accept-encoding': 'br, gzip' });
    if (icon.headers['content-type'] !== 'image/png' || icon.headers['cache-control'] !== 'no-cache')
      problems.push(`icon-192.png: ${icon.headers['content-type']}, ${icon.headers['cache-control']}`);
    assert.deepEqual(problems, []);

    const visits = await firstVisits(nginx.url);
    t.diagnostic(`documented configuration: the slow phone's first visit fetches ${visits.bytes} bytes; first ` +
                 `frame ${visits.frame} ms median (${visits.frames.join(', ')}; goal ${firstFrameGoalMs} ms` +
                 `${visits.frame < firstFrameGoalMs ? '' : ', MISSED'})`);
    // The precompressed copies and nothing else: the site's .br files, the icon and the headers. The bound
    // sits well under what a host sending any big file as it is would cost (the module alone is some 90 KB
    // raw), with room for the aids, notes, hints and the reader's words that the module carries.
    assert.ok(visits.bytes < 80000, `${visits.bytes} bytes for a first visit`);
  } finally {
    await nginx.stop();
  }
});

test('Debian\'s default nginx configuration: what it sends, for the comparison', async (t) => {
  const nginx = await startNginx('debian', fs.readFileSync(debianSite, 'utf8'));
  try {
    const wasm = await get(nginx.url + 'crossnumber.wasm', { 'accept-encoding': 'br, gzip' });
    const page = await get(nginx.url, { 'accept-encoding': 'br, gzip' });
    const visits = await firstVisits(nginx.url);
    t.diagnostic(`Debian's default: crossnumber.wasm sent ${wasm.headers['content-encoding'] || 'uncompressed'}, ` +
                 `index.html ${page.headers['content-encoding'] || 'uncompressed'} with Vary ` +
                 `"${page.headers.vary || ''}"; the slow phone's first visit fetches ${visits.bytes} bytes, first ` +
                 `frame ${visits.frame} ms median (${visits.frames.join(', ')})`);
    assert.equal(wasm.status, 200);
  } finally {
    await nginx.stop();
  }
});
