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

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// The file as this build made it: from the HTTP cache if that copy is right, else from the server.
async function fetchOfBuild(name) {
  for (const cache of ['default', 'reload']) {
    const response = await fetch(name, { cache });
    if (!response.ok) continue;
    const body = await response.arrayBuffer();
    if (hex(await crypto.subtle.digest('SHA-256', body)) !== files[name]) continue;
    const type = response.headers.get('content-type');
    return new Response(body, { headers: type ? { 'content-type': type } : {} });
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

// Once no page of the previous build is open, its cache goes.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('crossnumber-') && name !== cacheName) await caches.delete(name);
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
