// The service worker: keeps the whole game in the browser's cache so that the installed
// app starts and plays offline. Its cache is named after the build, so a new build's files
// replace the old ones once every page of the old build is closed.
const CACHE = 'longveil-@SITE_VERSION@';
const FILES = ['./', 'index.html', 'longveil.js', 'longveil.wasm', 'longveil.data', 'manifest.webmanifest',
               'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((key) => key.startsWith('longveil-') && key !== CACHE)
                                   .map((key) => caches.delete(key))))
    .then(() => self.clients.claim()));
});

// The game's own files come from the cache; the query of a page (its game options) does
// not make it another file.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
