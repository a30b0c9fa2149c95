// The page's offline copy: on install every file of this build is fetched, checked against the digest the
// build wrote here and kept in a cache named after the build and this copy's folder; the page is then
// served from that cache. A file that does not match (a half-finished upload, a stale copy) fails the
// install, so a cache never holds files of two builds; the previous worker then keeps serving its own.
// A file that does not arrive at all is fetched again whenever a page of the copy loads, but for those
// the game cannot start without: without them the install fails.
// Copies in other folders of the same site (a stable and a test copy) keep caches of their own, which
// this one never touches.
'use strict';

const build = '@CROSSNUMBER_BUILD@';
const files = {
@CROSSNUMBER_FILES@
};
// A path holds no bare space, so no folder's prefix is the start of another's ("/a/" and "/a-b/").
const scopePath = new URL(self.registration.scope).pathname;
const ownPrefix = `crossnumber ${scopePath} `;
const cacheName = ownPrefix + build;

// The headers a host sets for the page's safety, kept with each copy: served from the cache without
// them, a page would lose its host's policy from the second visit on. A policy only reported on, and
// where its reports go, are kept too: a host trying a policy out still hears from offline visits.
const keptHeaders = ['content-type', 'content-security-policy', 'content-security-policy-report-only',
                     'reporting-endpoints', 'report-to', 'x-frame-options', 'x-content-type-options',
                     'referrer-policy', 'permissions-policy', 'permissions-policy-report-only',
                     'cross-origin-opener-policy', 'cross-origin-opener-policy-report-only',
                     'cross-origin-embedder-policy', 'cross-origin-embedder-policy-report-only',
                     'cross-origin-resource-policy', 'origin-agent-cluster', 'strict-transport-security',
                     'x-permitted-cross-domain-policies', 'x-xss-protection'];

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// Without these the game cannot start, so an offline copy without them is none: the install fails and
// the browser tries again at the next visit. Any other file that does not arrive is fetched again later.
const needed = ['index.html', 'page.js', 'page.css', 'crossnumber.js', 'crossnumber.wasm'];

// The file as this build made it: the copy the page has just loaded if the HTTP cache still has it (so
// that a first visit fetches each file once), else from the server; null if it did not arrive. The page
// itself is asked for by the folder's address, as the browser loaded it.
async function fetchOfBuild(name) {
  const url = name === 'index.html' ? './' : name;
  let arrived = false;
  for (const cache of ['force-cache', 'reload']) {
    let response;
    try {
      response = await fetch(url, { cache });
    } catch {
      continue;
    }
    if (!response.ok) continue;
    arrived = true;
    const body = await response.arrayBuffer();
    if (hex(await crypto.subtle.digest('SHA-256', body)) !== files[name]) continue;
    const headers = {};
    for (const header of keptHeaders) {
      const value = response.headers.get(header);
      if (value !== null) headers[header] = value;
    }
    return new Response(body, { headers });
  }
  if (arrived || needed.includes(name)) throw new Error(`${name} is not the file of build ${build}`);
  return null;
}

// Puts what arrived of `names` into this build's cache.
async function keep(names) {
  const responses = await Promise.all(names.map(fetchOfBuild));
  const cache = await caches.open(cacheName);
  await Promise.all(names.map((name, i) => responses[i] && cache.put(name, responses[i])));
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    try {
      await keep(Object.keys(files));
    } catch (error) {
      await caches.delete(cacheName);
      throw error;
    }
  })());
});

// The files an earlier try did not get, tried again while a page of this copy loads.
async function keepMissing() {
  const cache = await caches.open(cacheName);
  const missing = [];
  for (const name of Object.keys(files)) if (!(await cache.match(name))) missing.push(name);
  if (missing.length) await keep(missing).catch(() => {});
}

// A new build waits until every page of the old one has closed, or until a page asks it to take over (the
// player chose to restart with it).
self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
});

// The name of a file of this copy at `url`, or null: the page by its folder's address, never a file of
// a copy in a folder under this one.
function fileNameAt(url) {
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  return name in files ? name : null;
}

// A cache of the earlier naming ("crossnumber-" and the build) is this copy's if it holds files of this
// folder.
async function isOwnEarlierCache(name) {
  if (!name.startsWith('crossnumber-')) return false;
  const requests = await (await caches.open(name)).keys();
  return requests.length > 0 && requests.every((request) => fileNameAt(new URL(request.url)) !== null);
}

// Once no page of the previous build is open, its cache goes: this folder's caches only.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name !== cacheName && (name.startsWith(ownPrefix) || (await isOwnEarlierCache(name)))) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const name = fileNameAt(new URL(request.url));
  if (name === null) return;
  if (name === 'index.html') event.waitUntil(keepMissing());
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    return (await cache.match(name)) || fetch(request);
  })());
});
