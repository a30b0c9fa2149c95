// The page's offline copy: on install every file of this build is fetched, checked against the digest the
// build wrote here and kept in a cache named after the build; the page is then served from that cache.
// A file that does not match (a half-finished upload, a stale copy) fails the install, so a cache never
// holds files of two builds; the previous worker then keeps serving its own.
'use strict';

const build = '@CROSSNUMBER_BUILD@';
const files = {
@CROSSNUMBER_FILES@
};
const cacheName = 'crossnumber-' + build;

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

// The file as this build made it: the copy the page has just loaded if the HTTP cache still has it (so
// that a first visit fetches each file once), else from the server. The page itself is asked for by the
// folder's address, as the browser loaded it.
async function fetchOfBuild(name) {
  const url = name === 'index.html' ? './' : name;
  for (const cache of ['force-cache', 'reload']) {
    const response = await fetch(url, { cache });
    if (!response.ok) continue;
    const body = await response.arrayBuffer();
    if (hex(await crypto.subtle.digest('SHA-256', body)) !== files[name]) continue;
    const headers = {};
    for (const header of keptHeaders) {
      const value = response.headers.get(header);
      if (value !== null) headers[header] = value;
    }
    return new Response(body, { headers });
  }
  throw new Error(`${name} is not the file of build ${build}`);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const names = Object.keys(files);
    const responses = await Promise.all(names.map(fetchOfBuild));
    const cache = await caches.open(cacheName);
    try {
      await Promise.all(names.map((name, i) => cache.put(name, responses[i])));
    } catch (error) {
      await caches.delete(cacheName);
      throw error;
    }
  })());
});

// A new build waits until every page of the old one has closed, or until a page asks it to take over (the
// player chose to restart with it).
self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
});

// Once no page of the previous build is open, its cache goes.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('crossnumber-') && name !== cacheName) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  if (!(name in files)) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    return (await cache.match(name)) || fetch(request);
  })());
});
