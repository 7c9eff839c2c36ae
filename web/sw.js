// Keeps Lumenary working offline. Installing caches what the start needs;
// every other file of the app is cached the first time it is fetched. A new
// deployment comes with a new version here: the browser installs it beside
// the running one, it takes over at once, and the old version's cache goes.
'use strict';
const VERSION = '@VERSION@';
const CACHE = 'lumenary-' + VERSION;
const START = @START@;

self.addEventListener('install', (event) => {
  // From the server itself, past the browser's own cache, so the new version
  // never keeps a file of the old.
  const fresh = START.map((url) => new Request(url, { cache: 'reload' }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(fresh)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('lumenary-') && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then(async (cache) => {
      // The page itself is looked up without its query, so any link to it starts offline.
      const key = request.mode === 'navigate' ? new URL('./', self.location).href : request;
      const cached = await cache.match(key, { ignoreSearch: request.mode === 'navigate' });
      if (cached) return cached;
      const response = await fetch(request);
      if (response.ok) cache.put(key, response.clone());
      return response;
    }),
  );
});
