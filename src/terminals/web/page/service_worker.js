'use strict';
// The page's service worker: the site's files kept in the browser after the
// first visit, so that the game installs and plays with no network. The
// build writes the list and a version made from the files' contents: a new
// build is a new worker, which the browser fetches on the next visit, keeps
// the new files and drops the old ones, so the visit after plays the update.
const VERSION = '@VERSION@';
const FILES = '@FILES@';
const CACHE = 'arenatown-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The kept file when there is one (the page with any query: ?seed=, ?replay=),
// the network otherwise.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: request.mode === 'navigate' }))
    .then((kept) => kept || fetch(request)));
});
